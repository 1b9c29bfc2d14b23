#pragma once
// What a save version means: the one list of the profile's save versions, each with its reason, the
// oldest version still readable, and the migration that lifts a save from each version to the next.
// The file's byte framing (SaveFileFormat) and the single value's encoding (SaveValue) carry their
// own layout numbers; those describe bytes only, never what the keys hold.

#include <cstdint>
#include <map>
#include <string>

namespace Orlu {

class SaveVersions {
public:
    using Map = std::map<std::string, std::string>;

    // Append-only. A new version adds its constant with a one-line reason, its step in Migrations()
    // (SaveVersions.cpp), raises kCurrent, and commits a save file of the version it replaces as a
    // fixture under tests/persistence/fixtures/ with a test that loads it with its progress.
    static constexpr int kKeyedStore = 2;           // every field under its own key in the checksummed file
    static constexpr int kPurchasesKeepValues = 3;  // purchases keep what was paid for
    static constexpr int kEfficiencyWindow = 4;  // the efficiency window, tap points and competition moment
    static constexpr int kCurrent = kEfficiencyWindow;
    static constexpr int kMinimumReadable = kKeyedStore;

    enum class Fit { Current, Older, Newer, TooOld };
    static Fit FitOf(int version);
    // Lifts `map` from `version` to kCurrent one step at a time; `version` must be readable.
    static void Migrate(Map& map, int version);
};

}  // namespace Orlu
