#include "src/core/Utils.h"

#include <cctype>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Orlu {
namespace {

void CollectTagged(const eng::Object& parent, const std::string& tag, std::vector<eng::Object*>& out) {
    for (const auto& child : parent.Children()) {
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
    if (const auto* text = std::any_cast<std::string>(&arg)) return *text;
    if (const auto* literal = std::any_cast<const char*>(&arg)) return *literal;
    return {};
}

std::vector<eng::Object*> Utils::FindObjectsWithTag(const eng::Object& parent, const std::string& tag) {
    std::vector<eng::Object*> out;
    CollectTagged(parent, tag, out);
    return out;
}

std::uint32_t Utils::TextHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char ch : text) hash = (hash ^ static_cast<std::uint8_t>(ch)) * 16777619u;
    return hash;
}

std::string_view Utils::Trim(std::string_view text) {
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Utils::Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace Orlu
