#include "src/competition/LeaderboardUIController.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "src/competition/CompeteTexts.h"
#include "src/competition/EfficiencyManager.h"
#include "src/competition/LeaderboardEntry.h"
#include "src/competition/LeaderboardLists.h"
#include "src/core/GlobalController.h"

namespace Caramora {
namespace {

constexpr float kIdleButtonScale = 0.9f;
constexpr int kScrollFrames = 3;
constexpr eng::Color kActiveCaption{0, 0, 0, 1};
constexpr eng::Color kIdleCaption{0, 0, 0, 0.8f};

}  // namespace

void LeaderboardUIController::BuildMenu() {
    s_viewedEfficiencyLeaderboard = true;
    // A fresh token for each opening, so a request sent before the page was last closed stays
    // expired after it is opened again. It has to exist before the first view is requested below.
    m_alive = std::make_shared<int>(0);
    PinHeader(m_header.Get());
    if (eng::ui::Button* button = m_trophiesButton.Get())
        m_trophiesListener = button->onClick.AddListener([this] { TrophiesButtonClicked(); });
    if (eng::ui::Button* button = m_efficiencyButton.Get())
        m_efficiencyListener = button->onClick.AddListener([this] { EfficiencyButtonClicked(); });
    TrophiesButtonClicked();
}

void LeaderboardUIController::CloseMenu() {
    // Expires the weak pointers held by requests still under way, so their answers no longer touch
    // this object.
    m_alive.reset();
    if (eng::ui::Button* button = m_trophiesButton.Get()) button->onClick.RemoveListener(m_trophiesListener);
    if (eng::ui::Button* button = m_efficiencyButton.Get())
        button->onClick.RemoveListener(m_efficiencyListener);
}

void LeaderboardUIController::Update() {
    if (m_pendingScroll && m_scrollFrames-- > 0) SetScrollPosition(*m_pendingScroll);
    EfficiencyManager* efficiency = GlobalController::Get<EfficiencyManager>();
    if (eng::ui::Text* text = m_bottomText.Get(); text && efficiency)
        text->text = CompeteTexts::ClaimLine(efficiency->ResetSecondsAskingWhenPast());
}

void LeaderboardUIController::TrophiesButtonClicked() {
    ShowView(BaaSLeaderboardManager::Trophy);
}

void LeaderboardUIController::EfficiencyButtonClicked() {
    ShowView(BaaSLeaderboardManager::Efficiency);
}

void LeaderboardUIController::Highlight(eng::ui::Button* button, eng::ui::Text* caption, bool active) {
    // The idle button is drawn at 0.9 size with a fainter caption, so the chosen view stands out.
    const float scale = active ? 1 : kIdleButtonScale;
    if (button) button->gameObject().transform().localScale = {scale, scale, 1};
    if (caption) caption->color = active ? kActiveCaption : kIdleCaption;
}

void LeaderboardUIController::ShowView(BaaSLeaderboardManager::LeaderboardType type) {
    m_shown = type;
    m_aroundAnswered = false;
    ClearRows(m_topContainer.Get());
    ClearRows(m_aroundContainer.Get());
    if (eng::Object* waiting = m_waitingText.Get()) waiting->SetActive(true);
    const bool trophies = type == BaaSLeaderboardManager::Trophy;
    Highlight(m_trophiesButton.Get(), m_trophiesCaption.Get(), trophies);
    Highlight(m_efficiencyButton.Get(), m_efficiencyCaption.Get(), !trophies);
    BaaSLeaderboardManager* boards = GlobalController::Get<BaaSLeaderboardManager>();
    if (!boards) return;
    std::weak_ptr<int> alive = m_alive;
    auto answered = [this, alive, type](const BaaSLeaderboardManager::Entries* around,
                                        const BaaSLeaderboardManager::Entries* top) {
        if (!alive.expired()) Answered(type, around, top);
    };
    if (trophies)
        boards->RetrieveLeaderboardTrophyData(answered);
    else
        boards->RetrieveLeaderboardEfficiencyData(answered);
}

void LeaderboardUIController::Answered(BaaSLeaderboardManager::LeaderboardType type,
                                       const BaaSLeaderboardManager::Entries* around,
                                       const BaaSLeaderboardManager::Entries* top) {
    // A view switched since the request asked: its answer is not shown.
    if (type != m_shown) return;
    if (top) {
        FillRows(m_topContainer.Get(), *top, type);
        // The rows around the player leave out who the top list now shows.
        const BaaSLeaderboardManager* boards = GlobalController::Get<BaaSLeaderboardManager>();
        if (m_aroundAnswered && boards)
            around = type == BaaSLeaderboardManager::Trophy ? &boards->TrophyEntriesAroundPlayer()
                                                            : &boards->EfficiencyEntriesAroundPlayer();
    }
    if (around) {
        m_aroundAnswered = true;
        FillRows(m_aroundContainer.Get(), *around, type);
        ScrollToPlayer(*around);
    }
    if (eng::Object* waiting = m_waitingText.Get()) waiting->SetActive(false);
}

void LeaderboardUIController::ScrollToPlayer(const BaaSLeaderboardManager::Entries& around) {
    const BaaSLeaderboardManager* boards = GlobalController::Get<BaaSLeaderboardManager>();
    const std::string player = boards ? boards->PlayerId() : "";
    std::size_t index = 0;  // the first row when the player is not listed
    for (std::size_t i = 0; i < around.size(); ++i)
        if (!player.empty() && around[i].PlayFabId == player) index = i;
    // Rows stand one under the other below the top list; the player's row comes to the middle.
    // Scrolled over the next frames: the rows' lists size themselves after the page has measured
    // them, so the page reaches its length a frame later.
    const std::size_t rowsAbove = static_cast<std::size_t>(LeaderboardLists::kTopPlayerCountToShow) + index;
    // Leaves two rows visible above the player: with index 8 and a pitch of 100, 13 rows stand
    // above and the scroll is 1300 - 200 = 1100.
    m_pendingScroll = std::max(0.0f, static_cast<float>(rowsAbove) * m_rowPitch - m_rowPitch * 2);
    // Restarts the countdown that Update runs down; the target alone would not scroll anything.
    m_scrollFrames = kScrollFrames;
}

void LeaderboardUIController::FillRows(eng::Object* container, const BaaSLeaderboardManager::Entries& entries,
                                       BaaSLeaderboardManager::LeaderboardType type) {
    if (!container) return;
    ClearRows(container);
    // Checked after clearing, so a missing template leaves an empty list and not the rows of the
    // other view.
    if (!m_rowPrefab) return eng::Log::Error("Prefab not found: leaderboard entry");
    const BaaSLeaderboardManager* boards = GlobalController::Get<BaaSLeaderboardManager>();
    const std::string player = boards ? boards->PlayerId() : "";
    for (const PlayerLeaderboardEntry& entry : entries) {
        eng::Object& row = container->CreateChild("Entry" + std::to_string(m_spawned));
        m_rowPrefab(row);
        if (LeaderboardEntry* view = row.GetComponent<LeaderboardEntry>())
            view->SetData(entry, type, player, m_spawned);
        // Runs on across both lists and all refills, which keeps the row names distinct and gives
        // each new row its own seed for the theme picture.
        ++m_spawned;
    }
}

void LeaderboardUIController::ClearRows(eng::Object* container) {
    if (!container) return;
    for (const auto& child : container->Children()) eng::Runtime::Get().Destroy(*child);
}

}  // namespace Caramora
