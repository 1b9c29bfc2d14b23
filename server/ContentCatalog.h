#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "server/ServerConfig.h"

namespace Caramora::Server {

// The catalog and the store list made from the game's own tables: every row of "IAP" with a price is a
// real-money item (its title from the English texts, its premium bundle), every theme but the two free
// defaults is a virtual good priced in "HC". The server sells exactly what the game shows; items an
// operator's config names itself replace or extend them.
class ContentCatalog {
public:
    static constexpr const char* kCatalogName = "Catalog";
    static constexpr const char* kStoreName = "MobileStore";

    struct Tables {
        nlohmann::json iap = nlohmann::json::array();
        nlohmann::json themes = nlohmann::json::array();
        nlohmann::json texts = nlohmann::json::object();  // key -> English text
    };

    // JsonData/IAP.json, JsonData/Themes.json and Localisation/en.json under `contentDir`; a table in
    // `overrideDir` (the sheet converter's output) wins, as in the game. Missing files read as empty.
    static Tables Read(const std::filesystem::path& contentDir,
                       const std::filesystem::path& overrideDir = {});
    static bool IsFreeTheme(const std::string& uid);

    // The catalog items the tables describe, in table order.
    static nlohmann::json Items(const Tables& tables);
    // Puts the items into the config's catalog and store, keeping the config's own items over them.
    static void Apply(ServerConfig& config, const nlohmann::json& items);
    // A product or theme row without a catalog item, and a catalog item that no row names.
    static std::vector<std::string> Mismatches(const Tables& tables, const ServerConfig& config);
    // Apply, then Mismatches.
    static std::vector<std::string> Fill(ServerConfig& config, const Tables& tables);
};

}  // namespace Caramora::Server
