/*
 * Translates a label once and then removes itself: Awake() finds the label, Start() either
 * translates at once or subscribes and starts the load, and both ways lead to MakeLocalized().
 */
#include "localization/LocalizeUIText.h"

#include "localization/Localizator.h"
#include "localization/TextCase.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void LocalizeUIText::Awake() {
    text = gameObject().GetComponent<platform::Text>();
}

void LocalizeUIText::Start() {
    if (Localizator::isInited) {
        MakeLocalized();
        return;
    }
    // Subscribing before Init() means an event raised during the load itself still reaches this
    // label.
    token_ = Localizator::onInitedEvent().Subscribe([this] { MakeLocalized(); });
    subscribed = true;
    Localizator::Init();
}

void LocalizeUIText::OnDestroy() {
    if (!subscribed) return;
    Localizator::onInitedEvent().Unsubscribe(token_);
    subscribed = false;
}

void LocalizeUIText::MakeLocalized() {
    if (!platform::Application::isPlaying()) return;
    if (!Localizator::isInited) {
        if (!Localizator::IsDevelopmentEnvironment()) return;
        Localizator::Init();
    }
    if (text) text->text(Localizator::Localize(text->text()));
    FormatText();
    // Unsubscribes now; the cleared flag turns a later OnDestroy() into a no-op.
    OnDestroy();
    platform::GameObject::Destroy(this);
}

void LocalizeUIText::FormatText() {
    if (!text) return;
    if (upperText) text->text(ToUpperInvariant(text->text()));
    if (firstToUpper) text->text(FirstToUpperInvariant(text->text()));
}
