/*
 * Carries a UI element from press to drop. Pressing records the target it came from and lifts it
 * to the root, dragging moves its centre in canvas units, and releasing looks for a target under
 * the pointer. Complete then puts it inside currentPlaceholder, either at once or at the end of a
 * glide. That pointer and draggingObject are shared by the whole class, so one drag at a time is
 * assumed. DragNDropPlaceholder decides what may land, judging by its present children and its
 * allowed list.
 */
#include "game/garage/DragNDropObject.h"

#include <algorithm>

#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace Dron {

namespace {

platform::Transform& RootOf(platform::Transform& t) {
    platform::Transform* at = &t;
    while (at->parent()) at = at->parent();
    return *at;
}

}  // namespace

void DragNDropObject::Reset() {
    draggingObject = nullptr;
    currentPlaceholder = nullptr;
}
// The variable exists for its initializer, which registers Reset during static initialization.
[[maybe_unused]] const bool kDragNDropObjectStateRegistered =
    platform::ClassState::Register("DragNDropObject", &DragNDropObject::Reset);

void DragNDropObject::Awake() {
    ui_ = gameObject().GetComponent<platform::RectTransform>() != nullptr;
    if (!ui_) {
        platform::Debug::LogWarning("DragNDropObject: " + gameObject().name() +
                                    " is not a UI element and cannot be dragged");
        return;
    }
    group = gameObject().GetComponent<platform::CanvasGroup>();
    if (!group) group = gameObject().AddComponent<platform::CanvasGroup>();
}

void DragNDropObject::OnDestroy() {
    glide_.Kill();
    // The shared state is cleared only by the element that owns the drag; destroying another one
    // must not cancel it.
    if (draggingObject.get() == this) Reset();
}

void DragNDropObject::OnPointerDown(const platform::PointerEventData&) {
    if (!ui_) return;
    // A glide still running would keep moving the element against the pointer and then call
    // Complete.
    glide_.Kill();
    dragging_ = true;
    draggingObject = this;
    platform::Transform* parent = transform().parent();
    currentPlaceholder =
        parent ? parent->gameObject().GetComponent<DragNDropPlaceholder>() : nullptr;
    initScale = transform().localScale();
    if (currentPlaceholder) {
        // Out of the target, so it draws above everything and the target reads as empty.
        const platform::Vector2 centre = Centre();
        transform().SetParent(&RootOf(transform()), true);
        CentreAt(centre);
    }
    // While this is off, the raycast in OnPointerUp finds what lies beneath the element instead of
    // the element itself.
    if (group) group->blocksRaycasts = false;
    onDragStarted.Invoke();
}

void DragNDropObject::OnDrag(const platform::PointerEventData& e) {
    if (dragging_) CentreAt(CanvasPoint(e.position));
}

void DragNDropObject::OnPointerUp(const platform::PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    // The drop: what lies under the pointer, now that the element lets it through.
    for (platform::GameObject* hit = platform::EventSystem::Raycast(e.position); hit;
         hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr) {
        if (auto* target = hit->GetComponent<DragNDropPlaceholder>()) {
            if (target->Accepts(*this)) currentPlaceholder = target;
            break;
        }
    }
    // Restored only after the raycast above, which needs the element to let the pointer through.
    if (group) group->blocksRaycasts = true;
    DragNDropPlaceholder* target = currentPlaceholder.get();
    if (!target) {
        transform().localScale(initScale);
        draggingObject = nullptr;
        return;
    }
    const auto* targetRect = target->gameObject().GetComponent<platform::RectTransform>();
    if (!useTweenForReturn || !targetRect) {
        Complete();
        return;
    }
    const platform::Vector2 from = Centre(), to = targetRect->rect().center();
    // The time is the distance in canvas units over returnSpeed, up to the limit: 3 units take 3 /
    // 15 = 0.2 seconds, while 6 units or more take 0.4.
    const float seconds = std::min(glm::length(to - from) / returnSpeed, maxReturnTime);
    // The tween's callbacks hold a Ref instead of this, so they do nothing once the element is
    // destroyed.
    platform::Ref<DragNDropObject> self(this);
    glide_ = platform::Tween::To(from, to, seconds,
                                 [self](const platform::Vector2& p) {
                                     if (self) self->CentreAt(p);
                                 })
                 .SetEase(easeType)
                 .SetUpdate(true)
                 .OnComplete([self] {
                     if (self) self->Complete();
                 });
}

void DragNDropObject::Complete() {
    DragNDropPlaceholder* target = currentPlaceholder.get();
    if (!target) return;
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    // The size is taken before the change of parent and given back to Place, so the element keeps
    // it inside the target.
    const platform::UiRect r = rect ? rect->rect() : platform::UiRect{};
    transform().SetParent(&target->transform(), false);
    if (rect) rect->Place({0.5f, 0.5f}, {0, 0}, {r.width, r.height});
    transform().localPosition({0, 0, 0});
    transform().localScale(initScale);
    onDragCompleted.Invoke();
    // Raised for a return to the old target as well as for a new drop. The element is already a
    // child by now, so item() can find it, and draggingObject is still set while listeners run.
    target->onItemDropped.Invoke(this, target->IsAllowed(*this));
    draggingObject = nullptr;
}

void DragNDropObject::CentreAt(const platform::Vector2& canvasPoint) {
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    if (!rect) return;
    const platform::UiRect r = rect->rect();
    platform::Vector2 origin{0, 0};
    if (platform::Transform* parent = transform().parent())
        if (auto* p = parent->gameObject().GetComponent<platform::RectTransform>()) {
            const platform::UiRect pr = p->rect();
            origin = {pr.x, pr.y};
        }
    // The offset is measured from the parent's corner: with a parent at (100, 50), canvas point
    // (130, 90) becomes (30, 40).
    rect->Place({0, 0}, canvasPoint - origin, {r.width, r.height});
    rect->pivot = {0.5f, 0.5f};
}

platform::Vector2 DragNDropObject::Centre() const {
    const auto* rect = gameObject().GetComponent<platform::RectTransform>();
    return rect ? rect->rect().center() : platform::Vector2{0, 0};
}

platform::Vector2 DragNDropObject::CanvasPoint(const platform::Vector2& screen) const {
    const auto* rect = gameObject().GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = rect ? rect->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Pointer positions are in screen pixels: at a scale of 2, (400, 300) becomes (200, 150). A
    // scale of zero or less leaves the point unchanged, which avoids a division by zero.
    return scale > 0 ? screen / scale : screen;
}

bool DragNDropPlaceholder::IsAllowed(const DragNDropObject& dropped) const {
    // Compares identity, not kind: a copy of an allowed element does not match, and an empty list
    // allows nothing.
    return std::any_of(allowedObjects.begin(), allowedObjects.end(),
                       [&](const auto& a) { return a.get() == &dropped; });
}

bool DragNDropPlaceholder::Accepts(const DragNDropObject& dropped) const {
    // An element lifted out of its target no longer counts as its item, so a single-place target
    // can take it back. With onlyAllowedObjects set, the element must also be in the list.
    return (allowMultipleObjects || !item()) && (!onlyAllowedObjects || IsAllowed(dropped));
}

DragNDropObject* DragNDropPlaceholder::item() const {
    const platform::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* d = t.GetChild(i)->gameObject().GetComponent<DragNDropObject>()) return d;
    return nullptr;
}

}  // namespace Dron
