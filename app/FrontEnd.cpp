/*
 * Joins the game to a desktop window and an OpenAL sound device, with the build's macros deciding
 * which of the two are compiled in. Open brings up the window first and tries sound only once that
 * worked; events then go through Pump and frames through Present until Close releases both.
 * Without a window backend Open returns a reason, while isOpen and Pump return false.
 */
#include "app/FrontEnd.h"

#include "app/Options.h"
#include "content/Scenes.h"
#include "game/ContentManager.h"
#include "game/flight/OnScreenJoystick.h"
#include "platform/audio/Audio.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"

#ifdef SKYFARE_HAVE_WINDOW
#include "platform/backends/sdl_gl/DesktopFrontEnd.h"
#endif
#ifdef SKYFARE_HAVE_OPENAL
#include "platform/backends/openal/OpenALAudioBackend.h"
#endif

namespace app {

struct FrontEnd::Impl {
#ifdef SKYFARE_HAVE_WINDOW
    platform::DesktopFrontEnd desktop;
#endif
    // Set only after the backend was handed to platform::Audio, so Close resets the audio only if
    // Open set it up.
    bool sound = false;
};

FrontEnd::FrontEnd() : impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because the unique_ptr must be able to destroy it.
FrontEnd::~FrontEnd() {
    Close();
}

std::string FrontEnd::Open(const Options& options) {
#ifdef SKYFARE_HAVE_WINDOW
    platform::WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    w.fullscreen = options.fullscreen;
    w.vsync = !options.uncapped;
    std::string error = impl_->desktop.Open(w);
    if (!error.empty()) return error;
#ifdef SKYFARE_HAVE_OPENAL
    auto audio = std::make_unique<platform::OpenALAudioBackend>();
    // Missing sound is not an error: the backend is dropped, the window stays open and Open still
    // reports success.
    if (audio->Open()) {
        platform::Audio::UseBackend(std::move(audio));
        impl_->sound = true;
    }
#endif
    return "";
#else
    (void)options;
    return "this build has no window backend";
#endif
}

bool FrontEnd::isOpen() const {
#ifdef SKYFARE_HAVE_WINDOW
    return impl_->desktop.isOpen();
#else
    return false;
#endif
}

void FrontEnd::ConnectControls() {
#ifdef SKYFARE_HAVE_WINDOW
    Dron::ContentManager* cm = content::FindContentManager();
    if (!cm) return;
    for (const auto& controller : cm->ControllersList) {
        // The first on-screen joystick in the list supplies all three controls; the return below
        // leaves any later one unconnected.
        auto* joystick = dynamic_cast<Dron::OnScreenJoystick*>(controller.get());
        if (!joystick) continue;
        auto& input = impl_->desktop.input();
        input.SetMoveControl(joystick->Joystik.get());
        input.SetTurnControl(joystick->TouchArea.get());
        input.SetAltitudeControl(joystick->ImpulseAltSlider.get());
        return;
    }
#endif
}

bool FrontEnd::Pump() {
#ifdef SKYFARE_HAVE_WINDOW
    return impl_->desktop.Pump();
#else
    return false;
#endif
}

void FrontEnd::Present(const std::string& screenshotPath) {
#ifdef SKYFARE_HAVE_WINDOW
    // Requested before Present, so that the frame about to be shown is the one saved.
    if (!screenshotPath.empty()) impl_->desktop.RequestScreenshot(screenshotPath);
    impl_->desktop.Present();
#else
    (void)screenshotPath;
#endif
}

std::string FrontEnd::ScreenshotError() const {
#ifdef SKYFARE_HAVE_WINDOW
    if (impl_->desktop.screenshotTaken()) return "";
    return impl_->desktop.screenshotError().empty() ? "no frame was saved"
                                                    : impl_->desktop.screenshotError();
#else
    return "this build has no window backend";
#endif
}

void FrontEnd::Close() {
    if (impl_->sound) {
        // The device closes before static teardown, while the sound library is still alive.
        platform::Audio::Reset();
        impl_->sound = false;
    }
#ifdef SKYFARE_HAVE_WINDOW
    impl_->desktop.Close();
#endif
}

}  // namespace app
