#pragma once
// Runs the tutorial's script a frame at a time: commands run until one waits, and the interface asks
// it what to show, highlight and lock. With no script (not a first run) everything shows and
// nothing is locked.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/tutorial/FtueTypes.h"
#include "src/tutorial/IFtueWorld.h"

namespace Caramora {

class FtueRunner {
public:
    static constexpr int kAllFlags = static_cast<int>(FtueUiFlags::All);

    FtueRunner() = default;
    explicit FtueRunner(std::vector<FtueEntry> script);

    // Runs entries from the current one until one waits, fails or the script ends.
    void Run(IFtueWorld& world);

    bool Finished() const { return !m_entries || m_entryPosition >= static_cast<int>(m_entries->size()); }
    bool ShouldShowUI(FtueUiFlags flag) const { return (m_showUI & static_cast<int>(flag)) != 0; }
    bool ShouldHighlightUI(FtueUiFlags flag) const { return (m_highlightUI & static_cast<int>(flag)) != 0; }
    bool IsLocked(FtueLockArgs category, const std::string& uid) const;
    void NotifyButtonPressed(const std::string& uid) { m_notifiedButtonPressUid = uid; }
    void ResetHighlight() { m_highlightUI = 0; }

    int EntryPosition() const { return m_entryPosition; }
    // The entry being run, when there is one.
    const FtueEntry* Current() const;
    // "Condition arg2 arg3" of the wait the script stands at, or "" when it is not waiting.
    std::string WaitingFor() const;
    const std::string& PendingButtonPress() const { return m_notifiedButtonPressUid; }

private:
    enum class Step { Next, Hold };
    Step Execute(const FtueEntry& entry, IFtueWorld& world);
    Step SetSwitch(const FtueEntry& entry, IFtueWorld& world, bool on);
    Step Lock(const FtueEntry& entry);
    Step Unlock(const FtueEntry& entry);
    bool Holds(const FtueEntry& entry, IFtueWorld& world);
    bool TapsIncreased(const FtueEntry& entry, const IFtueWorld& world);
    // Logs `message` once for the entry it stands at.
    void ErrorOnce(const std::string& message);
    static std::optional<FtueLockArgs> Category(const std::string& name);

    std::optional<std::vector<FtueEntry>> m_entries;
    int m_entryPosition = 0;
    int m_showUI = kAllFlags;
    int m_highlightUI = 0;
    std::string m_notifiedButtonPressUid;
    std::map<FtueLockArgs, bool> m_lockedAll;
    std::map<FtueLockArgs, std::vector<std::string>> m_unlockedItems;
    // Single identifiers locked on their own, whatever their category's lock says.
    std::map<FtueLockArgs, std::vector<std::string>> m_lockedItems;
    double m_lastStoredTapsCount = 0;
    int m_errorLoggedAt = -1;
};

}  // namespace Caramora
