// The game in a real window on a virtual display: what a player sees after the first seconds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/gui/Texture2D.h"
#include "platform/prefs/Prefs.h"
#include "tests/app/CloseWelcome.h"

namespace fs = std::filesystem;

namespace {

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
        dir = fs::temp_directory_path() / ("skyfare-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Settings of a player who has answered the consent dialog, so it does not cover the city.
    static void AnswerConsent(const fs::path& data) {
        platform::Prefs::OpenFile(data.string());
        platform::Prefs::SetInt("ConsentAnswered", 1);
        ASSERT_TRUE(platform::Prefs::Save());
        platform::Prefs::Close();
    }
    // The screenshot after 90 frames at 1280 × 720; with closeWelcome, of a player who closed
    // the session's welcome window with Return at frame 30; then the recording's lines
    // `afterwards` (frames 32 to 89) play.
    platform::Texture2D Screenshot(const fs::path& data, bool closeWelcome = true,
                                   const std::string& afterwards = "") {
        const fs::path shot = dir / "shot.png";
        std::string replay;
        if (closeWelcome) {
            WriteCloseWelcome(dir / "close.txt", 30, 90);
            if (!afterwards.empty()) {
                const int key = static_cast<int>(platform::KeyCode::Return);
                std::ofstream(dir / "close.txt")
                    << "skyfare-recording 1\n30 key " << key << " 1\n31 key " << key << " 0\n"
                    << afterwards << "end 90\n";
            }
            replay = " --replay " + (dir / "close.txt").string();
        }
        const std::string cmd = "LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1280x720x24' " +
                                std::string(SKYFARE_TEST_BIN_DIR) +
                                "/skyfare --frames 90 --width 1280 --height 720 --screenshot " +
                                shot.string() + " --data-dir " + data.string() + replay + " >" +
                                (dir / "log.txt").string() + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << Log();
        std::ifstream in(shot, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        platform::Texture2D image(1, 1);
        EXPECT_TRUE(image.LoadImage(bytes)) << Log();
        return image;
    }
    std::string Log() {
        std::ifstream in(dir / "log.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Pixels of the drone's part of the screen (around the lower middle) that match a test.
    template <typename F>
    static int CountDronePixels(const platform::Texture2D& img, F&& match) {
        int n = 0;
        for (int y = img.height() / 3; y < img.height() * 5 / 6; ++y)
            for (int x = img.width() / 3; x < img.width() * 2 / 3; ++x)
                n += match(img.GetPixel(x, y)) ? 1 : 0;
        return n;
    }
    fs::path dir;
};

bool Yellowish(const platform::Color& c) {
    // Sunlit, the body's top reads almost white-yellow (green near 1): still yellow.
    return c.r > 0.75f && c.g > 0.55f && c.b < 0.3f;
}
bool Reddish(const platform::Color& c) {
    return c.r > 0.6f && c.g < 0.25f && c.b < 0.25f;
}

}  // namespace

TEST_F(WindowTest, FirstFramesShowTheCityAndTheYellowDrone) {
    AnswerConsent(dir / "fresh");
    const platform::Texture2D img = Screenshot(dir / "fresh");
    ASSERT_EQ(img.width(), 1280);
    ASSERT_EQ(img.height(), 720);
    // Not a blank frame: sky, streets, facades and the screen's panels differ.
    int differing = 0;
    const platform::Color first = img.GetPixel(0, 0);
    for (int y = 0; y < img.height(); y += 8)
        for (int x = 0; x < img.width(); x += 8) differing += img.GetPixel(x, y) == first ? 0 : 1;
    EXPECT_GT(differing, 1000);
    EXPECT_GT(CountDronePixels(img, Yellowish), 300);
    EXPECT_LT(CountDronePixels(img, Reddish), 50);
}

TEST_F(WindowTest, DroneShowsTheAppliedColour) {
    // A player who bought and applied red.
    platform::Prefs::OpenFile((dir / "red").string());
    platform::Prefs::SetInt("GarageColors3", 1);
    platform::Prefs::SetInt("DronColor", 3);
    platform::Prefs::SetInt("ConsentAnswered", 1);
    ASSERT_TRUE(platform::Prefs::Save());
    platform::Prefs::Close();
    const platform::Texture2D img = Screenshot(dir / "red");
    EXPECT_GT(CountDronePixels(img, Reddish), 300);
    EXPECT_LT(CountDronePixels(img, Yellowish), 50);
}

// The garage is where colours are chosen: its stand shows the drone at full strength, not
// dimmed under the screen's panels.
TEST_F(WindowTest, GarageStandShowsTheDroneInItsOwnColour) {
    AnswerConsent(dir / "garage");
    const platform::Texture2D img =
        Screenshot(dir / "garage", true, "40 click GameCanvas/GarageButton\n");
    // The stand stands left of the middle in the wide layout; the model's yellow body is there.
    int yellow = 0;
    for (int y = img.height() / 3; y < img.height() * 3 / 4; ++y)
        for (int x = img.width() / 20; x < img.width() * 9 / 20; ++x)
            yellow += Yellowish(img.GetPixel(x, y)) ? 1 : 0;
    EXPECT_GT(yellow, 300) << Log();
}

TEST_F(WindowTest, TheSessionOpensWithTheWelcomeWindowOverTheCity) {
    AnswerConsent(dir / "welcome");
    const platform::Texture2D img = Screenshot(dir / "welcome", false);
    // The window's light card in the middle, its green button below the text.
    int card = 0, button = 0;
    for (int y = 200; y < 560; y += 4)
        for (int x = 300; x < 980; x += 4) {
            const platform::Color c = img.GetPixel(x, y);
            card += c.r > 0.9f && c.g > 0.9f && c.b > 0.85f ? 1 : 0;
            button += c.g > 0.6f && c.r < 0.35f && c.b < 0.45f ? 1 : 0;
        }
    EXPECT_GT(card, 8000) << Log();
    EXPECT_GT(button, 1000) << Log();
}

TEST_F(WindowTest, AFreshInstallAsksForConsentOverTheCity) {
    const platform::Texture2D img = Screenshot(dir / "new", false);
    // The dialog's light card fills the middle of the screen; the drone is behind it.
    int card = 0;
    for (int y = 300; y < 420; y += 4)
        for (int x = 440; x < 840; x += 4) {
            const platform::Color c = img.GetPixel(x, y);
            card += c.r > 0.9f && c.g > 0.9f && c.b > 0.85f ? 1 : 0;
        }
    EXPECT_GT(card, 1500) << Log();
    EXPECT_LT(CountDronePixels(img, Yellowish), 50);
}
