#pragma once
// What the feedback form reads and where it sends, handed to the popup when its prefab makes it.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/platform/HttpClient.h"

namespace Caramora {

struct FeedbackDevice {
    std::string model, gpuName, os, cpuName;
    int cpuCount = 0;
    long long ramMb = 0, vramMb = 0;
};

struct FeedbackServices {
    // Sets the profile's feedback-given flag and runs one quest pass, so a feedback quest is achieved.
    std::function<void()> markFeedbackGiven;
    std::function<int()> contractLevel;
    // The uid of the first quest under way, or "No top quest".
    std::function<std::string()> currentQuest;
    std::function<FeedbackDevice()> device;
    // The backend's device identifier, the PlayFab identifier and the display name (empty when
    // unknown), and whether a backend client exists at all.
    std::function<std::string()> backendDeviceId, playFabId, displayName;
    std::function<bool()> hasBackend;
    std::function<eng::HttpClient&()> http;
    std::string feedbackUrl, uploadUrl;
    // "-1", or the build's "version number (commit)".
    std::string buildString = "-1";
    std::filesystem::path saveFile, dataFolder;
    std::function<eng::DateTime()> localNow;
};

}  // namespace Caramora
