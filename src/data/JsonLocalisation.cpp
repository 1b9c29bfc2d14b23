/*
 * Loads one language's texts into a map and looks them up by key. LoadLanguage fetches the file
 * and hands it to FromText, which parses it and copies the string entries. Both return a service
 * even on failure, so callers get no null pointer, only one whose lookups find nothing.
 * FillParameters is independent of the loaded texts and works on whatever text and values it is
 * given.
 */
#include "src/data/JsonLocalisation.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace Caramora {

std::unique_ptr<JsonLocalisation> JsonLocalisation::LoadLanguage(const eng::Resources& resources,
                                                                 std::string_view language) {
    // The path goes to LoadText without an extension; ".json" is added only in the log message.
    const std::string path = "Localisation/" + std::string(language);
    const std::optional<std::string> text = resources.LoadText(path);
    if (!text) {
        eng::Log::Error("Localisation file " + path + ".json is missing");
        return std::make_unique<JsonLocalisation>();
    }
    return FromText(*text, path);
}

std::unique_ptr<JsonLocalisation> JsonLocalisation::FromText(const std::string& text,
                                                             std::string_view sourceName) {
    auto service = std::make_unique<JsonLocalisation>();
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        eng::Log::Error("Localisation " + std::string(sourceName) + " is not valid JSON: " + error.what());
        return service;
    }
    if (!root.is_object()) {
        eng::Log::Error("Localisation " + std::string(sourceName) + " is not a JSON object of texts");
        return service;
    }
    for (const auto& [key, value] : root.items()) {
        // One bad entry costs only itself: it is logged and skipped, and the other texts still
        // load.
        if (value.is_string())
            service->m_texts.emplace(key, value.get<std::string>());
        else
            eng::Log::Error("Localisation " + std::string(sourceName) + ": the text of " + key +
                            " is not a string");
    }
    return service;
}

std::optional<std::string> JsonLocalisation::Translate(const std::string& term,
                                                       bool /*applyParameters*/) const {
    const auto it = m_texts.find(term);
    // An unknown key gives an absent result, which callers can tell apart from a key whose text is
    // empty.
    if (it == m_texts.end()) return std::nullopt;
    return it->second;
}

std::string JsonLocalisation::FillParameters(std::string_view text,
                                             const std::map<std::string, std::string>& values) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    // One pass from left to right. Filled-in values go straight to the output and are not searched
    // for braces again. With VALUE set to 5, "Pay {VALUE} to {X}" becomes "Pay 5 to {X}".
    while (pos < text.size()) {
        const std::size_t open = text.find('{', pos);
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // Without a complete pair of braces the loop ends, and the append below copies the rest
        // unchanged, including an unclosed brace.
        if (close == std::string_view::npos) break;
        const auto value = values.find(std::string(text.substr(open + 1, close - open - 1)));
        out.append(text.substr(pos, open - pos));
        if (value != values.end()) {
            out += value->second;
        } else {
            out.append(text.substr(open, close - open + 1));
        }
        pos = close + 1;
    }
    out.append(text.substr(std::min(pos, text.size())));
    return out;
}

}  // namespace Caramora
