/*
 * Reads the system clock in milliseconds since 1970, shifted by the offset.
 */
#include "server/Clock.h"

namespace Caramora::Server {

int64_t SystemClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + m_offsetMs;
}

}  // namespace Caramora::Server
