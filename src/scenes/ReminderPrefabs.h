#pragma once
// The reminder scheduler of the global scene with what it reads, and on the desktop the push
// service it posts to (our backend's notification endpoint).

#include <functional>

namespace eng {
class Scene;
}  // namespace eng

namespace Caramora {

struct NoticePopup;

class ReminderPrefabs {
public:
    static void Build(eng::Scene& scene, std::function<void(NoticePopup)> ask);
};

}  // namespace Caramora
