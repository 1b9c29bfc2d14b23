#include "src/audio/WorldSoundReport.h"

#include <cmath>
#include <string>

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

// "Route_truck/Truck/Engine": the sound's object under its parent, so vehicles tell apart.
std::string Named(const eng::Object& object) {
    const eng::Object* parent = object.Parent();
    return parent ? parent->Name() + "/" + object.Name() : object.Name();
}

}  // namespace

void WorldSoundReport::Write(nlohmann::json& state) {
    int playing = 0, heard = 0;
    const eng::AudioSource* loudest = nullptr;
    eng::SpatialMix::Heard best{0, 0, 0};
    for (const AudioLink* link : eng::Runtime::Get().FindObjectsOfType<AudioLink>()) {
        const eng::AudioSource* source = link->gameObject().GetComponent<eng::AudioSource>();
        if (!source || !source->IsPlaying()) continue;
        ++playing;
        const eng::SpatialMix::Heard h = source->Heard();
        if (h.gain <= 0) continue;
        ++heard;
        if (!loudest || h.gain > best.gain) loudest = source, best = h;
    }
    nlohmann::json audio{{"listener", Point(eng::AudioDevice::Current().Listener().position)},
                         {"worldSoundsPlaying", playing},
                         {"worldSoundsHeard", heard},
                         {"loudestWorldSound", nullptr}};
    if (loudest)
        audio["loudestWorldSound"] = {{"name", Named(loudest->gameObject())},
                                      {"gain", Rounded(best.gain)},
                                      {"pan", Rounded(best.pan)},
                                      {"distance", Rounded(best.distance)}};
    state[kStateReportName] = std::move(audio);
}

}  // namespace Caramora
