/*
 * Keeps the state of a GUI pass and turns layout trees into screen rectangles. EnsurePass opens a
 * pass with a screen scope at the bottom of the stack; Record then appends controls, while
 * ControlNode and AddNode hang nodes that refer to them by index in the current scope's tree. When
 * a scope ends, ResolveLayout measures the tree bottom-up, places it top-down and writes the
 * rectangles back into the recorded controls. These steps share the single Context behind Ctx(),
 * so a pass must be open before Current, Record or AddNode is used.
 */
#include "platform/gui/GuiContext.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/gui/RecordingGuiBackend.h"

namespace platform::gui_detail {

namespace {

using Type = LayoutNode::Type;

bool IsGroup(const LayoutNode& n) {
    return n.type == Type::Vertical || n.type == Type::Horizontal || n.type == Type::ScrollView;
}

void Clamp(LayoutNode& n) {
    // std::clamp needs low <= high, so the upper bound is raised to the minimum: with minimum 100
    // and maximum 50 the result is 100.
    n.natural.x = std::clamp(n.natural.x, n.minSize.x, std::max(n.minSize.x, n.maxSize.x));
    n.natural.y = std::clamp(n.natural.y, n.minSize.y, std::max(n.minSize.y, n.maxSize.y));
}

// Sizes the groups from their children, bottom-up; controls were sized when they were made.
void Measure(LayoutNode& n) {
    if (!IsGroup(n)) return;
    for (auto& child : n.children) Measure(*child);
    if (n.type == Type::ScrollView) {
        // A view asks for its content's size only in the directions it does not stretch in;
        // where it stretches it takes the room that is left and scrolls the rest.
        const LayoutNode& content = *n.children.front();
        if (!n.fixedWidth) n.natural.x = n.stretchWidth ? 0 : content.natural.x;
        if (!n.fixedHeight) n.natural.y = n.stretchHeight ? 0 : content.natural.y;
        Clamp(n);
        return;
    }
    const bool vertical = n.type == Type::Vertical;
    float along = 0, across = 0;
    bool anyStretchW = false, anyStretchH = false;
    for (std::size_t i = 0; i < n.children.size(); ++i) {
        const LayoutNode& c = *n.children[i];
        // Spacing goes between neighbours only: heights 20 and 30 in a vertical group give 20 + 4
        // + 30 = 54.
        along += (vertical ? c.natural.y : c.natural.x) + (i > 0 ? GUILayout::kSpacing : 0);
        across = std::max(across, vertical ? c.natural.x : c.natural.y);
        anyStretchW |= c.stretchWidth;
        anyStretchH |= c.stretchHeight;
    }
    if (!n.fixedWidth) n.natural.x = vertical ? across : along;
    if (!n.fixedHeight) n.natural.y = vertical ? along : across;
    // A group with a stretching child stretches too, or the child would find no spare room inside
    // it; an explicit option on the group overrides this.
    if (!n.stretchWidthSet) n.stretchWidth = n.stretchWidth || anyStretchW;
    if (!n.stretchHeightSet) n.stretchHeight = n.stretchHeight || anyStretchH;
    Clamp(n);
}

void Place(LayoutNode& n, const Rect& r, Vector2 origin, const Rect& clip);

// Lays the children of a vertical or horizontal group out inside `inner`.
void PlaceChildren(LayoutNode& group, const Rect& inner, Vector2 origin, const Rect& clip) {
    const bool vertical = group.type == Type::Vertical;
    float used = 0;
    int stretchers = 0;
    for (std::size_t i = 0; i < group.children.size(); ++i) {
        const LayoutNode& c = *group.children[i];
        used += (vertical ? c.natural.y : c.natural.x) + (i > 0 ? GUILayout::kSpacing : 0);
        if (vertical ? c.stretchHeight : c.stretchWidth) ++stretchers;
    }
    const float room = vertical ? inner.height : inner.width;
    // Spare room is split evenly and added to the natural sizes. With 200 pixels and three
    // children of 40, 128 are used, so two stretchers get 36 each. When the children need more
    // than there is, nothing shrinks along the group and they run past its end.
    const float extra = stretchers > 0 && room > used ? (room - used) / stretchers : 0;
    float at = vertical ? inner.y : inner.x;
    for (auto& child : group.children) {
        LayoutNode& c = *child;
        float w = c.natural.x, h = c.natural.y;
        if (vertical) {
            if (c.stretchHeight) h += extra;
            if (c.stretchWidth) w = inner.width;
        } else {
            if (c.stretchWidth) w += extra;
            if (c.stretchHeight) h = inner.height;
        }
        w = std::clamp(w, c.minSize.x, std::max(c.minSize.x, c.maxSize.x));
        h = std::clamp(h, c.minSize.y, std::max(c.minSize.y, c.maxSize.y));
        const Rect cell = vertical ? Rect(inner.x, at, w, h) : Rect(at, inner.y, w, h);
        Place(c, cell, origin, clip);
        at += (vertical ? h : w) + GUILayout::kSpacing;
    }
}

void Place(LayoutNode& n, const Rect& r, Vector2 origin, const Rect& clip) {
    auto& controls = Ctx().controls;
    const Rect screen(origin.x + r.x, origin.y + r.y, r.width, r.height);
    if (n.control >= 0 && n.control < static_cast<int>(controls.size())) {
        controls[n.control].rect = screen;
        controls[n.control].clip = clip;
    }
    switch (n.type) {
        case Type::Vertical:
        case Type::Horizontal:
            PlaceChildren(n, r, origin, clip);
            break;
        case Type::ScrollView: {
            LayoutNode& content = *n.children.front();
            // Content is at least as wide as the view, so stretching children can fill it; its
            // height stays as measured, so short content is not drawn out to the view's height.
            const float width = std::max(content.natural.x, r.width);
            const float height = content.natural.y;
            if (n.control >= 0) controls[n.control].viewRect = Rect(0, 0, width, height);
            // Only placement reveals how far the content sticks out: 500 high in a view 200 high
            // allows an offset of 300, and content that fits allows 0.
            Ctx().nextScrollLimits[n.scrollKey] = {std::max(0.0f, width - r.width),
                                                   std::max(0.0f, height - r.height)};
            const Vector2 inner(screen.x - n.scroll.x, screen.y - n.scroll.y);
            PlaceChildren(content, Rect(0, 0, width, height), inner, Intersect(screen, clip));
            break;
        }
        default:
            break;
    }
}

void BeginPass(std::int64_t frame) {
    auto& c = Ctx();
    c.passOpen = true;
    c.passFrame = frame;
    c.controls.clear();
    c.scopes.clear();
    c.nextName.clear();
    c.scrollViews = 0;
    c.nextScrollLimits.clear();
    Scope screen;
    screen.kind = Scope::Kind::Screen;
    screen.clip =
        Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    screen.layoutRect = screen.clip;
    c.scopes.push_back(std::move(screen));
    GUI::backend().BeginPass(frame);
}

void InstallHook() {
    auto& c = Ctx();
    // Counts as having run now, so EnsurePass does not take a fresh hook for a lost one.
    c.hookRan = Time::frameCount();
    c.hook = Runtime::AddSystem(SystemPhase::Gui, [] {
        Ctx().hookRan = Time::frameCount();
        GUI::EndPass();
    });
}

}  // namespace

Context& Ctx() {
    static Context context;
    return context;
}

void EnsurePass() {
    auto& c = Ctx();
    const std::int64_t frame = Time::frameCount();
    if (c.passOpen && c.passFrame != frame) {
        // A pass left over from an earlier frame (begun outside a frame, or the runtime dropped
        // our hook in a shutdown): end it now, and put the hook back when it has stopped.
        const bool hookLost = c.hookRan < c.passFrame;
        GUI::EndPass();
        // The hook counts as lost when it last ran before the pass's own frame, say in 9 for a
        // pass of 10; -1 makes the check below install a new one.
        if (hookLost) c.hook = -1;
    }
    if (c.hook < 0) InstallHook();
    if (!c.passOpen) BeginPass(frame);
}

Scope& Current() {
    return Ctx().scopes.back();
}

int Record(GuiControl control) {
    auto& c = Ctx();
    const Scope& scope = Current();
    // The id is the index in controls, which layout nodes use to find the control again, so it is
    // taken before the push.
    control.id = static_cast<int>(c.controls.size());
    control.name = std::move(c.nextName);
    // A moved-from string has no guaranteed value; clearing it makes the name apply to one control
    // only.
    c.nextName.clear();
    control.contentColor = c.contentColor;
    control.enabled = c.enabled;
    if (control.kind != GuiKind::Window) control.windowId = scope.windowId;
    control.clip = scope.clip;
    // Scopes above the screen plus open groups: in a window scope directly on the screen with one
    // open group this is 2 - 1 + 1 = 2.
    control.depth = static_cast<int>(c.scopes.size() - 1 + scope.open.size());
    c.controls.push_back(std::move(control));
    return static_cast<int>(c.controls.size() - 1);
}

Rect ToScreen(const Rect& local) {
    const Scope& s = Current();
    return {s.origin.x + local.x, s.origin.y + local.y, local.width, local.height};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float xm = std::min(a.xMax(), b.xMax()), ym = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give a size of 0, not a negative one.
    return {x, y, std::max(0.0f, xm - x), std::max(0.0f, ym - y)};
}

LayoutNode* AddNode(std::unique_ptr<LayoutNode> node) {
    Scope& s = Current();
    // The root appears with the first node, so a scope without layout controls has nothing to
    // resolve.
    if (!s.root) {
        s.root = std::make_unique<LayoutNode>();
        s.root->type = Type::Vertical;
    }
    LayoutNode* group = s.open.empty() ? s.root.get() : s.open.back();
    // Flexible room grows along its group, and that direction is known only here.
    if (node->type == Type::Flexible) {
        if (group->type == Type::Vertical)
            node->stretchHeight = true;
        else
            node->stretchWidth = true;
    }
    node->parent = group;
    group->children.push_back(std::move(node));
    // Nodes live behind unique_ptr, so this pointer survives growth of the vector; it is valid
    // until ResolveLayout frees the tree.
    return group->children.back().get();
}

std::unique_ptr<LayoutNode> ControlNode(int control, const GUIStyle& style,
                                        const GUIContent& content, GUILayoutOptions options) {
    auto node = std::make_unique<LayoutNode>();
    node->type = Type::Control;
    node->control = control;
    node->natural = style.CalcSize(content);
    node->fixedWidth = style.fixedWidth > 0;
    node->fixedHeight = style.fixedHeight > 0;
    node->stretchWidth = style.stretchWidth && !node->fixedWidth;
    node->stretchHeight = style.stretchHeight && !node->fixedHeight;
    node->minSize = {style.minWidth, style.minHeight};
    ApplyOptions(*node, options);
    return node;
}

void ApplyOptions(LayoutNode& n, GUILayoutOptions options) {
    using O = GUILayoutOption::Type;
    for (const auto& o : options) {
        switch (o.type) {
            case O::Width:
                // Pinning both limits keeps placement from changing the width, and fixedWidth
                // keeps Measure from replacing it in a group.
                n.natural.x = n.minSize.x = n.maxSize.x = o.value;
                n.fixedWidth = true;
                n.stretchWidth = false;
                n.stretchWidthSet = true;
                break;
            case O::Height:
                n.natural.y = n.minSize.y = n.maxSize.y = o.value;
                n.fixedHeight = true;
                n.stretchHeight = false;
                n.stretchHeightSet = true;
                break;
            case O::MinWidth:
                n.minSize.x = o.value;
                break;
            case O::MinHeight:
                n.minSize.y = o.value;
                break;
            case O::MaxWidth:
                n.maxSize.x = o.value;
                break;
            case O::MaxHeight:
                n.maxSize.y = o.value;
                break;
            case O::ExpandWidth:
                n.stretchWidth = o.value != 0;
                n.stretchWidthSet = true;
                break;
            case O::ExpandHeight:
                n.stretchHeight = o.value != 0;
                n.stretchHeightSet = true;
                break;
        }
    }
    Clamp(n);
}

void ResolveLayout(Scope& scope) {
    if (!scope.root) return;
    if (!scope.open.empty()) {
        Debug::LogError("GUILayout: " + std::to_string(scope.open.size()) +
                        " group(s) left open; closing them");
        // These are raw pointers into the tree that is freed below.
        scope.open.clear();
    }
    Measure(*scope.root);
    PlaceChildren(*scope.root, scope.layoutRect, scope.origin, scope.clip);
    scope.root.reset();
}

bool PopScope(Scope::Kind kind, const char* caller) {
    auto& scopes = Ctx().scopes;
    // The bottom scope is the screen and is not popped here; on a mismatch the stack stays as it
    // was.
    if (scopes.size() < 2 || scopes.back().kind != kind) {
        Debug::LogError(std::string(caller) + " without a matching begin");
        return false;
    }
    // Placing needs the scope's origin and clip, so it comes before the pop.
    ResolveLayout(scopes.back());
    scopes.pop_back();
    return true;
}

std::string CutText(const std::string& text, int maxCodePoints) {
    if (maxCodePoints < 0) return text;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Here i is at the first byte of a code point, so none is split: "héllo" cut to 2 stops at
        // byte 3 and gives "hé".
        if (count == maxCodePoints) return text.substr(0, i);
        ++count;
    }
    return text;
}

}  // namespace platform::gui_detail
