#include "src/scenes/MenuPrefabs.h"

#include "engine/ui/InputField.h"
#include "src/contracts/ContractPopup.h"
#include "src/hud/SettingsPopup.h"
#include "src/hud/StatsPopup.h"
#include "src/scenes/ContractPopupPrefab.h"
#include "src/scenes/FullScreenMenuPrefab.h"
#include "src/scenes/HudPopupPrefabs.h"
#include "src/scenes/PopupFrame.h"
#include "src/scenes/QuestPrefabs.h"
#include "src/scenes/SupportPrefabs.h"
#include "src/scenes/UpgradeRowPrefabs.h"
#include "src/shop/ShopPrefabs.h"
#include "src/support/FeedbackPopup.h"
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
using UB = UiBuilder;

void BuildGenericPopup(Object& root) {
    PopupFrame::Build<GenericPopup>(root);
}

void BuildRewardedAdPopup(Object& root) {
    PopupFrame::Build<RewardedAdPopup>(root);
}

// The frame must be built first: PopupFrame::Build points m_PopupTransform at the panel, so the
// picture becomes a child of the panel, not of the root. It is anchored to the panel's top edge
// and shifted 40 units up.
void BuildPopupWithImage(Object& root) {
    auto& popup = PopupFrame::Build<GenericPopupWithImage>(root);
    Object& picture = UB::Node(*popup.m_PopupTransform.Get(), "Image", {0.5f, 1}, {0, 40}, {140, 140});
    popup.m_PopupImage = &UB::Panel(picture, UiColors::kWhite);
    popup.m_PopupImage->preserveAspect = true;
}

void BuildInputFieldPopup(Object& root) {
    auto& popup = PopupFrame::Build<InputFieldPopup>(root);
    Object& box =
        UB::Node(*popup.m_PopupTransform.Get(), "InputField", PopupFrame::kCentre, {0, -30}, {520, 70});
    UB::Panel(box, UiColors::kWhite, "rounded");
    auto& field = box.AddComponent<eng::ui::InputField>();
    field.characterLimit = 24;
    // The field shows its input in this label, and the label sits inside the box so that it moves
    // with it.
    field.textComponent = &UB::Label(box, "Text", "", 30, UiColors::kInk);
    popup.m_InputField = &field;
}

// The popup gets no handle to the spinner; it can be reached only as the child "Spinner" of the
// panel.
void BuildLoadingIndicator(Object& root) {
    auto& popup = PopupFrame::Build<LoadingIndicatorPopup>(root);
    Object& spinner =
        UB::Node(*popup.m_PopupTransform.Get(), "Spinner", PopupFrame::kCentre, {0, -40}, {90, 90});
    UB::Panel(spinner, UiColors::kBar, "clock");
}

// For menus that need nothing beyond the shared frame; the type argument decides which component
// is wired.
template <class M>
void BuildFrameOnly(Object& root) {
    PopupFrame::Build<M>(root);
}

}  // namespace

void MenuPrefabs::Assign(MenuManager& m, eng::Resources& resources) {
    const auto add = [&resources](MenuTemplate& field, MenuTemplate made, const char* name) {
        field = made;
        resources.RegisterPrefab(std::string(kPrefabFolder) + name, made.prefab);
    };
    add(m.m_FullScreenMenuContainer, MenuTemplate::Of<FullScreenMenuContainer>(&FullScreenMenuPrefab::Build),
        "FullScreenMenuContainer");
    add(m.m_ContractPopup, MenuTemplate::Of<ContractPopup>(&ContractPopupPrefab::Build), "ContractPopup");
    add(m.m_SettingsPopup, MenuTemplate::Of<SettingsPopup>(&HudPopupPrefabs::BuildSettings), "SettingsPopup");
    add(m.m_InputFieldPopup, MenuTemplate::Of<InputFieldPopup>(&BuildInputFieldPopup), "InputFieldPopup");
    add(m.m_GenericPopup, MenuTemplate::Of<GenericPopup>(&BuildGenericPopup), "GenericPopup");
    add(m.m_GenericPopupWithImage, MenuTemplate::Of<GenericPopupWithImage>(&BuildPopupWithImage),
        "GenericPopupWithImage");
    add(m.m_RewardedAdPopup, MenuTemplate::Of<RewardedAdPopup>(&BuildRewardedAdPopup), "RewardedAdPopup");
    add(m.m_FeedbackPopup, MenuTemplate::Of<FeedbackPopup>(&SupportPrefabs::BuildFeedbackPopup),
        "FeedbackPopup");
    add(m.m_StatsPopup, MenuTemplate::Of<StatsPopup>(&HudPopupPrefabs::BuildStats), "StatsPopup");
    add(m.m_AccidentPopup, MenuTemplate::Of<AccidentPopup>(&BuildFrameOnly<AccidentPopup>), "AccidentPopup");
    add(m.m_LoadingIndicatorPopup, MenuTemplate::Of<LoadingIndicatorPopup>(&BuildLoadingIndicator),
        "LoadingIndicatorPopup");
    UpgradeRowPrefabs::Register(resources);
    ShopPrefabs::Register(resources);
    QuestPrefabs::Register(resources);
}

}  // namespace Caramora
