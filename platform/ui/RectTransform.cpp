#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

void RectTransform::Place(const Vector2& anchor, const Vector2& position, const Vector2& size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * margin, -2 * margin};
}

Canvas* RectTransform::canvas() const {
    for (Transform* t = &gameObject().transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

UiRect RectTransform::rect() const {
    UiRect parent;
    const Transform* up = gameObject().transform().parent();
    if (gameObject().GetComponent<Canvas>()) {
        const Vector2 s = gameObject().GetComponent<Canvas>()->size();
        return {0, 0, s.x, s.y};
    }
    if (up) {
        if (auto* prt = up->gameObject().GetComponent<RectTransform>())
            parent = prt->rect();
        else if (auto* c = canvas())
            parent = {0, 0, c->size().x, c->size().y};
    }
    const float ax0 = parent.x + parent.width * anchorMin.x,
                ax1 = parent.x + parent.width * anchorMax.x;
    const float ay0 = parent.y + parent.height * anchorMin.y,
                ay1 = parent.y + parent.height * anchorMax.y;
    const float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    // The pivot sits at the anchored area's pivot point plus the anchored position.
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

}  // namespace platform
