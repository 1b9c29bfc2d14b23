/*
 * Start hides the reward object and subscribes to the backend's user-data event. Each time that
 * event fires the flag is read again, and the object is shown or hidden to match.
 */
#include "src/economy/EarlyAccessRewards.h"

#include "engine/core/Object.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/online/BaaSManager.h"

namespace Caramora {

void EarlyAccessRewards::Start() {
    if (eng::Object* object = m_eeRewardsObject.Get()) object->SetActive(false);
    m_backend = GlobalController::BaaSManager();
    if (BaaSManager* backend = m_backend.Get())
        backend->m_OnPlayFabUserDataReturned.Add({this, &EarlyAccessRewards::CheckEarlyAccessFlag});
}

// The object and method pair has to equal the one added in Start, or the event would keep calling
// into this component.
void EarlyAccessRewards::OnDestroy() {
    if (BaaSManager* backend = m_backend.Get())
        backend->m_OnPlayFabUserDataReturned.Remove({this, &EarlyAccessRewards::CheckEarlyAccessFlag});
}

// Surrounding blanks are trimmed before the comparison, so " True " passes while "1" and an empty
// text do not.
bool EarlyAccessRewards::IsEarlyAccessValue(const std::string& value) {
    return Orlu::Utils::Lower(Orlu::Utils::Trim(value)) == "true";
}

void EarlyAccessRewards::CheckEarlyAccessFlag() {
    const BaaSManager* backend = m_backend.Get();
    eng::Object* object = m_eeRewardsObject.Get();
    if (!backend || !object) return;
    object->SetActive(IsEarlyAccessValue(backend->GetValueFromUserData(kEarlyAccessKey)));
}

}  // namespace Caramora
