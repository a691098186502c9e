/*
 * Connects pointer and keyboard events to an immediate-mode GUI whose controls exist only as a
 * list per pass. Events are tested against last_, the list of the latest finished pass, and
 * queued. BeginPass moves the queues into the pass's own copies, Clicked, EditText, Drag and
 * Scroll hand them out as controls are made, and EndPass stores the new list. Draw then paints
 * that list. An Identity recognises a control from one pass to the next, even when its id has
 * shifted.
 */
#include "platform/backends/sdl_gl/ImGuiGuiBackend.h"

#include <algorithm>

#include "platform/backends/sdl_gl/ImGuiLayer.h"
#include "platform/backends/sdl_gl/RichText.h"
#include "platform/backends/sdl_gl/TextDrawing.h"
#include "platform/gui/Texture2D.h"

namespace platform {

namespace {

// Rectangles that don't meet give a size of zero, not a negative one: x spans 0 to 10 and 20 to 30
// give 10 - 20, raised to 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float xm = std::min(a.xMax(), b.xMax()), ym = std::min(a.yMax(), b.yMax());
    return {x, y, std::max(0.0f, xm - x), std::max(0.0f, ym - y)};
}

// The part of the control the pointer can reach (its rectangle within its clip).
bool Under(const GuiControl& c, const Vector2& p) {
    return Intersect(c.rect, c.clip).Contains(p.x, p.y);
}

bool Pushable(GuiKind k) {
    return k == GuiKind::Button || k == GuiKind::Toggle;
}

bool Field(GuiKind k) {
    return k == GuiKind::TextField || k == GuiKind::PasswordField;
}

bool TakesPress(GuiKind k) {
    return Pushable(k) || Field(k) || k == GuiKind::DragArea;
}

// Controls that are solid to the pointer even though a press on them does nothing.
bool Blocks(GuiKind k) {
    return k == GuiKind::Box || k == GuiKind::ScrollView || k == GuiKind::Window;
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Relies on the anchors being numbered row by row from the top left: 5 gives 5 % 3 = 2, End, and 5
// / 3 = 1, Center, which is middle right.
void Align(TextAnchor anchor, TextBox& box) {
    const int i = static_cast<int>(anchor);
    static constexpr TextAlign kSteps[3] = {TextAlign::Start, TextAlign::Center, TextAlign::End};
    box.horizontal = kSteps[i % 3];
    box.vertical = kSteps[i / 3];
}

ImVec2 Min(const Rect& r) {
    return {r.x, r.y};
}
ImVec2 Max(const Rect& r) {
    return {r.xMax(), r.yMax()};
}

void Background(ImDrawList* list, ImGuiLayer& layer, const std::shared_ptr<const Texture2D>& image,
                const Rect& r) {
    if (!image || image->width() <= 0 || image->height() <= 0) return;
    // The skin's plain backgrounds are a pixel or so: one fill is all they need.
    if (image->width() * image->height() <= 16) {
        // The limit is on the area, so 4x4 is still filled while 5x4 is drawn as a texture. Pixel
        // (0, 0) alone sets the colour.
        list->AddRectFilled(Min(r), Max(r), ToImColor(image->GetPixel(0, 0)));
        return;
    }
    list->AddImage(layer.TextureFor(image), Min(r), Max(r));
}

}  // namespace

void ImGuiGuiBackend::PointerMoved(const Vector2& position) {
    pointer_ = position;
    if (pressed_ && dragTarget_.valid) {
        // Movement not yet collected for another area must not be credited to this one.
        if (!Same(draggedArea_, dragTarget_)) dragged_ = {0, 0};
        draggedArea_ = dragTarget_;
        // Adds up between passes: moves from 10 to 13 and then to 18 reach the next pass as 8.
        dragged_ += position - lastDragPoint_;
        lastDragPoint_ = position;
    }
}

void ImGuiGuiBackend::PointerPressed(const Vector2& position) {
    pointer_ = position;
    pressed_ = true;
    bool blocked = false;
    const GuiControl* target = TargetAt(position, &blocked);
    pressTarget_ = target ? IdentityOf(*target) : Identity();
    // A press on anything but an enabled field, empty space included, takes the keyboard focus
    // away.
    focus_ = target && Field(target->kind) ? pressTarget_ : Identity();
    dragTarget_ = target && target->kind == GuiKind::DragArea ? pressTarget_ : Identity();
    lastDragPoint_ = position;
}

void ImGuiGuiBackend::PointerReleased(const Vector2& position) {
    // Counts the last stretch of movement towards a drag before the press ends.
    PointerMoved(position);
    if (pressed_ && pressTarget_.valid && Pushable(pressTarget_.kind)) {
        // A click needs the release to land on the control that took the press. It is looked up
        // again because its rectangle may have changed in between.
        const GuiControl* c = Find(pressTarget_);
        if (c && Under(*c, position)) clicks_.push_back(pressTarget_);
    }
    pressed_ = false;
    pressTarget_ = Identity();
}

void ImGuiGuiBackend::Wheel(float x, float y) {
    wheel_ += Vector2(x, y);
}

void ImGuiGuiBackend::TextTyped(const std::string& utf8) {
    if (!focus_.valid || utf8.empty()) return;
    // Typing is merged only with typing directly before it, which keeps the order: "ab", a
    // backspace and "c" stay three edits.
    if (!edits_.empty() && !edits_.back().backspace)
        edits_.back().text += utf8;
    else
        edits_.push_back({false, utf8});
}

void ImGuiGuiBackend::Backspace() {
    if (focus_.valid) edits_.push_back({true, ""});
}

bool ImGuiGuiBackend::WantsPointer(const Vector2& position) const {
    bool blocked = false;
    // Also true where a press does nothing, such as over a box, a window or a disabled control.
    return TargetAt(position, &blocked) != nullptr || blocked;
}

// The result points into last_ and is good only until EndPass replaces that list. Null with
// blocked set means that something solid absorbs the pointer.
const GuiControl* ImGuiGuiBackend::TargetAt(const Vector2& p, bool* blocked) const {
    *blocked = false;
    // A window drawn later lies above the earlier ones and above what was drawn before it.
    const GuiControl* window = nullptr;
    for (auto it = last_.rbegin(); it != last_.rend(); ++it)
        if (it->kind == GuiKind::Window && Under(*it, p)) {
            window = &*it;
            break;
        }
    // Id 0 stands for controls outside any window; they are searched only when no window is under
    // the pointer.
    const int windowId = window ? window->windowId : 0;
    *blocked = window != nullptr;
    // Inside one window the first control made takes the press, as the overlay code expects
    // when it adds a drag area over the whole window last.
    for (const GuiControl& c : last_) {
        if (c.kind == GuiKind::Window || c.windowId != windowId || !Under(c, p)) continue;
        if (TakesPress(c.kind)) {
            *blocked = true;
            // A disabled control blocks, but the search goes on, so an enabled one made later at
            // the same spot can still take the press.
            if (c.enabled) return &c;
        } else if (Blocks(c.kind)) {
            *blocked = true;
        }
    }
    return nullptr;
}

// Expects a control from last_, which then counts itself: same is 1 when no other control looks
// alike.
ImGuiGuiBackend::Identity ImGuiGuiBackend::IdentityOf(const GuiControl& c) const {
    Identity who{true, c.kind, c.id, c.windowId, c.name, c.content.text, false};
    int same = 0;
    for (const GuiControl& o : last_)
        if (o.kind == c.kind && o.windowId == c.windowId && o.name == c.name &&
            o.content.text == c.content.text)
            ++same;
    who.unique = same <= 1;
    return who;
}

// Leaves out unique, which can change between passes while the control stays the same.
bool ImGuiGuiBackend::Same(const Identity& a, const Identity& b) {
    return a.valid == b.valid && a.kind == b.kind && a.id == b.id && a.windowId == b.windowId &&
           a.name == b.name && a.caption == b.caption;
}

bool ImGuiGuiBackend::Matches(const Identity& who, const GuiControl& c) const {
    // A different id is accepted only for a control that had no lookalike. A lone "OK" button
    // moving from id 7 to 8 is still found; one of two equal buttons needs its exact id.
    return who.valid && who.kind == c.kind && who.windowId == c.windowId && who.name == c.name &&
           who.caption == c.content.text && (who.id == c.id || who.unique);
}

const GuiControl* ImGuiGuiBackend::Find(const Identity& who) const {
    const GuiControl* loose = nullptr;
    for (const GuiControl& c : last_) {
        if (!Matches(who, c)) continue;
        // An exact id wins over an earlier match by looks alone.
        if (c.id == who.id) return &c;
        if (!loose) loose = &c;
    }
    return loose;
}

void ImGuiGuiBackend::BeginPass(std::int64_t) {
    passClicks_ = std::move(clicks_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly. Events arriving
    // from here on wait for the next pass.
    clicks_.clear();
    passEdits_ = std::move(edits_);
    edits_.clear();
    passDragged_ = dragged_;
    passDraggedArea_ = draggedArea_;
    dragged_ = {0, 0};
    draggedArea_ = Identity();
    passWheel_ = wheel_;
    wheel_ = {0, 0};
    views_ = 0;
    // Scroll counts views from 0, so -1 matches none.
    scrollTarget_ = -1;
    if (passWheel_ == Vector2(0, 0)) return;
    // The innermost view under the pointer scrolls; views are known by their order in a pass.
    int order = 0, hit = -1;
    for (const GuiControl& c : last_) {
        if (c.kind != GuiKind::ScrollView) continue;
        // Later hits overwrite earlier ones: with views 0 and 1 both under the pointer, 1 scrolls.
        // An inner view wins because it is made after the outer one.
        if (Under(c, pointer_)) hit = order;
        ++order;
    }
    scrollTarget_ = hit;
}

bool ImGuiGuiBackend::Clicked(const GuiControl& control) {
    if (!Pushable(control.kind)) return false;
    for (auto it = passClicks_.begin(); it != passClicks_.end(); ++it) {
        if (Matches(*it, control)) {
            // Each queued click is answered once, so a second control that matches doesn't react
            // to it as well.
            passClicks_.erase(it);
            return true;
        }
    }
    return false;
}

std::string ImGuiGuiBackend::EditText(const GuiControl& control, const std::string& current) {
    if (!Matches(focus_, control)) return current;
    std::string text = current;
    for (const Edit& e : passEdits_) {
        if (!e.backspace) {
            text += e.text;
            continue;
        }
        // Remove one whole character (its continuation bytes with it).
        std::size_t end = text.size();
        while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
        // end has stepped back over the continuation bytes: for 61 C3 A9 it goes from 3 to 2, and
        // erasing from 1 leaves 61. Empty text stays empty.
        text.erase(end > 0 ? end - 1 : 0);
    }
    // Keeps a second call in the same pass from applying the edits again.
    passEdits_.clear();
    return text;
}

Vector2 ImGuiGuiBackend::Drag(const GuiControl& dragArea) {
    if (passDragged_ == Vector2(0, 0) || !Matches(passDraggedArea_, dragArea)) return {0, 0};
    const Vector2 moved = passDragged_;
    // Handed out once per pass, or the area would move twice.
    passDragged_ = {0, 0};
    return moved;
}

Vector2 ImGuiGuiBackend::Scroll(const GuiControl& view) {
    // Call this once per view and in the order the views are made, since the count is matched
    // against the order in last_.
    const int order = views_++;
    Vector2 offset = view.scroll;
    if (order == scrollTarget_)
        offset += Vector2(passWheel_.x * kScrollStep, -passWheel_.y * kScrollStep);
    return offset;
}

void ImGuiGuiBackend::EndPass(const std::vector<GuiControl>& controls) {
    last_ = controls;
    // Input that no control asked for ends with its pass instead of firing later.
    passClicks_.clear();
    passEdits_.clear();
    passDragged_ = {0, 0};
    // Inputs in progress follow their controls into the new pass (or end with them).
    for (Identity* who : {&focus_, &pressTarget_, &dragTarget_, &draggedArea_}) {
        if (!who->valid) continue;
        // Searches the new list, so last_ must be replaced first. The refreshed identity takes
        // over the current id and uniqueness.
        const GuiControl* c = Find(*who);
        *who = c ? IdentityOf(*c) : Identity();
    }
}

void ImGuiGuiBackend::Draw(ImDrawList* list, ImGuiLayer& layer) const {
    if (!list) return;
    // List order is paint order: later controls cover earlier ones.
    for (const GuiControl& c : last_) DrawControl(list, layer, c);
}

void ImGuiGuiBackend::DrawControl(ImDrawList* list, ImGuiLayer& layer, const GuiControl& c) const {
    if (c.kind == GuiKind::DragArea || c.kind == GuiKind::ScrollView) return;
    const Rect visible = Intersect(c.rect, c.clip);
    if (visible.width <= 0 || visible.height <= 0) return;
    // Every way out below this line has to pop the clip again; the returns above come before the
    // push.
    list->PushClipRect(Min(c.clip), Max(c.clip), true);
    const GUIStyle& s = c.style;
    const bool hovered = c.enabled && Under(c, pointer_);
    const bool active = pressed_ && Matches(pressTarget_, c);
    // The first state that applies and has a background wins: switched on, pressed, hovered, then
    // normal. A state without a background is passed over along with its text colour.
    const GUIStyleState* state = &s.normal;
    if (c.kind == GuiKind::Toggle && c.value && s.onNormal.background)
        state = &s.onNormal;
    else if (active && s.active.background)
        state = &s.active;
    else if (hovered && (Pushable(c.kind) || Field(c.kind)) && s.hover.background)
        state = &s.hover;
    Color textColor = Multiply(state->textColor, c.contentColor);
    if (!c.enabled) textColor.a *= 0.5f;

    if (c.kind == GuiKind::Image) {
        if (c.content.image)
            list->AddImage(layer.TextureFor(c.content.image), Min(c.rect), Max(c.rect),
                           ImVec2(0, 0), ImVec2(1, 1), ToImColor(c.contentColor));
        list->PopClipRect();
        return;
    }
    Background(list, layer, state->background, c.rect);

    const float fontSize = static_cast<float>(s.EffectiveFontSize());
    const ImFont* font = layer.FontFor(fontSize);
    TextBox box;
    box.min = {c.rect.x + s.padding.left, c.rect.y + s.padding.top};
    box.max = {c.rect.xMax() - s.padding.right, c.rect.yMax() - s.padding.bottom};
    box.wrap = s.wordWrap;
    Align(s.alignment, box);
    if (c.kind == GuiKind::Window) {
        // The title sits in the band above the contents.
        box.min = {c.rect.x + s.padding.left, c.rect.y};
        // The band is at least one font size high, even with little top padding.
        box.max = {c.rect.xMax() - s.padding.right, c.rect.y + std::max(s.padding.top, fontSize)};
        box.vertical = TextAlign::Center;
    }
    if (c.kind == GuiKind::Toggle && s.name == "toggle") {
        // The default toggle look: a check box in the left padding.
        const float side =
            std::max(6.0f, std::min({s.padding.left - 4, c.rect.height - 4, fontSize}));
        // With left padding 15, height 20 and font size 13, side is min(11, 16, 13) = 11, and the
        // box sits (16.25 - 11) / 2 = 2.625 below the top, plus half the top padding.
        const ImVec2 bmin(
            c.rect.x + 2,
            c.rect.y + (std::min(c.rect.height, fontSize * 1.25f) - side) / 2 + s.padding.top / 2);
        const ImVec2 bmax(bmin.x + side, bmin.y + side);
        list->AddRectFilled(bmin, bmax, IM_COL32(30, 30, 30, 230), 2);
        list->AddRect(bmin, bmax, ToImColor(textColor), 2);
        if (c.value) {
            const ImVec2 tick[3] = {{bmin.x + side * 0.2f, bmin.y + side * 0.52f},
                                    {bmin.x + side * 0.42f, bmin.y + side * 0.75f},
                                    {bmin.x + side * 0.8f, bmin.y + side * 0.25f}};
            list->AddPolyline(tick, 3, ToImColor(textColor), 0, 2.0f);
        }
    }
    if (c.content.image && box.max.y > box.min.y) {
        const float side = box.max.y - box.min.y;
        list->AddImage(layer.TextureFor(c.content.image), box.min,
                       ImVec2(box.min.x + side, box.max.y), ImVec2(0, 0), ImVec2(1, 1),
                       ToImColor(c.contentColor));
        // The icon is a square as high as the content area, so a height of 20 moves the text 24 to
        // the right.
        box.min.x += side + 4;
    }
    const std::string& shown = Field(c.kind) ? c.text : c.content.text;
    // Field contents are shown as typed; captions may carry colour tags.
    const std::vector<TextRun> runs =
        Field(c.kind) ? std::vector<TextRun>{{shown, textColor}} : ParseRichText(shown, textColor);
    DrawText(list, font, fontSize, runs, box);
    if (Field(c.kind) && Matches(focus_, c)) {
        TextBox line = box;
        // The caret needs the width of the text on a single line, whatever the style's wrapping.
        line.wrap = false;
        const ImVec2 size = MeasureText(font, fontSize, runs, line);
        const float x = box.min.x + (shown.empty() ? 0.0f : size.x) + 1;
        float y = box.min.y;
        // The caret follows the text's vertical alignment: in a box from 0 to 20 with font size 12
        // it runs from 4 to 16.
        if (box.vertical == TextAlign::Center) y = (box.min.y + box.max.y - fontSize) / 2;
        if (box.vertical == TextAlign::End) y = box.max.y - fontSize;
        list->AddLine(ImVec2(x, y), ImVec2(x, y + fontSize), ToImColor(textColor), 1.0f);
    }
    list->PopClipRect();
}

}  // namespace platform
