#include "src/audio/WorldSoundReport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/audio/AudioLink.h"

namespace Caramora {
namespace {

double Rounded(float v) {
    return std::round(static_cast<double>(v) * 1000) / 1000;
}

nlohmann::json Point(eng::Vec3 v) {
    return nlohmann::json::array({Rounded(v.x), Rounded(v.y), Rounded(v.z)});
}

// "TrainCrossing/Lights": the sound's object under its parent, which tells most of them apart.
std::string Named(const eng::Object& object) {
    const eng::Object* parent = object.Parent();
    return parent ? parent->Name() + "/" + object.Name() : object.Name();
}

}  // namespace

void WorldSoundReport::Write(nlohmann::json& state) {
    struct Entry {
        const eng::AudioSource* source;
        eng::SpatialMix::Heard heard;
    };
    std::vector<Entry> heard;
    int playing = 0;
    for (const AudioLink* link : eng::Runtime::Get().FindObjectsOfType<AudioLink>()) {
        const eng::AudioSource* source = link->gameObject().GetComponent<eng::AudioSource>();
        if (!source || !source->IsPlaying()) continue;
        ++playing;
        if (const eng::SpatialMix::Heard h = source->Heard(); h.gain > 0) heard.push_back({source, h});
    }
    std::stable_sort(heard.begin(), heard.end(),
                     [](const Entry& a, const Entry& b) { return a.heard.gain > b.heard.gain; });
    nlohmann::json loudest = nlohmann::json::array();
    for (std::size_t i = 0; i < std::min(heard.size(), kListed); ++i)
        loudest.push_back({{"name", Named(heard[i].source->gameObject())},
                           {"gain", Rounded(heard[i].heard.gain)},
                           {"pan", Rounded(heard[i].heard.pan)},
                           {"distance", Rounded(heard[i].heard.distance)}});
    state[kStateReportName] = {{"listener", Point(eng::AudioDevice::Current().Listener().position)},
                               {"worldSoundsPlaying", playing},
                               {"worldSoundsHeard", heard.size()},
                               {"loudestWorldSound", loudest.empty() ? nlohmann::json() : loudest[0]},
                               {"loudestWorldSounds", loudest}};
}

}  // namespace Caramora
