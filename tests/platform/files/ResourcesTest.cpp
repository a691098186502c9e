/*
 * Exercises asset lookup in the resources folder against real files that each test writes first.
 * Text and image loads take a path without its extension and answer with an empty optional when
 * nothing fits, while the folder listing gives an empty list. A missing asset logs nothing, but a
 * path that leaves the folder adds an error line, which the fixture collects in errors.
 */
#include <gtest/gtest.h>

#include "platform/files/Resources.h"
#include "tests/platform/files/FilesFixture.h"

namespace {

using platform::Resources;

class ResourcesTest : public skyfare_test::FilesFixture {};

TEST_F(ResourcesTest, TextAssetIsFoundByPathWithoutExtension) {
    Write("resources/loc.xml", "\xEF\xBB\xBF<root/>");
    Write("resources/Tables/localization.tsv", "key\tEN\n");
    auto loc = Resources::LoadText("loc");
    ASSERT_TRUE(loc.has_value());
    EXPECT_EQ(loc->name, "loc");
    EXPECT_EQ(loc->text, "<root/>");
    // Three mark bytes plus the seven of <root/> make 10; only text has the mark removed.
    EXPECT_EQ(loc->bytes.size(), 10u) << "bytes keep the byte-order mark";
    auto table = Resources::LoadText("Tables/localization");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->text, "key\tEN\n");
    EXPECT_FALSE(Resources::LoadText("loc.xml").has_value()) << "paths name no extension";
    EXPECT_FALSE(Resources::LoadText("missing").has_value());
    EXPECT_FALSE(Resources::LoadText("").has_value());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ResourcesTest, ImageAssetGivesItsEncodedBytes) {
    // The explicit length keeps the two trailing zero bytes, which a plain C string would lose.
    const std::string png("\x89PNG\r\n\x1a\n\0\0", 10);
    Write("resources/Image/checkbox_true.png", png);
    auto bytes = Resources::LoadImageBytes("Image/checkbox_true");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), png);
    EXPECT_FALSE(Resources::LoadText("Image/checkbox_true").has_value()) << "an image is no text";
    EXPECT_FALSE(Resources::LoadImageBytes("Image/checkbox_false").has_value());
}

TEST_F(ResourcesTest, ContentFolderListsTextAssetsSortedByName) {
    Write("resources/CustomCode/RovaLoggerConsole.txt", "c");
    Write("resources/CustomCode/RovaEvents.txt", "a");
    Write("resources/CustomCode/EventManager.txt", "b");
    Write("resources/CustomCode/Nested/Alpha.json", "n");
    Write("resources/CustomCode/icon.png", "not text");
    Write("resources/Other/Zeta.txt", "elsewhere");
    std::vector<std::string> names;
    for (const auto& asset : Resources::LoadAllText("CustomCode")) names.push_back(asset.name);
    // Subfolders are included and the order is by asset name, not path, so Alpha from Nested comes
    // first. The png is left out as it is no text asset.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "EventManager", "RovaEvents",
                                               "RovaLoggerConsole"}));
    EXPECT_TRUE(Resources::LoadAllText("Missing").empty());
}

TEST_F(ResourcesTest, PathsLeavingTheResourcesAreRefusedAndLogged) {
    Write("streaming/app_config.json", "{}");
    Write("secret.txt", "s");
    EXPECT_FALSE(Resources::LoadText("../streaming/app_config").has_value());
    EXPECT_FALSE(Resources::LoadText((root / "secret").string()).has_value());
    EXPECT_FALSE(Resources::LoadImageBytes("../secret").has_value());
    EXPECT_TRUE(Resources::LoadAllText("..").empty());
    // One line for each of the four refusals above.
    EXPECT_EQ(errors.size(), 4u);
}

}  // namespace
