#pragma once
// Lays the switched-on children out in equal cells, row by row from the top-left corner. With
// columns > 0 the grid has that many columns; otherwise as many as fit the width.

#include "engine/math/Vec3.h"
#include "engine/ui/LayoutGroup.h"

namespace eng::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 cellSpacing{0, 0};
    int columns = 0;

    int ColumnCount() const;

protected:
    void Apply(const Rect& own, const Rect& parent) override;
    void AddSettings(std::vector<std::uint32_t>& out) const override;

private:
    int ColumnsIn(const Rect& own) const;
};

}  // namespace eng::ui
