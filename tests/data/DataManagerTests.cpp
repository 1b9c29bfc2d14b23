// Where tables come from, failures the designers must hear about, the game variables and accessors.

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "src/data/DataManager.h"
#include "src/data/JsonLocalisation.h"
#include "src/data/MissingGameVarError.h"
#include "src/data/SheetDownloaderNoAuth.h"
#include "tests/common/TestRuntime.h"
#include "tests/data/TempContent.h"

namespace Caramora {
namespace {

// Starts each test with all tables present but empty, so a test writes just the tables it is about
// and any logged error belongs to those.
class DataManagerTest : public ::testing::Test {
protected:
    DataManagerTest() {
        // The table names come from the load order itself, so a table added there gets its empty
        // file without a change here.
        for (const DataManager::LoadStep& step : DataManager::LoadOrder())
            for (const std::string& table : step.tables) m_content.WriteTable(table, "[]");
    }

    void Load() {
        // Only a raw pointer to the texts is passed; the fixture keeps ownership, so they stay
        // alive as long as the loaded data.
        m_data.LoadAll(TableSource(m_content.ContentDir(), m_content.OverrideDir()), m_texts.get());
    }

    data_tests::TempContent m_content;
    std::unique_ptr<JsonLocalisation> m_texts =
        JsonLocalisation::FromText(R"({"SWEET/T": "Toffee", "SWEET/D": "Chewy"})", "test");
    DataManager m_data;
    eng::CapturingLogSink m_log;
};

TEST_F(DataManagerTest, OverrideFolderWinsForThatTableOnly) {
    m_content.WriteTable("Sweets",
                         R"([{"UID": "UID_BUILTIN", "LOC_TITLE": "SWEET/T", "LOC_DESC": "SWEET/D"}])");
    m_content.WriteOverride("Sweets",
                            R"([{"UID": "UID_OVERRIDE", "LOC_TITLE": "SWEET/T", "LOC_DESC": "SWEET/D"}])");
    m_content.WriteTable("GameVars", R"([{"UID": "UID_BASE_SWEET_VALUE", "VALUE": 2.5}])");
    Load();
    EXPECT_NE(m_data.GetSweetFromUID("UID_OVERRIDE"), nullptr);
    // The override replaces the whole table: the built-in row is gone, not merged with the new
    // one. GameVars has no override file and still comes from the content folder.
    EXPECT_EQ(m_data.GetSweetFromUID("UID_BUILTIN"), nullptr);
    EXPECT_FLOAT_EQ(m_data.GetGameVar("UID_BASE_SWEET_VALUE"), 2.5f);
    EXPECT_EQ(m_log.Count(eng::LogLevel::Error), 0);
}

TEST_F(DataManagerTest, BrokenTablesAreLoggedByNameAndReadAsEmpty) {
    // Three different faults follow: a file that doesn't exist, text that breaks off in the
    // middle, and valid JSON whose top level is an object instead of an array.
    std::filesystem::remove(m_content.ContentDir() / "JsonData" / "IAP.json");
    m_content.WriteTable("Quests", R"([{"QUEST_ID": )");
    m_content.WriteTable("Currency", R"({"VALUE": 1000})");
    m_content.WriteTable("Sweets", R"([{"UID": "UID_FINE", "LOC_TITLE": "SWEET/T", "LOC_DESC": "SWEET/D"}])");
    Load();
    EXPECT_TRUE(m_log.Contains(eng::LogLevel::Error, "Data table IAP is missing"));
    bool questsReported = false;
    // Only the start of the message is compared, so whatever follows it, such as the parser's own
    // words, isn't pinned down.
    for (const auto& e : m_log.Entries())
        questsReported |= e.text.starts_with("Data table Quests is not valid JSON");
    EXPECT_TRUE(questsReported);
    EXPECT_TRUE(m_log.Contains(eng::LogLevel::Error, "Data table Currency is not a JSON array"));
    // A broken table reads as empty, so the accessors keep working after the error has been
    // logged.
    EXPECT_TRUE(m_data.GetCopyIAPs().empty());
    EXPECT_TRUE(m_data.GetCopyOfQuestData().empty());
    EXPECT_NE(m_data.GetSweetFromUID("UID_FINE"), nullptr) << "the other tables still load";
}

TEST_F(DataManagerTest, MissingGameVariableFailsLoudlyWithItsUid) {
    Load();
    // The exception is caught by hand because its contents are checked too. FAIL leaves the test
    // at once if nothing was thrown.
    try {
        m_data.GetGameVar("UID_NOT_THERE");
        FAIL() << "no failure";
    } catch (const MissingGameVarError& error) {
        EXPECT_EQ(error.Uid(), "UID_NOT_THERE");
        EXPECT_NE(std::string(error.what()).find("UID_NOT_THERE"), std::string::npos);
    }
    // The problem is logged as well as thrown, so it is still on record if a caller swallows the
    // exception.
    EXPECT_TRUE(m_log.Contains(eng::LogLevel::Error, "Game variable UID_NOT_THERE is missing from GameVars"));
}

TEST_F(DataManagerTest, DuplicateGameVariableKeepsTheFirstAndIsLogged) {
    m_content.WriteTable("GameVars", R"([{"UID": "UID_A", "VALUE": 1}, {"UID": "UID_A", "VALUE": 2}])");
    Load();
    // The values 1 and 2 differ so that the result tells which row won.
    EXPECT_FLOAT_EQ(m_data.GetGameVar("UID_A"), 1.0f);
    EXPECT_TRUE(m_log.Contains(eng::LogLevel::Error,
                               "GameVars: game variable UID_A appears more than once; the first "
                               "value is kept"));
}

TEST_F(DataManagerTest, CurrencyArraysFollowTheTable) {
    m_content.WriteTable("Currency", R"([{"VALUE": 1000, "SHORT_ID": "K"}, {"VALUE": 1e6, "SHORT_ID": "M"},
                                         {"VALUE": 1e9}])");
    Load();
    EXPECT_EQ(m_data.GetCopyCurrencyValues(), (std::vector<double>{1000, 1e6, 1e9}));
    // The third row has no short id and yields an empty string instead of being skipped. This
    // keeps the arrays the same length, so one index fits both the value and its id.
    EXPECT_EQ(m_data.GetCopyCurrencyShortIDs(), (std::vector<std::string>{"K", "M", ""}));
    // The rows have no column for long ids, and the long ids come out equal to the short ones.
    EXPECT_EQ(m_data.GetCopyCurrencyLongIDs(), m_data.GetCopyCurrencyShortIDs());
}

TEST_F(DataManagerTest, LookupsByUidReturnTheSharedRecordOrAbsent) {
    m_content.WriteTable("FactoryUpgrades",
                         R"([{"UID": "UID_DISPENSER", "UPGRADE_LEVEL": 1, "LOC_TITLE_ID": "SWEET/T",
                                                "LOC_DESC_ID": "SWEET/D", "MODIFIER_TYPE": "RATE_OF_PRODUCTION"}])");
    m_content.WriteTable("TierUnlocks", R"([{"UID": "C1"}, {"UID": "C2"}])");
    Load();
    // Compares addresses, not contents: despite the name, the lookup returns a pointer into the
    // manager's own list.
    EXPECT_EQ(m_data.GetCopyFactoryUpgradeForUID("UID_DISPENSER"), &m_data.GetCopyFactoryUpgrades()[0]);
    EXPECT_EQ(m_data.GetCopyFactoryUpgradeForUID("UID_NOPE"), nullptr);
    // The UID exists among the factory upgrades only, so the transport lookup must not find it.
    EXPECT_EQ(m_data.GetCopyTransportUpgradeForUID("UID_DISPENSER"), nullptr);
    EXPECT_EQ(m_data.GetSweetFromUID("UID_NOPE"), nullptr);
    EXPECT_EQ(m_data.GetNumberOfTierUnlocks(), 2);
    ASSERT_NE(m_data.GetCopyContractByIndex(1), nullptr);
    // Writing through the pointer alters the shared record, and the next line sees the change
    // through another accessor. Callers must treat the result as live data.
    m_data.GetCopyContractByIndex(1)->m_factoryValueRequirement = 7;
    EXPECT_EQ(m_data.GetCopyContractData()[1].GetFactoryValueRequirement(), 7) << "no copy is made";
    // With two rows the valid indices are 0 and 1. The first one past the end and a negative one
    // both give null instead of reading outside the list.
    EXPECT_EQ(m_data.GetCopyContractByIndex(2), nullptr);
    EXPECT_EQ(m_data.GetCopyContractByIndex(-1), nullptr);
}

TEST_F(DataManagerTest, ForcedFactoryDataReplacesTheTable) {
    m_content.WriteTable("FactoryUpgrades", R"([{"UID": "UID_TABLE", "UPGRADE_LEVEL": 1}])");
    // The third argument is JSON text that takes the place of the file, so UID_TABLE must not
    // appear. The empty path means that there is no override folder, and the function is static,
    // so no manager is needed.
    const auto sets = DataManager::LoadFactoryUpgradeData(TableSource(m_content.ContentDir(), {}),
                                                          LocalisationCheck(m_texts.get()),
                                                          R"([{"UID": "UID_FORCED", "UPGRADE_LEVEL": 1}])");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].GetUniqueIdentifier(), "UID_FORCED");
}

TEST(DataManagerRuntimeTest, AwakeLoadsTheShippedTablesWithEnglishTexts) {
    testing_support::TestRuntime runtime;
    // Created before the manager, so it also catches whatever Awake logs while loading.
    const eng::CapturingLogSink log;
    DataManager data;
    data.Awake();
    // Nothing in this test sets a localisation, so finding one shows that Awake installs it in the
    // runtime.
    ASSERT_NE(runtime->GetLocalisation(), nullptr);
    EXPECT_TRUE(runtime->GetLocalisation()->Translate("POPUPS/OK", false).has_value());
    // A lower bound rather than an exact number, so adding contracts to the shipped table doesn't
    // break the test.
    EXPECT_GE(data.GetNumberOfTierUnlocks(), 21);
    EXPECT_NE(data.GetSweetFromUID("UID_APPLEBOILED"), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(SheetDownloaderNoAuth::GetPersistantPath(), runtime.DataDir() / "JsonData");
}

TEST(DataManagerRuntimeTest, CheckLocalisationStringMessages) {
    testing_support::TestRuntime runtime;
    runtime->SetLocalisation(JsonLocalisation::FromText(R"({"KNOWN": "yes"})", "test"));
    const eng::CapturingLogSink log;
    DataManager::CheckLocalisationString("LoadSweetData", std::string("KNOWN"), "UID_A");
    // A key that has a text logs nothing at all.
    EXPECT_TRUE(log.Entries().empty());
    DataManager::CheckLocalisationString("LoadSweetData", std::string("UNKNOWN"), "UID_A");
    // An absent key is only a warning, while an unknown one is an error. The message has an empty
    // place where the key would stand, hence the two blanks before the bar.
    DataManager::CheckLocalisationString("LoadSweetData", std::nullopt, "UID_B");
    EXPECT_TRUE(log.Contains(
        eng::LogLevel::Error,
        "Func: LoadSweetData | Localisation String Not Found: UNKNOWN | Asset Referenced By: UID_A"));
    EXPECT_TRUE(log.Contains(
        eng::LogLevel::Warning,
        "Func: LoadSweetData | Localisation String Input is Null/Empty:  | Asset Referenced By: UID_B"));
}

}  // namespace
}  // namespace Caramora
