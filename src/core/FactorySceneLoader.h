#pragma once
// Knows the seven factory scenes, picks the one the current contract lives in, announces when it has
// loaded (the start-up events at boot) and swaps factory scenes when a contract moves to another.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Caramora {

class FactorySceneLoader : public eng::Component {
public:
    static constexpr const char* kFactoryScenePath = "Caramora/Scenes/FactoryScenes/";

    std::string GetFactoryScenePathToLoad();
    std::string GetLoadedFactoryName() const;
    void RetrieveCurrentFactoryIndex();
    void LoadFactoryScene();
    int CurrentFactoryIndex() const { return m_currentFactoryIndex; }
    const std::vector<std::string>& FactoryNames() const { return m_factoryNames; }

    // Where the current contract's factory index comes from; the profile and the contract table
    // provide it once they exist, and until then every contract lives in the first factory.
    void SetContractFactoryIndexSource(std::function<int()> source) {
        m_contractFactoryIndex = std::move(source);
    }

    void Awake() override;
    void Update() override;

private:
    eng::Coroutine SwapFactoryScene();

    std::vector<std::string> m_factoryNames;
    int m_currentFactoryIndex = 0;
    bool m_loadingNextFactoryScene = true;
    bool m_loadingFactorySceneFromPreloader = true;
    std::function<int()> m_contractFactoryIndex;
};

}  // namespace Caramora
