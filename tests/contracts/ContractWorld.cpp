/*
 * Boots the game once for each ContractWorld and gives tests checked access to it. The constructor
 * runs the optional preparation, boots, steps 60 frames so the managers can come up, and then
 * stores pointers to them for the accessors. A missing manager or an unknown sweet throws, so
 * callers get references they need not test.
 */
#include "tests/contracts/ContractWorld.h"

#include <stdexcept>

#include "src/boot/Game.h"
#include "src/core/GlobalController.h"
#include "tests/common/BoughtValues.h"

namespace contract_tests {

using Caramora::GlobalController;

ContractWorld::ContractWorld(const std::function<void(const std::filesystem::path& dataDir)>& beforeBoot) {
    if (beforeBoot) beforeBoot(m_rt.DataDir());
    Caramora::Game::Boot(*m_rt);
    m_rt.Frames(60);
    m_profile = GlobalController::ProfileManager();
    m_data = GlobalController::DataManager();
    m_wallet = GlobalController::CurrencyManager();
    if (!m_profile || !m_data || !m_wallet) throw std::runtime_error("the game did not boot");
}

bool ContractWorld::SceneLoaded(const std::string& name) {
    const eng::Scene* scene = m_rt->Scenes().GetSceneByName(name);
    return scene && scene->IsLoaded();
}

const Caramora::SweetData& ContractWorld::Sweet(const std::string& uid) {
    const Caramora::SweetData* sweet = m_data->GetSweetFromUID(uid);
    if (!sweet) throw std::runtime_error("no sweet " + uid);
    return *sweet;
}

void ContractWorld::SetNetworthAndBalance(double networth, double balance) {
    // Both calls take a difference and not a target: going from 10 to 25 adds 15, and a lower
    // target passes a negative amount.
    testing_support::AddNetWorth(*m_profile, networth - m_profile->GetFactoryNetworth());
    m_wallet->ModifyStandardCurrency(balance - m_wallet->GetCurrentStandardCurrencyAmount());
}

}  // namespace contract_tests
