/*
 * Keeps a single receiver and forwards tap points to it; setting another replaces it, and an empty
 * one makes Increment do nothing.
 */
#include "src/interaction/EfficiencyTapPoints.h"

#include "engine/platform/SessionValue.h"

namespace Caramora {
namespace {

eng::SessionValue<EfficiencyTapPoints::Receiver> s_receiver;

}  // namespace

void EfficiencyTapPoints::SetReceiver(Receiver receiver) {
    s_receiver.Get() = std::move(receiver);
}

void EfficiencyTapPoints::Increment(double amount) {
    if (const Receiver& receiver = s_receiver.Get()) receiver(amount);
}

}  // namespace Caramora
