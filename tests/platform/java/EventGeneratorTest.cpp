// The desktop analytics plug-in: every call of the Android contract becomes one JSON line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/Jvm.h"
#include "tests/support/ApplicationPaths.h"

using platform::Application;
using platform::JavaClass;
using platform::Jvm;
using Data = std::map<std::string, std::string>;

namespace {

// mkdtemp replaces the X characters inside the string's own buffer, so the pattern has become the
// real path when it is returned. EXPECT is used because ASSERT needs a function that returns void.
std::string MakeTempDir() {
    std::string pattern = ::testing::TempDir() + "analytics-XXXXXX";
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
}

// A file that does not exist gives an empty list and no error, which lets a case check that
// nothing was written. The line ends are removed, so a last line counts whether or not it ends in
// one.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Gives each case its own data directory although the cases of one process share a single VM.
// Static state on the Java side outlives a case, so SetUp has to redirect the property and reset
// the generator before any event is written. The class path must be complete before the first use
// of the VM.
class EventGenerator : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir = MakeTempDir();
        // The VM picks the data dir up when it starts, which only the first case of a process
        // sees; the plug-in reads the property on every call, so each case sets it to its own.
        Application::SetPersistentDataPath(dataDir);
        // The same class path whichever case of the process starts the VM.
        Jvm::AddClassPath(SKYFARE_TEST_JAR);
        // When this fails, the rest of SetUp and the test body are skipped, but TearDown still
        // removes the directory.
        ASSERT_TRUE(Jvm::Available());
        // System.setProperty returns the previous value, and JNI finds a method by its full
        // signature, so the string result has to be requested even though it is not used.
        JavaClass("java.lang.System")
            .CallStatic<std::string>("setProperty", Jvm::kDataDirProperty, dataDir);
        // The custom data of an earlier case of this process is gone, as in a new one.
        Generator().CallStatic("reset");
    }
    // The Java property still names the removed directory afterwards; the next SetUp points it
    // elsewhere before the plug-in writes again.
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // Reads the file afresh on each call, so a case sees what has been written up to that moment.
    std::vector<std::string> Lines() const { return ReadLines(dataDir + "/analytics.jsonl"); }
    // Each call makes a new handle. The custom data belongs to the Java class and not to the
    // handle, so it carries over from one handle to the next.
    static JavaClass Generator() { return JavaClass("com.qlv.analytics.EventGenerator"); }

    platform::KeepApplicationPaths paths;
    std::string dataDir;
};

// One call paired with the exact text it must write. The function type passes a const JavaClass&,
// so the auto& of the lambdas in the table becomes a const reference.
struct ContractCall {
    std::function<void(const JavaClass&)> call;
    std::string line;
};

}  // namespace

TEST_F(EventGenerator, EveryContractCallWritesItsLine) {
    // The lines are compared as plain text, so the spacing and the order of the keys are part of
    // the contract. Numbers and booleans appear bare, while texts are quoted. The order of the
    // table matters too: an event placed after generateSetCustomData would carry an extra
    // customData field, so only the two property calls follow it.
    const std::vector<ContractCall> contract = {
        {[](auto& g) { g.CallStatic("generateStartSceneEvent", 3, "city"); },
         R"({"method": "generateStartSceneEvent", "args": [3, "city"]})"},
        {[](auto& g) { g.CallStatic("generateButtonClickEvent", "play"); },
         R"({"method": "generateButtonClickEvent", "args": ["play"]})"},
        {[](auto& g) { g.CallStatic("generateGameOverEvent", "career"); },
         R"({"method": "generateGameOverEvent", "args": ["career"]})"},
        {[](auto& g) { g.CallStatic("generateLootAppendEvent", "coins", 120); },
         R"({"method": "generateLootAppendEvent", "args": ["coins", 120]})"},
        {[](auto& g) { g.CallStatic("generateLootConsumeEvent", "coins", "speed", -40); },
         R"({"method": "generateLootConsumeEvent", "args": ["coins", "speed", -40]})"},
        {[](auto& g) { g.CallStatic("generateStartLevelEvent", "level 1", "normal"); },
         R"({"method": "generateStartLevelEvent", "args": ["level 1", "normal"]})"},
        {[](auto& g) { g.CallStatic("generateWinLevelEvent", "level 1", "normal"); },
         R"({"method": "generateWinLevelEvent", "args": ["level 1", "normal"]})"},
        {[](auto& g) { g.CallStatic("generateLevelLoseEvent", "level 2", "hard"); },
         R"({"method": "generateLevelLoseEvent", "args": ["level 2", "hard"]})"},
        {[](auto& g) { g.CallStatic("generateInAppShopButtonClickEvent"); },
         R"({"method": "generateInAppShopButtonClickEvent", "args": []})"},
        {[](auto& g) { g.CallStatic("generateInAppItemButtonClickEvent", "pack", "sku.1"); },
         R"({"method": "generateInAppItemButtonClickEvent", "args": ["pack", "sku.1"]})"},
        {[](auto& g) { g.CallStatic("generateInAppPurchaseCompletedEvent", "sku.1"); },
         R"({"method": "generateInAppPurchaseCompletedEvent", "args": ["sku.1"]})"},
        {[](auto& g) { g.CallStatic("generateInAppPurchaseFailedEvent", "sku.2"); },
         R"({"method": "generateInAppPurchaseFailedEvent", "args": ["sku.2"]})"},
        {[](auto& g) { g.CallStatic("generateInAppPurchaseCanceledEvent", "sku.3"); },
         R"({"method": "generateInAppPurchaseCanceledEvent", "args": ["sku.3"]})"},
        {[](auto& g) { g.CallStatic("generateInAppPurchaseRefundedEvent", "sku.4"); },
         R"({"method": "generateInAppPurchaseRefundedEvent", "args": ["sku.4"]})"},
        {[](auto& g) { g.CallStatic("generateInAppPurchaseRestoredEvent", true); },
         R"({"method": "generateInAppPurchaseRestoredEvent", "args": [true]})"},
        {[](auto& g) { g.CallStatic("generateLogEvent", "Passenger.Delivered"); },
         R"({"method": "generateLogEvent", "args": ["Passenger.Delivered"]})"},
        {[](auto& g) {
             // Maps cross as java.util.HashMap, which promises no order, so a stable line needs
             // sorted keys: level comes before type although it is given second. The value 3 is
             // text here and therefore quoted, unlike the scene number 3 in the first entry.
             g.CallStatic("generateLogEvent", "Upgrade.Complete",
                          Data{{"type", "speed"}, {"level", "3"}});
         },
         R"({"method": "generateLogEvent", "args": ["Upgrade.Complete", {"level": "3", "type": "speed"}]})"},
        {[](auto& g) { g.CallStatic("generateLogTimedEvent", "flight"); },
         R"({"method": "generateLogTimedEvent", "args": ["flight"]})"},
        {[](auto& g) { g.CallStatic("generateLogTimedEvent", "flight", Data{}); },
         R"({"method": "generateLogTimedEvent", "args": ["flight", {}]})"},
        {[](auto& g) { g.CallStatic("generateEndTimedEvent", "flight"); },
         R"({"method": "generateEndTimedEvent", "args": ["flight"]})"},
        {[](auto& g) {
             g.CallStatic("generateSetCustomData", Data{{"user", "42"}});
         },
         R"({"method": "generateSetCustomData", "args": [{"user": "42"}]})"},
        {[](auto& g) { g.CallStatic("generateSetProperty", "tier", "gold"); },
         R"({"method": "generateSetProperty", "args": ["tier", "gold"]})"},
        {[](auto& g) { g.CallStatic("generateSetUserProperties", R"({"a":1})"); },
         R"({"method": "generateSetUserProperties", "args": ["{\"a\":1}"]})"},
    };
    // One handle serves the whole table, and all the lines go to the same file.
    JavaClass generator = Generator();
    std::vector<std::string> expected;
    for (const auto& c : contract) {
        c.call(generator);
        expected.push_back(c.line);
    }
    // Comparing the complete list also catches a line that is missing, doubled or out of order.
    EXPECT_EQ(Lines(), expected);
}

// Follows the custom data through a run of calls. The first event comes before any data is set and
// has no customData field. Later events carry the values set last, so offers goes from 7 to 8. The
// calls that set data or a property write plain lines, even while custom data is in force.
TEST_F(EventGenerator, EventsAfterTheCustomDataCarryTheDataLastSet) {
    JavaClass g = Generator();
    g.CallStatic("generateLogEvent", "before");
    g.CallStatic("generateSetCustomData", Data{{"offers", "7"}});
    // The event's own map stays among its arguments, apart from the custom data, so the two cannot
    // mix.
    g.CallStatic("generateLogEvent", "Passenger.Delivered", Data{{"personCount", "2"}});
    g.CallStatic("generateSetProperty", "tier", "gold");
    g.CallStatic("generateSetCustomData", Data{{"offers", "8"}, {"daily", "1"}});
    g.CallStatic("generateStartSceneEvent", 2, "city");
    EXPECT_EQ(
        Lines(),
        (std::vector<std::string>{
            R"({"method": "generateLogEvent", "args": ["before"]})",
            R"({"method": "generateSetCustomData", "args": [{"offers": "7"}]})",
            R"({"method": "generateLogEvent", "args": ["Passenger.Delivered", {"personCount": "2"}], "customData": {"offers": "7"}})",
            R"({"method": "generateSetProperty", "args": ["tier", "gold"]})",
            R"({"method": "generateSetCustomData", "args": [{"daily": "1", "offers": "8"}]})",
            R"({"method": "generateStartSceneEvent", "args": [2, "city"], "customData": {"daily": "1", "offers": "8"}})",
        }));
}

TEST_F(EventGenerator, TextsAreEscapedAndUnicodeKept) {
    Generator().CallStatic("generateLogEvent", "say \"hi\"\\ now\n\r\t\b\f\x01 end",
                           Data{{"k\"ey", "line1\nline2"}, {"grüße", "😀 日本"}});
    // The two raw literals join into one string, so the list holds a single line. The line breaks
    // inside the texts must be escaped, or the event would be split over several lines.
    EXPECT_EQ(
        Lines(),
        std::vector<std::string>{
            R"({"method": "generateLogEvent", "args": ["say \"hi\"\\ now\n\r\t\b\f\u0001 end", )"
            R"({"grüße": "😀 日本", "k\"ey": "line1\nline2"}]})"});
}

// The stream is a temporary that is closed at the end of its statement, so the earlier line is on
// disk before Java opens the file. Two calls follow to show that the second does not overwrite the
// first either.
TEST_F(EventGenerator, LinesAreAppendedToWhatTheFileHeld) {
    { std::ofstream(dataDir + "/analytics.jsonl") << "{\"earlier\": true}\n"; }
    Generator().CallStatic("generateButtonClickEvent", "a");
    Generator().CallStatic("generateButtonClickEvent", "b");
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           R"({"earlier": true})",
                           R"({"method": "generateButtonClickEvent", "args": ["a"]})",
                           R"({"method": "generateButtonClickEvent", "args": ["b"]})"}));
}

TEST_F(EventGenerator, DataDirIsReadOnEveryCall) {
    JavaClass system("java.lang.System");
    EXPECT_EQ(system.CallStatic<std::string>("getProperty", Jvm::kDataDirProperty), dataDir);
    // Neither of the two directory levels exists yet, so the plug-in has to create both before it
    // can write.
    const std::string other = dataDir + "/moved/deeper";
    system.CallStatic<std::string>("setProperty", Jvm::kDataDirProperty, other);
    Generator().CallStatic("generateGameOverEvent", "moved");
    // Nothing may reach the old directory once the property has changed.
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(
        ReadLines(other + "/analytics.jsonl"),
        std::vector<std::string>{R"({"method": "generateGameOverEvent", "args": ["moved"]})"});
}

TEST_F(EventGenerator, UnwritableDataDirFailsTheCallInsteadOfDroppingTheLine) {
    // A regular file stands where the directory should be, so nothing can be created below it.
    // Unlike missing write permission, this also stops a process that runs as root.
    const std::string blocker = dataDir + "/not-a-dir";
    { std::ofstream(blocker) << "file"; }
    JavaClass("java.lang.System")
        .CallStatic<std::string>("setProperty", Jvm::kDataDirProperty, blocker);
    // The failure on the Java side has to reach the C++ caller as an exception, so that a lost
    // event is noticed.
    EXPECT_THROW(Generator().CallStatic("generateGameOverEvent", "lost"), platform::JavaException);
}
