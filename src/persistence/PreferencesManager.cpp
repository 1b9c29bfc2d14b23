#include "src/persistence/PreferencesManager.h"

#include <memory>
#include <string>

#include "engine/platform/SessionValue.h"
#include "src/core/GlobalController.h"
#include "src/persistence/PlayerStorage.h"

namespace Caramora {
namespace {

using Orlu::PlayerStorage;

// T is deduced from the fallback, and the store returns a value only as the type it was written
// as. The fallback must therefore have the type its setter stores (float or bool), or the read
// yields the fallback.
template <class T>
T Read(const char* key, T fallback) {
    T value{};
    PlayerStorage::Get(key, value, fallback);
    return value;
}

}  // namespace

PreferencesManager* PreferencesManager::Current() {
    static eng::SessionValue<std::shared_ptr<PreferencesManager>> current;
    // Tested before the kept instance, so callers get null once the controller is gone even if
    // preferences were made earlier.
    if (!GlobalController::Instance()) return nullptr;
    std::shared_ptr<PreferencesManager>& made = current.Get();
    if (!made) made = std::make_shared<PreferencesManager>();
    return made.get();
}

float PreferencesManager::MusicVolume() const {
    return Read(MusicVolumePrefString, DefaultMusicVolume);
}

void PreferencesManager::SetMusicVolume(float volume) {
    PlayerStorage::Set(MusicVolumePrefString, volume);
    if (m_volumeSink) m_volumeSink(Volume::Music, volume);
}

float PreferencesManager::SFXVolume() const {
    return Read(GlobalSFXPrefString, DefaultSFXVolume);
}

void PreferencesManager::SetSFXVolume(float volume) {
    PlayerStorage::Set(GlobalSFXPrefString, volume);
    if (m_volumeSink) m_volumeSink(Volume::SoundEffects, volume);
}

bool PreferencesManager::FpsLock() const {
    return Read(FpsLockPrefString, true);
}

void PreferencesManager::SetFpsLock(bool locked) {
    PlayerStorage::Set(FpsLockPrefString, locked);
    ApplyGraphicsSettings();
}

bool PreferencesManager::Shadows() const {
    // The default is worked out at each read and not stored, so it follows the device until the
    // player chooses.
    return Read(ShadowPrefString, !IsLowEnd());
}

void PreferencesManager::SetShadows(bool on) {
    PlayerStorage::Set(ShadowPrefString, on);
    ApplyGraphicsSettings();
}

bool PreferencesManager::ShowPaybackTime() const {
    return Read(ShowPaybackPrefString, false);
}

void PreferencesManager::SetShowPaybackTime(bool on) {
    PlayerStorage::Set(ShowPaybackPrefString, on);
}

bool PreferencesManager::PostFx() const {
    return Read(PostFxPrefString, !IsLowEnd());
}

void PreferencesManager::SetPostFx(bool on) {
    PlayerStorage::Set(PostFxPrefString, on);
    ApplyGraphicsSettings();
}

void PreferencesManager::ApplyGraphicsSettings() {
    const bool locked = FpsLock();
    // Locked gives 30 frames with vSync 0, unlocked 60 with vSync 1. The result is kept even
    // without a sink; installing one later does not replay it.
    m_lastApplied = {locked ? 30 : 60, locked ? 0 : 1, Shadows(), PostFx()};
    if (m_graphicsSink) m_graphicsSink(m_lastApplied);
}

bool PreferencesManager::IsLowEnd() const {
    // Unknown graphics memory does not count as small. The limits are strict: 2900 MB of system
    // memory and 4 processors are not low-end.
    const bool smallGpu = m_device.graphicsMemoryMb && *m_device.graphicsMemoryMb < kLowEndGraphicsMemoryMb;
    return smallGpu || m_device.systemMemoryMb < kLowEndSystemMemoryMb ||
           m_device.processorCount < kLowEndProcessorCount;
}

void PreferencesManager::Save() {
    PlayerStorage::Save();
}

}  // namespace Caramora
