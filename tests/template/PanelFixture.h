/*
 * Gives panel tests a canvas and a builder for complete popups. SetUp creates the canvas, and
 * MakePopup hangs a popup below it, wires its buttons and inner content to the panel, and returns
 * pointers to the parts. The popup stays inactive, so a test can still change it before opening.
 */
#pragma once
// Popups on a canvas for panel and effect tests: every popup is built inactive, wired, and
// opened by the test.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "template/panels/PopupPanel.h"
#include "tests/template/TemplateFixture.h"

namespace Template {

class PanelTest : public TemplateTest {
  protected:
    static constexpr float CanvasHeight = 1080.0f;

    void SetUp() override {
        // The base fixture must be set up first, since the lines below already create objects.
        TemplateTest::SetUp();
        // The screen has the same size as the canvas's reference resolution set below. Change both
        // together to keep them equal.
        platform::Screen::SetSize(1920, 1080);
        canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>()->referenceResolution = {1920, CanvasHeight};
    }

    // Plain pointers to the parts of one popup. They own nothing and must not be used after the
    // popup is destroyed.
    struct Popup {
        platform::GameObject* root;
        PopupPanel* panel;
        platform::Button* back;
        platform::Button* fade;
        platform::GameObject* inner;
        platform::RectTransform* innerRect;
    };

    // A popup whose inner content sits at (10, 20); configure runs before the popup wakes.
    Popup MakePopup(const std::string& name,
                    const std::function<void(PopupPanel&)>& configure = nullptr) {
        Popup p{};
        p.root = platform::GameObject::Create(name, &canvas->transform());
        // Switched off before any component is added, so the panel does not wake until its
        // references are set.
        p.root->SetActive(false);
        p.root->AddComponent<platform::RectTransform>();
        auto* fadeObject = platform::GameObject::Create(name + "Fade", &p.root->transform());
        p.fade = fadeObject->AddComponent<platform::Button>();
        p.inner = platform::GameObject::Create(name + "Inner", &p.root->transform());
        p.innerRect = p.inner->AddComponent<platform::RectTransform>();
        p.innerRect->anchoredPosition = {10, 20};
        // The back button is a child of the inner content and moves with it, while the fade button
        // hangs on the root and stays in place.
        auto* backObject = platform::GameObject::Create(name + "Back", &p.inner->transform());
        p.back = backObject->AddComponent<platform::Button>();
        p.panel = p.root->AddComponent<PopupPanel>();
        p.panel->Back = p.back;
        p.panel->Fade = p.fade;
        p.panel->InnerPanel = p.inner;
        // Runs after the wiring, so a test can also replace or clear the default references.
        if (configure) configure(*p.panel);
        return p;
    }

    platform::GameObject* canvas = nullptr;
};

}  // namespace Template
