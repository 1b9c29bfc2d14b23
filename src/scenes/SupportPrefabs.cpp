#include "src/scenes/SupportPrefabs.h"

#include <sys/utsname.h>

#include <fstream>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Browser.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "src/core/EventManager.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/hud/SettingsPopup.h"
#include "src/hud/TopBarController.h"
#include "src/online/BaaSManager.h"
#include "src/online/DeviceInfo.h"
#include "src/online/ServiceEndpoints.h"
#include "src/persistence/DeviceSpecs.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/ProfileManager.h"
#include "src/quests/QuestManager.h"
#include "src/scenes/PopupFrame.h"
#include "src/support/CaramoraBuildVersionCheck.h"
#include "src/support/FeedbackCheckManager.h"
#include "src/support/FeedbackPopup.h"
#include "src/support/FeedbackReport.h"
#include "src/support/RateThisAppManager.h"
#include "src/ui/MenuManager.h"

namespace Caramora {
namespace {

using eng::Object;
using UB = UiBuilder;

constexpr eng::Vec2 kFeedbackPanel{820, 660};
constexpr eng::Color kToggleOff{0.9f, 0.86f, 0.8f, 1};
constexpr const char* kStoreListingKey = "STORE_LISTING";

eng::ui::Toggle& MakeToggle(Object& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                            const std::string& text) {
    Object& node = UB::Node(parent, name, {0.5f, 0.5f}, at, size);
    UB::Panel(node, kToggleOff, "rounded");
    Object& check = UB::Node(node, "Checkmark", {0.5f, 0.5f}, {}, size);
    UB::Decoration(check, UiColors::kConfirm, "rounded");
    auto& toggle = node.AddComponent<eng::ui::Toggle>();
    toggle.checkmark = &check;
    UB::Label(node, "Text", text, 26, UiColors::kInk).raycastTarget = false;
    return toggle;
}

std::string CpuName() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    for (int i = 0; i < 64 && std::getline(in, line); ++i)
        if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos)
            return line.substr(line.find(':') + 2);
    return "Unknown";
}

FeedbackDevice Device() {
    FeedbackDevice device;
    utsname name{};
    if (uname(&name) == 0) {
        device.model = std::string(name.machine) + " desktop";
        device.os = std::string(name.sysname) + " " + name.release;
    }
    const DeviceSpecs specs = DeviceSpecs::OfThisMachine();
    device.cpuName = CpuName();
    device.cpuCount = specs.processorCount;
    device.ramMb = static_cast<long long>(specs.systemMemoryMb);
    device.vramMb = static_cast<long long>(specs.graphicsMemoryMb.value_or(0));
    device.gpuName = "Unknown";
    return device;
}

std::string BackendText(const std::string& (BaaSManager::*field)() const) {
    const BaaSManager* backend = GlobalController::BaaSManager();
    return backend ? (backend->*field)() : std::string();
}

FeedbackServices FeedbackNow() {
    FeedbackServices s;
    s.markFeedbackGiven = [] {
        if (ProfileManager* profile = GlobalController::ProfileManager()) profile->SetFeedbackGiven(true);
        if (QuestManager* quests = GlobalController::QuestManager()) quests->UpdateQuests();
    };
    s.contractLevel = [] {
        const ProfileManager* profile = GlobalController::ProfileManager();
        return profile ? profile->GetContractLevel() : 0;
    };
    s.currentQuest = [] {
        const QuestManager* quests = GlobalController::QuestManager();
        const Quest* top = quests ? quests->GetTopQuestWhichHasntBeenCompleted() : nullptr;
        return top ? top->m_uid : std::string(FeedbackReport::kNoTopQuest);
    };
    s.device = &Device;
    s.backendDeviceId = [] { return BackendText(&BaaSManager::DeviceId); };
    s.playFabId = [] { return BackendText(&BaaSManager::UserPlayfabId); };
    s.displayName = [] { return BackendText(&BaaSManager::PlayerDisplayName); };
    s.hasBackend = [] { return GlobalController::BaaSManager() != nullptr; };
    s.http = []() -> eng::HttpClient& { return eng::Runtime::Get().Http(); };
    s.feedbackUrl = ServiceEndpoints::Address(ServiceEndpoints::kFeedbackEndpoint);
    s.uploadUrl = ServiceEndpoints::Address(ServiceEndpoints::kSaveUploadEndpoint);
    eng::Runtime& runtime = eng::Runtime::Get();
    if (runtime.GetResources().LoadText(DeviceInfo::kBuildManifestResource))
        s.buildString = "Build Number : " + DeviceInfo::BuildText(runtime.GetResources());
    s.saveFile = Orlu::PlayerStorage::GetSaveFilePath();
    s.dataFolder = runtime.GetDataFolder().Root();
    s.localNow = [] { return eng::Runtime::Get().GetClock().LocalNow(); };
    return s;
}

void OpenStoreListing() {
    SettingsPopup::OpenConfiguredLink(kStoreListingKey);
}

SupportServices Services(IInGameNotifier& notifier, std::function<void(NoticePopup)> ask) {
    SupportServices s;
    s.events = &Orlu::Events::EventManager::Instance();
    s.notifier = &notifier;
    s.contractLevel = [] {
        const ProfileManager* profile = GlobalController::ProfileManager();
        return profile ? profile->GetContractLevel() : 0;
    };
    s.gameVar = [](const char* uid) -> std::optional<int> {
        const DataManager* data = GlobalController::DataManager();
        if (!data || !data->HasGameVar(uid)) return std::nullopt;
        return static_cast<int>(data->GetGameVar(uid));
    };
    s.ask = std::move(ask);
    s.openFeedback = [] { FeedbackPopup::Show(MenuArgs()); };
    s.openStoreListing = &OpenStoreListing;
    s.rated = [] {
        bool rated = false;
        Orlu::PlayerStorage::Get(RateThisAppManager::kRatedKey, rated, false);
        return rated;
    };
    s.setRated = [] {
        Orlu::PlayerStorage::Set(RateThisAppManager::kRatedKey, true);
        Orlu::PlayerStorage::Save();
    };
    return s;
}

VersionGateServices Gate(TopBarController* topBar, std::function<void(NoticePopup)> ask) {
    VersionGateServices s;
    s.events = &Orlu::Events::EventManager::Instance();
    s.version = DeviceInfo::ApplicationVersion();
    s.buildInformation = DeviceInfo::BuildText(eng::Runtime::Get().GetResources());
    s.unsupportedBuilds = []() -> std::optional<std::string> {
        const BaaSManager* backend = GlobalController::BaaSManager();
        if (!backend || !backend->TitleData()) return std::nullopt;
        return backend->GetTitleDataValue(CaramoraBuildVersionCheck::kTitleDataKey);
    };
    s.onTitleData = [subscribed = std::make_shared<Orlu::Delegate<>>(std::function<void()>())](
                        std::function<void()> call) {
        BaaSManager* backend = GlobalController::BaaSManager();
        if (!backend) return;
        backend->m_OnPlayFabTitleDataReturned.Remove(*subscribed);
        if (!call) return;
        *subscribed = Orlu::Delegate<>(std::move(call));
        backend->m_OnPlayFabTitleDataReturned.Add(*subscribed);
    };
    s.hideTopBarButtons = [bar = eng::Handle<TopBarController>(topBar)] {
        TopBarController* top = bar.Get();
        if (!top) return;
        for (eng::Object* button : {top->m_SettingsButtonContainer.Get(), top->m_ExitButtonContainer.Get()})
            if (button) button->SetActive(false);
        if (eng::ui::Button* contract = top->m_ContractButton.Get()) contract->gameObject().SetActive(false);
    };
    s.destroyAllMenus = [] {
        if (MenuManager* menus = GlobalController::MenuManager()) menus->DestroyAllMenus();
    };
    s.ask = std::move(ask);
    s.openStoreListing = &OpenStoreListing;
    s.quit = [] { eng::Runtime::Get().RequestQuit(); };
    return s;
}

}  // namespace

void SupportPrefabs::BuildFeedbackPopup(Object& root) {
    auto& popup = PopupFrame::Build<FeedbackPopup>(root, kFeedbackPanel);
    Object& panel = *popup.m_PopupTransform.Get();
    popup.m_HeaderText.Get()->text = Orlu::Utils::TranslationOrKey("QUESTS/UID_QUEST_GIVE_FEEDBACK");
    popup.m_BodyText.Get()->gameObject().SetActive(false);
    popup.m_ConfirmButtonText.Get()->text = "Send";
    popup.m_CancelButtonText.Get()->text = "Cancel";
    popup.m_SubmitButton = popup.m_ConfirmButton;
    const char* types[] = {"Gameplay", "Bug", "Other"};
    for (std::size_t i = 0; i < FeedbackPopup::kTypeCount; ++i)
        popup.m_feedbackTypeButtons[i] =
            &MakeToggle(panel, std::string("Type") + types[i], {-230 + 230.0f * static_cast<float>(i), 175},
                        {210, 60}, types[i]);
    const char* faces[] = {":'(", ":(", ":|", ":)", ":D"};
    for (std::size_t i = 0; i < FeedbackPopup::kFaceCount; ++i)
        popup.m_HappinessToggles[i] =
            &MakeToggle(panel, "Face" + std::to_string(i), {-240 + 120.0f * static_cast<float>(i), 90},
                        {100, 70}, faces[i]);
    Object& box = UB::Node(panel, "Message", {0.5f, 0.5f}, {0, -55}, {700, 150});
    UB::Panel(box, UiColors::kWhite, "rounded");
    auto& field = box.AddComponent<eng::ui::InputField>();
    field.lineType = eng::ui::LineType::MultiLine;
    field.characterLimit = 1000;
    field.textComponent = &UB::Label(box, "Text", "", 24, UiColors::kInk);
    popup.m_feedbackInputField = &field;
    popup.m_services = FeedbackNow();
}

Object& SupportPrefabs::BuildLabel(Object& panel) {
    const eng::Resources& resources = eng::Runtime::Get().GetResources();
    Object& node = UB::Node(panel, "BuildLabel", {1, 0}, {-24, 14}, {420, 28});
    auto& label = UB::Label(node, "Text", "", 16, UiColors::kInk);
    if (resources.LoadText(DeviceInfo::kBuildManifestResource)) label.text = DeviceInfo::BuildText(resources);
    return node;
}

void SupportPrefabs::Build(eng::Scene& scene, IInGameNotifier& notifier, TopBarController* topBar,
                           std::function<void(NoticePopup)> ask) {
    Object& support = scene.CreateObject("Support");
    support.AddComponent<FeedbackCheckManager>(Services(notifier, ask));
    support.AddComponent<RateThisAppManager>(Services(notifier, ask));
    support.AddComponent<CaramoraBuildVersionCheck>(Gate(topBar, ask));
    if (QuestManager* quests = GlobalController::QuestManager())
        quests->SetFeedbackOpener([] { FeedbackPopup::Show(MenuArgs()); });
}

}  // namespace Caramora
