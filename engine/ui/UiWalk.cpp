#include "engine/ui/UiWalk.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng::ui {
namespace {

// A widget on the path from the canvas down, with whether the groups above it let it be used.
struct PathWidget {
    const Object* object;
    const Selectable* selectable;
    bool usable;
};

// Transform scale grows an element and everything inside it about its centre (layout groups pin
// their children's pivots to a corner): a map from the laid-out pixels to the drawn ones, offset
// plus factor.
struct Zoom {
    Vec2 offset{};
    Vec2 factor{1, 1};

    Rect Apply(const Rect& r) const {
        return {offset.x + factor.x * r.x, offset.y + factor.y * r.y, factor.x * r.width,
                factor.y * r.height};
    }
    Zoom About(Vec2 pivot, Vec2 k) const {
        return {{offset.x + factor.x * pivot.x * (1 - k.x), offset.y + factor.y * pivot.y * (1 - k.y)},
                {factor.x * k.x, factor.y * k.y}};
    }
};

// What an element inherits from its parent.
struct Inherited {
    Rect rect;  // canvas units, as laid out
    Rect clip;  // screen pixels
    CanvasGroup::Effect groups;
    Zoom zoom;
};

class Walker {
public:
    Walker(const Canvas& canvas, float scale, std::vector<UiElement>& out)
        : m_canvas(canvas),
          m_scale(scale),
          m_minText(canvas.Root().minTextPoints * Screen::PixelsPerPoint()),
          m_minControl(canvas.Root().minControlPoints * Screen::PixelsPerPoint()),
          m_out(out) {}

    // The widgets above the canvas tint graphics under it too.
    void AddWidgetsAbove(const Object& root) {
        std::vector<const Object*> above;
        for (const Object* o = root.Parent(); o; o = o->Parent()) above.push_back(o);
        for (auto it = above.rbegin(); it != above.rend(); ++it) AddWidgets(**it, CanvasGroup::Of(**it));
    }

    void Walk(const Object& object, const Inherited& from) {
        if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
        if (&object != &m_canvas.gameObject())
            if (const auto* own = object.GetComponent<Canvas>(); own && own->IsSortingCanvas()) return;
        Inherited here{RectTransform::RectOf(object, from.rect), from.clip, from.groups.With(object),
                       from.zoom};
        const Rect laid = here.rect.Scaled(m_scale);
        const Vec3& k = object.transform().localScale;
        if (k.x != 1 || k.y != 1) here.zoom = here.zoom.About(laid.Center(), {k.x, k.y});
        if (const auto* rect = object.GetComponent<RectTransform>(); rect && rect->shrinkToFit)
            here.zoom = ShrinkToFit(here.zoom, laid, from.rect.Scaled(m_scale));
        if (m_minControl > 0 && object.GetComponent<Selectable>()) here.zoom = GrowToFinger(here.zoom, laid);
        const Rect pixels = here.zoom.Apply(laid);
        if (object.GetComponent<RectMask>()) here.clip = here.clip.Intersect(pixels);
        const std::size_t widgets = m_path.size();
        AddWidgets(object, here.groups);
        for (Graphic* g : object.GetComponents<Graphic>())
            if (g->IsActiveAndEnabled()) Emit(*g, pixels, here);
        for (const auto& child : object.Children()) Walk(*child, here);
        m_path.resize(widgets);
    }

private:
    void AddWidgets(const Object& object, const CanvasGroup::Effect& groups) {
        for (const Selectable* s : object.GetComponents<Selectable>())
            m_path.push_back({&object, s, groups.interactable});
    }

    // Room on either side of an element shrunk to fit its parent, as a fraction of the parent's width.
    static constexpr float kFitMargin = 0.02f;

    // Too wide for its parent (with the margin) or taller than it, it shrinks to fit both.
    static Zoom ShrinkToFit(const Zoom& zoom, const Rect& laid, const Rect& parent) {
        if (laid.width <= 0 || laid.height <= 0) return zoom;
        const float k =
            std::min({1.0f, parent.width * (1 - 2 * kFitMargin) / laid.width, parent.height / laid.height});
        return k < 1 ? zoom.About(laid.Center(), {k, k}) : zoom;
    }

    // A control too small for a fingertip grows about its centre, each side to the smallest size.
    Zoom GrowToFinger(const Zoom& zoom, const Rect& laid) const {
        const Rect drawn = zoom.Apply(laid);
        const auto grow = [this](float side) {
            return side > 0 && side < m_minControl ? m_minControl / side : 1.0f;
        };
        const Vec2 k{grow(drawn.width), grow(drawn.height)};
        return k.x == 1 && k.y == 1 ? zoom : zoom.About(laid.Center(), k);
    }

    // Text grows with what holds it only as far as that grew both ways (a control grown in height
    // alone would push its label out of its width), and is drawn at least at the smallest legible size.
    float TextScale(const Graphic& g, float scale) const {
        const auto* text = dynamic_cast<const Text*>(&g);
        if (!text || m_minText <= 0 || text->fontSize <= 0) return scale;
        return std::max(scale, m_minText / (text->fontSize * m_scale));
    }

    void Emit(Graphic& g, const Rect& pixels, const Inherited& here) {
        UiElement e{&g,
                    &m_canvas,
                    pixels,
                    here.clip,
                    g.color.a * here.groups.alpha,
                    TextScale(g, std::min(here.zoom.factor.x, here.zoom.factor.y)),
                    m_scale,
                    here.groups.blocksRaycasts};
        if (const PathWidget* w = TintOf(g)) {
            e.tintedBy = w->selectable;
            e.tintUsable = w->usable;
        }
        m_out.push_back(e);
    }

    // Level by level from the graphic up: the first widget that names the graphic as its target; on
    // the graphic's own object, the first widget there when it names no target.
    const PathWidget* TintOf(const Graphic& g) const {
        const Object* own = &g.gameObject();
        std::size_t end = m_path.size();
        while (end > 0) {
            const Object* level = m_path[end - 1].object;
            std::size_t begin = end;
            while (begin > 0 && m_path[begin - 1].object == level) --begin;
            for (std::size_t i = begin; i < end; ++i)
                if (m_path[i].selectable->targetGraphic.Get() == &g) return &m_path[i];
            if (level == own && !m_path[begin].selectable->targetGraphic) return &m_path[begin];
            end = begin;
        }
        return nullptr;
    }

    const Canvas& m_canvas;
    float m_scale;
    float m_minText;     // pixels
    float m_minControl;  // pixels
    std::vector<UiElement>& m_out;
    std::vector<PathWidget> m_path;
};

}  // namespace

std::vector<Canvas*> UiWalk::SortingCanvases(const Runtime& runtime) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : runtime.FindObjectsOfType<Canvas>())
        if (c->IsActiveAndEnabled() && c->IsSortingCanvas()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void UiWalk::CollectCanvas(const Canvas& canvas, std::vector<UiElement>& out) {
    Object& root = canvas.gameObject();
    LayoutGroup::ApplyAll(root);
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const Object* parent = root.Parent();
    const Inherited above{RectTransform::ParentRectOf(root),
                          screen,
                          parent ? CanvasGroup::Of(*parent) : CanvasGroup::Effect{},
                          {}};
    Walker walker(canvas, RectTransform::ScaleOf(root), out);
    walker.AddWidgetsAbove(root);
    walker.Walk(root, above);
}

std::vector<UiElement> UiWalk::Collect(const Runtime& runtime) {
    std::vector<UiElement> out;
    for (const Canvas* canvas : SortingCanvases(runtime)) CollectCanvas(*canvas, out);
    return out;
}

}  // namespace eng::ui
