#pragma once
// The sugar tank beside the factory: its sugar level shows the tap reserve left, and pipes laid from
// its joints to the factory's joint show the same.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/platform/Resources.h"

namespace Caramora {

class SugarStoragePipe;

class SugarStorageLink : public eng::Component {
public:
    static constexpr const char* kPipeLinkTag = "PipeLink";
    static constexpr const char* kFactoryLinkTag = "PipeLinkFactory";
    // At or below this level the sugar is hidden.
    static constexpr float kHiddenLevel = 0.01f;

    // Set in the scene: the sugar inside the tank, and the pipe laid at each joint (one unit long).
    eng::Handle<eng::Object> m_volume;
    eng::Prefab m_cableTemplate;

    void Start() override;
    void Update() override;
    // Shows `left` (0..1) of the sugar.
    void ShowLevel(float left);
    int PipeCount() const { return static_cast<int>(m_pipes.size()); }

private:
    void LayPipes();

    std::vector<eng::Handle<SugarStoragePipe>> m_pipes;
    float m_fullHeight = 1;
};

}  // namespace Caramora
