#pragma once
// Internal state of the immediate-mode GUI shared by GUI and GUILayout: the pass in progress,
// its controls, the stack of coordinate scopes (screen, windows, areas, scroll views) and the
// layout trees waiting to be placed. Not part of the GUI's public surface.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/GUILayout.h"

namespace platform::gui_detail {

constexpr float kNoLimit = std::numeric_limits<float>::max();

// One element of a layout tree.
struct LayoutNode {
    enum class Type { Control, Space, Flexible, Vertical, Horizontal, ScrollView };
    Type type = Type::Vertical;
    // Index of the control this node places (controls and scroll views), else -1.
    int control = -1;
    // The size it asks for, and its limits.
    Vector2 natural{0, 0};
    Vector2 minSize{0, 0};
    Vector2 maxSize{kNoLimit, kNoLimit};
    bool fixedWidth = false;
    bool fixedHeight = false;
    bool stretchWidth = false;
    bool stretchHeight = false;
    // Set when an option decided the stretching, so the children's do not.
    bool stretchWidthSet = false;
    bool stretchHeightSet = false;
    // Scroll views: the offset the content is shown at, and the view's order in the pass.
    Vector2 scroll{0, 0};
    int scrollKey = -1;
    std::vector<std::unique_ptr<LayoutNode>> children;
    LayoutNode* parent = nullptr;
};

// A coordinate frame controls are placed in, with the layout tree that lives in it.
struct Scope {
    enum class Kind { Screen, Window, Area, ScrollView };
    Kind kind = Kind::Screen;
    // Screen position of the scope's (0, 0), and the visible part of the screen.
    Vector2 origin{0, 0};
    Rect clip;
    int windowId = 0;
    // Windows: their size, and how far they were dragged in this pass.
    Vector2 windowSize{0, 0};
    Vector2 drag{0, 0};
    // Where the layout root is placed, relative to the scope.
    Rect layoutRect;
    std::unique_ptr<LayoutNode> root;
    // Open layout groups below the root, innermost last.
    std::vector<LayoutNode*> open;
};

struct Context {
    std::shared_ptr<IGuiBackend> backend;
    GUISkin skin;
    Color contentColor = Color::white();
    bool enabled = true;
    bool passOpen = false;
    std::int64_t passFrame = -1;
    // The runtime hook that ends every frame's pass, and the last frame it ran in.
    int hook = -1;
    std::int64_t hookRan = -1;
    std::vector<GuiControl> controls;
    std::vector<Scope> scopes;
    std::string nextName;
    int scrollViews = 0;
    // Largest scroll offsets of the previous pass's scroll views, by their order in the pass.
    std::map<int, Vector2> scrollLimits;
    std::map<int, Vector2> nextScrollLimits;
};

Context& Ctx();
// Begins the frame's pass if none is open (ending a stale one first).
void EnsurePass();
Scope& Current();
// Appends a control to the pass, filling in id, name, colour, window, clip and depth.
int Record(GuiControl control);
// Screen rectangle of a rectangle given relative to the current scope.
Rect ToScreen(const Rect& local);
Rect Intersect(const Rect& a, const Rect& b);
// Adds a node to the innermost open layout group of the current scope (making the root).
LayoutNode* AddNode(std::unique_ptr<LayoutNode> node);
// A node for a control with the size its style asks for and the options applied.
std::unique_ptr<LayoutNode> ControlNode(int control, const GUIStyle& style,
                                        const GUIContent& content, GUILayoutOptions options);
void ApplyOptions(LayoutNode& node, GUILayoutOptions options);
// Places the scope's layout tree and writes the final rectangles into the controls.
void ResolveLayout(Scope& scope);
// Places and pops the innermost scope, which must be of this kind; false (logged) otherwise.
bool PopScope(Scope::Kind kind, const char* caller);
// Cuts text to at most maxCodePoints code points (-1: no limit).
std::string CutText(const std::string& text, int maxCodePoints);

}  // namespace platform::gui_detail
