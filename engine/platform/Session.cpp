/*
 * An atomic counter shared by the whole process numbers the runs: 0 before the first Begin, then
 * 1, 2 and so on.
 */
#include "engine/platform/Session.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<std::uint64_t> g_sessions{0};
}

std::uint64_t Session::Current() {
    return g_sessions.load();
}

std::uint64_t Session::Begin() {
    return ++g_sessions;
}

}  // namespace eng
