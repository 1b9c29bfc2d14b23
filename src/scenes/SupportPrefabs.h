#pragma once
// The feedback form's template, and the feedback and rating requests and the update gate of the
// global scene with what they read and open.

#include <functional>

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace Caramora {

class IInGameNotifier;
class TopBarController;
struct NoticePopup;

class SupportPrefabs {
public:
    static void BuildFeedbackPopup(eng::Object& root);
    // The build's number and commit in a corner of `panel` (left empty without a build manifest);
    // returns the label's place.
    static eng::Object& BuildLabel(eng::Object& panel);
    static void Build(eng::Scene& scene, IInGameNotifier& notifier, TopBarController* topBar,
                      std::function<void(NoticePopup)> ask);
};

}  // namespace Caramora
