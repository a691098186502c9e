/*
 * Puts a translated text, and optionally a font and size, on the text components of one object.
 * Start finds those components and shows the first text; the references it stores then tell
 * LocalizeAllText which labels are ready to be refreshed. Each refresh reads the current column
 * from Localization again.
 */
#include "localization/Localize.h"

#include "localization/Localization.h"
#include "localization/TextCase.h"
#include "localization/TextMesh.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void Localize::Start() {
    textCanvas = gameObject().GetComponent<platform::Text>();
    textMesh = gameObject().GetComponent<TextMesh>();
    if (!textCanvas && !textMesh) {
        platform::Debug::LogError("Text component not found on " + gameObject().name() + "!");
        return;
    }
    LocalizeText();
}

void Localize::LocalizeAllText() {
    // Hidden labels too: one hidden for an empty text must come back when the new language
    // has one. A label that has not found its text yet (it has not started, or has no text
    // component) is left to its own start.
    for (platform::GameObject* go : platform::GameObject::All()) {
        if (go->isDestroyed()) continue;
        for (Localize* label : go->GetComponents<Localize>())
            if (label->textCanvas || label->textMesh) label->LocalizeText();
    }
}

FontRef Localize::ChooseFont() {
    const int column = Localization::instance().lang();
    // The field keeps only the language's own font, so it becomes null when the default is
    // returned instead.
    font = column >= 0 && static_cast<std::size_t>(column) < languageFonts.size()
               ? languageFonts[column]
               : nullptr;
    return font ? font : defaultFont;
}

void Localize::LocalizeText() {
    const std::string text = Localization::GetText(key);
    // An unknown key comes back as the key itself, so a missing translation does not hide the
    // label. A non-empty text switches the object on again.
    if (IsDisableIfEmpty) gameObject().SetActive(!text.empty());
    const std::string shown = IsUpperCase ? ToUpperInvariant(text) : text;
    const int column = Localization::instance().lang();
    // Both lists are indexed by the table's column number, so entry 0 belongs to the key column
    // and Russian is entry 1.
    const bool hasSize = column >= 0 && static_cast<std::size_t>(column) < languageFontSizes.size();

    if (textCanvas) {
        textCanvas->text(shown);
        if (!languageFonts.empty()) {
            if (FontRef chosen = ChooseFont()) {
                auto* current = gameObject().GetComponent<TextFont>();
                // The font component is added only once there is a font to store; without one the
                // label keeps what it has.
                if (!current) current = gameObject().AddComponent<TextFont>();
                if (current->font != chosen) current->font = chosen;
            }
        }
        if (!languageFontSizes.empty() && hasSize) textCanvas->fontSize(languageFontSizes[column]);
    }
    if (textMesh) {
        textMesh->text(shown);
        if (!languageFonts.empty()) {
            if (FontRef chosen = ChooseFont(); chosen && textMesh->font() != chosen)
                textMesh->font(chosen);
        }
        if (!languageFontSizes.empty() && hasSize) textMesh->fontSize(languageFontSizes[column]);
    }
}
