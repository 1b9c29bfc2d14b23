#pragma once
// Raised when the code asks for a game variable the "GameVars" table does not define. It is a data
// fault a designer must fix, so nothing in the game catches it.

#include <stdexcept>
#include <string>
#include <string_view>

namespace Caramora {

class MissingGameVarError : public std::out_of_range {
public:
    explicit MissingGameVarError(std::string_view uid)
        : std::out_of_range("Game variable " + std::string(uid) + " is missing from GameVars"), m_uid(uid) {}

    const std::string& Uid() const { return m_uid; }

private:
    std::string m_uid;
};

}  // namespace Caramora
