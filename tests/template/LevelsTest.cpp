/*
 * Checks the level list, from its saved states up to the grid of buttons. Setting the level count
 * makes the model build its list from the factory's states and lay the saved ones over them; the
 * controller completes the current level and saves; the grid panel spreads one button for each
 * level over its pages. Most checks compare the whole list as a string of state letters.
 * Preferences live in memory and are open before the model is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "template/levels/LevelButton.h"
#include "template/levels/LevelController.h"
#include "template/levels/LevelModel.h"
#include "template/levels/LevelStates.h"
#include "template/levels/LevelsGridOptions.h"
#include "template/levels/LevelsGridPanel.h"
#include "template/levels/MainConfigurator.h"
#include "template/levels/SimpleLevelFactory.h"
#include "template/navigation/SceneNavigation.h"
#include "tests/template/TemplateFixture.h"

namespace Template {
namespace {

using platform::GameObject;
using platform::LogType;
using platform::Prefs;

class LevelsTest : public TemplateTest {
  protected:
    void SetUp() override {
        TemplateTest::SetUp();
        // A memory store starts each test with no saved list and touches no file.
        Prefs::OpenMemory();
        model = std::make_shared<LevelModel>(std::make_shared<SimpleLevelFactory>());
        states = &LevelStates::Get();
    }
    void TearDown() override {
        Prefs::Close();
        TemplateTest::TearDown();
    }
    std::string StatesOf() const {
        std::string out;
        for (auto& level : model->Levels)
            out += level->State() == states->avaliable   ? 'A'
                   : level->State() == states->blocked   ? 'B'
                   : level->State() == states->completed ? 'C'
                                                         : 'G';
        return out;
    }
    LevelController* Controller() {
        auto* go = GameObject::Create("LevelController");
        // The object stays inactive until the model is assigned, so the controller does not become
        // active without one.
        go->SetActive(false);
        auto* c = go->AddComponent<LevelController>();
        c->model = model;
        go->SetActive(true);
        return c;
    }
    // A grid scene of two pages of ten whose buttons lead to "level"; the level scene notes
    // the model's current level as it is built.
    LevelsGridPanel* BuildGrid() {
        platform::SceneManager::Register("grid", 0, [](platform::Scene&) {});
        platform::SceneManager::Register(
            "level", 1, [this](platform::Scene&) { levelBuiltWith = model->CurrentLevel(); });
        platform::SceneManager::LoadScene("grid");
        GameObject::Create("MainConfigurator")->AddComponent<MainConfigurator>();
        auto* nav = GameObject::Create("Navigation")->AddComponent<SceneNavigation>();
        nav->nextScene = "level";
        nav->previousScene = "menu";
        GameObject* optionsObj = GameObject::Create("Options");
        optionsObj->SetActive(false);
        // The sprite follows the state: the grid test finds "a" on an available button and "b" on
        // a blocked one.
        optionsObj->AddComponent<LevelsGridOptions>()->Sprites = {"a", "b", "c", "g"};
        optionsObj->SetActive(true);
        LevelController* controller = Controller();
        GameObject* panelObj = GameObject::Create("Grid");
        // Activated last, because the panel makes its buttons from the pages, counts, controller
        // and template set below.
        panelObj->SetActive(false);
        auto* grid = panelObj->AddComponent<LevelsGridPanel>();
        for (const char* name : {"Page1", "Page2"}) {
            pages.push_back(GameObject::Create(name));
            grid->Grid.emplace_back(pages.back());
        }
        // A child left over on the first page. The grid test expects exactly ten children there,
        // so the panel has to clear a page before filling it.
        GameObject::Create("Stale", &pages[0]->transform());
        grid->TotalLevels = 20;
        grid->LevelOnScreen = 10;
        grid->LevelController = controller;
        grid->ButtonTemplate = platform::Prefab("Button", [](platform::Transform* parent) {
            GameObject* go = GameObject::Create("Button", parent);
            go->AddComponent<platform::Image>();
            go->AddComponent<platform::Button>();
            auto* b = go->AddComponent<LevelButton>();
            b->LevelIndexLabel =
                GameObject::Create("Label", &go->transform())->AddComponent<platform::Text>();
            return go;
        });
        panelObj->SetActive(true);
        Frame();
        return grid;
    }
    std::vector<GameObject*> pages;
    // Stays -1 until the level scene is built; the model refuses -1 as a current level, so the two
    // cannot be confused.
    int levelBuiltWith = -1;
    std::shared_ptr<LevelModel> model;
    const LevelStates* states = nullptr;
};

TEST_F(LevelsTest, FreshListHasOneAvailableLevelAndSavesNothing) {
    model->TotalLevels(5);
    EXPECT_EQ(StatesOf(), "ABBBB");
    EXPECT_FALSE(Prefs::HasKey("levels"));
    EXPECT_EQ(model->LastAvalible(), 0);
    // The next level is the one at index + 1, and null after the last, here index 4.
    EXPECT_EQ(model->NextLevel(0, 0), model->GetLevelByIndex(1));
    EXPECT_EQ(model->NextLevel(4, 0), nullptr);
}

TEST_F(LevelsTest, CompletingUnlocksOnlyABlockedNextLevelAndSaves) {
    model->TotalLevels(5);
    LevelController* controller = Controller();
    // Level 0 is current, so it becomes completed and level 1 available. The list is stored as
    // state names joined by "|", in level order.
    controller->CompleteLevel();
    EXPECT_EQ(Prefs::GetString("levels"),
              "Template.Completed|Template.Avaliable|Template.Blocked|Template.Blocked|"
              "Template.Blocked");
    // A next level already completed stays completed.
    model->GetLevelByIndex(2)->State(states->completed);
    // The list now reads "CACBB"; completing level 1 makes it "CCCBB", with level 2 left as it
    // was.
    model->SetNewCurrentLevel(1);
    controller->CompleteLevel();
    EXPECT_EQ(StatesOf(), "CCCBB");
    // The last level unlocks nothing, and still saves.
    model->SetNewCurrentLevel(4);
    controller->CompleteLevel();
    EXPECT_EQ(StatesOf(), "CCCBC");
    // Only completed and blocked levels remain, and -1 says that none is available.
    EXPECT_EQ(model->LastAvalible(), -1);
    // A rebuild reads the saved states back.
    model->TotalLevels(5);
    EXPECT_EQ(StatesOf(), "CCCBC");
    // The rebuild also moves the current level from 4 back to 0.
    EXPECT_EQ(model->CurrentLevel(), 0);
}

TEST_F(LevelsTest, DamagedSavesStartAfreshAndKeepTheStoredValue) {
    struct Case {
        const char* stored;
        const char* states;
        bool logged;
    };
    // One unknown name among the entries in use discards the whole save, so the first row loses
    // its completed level and gives "ABB". An empty name between two bars counts as unknown. In
    // the last row the unknown name is fourth, past the three levels, so it is neither used nor
    // logged.
    const Case cases[] = {
        {"Template.Completed|Template.Nothing|Template.Blocked", "ABB", true},
        {"garbage", "ABB", true},
        {"Template.Completed||Template.Avaliable", "ABB", true},
        // Shorter lists keep the factory's states for the rest; longer ones are cut.
        {"Template.Golded", "GBB", false},
        {"Template.Completed|Template.Completed|Template.Avaliable|Template.Nothing", "CCA", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Emptied for each row, so an error from an earlier one is not counted.
        logs.clear();
        Prefs::SetString("levels", c.stored);
        model->TotalLevels(3);
        EXPECT_EQ(StatesOf(), c.states);
        EXPECT_EQ(Logged(LogType::Error, "unknown state"), c.logged);
        // Loading does not write back, so even a rejected save keeps its text.
        EXPECT_EQ(Prefs::GetString("levels"), c.stored);
    }
}

TEST_F(LevelsTest, BadArgumentsAreRefused) {
    model->TotalLevels(3);
    model->SetNewCurrentLevel(2);
    EXPECT_THROW(model->TotalLevels(0), std::invalid_argument);
    // The refused count has still reset the current level, which was 2.
    EXPECT_EQ(model->CurrentLevel(), 0);
    // Builds the list of three again, with valid indexes 0 to 2, for the checks below.
    model->TotalLevels(3);
    EXPECT_THROW(model->GetLevelByIndex(3), std::invalid_argument);
    EXPECT_THROW(model->NextLevel(-1, -1), std::invalid_argument);
    EXPECT_THROW(model->NextLevel(3, 0), std::out_of_range);
    EXPECT_THROW(model->SetNewCurrentLevel(-1), std::out_of_range);
    // An index past the end does not throw, unlike a negative one, and the current level is still
    // 0.
    model->SetNewCurrentLevel(7);
    EXPECT_EQ(model->CurrentLevel(), 0);
}

TEST_F(LevelsTest, GridPagesNamesAndLabelsTheButtonsAndBlocksLockedOnes) {
    LevelsGridPanel* grid = BuildGrid();
    ASSERT_EQ(grid->LevelButtons.size(), 20u);
    ASSERT_EQ(pages[0]->transform().childCount(), 10);
    ASSERT_EQ(pages[1]->transform().childCount(), 10);
    // Names count from 1 across the pages: the tenth button on the second page is number 20.
    EXPECT_EQ(pages[0]->transform().GetChild(0)->gameObject().name(), "LevelButton1");
    EXPECT_EQ(pages[1]->transform().GetChild(9)->gameObject().name(), "LevelButton20");
    LevelButton* first = grid->LevelButtons[0].get();
    LevelButton* second = grid->LevelButtons[1].get();
    EXPECT_EQ(first->LevelIndexLabel->text(), "1");
    EXPECT_EQ(first->CasheImage()->sprite, "a");
    EXPECT_TRUE(first->CasheButton()->interactable);
    // Blocked: no number, half alpha, not clickable.
    EXPECT_EQ(second->LevelIndexLabel->text(), "");
    EXPECT_EQ(second->CasheImage()->sprite, "b");
    EXPECT_FLOAT_EQ(second->CasheImage()->color.a, 0.5f);
    EXPECT_FALSE(second->CasheButton()->Press());

    // More levels than the containers hold is refused.
    grid->TotalLevels = 21;
    EXPECT_THROW(grid->RespawnButtons(), std::out_of_range);
}

TEST_F(LevelsTest, AChosenLevelIsCurrentWhenTheNextSceneIsBuilt) {
    // Stored before the grid is built, since saved states are read when the list is made; the
    // third level has to be available for its button to respond.
    Prefs::SetString("levels", "Template.Completed|Template.Completed|Template.Avaliable");
    LevelsGridPanel* grid = BuildGrid();
    // Changing scene can destroy the button while the system below is still registered, so the
    // reference is tested before each press.
    platform::Ref<LevelButton> third = grid->LevelButtons[2];
    // Clicked during a frame, as the pointer and the keys are.
    const int press = platform::Runtime::AddSystem(platform::SystemPhase::Update, [third] {
        if (third) third->CasheButton()->Press();
    });
    Frame();
    platform::Runtime::RemoveSystem(press);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "level");
    // Neither the initial -1 nor the default level 0: the choice was made before the scene was
    // built.
    EXPECT_EQ(levelBuiltWith, 2);
}

}  // namespace
}  // namespace Template
