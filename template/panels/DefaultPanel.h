#pragma once
// Base of the template's screen overlays. Every open panel sits on one process-wide list in
// opening order, so the back key can close the newest one first. Activating a panel's object
// opens it; deactivating or destroying it closes it.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "template/panels/PanelEffect.h"

namespace Template {

class DefaultPanel : public platform::Behaviour {
  public:
    ~DefaultPanel() override;

    // The open panels, oldest first; outlives scene changes.
    static std::vector<platform::Ref<DefaultPanel>>& OpenedPanels();
    // Number of open panels.
    static int OpenPanelCount();
    // Closes the newest open panel (what the back key does). An empty list logs an error and
    // throws std::out_of_range; a newest panel with UnClosedByBack is only logged.
    static void CloseLastPanel();

    // Opens the panel: lists it (once per scene object) and runs CustomOpen(). Does nothing
    // when it is already open.
    void OpenPanel();
    // Closes the panel: runs CustomClose() and takes it off the list. Does nothing when it is
    // not open.
    void ClosePanel();
    // Shows the panel's object.
    void Activate();
    // Hides the panel's object.
    void Deactivate();

    // The opening effect, or null.
    PanelEffect* Appear() const { return appear.get(); }
    void Appear(std::unique_ptr<PanelEffect> value) { appear = std::move(value); }
    // The closing effect, or null.
    PanelEffect* DisAppear() const { return disAppear.get(); }
    void DisAppear(std::unique_ptr<PanelEffect> value) { disAppear = std::move(value); }

    // When the object wakes: wires the panel's buttons.
    void Awake() override;
    // When the object becomes active: opens the panel.
    void OnEnable() override;
    // When the object becomes inactive: closes the panel.
    void OnDisable() override;
    // When the panel is destroyed: closes it, so no dead panel stays listed.
    void OnDestroy() override;

    // True from OpenPanel() to ClosePanel().
    bool IsOpen = false;
    // When true, the back key may not close the panel.
    bool UnClosedByBack = false;

  protected:
    // Wires the panel's buttons; runs once, when the object wakes.
    virtual void Navigation() = 0;
    // Shows the panel; the default activates its object.
    virtual void CustomOpen();
    // Hides the panel; the default deactivates its object.
    virtual void CustomClose();

    std::unique_ptr<PanelEffect> appear;
    std::unique_ptr<PanelEffect> disAppear;

  private:
    // Drops entries whose panel no longer exists.
    static void Prune();
};

}  // namespace Template
