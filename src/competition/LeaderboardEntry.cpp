#include "src/competition/LeaderboardEntry.h"

#include <array>
#include <random>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "src/competition/CompeteTexts.h"
#include "src/competition/EfficiencyManager.h"
#include "src/competition/EfficiencyNetworthIconContainer.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/online/AvatarRecord.h"

namespace Caramora {
namespace {

// First, second and third place; everyone else.
constexpr std::array<eng::Color, 4> kBadges = {{{0.96f, 0.76f, 0.18f, 1},
                                                {0.75f, 0.77f, 0.80f, 1},
                                                {0.80f, 0.52f, 0.30f, 1},
                                                {0.85f, 0.25f, 0.45f, 0.92f}}};

// The picture's spread across the row is a tenth of the row template's.
constexpr float kSpotHeightScale = 0.1f;

void SetText(eng::ui::Text* label, const std::string& text) {
    if (label) label->text = text;
}

// Another player's text: what they typed is drawn as typed, never read as markup.
void SetPlainText(eng::ui::Text* label, const std::string& text) {
    if (!label) return;
    label->richText = false;
    label->text = text;
}

void Show(eng::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void LeaderboardEntry::SetData(const PlayerLeaderboardEntry& entryData,
                               BaaSLeaderboardManager::LeaderboardType leaderboardType,
                               const std::string& playerUserId, int spawnCount) {
    ShowRecord(entryData, spawnCount);
    ShowValue(entryData, leaderboardType);
    SetPlainText(m_nameText.Get(),
                 entryData.DisplayName.empty() ? entryData.PlayFabId : entryData.DisplayName);
    SetText(m_positionText.Get(), std::to_string(entryData.Position + 1));
    if (eng::ui::Image* badge = m_positionBadge.Get())
        badge->color = kBadges[static_cast<std::size_t>(std::clamp(entryData.Position, 0, 3))];
    m_isPlayer = !playerUserId.empty() && entryData.PlayFabId == playerUserId;
    Show(m_highlight.Get(), m_isPlayer);
    ShowRankIcon(entryData.Position);
}

void LeaderboardEntry::ShowRecord(const PlayerLeaderboardEntry& entryData, int spawnCount) {
    // With no record, the contract text and theme picture stay as the template set them.
    if (entryData.AvatarUrl.empty()) return;
    SetText(
        m_contractText.Get(),
        "Lv " + std::to_string(entryData.RecordValue(AvatarRecord::kContractLevelPlayfabKey).value_or(0)));
    const long long theme =
        entryData.RecordValue(AvatarRecord::kCurrentActiveThemeIndexPlayfabKey).value_or(0);
    eng::ui::Image* image = m_themeImage.Get();
    DataManager* data = GlobalController::DataManager();
    // Theme 0 is also what a missing record value becomes, so it means no picture.
    if (!image || !data || theme == 0) return;
    for (const auto& row : data->GetTerrainThemeData())
        if (row.m_index == theme && !row.m_iconPath.empty()) {
            image->sprite = row.m_iconPath;
            image->gameObject().SetActive(true);
        }
    // Each row's picture sits at its own spot, the same each time the row is made.
    std::minstd_rand spot(static_cast<unsigned>(spawnCount) + 1);
    // The seed is the spawn count plus one because minstd_rand turns a seed of 0 into 1, which
    // would give the first two rows the same spot.
    if (auto* rect = image->gameObject().GetComponent<eng::ui::RectTransform>())
        rect->anchoredPosition = {
            // The offsets add up to -10.4 to 10.4 around m_themeSpot across, and the scaled height
            // is -11 to 11. The horizontal draw comes first; swapping the two would move the
            // pictures.
            m_themeSpot + 103.3f + std::uniform_real_distribution<float>(-113.7f, -92.9f)(spot),
            std::uniform_real_distribution<float>(-110, 110)(spot) * kSpotHeightScale};
}

void LeaderboardEntry::ShowValue(const PlayerLeaderboardEntry& entryData,
                                 BaaSLeaderboardManager::LeaderboardType type) {
    const bool efficiency = type == BaaSLeaderboardManager::Efficiency;
    // Both labels are switched on every call, so exactly one of them is left visible whatever the
    // template had. The label is tested first because its object is reached through it.
    Show(m_valueText.Get() ? &m_valueText.Get()->gameObject() : nullptr, efficiency);
    Show(m_trophyText.Get() ? &m_trophyText.Get()->gameObject() : nullptr, !efficiency);
    Show(m_trophyIcon.Get(), !efficiency);
    const std::string value = CompeteTexts::Grouped(entryData.StatValue);
    SetText(efficiency ? m_valueText.Get() : m_trophyText.Get(), value);
}

void LeaderboardEntry::ShowRankIcon(int position) {
    const EfficiencyManager* efficiency = GlobalController::Get<EfficiencyManager>();
    const BaaSLeaderboardManager* boards = GlobalController::Get<BaaSLeaderboardManager>();
    const EfficiencyNetworthIconContainer* icons = efficiency ? efficiency->IconContainer() : nullptr;
    // The percentage needs the board's player count, so the manager works it out from the
    // position; without either manager or the icons the image is left alone.
    if (icons && boards) icons->ShowIcon(m_rankIcon.Get(), boards->GetPlayerTrophyRankAsPercentage(position));
}

}  // namespace Caramora
