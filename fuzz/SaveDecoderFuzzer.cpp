// Save file text through the framing check, then every value it holds through the value decoder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/persistence/SaveCodec.h"
#include "src/persistence/SaveFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Orlu::SaveFileFormat::Map map;
    Orlu::SaveFileFormat::Decode(text, map);
    // The raw input as one value too: the decoder sees every byte layout, not only checksummed ones.
    map.emplace("", std::string(text));
    for (const auto& [key, bytes] : map) {
        int number = 0;
        std::string word;
        std::vector<int> numbers;
        std::vector<std::string> words;
        std::optional<eng::DateTime> when;
        Orlu::SaveValue::Decode(bytes, number);
        Orlu::SaveValue::Decode(bytes, word);
        Orlu::SaveValue::Decode(bytes, numbers);
        Orlu::SaveValue::Decode(bytes, words);
        Orlu::SaveValue::Decode(bytes, when);
        Orlu::SaveReader reader(bytes);
        while (reader.Ok() && !reader.AtEnd()) reader.Skip();
    }
    return 0;
}
