#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Caramora::Server {

struct StatisticSetting {
    std::string name;
    int64_t resetSeconds = 0;          // 0: never reset
    std::string aggregation = "Last";  // Last, Max, Min or Sum
};

struct BotRow {
    std::string name;
    int64_t efficiency = 0;
    int64_t trophies = 0;
    int64_t contract = 1;
    int64_t themeIndex = 0;
};

// Everything an operator may set: title data, catalog and store, statistics, limits and switches. A config
// file is merged over the defaults, so it only needs the members it changes.
struct ServerConfig {
    std::string titleId;  // empty: any title id is accepted
    int64_t sessionSeconds = 0;
    bool allowPlayerCreation = true;
    bool uniqueDisplayNames = false;
    std::vector<std::string> blockedNameWords;
    // Client grants are off unless configured. A cap of 0 is what the quests can pay: their largest single
    // premium reward per call, all their premium rewards together per player (see BackendServer).
    bool allowClientAddVirtualCurrency = false;
    int64_t maxClientAddVirtualCurrency = 0;
    int64_t maxClientAddVirtualCurrencyPerPlayer = 0;
    int64_t rateLimitPerMinute = 0;
    int64_t rateLimitBurst = 0;
    int64_t formRateLimitPerMinute = 0;  // feedback and uploads, per address: anonymous, so kept tight
    int64_t formRateLimitBurst = 0;

    std::map<std::string, std::string> titleData;
    std::vector<StatisticSetting> statistics;
    int64_t maxStatisticNames = 0;
    std::map<std::string, std::string> playerCountKeys;  // title data key -> statistic it counts
    std::map<std::string, int64_t> virtualCurrencies;    // code -> balance of a new player
    nlohmann::json catalogs;                             // catalog version -> [CatalogItem]
    nlohmann::json stores;  // store id -> {"CatalogVersion", "Store": [StoreItem]}

    std::string googlePlayPackageName;
    std::string googlePlayPublicKey;   // empty: the data folder's sandbox signing key
    bool sandboxStoreEnabled = false;  // the embedded backend switches it on
    std::string sandboxCurrency;

    std::string oneSignalAppId;  // empty: any app id is accepted
    int64_t maxPendingNotificationsPerPlayer = 0;

    size_t maxApiBodyBytes = 0;
    size_t maxFormBodyBytes = 0;
    size_t maxUploadBytes = 0;
    uint64_t uploadBytesPerAddressPerDay = 0;  // 0: no bound (see UploadQuota)
    uint64_t uploadBytesInAll = 0;
    size_t maxBodyBytesInMemory = 0;  // all connections together; larger uploads are spooled to disk
    size_t maxUserDataKeysPerRequest = 0;
    size_t maxUserDataKeyBytes = 0;
    size_t maxUserDataValueBytes = 0;
    size_t maxAvatarUrlBytes = 0;

    std::string botsFile;  // a "Bots" content table; the list below is used when it is absent
    std::vector<BotRow> bots;
    std::string questsFile;  // a "Quests" content table: the premium rewards the server pays
    std::map<std::string, int64_t> questPremium;  // quest id -> its premium reward, read from that table
    std::vector<std::string> bannedPlayers;
    int64_t threads = 0;

    // Kept in document order: the order of title data objects such as "EfficiencyRanks" carries meaning.
    static nlohmann::ordered_json Defaults();
    // `overrides` merged over the defaults (RFC 7386); throws std::runtime_error naming a bad member.
    static ServerConfig FromJson(const nlohmann::ordered_json& overrides);
    static ServerConfig Load(const std::filesystem::path& file);
    // A settings file's members as written, not yet merged.
    static nlohmann::ordered_json ReadFile(const std::filesystem::path& file);

    const StatisticSetting* FindStatistic(const std::string& name) const;
    // A catalog item by id, or nullptr.
    const nlohmann::json* FindCatalogItem(const std::string& catalog, const std::string& itemId) const;
};

}  // namespace Caramora::Server
