/*
 * Rows made through SpawnRow are remembered by handle, so a requested rebuild destroys exactly
 * those before BuildList makes the new set.
 */
#include "src/quests/RebuiltSubMenu.h"

#include "engine/core/Runtime.h"
#include "src/core/EventManager.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

}  // namespace

// Only one event name is remembered, so StopListening comes before listening to another.
void RebuiltSubMenu::Listen(const std::string& event) {
    m_event = event;
    EventManager::Instance().RegisterListener(m_event, EventCallback(this, &RebuiltSubMenu::RefreshRequested));
}

void RebuiltSubMenu::StopListening() {
    if (m_event.empty()) return;
    EventManager::Instance().UnregisterListener(m_event, EventCallback(this, &RebuiltSubMenu::RefreshRequested));
    m_event.clear();
}

void RebuiltSubMenu::RebuildIfAsked() {
    if (!m_refresh) return;
    // Lowered before building, so a refresh requested during BuildList is kept for the next call.
    m_refresh = false;
    for (eng::Handle<eng::Object>& row : m_rows)
        if (eng::Object* object = row.Get()) eng::Runtime::Get().Destroy(*object);
    m_rows.clear();
    BuildList();
}

eng::Object* RebuiltSubMenu::SpawnRow(const eng::Prefab& prefab, const std::string& what, const std::string& name) {
    // A null row is passed back without being remembered.
    eng::Object* row = Spawn(prefab ? &prefab : nullptr, what, gameObject(), name);
    if (row) m_rows.emplace_back(row);
    return row;
}

}  // namespace Caramora
