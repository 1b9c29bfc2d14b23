#pragma once
// Where the data tables come from: a table of the same name in the override folder (written by the
// sheet converter) wins over the one that ships with the game.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/Resources.h"
#include "src/data/TableRows.h"

namespace Caramora {

class TableSource {
public:
    // `overrideFolder` empty: built-in tables only.
    TableSource(std::filesystem::path contentRoot, std::filesystem::path overrideFolder);
    // The running game's content and the override folder of its data folder.
    static TableSource FromRuntime();

    const std::filesystem::path& OverrideFolder() const { return m_overrideFolder; }
    bool HasOverride(const std::string& table) const;
    std::optional<std::string> ReadText(const std::string& table) const;
    // The table's rows. A missing table, text that is not JSON, or JSON that is not an array is
    // logged with the table's name and reads as no rows.
    nlohmann::json LoadRows(const std::string& table) const;
    // The same rows, from the built-in table's pack when one was made from the very JSON shipped
    // beside it and no override replaces the table.
    TableRows LoadTable(const std::string& table) const;
    static nlohmann::json ParseRows(const std::string& table, const std::string& text);

private:
    std::optional<TableRows> LoadPacked(const std::string& table) const;
    std::filesystem::path OverridePath(const std::string& table) const;

    eng::Resources m_builtIn;
    std::filesystem::path m_overrideFolder;
};

}  // namespace Caramora
