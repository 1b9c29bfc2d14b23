/*
 * Lays the themes out in rows by first planning a flat list of cells and then walking it. Cells
 * decides the order and the padding, and BuildMenu opens a row whenever the current one is full,
 * taking the next theme of the matching kind for each cell.
 */
#include "src/shop/FullScreenSubMenuThemes.h"

#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/shop/CustomisationEntry.h"

namespace Caramora {

std::vector<FullScreenSubMenuThemes::Cell> FullScreenSubMenuThemes::Cells(std::size_t islandThemes,
                                                                          std::size_t scientistThemes) {
    std::vector<Cell> cells(islandThemes, Cell::Island);
    // With 3 island and 2 scientist themes this gives three Island cells, one Filler and two
    // Scientist cells, which makes three full rows. A single filler completes the row only because
    // kCellsPerRow is 2.
    if (islandThemes % kCellsPerRow != 0) cells.push_back(Cell::Filler);
    cells.insert(cells.end(), scientistThemes, Cell::Scientist);
    return cells;
}

void FullScreenSubMenuThemes::BuildMenu() {
    DataManager* data = GlobalController::DataManager();
    const eng::Prefab* entryPrefab = Registered(m_entryPrefabPath);
    if (!data || !entryPrefab || !m_rowPrefab) return;
    const auto& island = data->GetTerrainThemeData();
    const auto& scientist = data->GetScientistThemeData();
    std::size_t nextIsland = 0, nextScientist = 0;
    eng::Object* row = nullptr;
    // Starting at a full count makes the first cell open a row, and a page without themes gets no
    // row at all.
    int inRow = kCellsPerRow;
    for (Cell cell : Cells(island.size(), scientist.size())) {
        if (inRow == kCellsPerRow) {
            row = &gameObject().CreateChild("Row" + std::to_string(gameObject().Children().size()));
            m_rowPrefab(*row);
            inRow = 0;
        }
        ++inRow;
        if (cell == Cell::Filler) {
            row->CreateChild("Filler").AddComponent<eng::ui::RectTransform>().sizeDelta = m_cellSize;
            continue;
        }
        const bool isIsland = cell == Cell::Island;
        const ThemeData& theme = isIsland ? static_cast<const ThemeData&>(island[nextIsland++])
                                          : static_cast<const ThemeData&>(scientist[nextScientist++]);
        eng::Object* made = Spawn(entryPrefab, m_entryPrefabPath, *row, theme.m_uid);
        auto* entry = made ? made->GetComponent<CustomisationEntry>() : nullptr;
        // The cell and the theme index are already counted, so a failed spawn skips one theme
        // without shifting the themes after it to the wrong data.
        if (!entry) continue;
        if (isIsland)
            entry->SetupAsIslandTheme(static_cast<const TerrainThemeData&>(theme));
        else
            entry->SetupAsScientistTheme(static_cast<const ScientistThemeData&>(theme));
    }
}

}  // namespace Caramora
