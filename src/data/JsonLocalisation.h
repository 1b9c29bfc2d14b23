#pragma once
// The player's texts from content/Localisation/<language>.json: one object mapping each text key to
// its text. Texts name their parameters in braces ("{VALUE}", "{VAR1}"); the caller that knows the
// values fills them with FillParameters.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Localisation.h"
#include "engine/platform/Resources.h"

namespace Caramora {

class JsonLocalisation : public eng::Localisation {
public:
    static constexpr std::string_view kEnglish = "en";

    // A missing or unreadable language file is logged and gives a service without texts.
    static std::unique_ptr<JsonLocalisation> LoadLanguage(const eng::Resources& resources,
                                                          std::string_view language);
    static std::unique_ptr<JsonLocalisation> FromText(const std::string& text, std::string_view sourceName);

    // The stored text. No parameter is known here, so `applyParameters` leaves the text as it is.
    std::optional<std::string> Translate(const std::string& term, bool applyParameters) const override;
    const std::map<std::string, std::string, std::less<>>& Texts() const { return m_texts; }

    // Replaces every "{NAME}" whose NAME is in `values`; other braces stay as written.
    static std::string FillParameters(std::string_view text,
                                      const std::map<std::string, std::string>& values);

private:
    std::map<std::string, std::string, std::less<>> m_texts;
};

}  // namespace Caramora
