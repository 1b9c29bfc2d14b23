#include "src/notifications/SendAfterTime.h"

#include <fmt/format.h>

namespace Caramora {

std::string SendAfterTime::Format(const eng::DateTime& utc) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} GMT+0000", utc.Year(), utc.Month(), utc.Day(),
                       utc.Hour(), utc.Minute(), utc.Second());
}

}  // namespace Caramora
