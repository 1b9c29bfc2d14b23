#pragma once
// The OpenAL functions the sound device uses, found in libopenal when sound is first opened.

#include <AL/al.h>
#include <AL/alc.h>

#include <string>

// clang-format off
#define CARAMORA_OPENAL_FUNCTIONS(X)                                                                    \
    X(alBufferData) X(alDeleteBuffers) X(alDeleteSources) X(alDistanceModel) X(alGenBuffers)            \
    X(alGenSources) X(alGetSourcei) X(alListener3f) X(alListenerf) X(alListenerfv) X(alSource3f)        \
    X(alSourcePause) X(alSourcePlay) X(alSourceStop) X(alSourcef) X(alSourcei) X(alcCloseDevice)        \
    X(alcCreateContext) X(alcDestroyContext) X(alcMakeContextCurrent) X(alcOpenDevice)                  \
    X(alcProcessContext) X(alcSuspendContext)
// clang-format on

namespace eng {

struct OpenAlApi {
#define CARAMORA_OPENAL_SLOT(name) decltype(&::name) name = nullptr;
    CARAMORA_OPENAL_FUNCTIONS(CARAMORA_OPENAL_SLOT)
#undef CARAMORA_OPENAL_SLOT

    // Loaded once; null, with the reason, when OpenAL is not installed.
    static const OpenAlApi* Get(std::string& error);
};

}  // namespace eng
