// Data table text through the parse every loader does and every cell reader they share.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "src/data/JsonRow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The last argument turns exceptions off: malformed text yields a discarded value, which the
    // is_array check below turns away.
    const nlohmann::json rows =
        nlohmann::json::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size,
                              nullptr, false);
    if (!rows.is_array()) return 0;
    for (const auto& row : rows) {
        if (!row.is_object()) continue;
        const Caramora::JsonRow reader(row);
        // Each reader is tried on every key whatever the value's type, so mismatches such as Int
        // on a string are covered too.
        for (const auto& [key, value] : row.items()) {
            (void)reader.Text(key);
            (void)reader.Int(key);
            (void)reader.Double(key);
            (void)reader.Bool(key);
        }
        (void)reader.Int("MISSING");
    }
    return 0;
}
