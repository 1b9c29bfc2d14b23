/*
 * Adds the quest chain, the premium grant and the jobs board to the economy test scene and counts
 * the two UI refresh events for the tests. The accessors look their component up in the runtime on
 * each call and keep no pointer. The counts live in one static map that each new world clears, so
 * two worlds alive at once would share them.
 */
#include "tests/quests/QuestWorld.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/Runtime.h"
#include "src/core/EventManager.h"

namespace quest_tests {
namespace {

// Counts every event sent while a world lives.
std::map<std::string, int>& Counts() {
    // Outlives any single world, so a listener registered by an earlier one never writes to a
    // destroyed map.
    static std::map<std::string, int> counts;
    return counts;
}

template <class T>
T& Find() {
    // Dereferenced without a check: the component must exist in the running scene.
    return *eng::Runtime::Get().FindObjectOfType<T>();
}

}  // namespace

QuestWorld::QuestWorld()
    : EconomyWorld([](eng::Scene& s) {
          eng::Object& chain = s.CreateObject("QuestManager");
          chain.AddComponent<Caramora::PremiumCurrencyGrant>();
          chain.AddComponent<Caramora::QuestManager>();
          s.CreateObject("MiniQuestManager").AddComponent<Caramora::MiniQuestManager>();
      }) {
    Counts().clear();
    for (const char* name : {"RefreshQuestUI", "RefreshJobUI"})
        Orlu::Events::EventManager::Instance().RegisterListener(
            name, Orlu::Events::EventCallback(std::function<void(const Orlu::Events::EventArg&)>(
                      [name = std::string(name)](const Orlu::Events::EventArg&) { ++Counts()[name]; })));
}

Caramora::QuestManager& QuestWorld::Quests() {
    return Find<Caramora::QuestManager>();
}

Caramora::MiniQuestManager& QuestWorld::Jobs() {
    return Find<Caramora::MiniQuestManager>();
}

Caramora::PremiumCurrencyGrant& QuestWorld::Premium() {
    return Find<Caramora::PremiumCurrencyGrant>();
}

void QuestWorld::GrowFactory() {
    // The cached factory figures are refreshed next; the purchase has to be recorded first to be
    // part of them.
    Profile().IncrementQuotePurchased({"UID_DISPENSER", 1, Caramora::Rarity::COMMON, 0, 0});
    Profile().CacheFactoryCalculationValues();
}

// Only the two events registered in the constructor are ever counted; any other name gives 0.
// Using find keeps a query from adding an entry.
int QuestWorld::Sent(const std::string& name) const {
    const auto it = Counts().find(name);
    return it == Counts().end() ? 0 : it->second;
}

Caramora::Quest MakeQuest(const std::string& uid, Type type, double target, double soft, double hard,
                          const std::string& extra) {
    using Reward = Caramora::Quest::Reward;
    Caramora::Quest q;
    q.m_uid = uid;
    // Contract level 1 is the only prerequisite, which lets a test quest start at the first pass
    // that examines it.
    q.m_preRequisites = {{Type::CONTRACT_LEVEL, 1, ""}};
    q.m_successConditions = {{type, target, extra}};
    q.m_rewards = {{Reward::Type::SOFT, soft}, {Reward::Type::HARD, hard}};
    return q;
}

std::vector<Caramora::Quest> TapQuests(int count) {
    std::vector<Caramora::Quest> quests;
    // Padding to two digits gives Q00 to Q24 for 25 quests, so the uids also sort in chain order.
    for (int i = 0; i < count; ++i) quests.push_back(MakeQuest(fmt::format("Q{:02}", i), Type::TAPS, 1e6));
    return quests;
}

}  // namespace quest_tests
