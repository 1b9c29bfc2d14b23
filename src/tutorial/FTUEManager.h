#pragma once
// The first run's tutorial: builds the script when the player starts for the first time, runs it
// every frame against the game it is handed, and answers the interface's questions (show, highlight,
// lock). On every later start the tutorial counts as finished and nothing is hidden or locked.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "src/tutorial/FtueRunner.h"
#include "src/tutorial/IFtueWorld.h"

namespace Caramora {

class FTUEManager : public eng::Component {
public:
    static constexpr const char* kStateProvider = "tutorial";

    // Set before the game boots (--skip-tutorial): a first run starts without the tutorial.
    static void SkipTutorial(bool skip) { s_skip = skip; }

    // Handed in by the start-up code before the manager wakes: the game it drives, and whether the
    // loaded profile is a first run.
    std::unique_ptr<IFtueWorld> m_world;
    std::function<bool()> m_isFirstRun;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    bool FTUEFinished() const { return m_runner.Finished(); }
    bool ShouldShowUI(FtueUiFlags flag) const { return m_runner.ShouldShowUI(flag); }
    bool ShouldHighlightUI(FtueUiFlags flag) const { return m_runner.ShouldHighlightUI(flag); }
    bool IsLocked(FtueLockArgs category, const std::string& uid) const {
        return m_runner.IsLocked(category, uid);
    }
    void NotifyButtonPressed(const std::string& uid) { m_runner.NotifyButtonPressed(uid); }
    void ResetHighlight() { m_runner.ResetHighlight(); }
    const FtueRunner& Runner() const { return m_runner; }

private:
    void Finish();

    static inline bool s_skip = false;
    FtueRunner m_runner;
    bool m_running = false;
};

}  // namespace Caramora
