#include "src/scenes/PopupFrame.h"

#include "src/scenes/MenuPrefabs.h"

namespace Caramora {

using UB = UiBuilder;

eng::Object& PopupFrame::Frame(eng::Object& root, eng::Vec2 panelSize) {
    root.AddComponent<eng::ui::RectTransform>().Stretch();
    UB::Canvas(root, MenuPrefabs::kMenuSortingOrder);
    UB::Panel(UB::Fill(root, "Backdrop"), UiColors::kDim);
    eng::Object& panel = UB::Node(root, "Panel", kCentre, {}, panelSize);
    // Panels made for a screen on its side fit one held upright.
    panel.GetComponent<eng::ui::RectTransform>()->shrinkToFit = true;
    UB::Panel(panel, UiColors::kPanel, "rounded");
    return panel;
}

void PopupFrame::Wire(eng::Object& panel, eng::Handle<eng::Object>& transform,
                      eng::Handle<eng::ui::Text>& header, eng::Handle<eng::ui::Text>& body,
                      eng::Handle<eng::ui::Button>& confirm, eng::Handle<eng::ui::Button>& cancel,
                      eng::Handle<eng::ui::Text>& confirmText, eng::Handle<eng::ui::Text>& cancelText) {
    // Header and body follow the panel's width: 720 gives 660 and 640. The panel needs a
    // RectTransform with its size already set, which Frame sees to.
    const float width = panel.GetComponent<eng::ui::RectTransform>()->sizeDelta.x;
    transform = &panel;
    header = &UB::Label(UB::Node(panel, "Header", {0.5f, 1}, {0, -50}, {width - 60, 70}), "Text", "", 40,
                        UiColors::kInk);
    header.Get()->heading = true;
    body = &UB::Label(UB::Node(panel, "Body", kCentre, {0, 20}, {width - 80, 180}), "Text", "", 28,
                      UiColors::kInk);
    auto& ok =
        UB::MakeButton(panel, "ConfirmButton", {0.5f, 0}, {150, 60}, {240, 76}, UiColors::kConfirm, "");
    auto& no = UB::MakeButton(panel, "CancelButton", {0.5f, 0}, {-150, 60}, {240, 76}, UiColors::kCancel, "");
    confirm = &ok;
    cancel = &no;
    // The captions are looked up by name, so this depends on MakeButton calling its label "Text".
    confirmText = ok.gameObject().FindChild("Text")->GetComponent<eng::ui::Text>();
    cancelText = no.gameObject().FindChild("Text")->GetComponent<eng::ui::Text>();
}

}  // namespace Caramora
