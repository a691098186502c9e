#pragma once
// A label that shows the text of its key in the current language, with a font and font size
// per language. It takes its text when it starts and again on LocalizeAllText().
#include <string>
#include <vector>

#include "localization/Font.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}
class TextMesh;

class Localize : public platform::Behaviour {
  public:
    // Shows the text of key on the label's text components.
    void LocalizeText();
    // Calls LocalizeText() on every Localize label that has found its text, hidden ones
    // included.
    static void LocalizeAllText();

    // Finds the UI text and the 3D text on the object (an error is logged when it has
    // neither), then shows the text.
    void Start() override;

    // The text key.
    std::string key;
    // The font used when the language has none.
    FontRef defaultFont;
    // Fonts by language column; may be empty. A column past the end reads as no font.
    std::vector<FontRef> languageFonts;
    // Font sizes by language column; may be empty. A column past the end keeps the size.
    std::vector<int> languageFontSizes;
    // Show the text in upper case.
    bool IsUpperCase = false;
    // Hide the object while the text is empty.
    bool IsDisableIfEmpty = false;
    // The font last chosen.
    FontRef font;
    // The UI text and the 3D text on the same object; either may be missing.
    platform::Ref<platform::Text> textCanvas;
    platform::Ref<TextMesh> textMesh;

  private:
    // The font for the current column (languageFonts is not empty), or null to leave the
    // label's font as it is.
    FontRef ChooseFont();
};
