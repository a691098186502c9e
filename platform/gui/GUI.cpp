/*
 * Records immediate-mode controls into a shared context and asks the backend at once what input
 * each interactive one received. A control call opens the pass if needed, converts its rectangle
 * to screen space, appends a GuiControl and then completes that entry by its index. Windows and
 * scroll views push a scope that sets the origin and clip for what is drawn inside, so begins and
 * ends must nest. EndPass resolves the layouts of scopes still open, clears the stack and hands
 * the finished list to the backend.
 */
#include "platform/gui/GUI.h"

#include <algorithm>
#include <utility>

#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/RecordingGuiBackend.h"
#include "platform/gui/Texture2D.h"

namespace platform {

using namespace gui_detail;

namespace {

// Returns the control's index in the pass's list, through which callers fill in what their kind
// adds, such as a value or text, and pass the entry to the backend.
int Draw(GuiKind kind, const Rect& position, const GUIContent& content, const GUIStyle& style) {
    EnsurePass();
    GuiControl c;
    c.kind = kind;
    c.rect = ToScreen(position);
    c.content = content;
    c.style = style;
    return Record(std::move(c));
}

// One mask character per code point.
std::string Mask(const std::string& text, char mask) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the top bits 10 and are not counted. "é" is C3 A9: C3 & C0 is
    // C0 and counts, A9 & C0 is 80 and does not, so it gets one mask character.
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) ++n;
    return std::string(n, mask);
}

// Shared by the text and password fields: asks the backend for the typed text.
std::string Edit(int index, const std::string& current, int maxLength) {
    auto& c = Ctx();
    const GuiControl& control = c.controls[index];
    if (!control.enabled) return current;
    // Cut again after editing, since the backend may hand back more than the limit allows.
    return CutText(GUI::backend().EditText(control, current), maxLength);
}

// Searches from the innermost scope outwards, so a scroll view opened inside a window is passed
// over. The pointer refers into the scope stack and must not be used once that scope is popped.
Scope* InnermostWindow() {
    auto& scopes = Ctx().scopes;
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
        if (it->kind == Scope::Kind::Window) return &*it;
    return nullptr;
}

}  // namespace

const char* GuiKindName(GuiKind kind) {
    switch (kind) {
        case GuiKind::Box:
            return "Box";
        case GuiKind::Label:
            return "Label";
        case GuiKind::Image:
            return "Image";
        case GuiKind::Button:
            return "Button";
        case GuiKind::Toggle:
            return "Toggle";
        case GuiKind::TextField:
            return "TextField";
        case GuiKind::PasswordField:
            return "PasswordField";
        case GuiKind::Window:
            return "Window";
        case GuiKind::DragArea:
            return "DragArea";
        case GuiKind::ScrollView:
            return "ScrollView";
    }
    // Reached only by a value outside the listed kinds. Leaving out a default case lets a compiler
    // warn when a new kind is not handled.
    return "Box";
}

void GUI::SetBackend(std::shared_ptr<IGuiBackend> backend) {
    Ctx().backend = backend ? std::move(backend) : std::make_shared<RecordingGuiBackend>();
}

IGuiBackend& GUI::backend() {
    auto& c = Ctx();
    // Made on first use, so controls can be drawn before any backend is installed.
    if (!c.backend) c.backend = std::make_shared<RecordingGuiBackend>();
    return *c.backend;
}

GUISkin& GUI::skin() {
    return Ctx().skin;
}
Color GUI::contentColor() {
    return Ctx().contentColor;
}
void GUI::contentColor(const Color& color) {
    Ctx().contentColor = color;
}
bool GUI::enabled() {
    return Ctx().enabled;
}
void GUI::enabled(bool value) {
    Ctx().enabled = value;
}

void GUI::Box(const Rect& position, const GUIContent& content) {
    Box(position, content, skin().box);
}
void GUI::Box(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    Draw(GuiKind::Box, position, content, style);
}

void GUI::Label(const Rect& position, const GUIContent& content) {
    Label(position, content, skin().label);
}
void GUI::Label(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    Draw(GuiKind::Label, position, content, style);
}

void GUI::DrawTexture(const Rect& position, std::shared_ptr<const Texture2D> image) {
    if (!image) return;
    GUIContent content;
    // The name is copied before the next line moves the pointer away.
    content.text = image->name;
    content.image = std::move(image);
    Draw(GuiKind::Image, position, content, GUIStyle("image"));
}

bool GUI::Button(const Rect& position, const GUIContent& content) {
    return Button(position, content, skin().button);
}
bool GUI::Button(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    const int i = Draw(GuiKind::Button, position, content, style);
    const GuiControl& control = Ctx().controls[i];
    // The enabled test comes first, so the backend is not asked about a disabled button.
    return control.enabled && backend().Clicked(control);
}

bool GUI::Toggle(const Rect& position, bool value, const GUIContent& content) {
    return Toggle(position, value, content, skin().toggle);
}
bool GUI::Toggle(const Rect& position, bool value, const GUIContent& content,
                 const GUIStyle& style) {
    const int i = Draw(GuiKind::Toggle, position, content, style);
    auto& control = Ctx().controls[i];
    control.value = value;
    if (control.enabled && backend().Clicked(control)) value = !value;
    // The backend saw the old value while testing for the click; the entry now takes the new one,
    // so this frame already draws the flipped state.
    Ctx().controls[i].value = value;
    return value;
}

std::string GUI::TextField(const Rect& position, const std::string& text, int maxLength) {
    return TextField(position, text, maxLength, skin().textField);
}
std::string GUI::TextField(const Rect& position, const std::string& text, int maxLength,
                           const GUIStyle& style) {
    const std::string current = CutText(text, maxLength);
    const int i = Draw(GuiKind::TextField, position, GUIContent(), style);
    // Draw recorded an empty field, so the text and limit must be filled in before Edit shows the
    // entry to the backend.
    Ctx().controls[i].text = current;
    Ctx().controls[i].maxLength = maxLength;
    std::string edited = Edit(i, current, maxLength);
    Ctx().controls[i].text = edited;
    return edited;
}

std::string GUI::PasswordField(const Rect& position, const std::string& password, char maskChar,
                               int maxLength, const GUIStyle& style) {
    const std::string current = CutText(password, maxLength);
    const int i = Draw(GuiKind::PasswordField, position, GUIContent(), style);
    // The recorded control holds only the mask; the real password reaches the backend as the
    // separate argument of EditText.
    Ctx().controls[i].text = Mask(current, maskChar);
    Ctx().controls[i].maxLength = maxLength;
    std::string edited = Edit(i, current, maxLength);
    Ctx().controls[i].text = Mask(edited, maskChar);
    return edited;
}

void GUI::SetNextControlName(const std::string& name) {
    EnsurePass();
    Ctx().nextName = name;
}

Rect GUI::Window(int id, const Rect& position, const std::function<void(int)>& contents,
                 const GUIContent& title) {
    return Window(id, position, contents, title, skin().window);
}

Rect GUI::Window(int id, const Rect& position, const std::function<void(int)>& contents,
                 const GUIContent& title, const GUIStyle& style) {
    EnsurePass();
    GuiControl w;
    w.kind = GuiKind::Window;
    w.rect = ToScreen(position);
    w.content = title;
    w.style = style;
    w.windowId = id;
    const Rect screen = w.rect;
    Record(std::move(w));

    Scope s;
    s.kind = Scope::Kind::Window;
    s.origin = {screen.x, screen.y};
    // A window clips to its own rectangle, whereas a scroll view below also clips to the scope
    // around it.
    s.clip = screen;
    s.windowId = id;
    s.windowSize = {position.width, position.height};
    // Layout inside the window starts after the padding: a width of 200 with 20 of horizontal
    // padding leaves 180. Padding larger than the window leaves 0, not a negative size.
    s.layoutRect = Rect(style.padding.left, style.padding.top,
                        std::max(0.0f, position.width - style.padding.horizontal()),
                        std::max(0.0f, position.height - style.padding.vertical()));
    auto& scopes = Ctx().scopes;
    scopes.push_back(std::move(s));
    // Whatever the contents do (an exception included), the window's scope is closed again.
    struct Closer {
        // The stack size with the window's own scope included. If that is 2 and the contents leave
        // a scroll view open, the stack holds 3: Close first pops down to 2, then pops the window
        // itself. A stack already below this depth is left alone and gives no drag.
        std::size_t depth;
        bool done = false;
        Vector2 Close() {
            done = true;
            auto& scopes = Ctx().scopes;
            if (scopes.size() > depth) {
                Debug::LogError("GUI.Window: scroll views or areas left open inside the window");
                while (scopes.size() > depth) {
                    ResolveLayout(scopes.back());
                    scopes.pop_back();
                }
            }
            Vector2 drag{0, 0};
            if (scopes.size() == depth) {
                ResolveLayout(scopes.back());
                // DragWindow calls in the contents added to this sum, so it has to be read before
                // the scope is popped.
                drag = scopes.back().drag;
                scopes.pop_back();
            }
            return drag;
        }
        ~Closer() {
            // Covers the path where the contents throw; after a normal Close the flag prevents a
            // second pop.
            if (!done) Close();
        }
    };
    Closer closer{scopes.size()};
    if (contents) contents(id);
    const Vector2 drag = closer.Close();
    // Drag is added to the caller's own coordinates. The window was recorded at its old place, so
    // the move shows once the caller passes this rectangle in the next frame.
    return {position.x + drag.x, position.y + drag.y, position.width, position.height};
}

void GUI::DragWindow(const Rect& area) {
    EnsurePass();
    Scope* window = InnermostWindow();
    if (!window) {
        Debug::LogError("GUI.DragWindow outside a window");
        return;
    }
    GuiControl d;
    d.kind = GuiKind::DragArea;
    // Offset from the window's origin instead of through ToScreen, so the area stays relative to
    // the window even when a scroll view is open inside it.
    d.rect = Rect(window->origin.x + area.x, window->origin.y + area.y, area.width, area.height);
    const int i = Record(std::move(d));
    const GuiControl& control = Ctx().controls[i];
    if (!control.enabled) return;
    const Vector2 moved = backend().Drag(control);
    // Added, not assigned, so several drag areas in one window combine.
    window->drag += moved;
}

void GUI::DragWindow() {
    EnsurePass();
    Scope* window = InnermostWindow();
    if (!window) {
        Debug::LogError("GUI.DragWindow outside a window");
        return;
    }
    DragWindow(Rect(0, 0, window->windowSize.x, window->windowSize.y));
}

Vector2 GUI::BeginScrollView(const Rect& position, const Vector2& scroll, const Rect& viewRect) {
    EnsurePass();
    GuiControl v;
    v.kind = GuiKind::ScrollView;
    v.rect = ToScreen(position);
    v.viewRect = viewRect;
    v.scroll = scroll;
    const Rect screen = v.rect;
    const int i = Record(std::move(v));
    auto& c = Ctx();
    c.scrollViews++;
    Vector2 offset = backend().Scroll(c.controls[i]);
    // The furthest the content can move: 300 pixels of content in a view of 100 scroll from 0 to
    // 200. Content smaller than the view gives 0, which also keeps the upper bound of the clamp
    // from falling below the lower one, as std::clamp requires.
    const Vector2 limit(std::max(0.0f, viewRect.width - position.width),
                        std::max(0.0f, viewRect.height - position.height));
    offset = {std::clamp(offset.x, 0.0f, limit.x), std::clamp(offset.y, 0.0f, limit.y)};
    c.controls[i].scroll = offset;

    Scope s;
    s.kind = Scope::Kind::ScrollView;
    // Subtracting the offset moves the content up and left: with the view at y 50 and an offset of
    // 20, content at y 0 lands at 30.
    s.origin = {screen.x - offset.x, screen.y - offset.y};
    // A nested view shows only where it overlaps the enclosing clip. This and the window id are
    // taken from the enclosing scope, so they must be read before the push.
    s.clip = Intersect(screen, Current().clip);
    s.windowId = Current().windowId;
    s.layoutRect = Rect(0, 0, viewRect.width, viewRect.height);
    c.scopes.push_back(std::move(s));
    return offset;
}

void GUI::EndScrollView() {
    EnsurePass();
    PopScope(Scope::Kind::ScrollView, "GUI.EndScrollView");
}

void GUI::EndPass() {
    auto& c = Ctx();
    if (!c.passOpen) {
        EnsurePass();  // a frame that drew nothing still ends with an (empty) pass
    }
    // One scope is expected to remain, the screen's own; the others are closed innermost first and
    // their layouts still placed, so a forgotten end call does not lose controls.
    if (c.scopes.size() > 1) {
        Debug::LogError("GUI: windows, areas or scroll views left open at the end of the frame");
        while (c.scopes.size() > 1) {
            ResolveLayout(c.scopes.back());
            c.scopes.pop_back();
        }
    }
    if (!c.scopes.empty()) ResolveLayout(c.scopes.back());
    c.scopes.clear();
    c.passOpen = false;
    // Limits gathered during this pass serve the next one. The source is cleared explicitly
    // because a moved-from container has no guaranteed content.
    c.scrollLimits = std::move(c.nextScrollLimits);
    c.nextScrollLimits.clear();
    // Comes last, when the layouts are resolved and the pass is marked closed, so the backend
    // receives final rectangles.
    backend().EndPass(c.controls);
}

std::int64_t GUI::passFrame() {
    return Ctx().passFrame;
}

void GUI::Reset() {
    auto& c = Ctx();
    // The hook's number lives in the context, so the system must be removed before the context is
    // replaced, or it could no longer be found.
    if (c.hook >= 0) Runtime::RemoveSystem(c.hook);
    c = Context();
}
// Registers Reset during static initialization; the constant exists only to run that call, hence
// maybe_unused.
[[maybe_unused]] const bool kGUIStateRegistered =
    platform::ClassState::Register("GUI", &GUI::Reset);

}  // namespace platform
