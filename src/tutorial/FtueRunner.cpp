#include "src/tutorial/FtueRunner.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "src/core/Utils.h"

namespace Caramora {
namespace {

using Orlu::Utils;

// A wait for an empty sugar storage holds below this share left.
constexpr float kEmptySugarShare = 0.1f;

bool Contains(const std::vector<std::string>& list, const std::string& uid) {
    return std::find(list.begin(), list.end(), uid) != list.end();
}

bool IsAll(const std::string& text) {
    return Utils::Lower(Utils::Trim(text)) == "all";
}

// The member a script names, compared without regard to case; absent (and quiet: the caller logs
// once for the entry) when the name matches none.
template <class T>
std::optional<T> Member(const std::string& name) {
    const std::string wanted = Utils::Lower(Utils::Trim(name));
    for (const auto& [value, text] : Orlu::EnumTraits<T>::kValues)
        if (Utils::Lower(text) == wanted) return value;
    return std::nullopt;
}

int WholeNumber(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

FtueRunner::FtueRunner(std::vector<FtueEntry> script) : m_entries(std::move(script)) {
    for (FtueLockArgs category : {FtueLockArgs::FactoryUpgrade, FtueLockArgs::Tab}) {
        m_lockedAll[category] = false;
        m_unlockedItems[category] = {};
        m_lockedItems[category] = {};
    }
}

const FtueEntry* FtueRunner::Current() const {
    return Finished() ? nullptr : &(*m_entries)[static_cast<std::size_t>(m_entryPosition)];
}

std::string FtueRunner::WaitingFor() const {
    const FtueEntry* entry = Current();
    if (!entry || entry->m_command != FtueCommand::WAIT_FOR) return "";
    std::string text(Utils::Trim(entry->m_arg1));
    for (const std::string* arg : {&entry->m_arg2, &entry->m_arg3})
        if (!arg->empty()) text += " " + *arg;
    return text;
}

bool FtueRunner::IsLocked(FtueLockArgs category, const std::string& uid) const {
    if (m_lockedAll.empty()) return false;
    const auto singles = m_lockedItems.find(category);
    if (singles != m_lockedItems.end() && Contains(singles->second, uid)) return true;
    const auto whole = m_lockedAll.find(category);
    if (whole == m_lockedAll.end() || !whole->second) return false;
    const auto exempt = m_unlockedItems.find(category);
    return exempt == m_unlockedItems.end() || !Contains(exempt->second, uid);
}

void FtueRunner::Run(IFtueWorld& world) {
    while (const FtueEntry* entry = Current()) {
        if (Execute(*entry, world) == Step::Hold) return;
        ++m_entryPosition;
    }
}

void FtueRunner::ErrorOnce(const std::string& message) {
    if (m_errorLoggedAt == m_entryPosition) return;
    m_errorLoggedAt = m_entryPosition;
    eng::Log::Error(message);
}

FtueRunner::Step FtueRunner::Execute(const FtueEntry& e, IFtueWorld& world) {
    const auto flag = [&e] { return static_cast<int>(Utils::ParseEnum(e.m_arg1, FtueUiFlags::None)); };
    switch (e.m_command) {
        case FtueCommand::SHOW_UI:
            m_showUI |= flag();
            return Step::Next;
        case FtueCommand::HIDE_UI:
            m_showUI &= ~flag();
            return Step::Next;
        case FtueCommand::HIGHLIGHT_UI:
            m_highlightUI |= flag();
            return Step::Next;
        case FtueCommand::SHOW_GUIDE_GUY:
            world.ShowGuide(e.m_arg1, Utils::Lower(Utils::Trim(e.m_arg2)) == "true");
            return Step::Next;
        case FtueCommand::HIDE_GUIDE_GUY:
            world.HideGuide();
            return Step::Next;
        case FtueCommand::CLEAR_EMOTES:
            world.ClearEmotes();
            return Step::Next;
        case FtueCommand::CLEAR_CHARGE_COOLDOWN:
            world.ClearChargeCooldown();
            return Step::Next;
        case FtueCommand::SHOW_CHARGE_ARROWS:
            world.ShowChargeArrows();
            return Step::Next;
        case FtueCommand::REFILL_TAPS:
            world.RefillTaps();
            return Step::Next;
        case FtueCommand::STORE_TAP_COUNT:
            m_lastStoredTapsCount = world.LifetimeTouches();
            return Step::Next;
        case FtueCommand::ANALYTIC_EVENT:
            world.AnalyticEvent(e.m_arg1);
            return Step::Next;
        case FtueCommand::SHOW_GOLD_SWEET:
            world.ShowGoldSweet();
            return Step::Next;
        case FtueCommand::ZOOM_IN:
            world.ZoomIn();
            return Step::Next;
        case FtueCommand::ZOOM_RESET:
            world.ZoomReset();
            return Step::Next;
        case FtueCommand::ENABLE:
            return SetSwitch(e, world, true);
        case FtueCommand::DISABLE:
            return SetSwitch(e, world, false);
        case FtueCommand::LOCK:
            return Lock(e);
        case FtueCommand::UNLOCK:
            return Unlock(e);
        case FtueCommand::WAIT_FOR:
            return Holds(e, world) ? Step::Next : Step::Hold;
    }
    ErrorOnce("FTUEManager Command not implemented");
    return Step::Hold;
}

FtueRunner::Step FtueRunner::SetSwitch(const FtueEntry& e, IFtueWorld& world, bool on) {
    const FtueEnableArgs which = Member<FtueEnableArgs>(e.m_arg1).value_or(FtueEnableArgs::Invalid);
    if (which == FtueEnableArgs::Invalid) {
        ErrorOnce("Enable Command Not Implemented " + e.m_arg1);
        return Step::Hold;
    }
    world.SetSwitch(which, on);
    return Step::Next;
}

std::optional<FtueLockArgs> FtueRunner::Category(const std::string& name) {
    const FtueLockArgs category = Member<FtueLockArgs>(name).value_or(FtueLockArgs::Invalid);
    if (category == FtueLockArgs::FactoryUpgrade || category == FtueLockArgs::Tab) return category;
    return std::nullopt;
}

FtueRunner::Step FtueRunner::Lock(const FtueEntry& e) {
    const auto category = Category(e.m_arg1);
    if (!category) {
        ErrorOnce("Lock Command Not Implemented " + e.m_arg1);
        return Step::Hold;
    }
    if (IsAll(e.m_arg2)) {
        m_lockedAll[*category] = true;
        m_unlockedItems[*category].clear();
    } else if (!Contains(m_lockedItems[*category], e.m_arg2)) {
        m_lockedItems[*category].push_back(e.m_arg2);
    }
    return Step::Next;
}

FtueRunner::Step FtueRunner::Unlock(const FtueEntry& e) {
    const auto category = Category(e.m_arg1);
    if (!category) {
        ErrorOnce("Unlock Command Not Implemented " + e.m_arg1);
        return Step::Hold;
    }
    if (IsAll(e.m_arg2)) {
        for (auto& [_, list] : m_unlockedItems) list.clear();
        m_lockedItems[*category].clear();
        m_lockedAll[*category] = false;
        return Step::Next;
    }
    std::erase(m_lockedItems[*category], e.m_arg2);
    if (!Contains(m_unlockedItems[*category], e.m_arg2)) m_unlockedItems[*category].push_back(e.m_arg2);
    return Step::Next;
}

bool FtueRunner::TapsIncreased(const FtueEntry& e, const IFtueWorld& world) {
    if (m_lastStoredTapsCount == 0)
        ErrorOnce("This requires a stored soft currency so we can target it properly");
    return world.LifetimeTouches() >= WholeNumber(e.m_arg2) + m_lastStoredTapsCount;
}

bool FtueRunner::Holds(const FtueEntry& e, IFtueWorld& world) {
    using W = FtueWaitForArg;
    const std::optional<W> condition = Member<W>(e.m_arg1);
    if (!condition) {
        ErrorOnce("FTUEManager WaitForArg not implemented");
        return false;
    }
    switch (*condition) {
        case W::None:
            return false;
        case W::Intro:
            return world.IntroCameraReady();
        case W::FactoryBuildStarted:
            return world.FactoryBuildStarted();
        case W::FactoryBuildEnd:
            return !world.FactoryBuildRunning();
        case W::FactoryUpgrade:
            return world.FactoryUpgradeLevel(e.m_arg2) == WholeNumber(e.m_arg3);
        case W::TransportUpgrade:
            return world.TransportLevel(e.m_arg2) == WholeNumber(e.m_arg3);
        case W::PressButton:
            if (m_notifiedButtonPressUid.empty() || m_notifiedButtonPressUid != e.m_arg2) return false;
            m_notifiedButtonPressUid.clear();
            return true;
        case W::SignificantZoom:
            return world.SignificantZoom();
        case W::SignificantMove:
            return world.SignificantMove();
        case W::EmoteAction:
            return world.TakeEmotePressed();
        case W::ChargeActionsCharged:
            return world.AllLessonObjectsCharged();
        case W::ChargeActionsCleared:
            return !world.AnyLessonObjectCharged();
        case W::EmptySugar:
            return 1.0f - world.TapRatio() < kEmptySugarShare;
        case W::TapsIncreased:
            return TapsIncreased(e, world);
        case W::TapCountToExceed:
            return world.LifetimeTouches() >= WholeNumber(e.m_arg2);
        case W::GoldSweetCollected:
            return world.GoldSweetCollected();
    }
    return false;
}

}  // namespace Caramora
