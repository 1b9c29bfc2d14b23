/*
 * Runs one slider row for a staff setting. InitEntry copies the record, reads the stored increment
 * and sets up the marks and the slider; after that a button press or a slider move goes through
 * SetIncrement, which runs the change first and then updates the index, the slider and the labels.
 * The setting's type picks one of two label schemes: an index around 0, or one that counts up from
 * 0. The button handles must be filled before Start, and the slider handle before InitEntry, for
 * their listeners to be attached.
 */
#include "src/staff/StaffManagementEntryUI.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/staff/ChangeStaffSettingAction.h"
#include "src/staff/StaffManager.h"

namespace Caramora {
namespace {

using Type = StaffManagementData::Type;
using EffectType = StaffManagementData::IncrementEffectType;

void SetText(eng::ui::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

const std::array<const char*, 7> StaffManagementEntryUI::m_rateLocStrings{
    "STAFF_MANAGEMENT/UID_RATE_E_HIGH", "STAFF_MANAGEMENT/UID_RATE_V_HIGH",
    "STAFF_MANAGEMENT/UID_RATE_HIGH",   "STAFF_MANAGEMENT/UID_RATE_NEUTRAL",
    "STAFF_MANAGEMENT/UID_RATE_LOW",    "STAFF_MANAGEMENT/UID_RATE_V_LOW",
    "STAFF_MANAGEMENT/UID_RATE_E_LOW"};
const std::array<const char*, 7> StaffManagementEntryUI::m_valueLocStrings{
    "STAFF_MANAGEMENT/UID_VALUE_E_LOW", "STAFF_MANAGEMENT/UID_VALUE_V_LOW",
    "STAFF_MANAGEMENT/UID_VALUE_LOW",   "STAFF_MANAGEMENT/UID_VALUE_NEUTRAL",
    "STAFF_MANAGEMENT/UID_VALUE_HIGH",  "STAFF_MANAGEMENT/UID_VALUE_V_HIGH",
    "STAFF_MANAGEMENT/UID_VALUE_E_HIGH"};

void StaffManagementEntryUI::Start() {
    if (auto* add = m_addButton.Get())
        m_addListener = add->onClick.AddListener([this] { OnAddButtonPress(); });
    if (auto* minus = m_minusButton.Get())
        m_minusListener = minus->onClick.AddListener([this] { OnMinusButtonPress(); });
}

// The listeners capture this, so they must not outlast the row; a button or slider that is already
// gone is skipped.
void StaffManagementEntryUI::OnDestroy() {
    if (auto* add = m_addButton.Get()) add->onClick.RemoveListener(m_addListener);
    if (auto* minus = m_minusButton.Get()) minus->onClick.RemoveListener(m_minusListener);
    if (auto* slider = m_slider.Get()) slider->onValueChanged.RemoveListener(m_sliderListener);
}

int StaffManagementEntryUI::MinIncrement() const {
    return m_data.MinIncrement();
}

int StaffManagementEntryUI::MaxIncrement() const {
    return m_data.MaxIncrement();
}

void StaffManagementEntryUI::InitEntry(const StaffManagementData& data) {
    m_data = data;
    SetText(m_title.Get(), data.m_title);
    SetText(m_leftDescription.Get(), Orlu::Utils::TranslationOrKey(data.m_minusEffectDesc));
    SetText(m_rightDescription.Get(), Orlu::Utils::TranslationOrKey(data.m_positiveEffectDesc));
    if (auto* icon = m_icon.Get()) icon->sprite = data.m_iconPath;
    const StaffManager* staff = GlobalController::StaffManager();
    m_incrementIdx = staff ? staff->GetIncrement(data.m_uid) : 0;
    // A stored increment outside the record's range is pulled to the nearest end before it reaches
    // the slider. For a record of neither type it stays as stored.
    if (data.m_type == Type::MID_POINT || data.m_type == Type::INCREASE_ONLY) {
        m_incrementIdx = std::clamp(m_incrementIdx, MinIncrement(), MaxIncrement());
        // Half() rounds down, so 5 increments give marks for 4 steps, which keeps the centre on a
        // whole step.
        if (data.m_type == Type::MID_POINT)
            BuildMarks(Half() * 2, true, false);
        else
            BuildMarks(data.m_increments, true, true);
    } else {
        eng::Log::Error("Invalid Staff Management Type");
    }
    if (auto* slider = m_slider.Get()) {
        slider->minValue = static_cast<float>(MinIncrement());
        slider->maxValue = static_cast<float>(MaxIncrement());
        slider->wholeNumbers = true;
        slider->SetValue(static_cast<float>(m_incrementIdx), false);
        // Taking off the earlier listener first keeps a second InitEntry from leaving two that
        // both handle each move.
        slider->onValueChanged.RemoveListener(m_sliderListener);
        m_sliderListener = slider->onValueChanged.AddListener([this](float v) { OnValueChanged(v); });
    }
    UpdateUI();
}

// Marks run evenly along the slider; for a centred slider the outermost on each side stand out, for
// an increase-only one every mark but the first.
void StaffManagementEntryUI::BuildMarks(int count, bool shownMiddle, bool shownRight) {
    eng::Object* container = m_marksContainer.Get();
    if (container) {
        // A slider of count steps needs count + 1 marks: with 4 the anchors are 0, 0.25, 0.5, 0.75
        // and 1. With 0 the single mark goes to the middle, which also avoids dividing by zero.
        for (int i = 0; i <= count; ++i) {
            const bool outer = m_data.m_type == Type::MID_POINT ? (i == 0 || i == count) : i == 0;
            eng::Object& mark = container->CreateChild(fmt::format("Mark{}", i));
            auto& rect = mark.AddComponent<eng::ui::RectTransform>();
            const float x = count > 0 ? static_cast<float>(i) / static_cast<float>(count) : 0.5f;
            rect.anchorMin = rect.anchorMax = {x, 0.5f};
            rect.sizeDelta = {4, outer ? 30.0f : 30.0f * kMinorMarkHeight};
            auto& image = mark.AddComponent<eng::ui::Image>();
            image.color = outer ? eng::Color{1, 1, 1, 1} : kMinorMarkColour;
        }
    }
    if (auto* middle = m_middleMark.Get()) middle->SetActive(shownMiddle);
    if (auto* right = m_rightMark.Get()) right->SetActive(shownRight);
}

void StaffManagementEntryUI::OnAddButtonPress() {
    SetIncrement(m_incrementIdx + 1);
}

void StaffManagementEntryUI::OnMinusButtonPress() {
    SetIncrement(m_incrementIdx - 1);
}

// SetIncrement moves the slider itself, and the flag keeps a change event raised by that from
// starting another SetIncrement. The value is a float, so it is rounded: 1.9999 becomes 2, where a
// plain cast would give 1.
void StaffManagementEntryUI::OnValueChanged(float value) {
    if (!m_settingSlider) SetIncrement(static_cast<int>(std::lround(value)));
}

// Buttons and slider both end here. The action runs before any member changes, so when it is
// refused the index and the labels keep their earlier values.
void StaffManagementEntryUI::SetIncrement(int value) {
    // Without a staff manager the row still follows the player's hand; it has nothing to keep.
    if (GlobalController::StaffManager() && !ChangeStaffSettingAction(m_data, value).Run()) return;
    m_incrementIdx = value;
    if (auto* slider = m_slider.Get()) {
        m_settingSlider = true;
        slider->SetValue(static_cast<float>(value));
        m_settingSlider = false;
    }
    UpdateUI();
}

// Rating types pick a word by ratingIndex, clamped to 0 to 6, so 8 reads as the last word; INT
// ignores it and prints the increment. INVALID gives an empty label.
std::string StaffManagementEntryUI::EffectText(EffectType type, int ratingIndex, bool right) const {
    const int i = m_incrementIdx;
    const auto rating = [ratingIndex](const std::array<const char*, 7>& words) {
        return Orlu::Utils::TranslationOrKey(words[static_cast<std::size_t>(std::clamp(ratingIndex, 0, 6))]);
    };
    switch (type) {
        case EffectType::VALUE:
            return rating(m_valueLocStrings);
        case EffectType::RATE:
            return rating(m_rateLocStrings);
        case EffectType::INT:
            // Increment 3 shows as -3 on the left and +3 on the right.
            if (m_data.m_type == Type::INCREASE_ONLY) return fmt::format("{}{}", right ? '+' : '-', i);
            // A negative number brings its own sign, so only the right side at 0 or above gets a
            // plus: 2 shows as 2 and +2, while -2 shows as -2 on both sides.
            return right && i >= 0 ? fmt::format("+{}", i) : fmt::format("{}", i);
        case EffectType::INVALID:
            break;
    }
    return "";
}

void StaffManagementEntryUI::UpdateUI() {
    if (m_data.m_type == Type::MID_POINT)
        UpdateMidPoint();
    else if (m_data.m_type == Type::INCREASE_ONLY)
        UpdateIncreaseOnly();
    else
        eng::Log::Error("Invalid Staff Management Type");
}

void StaffManagementEntryUI::UpdateMidPoint() {
    const int i = m_incrementIdx;
    // The increment is shifted so that 0 lands on the neutral index 3, and a flip mirrors it. At
    // increment -2 an unflipped side gets 1, worse than neutral, and a flipped side gets 5,
    // better.
    const int leftRating = m_data.m_flip1 ? 3 - i : 3 + i, rightRating = m_data.m_flip2 ? 3 - i : 3 + i;
    SetText(m_leftLabel.Get(), EffectText(m_data.m_incrementEffectType1, leftRating, false));
    SetText(m_rightLabel.Get(), EffectText(m_data.m_incrementEffectType2, rightRating, true));
    // This colours both labels, so it has to come before the rated ones get their own colour.
    Colour(i > 0 ? 1 : (i < 0 ? -1 : 0));
    // A rating word says itself whether it is good: its colour follows it, not the slider.
    if (IsRated(m_data.m_incrementEffectType1))
        if (auto* label = m_leftLabel.Get()) label->color = RatingColour(leftRating);
    if (IsRated(m_data.m_incrementEffectType2))
        if (auto* label = m_rightLabel.Get()) label->color = RatingColour(rightRating);
    // SetIncrement does not clamp, so turning a button off at its end of the range is what stops a
    // press from stepping past it.
    if (auto* minus = m_minusButton.Get()) minus->interactable = i > -Half();
    if (auto* add = m_addButton.Get()) add->interactable = i < Half();
}

void StaffManagementEntryUI::UpdateIncreaseOnly() {
    const int i = m_incrementIdx;
    SetText(m_leftLabel.Get(), EffectText(m_data.m_incrementEffectType1, i, false));
    SetText(m_rightLabel.Get(), EffectText(m_data.m_incrementEffectType2, i, true));
    // Against the exact middle: an odd slider has no neutral step.
    const int twice = 2 * i;
    // With 5 increments step 2 gives 4 against 5, so the left side is the good one, and step 3
    // gives 6, so the right is. With 4 increments step 2 is neutral.
    Colour(twice > m_data.m_increments ? 1 : (twice < m_data.m_increments ? -1 : 0));
    if (auto* minus = m_minusButton.Get()) minus->interactable = i > 0;
    if (auto* add = m_addButton.Get()) add->interactable = i < m_data.m_increments;
}

bool StaffManagementEntryUI::IsRated(EffectType type) {
    return type == EffectType::VALUE || type == EffectType::RATE;
}

eng::Color StaffManagementEntryUI::RatingColour(int ratingIndex) const {
    return ratingIndex > 3 ? m_greenColour : (ratingIndex < 3 ? m_redColour : kNeutralColour);
}

// sign > 0: the right-hand effect is the good one now; < 0: the left; 0: neither.
void StaffManagementEntryUI::Colour(int sign) {
    const eng::Color right = sign > 0 ? m_greenColour : (sign < 0 ? m_redColour : kNeutralColour);
    const eng::Color left = sign > 0 ? m_redColour : (sign < 0 ? m_greenColour : kNeutralColour);
    if (auto* label = m_rightLabel.Get()) label->color = right;
    if (auto* label = m_leftLabel.Get()) label->color = left;
}

}  // namespace Caramora
