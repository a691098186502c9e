/*
 * Builds the template sample's three scenes, a menu, a grid of levels and a level, which lead to
 * one another through the scene names given to SceneNavigation. Each builder makes its own
 * configurator and registers the shared services if needed, so a scene can be opened without the
 * others before it. The controllers are made on sleeping objects, given their buttons and
 * settings, and woken last. In the grid, the pager, the scrollbar and the page layout work
 * together to show one page at a time. SampleProgress lives in the service locator and fits the
 * level list to the sample's settings.
 */
#include "content/TemplateSample.h"

#include <algorithm>
#include <map>

#include "content/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "template/levels/Finish.h"
#include "template/levels/FinishPanel.h"
#include "template/levels/LevelButton.h"
#include "template/levels/LevelController.h"
#include "template/levels/LevelStates.h"
#include "template/levels/LevelsGridOptions.h"
#include "template/levels/LevelsGridPanel.h"
#include "template/levels/MainConfigurator.h"
#include "template/levels/PausePopup.h"
#include "template/levels/ShowLevel.h"
#include "template/navigation/Dummy.h"
#include "template/navigation/GameController.h"
#include "template/navigation/MenuController.h"
#include "template/navigation/SceneNavigation.h"
#include "template/navigation/Undestroyable.h"
#include "template/panels/DefaultPanel.h"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

namespace {

// The pictures of the four states; this front end draws colours, so each names one.
const char* const kSprites[] = {"sample/available", "sample/blocked", "sample/completed",
                                "sample/golded"};

// Colours the button's image after the state picture it was given (the renderer draws no
// pictures), keeping the alpha the state set.
class SpriteTint : public platform::Component {
  public:
    // Done late in the frame, so a picture changed during Update is tinted before that frame is
    // drawn.
    void LateUpdate() override {
        // Built on the first call and shared by all the buttons. The keys are the same strings
        // BuildGrid hands to LevelsGridOptions, in the order available, blocked, completed,
        // golded.
        static const std::map<std::string, Color> colours = {
            {kSprites[0], kButtonGreen},
            {kSprites[1], {0.45f, 0.48f, 0.55f, 1}},
            {kSprites[2], {0.95f, 0.72f, 0.15f, 1}},
            {kSprites[3], {0.98f, 0.55f, 0.10f, 1}}};
        auto* image = gameObject().GetComponent<platform::Image>();
        if (!image) return;
        auto it = colours.find(image->sprite);
        // A picture that is not in the table leaves the image's colour as it is.
        if (it == colours.end()) return;
        image->color = {it->second.r, it->second.g, it->second.b, image->color.a};
    }
};

// Places a page's buttons in rows by their order among the page's children.
class PageArrange : public platform::Component {
  public:
    int columns = 4;
    Vector2 cell{260, 200};
    // The layout is worked out again each frame, so buttons added to a page after it was built
    // find their place without telling it.
    void LateUpdate() override {
        const int count = transform().childCount();
        // Rounds up, so a part-filled row counts: 10 buttons in 4 columns make 3 rows.
        const int rows = (count + columns - 1) / columns;
        for (int i = 0; i < count; ++i) {
            auto* rect =
                transform().GetChild(i)->gameObject().GetComponent<platform::RectTransform>();
            if (!rect) continue;
            // Columns are centred on the page: with 4 columns of 260, the first is at -390 and the
            // last at 390. A short last row keeps to the left columns.
            const float x = (i % columns - (columns - 1) / 2.0f) * cell.x;
            // i / columns is meant as a whole-number division, giving the row. With 3 rows of 200
            // the first lies at 200 and the last at -200, since y grows upwards.
            const float y = ((rows - 1) / 2.0f - i / columns) * cell.y;
            // Taking 40 off each side length leaves a gap of 40 between neighbouring buttons.
            rect->Place({0.5f, 0.5f}, {x, y}, {cell.x - 40, cell.y - 40});
        }
    }
};

// Shows the page the scrollbar points at (1 is the first page, as a vertical bar's top) and
// moves it a page at a time with two buttons.
class GridPager : public platform::Component {
  public:
    std::vector<platform::Ref<GameObject>> pages;
    platform::Ref<platform::Scrollbar> scroll;
    platform::Ref<platform::Text> label;
    // The pager's object sleeps until BuildGrid has filled in the scrollbar, the pages and the
    // label, so they are all there when this runs.
    void Awake() override {
        // The handler holds a Ref rather than this, so a scrollbar that outlives the pager does
        // not call into a destroyed object.
        platform::Ref<GridPager> self(this);
        if (scroll)
            scroll->onValueChanged.Subscribe([self](float v) {
                if (self) self->Show(v);
            });
        // The scrollbar was set to 1 without notifying anyone, so the first page has to be shown
        // by hand.
        Show(1);
    }
    void Step(int pages_) {
        // With fewer than two pages there is nowhere to go, and the step below would divide by
        // zero.
        if (!scroll || pages.size() < 2) return;
        const float step = 1.0f / static_cast<float>(pages.size() - 1);
        // Going forward lowers the value, as 1 is the first page. With 3 pages the step is 0.5, so
        // one step on from 1 gives 0.5. The page itself changes through the scrollbar's event,
        // which calls Show.
        scroll->value(std::clamp(scroll->value() - pages_ * step, 0.0f, 1.0f));
    }
    int Page() const { return page_; }

  private:
    void Show(float value) {
        const int last = static_cast<int>(pages.size()) - 1;
        // The value is rounded to the nearest page: with 3 pages, 0.5 gives (1 - 0.5) * 2 = 1, the
        // middle one. With no pages last is -1, and the max keeps the clamp's upper bound from
        // falling below its lower one.
        page_ = std::clamp(static_cast<int>(std::lround((1 - value) * last)), 0, std::max(last, 0));
        for (int i = 0; i <= last; ++i)
            if (pages[i]) pages[i]->SetActive(i == page_);
        if (label)
            label->text("Page " + std::to_string(page_ + 1) + " of " +
                        std::to_string(pages.size()));
    }
    int page_ = 0;
};

GameObject* SampleCanvas(const std::string& title) {
    GameObject* canvas = GameObject::Create("SampleCanvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::RectTransform>()->Stretch();
    Panel(canvas, {0.12f, 0.16f, 0.26f, 1}, 0);
    Label(Element("Title", canvas, {0.5f, 1}, {0, -110}, {1600, 140}), "Text", "", 96,
          {1.0f, 0.80f, 0.16f, 1})
        ->text(title);
    return canvas;
}

platform::Button* TextButton(GameObject* parent, const std::string& name, const std::string& text,
                             Vector2 anchor, Vector2 pos, Vector2 size, const Color& c) {
    // Made without a key, so the plain text set on the next line is not replaced by a localized
    // one.
    const LabelledButton made = MakeLabelledButton(parent, name, "", anchor, pos, size, c);
    made.label->text(text);
    return made.button;
}

// The scene's neighbours.
void Navigation(const std::string& next, const std::string& previous) {
    auto* nav = GameObject::Create("SceneNavigation")->AddComponent<Template::SceneNavigation>();
    nav->nextScene = next;
    nav->previousScene = previous;
}

// The faded transition's black overlay, kept across the sample's scenes (one per name).
void FadeOverlay() {
    GameObject* overlay = GameObject::Create("SampleFadeOverlay");
    // Asleep until it is complete, so Undestroyable and Dummy wake with the canvas and the group
    // already in place.
    overlay->SetActive(false);
    auto* canvas = overlay->AddComponent<platform::Canvas>();
    // Puts the overlay above the sample's own canvas, which sets no order, so the fade covers it.
    canvas->sortingOrder = 100;
    overlay->AddComponent<platform::RectTransform>()->Stretch();
    Panel(overlay, Color::black(), 0);
    // Fully transparent at first: the black panel is there but unseen until something raises the
    // alpha.
    overlay->AddComponent<platform::CanvasGroup>()->alpha = 0;
    overlay->AddComponent<Template::Undestroyable>();
    overlay->AddComponent<Template::Dummy>();
    overlay->SetActive(true);
}

// A hidden finish or pause popup: a card with a title and the Menu, Replay and Next buttons
// (labelled as given), navigating through controller; only its own buttons close it.
template <typename TPopup>
TPopup* LevelPopupOn(GameObject* canvas, const std::string& name, const std::string& title,
                     const char* const labels[3], Template::GameController* controller) {
    GameObject* card = nullptr;
    platform::Button* backdrop = nullptr;
    // PopupRoot leaves the root inactive, so the popup component added below gets its fields
    // before it wakes. Nothing subscribes to the backdrop, so a tap beside the card does nothing.
    GameObject* root = PopupRoot(canvas, name, {760, 560}, card, backdrop);
    Label(Element("Title", card, {0.5f, 1}, {0, -80}, {700, 100}), "Text", "", 60, kPanelInk)
        ->text(title);
    platform::Button* buttons[3];
    const Color colours[3] = {kButtonRed, kButtonBlue, kButtonGreen};
    for (int i = 0; i < 3; ++i)
        buttons[i] = TextButton(card, labels[i] + std::string("Button"), labels[i], {0.5f, 1},
                                {0, -210.0f - 115 * i}, {460, 96}, colours[i]);
    auto* popup = root->AddComponent<TPopup>();
    popup->HasBackButton = false;
    popup->HasFade = false;
    popup->InnerPanel = card;
    // The order of labels is fixed by these three lines: whatever the third label says, its button
    // acts as Next. The pause popup passes "Resume" there.
    popup->Menu = buttons[0];
    popup->Replay = buttons[1];
    popup->Next = buttons[2];
    popup->Controller = controller;
    return popup;
}

void BuildMenu(platform::Scene&) {
    GameObject::Create("MainConfigurator")->AddComponent<Template::MainConfigurator>();
    // Has to come before SampleProgress is resolved for the summary further down.
    RegisterSampleServices();
    // The menu is the first of the three scenes, so going back from it is Exit rather than another
    // scene.
    Navigation(SCENE_SAMPLE_GRID, Template::SceneNavigation::Exit);
    FadeOverlay();
    GameObject* canvas = SampleCanvas("Template sample");
    // The count is read once, while the scene is being built; it is brought up to date by building
    // the menu again.
    Label(Element("Progress", canvas, {0.5f, 0.5f}, {0, 170}, {1200, 90}), "Text", "", 48,
          Color::white())
        ->text(Template::SimpleIoC::Instance().Resolve<SampleProgress>()->Summary());
    GameObject* controllerObj = GameObject::Create("MenuController");
    // Asleep until both buttons and the transition mode are set, so the controller does not wake
    // half wired.
    controllerObj->SetActive(false);
    auto* menu = controllerObj->AddComponent<Template::MenuController>();
    menu->PlayButton =
        TextButton(canvas, "PlayButton", "Play", {0.5f, 0.5f}, {0, 10}, {520, 130}, kButtonGreen);
    menu->Back =
        TextButton(canvas, "QuitButton", "Quit", {0.5f, 0.5f}, {0, -150}, {520, 110}, kButtonRed);
    menu->IsAsyncTransition = true;
    controllerObj->SetActive(true);
}

void BuildGrid(platform::Scene&) {
    GameObject::Create("MainConfigurator")->AddComponent<Template::MainConfigurator>();
    RegisterSampleServices();
    const auto settings = Template::SimpleIoC::Instance().Resolve<SampleSettings>();
    Navigation(SCENE_SAMPLE_LEVEL, SCENE_SAMPLE_MENU);
    GameObject* optionsObj = GameObject::Create("LevelsGridOptions");
    // Kept asleep so that the options wake with their four pictures already assigned.
    optionsObj->SetActive(false);
    optionsObj->AddComponent<Template::LevelsGridOptions>()->Sprites.assign(std::begin(kSprites),
                                                                            std::end(kSprites));
    optionsObj->SetActive(true);
    auto* levels = GameObject::Create("LevelController")->AddComponent<Template::LevelController>();

    GameObject* canvas = SampleCanvas("Choose a level");
    GameObject* scrollObj = GameObject::Create("PageScroll", &canvas->transform());
    auto* scroll = scrollObj->AddComponent<platform::Scrollbar>();
    // The scrollbar gets no image here; it holds the page position that the pager and the grid
    // panel share. It starts at 1, the first page, and the pager is not listening yet.
    scroll->SetValueWithoutNotify(1);

    GameObject* controllerObj = GameObject::Create("LevelsGridPanel");
    controllerObj->SetActive(false);
    auto* grid = controllerObj->AddComponent<Template::LevelsGridPanel>();
    auto* pager = controllerObj->AddComponent<GridPager>();
    pager->scroll = scroll;
    for (int p = 0; p < settings->Pages(); ++p) {
        GameObject* page =
            Element("Page" + std::to_string(p + 1), canvas, {0.5f, 0.5f}, {0, -10}, {1100, 620});
        page->AddComponent<PageArrange>();
        // The page goes into both lists in the same order, so a page number means the same page to
        // the grid panel and to the pager.
        grid->Grid.emplace_back(page);
        pager->pages.emplace_back(page);
    }
    pager->label = Label(Element("PageLabel", canvas, {0.5f, 0}, {0, 110}, {600, 80}), "Text", "",
                         40, Color::white());
    // The two click handlers hold this reference, so a click that comes after the pager is
    // destroyed is ignored.
    platform::Ref<GridPager> pages = pager;
    TextButton(canvas, "PreviousPage", "<", {0.5f, 0}, {-420, 110}, {140, 100}, kButtonBlue)
        ->onClick.Subscribe([pages] {
            if (pages) pages->Step(-1);
        });
    TextButton(canvas, "NextPage", ">", {0.5f, 0}, {420, 110}, {140, 100}, kButtonBlue)
        ->onClick.Subscribe([pages] {
            if (pages) pages->Step(1);
        });
    grid->TotalLevels = settings->totalLevels;
    grid->LevelOnScreen = settings->levelsPerPage;
    grid->Scroll = scroll;
    grid->LevelController = levels;
    grid->BackButton =
        TextButton(canvas, "BackButton", "Menu", {0, 1}, {170, -110}, {260, 100}, kButtonRed);
    // A recipe rather than an object: each run makes a new button under the given parent. It
    // captures nothing from this function, so it can be run after BuildGrid has returned.
    grid->ButtonTemplate = platform::Prefab("LevelButton", [](platform::Transform* parent) {
        GameObject* go = GameObject::Create("LevelButton", parent);
        // Left unplaced, because PageArrange sets the rect from the button's position among the
        // page's children.
        go->AddComponent<platform::RectTransform>();
        Panel(go, kButtonGreen, 28);
        go->AddComponent<platform::Button>();
        go->AddComponent<SpriteTint>();
        auto* button = go->AddComponent<Template::LevelButton>();
        button->LevelIndexLabel = Label(go, "Number", "", 64, Color::white());
        return go;
    });
    // Must stay last: this wakes the pager and the grid panel, which by now have their pages,
    // scrollbar, level counts and button recipe.
    controllerObj->SetActive(true);
}

void BuildLevel(platform::Scene&) {
    GameObject::Create("MainConfigurator")->AddComponent<Template::MainConfigurator>();
    RegisterSampleServices();
    // A level opened on its own still has the sample's list of levels.
    Template::SimpleIoC::Instance().Resolve<SampleProgress>();
    // The next scene is the level scene itself, so moving on builds this same scene again; going
    // back leads to the grid.
    Navigation(SCENE_SAMPLE_LEVEL, SCENE_SAMPLE_GRID);
    GameObject::Create("LevelController")->AddComponent<Template::LevelController>();
    GameObject* canvas = SampleCanvas("Level");
    GameObject* shown = Element("CurrentLevel", canvas, {0.5f, 1}, {0, -230}, {800, 110});
    // The text sits on the element itself instead of a child, so ShowLevel, added to the same
    // object, has it beside it.
    auto* index = shown->AddComponent<platform::Text>();
    index->fontSize(80);
    index->color(Color::white());
    shown->AddComponent<Template::ShowLevel>();
    Label(Element("Caption", canvas, {0.5f, 1}, {0, -320}, {1200, 70}), "Text", "", 36,
          {0.8f, 0.85f, 0.95f, 1})
        ->text("(the level's index; the grid numbers levels from 1)");
    platform::Button* win = TextButton(canvas, "WinButton", "Win the level", {0.5f, 0.5f}, {0, -20},
                                       {560, 130}, kButtonGreen);
    platform::Button* pauseButton = TextButton(canvas, "PauseButton", "Pause", {0.5f, 0.5f},
                                               {0, -180}, {560, 110}, kButtonBlue);

    GameObject* controllerObj = GameObject::Create("GameController");
    controllerObj->SetActive(false);
    auto* controller = controllerObj->AddComponent<Template::GameController>();
    // The Pause button doubles as the controller's back button; its click also opens the pause
    // popup through the handler below.
    controller->BackButton = pauseButton;

    const char* const finishLabels[3] = {"Menu", "Replay", "Next"};
    auto* finish = LevelPopupOn<Template::FinishPanel>(canvas, "FinishPopup", "Level won!",
                                                       finishLabels, controller);
    // Finish goes on the popup's own object, which is still inactive at this point.
    finish->gameObject().AddComponent<Template::Finish>();
    const char* const pauseLabels[3] = {"Menu", "Replay", "Resume"};
    auto* pause =
        LevelPopupOn<Template::PausePopup>(canvas, "PausePopup", "Paused", pauseLabels, controller);

    platform::Ref<Template::Finish> finishRef =
        finish->gameObject().GetComponent<Template::Finish>();
    win->onClick.Subscribe([finishRef] {
        // The win button works only while no panel is open, so winning cannot put a second popup
        // over the pause popup.
        if (finishRef && Template::DefaultPanel::OpenPanelCount() == 0) finishRef->ShowFinish(true);
    });
    platform::Ref<Template::PausePopup> pauseRef = pause;
    pauseButton->onClick.Subscribe([pauseRef] {
        // The same check keeps the pause popup from opening over the finish popup, or from being
        // opened twice.
        if (pauseRef && Template::DefaultPanel::OpenPanelCount() == 0) pauseRef->OpenPanel();
    });
    // Woken once its button and both popups exist, so the controller does not start in a
    // half-built scene.
    controllerObj->SetActive(true);
}

}  // namespace

SampleProgress::SampleProgress(std::shared_ptr<Template::ILevelModel> levels,
                               std::shared_ptr<SampleSettings> settings)
    : levels_(std::move(levels)), settings_(std::move(settings)) {
    // Nothing is written when the totals already agree, so the usual start leaves the level model
    // as it was.
    if (levels_->TotalLevels() != settings_->totalLevels) {
        // The current level is read before the total changes and put back afterwards, so the new
        // total does not decide it. A negative index, meaning no level, becomes level 0.
        const int current = levels_->CurrentLevel();
        levels_->TotalLevels(settings_->totalLevels);
        levels_->SetNewCurrentLevel(std::max(current, 0));
    }
}

int SampleProgress::Won() const {
    const Template::LevelStates& states = Template::LevelStates::Get();
    int won = 0;
    for (int i = 0; i < levels_->TotalLevels(); ++i) {
        const Template::IState* state = levels_->GetLevelByIndex(i)->State();
        // States are compared by address, which relies on the levels pointing at the same state
        // objects that LevelStates hands out. A golded level counts as won just like a completed
        // one.
        if (state == states.completed || state == states.golded) ++won;
    }
    return won;
}

std::string SampleProgress::Summary() const {
    return "Levels won: " + std::to_string(Won()) + " of " + std::to_string(levels_->TotalLevels());
}

void RegisterSampleServices() {
    Template::SimpleIoC& locator = Template::SimpleIoC::Instance();
    // Each of the three scenes calls this; after the first time it returns here, so the settings
    // made then are kept from scene to scene.
    if (locator.IsRegistered(typeid(SampleSettings))) return;
    locator.RegisterInstance<SampleSettings>(std::make_shared<SampleSettings>());
    // Registered by type, not as a ready object: its constructor needs the level model, which the
    // locator has to supply when the progress is resolved.
    locator.Register<SampleProgress>();
}

void RegisterSampleScenes(int firstIndex) {
    using platform::SceneManager;
    // The scenes take three build indices in a row: with firstIndex 3, the menu is 3, the grid 4
    // and the level 5.
    SceneManager::Register(SCENE_SAMPLE_MENU, firstIndex, BuildMenu);
    SceneManager::Register(SCENE_SAMPLE_GRID, firstIndex + 1, BuildGrid);
    SceneManager::Register(SCENE_SAMPLE_LEVEL, firstIndex + 2, BuildLevel);
}

}  // namespace content
