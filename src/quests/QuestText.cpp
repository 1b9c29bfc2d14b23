/*
 * Looks the term up first, because the named values are filled into the translated text.
 */
#include "src/quests/QuestText.h"

#include "src/core/Utils.h"
#include "src/data/JsonLocalisation.h"

namespace Caramora {

std::string QuestText::Translated() const {
    return JsonLocalisation::FillParameters(Orlu::Utils::TranslationOrKey(term), parameters);
}

}  // namespace Caramora
