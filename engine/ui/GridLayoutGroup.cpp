/*
 * Places children in equal cells and, with fitContent, sets the group's height to hold the rows.
 * Apply() and ColumnCount() share ColumnsIn(), so both use the same column rule.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

int GridLayoutGroup::ColumnCount() const {
    return ColumnsIn(RectTransform::RectOf(gameObject()));
}

int GridLayoutGroup::ColumnsIn(const Rect& own) const {
    if (columns > 0) return columns;
    // One spacing is added because n columns have only n - 1 gaps: width 320 without padding,
    // cells of 100 and spacing 10 give 330 / 110 = 3 columns.
    const float usable = own.width - padding.left - padding.right + cellSpacing.x;
    const float step = cellSize.x + cellSpacing.x;
    return step > 0 ? std::max(1, static_cast<int>(std::floor(usable / step))) : 1;
}

// Settings that Apply() reads must be listed here, or changing one alone would not cause a new
// placing.
void GridLayoutGroup::AddSettings(std::vector<std::uint32_t>& out) const {
    LayoutGroup::AddSettings(out);
    for (const float v : {cellSize.x, cellSize.y, cellSpacing.x, cellSpacing.y}) Add(out, v);
    out.push_back(static_cast<std::uint32_t>(columns));
}

void GridLayoutGroup::Apply(const Rect& own, const Rect& parent) {
    const int perRow = ColumnsIn(own);
    int index = 0;
    for (const auto& child : gameObject().Children()) {
        if (!child->ActiveSelf()) continue;
        const int row = index / perRow, column = index % perRow;
        PlaceTopLeft(*child, padding.left + static_cast<float>(column) * (cellSize.x + cellSpacing.x),
                     padding.top + static_cast<float>(row) * (cellSize.y + cellSpacing.y), cellSize.x,
                     cellSize.y);
        ++index;
    }
    // Rounds up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows.
    const int rows = (index + perRow - 1) / perRow;
    const float height = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
                         static_cast<float>(std::max(0, rows - 1)) * cellSpacing.y;
    if (fitContent) FitExtent(true, height, parent);
}

}  // namespace eng::ui
