#include "engine/script/UiFit.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSizes.h"
#include "engine/ui/UiWalk.h"

namespace eng {
namespace {

using ui::Rect;

// What the sums of canvas units and zooms round away (pixels).
constexpr float kRounding = 0.5f;

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// `inner` within `outer`, allowing `slack` pixels on every side.
bool Within(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

Rect ScreenRect() {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

std::string Where(const Rect& r) {
    return fmt::format("x {:.0f}..{:.0f}, y {:.0f}..{:.0f} from the bottom left", r.x, r.xMax(), r.y,
                       r.yMax());
}

}  // namespace

const Font* UiFit::FaceFor(bool heading, std::string& error) {
    if (!m_loaded) {
        m_loaded = true;
        m_interface = Font::Load(m_contentRoot / "Fonts" / Font::kInterfaceFile);
        m_heading = Font::Load(m_contentRoot / "Fonts" / Font::kHeadingFile);
    }
    if (!m_interface) {
        error = "cannot read the interface font in " + (m_contentRoot / "Fonts").string();
        return nullptr;
    }
    return heading && m_heading ? m_heading.get() : m_interface.get();
}

std::optional<std::vector<std::string>> UiFit::CutText(const Runtime& runtime, std::string& error) {
    std::vector<std::string> found;
    for (const ui::UiElement& e : ui::UiWalk::Collect(runtime)) {
        const auto* text = e.graphic->As<ui::Text>();
        if (!text || !ui::UiSizes::HasWords(*text) || !ui::UiSizes::Seen(e) || e.canvas->followsWorld)
            continue;
        const Font* face = FaceFor(text->heading, error);
        if (!face) return std::nullopt;
        const ui::UiDrawCommand cmd = ui::UiRenderer::TextCommand(*text, e);
        const std::vector<TextQuad> quads = TextLayout::Layout(*face, cmd);
        if (quads.empty()) continue;
        Rect ink = quads.front().rect;
        for (const TextQuad& q : quads) ink = Union(ink, q.rect);
        // A mask that hides part of the rectangle is a list scrolled part of the way: not a fault.
        const bool masked = !Within(ScreenRect(), e.clip, kRounding);
        const bool scrolled = masked && !Within(e.rect, e.clip, kRounding);
        const char* how = nullptr;
        const float down = kTextSlack + kLineSlack * cmd.fontSize;
        if (!Within(ink,
                    {e.rect.x - kTextSlack, e.rect.y - down, e.rect.width + 2 * kTextSlack,
                     e.rect.height + 2 * down},
                    0))
            how = "runs out of its rectangle";
        else if (!scrolled && !Within(ink, ScreenRect(), kRounding))
            how = "runs off the screen";
        else if (!scrolled && !Within(ink, e.clip, kRounding))
            how = "is cut by the mask around it";
        if (how)
            found.push_back(
                fmt::format("{} \"{}\" {} (letters at {}; its rectangle x {:.0f}..{:.0f}, y {:.0f}..{:.0f})",
                            ui::UiSizes::PathOf(text->gameObject()), ui::RichText::Plain(text->text), how,
                            Where(ink), e.rect.x, e.rect.xMax(), e.rect.y, e.rect.yMax()));
    }
    return found;
}

std::optional<int> UiFit::Lines(const Runtime& runtime, const Object& object, std::string& error) {
    for (const ui::UiElement& e : ui::UiWalk::Collect(runtime)) {
        const auto* text = e.graphic->As<ui::Text>();
        if (!text || &text->gameObject() != &object || !ui::UiSizes::Seen(e)) continue;
        const Font* face = FaceFor(text->heading, error);
        if (!face) return std::nullopt;
        return TextLayout::LineCount(*face, ui::UiRenderer::TextCommand(*text, e));
    }
    error = "it shows no text";
    return std::nullopt;
}

std::vector<std::string> UiFit::Crowded(const Runtime& runtime, const std::vector<const Object*>& pieces,
                                        float gap) {
    std::map<const Object*, std::size_t> index;
    for (std::size_t i = 0; i < pieces.size(); ++i) index.emplace(pieces[i], i);
    // Where each piece is drawn, and the part of that seen: what a scroll view clips away crowds nothing.
    std::vector<std::optional<Rect>> drawn(pieces.size()), seen(pieces.size());
    const auto add = [](std::optional<Rect>& to, const Rect& rect) { to = to ? Union(*to, rect) : rect; };
    for (const ui::UiElement& e : ui::UiWalk::Collect(runtime)) {
        // An empty label draws nothing where its rectangle is.
        const auto* text = e.graphic->As<ui::Text>();
        if (!ui::UiSizes::Seen(e) || (text && !ui::UiSizes::HasWords(*text))) continue;
        for (const Object* o = &e.graphic->gameObject(); o; o = o->Parent()) {
            const auto it = index.find(o);
            if (it == index.end()) continue;
            add(drawn[it->second], e.rect);
            add(seen[it->second], e.rect.Intersect(e.clip));
            break;
        }
    }
    std::vector<std::string> found;
    const auto name = [&pieces](std::size_t i) { return ui::UiSizes::PathOf(*pieces[i]); };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!drawn[i]) continue;
        if (!Within(*drawn[i], ScreenRect(), kRounding))
            found.push_back(name(i) + " leaves the screen (" + Where(*drawn[i]) + ")");
        const Rect& a = *seen[i];
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            if (!seen[j]) continue;
            const Rect& b = *seen[j];
            const float apart =
                std::max(std::max(b.x - a.xMax(), a.x - b.xMax()), std::max(b.y - a.yMax(), a.y - b.yMax()));
            if (apart + kRounding < gap)
                found.push_back(fmt::format("{} and {} are {:.1f} px apart ({} and {})", name(i), name(j),
                                            apart, Where(a), Where(b)));
        }
    }
    return found;
}

}  // namespace eng
