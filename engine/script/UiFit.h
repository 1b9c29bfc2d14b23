#pragma once
// Looks at the interface as drawn for what a layout made for another screen shows: letters that run
// out of their label's rectangle or off the screen, a label broken onto more lines than meant, and
// pieces of a row that leave the screen or crowd each other. Texts are measured with the faces the
// renderer draws them in, so a run without a window measures what a window would show.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Font.h"

namespace eng {

class Object;
class Runtime;

class UiFit {
public:
    // Letters may reach this far past their rectangle (pixels): the faces' side bearings; and above
    // or below it by this share of their size more (accents and descenders of a block of lines).
    static constexpr float kTextSlack = 2;
    static constexpr float kLineSlack = 0.25f;

    explicit UiFit(std::filesystem::path contentRoot) : m_contentRoot(std::move(contentRoot)) {}

    // One line for each text shown whose letters leave its rectangle, the screen, or the mask
    // around it while its rectangle is inside that mask (a row scrolled half away is not cut).
    // Labels over points of the world are left out: the camera puts them where they are.
    // Absent, with `error`, when the interface font cannot be read.
    std::optional<std::vector<std::string>> CutText(const Runtime& runtime, std::string& error);
    // The lines the text on `object` is drawn on; absent, with `error`, when it is not shown.
    std::optional<int> Lines(const Runtime& runtime, const Object& object, std::string& error);
    // One line for each piece that leaves the screen and each pair less than `gap` pixels apart. A
    // piece is what it and its children draw; pieces that draw nothing seen are left out.
    static std::vector<std::string> Crowded(const Runtime& runtime, const std::vector<const Object*>& pieces,
                                            float gap);

private:
    // The face a text is drawn in; null when the interface font cannot be read.
    const Font* FaceFor(bool heading, std::string& error);

    std::filesystem::path m_contentRoot;
    std::unique_ptr<Font> m_interface;
    std::unique_ptr<Font> m_heading;
    bool m_loaded = false;
};

}  // namespace eng
