/*
 * Finds a table's text, preferring a readable override to the built-in copy, and turns it into
 * rows. Text runs from ReadText through ParseRows, which LoadRows joins together; LoadTable tries
 * the built-in pack first and falls back to LoadRows. A missing or malformed table ends in a log
 * line and an empty array, so a loader can loop over the result without testing it.
 */
#include "src/data/TableSource.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/data/SheetDownloaderNoAuth.h"
#include "src/data/TablePack.h"

namespace Caramora {
namespace fs = std::filesystem;

TableSource::TableSource(fs::path contentRoot, fs::path overrideFolder)
    : m_builtIn(std::move(contentRoot)), m_overrideFolder(std::move(overrideFolder)) {}

TableSource TableSource::FromRuntime() {
    eng::Runtime& runtime = eng::Runtime::Get();
    return TableSource(runtime.GetResources().ContentRoot(), SheetDownloaderNoAuth::GetPersistantPath());
}

fs::path TableSource::OverridePath(const std::string& table) const {
    if (m_overrideFolder.empty()) return {};
    return m_overrideFolder / (table + ".json");
}

bool TableSource::HasOverride(const std::string& table) const {
    const fs::path path = OverridePath(table);
    // With an error code passed in, is_regular_file answers false on failure and does not throw. A
    // folder of that name is no override either.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<std::string> TableSource::ReadText(const std::string& table) const {
    if (HasOverride(table)) {
        std::ifstream in(OverridePath(table), std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        }
        // Control then falls through to the built-in text, so an override that exists but cannot
        // be opened does not leave the table empty.
        eng::Log::Error("Cannot read the override table " + OverridePath(table).string());
    }
    return m_builtIn.LoadText("JsonData/" + table);
}

nlohmann::json TableSource::LoadRows(const std::string& table) const {
    const std::optional<std::string> text = ReadText(table);
    if (!text) {
        eng::Log::Error("Data table " + table + " is missing");
        return nlohmann::json::array();
    }
    return ParseRows(table, *text);
}

// An override rules out the pack, because the pack's fingerprint is compared with the built-in
// JSON and says nothing about the override's rows.
TableRows TableSource::LoadTable(const std::string& table) const {
    if (!HasOverride(table))
        if (std::optional<TableRows> packed = LoadPacked(table)) return std::move(*packed);
    return TableRows(LoadRows(table));
}

std::optional<TableRows> TableSource::LoadPacked(const std::string& table) const {
    const std::optional<std::string> bytes =
        m_builtIn.LoadText(std::string(TablePack::kFolder) + "/" + table + TablePack::kExtension);
    if (!bytes) return std::nullopt;
    // The JSON is still read in full, since its fingerprint is needed, but it is not parsed.
    // Returning nothing at any step here just sends LoadTable down the JSON path.
    const std::optional<std::string> json = m_builtIn.LoadText("JsonData/" + table);
    if (!json) return std::nullopt;
    std::optional<TablePack::Unpacked> unpacked = TablePack::Unpack(*bytes, TablePack::Fingerprint(*json));
    if (!unpacked) return std::nullopt;
    return TableRows(std::move(unpacked->columns), std::move(unpacked->rows));
}

nlohmann::json TableSource::ParseRows(const std::string& table, const std::string& text) {
    nlohmann::json rows;
    try {
        rows = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        eng::Log::Error("Data table " + table + " is not valid JSON: " + error.what());
        return nlohmann::json::array();
    }
    // A range-for over a JSON object would walk its values as if they were rows, so other shapes
    // have to be turned away before a loader sees them.
    if (!rows.is_array()) {
        eng::Log::Error("Data table " + table + " is not a JSON array");
        return nlohmann::json::array();
    }
    return rows;
}

}  // namespace Caramora
