/*
 * Tests saving a value to an XML file and reading it back, using a small record with its own ToXml
 * and FromXml, which the serializer calls. Each test works in its own folder, and the folder must
 * be set before a serializer is constructed because the path is taken at that moment. A failed
 * write is logged and thrown on to the caller. A failed read is logged and gives an empty
 * optional.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "template/utils/XMLSerializator.h"
#include "tests/template/TemplateFixture.h"

namespace Template {
namespace {

using platform::LogType;
namespace fs = std::filesystem;

struct Progress {
    std::string player;
    int level = 0;
    std::vector<int> stars;
    // Makes ToXml throw on demand. It is not written to the XML, so it never comes back from a
    // read.
    bool failOnWrite = false;
};

// The node is a light handle, so passing it by value still adds to the caller's document.
void ToXml(pugi::xml_node doc, const Progress& p) {
    if (p.failOnWrite) throw std::runtime_error("disk quota of the player is used up");
    auto root = doc.append_child("Progress");
    root.append_attribute("player") = p.player.c_str();
    root.append_attribute("level") = p.level;
    // One element per entry keeps the number and order of the stars, zeros included.
    for (int s : p.stars) root.append_child("Star").append_attribute("count") = s;
}

// Only a missing root counts as failure. A missing attribute reads as an empty string or 0.
bool FromXml(pugi::xml_node doc, Progress& p) {
    auto root = doc.child("Progress");
    if (!root) return false;
    p.player = root.attribute("player").as_string();
    p.level = root.attribute("level").as_int();
    // Entries are appended, so the record passed in must start with an empty list.
    for (auto s : root.children("Star")) p.stars.push_back(s.attribute("count").as_int());
    return true;
}

class XMLSerializatorTest : public TemplateTest {
  protected:
    void SetUp() override {
        TemplateTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep tests that run side by side out of each other's files.
        // Clearing the folder first removes what an earlier run with the same id may have left.
        dir = fs::temp_directory_path() /
              ("skyfare-xml-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        XMLSerializatorPath(dir.string());
    }
    void TearDown() override {
        // Drops the override before the folder goes, so no later test inherits a path that no
        // longer exists.
        XMLSerializatorPath("");
        fs::remove_all(dir);
        TemplateTest::TearDown();
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the test reads it.
        std::ofstream(dir / name) << text;
    }

    fs::path dir;
};

TEST_F(XMLSerializatorTest, RoundTripsTheValue) {
    XMLSerializator<Progress> out(Progress{"Ann", 7, {3, 2, 0}}, "progress.xml");
    out.Serialize();
    EXPECT_TRUE(Logged(LogType::Log, dir.string()));
    XMLSerializator<Progress> in(Progress{}, "progress.xml");
    auto read = in.Deserialize();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->player, "Ann");
    EXPECT_EQ(read->level, 7);
    EXPECT_EQ(read->stars, (std::vector<int>{3, 2, 0}));
    EXPECT_EQ(in.Data.level, 0);  // reading returns the value; Data stays as it was
}

TEST_F(XMLSerializatorTest, SerializeReplacesTheWholeFile) {
    // The first value is longer and has four stars, so a write that left old content behind would
    // show in the second read.
    XMLSerializator<Progress> s(Progress{"A much longer player name", 1, {1, 1, 1, 1}}, "p.xml");
    s.Serialize();
    s.Data = Progress{"B", 2, {}};
    s.Serialize();
    auto read = XMLSerializator<Progress>(Progress{}, "p.xml").Deserialize();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->player, "B");
    EXPECT_TRUE(read->stars.empty());
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(fs::exists(dir / "p.xml.tmp"));
}

TEST_F(XMLSerializatorTest, MissingFileWarnsAndReturnsNothing) {
    XMLSerializator<Progress> s(Progress{}, "absent.xml");
    EXPECT_FALSE(s.Deserialize().has_value());
    // An assertion rather than an expectation, because the next check indexes the first line.
    ASSERT_EQ(Lines(LogType::Warning).size(), 1u);
    EXPECT_EQ(Lines(LogType::Warning)[0],
              "LogWarning(16): У вас нет файла absent.xml. Возможно оно так и задумано...");
    EXPECT_TRUE(Lines(LogType::Error).empty());
}

TEST_F(XMLSerializatorTest, UnreadableDocumentsLogTheReasonAndReturnNothing) {
    struct Case {
        std::string text;
    };
    // A tag that is cut off, a well-formed document with another root, which FromXml refuses, and
    // an empty file.
    for (const Case& c : {Case{"<Progress player=\"x\""}, Case{"<Other/>"}, Case{""}}) {
        // Each case must log exactly one error, so the lines of the previous case have to go.
        logs.clear();
        Write("bad.xml", c.text);
        EXPECT_FALSE(XMLSerializator<Progress>(Progress{}, "bad.xml").Deserialize()) << c.text;
        ASSERT_EQ(Lines(LogType::Error).size(), 1u) << c.text;
        // rfind with position 0 tests for a prefix, since the reason after it differs from case to
        // case.
        EXPECT_EQ(Lines(LogType::Error)[0].rfind("Failed to deserialize. Reason: ", 0), 0u);
    }
}

TEST_F(XMLSerializatorTest, FailedSerializeIsLoggedPassedOnAndKeepsTheOldFile) {
    XMLSerializator<Progress> s(Progress{"Ann", 3, {}}, "keep.xml");
    s.Serialize();
    const std::string before = Read("keep.xml");
    s.Data.failOnWrite = true;
    // The exception from ToXml arrives with its own type, not wrapped in an XMLSerializationError.
    EXPECT_THROW(s.Serialize(), std::runtime_error);
    EXPECT_TRUE(
        Logged(LogType::Error, "Failed to serialize. Reason: disk quota of the player is used up"));
    // Equal text shows that the failure came before the existing file was touched.
    EXPECT_EQ(Read("keep.xml"), before);
}

TEST_F(XMLSerializatorTest, UnwritableFolderIsLoggedAndPassedOn) {
    // Neither folder exists and Serialize does not create them, so opening the file fails.
    XMLSerializatorPath((dir / "missing" / "deeper").string());
    XMLSerializator<Progress> s(Progress{}, "x.xml");
    EXPECT_THROW(s.Serialize(), XMLSerializationError);
    EXPECT_TRUE(Logged(LogType::Error, "Failed to serialize. Reason: "));
}

TEST_F(XMLSerializatorTest, FolderIsThePersistentDataFolderUnlessOverridden) {
    XMLSerializatorPath("");
    platform::Application::SetPersistentDataPath(dir.string());
    XMLSerializator<Progress> s(Progress{}, "f.xml");
    EXPECT_EQ(s.apppath, dir.string());
    // Taken at construction: a later change of folder does not move this serializer.
    XMLSerializatorPath((dir / "elsewhere").string());
    EXPECT_EQ(s.apppath, dir.string());
    // The other folder was never created, so a serializer that followed the change would throw
    // here.
    s.Serialize();
    EXPECT_TRUE(fs::exists(dir / "f.xml"));
}

}  // namespace
}  // namespace Template
