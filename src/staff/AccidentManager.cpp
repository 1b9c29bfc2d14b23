/*
 * Runs a repeating cycle: draw an accident and a deadline, wait, show the popup, and draw again
 * once the player confirms. GenerateNewAccident sets the record and the deadline together, and
 * InvokeAccidentForFuture arms a timer for them or shows the popup at once when the deadline has
 * passed. The deadline is a point in time rather than a countdown, so it keeps running while the
 * game is closed. The cycle starts in PreloaderFinished, since drawing needs the accident table.
 */
#include "src/staff/AccidentManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/TimeUtils.h"
#include "src/core/Utils.h"
#include "src/data/DataManager.h"
#include "src/economy/NumberFormat.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/ProfileManager.h"
#include "src/staff/StaffManager.h"
#include "src/ui/MenuManager.h"
#include "src/ui/PlaceholderMenus.h"

// Saves the whole accident record and not just its uid, so a restored accident needs no lookup in
// the table.
template <>
struct Orlu::SaveRecord<Caramora::AccidentDataTypes> {
    static constexpr std::string_view kName = "AccidentDataTypes";
    template <class Self, class Visit>
    static void Fields(Self& s, Visit&& visit) {
        visit("m_uid", s.m_uid);
        visit("m_locInProgress", s.m_locInProgress);
        visit("m_locResolved", s.m_locResolved);
        visit("m_baseRateMin", s.m_baseRateMin);
        visit("m_baseRateMax", s.m_baseRateMax);
        visit("m_baseProductionModifierPercentage", s.m_baseProductionModifierPercentage);
        visit("m_autoResolveTime", s.m_autoResolveTime);
    }
};

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

// Without a menu manager the tutorial counts as finished, so accidents are not held back.
bool TutorialFinished() {
    const MenuManager* menus = GlobalController::MenuManager();
    return !menus || menus->TutorialFinished();
}

std::int64_t Now() {
    return Orlu::TimeUtils::CurrentTimeInSeconds();
}

}  // namespace

// The active flag is static and outlives the component, so it is cleared both here and in
// OnDestroy; otherwise a new manager could start with the production cut of an old accident.
void AccidentManager::Awake() {
    GlobalController::Register(*this);
    ProductionSources::SetAccidents(*this);
    ProfileManager::Listen(ProfileManager::Listener::Accidents,
                           {this, [this] { PreloaderFinished(); }, [this] { GameResumed(); }});
    m_IsAccidentActive = false;
    EventManager::Instance().RegisterListener(EventNames::m_SavingProfileData,
                                              EventCallback(this, &AccidentManager::SaveAccidentData));
}

// Takes the same callback off the bus, which would otherwise still call into a destroyed component
// on the next save.
void AccidentManager::OnDestroy() {
    EventManager::Instance().UnregisterListener(EventNames::m_SavingProfileData,
                                                EventCallback(this, &AccidentManager::SaveAccidentData));
    m_IsAccidentActive = false;
}

void AccidentManager::PreloaderFinished() {
    if (DataManager* data = GlobalController::DataManager())
        m_AccidentDataContainer = &data->GetCopyOfAccidentData();
    // Zero, the default for a save without a timer, means that nothing is scheduled, and
    // CheckAccidents then draws afresh.
    int when = 0;
    Orlu::PlayerStorage::Get(kOfflineAccidentTimer, when, 0);
    m_TimeWhenNextAccident = when;
    m_NextAccidentToDisplay.reset();
    if (Orlu::PlayerStorage::HasKey(kAccidentToDisplay)) {
        AccidentDataTypes saved;
        Orlu::PlayerStorage::Get(kAccidentToDisplay, saved, AccidentDataTypes{});
        // A record without a uid is treated as no accident at all.
        if (!saved.m_uid.empty()) m_NextAccidentToDisplay = saved;
    }
    CheckAccidents();
}

// Time has passed during the pause, so the wait is worked out again from the clock, and an overdue
// accident shows now.
void AccidentManager::GameResumed() {
    CheckAccidents();
}

void AccidentManager::CheckAccidents() {
    // A deadline and a record are only of use together; if either is missing both are drawn again.
    // Otherwise the restored schedule is kept.
    if (m_TimeWhenNextAccident == 0 || !m_NextAccidentToDisplay) GenerateNewAccident();
    InvokeAccidentForFuture();
}

void AccidentManager::ForceNewAccident() {
    // Drops the popup armed for the old accident before the new one takes its place.
    CancelInvoke("ShowPopup");
    GenerateNewAccident();
    InvokeAccidentForFuture();
}

// A positive modifier divides the base range and a negative one multiplies it by its size. For a
// base of 100 to 200 seconds, 2 gives 50 to 100, while -2 first becomes 0.5 and gives 200 to 400.
int AccidentManager::DrawDelay(const AccidentDataTypes& record, float accidentRateModifier) {
    float m = accidentRateModifier;
    if (m < 0) m = std::fabs(1.0f / m);
    // A modifier of zero, as when no staff manager exists, keeps the base range and avoids
    // dividing by zero.
    const float factor = std::fabs(m) < 1e-6f ? 1.0f : 1.0f / m;
    const int low = static_cast<int>(std::floor(factor * static_cast<float>(record.BaseRateMin())));
    const int high = static_cast<int>(std::floor(factor * static_cast<float>(record.BaseRateMax())));
    return std::max(kMinAccidentDelaySeconds, eng::Random::Range(low, high));
}

// Without a table this logs an error and leaves the record and the deadline as they were, so
// callers must still check that there is a record.
void AccidentManager::GenerateNewAccident() {
    if (!m_AccidentDataContainer || m_AccidentDataContainer->empty()) {
        eng::Log::Error("AccidentManager has no accident data");
        return;
    }
    const auto& table = *m_AccidentDataContainer;
    // The last record is never drawn (the upper end is excluded); a single record is always drawn.
    const int index = eng::Random::Range(0, static_cast<int>(table.size()) - 1);
    // Holds a copy, so the scheduled accident does not depend on the table afterwards.
    m_NextAccidentToDisplay = table[static_cast<std::size_t>(index)];
    const StaffManager* staff = GlobalController::StaffManager();
    const float modifier =
        staff ? staff->CalculateModifier(StaffManagementData::IncrementType::ACCIDENT_RATE) : 0;
    m_TimeWhenNextAccident = Now() + DrawDelay(*m_NextAccidentToDisplay, modifier);
}

void AccidentManager::InvokeAccidentForFuture() {
    // Nothing to arm without an accident table.
    if (!m_NextAccidentToDisplay) return;
    const std::int64_t remaining = m_TimeWhenNextAccident - Now();
    // ShowPopup may call back here after drawing a new accident; that deadline is at least
    // kMinAccidentDelaySeconds ahead, so it arms the timer instead.
    if (remaining <= 0) {
        ShowPopup();
        return;
    }
    Invoke(
        "ShowPopup", [this] { ShowPopup(); }, static_cast<double>(remaining));
}

// Can be called before PreloaderFinished, so it fetches the table itself when needed. A draw made
// here sets the deadline but does not arm the popup. The returned reference is to the stored
// record, whose contents change with the next draw.
const AccidentDataTypes& AccidentManager::GetCurrentAccident() {
    if (!m_NextAccidentToDisplay) {
        if (!m_AccidentDataContainer)
            if (DataManager* data = GlobalController::DataManager())
                m_AccidentDataContainer = &data->GetCopyOfAccidentData();
        GenerateNewAccident();
    }
    // Only an empty accident table leaves nothing to return; a harmless record stands in.
    static const AccidentDataTypes kNoAccident;
    return m_NextAccidentToDisplay ? *m_NextAccidentToDisplay : kNoAccident;
}

// Negative once the deadline has passed, for instance while a popup waits to be confirmed.
std::int64_t AccidentManager::GetTimeUntilNextAccident() const {
    return m_TimeWhenNextAccident - Now();
}

void AccidentManager::SaveAccidentData(const Orlu::Events::EventArg&) {
    // Stored as an int because PreloaderFinished reads it back as one.
    Orlu::PlayerStorage::Set(kOfflineAccidentTimer, static_cast<int>(m_TimeWhenNextAccident));
    if (m_NextAccidentToDisplay) Orlu::PlayerStorage::Set(kAccidentToDisplay, *m_NextAccidentToDisplay);
}

void AccidentManager::ShowPopup() {
    // An accident that falls due during the tutorial is dropped, not postponed: another one is
    // drawn with a new delay.
    if (!TutorialFinished() || !m_NextAccidentToDisplay) {
        GenerateNewAccident();
        InvokeAccidentForFuture();
        m_IsAccidentActive = false;
        return;
    }
    ShowAccidentPopup(*m_NextAccidentToDisplay);
}

void AccidentManager::ShowAccidentPopup(const AccidentDataTypes& accident) {
    const ProfileManager* profile = GlobalController::ProfileManager();
    const int away = profile ? profile->GetTimeElapsedFromSave() : 0;
    // Time away counts towards the resolution. With an auto-resolve time of 300 seconds, 120 away
    // leave 180 to run, while 400 away leave 0 and the popup reports the accident as already
    // resolved.
    const int duration = std::max(0, accident.AutoResolveTime() - away);
    PopupArgs args("", "", "");
    if (duration <= 0) {
        m_IsAccidentActive = false;
        args = PopupArgs(Orlu::Utils::TranslationOrKey("ACCIDENTS/TITLE/RESOLVED"),
                         Orlu::Utils::TranslationOrKey(accident.LocResolved()),
                         Orlu::Utils::TranslationOrKey("POPUPS/OK"));
    } else {
        // From here until the popup is confirmed, IsAccidentActive reports the accident to the
        // production formula.
        m_IsAccidentActive = true;
        const std::string body =
            Orlu::Utils::TranslationOrKey(accident.LocInProgress()) + "\n\n" +
            Orlu::Utils::TranslationOrKey("ACCIDENTS/BODY/START") + "\n-" +
            NumberFormat::Format(accident.BaseProductionModifierPercentage(), "G") + "% " +
            Orlu::Utils::TranslationOrKey("FULLSCREEN_MENU/UPGRADES/RATE_OF_PRODUCTION") + " " +
            Orlu::Utils::TranslationOrKey("ACCIDENTS/BODY/FOR") + "\n<sprite=4>" +
            Orlu::TimeUtils::SecondsToTimeStringMinSeconds(duration);
        args = PopupArgs(Orlu::Utils::TranslationOrKey("ACCIDENTS/TITLE/IN_PROGRESS"), body,
                         Orlu::Utils::TranslationOrKey("ACCIDENTS/BUTTON/RESOLVE"));
    }
    AccidentPopup* popup = AccidentPopup::Queue(std::move(args));
    // Serves both versions of the popup. The next accident is drawn only on confirmation, so its
    // delay counts from then and not from when this one struck.
    popup->OnConfirmCallback = [this] {
        m_IsAccidentActive = false;
        GenerateNewAccident();
        InvokeAccidentForFuture();
    };
}

}  // namespace Caramora
