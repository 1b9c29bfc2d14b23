#pragma once
// A lockable item (an upgrade row, a tab): while the tutorial locks its category and has not exempted
// its identifier, the item shows a lock marker, and the callback hears every change.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/tutorial/FtueTypes.h"

namespace Caramora {

class UIFtueLockControl : public eng::Component {
public:
    // Set up in the scene.
    FtueLockArgs m_lockArg = FtueLockArgs::Invalid;
    std::string m_linkedUID;  // empty: never locked
    eng::Handle<eng::Object> m_lockObject;
    std::function<void()> m_lockStatusChangedAction;

    void Start() override;
    void Update() override;
    bool IsLocking() const { return m_lockStatus; }

private:
    bool m_lockStatus = false;
};

}  // namespace Caramora
