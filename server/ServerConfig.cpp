#include "server/ServerConfig.h"

#include <fmt/format.h>

#include <fstream>
#include <stdexcept>

namespace Caramora::Server {

namespace {

// Reads typed members out of the merged configuration, naming the member that is wrong.
class ConfigReader {
public:
    // Only a reference is kept, so the document must outlive the reader; in FromJson both live
    // until the function returns.
    explicit ConfigReader(const nlohmann::ordered_json& root) : m_root(root) {}

    // Returns a reference into the document, not a copy. Testing contains() first turns an absent
    // member into an error that names its pointer.
    const nlohmann::ordered_json& At(const std::string& pointer) const {
        const nlohmann::ordered_json::json_pointer path(pointer);
        if (!m_root.contains(path)) throw std::runtime_error(fmt::format("config: {} is missing", pointer));
        return m_root.at(path);
    }
    // The std::runtime_error from At is not a library exception, so it passes the catch untouched
    // and "is missing" stays distinct from "has the wrong type". A fraction is no type error for
    // an integer: the library converts it, so 1.9 reads as 1.
    template <class T>
    T Get(const std::string& pointer) const {
        try {
            return At(pointer).get<T>();
        } catch (const nlohmann::ordered_json::exception&) {
            throw std::runtime_error(fmt::format("config: {} has the wrong type", pointer));
        }
    }
    // Zero passes; only values below it are refused.
    int64_t NonNegative(const std::string& pointer) const {
        const auto value = Get<int64_t>(pointer);
        if (value < 0) throw std::runtime_error(fmt::format("config: {} must not be negative", pointer));
        return value;
    }

private:
    const nlohmann::ordered_json& m_root;
};

// Title data values are text; designers may write objects and numbers, which are stored as compact JSON.
std::map<std::string, std::string> TitleDataTexts(const nlohmann::ordered_json& data) {
    // An empty object is accepted and gives an empty map.
    if (!data.is_object()) throw std::runtime_error("config: /titleData must be an object");
    std::map<std::string, std::string> out;
    // Strings are copied as they are because dump() would wrap them in quotes. Other values become
    // text: the number 5 is stored as 5, and an object keeps its members in document order since
    // the input is ordered_json. The outer map sorts the keys themselves.
    for (const auto& [key, value] : data.items())
        out[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return out;
}

// Walks the list by index so that an error can point at the exact element, for example
// /statistics/2/name. An empty list gives no settings.
std::vector<StatisticSetting> Statistics(const ConfigReader& reader) {
    std::vector<StatisticSetting> out;
    const auto& list = reader.At("/statistics");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = fmt::format("/statistics/{}", i);
        // Braced initialisers run left to right, so an element that is not an object is reported
        // as having no name before value(), which accepts only objects, is called on it.
        StatisticSetting setting{reader.Get<std::string>(at + "/name"),
                                 reader.NonNegative(at + "/resetSeconds"),
                                 list[i].value("aggregation", "Last")};
        // The comparison is exact, so "max" in lower case is refused.
        if (setting.aggregation != "Last" && setting.aggregation != "Max" && setting.aggregation != "Min" &&
            setting.aggregation != "Sum")
            throw std::runtime_error(fmt::format("config: {}/aggregation must be Last, Max, Min or Sum", at));
        out.push_back(std::move(setting));
    }
    return out;
}

// Works like Statistics: name, efficiency and trophies are required, while an absent contract
// becomes 1 and an absent themeIndex 0. The numbers go through Get, so negative ones are accepted
// here.
std::vector<BotRow> Bots(const ConfigReader& reader) {
    std::vector<BotRow> out;
    const auto& list = reader.At("/bots");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = fmt::format("/bots/{}", i);
        out.push_back({reader.Get<std::string>(at + "/name"), reader.Get<int64_t>(at + "/efficiency"),
                       reader.Get<int64_t>(at + "/trophies"), list[i].value("contract", int64_t{1}),
                       list[i].value("themeIndex", int64_t{0})});
    }
    return out;
}

// FindCatalogItem indexes "ItemId" on const items, which the library permits only when the key
// exists; this check establishes that for every item.
void CheckCatalogs(const nlohmann::json& catalogs, const nlohmann::json& stores) {
    if (!catalogs.is_object() || !stores.is_object())
        throw std::runtime_error("config: /catalogs and /stores must be objects");
    for (const auto& [name, items] : catalogs.items())
        for (const auto& item : items)
            if (!item.is_object() || !item.contains("ItemId") || !item["ItemId"].is_string())
                throw std::runtime_error(fmt::format("config: an item of catalog {} has no ItemId", name));
    // The null default makes an absent member fail the same type test as a mistyped one.
    // is_object() has to come first because value() throws on anything else.
    for (const auto& [id, store] : stores.items())
        if (!store.is_object() || !store.value("CatalogVersion", nlohmann::json()).is_string() ||
            !store.value("Store", nlohmann::json()).is_array())
            throw std::runtime_error(fmt::format("config: store {} needs CatalogVersion and Store", id));
}

}  // namespace

ServerConfig ServerConfig::FromJson(const nlohmann::ordered_json& overrides) {
    nlohmann::ordered_json merged = Defaults();
    if (!overrides.is_null()) {
        if (!overrides.is_object()) throw std::runtime_error("config: the file must hold a JSON object");
        merged.merge_patch(overrides);
    }
    const ConfigReader reader(merged);
    ServerConfig config;
    config.titleId = reader.Get<std::string>("/titleId");
    config.sessionSeconds = reader.NonNegative("/sessionHours") * 3600;
    config.allowPlayerCreation = reader.Get<bool>("/allowPlayerCreation");
    config.uniqueDisplayNames = reader.Get<bool>("/uniqueDisplayNames");
    config.blockedNameWords = reader.Get<std::vector<std::string>>("/blockedNameWords");
    config.allowClientAddVirtualCurrency = reader.Get<bool>("/allowClientAddVirtualCurrency");
    config.maxClientAddVirtualCurrency = reader.NonNegative("/maxClientAddVirtualCurrency");
    config.maxClientAddVirtualCurrencyPerPlayer = reader.NonNegative("/maxClientAddVirtualCurrencyPerPlayer");
    config.rateLimitPerMinute = reader.NonNegative("/rateLimit/requestsPerMinute");
    config.rateLimitBurst = reader.NonNegative("/rateLimit/burst");
    config.formRateLimitPerMinute = reader.NonNegative("/formRateLimit/requestsPerMinute");
    config.formRateLimitBurst = reader.NonNegative("/formRateLimit/burst");
    config.maxApiBodyBytes = static_cast<size_t>(reader.NonNegative("/limits/maxApiBodyBytes"));
    config.maxFormBodyBytes = static_cast<size_t>(reader.NonNegative("/limits/maxFormBodyBytes"));
    config.maxUploadBytes = static_cast<size_t>(reader.NonNegative("/limits/maxUploadBytes"));
    config.uploadBytesPerAddressPerDay =
        static_cast<uint64_t>(reader.NonNegative("/uploadQuota/perAddressBytesPerDay"));
    config.uploadBytesInAll = static_cast<uint64_t>(reader.NonNegative("/uploadQuota/totalBytes"));
    config.maxBodyBytesInMemory = static_cast<size_t>(reader.NonNegative("/limits/maxBodyBytesInMemory"));
    config.maxUserDataKeysPerRequest =
        static_cast<size_t>(reader.NonNegative("/limits/maxUserDataKeysPerRequest"));
    config.maxUserDataKeyBytes = static_cast<size_t>(reader.NonNegative("/limits/maxUserDataKeyBytes"));
    config.maxUserDataValueBytes = static_cast<size_t>(reader.NonNegative("/limits/maxUserDataValueBytes"));
    config.maxAvatarUrlBytes = static_cast<size_t>(reader.NonNegative("/limits/maxAvatarUrlBytes"));
    config.maxStatisticNames = reader.NonNegative("/limits/maxStatisticNames");
    config.maxPendingNotificationsPerPlayer = reader.NonNegative("/limits/maxPendingNotificationsPerPlayer");
    config.titleData = TitleDataTexts(reader.At("/titleData"));
    config.statistics = Statistics(reader);
    config.playerCountKeys = reader.Get<std::map<std::string, std::string>>("/playerCountKeys");
    config.virtualCurrencies = reader.Get<std::map<std::string, int64_t>>("/virtualCurrencies");
    config.catalogs = nlohmann::json::parse(reader.At("/catalogs").dump());
    config.stores = nlohmann::json::parse(reader.At("/stores").dump());
    CheckCatalogs(config.catalogs, config.stores);
    config.googlePlayPackageName = reader.Get<std::string>("/googlePlay/packageName");
    config.googlePlayPublicKey = reader.Get<std::string>("/googlePlay/publicKey");
    config.sandboxStoreEnabled = reader.Get<bool>("/sandboxStore/enabled");
    config.sandboxCurrency = reader.Get<std::string>("/sandboxStore/currency");
    config.oneSignalAppId = reader.Get<std::string>("/oneSignal/appId");
    config.botsFile = reader.Get<std::string>("/botsFile");
    config.questsFile = reader.Get<std::string>("/questsFile");
    config.bots = Bots(reader);
    config.bannedPlayers = reader.Get<std::vector<std::string>>("/bannedPlayers");
    config.threads = reader.NonNegative("/threads");
    if (config.threads < 1) config.threads = 1;
    return config;
}

ServerConfig ServerConfig::Load(const std::filesystem::path& file) {
    return FromJson(ReadFile(file));
}

nlohmann::ordered_json ServerConfig::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(fmt::format("config: cannot read {}", file.string()));
    nlohmann::ordered_json overrides;
    try {
        // An empty file is a parse error, whereas a file holding just null parses and later means
        // "defaults only".
        overrides = nlohmann::ordered_json::parse(in);
    } catch (const nlohmann::ordered_json::parse_error& error) {
        throw std::runtime_error(
            fmt::format("config: {} is not valid JSON: {}", file.string(), error.what()));
    }
    return overrides;
}

// The pointer leads into the statistics vector, so it is valid only while that vector is
// unchanged. With duplicate names the first one wins.
const StatisticSetting* ServerConfig::FindStatistic(const std::string& name) const {
    for (const auto& setting : statistics)
        if (setting.name == name) return &setting;
    return nullptr;
}

const nlohmann::json* ServerConfig::FindCatalogItem(const std::string& catalog,
                                                    const std::string& itemId) const {
    const auto items = catalogs.find(catalog);
    if (items == catalogs.end()) return nullptr;
    // Scans in list order, so the first of several equal ids is returned. An unknown catalog and
    // an unknown item both give nullptr.
    for (const auto& item : *items)
        if (item["ItemId"] == itemId) return &item;
    return nullptr;
}

}  // namespace Caramora::Server
