#pragma once
// Reports a table's text key that is empty or has no text in the current language; the row loads
// either way.

#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Localisation;
}

namespace Caramora {

class LocalisationCheck {
public:
    explicit LocalisationCheck(const eng::Localisation* service) : m_service(service) {}

    void Check(std::string_view funcName, const std::optional<std::string>& locId,
               std::string_view assetUid) const;

private:
    const eng::Localisation* m_service;
};

}  // namespace Caramora
