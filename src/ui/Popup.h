#pragma once
// A menu with a title, a body text and up to two buttons. An empty text hides its label; an empty
// button text hides the button too, so a popup with no cancel text has one button, and so does one
// whose two buttons would read the same; a lone button stands in the middle. A press on either
// button calls the caller's callback, plays the closing sound and closes the popup. Popups the player
// did not ask for (news of time away, accidents, rewards) queue: each waits until the popups in
// front of it have closed.

#include <functional>

#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/Menu.h"

namespace Caramora {

// The parts of popup behaviour that do not depend on the popup's type.
class PopupBehaviour {
public:
    static void ShowLabel(eng::ui::Text* label, const std::string& text);
    static void ShowButton(eng::ui::Button* button, eng::ui::Text* label, const std::string& text);
    // Both buttons from the popup's texts; `confirmX` is where the confirm button stands beside the
    // cancel one.
    static void ShowButtons(eng::ui::Button* confirm, eng::ui::Text* confirmLabel, eng::ui::Button* cancel,
                            eng::ui::Text* cancelLabel, const PopupArgs& args, float confirmX);
    // Whether a popup (anything but the full-screen menu) is open.
    static bool PopupShowing();
    static void PlayOpenSound();
    static void PlayCloseSound();
    static void Close(Menu<>& menu);
};

template <class T>
class Popup : public Menu<T> {
public:
    std::function<void()> OnConfirmCallback;
    std::function<void()> OnCancelCallback;
    eng::Handle<eng::ui::Text> m_HeaderText;
    eng::Handle<eng::ui::Text> m_BodyText;
    eng::Handle<eng::ui::Text> m_ConfirmButtonText;
    eng::Handle<eng::ui::Text> m_CancelButtonText;
    eng::Handle<eng::ui::Button> m_ConfirmButton;
    eng::Handle<eng::ui::Button> m_CancelButton;
    eng::Handle<eng::Object> m_PopupTransform;
    const PopupArgs* m_PopupArgs = nullptr;

    template <class A = PopupArgs>
    static T* Show(A args) {
        T* popup = Menu<T>::Open(std::move(args));
        PopupBehaviour::PlayOpenSound();
        return popup;
    }

    // Shown at once when no other popup is open; else it waits for the ones in front to close.
    template <class A = PopupArgs>
    static T* Queue(A args) {
        if (!PopupBehaviour::PopupShowing()) return Show(std::move(args));
        return Menu<T>::OpenWaiting(std::move(args));
    }

    void Hide() { PopupBehaviour::Close(*this); }
    // Back dismisses: a popup that offers a way out closes as if nothing were chosen; one with a lone
    // button (an acknowledgement, a reward to collect) takes that button, so nothing it pays is lost.
    void OnBackPressed() override {
        if (!MenuOpening::BackClosesMenus()) return;
        const eng::ui::Button* cancel = m_CancelButton.Get();
        if (cancel && cancel->gameObject().ActiveSelf()) {
            PopupBehaviour::PlayCloseSound();
            Hide();
        } else {
            OnConfirmClicked();
        }
    }
    void OnConfirmClicked() { Clicked(OnConfirmCallback); }
    void OnCancelClicked() { Clicked(OnCancelCallback); }

    void Setup() override {
        m_PopupArgs = dynamic_cast<const PopupArgs*>(this->m_BaseArgs.get());
        if (!m_PopupArgs) return;
        PopupBehaviour::ShowLabel(m_HeaderText.Get(), m_PopupArgs->header);
        PopupBehaviour::ShowLabel(m_BodyText.Get(), m_PopupArgs->body);
        PopupBehaviour::ShowButtons(m_ConfirmButton.Get(), m_ConfirmButtonText.Get(), m_CancelButton.Get(),
                                    m_CancelButtonText.Get(), *m_PopupArgs, m_confirmX);
    }

    void Awake() override {
        if (auto* confirm = m_ConfirmButton.Get())
            if (const auto* rect = confirm->gameObject().template GetComponent<eng::ui::RectTransform>())
                m_confirmX = rect->anchoredPosition.x;
        if (auto* confirm = m_ConfirmButton.Get())
            m_confirmListener = confirm->onClick.AddListener([this] { OnConfirmClicked(); });
        if (auto* cancel = m_CancelButton.Get())
            m_cancelListener = cancel->onClick.AddListener([this] { OnCancelClicked(); });
    }
    void OnDestroy() override {
        if (auto* confirm = m_ConfirmButton.Get()) confirm->onClick.RemoveListener(m_confirmListener);
        if (auto* cancel = m_CancelButton.Get()) cancel->onClick.RemoveListener(m_cancelListener);
    }

private:
    void Clicked(const std::function<void()>& callback) {
        if (callback) callback();
        PopupBehaviour::PlayCloseSound();
        Hide();
    }
    float m_confirmX = 0;
    int m_confirmListener = 0;
    int m_cancelListener = 0;
};

}  // namespace Caramora
