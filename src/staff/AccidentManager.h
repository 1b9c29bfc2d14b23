#pragma once
// Picks the next accident and when it strikes, keeps both in the save so the schedule survives
// restarts, shows the accident popup when the moment comes, and says whether one is in progress (the
// production formula cuts the rate while it is).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "src/core/IEventManager.h"
#include "src/data/AccidentDataTypes.h"
#include "src/economy/ProductionSources.h"

namespace Caramora {

class AccidentManager : public eng::Component, public IAccidentState {
public:
    static constexpr const char* kOfflineAccidentTimer = "OFFLINE_ACCIDENT_TIMER";
    static constexpr const char* kAccidentToDisplay = "ACCIDENT_TO_DISPLAY";
    // However small the staff factor, an accident is never closer than this.
    static constexpr int kMinAccidentDelaySeconds = 20;

    // Class-wide: read by the production formula without a reference.
    static inline bool m_IsAccidentActive = false;

    void Awake() override;
    void OnDestroy() override;

    // Restores the schedule from the save, then checks it.
    void PreloaderFinished();
    void GameResumed();
    void ForceNewAccident();
    bool IsAccidentActive() const override { return m_IsAccidentActive; }
    // The scheduled accident; one is picked and scheduled first when there is none.
    const AccidentDataTypes& GetCurrentAccident() override;
    std::int64_t GetTimeUntilNextAccident() const;
    std::int64_t GetTimeWhenNextAccident() const { return m_TimeWhenNextAccident; }
    void SaveAccidentData(const Orlu::Events::EventArg& evt);
    void ShowPopup();

    // The seconds until an accident of this record, for a staff ACCIDENT_RATE modifier.
    static int DrawDelay(const AccidentDataTypes& record, float accidentRateModifier);

private:
    void CheckAccidents();
    void GenerateNewAccident();
    void InvokeAccidentForFuture();
    void ShowAccidentPopup(const AccidentDataTypes& accident);

    const std::vector<AccidentDataTypes>* m_AccidentDataContainer = nullptr;
    std::optional<AccidentDataTypes> m_NextAccidentToDisplay;
    std::int64_t m_TimeWhenNextAccident = 0;
};

}  // namespace Caramora
