#include "platform/ui/RectTransform.h"

#include <cmath>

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

namespace platform {

float RectTransform::rotation() const {
    // Only the turn about the view axis means anything on a flat screen.
    const Quaternion q = gameObject().transform().localRotation();
    const Vector3 right = q * Vector3(1, 0, 0);
    if (std::abs(right.x) < 1e-6f && std::abs(right.y) < 1e-6f) return 0;
    return glm::degrees(std::atan2(right.y, right.x));
}

void RectTransform::rotation(float degrees) {
    gameObject().transform().localRotation(AngleAxis(degrees, {0, 0, 1}));
}

glm::mat3 RectTransform::layoutToCanvas() const {
    glm::mat3 m(1);
    // Each turned element turns its own layout and everything below it about its pivot point;
    // the layout of every element is in its parent's unturned frame, so the turns compose
    // from the element up to the canvas.
    for (const Transform* t = &gameObject().transform(); t; t = t->parent()) {
        const RectTransform* rt = t->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        const float a = rt->rotation();
        if (a == 0) continue;
        const UiRect r = rt->rect();
        const Vector2 p(r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y);
        const float c = std::cos(glm::radians(a)), s = std::sin(glm::radians(a));
        // Columns: x axis, y axis, translation, so that the pivot stays where it is.
        const glm::mat3 turn(c, s, 0, -s, c, 0, p.x - (c * p.x - s * p.y),
                             p.y - (s * p.x + c * p.y), 1);
        m = turn * m;
    }
    return m;
}

std::array<Vector2, 4> RectTransform::corners() const {
    const UiRect r = rect();
    const glm::mat3 m = layoutToCanvas();
    const Vector2 local[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    std::array<Vector2, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = Vector2(m * glm::vec3(local[i], 1));
    return out;
}

bool RectTransform::Contains(const Vector2& canvasPoint) const {
    const Vector2 local = Vector2(glm::inverse(layoutToCanvas()) * glm::vec3(canvasPoint, 1));
    return rect().Contains(local);
}

}  // namespace platform
