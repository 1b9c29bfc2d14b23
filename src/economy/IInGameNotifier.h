#pragma once
// Raises an in-game notification whose press runs a callback. The notification manager implements
// it; a system that raises notifications is handed one.

#include <functional>

#include "src/data/CRDataTypes.h"

namespace Caramora {

class IInGameNotifier {
public:
    virtual ~IInGameNotifier() = default;
    virtual void ShowNotification(CRDataTypes::eIngameNotificationTypes type,
                                  std::function<void()> onPressed) = 0;
};

}  // namespace Caramora
