#pragma once
// A full-screen page whose rows are made again when an event asks for it: the event only raises a
// flag, so several refreshes in one frame cost one rebuild on the next frame.

#include <string>
#include <vector>

#include "src/core/IEventManager.h"
#include "src/ui/FullScreenSubMenuBase.h"

namespace Caramora {

class RebuiltSubMenu : public FullScreenSubMenuBase {
public:
    void RefreshRequested(const Orlu::Events::EventArg& = {}) { m_refresh = true; }

protected:
    virtual void BuildList() = 0;
    // Starts and stops listening to `event` (the page's refresh event).
    void Listen(const std::string& event);
    void StopListening();
    // Destroys the rows made and makes them again when a refresh was asked for.
    void RebuildIfAsked();
    // Makes one row from `prefab` and keeps it for the next rebuild.
    eng::Object* SpawnRow(const eng::Prefab& prefab, const std::string& what, const std::string& name);

private:
    std::vector<eng::Handle<eng::Object>> m_rows;
    std::string m_event;
    bool m_refresh = false;
};

}  // namespace Caramora
