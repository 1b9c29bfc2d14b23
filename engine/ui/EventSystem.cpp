#include "engine/ui/EventSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWalk.h"

namespace eng::ui {
namespace {

// The first switched-on component of kind H on the object or above it.
template <class H>
H* HandlerFrom(Object* object, Object** owner = nullptr) {
    // Components of one object are tried in their stored order before the climb goes on, so a
    // handler on the object itself wins over one on its parent. A null object skips the loop and
    // gives null, which lets callers pass a missed hit straight in.
    for (Object* o = object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* h = c->template As<H>(); h && c->IsActiveAndEnabled()) {
                if (owner) *owner = o;
                return h;
            }
    return nullptr;
}

// The object that carries the handler, not the one that was hit. Pressing a label inside a button
// gives the button, so press and release can be compared even when they hit different children.
template <class H>
Object* HandlerOwner(Object* object) {
    Object* owner = nullptr;
    HandlerFrom<H>(object, &owner);
    return owner;
}

PointerEvent MakeEvent(Vec2 position, Vec2 press, Vec2 delta) {
    return {position, press, delta};
}

}  // namespace

EventSystem* EventSystem::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->FindObjectOfType<EventSystem>() : nullptr;
}

Graphic* EventSystem::RaycastTop(Vec2 p) const {
    // The elements are collected anew for each query, so the result follows the present state of
    // the tree.
    const auto hits = GraphicRaycaster::HitsAt(UiWalk::Collect(Runtime::Get()), p);
    return hits.empty() ? nullptr : hits.front();
}

Object* EventSystem::HitObject(Vec2 p) const {
    Graphic* g = RaycastTop(p);
    return g ? &g->gameObject() : nullptr;
}

void EventSystem::Update() {
    const Input& in = Input::Get();
    // While there is a touch the mouse and wheel are not read, and only the first touch in the
    // list is followed.
    if (in.TouchCount() > 0) {
        const Touch& t = in.Touches().front();
        if (t.phase == TouchPhase::Began) PointerDown(t.position);
        if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Began) PointerMove(t.position);
        if (t.phase == TouchPhase::Ended) PointerUp(t.position);
    } else {
        const Vec2 mouse = in.MousePosition();
        if (in.GetMouseButtonDown()) PointerDown(mouse);
        if (m_pointerHeld) PointerMove(mouse);
        if (in.GetMouseButtonUp()) PointerUp(mouse);
        if (in.ScrollWheel() != 0)
            if (auto* scroll = HandlerFrom<IScrollHandler>(HitObject(mouse)))
                scroll->OnScroll(in.ScrollWheel() * 10);
    }
    // Runs after the pointer, so a field selected by this frame's release already gets this
    // frame's text.
    DeliverKeyboard();
}

void EventSystem::PointerDown(Vec2 p) {
    Object* hit = HitObject(p);
    m_pointerHeld = true;
    m_dragging = false;
    m_pressPosition = m_lastPosition = p;
    // The click and drag targets are looked up separately and may be different objects, such as a
    // button inside a page view. Which of them gets the gesture is decided later by the distance
    // moved.
    m_pressTarget = HandlerOwner<IPointerClickHandler>(hit);
    m_dragTarget = HandlerOwner<IDragHandler>(hit);
    Object* textTarget = HandlerOwner<ITextEntryHandler>(hit);
    // Pressing the field being edited keeps the selection; a press that hits anything else, or
    // nothing, ends the edit before the new press is delivered.
    if (m_selected.Get() && m_selected.Get() != textTarget) SetSelected(nullptr);
    if (auto* down = HandlerFrom<IPointerDownHandler>(hit)) {
        down->OnPointerDown(MakeEvent(p, p, {}));
        // A widget that follows the finger from the first touch (a slider) drags without a threshold.
        if (dynamic_cast<IDragHandler*>(down)) m_dragging = true;
    }
}

void EventSystem::PointerMove(Vec2 p) {
    if (!m_pointerHeld) return;
    const Vec2 delta = p - m_lastPosition;
    Object* drag = m_dragTarget.Get();
    // Distance is measured from the press, not from the last position, so slow movement adds up:
    // steps of 4 pixels start the drag at the third, at 12. That call then passes on only its own
    // step of 4 as the delta.
    if (!m_dragging && drag && (p - m_pressPosition).Length() >= kDragThreshold) {
        m_dragging = true;
        m_pressTarget = nullptr;  // a drag is not a click
        // The nearest handler that takes a drag this way has it; when none does, the nearest keeps it.
        for (Object* o = drag; o; o = HandlerOwner<IDragHandler>(o->Parent()))
            if (const auto* h = HandlerFrom<IDragHandler>(o); h && h->TakesDrag(p - m_pressPosition)) {
                drag = o;
                break;
            }
        m_dragTarget = drag;
        // Widgets that began dragging in PointerDown() skip this block and get no OnBeginDrag().
        if (auto* h = HandlerFrom<IDragHandler>(drag)) h->OnBeginDrag(MakeEvent(p, m_pressPosition, {}));
    }
    if (m_dragging && drag && !(delta == Vec2{}))
        if (auto* h = HandlerFrom<IDragHandler>(drag)) h->OnDrag(MakeEvent(p, m_pressPosition, delta));
    m_lastPosition = p;
}

void EventSystem::PointerUp(Vec2 p) {
    if (!m_pointerHeld) return;
    // Handles the last step while the pointer still counts as held, so a release far from the
    // press becomes a drag and not a click.
    PointerMove(p);
    m_pointerHeld = false;
    if (m_dragging) {
        m_dragging = false;
        if (Object* drag = m_dragTarget.Get())
            if (auto* h = HandlerFrom<IDragHandler>(drag)) h->OnEndDrag(MakeEvent(p, m_pressPosition, {}));
        return;
    }
    Object* pressed = m_pressTarget.Get();
    // The release must resolve to the same click handler as the press; sliding off a button before
    // letting go cancels the click.
    if (!pressed || HandlerOwner<IPointerClickHandler>(HitObject(p)) != pressed) return;
    // Selection comes before the click call. InputField ignores the click itself and gains focus
    // through this selection.
    if (HandlerFrom<ITextEntryHandler>(pressed)) SetSelected(pressed);
    if (auto* click = HandlerFrom<IPointerClickHandler>(pressed))
        click->OnPointerClick(MakeEvent(p, m_pressPosition, {}));
}

void EventSystem::SetSelected(Object* object) {
    if (object == m_selected.Get()) return;
    // The old field is told while it is still the selected one, so listeners of its end-of-edit
    // event see Selected() unchanged.
    if (Object* old = m_selected.Get())
        if (auto* h = HandlerFrom<ITextEntryHandler>(old)) h->OnDeselect();
    m_selected = object;
    if (object)
        if (auto* h = HandlerFrom<ITextEntryHandler>(object)) h->OnSelect();
}

void EventSystem::DeliverKeyboard() {
    Object* selected = m_selected.Get();
    auto* entry = selected ? HandlerFrom<ITextEntryHandler>(selected) : nullptr;
    if (!entry) return;
    const Input& in = Input::Get();
    if (!in.TextTyped().empty()) entry->OnText(in.TextTyped());
    if (in.GetKeyDown(Key::Backspace)) entry->OnBackspace();
    // The handler decides whether Enter ends the edit: a one-line InputField returns true, a
    // multi-line one adds a line break and stays selected.
    if (in.GetKeyDown(Key::Enter) && entry->OnEnter()) SetSelected(nullptr);
}

Vec2 EventSystem::DrawnCentre(const Object& object) {
    // Where it is drawn, which a control grown for a finger or a panel shrunk to fit moves.
    for (const UiElement& e : UiWalk::Collect(Runtime::Get()))
        if (&e.graphic->gameObject() == &object) return e.rect.Center();
    return RectTransform::RectOf(object).Scaled(RectTransform::ScaleOf(object)).Center();
}

bool EventSystem::Press(Object& object, std::string& refusal) {
    const std::string name = "'" + object.Name() + "'";
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) {
        refusal = name + " is not shown";
        return false;
    }
    if (!HandlerFrom<IPointerClickHandler>(&object) ||
        HandlerOwner<IPointerClickHandler>(&object) != &object) {
        refusal = name + " is not a pressable widget";
        return false;
    }
    if (const auto* s = object.GetComponent<Selectable>(); s && !s->IsInteractable()) {
        refusal = name + " is not interactable";
        return false;
    }
    if (CanvasGroup::AlphaOf(object) <= 0) {
        refusal = name + " is not shown (transparent)";
        return false;
    }
    const Vec2 centre = DrawnCentre(object);
    Object* hit = HitObject(centre);
    if (HandlerOwner<IPointerClickHandler>(hit) != &object) {
        refusal = name + (hit ? " is covered by '" + hit->Name() + "'" : " cannot be reached by the pointer");
        return false;
    }
    PointerDown(centre);
    PointerUp(centre);
    return true;
}

}  // namespace eng::ui
