/*
 * Shows a message box and fills its panel in code with one StaffManagementEntryUI row per record.
 * Changes are made by the rows while the box is open; the confirm callback merely compares the
 * accident-rate total with the one read at opening and forces a new accident if it moved beyond
 * the tolerance.
 */
#include "src/staff/StaffRowsPopup.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/staff/AccidentManager.h"
#include "src/staff/StaffManagementEntryUI.h"
#include "src/staff/StaffManager.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/UiBuilder.h"

namespace Caramora {
namespace {

using UB = UiBuilder;
constexpr float kRowWidth = 680;
constexpr eng::Color kTrack{0, 0, 0, 0.25f};

float AccidentRate() {
    const StaffManager* staff = GlobalController::StaffManager();
    return staff ? staff->CalculateModifier(StaffManagementData::IncrementType::ACCIDENT_RATE) : 0.0f;
}

eng::ui::Text& RowLabel(eng::Object& row, const char* name, float x, float width) {
    return UB::Label(UB::Node(row, name, {0.5f, 0.5f}, {x, 0}, {width, 30}), "Text", "", 20, UiColors::kInk);
}

// Builds the row's labels, buttons and slider and hands them to the entry. The row is anchored to
// the panel's top edge, so y is negative going down.
void BuildRow(eng::Object& panel, const StaffManagementData& record, float y) {
    eng::Object& row =
        UB::Node(panel, record.m_uid, {0.5f, 1}, {0, y}, {kRowWidth, StaffRowsPopup::kRowHeight});
    auto& entry = row.AddComponent<StaffManagementEntryUI>();
    entry.m_title = &UB::Label(UB::Node(row, "Title", {0.5f, 1}, {0, -12}, {kRowWidth, 26}), "Text", "", 22,
                               UiColors::kInk);
    entry.m_leftLabel = &RowLabel(row, "Left", -250, 160);
    entry.m_rightLabel = &RowLabel(row, "Right", 250, 160);
    entry.m_minusButton =
        &UB::MakeButton(row, "Minus", {0.5f, 0.5f}, {-150, -10}, {40, 40}, UiColors::kCancel, "-");
    entry.m_addButton =
        &UB::MakeButton(row, "Add", {0.5f, 0.5f}, {150, -10}, {40, 40}, UiColors::kConfirm, "+");
    eng::Object& track = UB::Node(row, "Slider", {0.5f, 0.5f}, {0, -10}, {220, 20});
    UB::Panel(track, kTrack, "rounded");
    auto& slider = track.AddComponent<eng::ui::Slider>();
    slider.fill = &UB::Panel(UB::Fill(track, "Fill"), UiColors::kBar, "rounded");
    entry.m_slider = &slider;
    entry.m_marksContainer = &UB::Node(track, "Marks", {0.5f, 0.5f}, {0, 0}, {220, 20});
    // InitEntry comes last because it writes the texts and sets up the slider through the handles
    // filled above, and skips those that are empty.
    entry.InitEntry(record);
}

}  // namespace

GenericPopup* StaffRowsPopup::Open() {
    const StaffManager* staff = GlobalController::StaffManager();
    const auto* records = staff ? staff->Records() : nullptr;
    const auto text = [](const char* key) { return Orlu::Utils::GetTranslation(key).value_or(""); };
    GenericPopup* popup = GenericPopup::Show(PopupArgs("", "", text("POPUPS/OK")));
    eng::Object* panel = popup->m_PopupTransform.Get();
    // Without records or a panel the box still opens, but with no rows and no accident check on
    // closing.
    if (!records || !panel) return popup;
    const int rows = static_cast<int>(records->size());
    // Five rows give a height of 76 * 5 + 160 = 540; the width is 720.
    if (auto* rect = panel->GetComponent<eng::ui::RectTransform>())
        rect->sizeDelta = {kRowWidth + 40, kRowHeight * static_cast<float>(rows) + 160};
    // Offsets start half a row below a margin of 30 and step by one row height: -68, -144, -220.
    for (int i = 0; i < rows; ++i)
        BuildRow(*panel, (*records)[static_cast<std::size_t>(i)],
                 -30 - kRowHeight * (static_cast<float>(i) + 0.5f));
    // The callback keeps its own copy of this value, as Open has returned by the time the box is
    // confirmed.
    const float recorded = AccidentRate();
    popup->OnConfirmCallback = [recorded] {
        if (std::fabs(AccidentRate() - recorded) <= kAccidentRateTolerance) return;
        if (AccidentManager* accidents = GlobalController::AccidentManager()) accidents->ForceNewAccident();
    };
    return popup;
}

}  // namespace Caramora
