// The designers' data check: clean on the shipped content, and each kind of fault found and named.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "src/data/DataCheck.h"
#include "tests/data/TempContent.h"

namespace Caramora {
namespace {

using nlohmann::json;

// Copies the shipped content into a temporary folder for each test. A test reads a table, spoils
// one detail, writes it back and runs the check, so the reported problem can only come from that
// change and the shipped files stay untouched.
class DataCheckTest : public ::testing::Test {
protected:
    DataCheckTest() { m_content.CopyShippedContent(); }

    json Table(const std::string& name) const {
        std::ifstream in(m_content.ContentDir() / "JsonData" / (name + ".json"));
        return json::parse(in);
    }
    void Replace(const std::string& name, const json& rows) const { m_content.WriteTable(name, rows.dump()); }
    // Returns the check's exit code, 0 when clean and 1 when it found problems, and hands the
    // printed text back through the parameter.
    int Run(std::string& report) const {
        std::ostringstream out;
        const int code = DataCheck::Run(m_content.ContentDir(), m_content.DataDir(), out);
        report = out.str();
        return code;
    }
    void ExpectProblem(const std::string& expected) const {
        std::string report;
        EXPECT_EQ(Run(report), 1) << report;
        // Only a part of the report is compared, so its other lines may change freely. The whole
        // report is printed on failure.
        EXPECT_NE(report.find(expected), std::string::npos) << report;
    }

    data_tests::TempContent m_content;
};

TEST_F(DataCheckTest, ShippedContentIsClean) {
    std::string report;
    EXPECT_EQ(Run(report), 0) << report;
    EXPECT_NE(report.find("check-data: clean"), std::string::npos);
}

TEST_F(DataCheckTest, MissingGameVariable) {
    json vars = Table("GameVars");
    // Every row with this UID is removed, not just the first. The lookup on a const json needs the
    // key to exist, so each row of GameVars must have a UID.
    vars.erase(std::remove_if(vars.begin(), vars.end(),
                              [](const json& r) { return r["UID"] == "UID_QUOTE_REFRESH_TIME"; }),
               vars.end());
    Replace("GameVars", vars);
    ExpectProblem("UID_QUOTE_REFRESH_TIME is missing; the game reads it");
}

TEST_F(DataCheckTest, DuplicateGameVariable) {
    json vars = Table("GameVars");
    vars.push_back(vars[0]);
    Replace("GameVars", vars);
    ExpectProblem("appears more than once");
}

TEST_F(DataCheckTest, QuoteChancesThatMissSomeRolls) {
    json values = Table("QuoteTypesValue");
    // Lowering one chance makes the sum of all chances fall short of the highest roll, so some
    // rolls would match no row.
    values[0]["SPAWN_CHANCE"] = 1;
    Replace("QuoteTypesValue", values);
    ExpectProblem("rolls above it draw no quote");
}

TEST_F(DataCheckTest, JobRarityChancesThatMissSomeRolls) {
    json balance = Table("MiniQuestsBalance");
    // Relies on the fourth row being the LEGENDARY one; if the shipped table is reordered, this
    // index must follow.
    balance.erase(balance.begin() + 3);
    Replace("MiniQuestsBalance", balance);
    ExpectProblem("rarity LEGENDARY has no row");
}

// Plants three faults in three tables and runs the check once, which proves that it goes on after
// the first problem and reports them all.
TEST_F(DataCheckTest, UnknownSweetUpgradeAndRequiredUpgrade) {
    json contracts = Table("TierUnlocks");
    contracts[0]["SWEET_B"] = "UID_NO_SUCH_SWEET";
    Replace("TierUnlocks", contracts);
    json slots = Table("TransportSlotUpgrades");
    // Only rows that already require an upgrade are changed, so no new requirement is added to
    // rows that had none.
    for (json& row : slots)
        if (row.contains("REQUIRED_UPGRADE") && row["REQUIRED_UPGRADE"] != "")
            row["REQUIRED_UPGRADE"] = "UID_CANAL(1)";
    Replace("TransportSlotUpgrades", slots);
    json quests = Table("Quests");
    quests[0]["CONDITION_1_TYPE"] = "UPGRADE_LEVEL";
    quests[0]["CONDITION_1_EXTRA"] = "UID_NO_SUCH_UPGRADE";
    Replace("Quests", quests);
    std::string report;
    EXPECT_EQ(Run(report), 1);
    EXPECT_NE(report.find("offers sweet \"UID_NO_SUCH_SWEET\", which Sweets does not define"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("requires UID_CANAL(1), which TransportUpgrades does not define"),
              std::string::npos);
    EXPECT_NE(report.find("names upgrade \"UID_NO_SUCH_UPGRADE\", which FactoryUpgrades does not define"),
              std::string::npos);
}

TEST_F(DataCheckTest, TextKeyWithoutEnglishText) {
    json sweets = Table("Sweets");
    // The key is well formed but has no entry among the English texts.
    sweets[0]["LOC_TITLE"] = "SWEETS/NOT_WRITTEN_YET";
    Replace("Sweets", sweets);
    ExpectProblem("Localisation String Not Found: SWEETS/NOT_WRITTEN_YET");
}

TEST_F(DataCheckTest, AccidentTableWithASingleRow) {
    const json accidents = Table("AccidentValues");
    // Wraps the one row in an array again, so the table stays valid JSON and the number of rows is
    // the only fault.
    Replace("AccidentValues", json::array({accidents[0]}));
    ExpectProblem("the table has a single row");
}

TEST_F(DataCheckTest, OverridesInTheDataFolderAreCheckedToo) {
    // The closing bracket is missing on purpose. The copied shipped table is still valid, so this
    // problem can be found only if the override is read in its place.
    m_content.WriteOverride("Themes", "[{\"UID\": \"UID_DEFAULT\"}");
    ExpectProblem("Data table Themes is not valid JSON");
}

}  // namespace
}  // namespace Caramora
