/*
 * Checks how numbered placeholders in a text become colour tags, from the bare formatter up to a
 * component that rewrites a label. The first three tests call plain functions and need no engine;
 * the others put a decorator on an object and step frames. Start runs in the first frame and the
 * rewrite in the second, so a result or an error shows only after two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "template/utils/CompositeFormat.h"
#include "template/utils/DecoratorRichText_Booster.h"
#include "template/utils/DecoratorRichText_Header.h"
#include "tests/template/TemplateFixture.h"

namespace Template {
namespace {

using platform::LogType;

using DecoratorTest = TemplateTest;

TEST(DecoratedText, WrapsTheWordsBetweenThePlaceholdersInTheClassColour) {
    // {0} becomes the opening tag and {1} the closing one, so "x2" ends up between them.
    EXPECT_EQ(DecoratorRichText_Booster::DecoratedText("Get {0}x2{1} coins"),
              "Get <color=#FFD325>x2</color> coins");
    EXPECT_EQ(DecoratorRichText_Header::DecoratedText("{0}Garage{1}"),
              "<color=#37C8FF>Garage</color>");
    EXPECT_EQ(DecoratorRichText_Header::DecoratedText("no tags"), "no tags");
}

TEST(FormatComposite, ReplacesItemsAndUnescapesBraces) {
    struct Case {
        std::string format, out;
    };
    // A doubled brace stands for one literal brace: "}}{0}{{" gives "}", then "a", then "{". Items
    // may repeat and come in any order.
    for (const Case& c :
         {Case{"{1}-{0}-{1}", "b-a-b"}, Case{"{{0}}", "{0}"}, Case{"", ""}, Case{"}}{0}{{", "}a{"}})
        EXPECT_EQ(FormatComposite(c.format, {"a", "b"}), c.out) << c.format;
}

TEST(FormatComposite, RejectsMalformedFormats) {
    // With two items the valid indexes are 0 and 1, so "{2}" is refused although its braces are
    // sound.
    for (std::string bad : {"{2}", "{", "}", "{x}", "{}", "{0", "{-1}"})
        EXPECT_THROW(FormatComposite(bad, {"a", "b"}), FormatError) << bad;
}

TEST_F(DecoratorTest, LabelIsDecoratedOneFrameAfterStart) {
    auto* go = platform::GameObject::Create("label");
    auto* label = go->AddComponent<platform::Text>();
    label->text("Speed {0}+10%{1}");
    go->AddComponent<DecoratorRichText_Booster>();
    Frame();  // Start runs in this frame
    EXPECT_EQ(label->text(), "Speed {0}+10%{1}");
    Frame();
    EXPECT_EQ(label->text(), "Speed <color=#FFD325>+10%</color>");
    Frames(3);
    EXPECT_EQ(label->text(), "Speed <color=#FFD325>+10%</color>");  // once only
}

TEST_F(DecoratorTest, HeaderUsesItsOwnColour) {
    auto* go = platform::GameObject::Create("title");
    auto* label = go->AddComponent<platform::Text>();
    label->text("{0}Shop{1}");
    go->AddComponent<DecoratorRichText_Header>();
    Frames(2);
    EXPECT_EQ(label->text(), "<color=#37C8FF>Shop</color>");
}

TEST_F(DecoratorTest, MalformedLabelTextIsLoggedAndKept) {
    auto* go = platform::GameObject::Create("label");
    auto* label = go->AddComponent<platform::Text>();
    // The placeholder is never closed, so formatting fails; the label keeps its text and the error
    // quotes it.
    label->text("Broken {0");
    go->AddComponent<DecoratorRichText_Booster>();
    Frames(2);
    EXPECT_EQ(label->text(), "Broken {0");
    EXPECT_TRUE(Logged(LogType::Error, "Broken {0"));
}

TEST_F(DecoratorTest, MissingLabelIsLogged) {
    platform::GameObject::Create("bare")->AddComponent<DecoratorRichText_Header>();
    Frames(2);
    EXPECT_TRUE(Logged(LogType::Error, "no text label"));
}

}  // namespace
}  // namespace Template
