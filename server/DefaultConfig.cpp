#include "server/ServerConfig.h"

namespace Caramora::Server {

// The defaults a fresh server runs with. The catalog holds the premium packs sold for real money (bundles of
// "HC") and the themes sold for "HC"; the item ids are the store product ids of the "IAP" and "Themes"
// tables.
nlohmann::ordered_json ServerConfig::Defaults() {
    static const char* kDefaults = R"json({
  "titleId": "",
  "sessionHours": 24,
  "allowPlayerCreation": true,
  "uniqueDisplayNames": false,
  "blockedNameWords": [],
  "allowClientAddVirtualCurrency": false,
  "maxClientAddVirtualCurrency": 0,
  "maxClientAddVirtualCurrencyPerPlayer": 0,
  "rateLimit": {"requestsPerMinute": 600, "burst": 120},
  "formRateLimit": {"requestsPerMinute": 2, "burst": 10},
  "limits": {
    "maxApiBodyBytes": 262144,
    "maxFormBodyBytes": 65536,
    "maxUploadBytes": 8388608,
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
  "catalogs": {
    "Catalog": [
      {"ItemId": "hc_pack_01", "ItemClass": "PremiumPack", "DisplayName": "Handful of Gems",
       "RealCurrencyPrices": {"RM": 99}, "Bundle": {"BundledVirtualCurrencies": {"HC": 100}}, "Consumable": {"UsageCount": 1}},
      {"ItemId": "hc_pack_02", "ItemClass": "PremiumPack", "DisplayName": "Pouch of Gems",
       "RealCurrencyPrices": {"RM": 499}, "Bundle": {"BundledVirtualCurrencies": {"HC": 550}}, "Consumable": {"UsageCount": 1}},
      {"ItemId": "hc_pack_03", "ItemClass": "PremiumPack", "DisplayName": "Jar of Gems",
       "RealCurrencyPrices": {"RM": 999}, "Bundle": {"BundledVirtualCurrencies": {"HC": 1200}}, "Consumable": {"UsageCount": 1}},
      {"ItemId": "hc_pack_04", "ItemClass": "PremiumPack", "DisplayName": "Chest of Gems",
       "RealCurrencyPrices": {"RM": 1999}, "Bundle": {"BundledVirtualCurrencies": {"HC": 2500}}, "Consumable": {"UsageCount": 1}},
      {"ItemId": "hc_pack_05", "ItemClass": "PremiumPack", "DisplayName": "Vault of Gems",
       "RealCurrencyPrices": {"RM": 4999}, "Bundle": {"BundledVirtualCurrencies": {"HC": 6500}}, "Consumable": {"UsageCount": 1}},
      {"ItemId": "THEME_TERRAIN_02", "ItemClass": "Theme", "DisplayName": "Candy Island", "VirtualCurrencyPrices": {"HC": 300}},
      {"ItemId": "THEME_TERRAIN_03", "ItemClass": "Theme", "DisplayName": "Snow Island", "VirtualCurrencyPrices": {"HC": 500}},
      {"ItemId": "THEME_TERRAIN_04", "ItemClass": "Theme", "DisplayName": "Volcano Island", "VirtualCurrencyPrices": {"HC": 800}},
      {"ItemId": "THEME_SCIENTIST_02", "ItemClass": "Theme", "DisplayName": "Lab Coats", "VirtualCurrencyPrices": {"HC": 250}},
      {"ItemId": "THEME_SCIENTIST_03", "ItemClass": "Theme", "DisplayName": "Chef Hats", "VirtualCurrencyPrices": {"HC": 400}}
    ]
  },
  "stores": {
    "MobileStore": {
      "CatalogVersion": "Catalog",
      "Store": [
        {"ItemId": "hc_pack_01", "RealCurrencyPrices": {"RM": 99}},
        {"ItemId": "hc_pack_02", "RealCurrencyPrices": {"RM": 499}},
        {"ItemId": "hc_pack_03", "RealCurrencyPrices": {"RM": 999}},
        {"ItemId": "hc_pack_04", "RealCurrencyPrices": {"RM": 1999}},
        {"ItemId": "hc_pack_05", "RealCurrencyPrices": {"RM": 4999}},
        {"ItemId": "THEME_TERRAIN_02", "VirtualCurrencyPrices": {"HC": 300}},
        {"ItemId": "THEME_TERRAIN_03", "VirtualCurrencyPrices": {"HC": 500}},
        {"ItemId": "THEME_TERRAIN_04", "VirtualCurrencyPrices": {"HC": 800}},
        {"ItemId": "THEME_SCIENTIST_02", "VirtualCurrencyPrices": {"HC": 250}},
        {"ItemId": "THEME_SCIENTIST_03", "VirtualCurrencyPrices": {"HC": 400}}
      ]
    }
  },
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
