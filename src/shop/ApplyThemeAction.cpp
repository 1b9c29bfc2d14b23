/*
 * Checks that a theme may be worn and then puts it on, by one of two routes: terrain themes go to
 * the TerrainThemeManager, other types into the profile with an event.
 */
#include "src/shop/ApplyThemeAction.h"

#include "src/core/EventManager.h"
#include "src/core/GlobalController.h"
#include "src/persistence/ProfileManager.h"
#include "src/shop/IAPManager.h"
#include "src/shop/TerrainThemeManager.h"

namespace Caramora {

ActionCheck ApplyThemeAction::Check() const {
    if (m_offer.type == ThemeData::Type::Invalid) return ActionCheck::Refuse("no theme");
    const IAPManager* shop = GlobalController::IAPManager();
    // Default themes skip the ownership test. For others a missing shop counts as not owned, so
    // the theme is refused.
    if (!m_offer.IsDefault() && !(shop && shop->DoesOwnVirtualGood(m_offer.uid)))
        return ActionCheck::Refuse("the theme is not owned");
    if (m_offer.type == ThemeData::Type::TERRAIN_THEME) {
        TerrainThemeManager* themes = GlobalController::TerrainThemeManager();
        if (!themes || !themes->FindThemeFromUID(m_offer.uid)) return ActionCheck::Refuse("the island has no such look");
    } else if (!GlobalController::ProfileManager()) {
        return ActionCheck::Refuse("no profile");
    }
    return ActionCheck::Allow();
}

void ApplyThemeAction::Apply() {
    if (m_offer.type == ThemeData::Type::TERRAIN_THEME) {
        TerrainThemeManager* themes = GlobalController::TerrainThemeManager();
        if (themes) themes->SetTheme(themes->FindThemeFromUID(m_offer.uid));
        return;
    }
    // The uid is stored before the event goes out, so a listener that reads the profile finds the
    // new theme.
    if (ProfileManager* profile = GlobalController::ProfileManager()) profile->State().scientistThemeCurrent = m_offer.uid;
    Orlu::Events::EventManager::Instance().SendEvent(kScientistThemeChanged, m_offer.uid);
}

}  // namespace Caramora
