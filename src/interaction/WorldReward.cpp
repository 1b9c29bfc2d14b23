#include "src/interaction/WorldReward.h"

#include "src/audio/AudioManager.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/economy/CollectRewardAction.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/GameCalculations.h"
#include "src/interaction/EfficiencyTapPoints.h"
#include "src/interaction/FloatingText.h"
#include "src/interaction/WorldEffects.h"
#include "src/persistence/StatsManager.h"

namespace Caramora {

float WorldReward::GameVar(const char* uid) {
    // Without the data manager the variable reads as 0, which makes BaseReward 0 as well.
    const DataManager* data = GlobalController::DataManager();
    return data ? data->GetGameVar(uid) : 0.0f;
}

double WorldReward::BaseMoney() {
    return GameCalculations::CalculateAbsoluteBaseMoney(1.0f);
}

double WorldReward::BaseReward(const char* multiplierUid) {
    return BaseMoney() * static_cast<double>(GameVar(multiplierUid));
}

void WorldReward::Pay(double amount, eng::Vec3 at, eng::Color colour) {
    // The money goes in as a collected reward, under the same rules as every other reward.
    CurrencyManager* wallet = GlobalController::CurrencyManager();
    // The text appears only if the action went through, so no amount is shown that was not paid.
    // The sound below plays either way.
    if (wallet && CollectRewardAction(amount).Run()) {
        FloatingText::Show(at, "<sprite=1> " + wallet->ConvertCurrencyToStringShortID(amount), colour,
                           kTextSeconds);
    }
    if (AudioManager* audio = GlobalController::AudioManager())
        audio->PlaySFXUI(SoundClips::GameworldGoldenTaps);
}

void WorldReward::PayVisitor(int Stats::*statistic, const char* efficiencyUid, const char* multiplierUid,
                             double spread, eng::Vec3 at, eng::Color colour) {
    Count(statistic);
    CountEfficiency(efficiencyUid);
    Pay(BaseReward(multiplierUid) * spread, at, colour);
    WorldEffects::Burst(at);
}

void WorldReward::Count(int Stats::*statistic) {
    if (StatsManager* stats = GlobalController::StatsManager()) ++(stats->Values().*statistic);
}

void WorldReward::CountEfficiency(const char* efficiencyUid) {
    EfficiencyTapPoints::Increment(static_cast<double>(GameVar(efficiencyUid)));
}

}  // namespace Caramora
