#include "server/FormFields.h"

#include <cctype>

namespace Caramora::Server {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// `prefix` must already be lower case, because only `text` is lowered before the comparison.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The value of `key` in a header's parameters (`form-data; name="file"; filename="a.bin"`).
std::optional<std::string> Parameter(std::string_view header, std::string_view key) {
    size_t at = 0;
    // Each pass steps just past the next ";", so a parameter that does not match leaves `at` ready
    // for the following one.
    while ((at = header.find(';', at)) != std::string_view::npos) {
        std::string_view rest = Trim(header.substr(++at));
        // The "=" must follow the key directly, which keeps a longer name that merely starts with
        // `key` from matching.
        if (!StartsWithNoCase(rest, key) || rest.size() <= key.size() || rest[key.size()] != '=') continue;
        rest.remove_prefix(key.size() + 1);
        if (rest.empty() || rest.front() != '"') return std::string(Trim(rest.substr(0, rest.find(';'))));
        const size_t close = rest.find('"', 1);
        if (close == std::string_view::npos) return std::nullopt;
        return std::string(rest.substr(1, close - 1));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FormFields::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%') {
            // Both digits must lie inside the text: "%41" has size 3 and gives 4 * 16 + 1 = 65,
            // the letter "A", while "%4" is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::optional<std::multimap<std::string, std::string>> FormFields::UrlEncoded(std::string_view text) {
    std::multimap<std::string, std::string> fields;
    while (!text.empty()) {
        const size_t end = text.find('&');
        const std::string_view pair = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (pair.empty()) continue;
        // Checked before the insert, so 64 fields are accepted and a 65th non-empty pair refuses
        // the body.
        if (fields.size() == kMaxParts) return std::nullopt;
        const size_t equals = pair.find('=');
        auto key = Decode(pair.substr(0, equals));
        auto value = Decode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
        // "a" and "a=" both give an empty value, but "=x" has no key and refuses the body.
        if (!key || !value || key->empty()) return std::nullopt;
        fields.emplace(std::move(*key), std::move(*value));
    }
    return fields;
}

std::optional<FormPart> FormFields::ReadPart(std::string_view part) {
    const size_t headersEnd = part.find("\r\n\r\n");
    if (headersEnd == std::string_view::npos) return std::nullopt;
    std::string_view headers = part.substr(0, headersEnd);
    FormPart out;
    out.content = part.substr(headersEnd + 4);
    bool named = false;
    while (!headers.empty()) {
        const size_t end = headers.find("\r\n");
        const std::string_view line = headers.substr(0, end);
        headers = end == std::string_view::npos ? std::string_view() : headers.substr(end + 2);
        if (!StartsWithNoCase(line, "content-disposition:")) continue;
        const auto name = Parameter(line, "name");
        if (!name || name->empty()) return std::nullopt;
        out.name = *name;
        out.fileName = Parameter(line, "filename").value_or("");
        named = true;
    }
    if (!named) return std::nullopt;
    return out;
}

std::optional<std::vector<FormPart>> FormFields::Multipart(std::string_view body,
                                                           std::string_view contentType) {
    if (!StartsWithNoCase(Trim(contentType), "multipart/form-data")) return std::nullopt;
    const auto boundary = Parameter(contentType, "boundary");
    if (!boundary || boundary->empty() || boundary->size() > 200) return std::nullopt;
    const std::string delimiter = "--" + *boundary;
    // The delimiter must be the very first bytes of the body; a preamble before it is refused.
    if (body.substr(0, delimiter.size()) != delimiter) return std::nullopt;
    std::vector<FormPart> parts;
    size_t at = delimiter.size();
    // The line break before a delimiter belongs to the delimiter, so both are searched for
    // together and the break stays out of the part's content.
    const std::string next = "\r\n" + delimiter;
    for (;;) {
        if (body.substr(at, 2) == "--") return parts;  // the closing delimiter
        // `at` is at most the body's size, so substr does not throw; a body that stops right after
        // a delimiter gives an empty view and is refused.
        if (body.substr(at, 2) != "\r\n" || parts.size() == kMaxParts) return std::nullopt;
        at += 2;
        const size_t end = body.find(next, at);
        if (end == std::string_view::npos) return std::nullopt;
        auto part = ReadPart(body.substr(at, end - at));
        if (!part) return std::nullopt;
        parts.push_back(std::move(*part));
        at = end + next.size();
    }
}

}  // namespace Caramora::Server
