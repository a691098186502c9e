/*
 * Checks the parser of tab-separated tables on literal strings, and the reader that loads such a
 * table from a resource. The plain tests compare the complete row list that the static Parse
 * returns. The resource tests first point the application's assets path at a scratch folder,
 * because a reader looks its table up there while it is being constructed.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "localization/CSVReader.h"
#include "platform/core/Application.h"
#include "tests/template/TemplateFixture.h"

namespace {

using ::testing::ElementsAre;
using Rows = CSVReader::Rows;

TEST(CSVReaderTest, SplitsRowsAtLineFeedsAndCellsAtTabs) {
    EXPECT_EQ(CSVReader::Parse("KEY\tRU\tEN\nplay\tИграть\tPlay"),
              (Rows{{"KEY", "RU", "EN"}, {"play", "Играть", "Play"}}));
}

TEST(CSVReaderTest, CellsAreCleanedAsTheTableFormatSays) {
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    // A line break at the end of the text opens one more row with a single empty cell, so
    // "c\td\r\n" is followed by {""}. A carriage return drops the rest of its own cell only: in
    // "b\rtail\tc" the tail goes, but the tab still starts the cell "c".
    const Case cases[] = {
        {"crlf", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}, {""}}},
        {"cr cuts the rest", "a\tb\rtail\tc", {{"a", "b", "c"}}},
        {"escaped line feed", "hint\tone\\ntwo", {{"hint", "one\ntwo"}}},
        {"escaped tab", "k\tx\\ty", {{"k", "x\ty"}}},
        {"quotes kept", "k\t\"say \"\"hi\"\"\"\t'x'", {{"k", "\"say \"\"hi\"\"\"", "'x'"}}},
        {"empty line", "a\n\nb", {{"a"}, {""}, {"b"}}},
        {"empty cells", "k\t\t", {{"k", "", ""}}},
        {"empty text", "", {{""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(CSVReader::Parse(c.text), c.rows) << c.name;
}

TEST(CSVReaderTest, CrlfTableReadsLikeLfTable) {
    EXPECT_EQ(CSVReader::Parse("KEY\tRU\tEN\r\ntake\tВзять\tTake\r\n"),
              CSVReader::Parse("KEY\tRU\tEN\ntake\tВзять\tTake\n"));
}

class CSVReaderResourceTest : public Template::TemplateTest {
  protected:
    void SetUp() override {
        TemplateTest::SetUp();
        // The process id keeps test runs going on at the same time out of each other's folder.
        dir =
            std::filesystem::temp_directory_path() / ("skyfare_csv_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "resources");
        platform::Application::SetAssetsPath(dir.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        TemplateTest::TearDown();
    }
    std::filesystem::path dir;
};

TEST_F(CSVReaderResourceTest, ReadsTheResourceByNameWithoutExtension) {
    // The temporary stream closes at the end of this statement, so the table is completely written
    // before the reader opens it.
    std::ofstream(dir / "resources" / "table.txt", std::ios::binary) << "KEY\tRU\nok\tОК\n";
    CSVReader reader("table");
    EXPECT_TRUE(reader.loaded());
    EXPECT_THAT(reader.data(),
                ElementsAre(ElementsAre("KEY", "RU"), ElementsAre("ok", "ОК"), ElementsAre("")));
}

TEST_F(CSVReaderResourceTest, MissingResourceIsLoggedAndGivesNoRows) {
    CSVReader reader("absent");
    EXPECT_FALSE(reader.loaded());
    EXPECT_TRUE(reader.data().empty());
    EXPECT_TRUE(Logged(platform::LogType::Error, "\"absent\" not found"));
}

}  // namespace
