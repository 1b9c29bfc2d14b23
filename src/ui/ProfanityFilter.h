#pragma once
// Masks the words a player may not use in a display name: every word on any of the shipped lists
// becomes as many '*' as it has letters. Words are runs of letters, also split where a capital
// follows a small letter, so "BigRudeTycoon" is read as "Big", "Rude", "Tycoon"; case is ignored.

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {
class Resources;
}

namespace Caramora {

class ProfanityFilter {
public:
    // One JSON object of word lists (an array of words per language); every list applies.
    static constexpr const char* kWordListsPath = "Config/ProfanityFilter";

    explicit ProfanityFilter(const std::vector<std::string>& words);
    // The shipped lists; when they cannot be read (logged) nothing is masked.
    static ProfanityFilter FromContent(const eng::Resources& resources);

    // The text without surrounding spaces and with every listed word masked; absent when that
    // leaves nothing.
    std::optional<std::string> Filter(const std::string& text) const;

private:
    std::set<std::string> m_words;  // lower case
};

}  // namespace Caramora
