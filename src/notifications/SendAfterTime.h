#pragma once
// The moment a reminder is to be delivered, as the push request's "send_after" carries it: one fixed
// form, whatever the device's language, e.g. "2026-12-23 10:00:00 GMT+0000".

#include <string>

#include "engine/platform/DateTime.h"

namespace Caramora {

class SendAfterTime {
public:
    static std::string Format(const eng::DateTime& utc);
};

}  // namespace Caramora
