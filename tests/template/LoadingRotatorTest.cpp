/*
 * These tests run LoadingRotator on real game objects and read its effect back from the transform.
 * The fixture's Jumps steps frames one by one, compares the view-axis angle before and after each,
 * and records where and when it changed. The tests then check step size, pace and direction, and
 * that switching the object off and on ends and restarts the repeating call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "template/utils/DelayedCallUtils.h"
#include "template/utils/LoadingRotator.h"
#include "tests/template/TemplateFixture.h"

namespace Template {
namespace {

// Angle about the view axis in (-180, 180].
float ZAngle(platform::GameObject* go) {
    // The remainder keeps its sign and lies between -360 and 360, so one correction by a full turn
    // is enough. 190 becomes -170, and -180 becomes 180.
    float z = std::fmod(platform::QuaternionToEuler(go->transform().rotation()).z, 360.0f);
    if (z > 180) z -= 360;
    if (z <= -180) z += 360;
    return z;
}

class LoadingRotatorTest : public TemplateTest {
  protected:
    struct Jump {
        float angle;
        float at;  // unscaled time of the frame it happened in
    };
    // Steps frames until the object has turned `count` times (or `limit` frames passed).
    std::vector<Jump> Jumps(platform::GameObject* go, int count, double frame, int limit = 400) {
        std::vector<Jump> out;
        float last = ZAngle(go);
        // The limit ends the loop when the object never turns. The result may then hold fewer than
        // count entries, so callers assert the size before they index it.
        for (int i = 0; i < limit && static_cast<int>(out.size()) < count; ++i) {
            Frame(frame);
            float now = ZAngle(go);
            // The threshold keeps rounding noise in the quaternion conversion from counting as a
            // turn.
            if (std::fabs(now - last) > 1e-3f) out.push_back({now, platform::Time::unscaledTime()});
            last = now;
        }
        return out;
    }
};

TEST_F(LoadingRotatorTest, JumpsFortyDegreesClockwiseEveryTwelfthOfASecond) {
    platform::Time::timeScale(0);  // the spinner runs on unscaled time
    auto* go = platform::GameObject::Create("spinner");
    go->AddComponent<LoadingRotator>();
    // A twelfth of a second is ten of these frames, so three jumps need about thirty frames, far
    // below the limit of 400.
    auto jumps = Jumps(go, 3, 1.0 / 120.0);
    ASSERT_EQ(jumps.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(jumps[i].angle, -40.0f * (i + 1), 1e-3f);
    EXPECT_GE(jumps[0].at, 1.0f / 12.0f);
    // The tolerance is two frames, since a jump can only be seen at a frame boundary.
    EXPECT_NEAR(jumps[2].at - jumps[1].at, 1.0f / 12.0f, 1.0f / 60.0f);
}

TEST_F(LoadingRotatorTest, StartsFromTheCurrentAngleAndTurnsTheChosenWay) {
    auto* go = platform::GameObject::Create("spinner");
    go->transform().rotation(platform::AngleAxis(10, platform::Vector3(0, 0, 1)));
    // The object is inactive while the fields are set, so the rotator first becomes active with
    // four sectors and not with its defaults.
    go->SetActive(false);
    auto* r = go->AddComponent<LoadingRotator>();
    r->direction = RotateDirection::CounterClockWise;
    r->sectors = 4;
    r->loopTime = 0.4f;
    go->SetActive(true);
    auto jumps = Jumps(go, 2, 0.02);
    ASSERT_EQ(jumps.size(), 2u);
    // Four sectors make a step of 90 degrees, so 10 becomes 100 and then 190, which ZAngle reports
    // as -170.
    EXPECT_NEAR(jumps[0].angle, 100.0f, 1e-3f);
    EXPECT_NEAR(jumps[1].angle, 190.0f - 360.0f, 1e-3f);
}

TEST_F(LoadingRotatorTest, DisablingStopsTheJumpsAndEnablingResumesThem) {
    auto* go = platform::GameObject::Create("spinner");
    auto* r = go->AddComponent<LoadingRotator>();
    EXPECT_TRUE(DelayedCallUtils::HasRepeating(r));
    ASSERT_EQ(Jumps(go, 1, 0.02).size(), 1u);
    go->SetActive(false);
    EXPECT_FALSE(DelayedCallUtils::HasRepeating(r));
    float z = ZAngle(go);
    Frames(10);
    EXPECT_FLOAT_EQ(ZAngle(go), z);
    go->SetActive(true);
    auto more = Jumps(go, 1, 0.02);
    ASSERT_EQ(more.size(), 1u);
    // The turn goes on from the angle where it stopped: one step took it to -40, so the next gives
    // -80.
    EXPECT_NEAR(more[0].angle, z - 40.0f, 1e-3f);
}

}  // namespace
}  // namespace Template
