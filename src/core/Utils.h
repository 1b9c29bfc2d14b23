#pragma once
// Small helpers every subsystem uses: enumeration parsing, translated texts, tag search.

#include <algorithm>
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/platform/Log.h"
#include "src/core/EnumTraits.h"

namespace eng {
class Object;
}

namespace Orlu {

class Utils {
public:
    // Table text to enumeration value, ignoring case and surrounding blanks. Empty text gives the
    // default silently; an unknown name gives the default and logs an error.
    template <class T>
    static T ParseEnum(std::string_view value, T defaultValue) {
        static_assert(std::is_enum_v<T>, "T must be an enumerated type");
        if (value.empty()) return defaultValue;
        const std::string wanted = Lower(Trim(value));
        for (const auto& [v, name] : EnumTraits<T>::kValues)
            if (Lower(name) == wanted) return v;
        eng::Log::Error("Couldn't match string: " + std::string(value) +
                        " to Enum: " + EnumName(defaultValue));
        return defaultValue;
    }

    // The player's text for a localisation key; absent (and a warning) when the key has no text.
    static std::optional<std::string> GetTranslation(const std::string& term, bool applyParameters = true);
    // The same, showing the key itself when it has no text, so a missing text is visible on screen.
    static std::string TranslationOrKey(const std::string& term);

    // The text an event carries (a string or a literal), or "" when it carries none.
    static std::string TextArgument(const std::any& arg);

    // Every descendant of `parent` (not `parent` itself) with this tag, depth-first in child order.
    static std::vector<eng::Object*> FindObjectsWithTag(const eng::Object& parent, const std::string& tag);

    // FNV-1a, 32 bits, over the text's UTF-8 bytes: the same on every run and platform, so seeds
    // made from texts (quotes, display names) are reproducible.
    static std::uint32_t TextHash(std::string_view text);

    static std::string_view Trim(std::string_view text);
    static std::string Lower(std::string_view text);
};

}  // namespace Orlu
