#pragma once
// The packed form of a data table, made at build time so that the game starts without parsing the
// largest tables' JSON: MessagePack holding the column names once, one array of cells per row, and a
// fingerprint of the JSON text it was made from. The JSON stays the source: a pack whose fingerprint
// does not match the JSON beside it is not used.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Caramora {

class TablePack {
public:
    // Where packs stand under the content folder, and their name ending.
    static constexpr const char* kFolder = "PackedTables";
    static constexpr const char* kExtension = ".msgpack";

    static std::uint64_t Fingerprint(std::string_view jsonText);
    // Absent when the rows are not an array of objects.
    static std::optional<std::vector<std::uint8_t>> Pack(const nlohmann::json& rows,
                                                         std::uint64_t fingerprint);

    struct Unpacked {
        std::vector<std::string> columns;
        nlohmann::json rows;  // one array of cells per row, in the columns' order
    };
    // Absent when the bytes are no pack or were made from other text.
    static std::optional<Unpacked> Unpack(std::string_view bytes, std::uint64_t fingerprint);
};

}  // namespace Caramora
