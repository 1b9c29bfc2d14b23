#pragma once
// A quest's title as the views show it: a text key and the named values ("VAR1", "VAR2") the
// translated text takes in.

#include <map>
#include <string>

namespace Caramora {

struct QuestText {
    std::string term;
    std::map<std::string, std::string> parameters;

    // The translation with its values filled in (the key itself when the language has no text).
    std::string Translated() const;
};

}  // namespace Caramora
