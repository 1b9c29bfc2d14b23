#pragma once
// The whole game booted on a first run in a test runtime, with the managers a contract change
// touches at hand.

#include <filesystem>
#include <functional>
#include <string>

#include "src/core/StateReport.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/persistence/ProfileManager.h"
#include "tests/common/TestRuntime.h"

namespace contract_tests {

class ContractWorld {
public:
    // `beforeBoot` may prepare the data folder (table overrides, a save) before the game starts.
    explicit ContractWorld(const std::function<void(const std::filesystem::path& dataDir)>& beforeBoot = {});

    testing_support::TestRuntime& Test() { return m_rt; }
    const Caramora::StateReport& Report() const { return m_report; }
    Caramora::ProfileManager& Profile() { return *m_profile; }
    Caramora::DataManager& Data() { return *m_data; }
    Caramora::CurrencyManager& Wallet() { return *m_wallet; }
    void Frames(int count) { m_rt.Frames(count); }
    bool SceneLoaded(const std::string& name);
    const Caramora::SweetData& Sweet(const std::string& uid);
    // Sets the net worth and the balance to exact values.
    void SetNetworthAndBalance(double networth, double balance);

private:
    testing_support::TestRuntime m_rt;
    Caramora::StateReport m_report;
    Caramora::ProfileManager* m_profile = nullptr;
    Caramora::DataManager* m_data = nullptr;
    Caramora::CurrencyManager* m_wallet = nullptr;
};

}  // namespace contract_tests
