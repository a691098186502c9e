/*
 * Follows a label component from its key to what the text components on the same object show. A
 * label reads its settings when it starts, on the first frame after it was added, so the tests set
 * key, fonts and flags before calling Frame. Later changes arrive through a language switch with
 * the refresh flag, through LocalizeAllText, or through LocalizeText on a single label.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "localization/Localize.h"
#include "localization/TextCase.h"
#include "localization/TextMesh.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/localization/LocalizationFixture.h"

namespace {

using platform::GameObject;
using platform::LogType;
using platform::Text;

class LocalizeTest : public LocalizationTest {
  protected:
    // A label object with the given text components; the label starts on the next frame.
    Localize* MakeLabel(const std::string& key, bool uiText = true, bool meshText = false) {
        // The key becomes part of the object's name, which the error about a missing text
        // component quotes.
        auto* go = GameObject::Create("Label_" + key);
        if (uiText) go->AddComponent<Text>();
        if (meshText) go->AddComponent<TextMesh>();
        auto* label = go->AddComponent<Localize>();
        label->key = key;
        return label;
    }
    FontRef MakeFont(const std::string& name) { return std::make_shared<Font>(Font{name}); }
};

TEST_F(LocalizeTest, LabelShowsItsTextWhenItStarts) {
    auto* label = MakeLabel("play", true, true);
    Frame();
    EXPECT_EQ(label->gameObject().GetComponent<Text>()->text(), "Play");
    EXPECT_EQ(label->gameObject().GetComponent<TextMesh>()->text(), "Play");
}

TEST_F(LocalizeTest, LanguageChangeRefreshesEveryActiveLabel) {
    auto* first = MakeLabel("play");
    auto* second = MakeLabel("hint");
    Frame();
    Localization::ResetLanguage(Localization::RU, true);
    EXPECT_EQ(first->textCanvas->text(), "Играть");
    EXPECT_EQ(second->textCanvas->text(), "Строка\nдве");

    // Without the refresh flag the labels keep what they show.
    Localization::ResetLanguage(Localization::EN, false);
    EXPECT_EQ(first->textCanvas->text(), "Играть");
    Localize::LocalizeAllText();
    EXPECT_EQ(first->textCanvas->text(), "Play");
}

TEST_F(LocalizeTest, LanguageChangeBringsBackALabelHiddenForAnEmptyText) {
    // The row ends in a tab, so its English cell exists but is empty, which is what hides the
    // label at first.
    Localization::SetDictionary(CSVReader::Parse("KEY\tRU\tEN\nnews\tНовости\t\n"));
    auto* label = MakeLabel("news");
    label->IsDisableIfEmpty = true;
    auto* hiddenParent = GameObject::Create("closed panel");
    auto* nested = MakeLabel("news");
    // This label doesn't ask to be hidden itself; it only becomes inactive through its parent.
    nested->gameObject().transform().SetParent(&hiddenParent->transform());
    Frame();
    ASSERT_FALSE(label->gameObject().activeSelf());
    // The panel is closed after the frame, so the nested label has already started. A refresh must
    // reach it inside the inactive panel without opening the panel.
    hiddenParent->SetActive(false);

    Localization::ResetLanguage(Localization::RU, true);
    EXPECT_TRUE(label->gameObject().activeSelf());
    EXPECT_EQ(label->textCanvas->text(), "Новости");
    EXPECT_EQ(nested->textCanvas->text(), "Новости");
    EXPECT_FALSE(hiddenParent->activeSelf());
}

TEST_F(LocalizeTest, UpperCaseCoversCyrillicAndLatin) {
    auto* label = MakeLabel("play");
    label->IsUpperCase = true;
    Frame();
    EXPECT_EQ(label->textCanvas->text(), "PLAY");
    Localization::ResetLanguage(Localization::RU, true);
    EXPECT_EQ(label->textCanvas->text(), "ИГРАТЬ");
    // Conversion goes letter by letter and never changes the number of letters: "ß" stays because
    // its capital form would take two.
    EXPECT_EQ(ToUpperInvariant("ёжик ÿ straße çağ ω"), "ЁЖИК Ÿ STRAßE ÇAĞ Ω");
}

TEST_F(LocalizeTest, EmptyTextHidesTheLabelWhenAsked) {
    auto* label = MakeLabel("blank");
    label->IsDisableIfEmpty = true;
    Frame();
    EXPECT_FALSE(label->gameObject().activeSelf());

    // The object is inactive at this point, so no frame would update it; the direct call both sets
    // the text and shows the label again.
    label->key = "play";
    label->LocalizeText();
    EXPECT_TRUE(label->gameObject().activeSelf());
    EXPECT_EQ(label->textCanvas->text(), "Play");
}

TEST_F(LocalizeTest, FontAndSizeFollowTheLanguage) {
    auto* label = MakeLabel("play", true, true);
    auto fallback = MakeFont("fallback");
    auto cyrillic = MakeFont("cyrillic");
    label->defaultFont = fallback;
    // Fonts and sizes are indexed by language column. English is 2, where the font is null, so the
    // default font is used together with size 20. Russian is 1 and gets the cyrillic font and size
    // 30.
    label->languageFonts = {nullptr, cyrillic, nullptr};  // KEY, RU, EN
    label->languageFontSizes = {10, 30, 20};
    Frame();
    auto* mesh = label->gameObject().GetComponent<TextMesh>();
    // The helper never adds a TextFont; the label creates it to carry the font for the Text
    // component.
    EXPECT_EQ(label->gameObject().GetComponent<TextFont>()->font, fallback);
    EXPECT_EQ(mesh->font(), fallback);
    EXPECT_EQ(label->textCanvas->fontSize(), 20);
    EXPECT_EQ(mesh->fontSize(), 20);

    Localization::ResetLanguage(Localization::RU, true);
    EXPECT_EQ(label->font, cyrillic);
    EXPECT_EQ(label->gameObject().GetComponent<TextFont>()->font, cyrillic);
    EXPECT_EQ(mesh->font(), cyrillic);
    EXPECT_EQ(label->textCanvas->fontSize(), 30);
}

TEST_F(LocalizeTest, ShortFontListsLeaveTheLabelAsItIs) {
    auto* label = MakeLabel("play");
    // One entry covers index 0 only, so English, at index 2, has neither font nor size. The size
    // stays at the 14 the component already had, and the text is still filled in.
    label->languageFonts = {nullptr};
    label->languageFontSizes = {40};
    Frame();
    EXPECT_EQ(label->gameObject().GetComponent<TextFont>(), nullptr);  // no default font either
    EXPECT_EQ(label->textCanvas->fontSize(), 14);
    EXPECT_EQ(label->textCanvas->text(), "Play");
}

TEST_F(LocalizeTest, LabelWithoutTextComponentIsLoggedAndLeftAlone) {
    auto* label = MakeLabel("blank", false, false);
    // The English text for "blank" is empty, so a label with a text component would be hidden
    // here. Without one the object must stay active, at the start and after a refresh.
    label->IsDisableIfEmpty = true;
    Frame();
    EXPECT_TRUE(Logged(LogType::Error, "Text component not found on Label_blank!"));
    Localize::LocalizeAllText();
    EXPECT_TRUE(label->gameObject().activeSelf());
}

}  // namespace
