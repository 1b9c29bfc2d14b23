#include "src/scenes/MenuPrefabs.h"

#include "engine/ui/InputField.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/GenericPopupWithImage.h"
#include "src/ui/InputFieldPopup.h"
#include "src/ui/LoadingIndicatorPopup.h"
#include "src/ui/MenuManager.h"
#include "src/ui/PlaceholderMenus.h"
#include "src/ui/RewardedAdPopup.h"
#include "src/ui/UiBuilder.h"

namespace Caramora {
namespace {

using eng::Object;
using eng::Vec2;
using UB = UiBuilder;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kPanelSize{720, 420};

// The frame every menu shares; returns the panel.
Object& Frame(Object& root) {
    root.AddComponent<eng::ui::RectTransform>().Stretch();
    UB::Canvas(root, MenuPrefabs::kMenuSortingOrder);
    UB::Panel(UB::Fill(root, "Backdrop"), UiColors::kDim);
    Object& panel = UB::Node(root, "Panel", kCentre, {}, kPanelSize);
    UB::Panel(panel, UiColors::kPanel, "rounded");
    return panel;
}

template <class P>
P& PopupFrame(Object& root) {
    Object& panel = Frame(root);
    auto& popup = root.AddComponent<P>();
    popup.m_PopupTransform = &panel;
    popup.m_HeaderText =
        &UB::Label(UB::Node(panel, "Header", {0.5f, 1}, {0, -50}, {660, 70}), "Text", "", 40, UiColors::kInk);
    popup.m_BodyText =
        &UB::Label(UB::Node(panel, "Body", kCentre, {0, 20}, {640, 180}), "Text", "", 28, UiColors::kInk);
    auto& confirm =
        UB::MakeButton(panel, "ConfirmButton", {0.5f, 0}, {150, 60}, {240, 76}, UiColors::kConfirm, "");
    auto& cancel =
        UB::MakeButton(panel, "CancelButton", {0.5f, 0}, {-150, 60}, {240, 76}, UiColors::kCancel, "");
    popup.m_ConfirmButton = &confirm;
    popup.m_CancelButton = &cancel;
    popup.m_ConfirmButtonText = confirm.gameObject().FindChild("Text")->GetComponent<eng::ui::Text>();
    popup.m_CancelButtonText = cancel.gameObject().FindChild("Text")->GetComponent<eng::ui::Text>();
    return popup;
}

void BuildGenericPopup(Object& root) {
    PopupFrame<GenericPopup>(root);
}

void BuildRewardedAdPopup(Object& root) {
    PopupFrame<RewardedAdPopup>(root);
}

void BuildPopupWithImage(Object& root) {
    auto& popup = PopupFrame<GenericPopupWithImage>(root);
    Object& picture = UB::Node(*popup.m_PopupTransform.Get(), "Image", {0.5f, 1}, {0, 40}, {140, 140});
    popup.m_PopupImage = &UB::Panel(picture, UiColors::kWhite);
    popup.m_PopupImage->preserveAspect = true;
}

void BuildInputFieldPopup(Object& root) {
    auto& popup = PopupFrame<InputFieldPopup>(root);
    Object& box = UB::Node(*popup.m_PopupTransform.Get(), "InputField", kCentre, {0, -30}, {520, 70});
    UB::Panel(box, UiColors::kWhite, "rounded");
    auto& field = box.AddComponent<eng::ui::InputField>();
    field.characterLimit = 24;
    field.textComponent = &UB::Label(box, "Text", "", 30, UiColors::kInk);
    popup.m_InputField = &field;
}

void BuildLoadingIndicator(Object& root) {
    auto& popup = PopupFrame<LoadingIndicatorPopup>(root);
    Object& spinner = UB::Node(*popup.m_PopupTransform.Get(), "Spinner", kCentre, {0, -40}, {90, 90});
    UB::Panel(spinner, UiColors::kBar, "clock");
}

template <class M>
void BuildFrameOnly(Object& root) {
    PopupFrame<M>(root);
}

void BuildFullScreenMenu(Object& root) {
    root.AddComponent<eng::ui::RectTransform>().Stretch();
    UB::Canvas(root, MenuPrefabs::kMenuSortingOrder);
    UB::Panel(UB::Fill(root, "Background"), UiColors::kPanel);
    root.AddComponent<FullScreenMenuContainer>();
}

}  // namespace

void MenuPrefabs::Assign(MenuManager& m, eng::Resources& resources) {
    const auto add = [&resources](MenuTemplate& field, MenuTemplate made, const char* name) {
        field = made;
        resources.RegisterPrefab(std::string(kPrefabFolder) + name, made.prefab);
    };
    add(m.m_FullScreenMenuContainer, MenuTemplate::Of<FullScreenMenuContainer>(&BuildFullScreenMenu),
        "FullScreenMenuContainer");
    add(m.m_ContractPopup, MenuTemplate::Of<ContractPopup>(&BuildFrameOnly<ContractPopup>), "ContractPopup");
    add(m.m_SettingsPopup, MenuTemplate::Of<SettingsPopup>(&BuildFrameOnly<SettingsPopup>), "SettingsPopup");
    add(m.m_InputFieldPopup, MenuTemplate::Of<InputFieldPopup>(&BuildInputFieldPopup), "InputFieldPopup");
    add(m.m_GenericPopup, MenuTemplate::Of<GenericPopup>(&BuildGenericPopup), "GenericPopup");
    add(m.m_GenericPopupWithImage, MenuTemplate::Of<GenericPopupWithImage>(&BuildPopupWithImage),
        "GenericPopupWithImage");
    add(m.m_RewardedAdPopup, MenuTemplate::Of<RewardedAdPopup>(&BuildRewardedAdPopup), "RewardedAdPopup");
    add(m.m_FeedbackPopup, MenuTemplate::Of<FeedbackPopup>(&BuildFrameOnly<FeedbackPopup>), "FeedbackPopup");
    add(m.m_StatsPopup, MenuTemplate::Of<StatsPopup>(&BuildFrameOnly<StatsPopup>), "StatsPopup");
    add(m.m_AccidentPopup, MenuTemplate::Of<AccidentPopup>(&BuildFrameOnly<AccidentPopup>), "AccidentPopup");
    add(m.m_LoadingIndicatorPopup, MenuTemplate::Of<LoadingIndicatorPopup>(&BuildLoadingIndicator),
        "LoadingIndicatorPopup");
}

}  // namespace Caramora
