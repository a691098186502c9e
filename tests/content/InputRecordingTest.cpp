// Reading recordings: every value a line carries must be one the inputs can produce, no line may
// outgrow the reader, and an error quotes only a short excerpt of what it refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "content/InputRecording.h"
#include "platform/input/KeyCode.h"

using content::InputPlayer;
using content::RecordingError;

namespace {

namespace fs = std::filesystem;

class InputRecordingTest : public ::testing::Test {
  protected:
    // mkdtemp writes the unique name over the X's, so it needs a writable buffer. Its result
    // points into that buffer and is copied into dir_ before the string goes away.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "skyfare-rec-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    void TearDown() override {
        // With an error code remove_all reports failure instead of throwing, so a cleanup problem
        // cannot fail a test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Writes a recording whose one event line is `line`; its path.
    std::string WithLine(const std::string& line) {
        const std::string path = (dir_ / "rec.txt").string();
        std::ofstream(path, std::ios::binary) << "skyfare-recording 1\nseed 7\n"
                                              << line << "\nend 100\n";
        return path;
    }
    // The message a recording with this line is refused with ("" when it loads).
    std::string Refusal(const std::string& line) {
        // Only RecordingError counts as a refusal. Any other exception leaves this helper and
        // fails the test.
        try {
            InputPlayer::Load(WithLine(line));
        } catch (const RecordingError& e) {
            return e.what();
        }
        return "";
    }

    fs::path dir_;
};

}  // namespace

// Taken from the enum and not written out, so the limits below follow F12's code. Both tests treat
// F12 as the last key.
const std::string kLastKey = std::to_string(static_cast<int>(platform::KeyCode::F12));
const std::string kPastLastKey = std::to_string(static_cast<int>(platform::KeyCode::F12) + 1);

TEST_F(InputRecordingTest, ValuesTheInputsProduceLoad) {
    // Mostly values at the edge of what is accepted: both ends of the pointer range, finger 9, the
    // full turn of -80. Values just past these edges are in the next test.
    const std::string lines[] = {
        "3 key 1 1",                 // the first key code, down
        "3 key " + kLastKey + " 0",  // the last (F12), up
        "3 pointer down 0 0 0",
        "3 pointer drag -32768 32768 9",  // a drag past the window, the tenth finger
        "3 pointer up 1919.5 1079.25 0",
        "3 control Canvas/Stick down 120 80",
        "3 control Canvas/Stick move -1 1",
        "3 control Canvas/TouchArea move 27 0",  // the keyboard's turn step on the touch pad
        "3 control Canvas/Stick release 0 0",
        "3 jet move -1 0.99999994",
        "3 jet alt -1",
        "3 jet rotate -80 0",  // the autopilot's sharpest turn
        "3 jet rotate 79.9999924 1",
        "3 jet stop",
        "3 jet hold",
        "3 click GameCanvas/AskPanel/TakeButton",
        "100 jet stop",  // on the last frame
    };
    for (const std::string& line : lines) EXPECT_EQ(Refusal(line), "") << line;
}

TEST_F(InputRecordingTest, ValuesNoInputProducesAreRefusedWithTheLineNumber) {
    struct Case {
        std::string line;
        std::string message;
        int lineNumber = 3;
    } cases[] = {
        {"3 jet move 1e38 0", "the direction \"1e38\" is not within -1 to 1"},
        {"3 jet move 0 -1.0001", "the velocity"},
        {"3 jet alt 2", "the altitude input"},
        {"3 jet rotate 81 0", "the turn"},
        {"3 jet rotate 0 -3", "the pitch"},
        {"3 pointer down 0 0 1e20", "the pointer id \"1e20\" is not a whole number within 0 to 9"},
        {"3 pointer down 0 0 -1", "the pointer id"},
        {"3 pointer down 0 0 1.5", "the pointer id"},
        {"3 pointer drag 40000 0 0", "the x"},
        {"3 pointer up 0 -32769 0", "the y"},
        {"3 control Canvas/Stick down 1e30 0", "the x"},
        {"3 control Canvas/TouchArea move 0 1e30", "the vertical value"},
        {"3 control Canvas/Stick release 1 0", "the x"},
        {"3 key " + kPastLastKey + " 1",
         "the key code " + kPastLastKey + " is outside 1 to " + kLastKey},
        {"3 key 0 1", "the key code 0"},
        {"3 key -5 1", "the key code -5"},
        {"3 key 18 2", "the key state"},
        {"3 key 18 0.5", "the key state"},
        {"3 key 99999999999999999999 1", "a key is given by its code"},
        {"3 jet move nan 0", "not a number"},
        {"3 jet move inf 0", "not a number"},
        {"3 jet move 1e39 0", "not a number"},
        {"-1 jet stop", "expected a frame number"},
        {"3x jet stop", "expected a frame number"},
        {"99999999999999999999 jet stop", "expected a frame number"},
        {"101 jet stop", "the end line needs the frame count", 4},  // past the end
        {"3 jet stop now", "unexpected \"now\""},
        {"3 control", "a control needs the object's path"},
        {"session 0", "the session is not a launch number"},
        {"session 2147483648", "the session is not a launch number"},
        {"session 2\nsession 2", "a second session line", 4},
        {"config {\"a\": \"\\q\"}", "a config line with a stray backslash"},
        {"config", "an empty config line"},
    };
    for (const auto& c : cases) {
        const std::string message = Refusal(c.line);
        // Joining the place and the text means the error must name the right line directly before
        // the right reason.
        const std::string where = ":" + std::to_string(c.lineNumber) + ": ";
        EXPECT_NE(message.find(where + c.message), std::string::npos)
            << c.line << " -> " << message;
    }
}

TEST_F(InputRecordingTest, TheStartsSessionAndDocumentComeBackAsTheyWere) {
    // Longer than one line may hold, with line breaks, backslashes and runs of spaces.
    std::string document = "{\r\n  \"offers\": {\"path\": \"C:\\\\x\", \"pad\": \"";
    // The doubled backslash puts a backslash and an n into the document, next to the real line
    // breaks. The two must not be mixed up when the document is read back.
    document += std::string(9000, ' ') + "\\n\"}\n}\n";
    const std::string path = (dir_ / "start.txt").string();
    {
        // The inner block ends the recorder's life before the file is loaded.
        content::InputRecorder recorder(path, 5);
        recorder.RecordStart(3, document);
        // Ignored, so session 3 and the long document have to be what comes back.
        recorder.RecordStart(4, "{}");  // the start happens once
        recorder.Finish(10);
    }
    const InputPlayer player = InputPlayer::Load(path);
    EXPECT_EQ(player.session(), 3);
    ASSERT_TRUE(player.document());
    EXPECT_EQ(*player.document(), document);

    // A recording without these lines loads all the same. Both values are then absent, which
    // differs from a session of 0 or an empty document.
    const InputPlayer without = InputPlayer::Load(WithLine("3 jet stop"));
    EXPECT_FALSE(without.session());
    EXPECT_FALSE(without.document());
}

TEST_F(InputRecordingTest, HeaderAndEndLinesAreWholeNumbers) {
    const std::string path = (dir_ / "rec.txt").string();
    // Each text has something left over after a valid number: letters stuck to the seed or the
    // end, or a second number on the end or header line. A reader that stopped at the first good
    // digits would accept them all.
    const char* texts[] = {
        "skyfare-recording 1\nseed 7x\nend 10\n",
        "skyfare-recording 1\nend 10abc\n",
        "skyfare-recording 1\nend 10 11\n",
        "skyfare-recording 1 2\nend 10\n",
    };
    for (const char* text : texts) {
        std::ofstream(path, std::ios::binary) << text;
        EXPECT_THROW(InputPlayer::Load(path), RecordingError) << text;
    }
}

TEST_F(InputRecordingTest, LongLinesAreRefusedWithAShortExcerpt) {
    const std::size_t limit = content::kMaxRecordingLineBytes;
    const std::string path = (dir_ / "rec.txt").string();
    // A click path that fills the line exactly still loads; one byte more does not.
    const std::string head = "3 click ";
    // The head is 8 bytes, so with a limit of 4096 the path is 4088 letters and the line is
    // exactly full.
    const std::string fits = head + std::string(limit - head.size(), 'p');
    EXPECT_EQ(Refusal(fits), "");
    std::ofstream(path, std::ios::binary) << "skyfare-recording 1\r\n" << fits << "\r\nend 9\r\n";
    EXPECT_THROW(InputPlayer::Load(path), RecordingError);  // the \r counts toward the limit
    std::ofstream(path, std::ios::binary) << "skyfare-recording 1\n" << fits << "\nend 9";
    EXPECT_NO_THROW(InputPlayer::Load(path));  // the last line may lack its newline

    const std::string message = Refusal(fits + "p");
    EXPECT_NE(message.find(":3: the line is longer than 4096 bytes"), std::string::npos);
    // The excerpt is 40 characters: the 8 of "3 click " and 32 of the path, then three dots.
    EXPECT_NE(message.find("\"3 click " + std::string(32, 'p') + "...\""), std::string::npos)
        << message;

    // A refused word is quoted short too, never whole.
    const std::string word = Refusal("3 jet move " + std::string(3000, '7') + " 0");
    // 3000 digits fit within the line limit, so here the refusal comes from the number and not
    // from the line's length. The excerpt is cut at the same 40 characters.
    EXPECT_NE(word.find("\"" + std::string(40, '7') + "...\""), std::string::npos);
    // Bounds the whole message, file path included.
    EXPECT_LT(word.size(), 200u);
}

TEST_F(InputRecordingTest, AnEndBeyondAWeekOfPlayIsRefused) {
    const std::string path = (dir_ / "rec.txt").string();
    // The last accepted count, the first refused one, and the largest 64-bit value, which can
    // still be read as a number and has to fail on its range.
    const struct {
        std::string end;
        bool loads;
    } cases[] = {{std::to_string(content::kMaxRecordedFrames), true},
                 {std::to_string(content::kMaxRecordedFrames + 1), false},
                 {"9223372036854775807", false}};
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary)
            << "skyfare-recording 1\n3 key 1 1\nend " << c.end << "\n";
        try {
            EXPECT_EQ(InputPlayer::Load(path).frames(), std::stoll(c.end));
            EXPECT_TRUE(c.loads) << c.end;
        } catch (const RecordingError& e) {
            EXPECT_FALSE(c.loads) << e.what();
            EXPECT_NE(std::string(e.what()).find(":3: the end line's"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(InputRecordingTest, EndlessValidLinesThroughAPipeAreRefusedAtTheSizeLimit) {
    // A writer that never stops sending lines the reader accepts: only the total can stop it.
    const std::string fifo = (dir_ / "rec.fifo").string();
    // Opening a pipe waits until the other end is opened too, so writing and loading need separate
    // threads.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    signal(SIGPIPE, SIG_IGN);  // the writer learns of the reader's end from write()
    std::thread writer([&] {
        const int fd = open(fifo.c_str(), O_WRONLY);
        if (fd < 0) return;
        const std::string head = "skyfare-recording 1\n";
        // 15 bytes of head and 4000 letters make 4015, under the 4096 a line may hold, so no
        // single line gives a reason to stop.
        const std::string line = "1 click Canvas/" + std::string(4000, 'b') + "\n";
        // From here on the flag hides the open() function. The loop ends when write() fails, which
        // happens once the reader has closed its end.
        bool open = write(fd, head.data(), head.size()) > 0;
        while (open) open = write(fd, line.data(), line.size()) > 0;
        close(fd);
    });
    std::string message;
    try {
        InputPlayer::Load(fifo);
    } catch (const RecordingError& e) {
        message = e.what();
    }
    // Returns only because the refused load has let go of the pipe; a reader still holding it open
    // would leave the writer blocked in write().
    writer.join();
    EXPECT_NE(message.find("the recording is larger than " +
                           std::to_string(content::kMaxRecordingBytes) + " bytes"),
              std::string::npos)
        << message;
}

TEST_F(InputRecordingTest, EndlessInputWithoutNewlinesIsRefusedAtTheFirstLine) {
    try {
        // The device gives zero bytes without end and no newline, so the reader has to stop at the
        // line limit instead of waiting for the line to finish.
        InputPlayer::Load("/dev/zero");
        FAIL() << "loaded /dev/zero";
    } catch (const RecordingError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("/dev/zero:1: the line is longer"), std::string::npos) << message;
        // Zero bytes cannot be printed, so the excerpt shows a question mark for each of its 40
        // characters.
        EXPECT_NE(message.find("\"" + std::string(40, '?') + "...\""), std::string::npos)
            << message;
    }
}
