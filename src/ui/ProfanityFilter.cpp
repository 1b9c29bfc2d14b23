/*
 * Finds listed words in a text and overwrites them with asterisks. The lists are read from JSON
 * into one lower-case set; Filter then trims the text, walks it word by word and looks each word
 * up in that set. Text is handled as UTF-8 bytes, with case rules for ASCII letters only.
 */
#include "src/ui/ProfanityFilter.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

namespace Caramora {
namespace {

bool IsLetter(unsigned char c) {
    // Bytes of non-ASCII characters count as letters, so accented words stay whole.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

bool IsLower(unsigned char c) {
    return c >= 'a' && c <= 'z';
}

bool IsUpper(unsigned char c) {
    return c >= 'A' && c <= 'Z';
}

// Changes only A to Z, so the bytes of multi-byte characters pass through intact.
std::string Lower(std::string text) {
    for (char& c : text)
        if (IsUpper(static_cast<unsigned char>(c))) c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// One '*' per character: UTF-8 continuation bytes add none.
std::string Mask(const std::string& word) {
    std::string mask;
    // A continuation byte has the form 10xxxxxx. "née" is four bytes, but the second byte of "é"
    // is skipped, which gives "***".
    for (const char c : word)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) mask += '*';
    return mask;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// Entries are lowered here because Filter looks up the lowered word; empty entries are dropped.
ProfanityFilter::ProfanityFilter(const std::vector<std::string>& words) {
    for (const std::string& word : words)
        if (!word.empty()) m_words.insert(Lower(word));
}

ProfanityFilter ProfanityFilter::FromContent(const eng::Resources& resources) {
    std::vector<std::string> words;
    const std::optional<std::string> text = resources.LoadText(kWordListsPath);
    // Exceptions are switched off, so malformed JSON gives a discarded value and missing text
    // gives null. Neither is an object, so both reach the error branch below.
    const nlohmann::json lists = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!lists.is_object()) {
        eng::Log::Error(std::string("ProfanityFilter: no word lists in ") + kWordListsPath);
        return ProfanityFilter(words);
    }
    for (const auto& [language, list] : lists.items()) {
        if (!list.is_array()) continue;
        for (const auto& word : list)
            if (word.is_string()) words.push_back(word.get<std::string>());
    }
    return ProfanityFilter(words);
}

std::optional<std::string> ProfanityFilter::Filter(const std::string& text) const {
    std::string result = Trimmed(text);
    if (result.empty()) return std::nullopt;
    std::size_t i = 0;
    while (i < result.size()) {
        if (!IsLetter(static_cast<unsigned char>(result[i]))) {
            ++i;
            continue;
        }
        // The word ends at a non-letter or where a capital follows a small letter. "BIGRude" stays
        // one word, because the "R" follows a capital.
        std::size_t end = i + 1;
        while (end < result.size() && IsLetter(static_cast<unsigned char>(result[end])) &&
               !(IsLower(static_cast<unsigned char>(result[end - 1])) &&
                 IsUpper(static_cast<unsigned char>(result[end]))))
            ++end;
        const std::string word = result.substr(i, end - i);
        if (m_words.contains(Lower(word))) {
            const std::string mask = Mask(word);
            result.replace(i, word.size(), mask);
            // The mask can be shorter in bytes than the word, so the scan resumes after the mask
            // and not at the old end.
            end = i + mask.size();
        }
        i = end;
    }
    return result;
}

}  // namespace Caramora
