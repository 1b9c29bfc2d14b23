/*
 * Gives the engine tests a component whose hooks append their names to a journal owned by the
 * test, so that the order across several components can be compared as one list.
 */
#pragma once
// A component that writes each lifecycle call it receives into a shared journal.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace testing_support {

class Recorder : public eng::Component {
public:
    explicit Recorder(std::vector<std::string>* journal, std::string label = "")
        : m_journal(journal), m_label(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Only counted and never logged, since the number of fixed steps per frame varies with the
    // frame length.
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        ++updates;
        // Off by default, so that running many frames does not flood the journal.
        if (logUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    int updates = 0;
    int fixedUpdates = 0;
    bool logUpdates = false;

private:
    // With the label "a" Awake is written as "a:Awake"; without a label just as "Awake".
    void Note(const char* what) { m_journal->push_back(m_label.empty() ? what : m_label + ":" + what); }
    // Not owned. It must outlive the component, which still writes OnDisable and OnDestroy during
    // teardown.
    std::vector<std::string>* m_journal;
    std::string m_label;
};

}  // namespace testing_support
