#include "src/tutorial/UIFtueControl.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "src/core/EnumTraits.h"
#include "src/core/GlobalController.h"
#include "src/tutorial/FTUEManager.h"

namespace Caramora {

// The scene sets the parts up after the component is made: they are read from the first frame on.
void UIFtueControl::Start() {
    if (m_uiFlag == FtueUiFlags::None) eng::Log::Error("UIFtueControl hasn't been setup correctly");
    if (eng::Object* highlight = m_highlight.Get()) highlight->SetActive(false);
    eng::Object* piece = m_object.Get();
    if (piece) piece->SetActive(true);
    if (eng::ui::CanvasGroup* group = m_objectCanvasGroup.Get()) {
        group->alpha = 1;
        group->interactable = group->blocksRaycasts = true;
        if (!piece) piece = &group->gameObject();
    }
    if (auto* button = piece ? piece->GetComponent<eng::ui::Button>() : nullptr) {
        m_button = button;
        m_buttonListener = button->onClick.AddListener([this] { OnButtonPressed(); });
    }
}

void UIFtueControl::OnDestroy() {
    if (eng::ui::Button* button = m_button.Get()) button->onClick.RemoveListener(m_buttonListener);
}

void UIFtueControl::Update() {
    Refresh(GlobalController::Get<FTUEManager>());
}

void UIFtueControl::Refresh(const FTUEManager* ftue) {
    const bool running = ftue && !ftue->FTUEFinished();
    const bool show = (!ftue || ftue->ShouldShowUI(m_uiFlag)) && (!m_showOnlyInFtue || running);
    if (static_cast<int>(show) != m_shown) {
        // Only a piece the tutorial hid is made usable again: others may have switched it off.
        if (eng::ui::Button* button = m_button.Get(); button && (!show || m_shown == 0))
            button->interactable = show;
        m_shown = show;
        if (eng::Object* object = m_object.Get()) object->SetActive(show);
        if (eng::ui::CanvasGroup* group = m_objectCanvasGroup.Get()) {
            group->alpha = show ? 1.0f : 0.0f;
            group->interactable = group->blocksRaycasts = show;
        }
    }
    const bool highlight = ftue && ftue->ShouldHighlightUI(m_uiFlag);
    if (static_cast<int>(highlight) != m_highlighted) {
        m_highlighted = highlight;
        if (eng::Object* marker = m_highlight.Get()) marker->SetActive(highlight);
    }
}

void UIFtueControl::OnButtonPressed() {
    if (FTUEManager* ftue = GlobalController::Get<FTUEManager>()) {
        ftue->NotifyButtonPressed(Orlu::EnumName(m_uiFlag));
        ftue->ResetHighlight();
    }
}

}  // namespace Caramora
