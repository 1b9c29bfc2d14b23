#include "src/scenes/BootScene.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/boosts/AdsManager.h"
#include "src/boosts/BoostsManager.h"
#include "src/competition/BaaSLeaderboardManager.h"
#include "src/competition/EfficiencyManager.h"
#include "src/competition/EfficiencyNetworthIconContainer.h"
#include "src/competition/TrophyCalculations.h"
#include "src/core/ConnectionManager.h"
#include "src/core/EventManager.h"
#include "src/core/FactorySceneLoader.h"
#include "src/core/GlobalController.h"
#include "src/core/Preloader.h"
#include "src/core/SimpleSceneTransition.h"
#include "src/core/UIFadeImage.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/online/BaaSManager.h"
#include "src/persistence/CloudSaveManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/StatsManager.h"
#include "src/quests/MiniQuestManager.h"
#include "src/quests/PremiumCurrencyGrant.h"
#include "src/quests/QuestManager.h"
#include "src/scenes/TutorialPrefabs.h"
#include "src/staff/AccidentManager.h"
#include "src/staff/EmoteStatusManager.h"
#include "src/staff/StaffManager.h"
#include "src/ui/UiBuilder.h"

namespace Caramora {
namespace {

// The rank icons, best band first, each with its upper bound in tenths of a percent.
void RankIcons(EfficiencyNetworthIconContainer& icons) {
    icons.m_EfficiencyImages = {"gem", "gem", "coin", "coin", "arrow_up", "arrow_up", "clock"};
    icons.m_EfficiencyPosition = {10, 50, 100, 250, 500, 750, 1000};
}

template <class T>
eng::Object& SwitchedOffManager(eng::Scene& scene, const char* name) {
    eng::Object& object = scene.CreateObject(name);
    object.AddComponent<T>();
    object.SetActive(false);
    return object;
}

Orlu::UI::SimpleSceneTransition& FadingLayer(eng::Object& canvas, const char* name, eng::Color colour,
                                             const char* sprite = "") {
    eng::Object& layer = canvas.CreateChild(name);
    auto& image = layer.AddComponent<eng::ui::Image>();
    image.color = colour;
    image.sprite = sprite;
    auto& fader = layer.AddComponent<Orlu::UI::UIFadeImage>();
    fader.m_TintColor = colour;
    fader.m_InitialTransparency = 1;
    return layer.AddComponent<Orlu::UI::SimpleSceneTransition>();
}

eng::ui::Text& TitleLine(eng::Object& logo, const char* name, float y, float height, const std::string& text,
                         float size) {
    eng::Object& line = logo.CreateChild(name);
    line.AddComponent<eng::ui::RectTransform>().Place({0.5f, 0.5f}, {0, y}, {540, height});
    auto& label = line.AddComponent<eng::ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = {1, 1, 1, 1};
    return label;
}

// The title card: the first factory's picture, the game's name in the rounded face and its line.
// A group on the card fades its words and picture with it.
void TitleCard(Orlu::UI::SimpleSceneTransition& logo) {
    eng::Object& card = logo.gameObject();
    card.AddComponent<eng::ui::RectTransform>().Place({0.5f, 0.5f}, {0, 40}, {600, 320});
    card.AddComponent<eng::ui::CanvasGroup>();
    eng::Object& picture = card.CreateChild("Picture");
    picture.AddComponent<eng::ui::RectTransform>().Place({0.5f, 0.5f}, {0, 90}, {110, 110});
    picture.AddComponent<eng::ui::Image>().sprite = "Factories/Factory01";
    TitleLine(card, "Title", -10, 100, "Caramora", 86).heading = true;
    TitleLine(card, "Tagline", -95, 40, "The sweets factory that never stops", 26);
}

}  // namespace

void BootScene::Build(eng::Scene& scene) {
    scene.CreateObject("GlobalController").AddComponent<GlobalController>();
    scene.CreateObject("EventManager").AddComponent<Orlu::Events::EventManager>();

    // The tables load first: everything after reads them. The profile loads the save next (the
    // statistics start from it), and the factory loader must be on before the preloader asks it for
    // the factory path, which the profile's contract decides.
    eng::Object& data = SwitchedOffManager<DataManager>(scene, "DataManager");
    // The profile subscribes to the backend session when it wakes, so the session wakes first.
    eng::Object& backend = SwitchedOffManager<BaaSManager>(scene, "BaaSManager");
    // The workers' moods wake before the profile, whose load hands them the saved moods.
    eng::Object& moods = SwitchedOffManager<EmoteStatusManager>(scene, "EmoteStatusManager");
    eng::Object& profile = SwitchedOffManager<ProfileManager>(scene, "ProfileManager");
    // After the profile, so at quit the backup follows the profile's last save.
    profile.AddComponent<CloudSaveManager>();
    // The tutorial decides at its wake, right after the profile's load, whether this is a first run.
    TutorialPrefabs::Manager(profile);
    eng::Object& stats = SwitchedOffManager<StatsManager>(scene, "StatsManager");
    // The economy's managers: they start when the profile hears "PreloaderFinished".
    eng::Object& wallet = SwitchedOffManager<CurrencyManager>(scene, "CurrencyManager");
    eng::Object& staff = SwitchedOffManager<StaffManager>(scene, "StaffManager");
    eng::Object& accidents = SwitchedOffManager<AccidentManager>(scene, "AccidentManager");
    eng::Object& boosts = SwitchedOffManager<BoostsManager>(scene, "BoostsManager");
    eng::Object& ads = SwitchedOffManager<AdsManager>(scene, "AdsManager");
    // The quest chain reads the managers above when it starts; its premium rewards go through the
    // backend.
    eng::Object& quests = SwitchedOffManager<QuestManager>(scene, "QuestManager");
    quests.AddComponent<PremiumCurrencyGrant>();
    eng::Object& jobs = SwitchedOffManager<MiniQuestManager>(scene, "MiniQuestManager");
    // The competition: the boards first (the efficiency manager subscribes to their answers), then
    // the score with its trophy countdown and rank icons.
    eng::Object& boards = SwitchedOffManager<BaaSLeaderboardManager>(scene, "LeaderboardManager");
    eng::Object& efficiency = SwitchedOffManager<EfficiencyManager>(scene, "EfficiencyManager");
    efficiency.AddComponent<TrophyCalculations>();
    RankIcons(efficiency.AddComponent<EfficiencyNetworthIconContainer>());
    eng::Object& factoryLoader = SwitchedOffManager<FactorySceneLoader>(scene, "FactorySceneLoader");
    factoryLoader.GetComponent<FactorySceneLoader>()->SetContractFactoryIndexSource(
        [] { return ProfileManager::CurrentContractFactoryIndex(); });
    eng::Object& connection = SwitchedOffManager<Orlu::ConnectionManager>(scene, "ConnectionManager");

    eng::Object& canvas = scene.CreateObject("BootCanvas");
    // Drawn over everything the scenes load beneath it until it fades away.
    UiBuilder::Canvas(canvas, 100);
    auto& sky = FadingLayer(canvas, "SkyBackground", {0.53f, 0.78f, 0.96f, 1});
    auto& background = FadingLayer(canvas, "Background", {0.99f, 0.90f, 0.80f, 1});
    auto& logo = FadingLayer(canvas, "Logo", {0.85f, 0.25f, 0.45f, 1}, "rounded");
    TitleCard(logo);
    eng::Object& bar = canvas.CreateChild("LoadingBar");
    auto& barImage = bar.AddComponent<eng::ui::Image>();
    barImage.color = {1.0f, 0.75f, 0.2f, 1};
    barImage.fillAmount = 0;
    bar.AddComponent<eng::ui::RectTransform>().Place({0.5f, 0.2f}, {}, {640, 24});

    auto& preloader = scene.CreateObject("Preloader").AddComponent<Preloader>();
    preloader.m_LoadOrderManagers = {&data,   &backend,    &moods,         &profile,   &stats,  &wallet,
                                     &staff,  &accidents,  &boosts,        &ads,       &quests, &jobs,
                                     &boards, &efficiency, &factoryLoader, &connection};
    preloader.m_SkyBackgroundTransitionImage = &sky;
    preloader.m_LogoTransitionImage = &logo;
    preloader.m_BackgroundTransition = &background;
    preloader.m_loadingBar = &barImage;
    preloader.m_objectsToDestroyStartOfTransition = {&bar};
    preloader.m_objectsToDestroyAfterDelay = {&canvas};
}

}  // namespace Caramora
