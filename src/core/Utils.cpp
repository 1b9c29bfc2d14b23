/*
 * Looks up translated texts, unpacks event arguments and searches object trees by tag. A missing
 * localisation service is handled like a missing key: a warning and no text. The tag search
 * returns plain pointers that don't keep the objects alive.
 */
#include "src/core/Utils.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Orlu {
namespace {

void CollectTagged(const eng::Object& parent, const std::string& tag, std::vector<eng::Object*>& out) {
    for (const auto& child : parent.Children()) {
        // A match doesn't end the descent, so tagged objects nested inside it are found too.
        if (child->Tag() == tag) out.push_back(child.get());
        CollectTagged(*child, tag, out);
    }
}

}  // namespace

std::optional<std::string> Utils::GetTranslation(const std::string& term, bool applyParameters) {
    const eng::Localisation* service = eng::Runtime::Get().GetLocalisation();
    std::optional<std::string> text = service ? service->Translate(term, applyParameters) : std::nullopt;
    if (!text) eng::Log::Warning("Missing localization key: '" + term + "'");
    return text;
}

std::string Utils::TranslationOrKey(const std::string& term) {
    return GetTranslation(term).value_or(term);
}

std::string Utils::TextArgument(const std::any& arg) {
    // any_cast needs the exact stored type, so strings and literals are tried separately.
    if (const auto* text = std::any_cast<std::string>(&arg)) return *text;
    if (const auto* literal = std::any_cast<const char*>(&arg)) return *literal;
    return {};
}

std::vector<eng::Object*> Utils::FindObjectsWithTag(const eng::Object& parent, const std::string& tag) {
    std::vector<eng::Object*> out;
    CollectTagged(parent, tag, out);
    return out;
}

}  // namespace Orlu
