#include "src/quests/TaskEntryUI.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "src/audio/AudioManager.h"
#include "src/core/GlobalController.h"
#include "src/core/TimeUtils.h"
#include "src/core/Utils.h"
#include "src/economy/CurrencyManager.h"
#include "src/quests/MiniQuestManager.h"
#include "src/quests/QuestActions.h"
#include "src/quests/QuestEntryUI.h"

namespace Caramora {
namespace {

constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kFaded{1, 1, 1, 0.5f};
constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr eng::Color kClear{1, 1, 1, 0};

// Like the helpers below, skips a handle that yields nothing, so a template may leave a part out.
void SetText(const eng::Handle<eng::ui::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->text = text;
}

void Show(const eng::Handle<eng::Object>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

// Visibility and usability are separate because a locked job shows its begin button without
// letting it be pressed.
void ShowButton(const eng::Handle<eng::ui::Button>& button, bool shown, bool usable) {
    if (auto* b = button.Get()) {
        b->gameObject().SetActive(shown);
        b->interactable = usable;
    }
}

}  // namespace

// The listener ids are kept because OnDestroy needs them to remove exactly these two callbacks,
// which capture this row.
void TaskEntryUI::Start() {
    if (auto* begin = m_beginJobButton.Get())
        m_beginListener = begin->onClick.AddListener([this] { BeginPressed(); });
    if (auto* collect = m_collectJobButton.Get())
        m_collectListener = collect->onClick.AddListener([this] { CollectPressed(); });
}

void TaskEntryUI::OnDestroy() {
    if (auto* begin = m_beginJobButton.Get()) begin->onClick.RemoveListener(m_beginListener);
    if (auto* collect = m_collectJobButton.Get()) collect->onClick.RemoveListener(m_collectListener);
}

void TaskEntryUI::SetInformation(int boardIndex) {
    m_ready = true;
    m_ghost = false;
    m_boardIndex = boardIndex;
    RefreshUI();
}

void TaskEntryUI::SetAsGhost(int unlockLv) {
    m_ready = true;
    m_ghost = true;
    // With -1, Job() finds nothing, so pressing a button on a locked slot has no effect.
    m_boardIndex = -1;
    m_unlockLv = unlockLv;
    RefreshUI();
}

// Null without a manager or when the index is off the board: with three jobs, indices 0 to 2 are
// valid and 3 gives null. The pointer leads into the manager's list, so callers fetch it anew
// instead of storing it.
const MiniQuestInstance* TaskEntryUI::Job() const {
    const MiniQuestManager* jobs = GlobalController::MiniQuestManager();
    if (!jobs || m_boardIndex < 0 ||
        static_cast<std::size_t>(m_boardIndex) >= jobs->GetGeneratedJobs().size())
        return nullptr;
    return &jobs->GetGeneratedJobs()[static_cast<std::size_t>(m_boardIndex)];
}

void TaskEntryUI::RefreshUI() {
    if (!m_ready) return;
    RefreshStatic();
    RefreshDynamic();
}

// When the index no longer has a job, the row keeps what it last showed.
void TaskEntryUI::RefreshStatic() {
    if (m_ghost) return RefreshGhost();
    if (const MiniQuestInstance* job = Job()) RefreshJob(*job);
}

void TaskEntryUI::RefreshGhost() {
    SetText(m_title,
            fmt::format("{0} {1}", Orlu::Utils::TranslationOrKey("JOBS/UID_JOB_SLOT_LOCKED"), m_unlockLv));
    SetText(m_lockText, std::to_string(m_unlockLv));
    if (auto* title = m_title.Get()) title->color = kWhite;
    for (const auto& object : m_lockedImages) Show(object, true);
    for (const auto& object : m_stuffToHide) Show(object, false);
    for (const auto& image : m_trimImages)
        if (auto* i = image.Get()) i->gameObject().SetActive(false);
    Show(m_lockMarker, true);
}

void TaskEntryUI::RefreshJob(const MiniQuestInstance& job) {
    SetText(m_title, fmt::format("{0}", Orlu::Utils::TranslationOrKey(job.GetLocTitleId())));
    if (job.GetIconPath() == MiniQuestInstance::kRemovedIcon)
        eng::Log::Error("This Job should of been removed already");
    else if (auto* image = m_jobImage.Get())
        image->sprite = kJobIconFolder + job.GetIconPath();
    const std::string* trim = job.GetRarity() == Rarity::LEGENDARY ? &m_legendarySprite
                              : job.GetRarity() == Rarity::EPIC    ? &m_epicSprite
                              : job.GetRarity() == Rarity::RARE    ? &m_rareSprite
                                                                   : nullptr;
    // A common job has no trim: a trim without its sprite would cover the icon with a plain square.
    for (const auto& image : m_trimImages)
        if (auto* i = image.Get()) {
            if (trim) i->sprite = *trim;
            i->gameObject().SetActive(trim != nullptr);
        }
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    const double money = job.GetSoftCurrencyReward();
    SetText(m_subinfo, QuestEntryUI::RewardLine(
                           wallet ? wallet->ConvertCurrencyToStringShortID(money) : fmt::format("{}", money),
                           job.GetHardCurrencyReward()));
    for (const auto& object : m_tempDisabledObjects) Show(object, false);
    if (auto* image = m_jobImage.Get()) image->color = kWhite;
    if (auto* box = m_rewardedBoxBackground.Get()) box->color = kWhite;
    ShowStatus(job.GetStatus(), job);
}

// The same row passes through several statuses, so each case sets both buttons, the bar, the mask
// and the timer, leaving nothing over from the previous status.
void TaskEntryUI::ShowStatus(Status status, const MiniQuestInstance& job) {
    const std::string runningTime = Orlu::TimeUtils::SecondsToTimeString(job.GetCompleteTime());
    switch (status) {
        case Status::eActive:
            Show(m_disableMask, false);
            // Emptied here; RefreshDynamic writes the time left.
            SetText(m_statusText, "");
            ShowButton(m_beginJobButton, false, false);
            Show(m_progressBar, true);
            ShowButton(m_collectJobButton, false, false);
            Show(m_timerGO, true);
            return;
        case Status::eCollectReady:
            ShowButton(m_collectJobButton, true, true);
            SetText(m_collectJobText, Orlu::Utils::TranslationOrKey("JOBS/UID_JOB_COLLECT"));
            ShowButton(m_beginJobButton, false, false);
            Show(m_progressBar, false);
            SetText(m_statusText, "");
            Show(m_disableMask, false);
            Show(m_timerGO, false);
            return;
        case Status::eAvailable:
            ShowButton(m_beginJobButton, true, true);
            SetText(m_beginJobText, Orlu::Utils::TranslationOrKey("JOBS/UID_JOB_BEGIN"));
            ShowButton(m_collectJobButton, false, false);
            Show(m_progressBar, false);
            // Before the start, the full running time stands where the countdown will be.
            SetText(m_statusText, runningTime);
            Show(m_disableMask, false);
            Show(m_timerGO, true);
            return;
        case Status::eLocked:
            SetText(m_statusText, runningTime);
            return ShowLocked();
    }
}

void TaskEntryUI::ShowLocked() {
    Show(m_disableMask, true);
    Show(m_progressBar, false);
    // Visible but not pressable.
    ShowButton(m_beginJobButton, true, false);
    SetText(m_beginJobText, Orlu::Utils::TranslationOrKey("JOBS/UID_JOB_BEGIN"));
    ShowButton(m_collectJobButton, false, false);
    Show(m_timerGO, true);
    for (const auto& object : m_tempDisabledObjects) {
        Show(object, true);
        // Objects without an image are shown with their colours untouched.
        if (auto* image = object.Get() ? object.Get()->GetComponent<eng::ui::Image>() : nullptr)
            image->color = kFaded;
    }
    if (auto* image = m_jobImage.Get()) image->color = kGrey;
    // Zero alpha makes the box background invisible while the job is locked.
    if (auto* box = m_rewardedBoxBackground.Get()) box->color = kClear;
}

void TaskEntryUI::RefreshDynamic() {
    if (!m_ready || m_ghost) return;
    const MiniQuestInstance* job = Job();
    if (!job) return;
    // RefreshStatic does not call back into this method, so handing over cannot loop.
    if (job->GetStatus() == Status::eCollectReady) return RefreshStatic();
    if (job->GetStatus() != Status::eActive) return;
    const double done = job->GetTimeRemainPercentage();
    SetText(m_statusText, fmt::format("{0}", Orlu::TimeUtils::SecondsToTimeString(job->GetTimeRemaining())));
    // The cast drops the fraction: 0.456 reads "45%" while the bar fills to 0.456, so 100% appears
    // only once the value reaches 1.
    SetText(m_progressTitle, fmt::format("{0}%", static_cast<int>(done * 100)));
    if (auto* fill = m_progressFill.Get()) fill->fillAmount = static_cast<float>(done);
}

// The status is read again at the press, since the job may have changed after the row was last
// painted. Only an available job is started.
void TaskEntryUI::BeginPressed() {
    RefreshStatic();
    const MiniQuestInstance* job = Job();
    if (job && job->GetStatus() == Status::eAvailable)
        StartJobAction(GlobalController::MiniQuestManager(), m_boardIndex).Apply();
}

void TaskEntryUI::CollectPressed() {
    RefreshStatic();
    const MiniQuestInstance* job = Job();
    if (!job || job->GetStatus() != Status::eCollectReady) return;
    // Comes after the status check, so a press that collects nothing stays silent.
    if (AudioManager* audio = GlobalController::AudioManager()) audio->PlaySFXUI(SoundClips::UiCollectReward);
    // The action receives the board index, not the job pointer fetched above.
    CollectJobAction(GlobalController::MiniQuestManager(), m_boardIndex).Apply();
}

}  // namespace Caramora
