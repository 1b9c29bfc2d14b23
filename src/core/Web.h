#pragma once
// Internet reachability: fetches a well-known page and reports whether that worked.

#include <functional>
#include <string>

#include "src/core/Singleton.h"

namespace Orlu {

// Hosts the web operations that resume on later frames; created on first use.
class WebHost : public Singleton<WebHost> {};

class Web {
public:
    // Our own backend's health page would do as well; any quick, reliable page works.
    static constexpr const char* kDefaultCheckUrl = "https://clients3.google.com/generate_204";

    static void CheckConnection(std::function<void(bool)> callback, double timeoutSeconds);
    // Empty: no check is made and the connection counts as down (offline play).
    static void SetCheckUrl(std::string url);
    static const std::string& CheckUrl();

private:
    static eng::Coroutine CheckRoutine(std::string url, std::function<void(bool)> callback,
                                       double timeoutSeconds);
};

}  // namespace Orlu
