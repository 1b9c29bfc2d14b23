#pragma once
// Turns a text key into the player's language.

#include <optional>
#include <string>

namespace eng {

class Localisation {
public:
    virtual ~Localisation() = default;
    // The text of `term`, with its named parameters filled when `applyParameters` is set; absent when
    // the language has no text for the key.
    virtual std::optional<std::string> Translate(const std::string& term, bool applyParameters) const = 0;
};

}  // namespace eng
