/*
 * Keeps the process-wide stack of open panels in step with the panels' active objects. Opening and
 * closing can start from a direct call or from the object's activation hooks; both routes meet in
 * OpenPanel() and ClosePanel(), where IsOpen lets the first call through and turns the echo into a
 * no-op. Subclasses change how a panel is shown and hidden through CustomOpen() and CustomClose(),
 * and leave the bookkeeping here.
 */
#include "template/panels/DefaultPanel.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "template/utils/Utils.h"

namespace Template {

DefaultPanel::~DefaultPanel() = default;

std::vector<platform::Ref<DefaultPanel>>& DefaultPanel::OpenedPanels() {
    // Built on the first call, so the list is ready however early a panel asks for it.
    static std::vector<platform::Ref<DefaultPanel>> panels;
    return panels;
}

void DefaultPanel::Prune() {
    auto& panels = OpenedPanels();
    panels.erase(std::remove_if(panels.begin(), panels.end(),
                                [](const platform::Ref<DefaultPanel>& p) { return !p; }),
                 panels.end());
}

int DefaultPanel::OpenPanelCount() {
    Prune();
    return static_cast<int>(OpenedPanels().size());
}

void DefaultPanel::CloseLastPanel() {
    Prune();
    auto& panels = OpenedPanels();
    if (panels.empty()) {
        Utils::PrintErrorMessage(
            "Где-то логику работы панелей испортили. Пытаетесь закрыть панель, хотя стек панелей "
            "пуст.");
        throw std::out_of_range("CloseLastPanel: no panel is open");
    }
    // Prune() and the empty check above guarantee that the last entry is a live panel.
    DefaultPanel* last = panels.back().get();
    if (last->UnClosedByBack) {
        Utils::PrintErrorMessage("Нельзя закрыть незакрываемую панель (UnClosedByBack = true)");
        return;
    }
    last->ClosePanel();
}

void DefaultPanel::OpenPanel() {
    if (IsOpen) return;
    // Set before the object is activated, so the activation hook's OpenPanel() does nothing.
    IsOpen = true;
    auto& panels = OpenedPanels();
    // The match is by scene object, so a second panel component on the same object adds no second
    // entry.
    const bool listed = std::any_of(panels.begin(), panels.end(), [this](const auto& p) {
        return p && &p->gameObject() == &gameObject();
    });
    if (!listed) panels.emplace_back(this);
    CustomOpen();
}

void DefaultPanel::ClosePanel() {
    if (!IsOpen) return;
    // Cleared before CustomClose(), because deactivating the object calls back into ClosePanel()
    // through OnDisable(); with the flag still set, the closing steps would run again.
    IsOpen = false;
    CustomClose();
    auto& panels = OpenedPanels();
    // Searched for only after CustomClose(), which an override may use to open or close other
    // panels; an iterator taken earlier could be invalid by now.
    auto it = std::find_if(panels.begin(), panels.end(), [this](const auto& p) {
        return p && &p->gameObject() == &gameObject();
    });
    if (it != panels.end()) panels.erase(it);
}

void DefaultPanel::Activate() {
    gameObject().SetActive(true);
}

void DefaultPanel::Deactivate() {
    gameObject().SetActive(false);
}

void DefaultPanel::CustomOpen() {
    Activate();
}

void DefaultPanel::CustomClose() {
    Deactivate();
}

void DefaultPanel::Awake() {
    Navigation();
}

void DefaultPanel::OnEnable() {
    OpenPanel();
}

void DefaultPanel::OnDisable() {
    ClosePanel();
}

void DefaultPanel::OnDestroy() {
    ClosePanel();
}

}  // namespace Template
