// The designers' data check: clean on the shipped content, and each kind of fault found and named.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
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

// One fault at a time in a copy of the shipped tables, put back after each.
TEST_F(DataCheckTest, EachKindOfFaultIsFoundAndNamed) {
    struct Fault {
        const char* table;
        std::function<void(json&)> edit;
        const char* named;
    };
    const Fault faults[] = {
        {"GameVars",
         [](json& vars) {
             vars.erase(std::remove_if(vars.begin(), vars.end(),
                                       [](const json& r) { return r["UID"] == "UID_QUOTE_REFRESH_TIME"; }),
                        vars.end());
         },
         "UID_QUOTE_REFRESH_TIME is missing; the game reads it"},
        {"GameVars", [](json& vars) { vars.push_back(vars[0]); }, "appears more than once"},
        {"QuoteTypesValue", [](json& values) { values[0]["SPAWN_CHANCE"] = 1; },
         "rolls above it draw no quote"},
        {"MiniQuestsBalance", [](json& balance) { balance.erase(balance.begin() + 3); },
         "rarity LEGENDARY has no row"},
        {"TierUnlocks", [](json& contracts) { contracts[0]["SWEET_B"] = "UID_NO_SUCH_SWEET"; },
         "offers sweet \"UID_NO_SUCH_SWEET\", which Sweets does not define"},
        {"TransportSlotUpgrades",
         [](json& slots) {
             for (json& row : slots)
                 if (row.contains("REQUIRED_UPGRADE") && row["REQUIRED_UPGRADE"] != "")
                     row["REQUIRED_UPGRADE"] = "UID_CANAL(1)";
         },
         "requires UID_CANAL(1), which TransportUpgrades does not define"},
        {"Quests",
         [](json& quests) {
             quests[0]["CONDITION_1_TYPE"] = "UPGRADE_LEVEL";
             quests[0]["CONDITION_1_EXTRA"] = "UID_NO_SUCH_UPGRADE";
         },
         "names upgrade \"UID_NO_SUCH_UPGRADE\", which FactoryUpgrades does not define"},
        {"Sweets", [](json& sweets) { sweets[0]["LOC_TITLE"] = "SWEETS/NOT_WRITTEN_YET"; },
         "Localisation String Not Found: SWEETS/NOT_WRITTEN_YET"},
        {"AccidentValues", [](json& accidents) { accidents = json::array({accidents[0]}); },
         "the table has a single row"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(std::string(fault.table) + ": " + fault.named);
        const json shipped = Table(fault.table);
        json edited = shipped;
        fault.edit(edited);
        Replace(fault.table, edited);
        ExpectProblem(fault.named);
        Replace(fault.table, shipped);
    }
    std::string report;
    EXPECT_EQ(Run(report), 0) << "the tables were not put back: " << report;
}

TEST_F(DataCheckTest, OverridesInTheDataFolderAreCheckedToo) {
    // The closing bracket is missing on purpose. The copied shipped table is still valid, so this
    // problem can be found only if the override is read in its place.
    m_content.WriteOverride("Themes", "[{\"UID\": \"UID_DEFAULT\"}");
    ExpectProblem("Data table Themes is not valid JSON");
}

}  // namespace
}  // namespace Caramora
