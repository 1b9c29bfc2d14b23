#pragma once
// Where the tapped world objects hand their efficiency points (the amount of their game variable):
// the efficiency score, which lives above them, sets itself as the receiver while it runs.

#include <functional>

namespace Caramora {

class EfficiencyTapPoints {
public:
    using Receiver = std::function<void(double amount)>;
    static void SetReceiver(Receiver receiver);
    // Points for one tapped object; nothing while no score listens.
    static void Increment(double amount);
};

}  // namespace Caramora
