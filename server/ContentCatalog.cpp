#include "server/ContentCatalog.h"

#include <fmt/format.h>

#include <fstream>
#include <set>

namespace Caramora::Server {

namespace {

// Google Play shows a product's title followed by the application's name in brackets; the sandbox does
// the same so that the game's title clean-up sees what it will see on a phone.
constexpr const char* kAppNameSuffix = " (Caramora)";
constexpr size_t kMaxTableBytes = 4 * 1024 * 1024;

// `fallback` is both the answer for a file that is missing, too large or broken and the type the
// content must have: with an array as fallback, a file holding an object reads as empty.
nlohmann::json ReadJson(const std::filesystem::path& file, nlohmann::json fallback) {
    std::error_code error;
    // The error_code overloads do not throw. A failed file_size returns the largest possible
    // value, which is over the limit and so also leads to the fallback.
    if (file.empty() || !std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) > kMaxTableBytes)
        return fallback;
    std::ifstream in(file);
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    return parsed.is_discarded() || parsed.type() != fallback.type() ? fallback : parsed;
}

nlohmann::json ReadTable(const std::filesystem::path& contentDir, const std::filesystem::path& overrideDir,
                         const std::string& name) {
    const std::string file = name + ".json";
    // Existence alone decides. An override that cannot be parsed gives an empty table, not the one
    // from the content directory.
    if (!overrideDir.empty() && std::filesystem::exists(overrideDir / file))
        return ReadJson(overrideDir / file, nlohmann::json::array());
    return ReadJson(contentDir / "JsonData" / file, nlohmann::json::array());
}

// find() on a value that is not an object returns end(), so a stray row reads as an empty text.
std::string Text(const nlohmann::json& row, const char* column) {
    const auto it = row.find(column);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only whole numbers count. A price written as 1.99 or as the text "199" gives 0, which Items
// takes as no price.
int64_t Number(const nlohmann::json& row, const char* column) {
    const auto it = row.find(column);
    return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

std::string Title(const ContentCatalog::Tables& tables, const nlohmann::json& row,
                  const std::string& fallback) {
    const std::string key = Text(row, "LOC_TITLE_ID");
    const auto it = tables.texts.find(key);
    return it != tables.texts.end() && it->is_string() ? it->get<std::string>() : fallback;
}

nlohmann::json ProductItem(const ContentCatalog::Tables& tables, const nlohmann::json& row) {
    const std::string id = Text(row, "IAP_ID_STRING");
    const bool premium = Text(row, "IAP_MODIFIER_TYPE") == "ADD_HARD";
    nlohmann::json item = {{"ItemId", id},
                           {"ItemClass", premium ? "PremiumPack" : "Product"},
                           {"DisplayName", Title(tables, row, id) + kAppNameSuffix},
                           {"RealCurrencyPrices", {{"RM", Number(row, "PRICE_CENTS")}}}};
    // A row with PRICE_CENTS 499 and HC_REWARD 100 costs 499 in "RM" and brings a bundle of 100
    // "HC"; without a positive reward there is no Bundle key at all.
    if (const int64_t reward = Number(row, "HC_REWARD"); reward > 0)
        item["Bundle"] = {{"BundledVirtualCurrencies", {{"HC", reward}}}};
    if (Text(row, "IAP_PRODUCT_TYPE") == "CONSUMABLE") item["Consumable"] = {{"UsageCount", 1}};
    return item;
}

nlohmann::json ThemeItem(const ContentCatalog::Tables& tables, const nlohmann::json& row) {
    const std::string uid = Text(row, "UID");
    return {{"ItemId", uid},
            {"ItemClass", "Theme"},
            {"DisplayName", Title(tables, row, uid)},
            {"VirtualCurrencyPrices", {{"HC", Number(row, "HC_PRICE")}}}};
}

// Copies the prices from the catalog item, so the store list and the generated catalog agree.
nlohmann::json StoreEntry(const nlohmann::json& item) {
    nlohmann::json entry = {{"ItemId", item["ItemId"]}};
    for (const char* prices : {"RealCurrencyPrices", "VirtualCurrencyPrices"})
        if (item.contains(prices)) entry[prices] = item[prices];
    return entry;
}

// Replaces the entry with the same ItemId, or appends.
void Put(nlohmann::json& list, const nlohmann::json& entry) {
    for (auto& existing : list)
        if (existing.value("ItemId", std::string()) == entry["ItemId"]) {
            // The whole entry is replaced, with no merging of fields, and keeps its place in the
            // list.
            existing = entry;
            return;
        }
    list.push_back(entry);
}

}  // namespace

ContentCatalog::Tables ContentCatalog::Read(const std::filesystem::path& contentDir,
                                            const std::filesystem::path& overrideDir) {
    Tables tables;
    // With both paths empty, the file names below would be looked up relative to the working
    // directory.
    if (contentDir.empty() && overrideDir.empty()) return tables;
    tables.iap = ReadTable(contentDir, overrideDir, "IAP");
    tables.themes = ReadTable(contentDir, overrideDir, "Themes");
    tables.texts = ReadJson(contentDir / "Localisation" / "en.json", nlohmann::json::object());
    return tables;
}

bool ContentCatalog::IsFreeTheme(const std::string& uid) {
    return uid == "UID_DEFAULT" || uid == "UID_SCIENTIST_THEME_DEFAULT";
}

nlohmann::json ContentCatalog::Items(const Tables& tables) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& row : tables.iap)
        if (row.is_object() && !Text(row, "IAP_ID_STRING").empty() && Number(row, "PRICE_CENTS") > 0)
            items.push_back(ProductItem(tables, row));
    for (const auto& row : tables.themes)
        if (row.is_object() && !IsFreeTheme(Text(row, "UID")) && Number(row, "HC_PRICE") > 0)
            items.push_back(ThemeItem(tables, row));
    return items;
}

void ContentCatalog::Apply(ServerConfig& config, const nlohmann::json& items) {
    // Copied out first, because the catalog is overwritten below. If the tables give A and B and
    // the config has its own B and C, the result is A, the config's B, then C.
    nlohmann::json own = config.catalogs.value(kCatalogName, nlohmann::json::array());
    nlohmann::json catalog = items;
    for (const auto& item : own) Put(catalog, item);
    config.catalogs[kCatalogName] = catalog;

    nlohmann::json& store = config.stores[kStoreName];
    // operator[] above creates a null entry for an unknown store, which has to become an object
    // before it is filled.
    if (!store.is_object()) store = nlohmann::json::object();
    if (!store.contains("CatalogVersion")) store["CatalogVersion"] = kCatalogName;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : items) list.push_back(StoreEntry(item));
    for (const auto& entry : store.value("Store", nlohmann::json::array())) Put(list, entry);
    store["Store"] = list;
}

std::vector<std::string> ContentCatalog::Fill(ServerConfig& config, const Tables& tables) {
    Apply(config, Items(tables));
    return Mismatches(tables, config);
}

std::vector<std::string> ContentCatalog::Mismatches(const Tables& tables, const ServerConfig& config) {
    std::set<std::string> sold;
    if (const auto it = config.catalogs.find(kCatalogName); it != config.catalogs.end())
        for (const auto& item : *it) sold.insert(item.value("ItemId", std::string()));
    std::vector<std::string> problems;
    std::set<std::string> named;
    for (const auto& row : tables.iap) {
        const std::string id = Text(row, "IAP_ID_STRING");
        named.insert(id);
        if (!sold.count(id))
            problems.push_back(fmt::format("product {} has no catalog item (give it a PRICE_CENTS)", id));
    }
    for (const auto& row : tables.themes) {
        const std::string uid = Text(row, "UID");
        named.insert(uid);
        if (!IsFreeTheme(uid) && !sold.count(uid))
            problems.push_back(fmt::format("theme {} has no catalog item (give it an HC_PRICE)", uid));
    }
    for (const std::string& id : sold)
        if (!named.count(id))
            problems.push_back(
                fmt::format("catalog item {} is neither a product nor a theme of the game", id));
    return problems;
}

}  // namespace Caramora::Server
