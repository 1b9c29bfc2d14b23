#include "src/world/SceneryDensity.h"

#include <cmath>
#include <utility>

#include "src/interaction/ChargeAction.h"
#include "src/interaction/SceneryRandom.h"

namespace Caramora {

bool SceneryDensity::Kept(const eng::Object& object) const {
    if (!m_keepTutorialObjects) return false;
    const auto* charge = object.GetComponent<ChargeAction>();
    return charge && charge->m_requiredForFtue;
}

void SceneryDensity::Apply(float modifier, SceneryRandom& random) {
    if (modifier == m_lastGain) return;
    m_lastGain = modifier;
    // A fresh order each time (Fisher-Yates), so a change picks a new set to show.
    for (int i = Count() - 1; i > 0; --i)
        std::swap(m_objects[static_cast<std::size_t>(i)],
                  m_objects[static_cast<std::size_t>(random.Range(0, i + 1))]);
    const int shown = static_cast<int>(std::floor((modifier + 1) * 0.5f * static_cast<float>(Count())));
    for (int i = 0; i < Count(); ++i) {
        eng::Object* o = m_objects[static_cast<std::size_t>(i)].Get();
        if (o && !Kept(*o)) o->SetActive(i < shown);
    }
}

int SceneryDensity::ShownCount() const {
    int shown = 0;
    for (const auto& h : m_objects)
        if (const eng::Object* o = h.Get(); o && o->ActiveSelf()) ++shown;
    return shown;
}

}  // namespace Caramora
