#include <gtest/gtest.h>
#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "src/core/Utils.h"
#include "src/staff/StaffManagementEntryUI.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "tests/economy/EconomyWorld.h"

namespace {

using Caramora::StaffManagementData;
using Caramora::StaffManagementEntryUI;
using IT = StaffManagementData::IncrementType;
using economy_tests::EconomyWorld;
using economy_tests::StaffRecord;

TEST(StaffManager, ModifiersSumEveryRowsEffectsTimesItsIncrement) {
    EconomyWorld world;
    world.UseStaff({StaffRecord("A", IT::SWEET_VALUE, 0.1f, IT::SWEET_VALUE, 0.05f),
                    StaffRecord("B", IT::SWEET_VALUE, -0.02f, IT::RATE_OF_PRODUCTION, 0.03f),
                    StaffRecord("C", IT::ACCIDENT_RATE, 0.5f)},
                   {{"A", 2}, {"B", -3}});
    auto& staff = world.Staff();
    // A contributes to the sweet value with both of its effects, (0.1 + 0.05) * 2 = 0.3, and B
    // adds -0.02 * -3 = 0.06. The rate of production comes from B alone: 0.03 * -3 = -0.09. C has
    // no stored increment and counts as 0 until it is set below.
    EXPECT_NEAR(staff.CalculateModifier(IT::SWEET_VALUE), 0.15f * 2 + 0.06f, 1e-6);
    EXPECT_NEAR(staff.CalculateModifier(IT::RATE_OF_PRODUCTION), -0.09f, 1e-6);
    EXPECT_FLOAT_EQ(staff.CalculateModifier(IT::ACCIDENT_RATE), 0);
    staff.UpdateIncrement("C", 1);
    EXPECT_FLOAT_EQ(staff.CalculateModifier(IT::ACCIDENT_RATE), 0.5f);
    EXPECT_EQ(staff.GetIncrement("missing"), 0);
}

// A manager that was not started answers with neutral values and logs an error instead of failing.
// Increments can still be written and read back in that state.
TEST(StaffManager, BeforeTheBootThereIsNothingToAsk) {
    eng::CapturingLogSink log;
    Caramora::StaffManager staff;
    EXPECT_FLOAT_EQ(staff.CalculateModifier(IT::SWEET_VALUE), 0);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "m_staffData isn't ready!"));
    EXPECT_TRUE(staff.GetData().empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "StaffManager::GetData has null staff incremenets"));
    staff.UpdateIncrement("A", 2);
    EXPECT_EQ(staff.GetIncrement("A"), 2);
}

TEST(StaffManager, IncrementsAreTheProfilesSavedMap) {
    EconomyWorld world;
    ASSERT_FALSE(world.Data().GetCopyOfStaffManagementData().empty());
    const std::string uid = world.Data().GetCopyOfStaffManagementData()[0].m_uid;
    world.Staff().UpdateIncrement(uid, 2);
    // Reads the profile's map directly to show that the update went straight into it, with no
    // separate save step. The restart then proves that it survives.
    EXPECT_EQ(world.Profile().GetStaffManagementIncrements().at(uid), 2);
    world.Restart(5);
    EXPECT_EQ(world.Staff().GetIncrement(uid), 2);
}

class StaffRowTest : public ::testing::Test {
protected:
    EconomyWorld world;
    // Builds a row by hand in place of the menu's layout. All widgets must be assigned before
    // InitEntry, which fills them. The staff table and increments have to be set with UseStaff
    // beforehand, because the row takes its starting increment from the manager. The row belongs
    // to the scene, so the reference is valid as long as its object is.
    StaffManagementEntryUI& Row(const StaffManagementData& record) {
        eng::Object& root = eng::Runtime::Get().Scenes().ActiveScene()->CreateObject("Row");
        auto& row = root.AddComponent<StaffManagementEntryUI>();
        row.m_leftDescription = &root.CreateChild("LeftDescription").AddComponent<eng::ui::Text>();
        row.m_rightDescription = &root.CreateChild("RightDescription").AddComponent<eng::ui::Text>();
        row.m_leftLabel = &root.CreateChild("Left").AddComponent<eng::ui::Text>();
        row.m_rightLabel = &root.CreateChild("Right").AddComponent<eng::ui::Text>();
        row.m_slider = &root.CreateChild("Slider").AddComponent<eng::ui::Slider>();
        row.m_addButton = &root.CreateChild("Add").AddComponent<eng::ui::Button>();
        row.m_minusButton = &root.CreateChild("Minus").AddComponent<eng::ui::Button>();
        row.InitEntry(record);
        return row;
    }
};

TEST_F(StaffRowTest, ACentredRowClampsToItsHalfAndLabelsBothSides) {
    StaffManagementData record = StaffRecord("A", IT::SWEET_VALUE, 0.1f, IT::RATE_OF_PRODUCTION, 0.1f);
    record.m_minusEffectDesc = "STAFF_MANAGEMENT/SHIFT_PATTERN/MINUS";
    record.m_positiveEffectDesc = "STAFF_MANAGEMENT/SHIFT_PATTERN/PLUS";
    world.UseStaff({record}, {{"A", 5}});
    // Out of range counts as stored until the row is built.
    EXPECT_FLOAT_EQ(world.Staff().CalculateModifier(IT::SWEET_VALUE), 0.5f);
    auto& row = Row(record);
    // The stored 5 is pulled back to 3, the upper end of a range from -3 to 3, so the add button
    // is switched off while minus still works.
    EXPECT_EQ(row.GetIncrementIndex(), 3);
    EXPECT_FALSE(row.m_addButton->interactable);
    EXPECT_TRUE(row.m_minusButton->interactable);
    EXPECT_EQ(row.m_rightLabel->text, "+3");
    EXPECT_EQ(row.m_rightLabel->color, row.m_greenColour);
    // Three presses bring 3 down to the centre. Zero is written with a plus sign, and both the
    // label and the stored increment follow.
    for (int i = 0; i < 3; ++i) row.OnMinusButtonPress();
    EXPECT_EQ(row.m_rightLabel->text, "+0");
    EXPECT_EQ(row.m_leftLabel->color, StaffManagementEntryUI::kNeutralColour);
    EXPECT_EQ(world.Staff().GetIncrement("A"), 0);
    // Takes the slider's path instead of the buttons'. It must move the slider, the label, the
    // buttons and the stored increment together, down to the lower end where minus is switched
    // off.
    row.OnValueChanged(-3);
    EXPECT_EQ(world.Staff().GetIncrement("A"), -3);
    EXPECT_FLOAT_EQ(row.m_slider->Value(), -3);
    EXPECT_FALSE(row.m_minusButton->interactable);
    EXPECT_EQ(row.m_rightLabel->text, "-3");
    // Less of the sweets' value: red, though the slider went its way.
    EXPECT_EQ(row.m_leftLabel->color, row.m_redColour);
    // The effects' descriptions stay as the ratings change.
    EXPECT_EQ(row.m_leftDescription->text, "Quality");
    EXPECT_EQ(row.m_rightDescription->text, "Speed");
}

// The shipped rows read what their effects do: the words name where the quantity went, green when that
// is good for the player, red when it is bad, grey while the slider leaves it alone.
TEST_F(StaffRowTest, ShippedRowsReadWhatTheirEffectsDo) {
    enum Tone { Red, Grey, Green };
    const struct {
        const char* uid;
        int increment;
        const char* left;
        Tone leftTone;
        const char* right;
        Tone rightTone;
    } cases[] = {
        {"UID_ADDITIONAL_STAFF", 0, "Normal", Grey, "+0", Grey},
        {"UID_ADDITIONAL_STAFF", 1, "Poor", Red, "+1", Green},
        {"UID_SHIFT_PATTERN", 0, "Normal", Grey, "Normal", Grey},
        {"UID_SHIFT_PATTERN", 1, "Poor", Red, "High", Green},  // "+" beside Speed makes it faster
        {"UID_SHIFT_PATTERN", -3, "Excellent", Green, "Extremely low", Red},
        {"UID_SAFETY_DRILLS", 1, "Low", Green, "Low", Red},  // fewer accidents, less production
        {"UID_AIRFIELD", 0, "Normal", Grey, "Normal", Grey},
        {"UID_AIRFIELD", 6, "Extremely high", Green, "Terrible", Red},
        {"UID_PEP_TALKS", 2, "Very good", Green, "Very high", Red},
    };
    const auto& records = world.Data().GetCopyOfStaffManagementData();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.uid) + " at " + std::to_string(c.increment));
        const auto record = std::find_if(records.begin(), records.end(),
                                         [&](const StaffManagementData& r) { return r.m_uid == c.uid; });
        ASSERT_NE(record, records.end());
        world.Staff().UpdateIncrement(c.uid, c.increment);
        auto& row = Row(*record);
        const auto colour = [&row](Tone tone) {
            return tone == Red ? row.m_redColour
                               : (tone == Green ? row.m_greenColour : StaffManagementEntryUI::kNeutralColour);
        };
        EXPECT_EQ(row.m_leftLabel->text, c.left);
        EXPECT_EQ(row.m_leftLabel->color, colour(c.leftTone));
        EXPECT_EQ(row.m_rightLabel->text, c.right);
        EXPECT_EQ(row.m_rightLabel->color, colour(c.rightTone));
    }
}

TEST_F(StaffRowTest, AnIncreaseOnlyRowRunsFromZero) {
    StaffManagementData record = StaffRecord("B", IT::SWEET_VALUE, -0.03f, IT::RATE_OF_PRODUCTION, 0.04f);
    record.m_type = StaffManagementData::Type::INCREASE_ONLY;
    record.m_increments = 5;
    world.UseStaff({record}, {{"B", -2}});
    auto& row = Row(record);
    EXPECT_EQ(row.GetIncrementIndex(), 0);
    EXPECT_FALSE(row.m_minusButton->interactable);
    EXPECT_EQ(row.m_rightLabel->text, "+0");
    EXPECT_EQ(row.m_rightLabel->color, StaffManagementEntryUI::kNeutralColour);
    for (int i = 0; i < 5; ++i) row.OnAddButtonPress();
    EXPECT_FALSE(row.m_addButton->interactable);
    EXPECT_EQ(row.m_rightLabel->text, "+5");
    EXPECT_EQ(row.m_rightLabel->color, row.m_greenColour);
    EXPECT_NEAR(world.Staff().CalculateModifier(IT::RATE_OF_PRODUCTION), 0.2f, 1e-6);
}

// What counts is the accident rate on leaving compared with the rate on entering, not whether a
// button was pressed: plus followed by minus leaves the schedule alone.
TEST(FactoryManagementPage, LeavingItAfterTheAccidentRateChangedReschedulesTheNextAccident) {
    const struct {
        const char* what;
        int presses;
        bool rescheduled;
    } cases[] = {{"accident rate changed", 1, true}, {"changed and changed back", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EconomyWorld world;
        // Opens the upgrades menu on page index 2, the same page as in the object path below. The
        // frame after it gives the menu time to build its rows.
        Caramora::FullScreenMenuContainer::Show(Caramora::FullScreenMenuArgs(Caramora::eUpgradesMenu, 2));
        world.Frames(1);
        const auto& records = world.Data().GetCopyOfStaffManagementData();
        // Searches for a record that affects the accident rate on either side, so the test does
        // not depend on the order of the table.
        const auto accidentRow =
            std::find_if(records.begin(), records.end(), [](const StaffManagementData& r) {
                return r.m_incrementType1 == IT::ACCIDENT_RATE || r.m_incrementType2 == IT::ACCIDENT_RATE;
            });
        ASSERT_NE(accidentRow, records.end());
        // Rows are named after their record's id, so the id completes the path.
        eng::Object* row = eng::Runtime::Get().Find(
            "MenuManager/FullScreenMenuContainer/PageView/Pages/Page2/Viewport/Content/" +
            accidentRow->m_uid);
        ASSERT_NE(row, nullptr);
        auto* entry = row->GetComponent<StaffManagementEntryUI>();
        const auto scheduled = world.Accidents().GetTimeWhenNextAccident();
        // A new schedule counts from the current time. Moving the clock first means that even an
        // identical delay would give a different due time, so a reschedule cannot pass unnoticed
        // that way.
        world.Test().Clock().Advance(5);
        entry->m_addButton->onClick.Invoke();
        if (c.presses > 1) entry->m_minusButton->onClick.Invoke();
        EXPECT_EQ(world.Staff().GetIncrement(accidentRow->m_uid), c.presses == 1 ? 1 : 0);
        // Closing the menu is what triggers the comparison; the pressed buttons alone do not
        // reschedule.
        world.Menus().RemoveFullScreenMenuFromStack();
        world.Frames(1);
        EXPECT_EQ(world.Accidents().GetTimeWhenNextAccident() != scheduled, c.rescheduled);
    }
}

}  // namespace
