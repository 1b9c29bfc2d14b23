// The packed tables the build makes: every cell reads as it does from the JSON, a pack is used only
// beside the very JSON it was made from and never over an override, and the shipped factory table
// gives the same catalogue either way.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Log.h"
#include "src/data/DataManager.h"
#include "src/data/JsonLocalisation.h"
#include "src/data/TablePack.h"
#include "src/data/TableSource.h"
#include "tests/data/TempContent.h"

namespace Caramora {
namespace {

using nlohmann::json;

// The caller passes the fingerprint so that a test can also write a pack that does not belong to
// its JSON. ASSERT macros need a function returning void, and a failure here leaves only this
// helper, so the calling test runs on.
void WritePack(const data_tests::TempContent& content, const std::string& table, const json& rows,
               std::uint64_t fingerprint) {
    const auto bytes = TablePack::Pack(rows, fingerprint);
    ASSERT_TRUE(bytes.has_value());
    content.WriteFile(std::filesystem::path("content") / TablePack::kFolder / (table + TablePack::kExtension),
                      std::string(bytes->begin(), bytes->end()));
}

// The fingerprint is taken from the raw text of the file, not from its parsed rows. The table has
// to be written first, since a file that is not there would be read as empty text.
std::uint64_t FingerprintOf(const data_tests::TempContent& content, const std::string& table) {
    std::ifstream in(content.ContentDir() / "JsonData" / (table + ".json"), std::ios::binary);
    return TablePack::Fingerprint(std::string(std::istreambuf_iterator<char>(in), {}));
}

TEST(TablePack, EveryCellReadsAsItDoesFromTheJson) {
    // The first row holds one cell of each kind the tables may contain. The second leaves most
    // columns out and gives COST as text, and the third has no cells, so a pack that filled gaps
    // with empty texts or zeros would be caught by Has and Text.
    const json rows = json::parse(R"([
        {"UID": "UID_A", "COST": 363, "BUILD": 5.79, "NEG": -4, "TEXT": "12", "EMPTY": "", "FLAG": true,
         "WORD": "false", "NOTHING": null, "BIG": 1e300, "SMALL": 0.1},
        {"UID": "UID_B", "COST": "7.5", "FLAG": "yes"},
        {}
    ])");
    // The fingerprint can be any number here, as long as Pack and Unpack are given the same one.
    const auto packed = TablePack::Pack(rows, 42);
    ASSERT_TRUE(packed.has_value());
    const std::string bytes(packed->begin(), packed->end());
    const auto unpacked = TablePack::Unpack(bytes, 42);
    ASSERT_TRUE(unpacked.has_value());
    const TableRows fromPack(unpacked->columns, unpacked->rows);
    const TableRows fromJson(rows);
    ASSERT_EQ(fromPack.Size(), fromJson.Size());
    // ABSENT is a column of neither source, so it checks a key the pack has never seen, besides
    // the columns that some rows lack.
    const char* keys[] = {"UID",  "COST", "BUILD",   "NEG", "TEXT",  "EMPTY",
                          "FLAG", "WORD", "NOTHING", "BIG", "SMALL", "ABSENT"};
    for (std::size_t i = 0; i < fromJson.Size(); ++i)
        for (const char* key : keys) {
            // Both sides go through the same readers, with the JSON row as the reference. What
            // counts is the answer of each reader, so text 12 and number 363 have to differ or
            // agree in the pack just as they do in the JSON.
            const JsonRow a = fromPack.Row(i), b = fromJson.Row(i);
            SCOPED_TRACE(std::string(key) + " of row " + std::to_string(i));
            EXPECT_EQ(a.Has(key), b.Has(key));
            EXPECT_EQ(a.Text(key), b.Text(key));
            EXPECT_EQ(a.Int(key), b.Int(key));
            EXPECT_EQ(a.Double(key), b.Double(key));
            EXPECT_EQ(a.Bool(key), b.Bool(key));
        }
}

TEST(TablePack, WhatIsNoPackOrNoTableOfObjectsIsRefused) {
    EXPECT_FALSE(TablePack::Pack(json::parse(R"({"UID": "UID_A"})"), 1).has_value());
    // One element that is not an object refuses the whole table; the good row before it is not
    // packed on its own.
    EXPECT_FALSE(TablePack::Pack(json::parse(R"([{"UID": "UID_A"}, 3])"), 1).has_value());
    const auto packed = TablePack::Pack(json::parse(R"([{"UID": "UID_A"}])"), 1);
    ASSERT_TRUE(packed.has_value());
    const std::string bytes(packed->begin(), packed->end());
    EXPECT_FALSE(TablePack::Unpack(bytes, 2).has_value()) << "made from other text";
    EXPECT_FALSE(TablePack::Unpack(bytes.substr(0, bytes.size() / 2), 1).has_value()) << "cut short";
    EXPECT_FALSE(TablePack::Unpack("[{\"UID\": 1}]", 1).has_value()) << "JSON is no pack";
    // This pack is built by hand with a matching fingerprint, so the extra cell is the only thing
    // left to refuse. The explicit json::array calls matter: in plain braces, a pair that starts
    // with a string can be taken for a key and its value, giving an object instead of a row.
    const std::vector<std::uint8_t> ragged =
        json::to_msgpack(json{{"fingerprint", 1},
                              {"columns", json::array({"UID"})},
                              {"rows", json::array({json::array({"UID_A", "extra"})})}});
    EXPECT_FALSE(TablePack::Unpack(std::string(ragged.begin(), ragged.end()), 1).has_value())
        << "a row with more cells than columns";
}

// One case of the source test. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores. The expected UID tells which of the three files was
// read.
struct SourceCase {
    const char* name;
    bool packMatchesJson;
    bool overridden;
    const char* expectedUid;
};

class TablePackSource : public ::testing::TestWithParam<SourceCase> {};

TEST_P(TablePackSource, APackIsReadOnlyBesideItsOwnJsonAndNeverOverAnOverride) {
    const SourceCase& c = GetParam();
    const data_tests::TempContent content;
    // The JSON, the override and the pack each hold one row with a UID of its own. Real packs
    // repeat their JSON; here they differ on purpose, or the test could not tell which one was
    // used.
    content.WriteTable("Sweets", R"([{"UID": "UID_JSON"}])");
    if (c.overridden) content.WriteOverride("Sweets", R"([{"UID": "UID_OVERRIDE"}])");
    // Adding 1 stands for JSON that was edited after its pack was made: the pack itself is sound,
    // but its fingerprint no longer fits the file beside it.
    const std::uint64_t fingerprint = FingerprintOf(content, "Sweets") + (c.packMatchesJson ? 0 : 1);
    WritePack(content, "Sweets", json::parse(R"([{"UID": "UID_PACK"}])"), fingerprint);
    const TableRows rows = TableSource(content.ContentDir(), content.OverrideDir()).LoadTable("Sweets");
    ASSERT_EQ(rows.Size(), 1u);
    EXPECT_EQ(rows.Row(0).Text("UID"), c.expectedUid);
}

// In the last case the pack does match its JSON, so only the presence of the override can keep it
// from being read.
INSTANTIATE_TEST_SUITE_P(Cases, TablePackSource,
                         ::testing::Values(SourceCase{"Matching", true, false, "UID_PACK"},
                                           SourceCase{"EditedJson", false, false, "UID_JSON"},
                                           SourceCase{"Overridden", true, true, "UID_OVERRIDE"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TablePack, TheShippedFactoryTableGivesTheSameCatalogueFromItsPack) {
    const data_tests::TempContent content;
    content.CopyShippedContent();
    // Any packs that came with the copied content have to go first, or the load meant to read the
    // JSON could read a pack and the comparison would prove nothing.
    std::filesystem::remove_all(content.ContentDir() / TablePack::kFolder);
    // The check below is given a bare pointer to these texts, so they have to stay alive through
    // both loads.
    const auto english = JsonLocalisation::LoadLanguage(eng::Resources(content.ContentDir()), "en");
    const LocalisationCheck check(english.get());
    const auto fromJson =
        DataManager::LoadFactoryUpgradeData(TableSource(content.ContentDir(), {}), check, "");
    std::ifstream in(content.ContentDir() / "JsonData" / "FactoryUpgrades.json", std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // Rows and fingerprint come from the same text, read from the very file the pack will stand
    // beside, so the second load accepts the pack.
    WritePack(content, "FactoryUpgrades", json::parse(text), TablePack::Fingerprint(text));
    // The capture starts after the first load, so the error count covers the load from the pack
    // alone.
    const eng::CapturingLogSink log;
    const auto fromPack =
        DataManager::LoadFactoryUpgradeData(TableSource(content.ContentDir(), {}), check, "");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    // The sizes are asserted, not just expected, because the loops index both lists by the same
    // number. The minimum of more than 10 sets keeps the loops from passing on an almost empty
    // catalogue.
    ASSERT_EQ(fromPack.size(), fromJson.size());
    ASSERT_GT(fromJson.size(), 10u);
    for (std::size_t s = 0; s < fromJson.size(); ++s) {
        const CaramoraUpgradesSet &a = fromPack[s], &b = fromJson[s];
        ASSERT_EQ(a.GetUniqueIdentifier(), b.GetUniqueIdentifier());
        EXPECT_EQ(a.GetModifierType(), b.GetModifierType());
        EXPECT_EQ(a.GetBaseTier(), b.GetBaseTier());
        ASSERT_EQ(a.GetSingularUpgradesList().size(), b.GetSingularUpgradesList().size());
        for (std::size_t l = 0; l < b.GetSingularUpgradesList().size(); ++l) {
            const CaramoraUpgradesSingular &x = a.GetSingularUpgradesList()[l],
                                           &y = b.GetSingularUpgradesList()[l];
            SCOPED_TRACE(b.GetUniqueIdentifier() + " level " + std::to_string(l));
            // Values are compared exactly, with no tolerance, so a number that lost precision on
            // its way through the pack would show up here.
            EXPECT_EQ(x.GetCost(), y.GetCost());
            EXPECT_EQ(x.GetBuildTime(), y.GetBuildTime());
            EXPECT_EQ(x.GetDeltaValue(), y.GetDeltaValue());
            EXPECT_EQ(x.GetFactoryValue(), y.GetFactoryValue());
            EXPECT_EQ(x.GetUpgradeLevel(), y.GetUpgradeLevel());
            EXPECT_EQ(x.GetTier(), y.GetTier());
            EXPECT_EQ(x.GetCostType(), y.GetCostType());
            EXPECT_EQ(x.GetIconPath(), y.GetIconPath());
            EXPECT_EQ(x.GetResoucePath(), y.GetResoucePath());
            EXPECT_EQ(x.GetLocTitleId(), y.GetLocTitleId());
            EXPECT_EQ(x.GetLocDescId(), y.GetLocDescId());
        }
    }
}

}  // namespace
}  // namespace Caramora
