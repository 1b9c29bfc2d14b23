#pragma once
// Progress of a background scene load or unload. A load whose activation is held back stops at 0.9
// until allowSceneActivation is set.

namespace eng {

class AsyncOperation {
public:
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float m_progress = 0;
    bool m_done = false;
};

}  // namespace eng
