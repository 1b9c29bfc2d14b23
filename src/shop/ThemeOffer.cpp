/*
 * Maps a theme type to the uid of its default theme, against which IsDefault compares an offer.
 */
#include "src/shop/ThemeOffer.h"

namespace Caramora {

const char* ThemeOffer::DefaultUid(ThemeData::Type type) {
    switch (type) {
        case ThemeData::Type::TERRAIN_THEME: return kTerrainDefault;
        case ThemeData::Type::SCIENTIST_THEME: return kScientistDefault;
        case ThemeData::Type::Invalid: break;
    }
    return "";
}

}  // namespace Caramora
