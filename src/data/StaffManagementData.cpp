/*
 * Builds the staff settings from table rows, one per row and in the same order. Percent cells
 * become fractions, and both effect descriptions go through the localisation check.
 */
#include "src/data/StaffManagementData.h"

#include <nlohmann/json.hpp>

#include "src/data/JsonRow.h"

namespace Caramora {
namespace {

// Turns percent into a fraction: a cell of 5 is stored as 0.05.
constexpr double kPercent = 0.01;

// Only the exact upper-case text flips, as the sheet's checkboxes export it.
bool IsFlipped(const JsonRow& row, std::string_view key) {
    // Compares two optionals, so an empty one is simply unequal and gives false.
    return row.Text(key) == std::optional<std::string>("TRUE");
}

}  // namespace

std::vector<StaffManagementData> StaffManagementData::LoadTable(const nlohmann::json& rows,
                                                                const LocalisationCheck& check) {
    std::vector<StaffManagementData> settings;
    settings.reserve(rows.size());
    for (const nlohmann::json& cells : rows) {
        const JsonRow row(cells);
        StaffManagementData s;
        s.m_uid = row.TextOrEmpty("UID");
        s.m_title = row.TextOrEmpty("TITLE");
        s.m_iconPath = row.TextOrEmpty("ICON_PATH");
        const std::optional<std::string> minus = row.Text("MINUS_EFFECT_LOC_DESC");
        const std::optional<std::string> positive = row.Text("POSITIVE_EFFECT_LOC_DESC");
        // Checked as optionals, before value_or below turns an absent text into an empty one and
        // the difference is lost.
        check.Check("LoadStaffManagementData", minus, s.m_uid);
        check.Check("LoadStaffManagementData", positive, s.m_uid);
        s.m_minusEffectDesc = minus.value_or("");
        s.m_positiveEffectDesc = positive.value_or("");
        s.m_type = row.Enum("TYPE", Type::INVALID);
        s.m_increments = row.Int("INCREMENTS");
        s.m_incrementType1 = row.Enum("PT_INCREMENT_TYPE_1", IncrementType::NONE);
        s.m_incrementType2 = row.Enum("PT_INCREMENT_TYPE_2", IncrementType::NONE);
        // Scaled as a double and narrowed to float last, so rounding to float happens once.
        s.m_perTapIncrement1 = static_cast<float>(row.Double("PT_INCREMENT_1") * kPercent);
        s.m_perTapIncrement2 = static_cast<float>(row.Double("PT_INCREMENT_2") * kPercent);
        s.m_incrementEffectType1 = row.Enum("PT_INCREMENT_EFFECT_TYPE_1", IncrementEffectType::INVALID);
        s.m_incrementEffectType2 = row.Enum("PT_INCREMENT_EFFECT_TYPE_2", IncrementEffectType::INVALID);
        s.m_flip1 = IsFlipped(row, "PT_INCREMENT_FLIP_1");
        s.m_flip2 = IsFlipped(row, "PT_INCREMENT_FLIP_2");
        // Moving empties s, so this has to stay the last use of it in the loop.
        settings.push_back(std::move(s));
    }
    return settings;
}

}  // namespace Caramora
