#pragma once
// The heads-up widget of the first quest under way: its title, its progress bar when the quest has
// one, and a button that takes the player to where the quest is worked on. It looks again once a
// second.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/Quest.h"

namespace Caramora {

class CurrentQuestUI : public eng::Component {
public:
    static constexpr double kUpdateInterval = 1.0;
    static constexpr const char* kUpdateTimer = "UpdateQuestUI";

    void Start() override;
    void OnDestroy() override;
    void UpdateQuestUI();
    void CurrentQuestButtonPressed();
    const std::optional<Quest>& TopQuest() const { return m_topQuest; }

    // Set up in the scene.
    eng::Handle<eng::ui::Text> m_title;
    eng::Handle<eng::ui::Button> m_button;
    eng::Handle<eng::Object> m_progressBar;
    eng::Handle<eng::ui::Image> m_progressImageFill;
    eng::Handle<eng::ui::Text> m_progressText;

private:
    std::optional<Quest> m_topQuest;
    int m_buttonListener = 0;
};

}  // namespace Caramora
