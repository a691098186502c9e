#pragma once
// The navigation both SDKs' debug menus share: a stack of folders of which the top one is shown.
// A folder's own button opens it, "Back" returns to the folder below, and Reset goes back to the
// main folder. F is the SDK's folder type: it draws itself with Show(), is made as
// F(name, click, children) or F(name, click), and runs its `click` when its button is pressed.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace RovaUtils {

template <typename F>
class MenuStack {
  public:
    MenuStack() = default;
    MenuStack(const MenuStack&) = delete;
    MenuStack& operator=(const MenuStack&) = delete;

    // Draws the folder on top of the stack.
    void Show() const {
        if (!stackCalls.empty()) stackCalls.back()->Show();
    }
    // Shows the main folder again (the menu was closed).
    void Reset() {
        // Nothing below the main folder can be reached again, so the old path is dropped.
        stackCalls.clear();
        if (mainMenuFolder) stackCalls.push_back(mainMenuFolder.get());
    }
    // Opens folder over the current one.
    void Push(F& folder) { stackCalls.push_back(&folder); }
    // Returns to the folder below the current one; the main folder stays.
    void Pop() {
        if (stackCalls.size() > 1) stackCalls.pop_back();
    }
    // The folder shown.
    const F& Current() const { return *stackCalls.back(); }

    // Builder helpers: a folder whose button opens it, a leaf button, and "Back".
    std::shared_ptr<F> Folder(const std::string& name, std::vector<std::shared_ptr<F>> children) {
        auto folder = std::make_shared<F>(name, nullptr, std::move(children));
        F* raw = folder.get();
        folder->click = [this, raw] { Push(*raw); };
        return folder;
    }
    static std::shared_ptr<F> Leaf(const std::string& name, std::function<void()> click) {
        return std::make_shared<F>(name, std::move(click));
    }
    std::shared_ptr<F> Back() {
        return Leaf("Back", [this] { Pop(); });
    }

    std::vector<F*> stackCalls;
    std::shared_ptr<F> mainMenuFolder;
};

}  // namespace RovaUtils
