/*
 * Checks how the game's product and theme tables become the server's catalog items and store
 * entries. Most tests use a small hand-written set of tables with one row for each case, and the
 * last reads the shipped content. Items builds the entries and Apply merges them into a
 * configuration, while Fill works on the configuration directly and returns a list of the
 * mismatches it finds.
 */
#include <gtest/gtest.h>

#include "server/ContentCatalog.h"

namespace Caramora::Server::Testing {
namespace {

// Three products and three themes, of which gems, jar and lava become items. The jar has no title
// id, one product has no price, and the themes include one priced 0 and one without any price.
ContentCatalog::Tables SmallTables() {
    ContentCatalog::Tables tables;
    tables.iap = nlohmann::json::parse(R"([
        {"UID": "UID_GEMS", "IAP_PRODUCT_TYPE": "CONSUMABLE", "IAP_MODIFIER_TYPE": "ADD_HARD",
         "IAP_ID_STRING": "com.test.gems", "LOC_TITLE_ID": "GEMS", "PRICE_CENTS": 99, "HC_REWARD": 100},
        {"UID": "UID_JAR", "IAP_PRODUCT_TYPE": "NON_CONSUMABLE", "IAP_MODIFIER_TYPE": "SWEET_JAR",
         "IAP_ID_STRING": "com.test.jar", "PRICE_CENTS": 299},
        {"UID": "UID_UNPRICED", "IAP_ID_STRING": "com.test.unpriced"}])");
    tables.themes = nlohmann::json::parse(R"([
        {"UID": "UID_DEFAULT", "HC_PRICE": 0},
        {"UID": "UID_LAVA", "LOC_TITLE_ID": "LAVA", "HC_PRICE": 300},
        {"UID": "UID_FREE_BY_MISTAKE"}])");
    tables.texts = {{"GEMS", "Handful of Gems"}, {"LAVA", "Lava Island"}};
    return tables;
}

TEST(ContentCatalogTest, TablesBecomeCatalogItemsAndStoreEntries) {
    ServerConfig config = ServerConfig::FromJson(nullptr);
    ContentCatalog::Apply(config, ContentCatalog::Items(SmallTables()));
    const auto* gems = config.FindCatalogItem("Catalog", "com.test.gems");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ((*gems)["DisplayName"], "Handful of Gems (Caramora)");
    EXPECT_EQ((*gems)["RealCurrencyPrices"]["RM"], 99);
    EXPECT_EQ((*gems)["Bundle"]["BundledVirtualCurrencies"]["HC"], 100);
    EXPECT_TRUE(gems->contains("Consumable"));
    const auto* jar = config.FindCatalogItem("Catalog", "com.test.jar");
    ASSERT_NE(jar, nullptr);
    // The jar has no HC_REWARD and is not a consumable, so both parts must be absent rather than
    // present and empty.
    EXPECT_FALSE(jar->contains("Bundle"));
    EXPECT_FALSE(jar->contains("Consumable"));
    // Without a title id the product id serves as the display name.
    EXPECT_EQ((*jar)["DisplayName"], "com.test.jar (Caramora)");
    const auto* lava = config.FindCatalogItem("Catalog", "UID_LAVA");
    ASSERT_NE(lava, nullptr);
    EXPECT_EQ((*lava)["VirtualCurrencyPrices"]["HC"], 300);
    // A price of 0 and a missing price both leave a row without an item. The reporting test tells
    // them apart: only the missing one is a problem there.
    EXPECT_EQ(config.FindCatalogItem("Catalog", "UID_DEFAULT"), nullptr);
    EXPECT_EQ(config.FindCatalogItem("Catalog", "com.test.unpriced"), nullptr);
    const auto& store = config.stores["MobileStore"]["Store"];
    ASSERT_EQ(store.size(), 3u);
    // Themes follow the products in the store, so index 2 is the lava theme.
    EXPECT_EQ(store[2]["VirtualCurrencyPrices"]["HC"], 300);
}

TEST(ContentCatalogTest, AnOperatorsOwnItemWinsOverTheTables) {
    ServerConfig config = ServerConfig::FromJson(nlohmann::ordered_json::parse(R"({"catalogs": {"Catalog": [
        {"ItemId": "UID_LAVA", "VirtualCurrencyPrices": {"HC": 150}}]}})"));
    ContentCatalog::Apply(config, ContentCatalog::Items(SmallTables()));
    EXPECT_EQ((*config.FindCatalogItem("Catalog", "UID_LAVA"))["VirtualCurrencyPrices"]["HC"], 150);
    // The operator's lava replaces the one from the tables, which leaves three items and not four.
    EXPECT_EQ(config.catalogs["Catalog"].size(), 3u);
}

TEST(ContentCatalogTest, ReportsRowsWithoutItemsAndItemsWithoutRows) {
    ServerConfig config = ServerConfig::FromJson(nlohmann::ordered_json::parse(R"({"catalogs": {"Catalog": [
        {"ItemId": "hc_pack_01", "RealCurrencyPrices": {"RM": 99}}]}})"));
    const auto problems = ContentCatalog::Fill(config, SmallTables());
    const std::vector<std::string> expected = {
        "product com.test.unpriced has no catalog item (give it a PRICE_CENTS)",
        "theme UID_FREE_BY_MISTAKE has no catalog item (give it an HC_PRICE)",
        "catalog item hc_pack_01 is neither a product nor a theme of the game"};
    // Compares the whole list, so the order counts as well: products, then themes, then items
    // without a row.
    EXPECT_EQ(problems, expected);
}

TEST(ContentCatalogTest, TheShippedTablesMatchTheCatalogExactly) {
    ServerConfig config = ServerConfig::FromJson(nullptr);
    const auto tables = ContentCatalog::Read(CARAMORA_SOURCE_CONTENT_DIR);
    EXPECT_EQ(ContentCatalog::Fill(config, tables), std::vector<std::string>());
    // The catalog holds two items fewer than the shipped tables have rows, although nothing is
    // reported. Adding a row that rightly makes no item, such as a theme priced 0, means changing
    // this number.
    EXPECT_EQ(config.catalogs["Catalog"].size(), tables.iap.size() + tables.themes.size() - 2);
}

}  // namespace
}  // namespace Caramora::Server::Testing
