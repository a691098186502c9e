/*
 * Records controls without giving them a rectangle and builds a tree of layout nodes beside them,
 * each control's node holding its index. Nodes go into the current scope, whose open list is the
 * stack of groups begun and not yet ended, so begin and end calls must nest. The rectangles are
 * worked out later, when GUI resolves the scope's layout, yet input is answered by the backend
 * within the call itself. Areas push a scope of their own, with a separate stack of groups.
 */
#include "platform/gui/GUILayout.h"

#include <algorithm>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/gui/GuiContext.h"

namespace platform {

using namespace gui_detail;

namespace {

using Type = LayoutNode::Type;

int Draw(GuiKind kind, const GUIContent& content, const GUIStyle& style, GUILayoutOptions options,
         const GUIContent* measured = nullptr) {
    EnsurePass();
    GuiControl c;
    c.kind = kind;
    c.content = content;
    c.style = style;
    c.layout = true;
    const int i = Record(std::move(c));
    // The node is measured from the control's content unless the caller passes something else to
    // measure, as TextField does.
    AddNode(ControlNode(i, style, measured ? *measured : content, options));
    return i;
}

bool CurrentGroupIsVertical() {
    const Scope& s = Current();
    // With no group open, the scope itself stacks its controls downwards, so it counts as
    // vertical.
    return s.open.empty() || s.open.back()->type == Type::Vertical;
}

void BeginGroup(Type type, GUILayoutOptions options) {
    EnsurePass();
    auto node = std::make_unique<LayoutNode>();
    node->type = type;
    // Rows fill the width they are given, as a line of controls usually should.
    node->stretchWidth = type == Type::Horizontal;
    // Applied after the default above, so ExpandWidth(false) can stop a row from stretching.
    ApplyOptions(*node, options);
    // Added before it is pushed, so the node becomes a child of the enclosing group. The tree owns
    // it; open holds only a plain pointer.
    LayoutNode* added = AddNode(std::move(node));
    Current().open.push_back(added);
}

void EndGroup(Type type, const char* caller) {
    EnsurePass();
    auto& open = Current().open;
    // A scroll view's content is itself a vertical group, so the parent test keeps EndVertical
    // from closing it; that is left to EndScrollView. On a mismatch nothing is popped: EndVertical
    // after BeginHorizontal is logged and the row stays open.
    if (open.empty() || open.back()->type != type ||
        (open.back()->parent && open.back()->parent->type == Type::ScrollView)) {
        Debug::LogError(std::string(caller) + " without a matching begin");
        return;
    }
    open.pop_back();
}

}  // namespace

GUILayoutOption GUILayout::Width(float pixels) {
    return {GUILayoutOption::Type::Width, pixels};
}
GUILayoutOption GUILayout::Height(float pixels) {
    return {GUILayoutOption::Type::Height, pixels};
}
GUILayoutOption GUILayout::MinWidth(float pixels) {
    return {GUILayoutOption::Type::MinWidth, pixels};
}
GUILayoutOption GUILayout::MinHeight(float pixels) {
    return {GUILayoutOption::Type::MinHeight, pixels};
}
GUILayoutOption GUILayout::MaxWidth(float pixels) {
    return {GUILayoutOption::Type::MaxWidth, pixels};
}
GUILayoutOption GUILayout::MaxHeight(float pixels) {
    return {GUILayoutOption::Type::MaxHeight, pixels};
}
GUILayoutOption GUILayout::ExpandWidth(bool expand) {
    // Options carry a single float, so the flag travels as 1 or 0.
    return {GUILayoutOption::Type::ExpandWidth, expand ? 1.0f : 0.0f};
}
GUILayoutOption GUILayout::ExpandHeight(bool expand) {
    return {GUILayoutOption::Type::ExpandHeight, expand ? 1.0f : 0.0f};
}

void GUILayout::Box(const GUIContent& content, GUILayoutOptions options) {
    Box(content, GUI::skin().box, options);
}
void GUILayout::Box(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
    Draw(GuiKind::Box, content, style, options);
}

void GUILayout::Label(const GUIContent& content, GUILayoutOptions options) {
    Label(content, GUI::skin().label, options);
}
void GUILayout::Label(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
    Draw(GuiKind::Label, content, style, options);
}

bool GUILayout::Button(const GUIContent& content, GUILayoutOptions options) {
    return Button(content, GUI::skin().button, options);
}
bool GUILayout::Button(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
    const int i = Draw(GuiKind::Button, content, style, options);
    const GuiControl& control = Ctx().controls[i];
    return control.enabled && GUI::backend().Clicked(control);
}

bool GUILayout::Toggle(bool value, const GUIContent& content, GUILayoutOptions options) {
    return Toggle(value, content, GUI::skin().toggle, options);
}
bool GUILayout::Toggle(bool value, const GUIContent& content, const GUIStyle& style,
                       GUILayoutOptions options) {
    const int i = Draw(GuiKind::Toggle, content, style, options);
    Ctx().controls[i].value = value;
    const GuiControl& control = Ctx().controls[i];
    if (control.enabled && GUI::backend().Clicked(control)) value = !value;
    // The flipped state replaces the one the backend was asked about, so the control is drawn as
    // the caller will see it.
    Ctx().controls[i].value = value;
    return value;
}

std::string GUILayout::TextField(const std::string& text, int maxLength, GUILayoutOptions options) {
    return TextField(text, maxLength, GUI::skin().textField, options);
}
std::string GUILayout::TextField(const std::string& text, int maxLength, const GUIStyle& style,
                                 GUILayoutOptions options) {
    const std::string current = CutText(text, maxLength);
    // A field's text lives in the control's text, not in its content, which stays empty; the text
    // is passed separately so the node is still sized by it.
    const GUIContent measured(current);
    const int i = Draw(GuiKind::TextField, GUIContent(), style, options, &measured);
    auto& c = Ctx();
    c.controls[i].text = current;
    c.controls[i].maxLength = maxLength;
    // This value stands for a disabled field, which returns its text merely cut to maxLength.
    std::string edited = current;
    if (c.controls[i].enabled)
        edited = CutText(GUI::backend().EditText(c.controls[i], current), maxLength);
    c.controls[i].text = edited;
    return edited;
}

void GUILayout::Space(float pixels) {
    EnsurePass();
    auto node = std::make_unique<LayoutNode>();
    node->type = Type::Space;
    // The gap lies along the direction of the group: Space(8) is {0, 8} in a column and {8, 0} in
    // a row.
    if (CurrentGroupIsVertical())
        node->natural = {0, pixels};
    else
        node->natural = {pixels, 0};
    // Equal minimum and maximum, with both fixed flags, mark the gap as exactly this size.
    node->minSize = node->maxSize = node->natural;
    node->fixedWidth = node->fixedHeight = true;
    AddNode(std::move(node));
}

void GUILayout::FlexibleSpace() {
    EnsurePass();
    auto node = std::make_unique<LayoutNode>();
    // The node is given no size; its type alone marks it as flexible.
    node->type = Type::Flexible;
    AddNode(std::move(node));
}

void GUILayout::BeginHorizontal(GUILayoutOptions options) {
    BeginGroup(Type::Horizontal, options);
}
void GUILayout::EndHorizontal() {
    EndGroup(Type::Horizontal, "GUILayout.EndHorizontal");
}
void GUILayout::BeginVertical(GUILayoutOptions options) {
    BeginGroup(Type::Vertical, options);
}
void GUILayout::EndVertical() {
    EndGroup(Type::Vertical, "GUILayout.EndVertical");
}

Vector2 GUILayout::BeginScrollView(const Vector2& scroll, GUILayoutOptions options) {
    EnsurePass();
    auto& c = Ctx();
    GuiControl v;
    v.kind = GuiKind::ScrollView;
    v.style = GUI::skin().scrollView;
    v.layout = true;
    v.scroll = scroll;
    const int i = Record(std::move(v));
    // The key is the view's number in the order of scroll views, and GUI::BeginScrollView advances
    // the same counter. A limit from the previous pass therefore fits only while the same views
    // are begun in the same order.
    const int key = c.scrollViews++;
    Vector2 offset = GUI::backend().Scroll(c.controls[i]);
    // The lower bound needs no knowledge of the content. The upper one applies only if a limit is
    // stored for this key: 350 with a limit of 300 becomes 300, while a view without one keeps
    // 350.
    offset = {std::max(0.0f, offset.x), std::max(0.0f, offset.y)};
    // The content's size is known only when the view is placed: keep the offset inside the
    // content as it was in the previous frame.
    if (auto it = c.scrollLimits.find(key); it != c.scrollLimits.end())
        offset = {std::min(offset.x, it->second.x), std::min(offset.y, it->second.y)};
    c.controls[i].scroll = offset;

    auto node = std::make_unique<LayoutNode>();
    node->type = Type::ScrollView;
    node->control = i;
    // A view stretches both ways by default; the options are applied afterwards and can change
    // that.
    node->stretchWidth = node->stretchHeight = true;
    node->stretchWidthSet = node->stretchHeightSet = true;
    node->scroll = offset;
    node->scrollKey = key;
    ApplyOptions(*node, options);
    LayoutNode* view = AddNode(std::move(node));
    // The view node goes through AddNode, but what becomes the open group is this vertical child,
    // so later controls stack inside the view. Its parent is set by hand because it bypasses
    // AddNode, and both EndGroup and EndScrollView recognise the content by that link.
    auto content = std::make_unique<LayoutNode>();
    content->type = Type::Vertical;
    content->parent = view;
    view->children.push_back(std::move(content));
    // The pointer stays valid when children grows, since each node is held by a unique_ptr.
    Current().open.push_back(view->children.back().get());
    return offset;
}

void GUILayout::EndScrollView() {
    EnsurePass();
    auto& open = Current().open;
    // Only the innermost group is examined, so rows and columns begun inside the view must be
    // ended first; otherwise the call is logged and the view stays open.
    if (open.empty() || !open.back()->parent || open.back()->parent->type != Type::ScrollView) {
        Debug::LogError("GUILayout.EndScrollView without a matching begin");
        return;
    }
    open.pop_back();
}

void GUILayout::BeginArea(const Rect& screenRect) {
    EnsurePass();
    // Conversion, clip and window id all depend on the enclosing scope, so they are taken before
    // the new scope is pushed.
    const Rect screen = ToScreen(screenRect);
    Scope s;
    s.kind = Scope::Kind::Area;
    s.origin = {screen.x, screen.y};
    s.clip = Intersect(screen, Current().clip);
    s.windowId = Current().windowId;
    // Layout starts at the area's own corner, because the origin already holds its screen
    // position.
    s.layoutRect = Rect(0, 0, screenRect.width, screenRect.height);
    Ctx().scopes.push_back(std::move(s));
}

void GUILayout::EndArea() {
    EnsurePass();
    // Open groups belong to their scope, so once the area's scope is popped, groups begun before
    // BeginArea are current again.
    PopScope(Scope::Kind::Area, "GUILayout.EndArea");
}

}  // namespace platform
