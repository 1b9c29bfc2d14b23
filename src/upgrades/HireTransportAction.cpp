#include "src/upgrades/HireTransportAction.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "src/audio/AudioManager.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/ui/MenuManager.h"

namespace Caramora {
namespace {

// The kind is read from a word inside the uid, and the first match decides. A uid with none of the
// three words is logged even when there is no audio manager.
void PlayHireSound(const std::string& uid) {
    AudioManager* audio = GlobalController::AudioManager();
    if (uid.find("TRUCK") != std::string::npos) {
        if (audio) audio->PlaySFXUI(SoundClips::UiHireTruck);
    } else if (uid.find("BOAT") != std::string::npos) {
        if (audio) audio->PlaySFXUI(SoundClips::UiHireBoat);
    } else if (uid.find("TRAIN") != std::string::npos) {
        if (audio) audio->PlaySFXUI(SoundClips::UiHireTrain);
    } else {
        eng::Log::Error(fmt::format("We haven't taken into account this UID: {}", uid));
    }
}

}  // namespace

HireTransportAction::HireTransportAction(std::string uid) : m_kind(nullptr), m_uid(std::move(uid)) {
    if (DataManager* data = GlobalController::DataManager())
        m_kind = data->GetCopyTransportSlotUpgradeForUID(m_uid);
}

HireTransportAction::HireTransportAction(const CaramoraUpgradesSet& kind)
    : m_kind(&kind), m_uid(kind.GetUniqueIdentifier()) {}

// Needs a profile and a kind, which Check tests before calling. The cap keeps a profile with more
// levels than the catalogue in range: 7 owned of 5 offered counts as 5, so Check refuses.
int HireTransportAction::LevelsOnHire() const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    return std::min(profile->GetLevelsOwnedOfTransportSlotUpgrade(m_uid), m_kind->GetOfferableLevels());
}

double HireTransportAction::Cost() const {
    const int onHire = LevelsOnHire();
    const MenuManager* menus = GlobalController::MenuManager();
    if (menus && !menus->TutorialFinished() && onHire == 0 && m_uid == kTutorialTruck) return 0;
    // With every level on hire the last level's price still shows.
    return m_kind->GetCost(std::min(onHire, m_kind->GetOfferableLevels() - 1));
}

ActionCheck HireTransportAction::Check() const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    if (!profile || !wallet || !m_kind) return ActionCheck::Refuse("no such transport: " + m_uid);
    const int onHire = LevelsOnHire();
    if (onHire >= m_kind->GetOfferableLevels())
        return ActionCheck::Refuse("every level of " + m_uid + " is on hire");
    // Only whether a level of the depot is owned counts, not which level the catalogue names.
    if (const auto& depot = m_kind->GetRequiredUpgradeForLevel(onHire);
        depot && profile->GetLevelsOwnedOfTransportDepoUpgrade(depot->m_uid) < 1)
        return ActionCheck::Refuse(fmt::format("{} needs the depot {}", m_uid, depot->m_uid));
    const int tier = m_kind->GetTierForLevel(onHire);
    if (profile->GetContractIndex() < tier - 1)
        return ActionCheck::Refuse(fmt::format("{} needs contract {}", m_uid, tier));
    const double cost = Cost();
    if (cost > wallet->GetCurrentStandardCurrencyAmount())
        return ActionCheck::Refuse(fmt::format("{} costs more than the wallet holds", m_uid));
    return ActionCheck::Allow(cost);
}

void HireTransportAction::Apply() {
    GlobalController::CurrencyManager()->ModifyStandardCurrency(-Cost());
    GlobalController::ProfileManager()->IncrementTransportSlotUpgradeLevel(m_uid);
    auto& bus = Orlu::Events::EventManager::Instance();
    bus.SendEvent(EventNames::m_TransportUpgradeStatusChanged);
    PlayHireSound(m_uid);
    bus.SendEvent(EventNames::m_EnvironmentAssetLoaderReloadTransportData);
}

}  // namespace Caramora
