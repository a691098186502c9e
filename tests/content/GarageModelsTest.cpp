// The drone models as data, and the garage of the built city choosing one of them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/CityHandle.h"
#include "content/DroneModels.h"
#include "content/InputRecording.h"
#include "content/Scenes.h"
#include "game/core/ContentManager.h"
#include "game/garage/DroneId.h"
#include "game/garage/DroneModelSelector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using content::DroneModels;
using Dron::DroneMark;

// Adds nothing of its own; the engine fixture supplies the captured log that the tests search and
// clear.
class DroneModelsTest : public platform::HeadlessEngineTest {};

TEST_F(DroneModelsTest, TheShippedModelsAreFiveDistinctShapesWithRotors) {
    const DroneModels all = DroneModels::Load(content::DroneModelsPath());
    ASSERT_EQ(all.models.size(), 5u);
    std::set<std::string> shapes;
    for (int i = 0; i < 5; ++i) {
        const auto& m = all.models[i];
        SCOPED_TRACE(Dron::DroneMarkName(m.base.mark));
        // The position in the list has to equal the mark's enum value, so reordering either the
        // models or the enum breaks this.
        EXPECT_EQ(m.base.mark, static_cast<DroneMark>(i));
        EXPECT_FALSE(m.rotors.empty());
        // A fingerprint of the model: mesh and scale of each part in order, then the rotor count.
        // Positions and materials are left out, so two models that differ only in those would
        // count as the same shape.
        std::string shape;
        bool hasBody = false;
        for (const auto& p : m.parts) {
            hasBody = hasBody || p.material == "body";
            shape += std::to_string(static_cast<int>(p.mesh)) + ":" + std::to_string(p.scale.x) +
                     "," + std::to_string(p.scale.y) + "," + std::to_string(p.scale.z) + ";";
        }
        shape += std::to_string(m.rotors.size());
        EXPECT_TRUE(hasBody);
        shapes.insert(shape);
    }
    // Equal fingerprints collapse in the set, so five entries mean that no two models match.
    EXPECT_EQ(shapes.size(), 5u);
    // Only the default model takes the colour bought in the garage.
    EXPECT_TRUE(all.models[0].tinted);
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(all.models[i].tinted);
    EXPECT_TRUE(Lines(platform::LogType::Error).empty());
}

TEST_F(DroneModelsTest, ABrokenEntryCostsOnlyItsOwnModelAndIsLogged) {
    // A complete model placed ahead of each bad entry. It has to survive, which shows that the
    // damage stays within one entry.
    const std::string good =
        R"({"mark": "Default", "parts": [{"mesh": "Cube", "scale": [1, 0.3, 1]}],
            "rotors": [{"position": [1, 0, 1]}]})";
    // Each bad entry breaks one thing, so the case name says which check let it through.
    const struct {
        const char* what;
        std::string bad;
    } cases[] = {
        {"unknown mark", R"({"mark": "MarkIII"})"},
        {"repeated mark", R"({"mark": "Default"})"},
        {"unknown mesh", R"({"mark": "MarkII", "parts": [{"mesh": "Teapot"}]})"},
        {"unknown material",
         R"({"mark": "MarkII", "parts": [{"mesh": "Cube", "material": "gold"}]})"},
        {"short vector", R"({"mark": "MarkII", "parts": [{"mesh": "Cube", "scale": [1, 2]}]})"},
        {"text in a vector",
         R"({"mark": "MarkII", "parts": [{"mesh": "Cube", "position": [1, "a", 2]}]})"},
        {"huge coordinate",
         R"({"mark": "MarkII", "parts": [{"mesh": "Cube", "position": [1e30, 0, 0]}]})"},
        {"rotor without a place", R"({"mark": "MarkII", "rotors": [{"blades": 2}]})"},
        {"body colour not a colour", R"({"mark": "MarkII", "body": "red"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is cleared for each case, so the count below covers this parse alone.
        logs.clear();
        // The good entry has index 0 and the bad one index 1, which is where "model 1" in the
        // expected message comes from.
        const DroneModels all =
            DroneModels::Parse(R"({"models": [)" + good + ", " + c.bad + "]}", "test.json");
        ASSERT_EQ(all.models.size(), 1u);
        // Matters most for the repeated mark: the entry that came first is kept and the later one
        // is dropped.
        EXPECT_EQ(all.models[0].base.mark, DroneMark::Default);
        EXPECT_EQ(CountLines(platform::LogType::Error, "model 1 left out"), 1);
    }
    // Nothing can be saved from these: no text, text that is not JSON, and valid JSON whose top
    // level is an array. The result is an empty list and an error naming the source, not an
    // exception.
    for (const char* text : {"", "not json", "[1, 2]"}) {
        SCOPED_TRACE(text);
        logs.clear();
        EXPECT_TRUE(DroneModels::Parse(text, "test.json").models.empty());
        EXPECT_TRUE(Logged(platform::LogType::Error, "test.json"));
    }
}

// The city as the program builds it: the garage opened and closed by its buttons.
class CityGarageTest : public platform::HeadlessEngineTest {
  protected:
    CityGarageTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        platform::Prefs::OpenMemory();
        // The chosen mark is static and would carry over from one test to the next, so it is set
        // before the city is built and put back in TearDown.
        Dron::CurrentDronParam::Mark = DroneMark::Default;
        HeadlessEngineTest::SetUp();
        content::CityRunOptions options;
        options.built = [this](content::CityHandle& city) { handle = &city; };
        content::RegisterScenes(std::move(options));
        platform::SceneManager::LoadScene(content::SCENE_CITY);
        Frames(2);
    }
    // The engine is taken down first, while the prefs are still open, and the shared mark is reset
    // last.
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        platform::Prefs::Close();
        Dron::CurrentDronParam::Mark = DroneMark::Default;
    }
    // False if the path finds no object, if the object has no button, or if the button does not
    // take the press. A test that asserts on it stops before working with a screen that never
    // opened.
    bool Click(const std::string& path) {
        platform::GameObject* go = content::FindByPath(path);
        auto* b = go ? go->GetComponent<platform::Button>() : nullptr;
        return b && b->Press();
    }
    // The flying models shown, by mark name.
    std::string Flying() {
        // Joins the marks of all active models with commas. Two models shown at once would read
        // "Default,MarkII" and none would read "", so comparing with a single name also proves
        // that exactly one is visible.
        std::string shown;
        platform::GameObject* model = content::FindByPath("Dron/Model");
        if (!model) return "no drone";
        for (int i = 0; i < model->transform().childCount(); ++i) {
            platform::GameObject& child = model->transform().GetChild(i)->gameObject();
            // Children without a DroneId are skipped. activeSelf looks at the child's own switch,
            // not at whether its parents are active.
            if (const auto* id = child.GetComponent<Dron::DroneId>(); id && child.activeSelf())
                shown += (shown.empty() ? "" : ",") + Dron::DroneMarkName(id->Mark());
        }
        return shown;
    }
    content::CityHandle* handle = nullptr;
};

TEST_F(CityGarageTest, AModelChosenInTheGarageFliesAfterPlayAndTheStateLineNamesIt) {
    EXPECT_EQ(Flying(), "Default");
    ASSERT_TRUE(Click("GameCanvas/GarageButton"));
    Frame();
    platform::GameObject* colors = content::FindByPath("GarageCanvas/ColorPanel");
    ASSERT_NE(colors, nullptr);
    // The colour panel belongs to the default model, the only tinted one, so its visibility tells
    // the test which model the garage is showing.
    EXPECT_TRUE(colors->activeSelf());

    ASSERT_TRUE(Click("GarageCanvas/NextModel"));
    EXPECT_FALSE(colors->activeSelf());
    EXPECT_EQ(Flying(), "Default");  // until play is pressed
    // Play is what carries the choice over to the flying drone; the frame after it lets the change
    // take effect.
    ASSERT_TRUE(Click("GarageCanvas/PlayButton"));
    Frame();

    EXPECT_EQ(Flying(), "MarkII");
    ASSERT_NE(handle, nullptr);
    // Searched for as plain text, so the spacing of the state line counts as well.
    EXPECT_NE(handle->StateLine().find("\"model\": \"MarkII\""), std::string::npos)
        << handle->StateLine();
    EXPECT_NE(
        handle->StateLine().find("\"levels\": {\"speed\": 1, \"capacity\": 1, \"comfort\": 1}"),
        std::string::npos)
        << handle->StateLine();

    // The garage opens again on the model chosen last.
    ASSERT_TRUE(Click("GameCanvas/GarageButton"));
    Frame();
    // A hidden colour panel means the garage reopened on MarkII. One step back then reaches the
    // default model and brings the panel back.
    EXPECT_FALSE(colors->activeSelf());
    ASSERT_TRUE(Click("GarageCanvas/PreviousModel"));
    EXPECT_TRUE(colors->activeSelf());
}

}  // namespace
