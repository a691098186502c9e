/*
 * Checks how key and virtual button changes turn into held states and one-frame edges. A change
 * made between frames is picked up by the next Frame(), which is why the cases alternate setters,
 * Frame() and queries. The keyboard cases go through Input and the button cases through
 * InputManager, where a name has to be registered before it can be set. One case reads the keys
 * from a component's Update to show what code running inside a frame sees.
 */
#include <gmock/gmock.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputManager.h"
#include "tests/platform/input/InputFixture.h"

namespace platform {
namespace {

// Reads the keyboard from inside Update, as game code does.
class KeyReader : public Behaviour {
  public:
    // The defaulted comparison lets ElementsAre match whole frames at once.
    struct Seen {
        bool held, down, up;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> frames;
    void Update() override {
        frames.push_back({Input::GetKey(KeyCode::Space), Input::GetKeyDown(KeyCode::Space),
                          Input::GetKeyUp(KeyCode::Space)});
    }
};

TEST_F(InputTest, KeyIsPressedOnlyInTheFrameItWentDown) {
    auto* reader = GameObject::Create("reader")->AddComponent<KeyReader>();
    Frame();
    Input::SetKey(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));  // an edge belongs to the next frame
    Frame();
    Input::SetKey(KeyCode::Space, true);  // a repeat of the held state is no new press
    Frame();
    Input::SetKey(KeyCode::Space, false);
    Frame();
    Frame();
    using S = KeyReader::Seen;
    // The five entries are idle, pressed, still held despite the repeated SetKey, released, and
    // idle again.
    EXPECT_THAT(reader->frames, ::testing::ElementsAre(S{false, false, false}, S{true, true, false},
                                                       S{true, false, false}, S{false, false, true},
                                                       S{false, false, false}));
}

// Both changes fall between the same two frames. Comparing only the final held state with the
// previous one would lose the tap, so each edge has to be remembered until the next frame.
TEST_F(InputTest, TapBetweenTwoFramesShowsBothEdges) {
    Input::SetKey(KeyCode::A, true);
    Input::SetKey(KeyCode::A, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    // anyKey looks at held keys and anyKeyDown at press edges, so a finished tap sets only the
    // second.
    EXPECT_FALSE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
}

TEST_F(InputTest, BackKeyIsEscapeAndAnyKeyFollowsHeldKeys) {
    EXPECT_EQ(Input::BackKey, KeyCode::Escape);
    Input::SetKey(KeyCode::Escape, true);
    Input::SetKey(KeyCode::UpArrow, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Input::BackKey));
    EXPECT_TRUE(Input::anyKey());
    // Every key held at this point gets an ordinary release edge in the next frame.
    Input::ReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Input::BackKey));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
    EXPECT_FALSE(Input::anyKey());
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Input::BackKey));
}

TEST_F(InputTest, EdgesKeepComingAfterTheRuntimeWasShutDown) {
    Input::SetKey(KeyCode::F11, true);
    Runtime::Shutdown();  // drops the frame hook
    // The release edge needs both the earlier press to be remembered and the frame handling to be
    // back in place by the next Frame().
    Input::SetKey(KeyCode::F11, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F11));
}

TEST_F(InputTest, VirtualButtonsHaveHeldAndFrameEdges) {
    EXPECT_TRUE(InputManager::RegisterButton("P1Button1"));
    // A name that is already taken is refused, and the first registration stays usable.
    EXPECT_FALSE(InputManager::RegisterButton("P1Button1"));
    VirtualButton button("P1Button1");
    // The button object reaches the manager by its name alone, so its state is read back through
    // the static queries.
    button.Press();
    Frame();
    EXPECT_TRUE(InputManager::GetButton("P1Button1"));
    EXPECT_TRUE(InputManager::GetButtonDown("P1Button1"));
    Frame();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_FALSE(InputManager::GetButtonDown("P1Button1"));
    button.Release();
    Frame();
    EXPECT_TRUE(InputManager::GetButtonUp("P1Button1"));
    EXPECT_FALSE(InputManager::GetButton("P1Button1"));
}

TEST_F(InputTest, UnregisteredButtonsAreIgnoredWithAWarning) {
    InputManager::SetButton("Fire", true);
    Frame();
    EXPECT_FALSE(InputManager::GetButton("Fire"));
    // Setting the unknown button is reported once; asking for it adds no second warning.
    EXPECT_EQ(Lines(LogType::Warning).size(), 1u);

    InputManager::RegisterButton("Fire");
    InputManager::SetButton("Fire", true);
    Frame();
    InputManager::UnregisterButton("Fire");  // goes with its state, no release edge
    EXPECT_FALSE(InputManager::IsRegistered("Fire"));
    EXPECT_FALSE(InputManager::GetButton("Fire"));
    // Another frame would bring out a release edge that was still waiting.
    Frame();
    EXPECT_FALSE(InputManager::GetButtonUp("Fire"));
}

}  // namespace
}  // namespace platform
