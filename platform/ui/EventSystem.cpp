/*
 * Turns pointer presses, drags and releases into calls on UI elements. Raycast finds the topmost
 * element under a point, and PointerDown stores it as that pointer's press. Later drags and the
 * release go to this stored element wherever the pointer has moved, until PointerUp removes the
 * press. Events bubble: the nearest active handler on the element or above it takes each one. A
 * click follows the release only when the pointer comes up over the element that would handle it.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

struct Press {
    Ref<GameObject> target;  // the element under the press (may be null: pressed on the world)
    Vector2 pressPosition{0, 0};
    Vector2 last{0, 0};
};

// Keyed by pointer id, so several pointers can be held down at once, each with its own target.
std::map<int, Press>& Presses() {
    static std::map<int, Press> presses;
    return presses;
}

// The first component on go or above it that implements handler H.
template <typename H>
H* FindHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        for (auto* c : t->gameObject().GetComponents<Component>()) {
            if (!c->isActiveAndEnabled()) continue;
            // Handlers are interfaces beside Component, so only a dynamic cast can tell whether a
            // component has one. The search ends at the first match; handlers higher up don't get
            // the event.
            if (auto* h = dynamic_cast<H*>(c)) return h;
        }
    }
    return nullptr;
}

template <typename H, typename F>
void Deliver(GameObject* go, F&& call) {
    if (H* h = FindHandler<H>(go)) {
        try {
            call(*h);
        } catch (const std::exception& ex) {
            // A handler's exception is logged here, so PointerUp can still go on to the click
            // after a failed OnPointerUp.
            Debug::LogException(ex);
        }
    }
}

// Depth-first in drawing order: a later element is drawn above an earlier one.
void CollectHits(GameObject& go, const Canvas& canvas, const Vector2& point, GameObject*& top) {
    // Checking the object's own flag is enough: Raycast starts from canvases active in the
    // hierarchy, and the walk doesn't go below an inactive object.
    if (!go.activeSelf()) return;
    if (!CanvasGroup::BlocksRaycastsAt(go)) return;
    auto* rt = go.GetComponent<RectTransform>();
    if (auto* img = go.GetComponent<Image>(); img && img->enabled() && img->raycastTarget) {
        // Overwrites any earlier hit, so the last match in drawing order wins. The walk goes on
        // even when the point is outside this rectangle, since children may reach beyond it.
        if (rt && rt->Contains(point)) top = &go;
    }
    // What a mask hides is not there for the pointer either.
    if (auto* mask = go.GetComponent<RectMask>();
        mask && mask->enabled() && rt && !rt->Contains(point))
        return;
    for (Transform* child : go.transform().children())
        CollectHits(child->gameObject(), canvas, point, top);
}

bool IsInside(GameObject* hit, GameObject* element) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == element) return true;
    return false;
}

}  // namespace

GameObject* EventSystem::Raycast(const Vector2& screen) {
    std::vector<Canvas*> canvases;
    for (GameObject* go : GameObject::All()) {
        if (!go->activeInHierarchy()) continue;
        for (auto* c : go->GetComponents<Canvas>())
            if (c->enabled()) canvases.push_back(c);
    }
    // Highest order first; the stable sort leaves canvases of equal order as GameObject::All()
    // lists them.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder > b->sortingOrder;
    });
    for (Canvas* canvas : canvases) {
        GameObject* top = nullptr;
        CollectHits(canvas->gameObject(), *canvas, canvas->ScreenToCanvas(screen), top);
        // The first canvas with a hit ends the search, so its element covers lower canvases even
        // if nothing on it handles the event.
        if (top) return top;
    }
    return nullptr;
}

Event<PointerPhase, const Vector2&, int>& EventSystem::pointerInput() {
    static Event<PointerPhase, const Vector2&, int> event;
    return event;
}

void EventSystem::PointerDown(const Vector2& screen, int pointerId) {
    // Listeners hear the raw input first, whether or not it hits an element.
    if (pointerInput().HasListeners()) pointerInput().Invoke(PointerPhase::Down, screen, pointerId);
    GameObject* hit = Raycast(screen);
    Press& p = Presses()[pointerId];
    p.target = hit;
    p.pressPosition = p.last = screen;
    PointerEventData e{pointerId, screen, screen, {0, 0}};
    Deliver<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::PointerDrag(const Vector2& screen, int pointerId) {
    if (pointerInput().HasListeners()) pointerInput().Invoke(PointerPhase::Drag, screen, pointerId);
    auto it = Presses().find(pointerId);
    // A drag without a press before it reaches no element.
    if (it == Presses().end()) return;
    Press& p = it->second;
    PointerEventData e{pointerId, screen, p.pressPosition, screen - p.last};
    // Updated before the handler runs, so the next delta starts here: drags at x 10, 14 and 15
    // after a press at 10 give 0, 4 and 1.
    p.last = screen;
    if (GameObject* target = p.target.get())
        Deliver<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::PointerUp(const Vector2& screen, int pointerId) {
    if (pointerInput().HasListeners()) pointerInput().Invoke(PointerPhase::Up, screen, pointerId);
    auto it = Presses().find(pointerId);
    if (it == Presses().end()) return;
    Press p = it->second;
    // The press is copied and erased before any handler runs, so handlers already see the pointer
    // as released and may change the presses freely.
    Presses().erase(it);
    GameObject* target = p.target.get();
    if (!target) return;
    PointerEventData e{pointerId, screen, p.pressPosition, screen - p.last};
    Deliver<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the release over the same element (or something inside it).
    GameObject* released = Raycast(screen);
    IPointerClickHandler* pressedHandler = FindHandler<IPointerClickHandler>(target);
    if (pressedHandler &&
        IsInside(released, &dynamic_cast<Component*>(pressedHandler)->gameObject()))
        Deliver<IPointerClickHandler>(target,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    auto it = Presses().find(pointerId);
    // Looks at where the press began, not where the pointer is now: it stays true when dragged off
    // the element and is false with no press held.
    return it != Presses().end() && it->second.target.get() != nullptr;
}

void EventSystem::Reset() {
    Presses().clear();
}
[[maybe_unused]] const bool kEventSystemStateRegistered =
    platform::ClassState::Register("EventSystem", &EventSystem::Reset);

}  // namespace platform
