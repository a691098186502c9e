/*
 * These tests pin down the helpers of MasterScript: colour parsing, a wrapping counter, list swaps
 * and shuffles, normally distributed random numbers, and two operations on game objects. The plain
 * helpers run without a fixture, while those that need live objects use the template fixture. The
 * random number tests set the generator's static cache before sampling, because a value left there
 * by an earlier test would change the next result.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Scrollbar.h"
#include "template/utils/MasterScript.h"
#include "tests/template/TemplateFixture.h"

namespace Template {
namespace {

using platform::Color;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

using MasterScriptTest = TemplateTest;

TEST(HexToColor, ReadsThreeHexBytesAsAnOpaqueColour) {
    Color c = MasterScript::HexToColor("FFD325");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    // Each pair of digits is one byte: D3 is 13 * 16 + 3 = 211 and 25 is 2 * 16 + 5 = 37, each
    // divided by 255.
    EXPECT_FLOAT_EQ(c.g, 211 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 37 / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // Case does not matter, and characters after the sixth are ignored, so the trailing AA does
    // not become an alpha value.
    EXPECT_EQ(MasterScript::HexToColor("37c8ffAA"), MasterScript::HexToColor("37C8FF"));
}

TEST(HexToColor, RejectsTextThatDoesNotStartWithSixHexDigits) {
    // The cases are no text, one digit too few, a leading hash sign and a letter beyond F.
    for (std::string bad : {"", "FFD32", "#FFD325", "FFG325"})
        EXPECT_THROW(MasterScript::HexToColor(bad), std::invalid_argument) << bad;
}

TEST(CircleInt, WrapsAtBothEnds) {
    // The second argument is the number of values, not the highest one: with 5 the counter runs
    // from 0 to 4, so 4 + 1 gives 0.
    MasterScript::CircleInt up(4, 5);
    ++up;
    EXPECT_EQ(static_cast<int>(up), 0);
    MasterScript::CircleInt down(0, 5);
    down--;
    EXPECT_EQ(down.Value(), 4);
    MasterScript::CircleInt c(0, 5);
    // The setter takes the size off once, 7 - 5 = 2, and below it adds the size once, -2 + 5 = 3.
    c.Value(7);
    EXPECT_EQ(c.Value(), 2);
    c.Value(-2);
    EXPECT_EQ(c.Value(), 3);
    c.Value(12);  // the setter wraps once only
    // 12 - 5 = 7 is still outside 0 to 4, so callers must not rely on the setter to bring every
    // number into range.
    EXPECT_EQ(c.Value(), 7);
}

TEST(CircleInt, PostfixReturnsTheCounterBeforeTheStep) {
    MasterScript::CircleInt c(2, 3);
    // The copy must be separate from c: it keeps 2 while c steps from 2 to 0, as the size is 3.
    MasterScript::CircleInt before = c++;
    EXPECT_EQ(before.Value(), 2);
    EXPECT_EQ(c.Value(), 0);
}

TEST(MasterScriptLists, SwapExchangesAndChecksIndices) {
    std::vector<std::string> v{"a", "b", "c"};
    MasterScript::Swap(v, 0, 2);
    EXPECT_THAT(v, ElementsAre("c", "b", "a"));
    EXPECT_THROW(MasterScript::Swap(v, 0, 3), std::out_of_range);
    EXPECT_THROW(MasterScript::Swap(v, -1, 1), std::out_of_range);
    // Both indices are checked before anything moves, so a refused swap leaves the list as it was.
    EXPECT_THAT(v, ElementsAre("c", "b", "a"));
}

TEST(MasterScriptLists, ShufflesKeepTheElements) {
    std::vector<int> original{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto a = original;
    MasterScript::MasterShuffle(a, 0);
    EXPECT_THAT(a, UnorderedElementsAreArray(original));
    auto b = original;
    MasterScript::Shuffle(b, 3);
    EXPECT_THAT(b, UnorderedElementsAreArray(original));
    // Shuffle only draws indices from From on, so the head stays in place.
    EXPECT_THAT(std::vector<int>(b.begin(), b.begin() + 3), ElementsAre(0, 1, 2));
}

TEST(MasterScriptLists, ShufflesRefuseAStartOutsideTheList) {
    std::vector<int> v{1, 2, 3};
    // For a list with elements the start must be below the size, so 3 is refused for three
    // elements.
    EXPECT_THROW(MasterScript::MasterShuffle(v, 3), std::out_of_range);
    EXPECT_THROW(MasterScript::Shuffle(v, -1), std::out_of_range);
    EXPECT_THAT(v, ElementsAre(1, 2, 3));
    // An empty list is the exception: a start of 0 equals its size, yet both shuffles accept it
    // and do nothing.
    std::vector<int> empty;
    MasterScript::Shuffle(empty, 0);
    MasterScript::MasterShuffle(empty, 0);
}

TEST(RandomNormal, SecondSampleComesFromTheCacheWithoutDrawing) {
    // The flag is static. If an earlier test left it set, the first call would return the cached
    // value and draw nothing.
    MasterScript::RandomNormal::haveNextNextGaussian = false;
    platform::RandomSource rand(42);
    // The polar method by hand on a copy of the generator: u1 first, then u2.
    platform::RandomSource copy = rand;
    double x, y, s;
    // Points outside the unit circle are drawn again, and so are points very near its centre,
    // where the logarithm grows without bound. For the points kept, log(s) is negative, so the
    // square root below is real. The conditions must match the helper's exactly, or the two
    // generators drift apart.
    do {
        x = 2 * copy.NextDouble() - 1;
        y = 2 * copy.NextDouble() - 1;
        s = x * x + y * y;
    } while (!(s < 1 && std::fabs(static_cast<float>(s)) > 0.0001f));
    double m = std::sqrt(-2 * std::log(s) / s);

    EXPECT_DOUBLE_EQ(MasterScript::RandomNormal::NextGaussian(rand), x * m);
    EXPECT_TRUE(MasterScript::RandomNormal::haveNextNextGaussian);
    // Equal generators show that the helper drew exactly as many numbers as the loop above,
    // rejected pairs included.
    EXPECT_EQ(rand, copy);
    EXPECT_DOUBLE_EQ(MasterScript::RandomNormal::NextGaussian(rand), y * m);
    EXPECT_FALSE(MasterScript::RandomNormal::haveNextNextGaussian);
    EXPECT_EQ(rand, copy);  // the cached sample drew nothing
}

TEST(RandomNormal, NextScalesAndShiftsTheSample) {
    platform::RandomSource rand(1);
    MasterScript::RandomNormal::haveNextNextGaussian = true;
    MasterScript::RandomNormal::nextNextGaussian = 0.5;
    // The cached sample is used, so the result needs no draw: 10 + 2 * 0.5 = 11.
    EXPECT_DOUBLE_EQ(MasterScript::RandomNormal::Next(rand, 10.0, 2.0), 11.0);
}

TEST(RandomNormal, SamplesLookStandardNormal) {
    MasterScript::RandomNormal::haveNextNextGaussian = false;
    platform::RandomSource rand(7);
    // With 20000 samples the mean has a standard error of about 0.007 and the mean square one of
    // about 0.01. The tolerance of 0.05 is at least five times either, and the fixed seed keeps
    // the outcome repeatable.
    const int n = 20000;
    double sum = 0, squares = 0;
    for (int i = 0; i < n; ++i) {
        double g = MasterScript::RandomNormal::NextGaussian(rand);
        sum += g;
        squares += g * g;
    }
    EXPECT_NEAR(sum / n, 0.0, 0.05);
    EXPECT_NEAR(squares / n, 1.0, 0.05);
}

// Writes the object's name to a log when it is destroyed, which makes the order of destruction
// visible. The log belongs to the test and must outlive the object.
class DestroyRecorder : public platform::Component {
  public:
    explicit DestroyRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnDestroy() override { log_->push_back(name()); }

  private:
    std::vector<std::string>* log_;
};

TEST_F(MasterScriptTest, DestroyAllChildrensRemovesEveryChildLastFirst) {
    std::vector<std::string> destroyed;
    auto* parent = platform::GameObject::Create("parent");
    for (const char* n : {"c0", "c1", "c2"})
        platform::GameObject::Create(n, &parent->transform())
            ->AddComponent<DestroyRecorder>(&destroyed);
    MasterScript::DestroyAllChildrens(parent);
    // No frame is stepped before this check, so the children must be gone when the call returns.
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_THAT(destroyed, ElementsAre("c2", "c1", "c0"));
    EXPECT_EQ(platform::GameObject::Find("parent"), parent);
    // A null parent is accepted and nothing happens.
    MasterScript::DestroyAllChildrens(nullptr);
}

TEST_F(MasterScriptTest, TouchMyTalalaNotifiesWithOne) {
    auto* bar = platform::GameObject::Create("bar")->AddComponent<platform::Scrollbar>();
    std::vector<float> got;
    bar->onValueChanged.Subscribe([&](float v) { got.push_back(v); });
    MasterScript::TouchMyTalala(bar);
    EXPECT_THAT(got, ElementsAre(1.0f));
    // Listeners are told 1 although the bar still stands at 0. The call must not be used to move
    // the bar.
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
}

}  // namespace
}  // namespace Template
