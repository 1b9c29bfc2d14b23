#pragma once
// The fixed set of notice buttons: made once from the button template, handed out oldest-first into
// the used list (the column as shown) and taken back. When all are out, a new notice is dropped.

#include "src/core/ObjectPool.h"
#include "src/notifications/IngameNotificationEntry.h"

namespace Caramora {

class IngameNotificationPool : public Orlu::ObjectPool<IngameNotificationEntry> {
public:
    using Orlu::ObjectPool<IngameNotificationEntry>::ObjectPool;
};

}  // namespace Caramora
