/*
 * Keeps the crates shown in step with the sweet count: a changed count and a new set of crates
 * both end in RefreshCrates. The crates arrive through an event that carries their parent object,
 * and the count is kept when they are replaced.
 */
#include "src/world/PackagingRoomManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

}  // namespace

void PackagingRoomManager::Awake() {
    EventManager::Instance().RegisterListener(
        EventNames::m_PackagingRoomSpawned,
        EventCallback(this, &PackagingRoomManager::OnPackagingRoomSpawned));
}

void PackagingRoomManager::OnDestroy() {
    // Built from the same object and method as in Awake, so that it names the same listener.
    EventManager::Instance().UnregisterListener(
        EventNames::m_PackagingRoomSpawned,
        EventCallback(this, &PackagingRoomManager::OnPackagingRoomSpawned));
}

void PackagingRoomManager::OnPackagingRoomSpawned(const Orlu::Events::EventArg& arg) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so such an event is ignored.
    if (const auto* parent = std::any_cast<eng::Object*>(&arg); parent && *parent) SetCrates(**parent);
}

void PackagingRoomManager::SetCrates(eng::Object& parent) {
    m_crates.clear();
    for (const auto& child : parent.Children()) m_crates.emplace_back(child.get());
    m_numOfCrates = static_cast<int>(m_crates.size());
    RefreshCrates();
}

void PackagingRoomManager::SweetCountChangeBy(int v) {
    m_CurrentSweetCount = std::max(0, m_CurrentSweetCount + v);
    RefreshCrates();
}

int PackagingRoomManager::ShownCrates() const {
    return static_cast<int>(
        std::count_if(m_crates.begin(), m_crates.end(), [](const auto& c) { return c && c->ActiveSelf(); }));
}

void PackagingRoomManager::RefreshCrates() {
    if (m_numOfCrates == 0) return;
    // With 8 crates each stands for 10 sweets, so 35 sweets show 3 crates. The lower limit of 1
    // keeps the next division valid when there are more than 80 crates.
    const int per = std::max(1, kMaxSweetsForTotalCrates / m_numOfCrates);
    // A full room shows every crate (left as it was, the last crate would never show).
    const int full =
        m_CurrentSweetCount >= kMaxSweetsForTotalCrates ? m_numOfCrates : m_CurrentSweetCount / per;
    for (int j = 0; j < m_numOfCrates; ++j)
        if (eng::Object* crate = m_crates[static_cast<std::size_t>(j)].Get()) crate->SetActive(j < full);
}

}  // namespace Caramora
