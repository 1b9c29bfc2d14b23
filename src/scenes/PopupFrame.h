#pragma once
// The frame every menu template shares: its own canvas, a dimmed backdrop that keeps touches off
// the world, and a rounded panel; popups add a header, a body and the confirm and cancel buttons.

#include "engine/core/Object.h"
#include "src/ui/UiBuilder.h"

namespace Caramora {

class PopupFrame {
public:
    static constexpr eng::Vec2 kCentre{0.5f, 0.5f};
    static constexpr eng::Vec2 kPanelSize{720, 420};

    // Returns the panel ("Panel", centred, `panelSize` canvas units).
    static eng::Object& Frame(eng::Object& root, eng::Vec2 panelSize = kPanelSize);

    // The frame with a popup of type P wired to its header ("Header/Text"), body ("Body/Text") and
    // buttons ("ConfirmButton", "CancelButton", each with a "Text" child).
    template <class P>
    static P& Build(eng::Object& root, eng::Vec2 panelSize = kPanelSize) {
        eng::Object& panel = Frame(root, panelSize);
        auto& popup = root.AddComponent<P>();
        Wire(panel, popup.m_PopupTransform, popup.m_HeaderText, popup.m_BodyText, popup.m_ConfirmButton,
             popup.m_CancelButton, popup.m_ConfirmButtonText, popup.m_CancelButtonText);
        return popup;
    }

private:
    static void Wire(eng::Object& panel, eng::Handle<eng::Object>& transform,
                     eng::Handle<eng::ui::Text>& header, eng::Handle<eng::ui::Text>& body,
                     eng::Handle<eng::ui::Button>& confirm, eng::Handle<eng::ui::Button>& cancel,
                     eng::Handle<eng::ui::Text>& confirmText, eng::Handle<eng::ui::Text>& cancelText);
};

}  // namespace Caramora
