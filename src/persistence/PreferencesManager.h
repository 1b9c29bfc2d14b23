#pragma once
// The device settings the player can change (volumes, frame-rate lock, shadows, post-processing).
// It keeps no state of its own: every value lives in the save store, and the graphics settings are
// handed to whoever draws the game.

#include <functional>

#include "src/persistence/DeviceSpecs.h"

namespace Caramora {

class PreferencesManager {
public:
    static constexpr const char* MusicVolumePrefString = "MusicVolume";
    static constexpr const char* GlobalSFXPrefString = "SFXVolume";
    static constexpr const char* FpsLockPrefString = "FpsLock";
    static constexpr const char* ShadowPrefString = "Shadow";
    static constexpr const char* PostFxPrefString = "PostFx";
    static constexpr const char* ShowPaybackPrefString = "ShowPaybackTime";
    static constexpr const char* PowerSavePrefString = "PowerSaver";
    static constexpr float DefaultMusicVolume = 0.2f;
    static constexpr float DefaultSFXVolume = 0.7f;
    // Below any of these the device counts as low-end.
    static constexpr double kLowEndGraphicsMemoryMb = 900;
    static constexpr double kLowEndSystemMemoryMb = 2900;
    static constexpr int kLowEndProcessorCount = 4;

    // What the renderer is asked to do.
    struct GraphicsSettings {
        int targetFrameRate = 30;
        int vSyncCount = 0;
        bool shadows = true;
        bool postFx = true;
        friend bool operator==(const GraphicsSettings&, const GraphicsSettings&) = default;
    };
    using GraphicsSink = std::function<void(const GraphicsSettings&)>;
    enum class Volume { Music, SoundEffects };
    // Hears every volume change.
    using VolumeSink = std::function<void(Volume, float)>;

    // This run's preferences, made on first request; null once the game is quitting.
    static PreferencesManager* Current();

    explicit PreferencesManager(DeviceSpecs device = DeviceSpecs::OfThisMachine()) : m_device(device) {}

    float MusicVolume() const;
    void SetMusicVolume(float volume);
    float SFXVolume() const;
    void SetSFXVolume(float volume);
    bool FpsLock() const;
    void SetFpsLock(bool locked);
    bool Shadows() const;
    void SetShadows(bool on);
    // Quote cards say how long each quote takes to pay for itself (off unless the player asks).
    bool ShowPaybackTime() const;
    void SetShowPaybackTime(bool on);
    bool PostFx() const;
    void SetPostFx(bool on);
    void ResetMusicVolume() { SetMusicVolume(DefaultMusicVolume); }
    void ResetSFXVolume() { SetSFXVolume(DefaultSFXVolume); }

    void ApplyGraphicsSettings();
    bool IsLowEnd() const;
    void Save();

    // The window's renderer installs itself here; without one the settings are only remembered.
    void SetGraphicsSink(GraphicsSink sink) { m_graphicsSink = std::move(sink); }
    const GraphicsSettings& LastApplied() const { return m_lastApplied; }
    // The audio installs itself here, so the volumes reach it without the preferences knowing it.
    void SetVolumeSink(VolumeSink sink) { m_volumeSink = std::move(sink); }

private:
    DeviceSpecs m_device;
    GraphicsSink m_graphicsSink;
    VolumeSink m_volumeSink;
    GraphicsSettings m_lastApplied;
};

}  // namespace Caramora
