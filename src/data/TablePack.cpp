/*
 * Packs a JSON table into a compact MessagePack form and reads it back. Column names are stored
 * once and each row becomes a list of cells in column order. The fingerprint stored beside them
 * ties a pack to one source text, and Unpack refuses a pack whose fingerprint differs.
 */
#include "src/data/TablePack.h"

#include <algorithm>

namespace Caramora {
namespace {

bool IsRowList(const nlohmann::json& rows, std::size_t columns) {
    return rows.is_array() && std::all_of(rows.begin(), rows.end(), [&](const nlohmann::json& cells) {
               return cells.is_array() && cells.size() == columns;
           });
}

}  // namespace

std::uint64_t TablePack::Fingerprint(std::string_view jsonText) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : jsonText) {
        // The cast stops a signed char from spreading its sign into the upper bits, which would
        // make the hash differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::optional<std::vector<std::uint8_t>> TablePack::Pack(const nlohmann::json& rows,
                                                         std::uint64_t fingerprint) {
    if (!rows.is_array()) return std::nullopt;
    std::vector<std::string> columns;
    for (const nlohmann::json& row : rows) {
        if (!row.is_object()) return std::nullopt;
        // Collects every key in order of first appearance. Rows {A:1} and {A:2, B:3} give columns
        // A, B and cells [1, null], [2, 3].
        for (const auto& [key, value] : row.items())
            if (std::find(columns.begin(), columns.end(), key) == columns.end()) columns.push_back(key);
    }
    nlohmann::json cells = nlohmann::json::array();
    for (const nlohmann::json& row : rows) {
        nlohmann::json line = nlohmann::json::array();
        for (const std::string& column : columns) {
            const auto it = row.find(column);
            line.push_back(it == row.end() ? nlohmann::json() : *it);
        }
        cells.push_back(std::move(line));
    }
    return nlohmann::json::to_msgpack(
        {{"fingerprint", fingerprint}, {"columns", columns}, {"rows", std::move(cells)}});
}

std::optional<TablePack::Unpacked> TablePack::Unpack(std::string_view bytes, std::uint64_t fingerprint) {
    // The flags demand that all bytes are used and turn exceptions off, so bad input gives a
    // discarded value.
    nlohmann::json pack = nlohmann::json::from_msgpack(bytes.begin(), bytes.end(), true, false);
    if (!pack.is_object()) return std::nullopt;  // not MessagePack, or not a pack
    const auto print = pack.find("fingerprint");
    const auto columns = pack.find("columns");
    const auto rows = pack.find("rows");
    if (print == pack.end() || !print->is_number_unsigned() || print->get<std::uint64_t>() != fingerprint)
        return std::nullopt;
    if (columns == pack.end() || !columns->is_array() || rows == pack.end()) return std::nullopt;
    Unpacked out;
    for (const nlohmann::json& name : *columns) {
        if (!name.is_string()) return std::nullopt;
        out.columns.push_back(name.get<std::string>());
    }
    // Checked before the move, so each row handed out has exactly one cell per column.
    if (!IsRowList(*rows, out.columns.size())) return std::nullopt;
    out.rows = std::move(*rows);
    return out;
}

}  // namespace Caramora
