// Transforms: world poses through the parent chain, Euler degrees, re-parenting, paths, LookAt.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <utility>

#include "platform/core/GameObject.h"
#include "tests/platform/core/EngineFixture.h"

namespace platform {
namespace {

using platform::PrintTo;

using Placement = EngineTest;

// An absolute tolerance, applied to each axis separately.
constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps) << "x";
    EXPECT_NEAR(actual.y, expected.y, eps) << "y";
    EXPECT_NEAR(actual.z, expected.z, eps) << "z";
}

// Same rotation (q and -q are one rotation).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between the
    // rotations, so 1 means equal. The absolute value lets q match -q.
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f, kEps);
}

// The reference does not keep the object alive, so it must not be used once the object is
// destroyed. Without a parent the transform is a root.
Transform& Make(const std::string& name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->transform();
}

TEST_F(Placement, ChildWorldPoseComesThroughItsParent) {
    Transform& parent = Make("parent");
    parent.localPosition({1, 2, 3});
    parent.localEulerAngles({0, 90, 0});
    parent.localScale({2, 2, 2});
    Transform& child = Make("child", &parent);
    // Through the parent this becomes (2, 0, 0) after the scale, (0, 0, -2) after the turn and (1,
    // 2, 1) after the move. Another order of steps would land elsewhere.
    child.localPosition({1, 0, 0});

    // A quarter turn about Y takes +X to -Z.
    ExpectNear(child.position(), {1, 2, 1});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(child.eulerAngles(), {0, 90, 0});

    // This is the parent's own origin, so the local position has to come out as zero.
    child.position({1, 2, 3});
    ExpectNear(child.localPosition(), {0, 0, 0});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({3, -1, 2})), {3, -1, 2});
    // The parent's scale of 2 must not stretch the step: y goes from 2 to 3, not to 4.
    child.Translate({0, 1, 0});
    ExpectNear(child.position(), {1, 3, 3});
}

struct EulerCase {
    const char* name;
    Vector3 degrees;
    Vector3 expected;  // the angles read back
};

class EulerAngles : public EngineTest, public ::testing::WithParamInterface<EulerCase> {};

TEST_P(EulerAngles, ReadBackAsTheSameRotationInZeroTo360) {
    Transform& t = Make("t");
    t.eulerAngles(GetParam().degrees);
    Vector3 read = t.eulerAngles();
    // Angles are compared in degrees, with a looser tolerance than positions.
    ExpectNear(read, GetParam().expected, 1e-2f);
    // Different angles can describe one rotation, so the angles read back are also turned into a
    // quaternion and compared with the real one.
    ExpectSameRotation(EulerToQuaternion(read), t.rotation());
    for (int i = 0; i < 3; ++i) {
        // The range is half open: -30 reads as 330, and 720 reads as 0, not 360.
        EXPECT_GE(read[i], 0.0f);
        EXPECT_LT(read[i], 360.0f);
    }
}

// Pitch is read back within 90 degrees of level, so 100 becomes 80 with yaw and roll both turned
// by 180, which is the same rotation. At a pitch of exactly 90, yaw and roll turn about the same
// axis and cannot be told apart; the expected reading puts the whole turn in yaw and leaves roll
// at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, EulerAngles,
    ::testing::Values(EulerCase{"Zero", {0, 0, 0}, {0, 0, 0}},
                      EulerCase{"AllThree", {10, 20, 30}, {10, 20, 30}},
                      EulerCase{"NegativeWrap", {-30, -45, -90}, {330, 315, 270}},
                      EulerCase{"FullTurns", {370, 720, 405}, {10, 0, 45}},
                      EulerCase{"PitchBeyondVertical", {100, 0, 0}, {80, 180, 180}},
                      EulerCase{"StraightDown", {90, 30, 0}, {90, 30, 0}}),
    RowName);

TEST_F(Placement, EulerAnglesTurnZThenXThenY) {
    Transform& t = Make("t");
    // Roll takes up from +Y to -X, and the yaw then takes -X to +Z.
    t.eulerAngles({0, 90, 90});
    ExpectNear(t.up(), {0, 0, 1});  // roll first, then yaw: Y-first would give -X
    t.eulerAngles({90, 0, 0});
    ExpectNear(t.forward(), {0, -1, 0});  // positive pitch looks down
    t.eulerAngles({0, 0, 0});
    // Starts from no rotation, so the result must equal a plain turn of 90 degrees about Y.
    t.Rotate({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectSameRotation(AngleAxis(90, {0, 1, 0}), t.rotation());
}

struct ReparentCase {
    const char* name;
    bool worldPositionStays;
};

TEST_F(Placement, PositionAndRotationAtOnceLandOnTheWorldPoseUnderAnyParentChain) {
    Transform& root = Make("root");
    root.localPosition({10, -2, 3});
    root.localEulerAngles({20, 70, -10});
    // The uneven scale sits above a turned child, so a world position under middle can only be met
    // by undoing the whole chain, not by subtracting positions.
    root.localScale({2, 0.5f, 3});
    Transform& middle = Make("middle", &root);
    middle.localPosition({1, 2, 3});
    middle.localEulerAngles({0, -30, 15});
    const Vector3 p{4, 5, -6};
    const Quaternion q = EulerToQuaternion({10, 200, 30});
    // The cast gives the list one element type; a bare nullptr next to Transform pointers would
    // not compile here.
    for (Transform* parent : {static_cast<Transform*>(nullptr), &root, &middle}) {
        SCOPED_TRACE(parent ? parent->gameObject().name() : "no parent");
        Transform& t = Make("t", parent);
        t.SetPositionAndRotation(p, q);
        ExpectNear(t.position(), p);
        ExpectSameRotation(t.rotation(), q);
    }
}

// World poses are remembered between reads; every change above a transform must still reach it.
TEST_F(Placement, WorldPoseReadBeforeAChangeAboveItFollowsTheChange) {
    Transform& root = Make("root");
    Transform& middle = Make("middle", &root);
    Transform& leaf = Make("leaf", &middle);
    Transform& other = Make("other");
    other.localPosition({0, 100, 0});
    leaf.localPosition({1, 0, 0});
    // The leaf's world point worked out from the local poses alone, without any remembered one.
    auto expected = [&] {
        Vector3 p = leaf.localPosition();
        // At each ancestor the point is scaled, then turned, then moved. With the root at (5, 0,
        // 0) and turned 90 degrees about Y, the leaf's (1, 0, 0) ends at (5, 0, -1). The leaf's
        // own rotation and scale are left out because they do not move its origin.
        for (Transform* t = leaf.parent(); t; t = t->parent())
            p = t->localPosition() + t->localRotation() * (t->localScale() * p);
        return p;
    };
    // The changes add up, each starting from the hierarchy the one before it left, so their order
    // matters. The last one reaches the leaf only because the step before it put the leaf directly
    // under the root.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"root moved",
         [&] {
             root.localPosition({5, 0, 0});
         }},
        {"root turned",
         [&] {
             root.localEulerAngles({0, 90, 0});
         }},
        {"middle scaled",
         [&] {
             middle.localScale({2, 3, 2});
         }},
        {"middle posed at once",
         [&] {
             middle.SetPositionAndRotation({1, 2, 3}, Quaternion());
         }},
        {"middle moved under another parent", [&] { middle.SetParent(&other, false); }},
        {"middle taken out of the hierarchy", [&] { middle.SetParent(nullptr, false); }},
        {"leaf put under the root directly", [&] { leaf.SetParent(&root, false); }},
        {"root's world pose set",
         [&] {
             root.position({-7, 1, 2});
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        (void)leaf.TransformPoint({0, 0, 0});  // remembers the chain as it stands
        change();
        // A transform's local origin maps to its own position, so both ways of reading must give
        // the same point.
        ExpectNear(leaf.position(), expected());
        ExpectNear(leaf.TransformPoint({0, 0, 0}), expected());
    }
}

class Reparent : public EngineTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(Reparent, KeepsTheWorldOrTheLocalPose) {
    Transform& parent = Make("parent");
    parent.localPosition({10, 0, 0});
    parent.localEulerAngles({0, 90, 0});
    parent.localScale({2, 2, 2});
    Transform& t = Make("t");
    t.localPosition({1, 1, 1});
    t.localEulerAngles({0, 45, 0});

    t.SetParent(&parent, GetParam().worldPositionStays);
    EXPECT_EQ(t.parent(), &parent);
    EXPECT_EQ(parent.GetChild(0), &t);
    if (GetParam().worldPositionStays) {
        // Keeping the world pose means new local values: the yaw becomes 45 - 90 = -45 and the
        // scale 0.5, which the parent's 90 and 2 bring back to 45 and 1.
        ExpectNear(t.position(), {1, 1, 1});
        ExpectNear(t.eulerAngles(), {0, 45, 0});
        ExpectNear(t.lossyScale(), {1, 1, 1});
    } else {
        ExpectNear(t.localPosition(), {1, 1, 1});
        // The local (1, 1, 1) is scaled to (2, 2, 2), turned to (2, 2, -2) and moved to (12, 2,
        // -2). The yaws add up to 90 + 45 = 135.
        ExpectNear(t.position(), parent.TransformPoint({1, 1, 1}));
        ExpectNear(t.eulerAngles(), {0, 135, 0});
    }
    t.SetParent(nullptr);
    EXPECT_EQ(parent.childCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Reparent,
                         ::testing::Values(ReparentCase{"WorldPoseStays", true},
                                           ReparentCase{"LocalPoseStays", false}),
                         RowName);

// Counts the moves a watched transform hears of.
struct MoveCounter : TransformWatcher {
    int moves = 0;
    void TransformMoved(Transform&) override { ++moves; }
};

TEST_F(Placement, WatcherHearsOfEveryMoveThatReachesItsTransform) {
    Transform& root = Make("root");
    Transform& mid = Make("mid", &root);
    Transform& t = Make("t", &mid);
    Transform& other = Make("other");
    MoveCounter counter;
    t.Watch(&counter);
    // Asks only whether the count rose, so a change may notify the watcher more than once and
    // still pass.
    const auto heard = [&](auto&& change) {
        const int before = counter.moves;
        change();
        return counter.moves > before;
    };
    EXPECT_TRUE(heard([&] { t.localPosition({1, 0, 0}); }));
    EXPECT_TRUE(heard([&] { t.eulerAngles({0, 30, 0}); }));
    EXPECT_TRUE(heard([&] { root.localScale({2, 2, 2}); }));
    EXPECT_TRUE(heard([&] { mid.Rotate({0, 10, 0}); }));
    // From here on the chain above t is mid and then other, which is why moves of other are heard
    // and moves of root are not.
    EXPECT_TRUE(heard([&] { mid.SetParent(&other, false); }));
    EXPECT_TRUE(heard([&] { other.position({0, 5, 0}); }));
    // The old parent no longer carries it; neither do unrelated objects.
    EXPECT_FALSE(heard([&] { root.position({0, 9, 0}); }));
    EXPECT_FALSE(heard([&] { Make("loose").position({3, 3, 3}); }));
    t.Watch(nullptr);
    EXPECT_FALSE(heard([&] { other.position({0, 6, 0}); }));

    // A watched object torn down with its parent leaves nothing behind to tell.
    t.Watch(&counter);
    // This takes t down together with mid, so neither reference may be used afterwards; only other
    // and the counter are touched.
    GameObject::DestroyImmediate(&mid.gameObject());
    EXPECT_FALSE(heard([&] { other.position({0, 7, 0}); }));
}

TEST_F(Placement, ParentingUnderOwnDescendantIsRefused) {
    Transform& a = Make("a");
    Transform& b = Make("b", &a);
    // Would close a loop, since b already hangs under a, and a walk up the parents would then
    // never end. The call must leave both links as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
}

struct FindCase {
    const char* name;
    const char* path;
    const char* found;  // name of the object found, or null
};

class FindPath : public EngineTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindPath, WalksNamesBelowTheTransform) {
    Transform& root = Make("root");
    Transform& panel = Make("Panel", &root);
    Make("Title", &panel);
    // Only the first Panel holds Buttons, so the path Panel/Buttons/Ok is found only by going
    // through that one.
    Transform& buttons = Make("Buttons", &panel);
    Make("Ok", &buttons);
    Make("Panel", &root);  // a later namesake is not reached

    Transform* hit = root.Find(GetParam().path);
    if (GetParam().found) {
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject().name(), GetParam().found);
    } else {
        EXPECT_EQ(hit, nullptr);
    }
}

// Each name in a path must be a direct child of the step before it, so Title alone is not found
// from the root, two levels up. A trailing slash leaves an empty last name, which must fail
// instead of giving back Panel.
INSTANTIATE_TEST_SUITE_P(Cases, FindPath,
                         ::testing::Values(FindCase{"DirectChild", "Panel", "Panel"},
                                           FindCase{"Path", "Panel/Buttons/Ok", "Ok"},
                                           FindCase{"GrandchildByNameAlone", "Title", nullptr},
                                           FindCase{"MissingStep", "Panel/Nothing/Ok", nullptr},
                                           FindCase{"Empty", "", nullptr},
                                           FindCase{"TrailingSlash", "Panel/", nullptr}),
                         RowName);

TEST_F(Placement, SiblingOrderCanBeChanged) {
    Transform& root = Make("root");
    Transform& a = Make("a", &root);
    Transform& b = Make("b", &root);
    Transform& c = Make("c", &root);
    // The order goes from a, b, c to c, a, b, so a moves to index 1. Making c last restores a, b,
    // c.
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    c.SetAsLastSibling();
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    // An index past the end or below zero gives null, so callers can test the result.
    EXPECT_EQ(root.GetChild(3), nullptr);
    EXPECT_EQ(root.GetChild(-1), nullptr);
}

struct LookCase {
    const char* name;
    Vector3 from, target;
};

class LookAtTarget : public EngineTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAtTarget, TurnsForwardTowardsTheTarget) {
    Transform& parent = Make("parent");
    // The parent is turned so that LookAt has to allow for it: the forward checked below is in
    // world space.
    parent.localEulerAngles({0, 30, 10});
    Transform& t = Make("t", &parent);
    t.position(GetParam().from);
    t.LookAt(GetParam().target);
    ExpectNear(t.forward(), glm::normalize(GetParam().target - GetParam().from));
    Vector3 up = t.up();
    // When looking straight up or down, forward is parallel to the world's up axis. Their cross
    // product is then zero, and normalizing it would fill the rotation with NaN.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(std::isnan(up[i]));
}

INSTANTIATE_TEST_SUITE_P(Cases, LookAtTarget,
                         ::testing::Values(LookCase{"AlongX", {0, 0, 0}, {10, 0, 0}},
                                           LookCase{"Diagonal", {1, 2, 3}, {-4, 0, 8}},
                                           LookCase{"StraightUp", {0, 0, 0}, {0, 5, 0}},
                                           LookCase{"StraightDown", {2, 9, 2}, {2, 0, 2}}),
                         RowName);

TEST_F(Placement, LookAtOwnPositionLeavesTheRotation) {
    Transform& t = Make("t");
    t.eulerAngles({0, 45, 0});
    // The direction to the target is the zero vector, which cannot be normalized, so the call must
    // keep the rotation as it is.
    t.LookAt(t.position());
    ExpectNear(t.eulerAngles(), {0, 45, 0});
}

}  // namespace
}  // namespace platform
