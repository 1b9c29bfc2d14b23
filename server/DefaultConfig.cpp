#include "server/ServerConfig.h"

namespace Caramora::Server {

// The defaults a fresh server runs with. The catalog and the store list are filled from the game's "IAP" and
// "Themes" tables at start-up (ContentCatalog); items listed here would replace or extend those.
nlohmann::ordered_json ServerConfig::Defaults() {
    static const char* kDefaults = R"json({
  "titleId": "",
  "sessionHours": 24,
  "allowPlayerCreation": true,
  "uniqueDisplayNames": true,
  "blockedNameWords": [],
  "allowClientAddVirtualCurrency": false,
  "maxClientAddVirtualCurrency": 0,
  "maxClientAddVirtualCurrencyPerPlayer": 0,
  "rateLimit": {"requestsPerMinute": 600, "burst": 120},
  "formRateLimit": {"requestsPerMinute": 2, "burst": 10},
  "uploadQuota": {"perAddressBytesPerDay": 67108864, "totalBytes": 2147483648},
  "limits": {
    "maxApiBodyBytes": 262144,
    "maxFormBodyBytes": 65536,
    "maxUploadBytes": 8388608,
    "maxBodyBytesInMemory": 33554432,
    "maxUserDataKeysPerRequest": 10,
    "maxUserDataKeyBytes": 256,
    "maxUserDataValueBytes": 10000,
    "maxAvatarUrlBytes": 2048,
    "maxStatisticNames": 32,
    "maxPendingNotificationsPerPlayer": 20
  },
  "titleData": {
    "EFFICIENCY_MAX_HOUR_INTERVALS": 1,
    "NON_SUPPORTED_BUILDS_ANDROID": "",
    "EfficiencyRanks": {
      "LEADERBOARD/RANK/LEGEND": {"value": 1, "trophy": 50},
      "LEADERBOARD/RANK/MASTER": {"value": 5, "trophy": 30},
      "LEADERBOARD/RANK/EXPERT": {"value": 10, "trophy": 20},
      "LEADERBOARD/RANK/PRO": {"value": 25, "trophy": 10},
      "LEADERBOARD/RANK/SKILLED": {"value": 50, "trophy": 5},
      "LEADERBOARD/RANK/APPRENTICE": {"value": 75, "trophy": 2},
      "LEADERBOARD/RANK/NOVICE": {"value": 100, "trophy": 1}
    },
    "TROPHY_MODIFIERS": {
      "NEWCOMER": {"trophyCount": 100, "playerCount": 10, "modifier": 2},
      "REGULAR": {"trophyCount": 1000, "playerCount": 10, "modifier": 1},
      "VETERAN": {"trophyCount": 2000000000, "playerCount": 0, "modifier": 0.5}
    }
  },
  "statistics": [
    {"name": "GLOBAL_TOTAL_EFFICIENCY", "resetSeconds": 3600, "aggregation": "Last"},
    {"name": "GLOBAL_TOTAL_TROPHIES", "resetSeconds": 0, "aggregation": "Last"},
    {"name": "GLOBAL_TOTAL_NETWORTH", "resetSeconds": 0, "aggregation": "Last"}
  ],
  "playerCountKeys": {
    "PlayerCountEfficiencyLeaderboard": "GLOBAL_TOTAL_EFFICIENCY",
    "PlayerCountTrophyLeaderboard": "GLOBAL_TOTAL_TROPHIES",
    "PlayerCountNetworthLeaderboard": "GLOBAL_TOTAL_NETWORTH"
  },
  "virtualCurrencies": {"HC": 0},
  "catalogs": {"Catalog": []},
  "stores": {"MobileStore": {"CatalogVersion": "Catalog", "Store": []}},
  "googlePlay": {"packageName": "com.orlu.caramora", "publicKey": ""},
  "sandboxStore": {"enabled": false, "currency": "USD"},
  "oneSignal": {"appId": ""},
  "botsFile": "",
  "questsFile": "",
  "bots": [
    {"name": "SweetToothTycoon", "efficiency": 180, "trophies": 420, "contract": 9, "themeIndex": 2},
    {"name": "CaramelQueen", "efficiency": 165, "trophies": 380, "contract": 8, "themeIndex": 1},
    {"name": "FudgeMaster", "efficiency": 150, "trophies": 300, "contract": 8, "themeIndex": 3},
    {"name": "LollyLegend", "efficiency": 140, "trophies": 260, "contract": 7, "themeIndex": 0},
    {"name": "ToffeeBaron", "efficiency": 128, "trophies": 210, "contract": 7, "themeIndex": 2},
    {"name": "GummyGuru", "efficiency": 117, "trophies": 175, "contract": 6, "themeIndex": 1},
    {"name": "NougatNinja", "efficiency": 105, "trophies": 140, "contract": 6, "themeIndex": 0},
    {"name": "PralinePro", "efficiency": 96, "trophies": 110, "contract": 5, "themeIndex": 3},
    {"name": "CandyCaptain", "efficiency": 88, "trophies": 90, "contract": 5, "themeIndex": 0},
    {"name": "SherbetSage", "efficiency": 79, "trophies": 70, "contract": 4, "themeIndex": 1},
    {"name": "MarzipanMaker", "efficiency": 70, "trophies": 52, "contract": 4, "themeIndex": 0},
    {"name": "LicoriceLad", "efficiency": 62, "trophies": 40, "contract": 3, "themeIndex": 2},
    {"name": "BonbonBoss", "efficiency": 54, "trophies": 28, "contract": 3, "themeIndex": 0},
    {"name": "JellyJuggler", "efficiency": 45, "trophies": 18, "contract": 3, "themeIndex": 1},
    {"name": "TrufflesTrader", "efficiency": 37, "trophies": 10, "contract": 2, "themeIndex": 0},
    {"name": "MintMogul", "efficiency": 28, "trophies": 5, "contract": 2, "themeIndex": 0}
  ],
  "bannedPlayers": [],
  "threads": 8
})json";
    return nlohmann::ordered_json::parse(kDefaults);
}

}  // namespace Caramora::Server
