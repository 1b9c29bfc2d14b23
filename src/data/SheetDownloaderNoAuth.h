#pragma once
// The designers' converter: fetches each sheet of the design spreadsheet as comma-separated text
// from its public export, turns it into the JSON table the loaders read and writes it into a folder
// (by default the override folder, which the game prefers over its built-in tables).

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/HttpClient.h"

namespace Caramora {

class SheetDownloaderNoAuth {
public:
    static constexpr std::array<std::string_view, 21> m_sheetNames{"AccidentValues",
                                                                   "StaffManagement",
                                                                   "MiniQuestsV2",
                                                                   "MiniQuestsBalance",
                                                                   "QuoteTypesValue",
                                                                   "QuoteTypesSize",
                                                                   "FactoryUpgrades",
                                                                   "TransportUpgrades",
                                                                   "TransportSlotUpgrades",
                                                                   "IAP",
                                                                   "Quests",
                                                                   "TierUnlocks",
                                                                   "Currency",
                                                                   "RandomReward_Currency",
                                                                   "RandomReward_Ad",
                                                                   "GameVars",
                                                                   "Themes",
                                                                   "LeaderboardNotations",
                                                                   "Sweets",
                                                                   "Notifications",
                                                                   "Bots"};

    struct Download {
        bool done = false;
        eng::HttpResponse response;
    };
    struct SheetJob {
        std::string sheet_name;
        std::shared_ptr<Download> web_job;
    };

    // `sheetUrl` ends in the query parameter that names the sheet ("...&sheet="); the name is appended.
    SheetDownloaderNoAuth(eng::HttpClient& http, std::string sheetUrl);

    // The running game's override folder: its data folder followed by "JsonData".
    static std::filesystem::path GetPersistantPath();
    static std::filesystem::path GetPersistantPath(const std::filesystem::path& dataFolderRoot);

    SheetJob KickoffSheetDownload(std::string_view sheetName);
    std::vector<SheetJob> KickoffSheetsDownload();
    // Downloads, converts and writes one sheet; false (and the old file kept) when any step fails.
    bool SheetToJsonBlockUntilDownloaded(std::string_view sheetName, const std::filesystem::path& outputDir);
    // Every sheet, one after another; returns how many were written.
    int DownloadSheetsBlockUntilDownloaded(const std::filesystem::path& outputDir);

    static std::string CsvToJson(std::string_view csvData);
    static bool IsNumeric(std::string_view value);
    // Writes `json` as `outputDir`/`sheetName`.json, replacing the old file in one step. Text that is
    // not a JSON array is refused, so a broken download never replaces a good table.
    static bool WriteTable(const std::filesystem::path& outputDir, std::string_view sheetName,
                           const std::string& json);

private:
    void Wait(const SheetJob& job);

    eng::HttpClient& m_http;
    std::string s_sheetUrl;
};

}  // namespace Caramora
