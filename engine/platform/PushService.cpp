#include "engine/platform/PushService.h"

namespace eng {
namespace {

std::unique_ptr<PushService>& Slot() {
    static std::unique_ptr<PushService> service;
    return service;
}

}  // namespace

PushService* PushService::Installed() {
    return Slot().get();
}

void PushService::Install(std::unique_ptr<PushService> service) {
    Slot() = std::move(service);
}

}  // namespace eng
