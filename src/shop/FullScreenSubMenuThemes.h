#pragma once
// The shop's themes page: the island themes two to a row, then the scientist themes starting on a row
// of their own (an empty cell follows an odd number of island themes).

#include <string>
#include <vector>

#include "src/ui/FullScreenSubMenuBase.h"

namespace Caramora {

class FullScreenSubMenuThemes : public FullScreenSubMenuBase {
public:
    static constexpr int kCellsPerRow = 2;
    enum class Cell { Island, Filler, Scientist };

    // Set up in the template.
    std::string m_entryPrefabPath;
    eng::Prefab m_rowPrefab;
    eng::Vec2 m_cellSize;

    void BuildMenu() override;

    // The page's cells in order.
    static std::vector<Cell> Cells(std::size_t islandThemes, std::size_t scientistThemes);
};

}  // namespace Caramora
