/*
 * Assembles the debug menu from the inside out: a parent takes its children as finished pointers,
 * so the inner folders come first. The EventManager calls sit in lambdas, to be run by a press and
 * not while the tree is built. Every subfolder starts with a Back entry; the main folder, being
 * the root, has none.
 */
#include "sdk/analytics/menu/TallivoMenu.h"

#include "sdk/analytics/EventManager.h"

namespace Tallivo {

std::shared_ptr<UI::MenuFolder> BuildTallivoMenu(UI::Menu& menu) {
    using EM = EventManager;
    using UI::Menu;
    // A local of this function, so the leaves below capture it by value: they run after
    // BuildTallivoMenu has returned.
    const EventData testPairs{{"key1", "value1"}, {"key2", "value2"}};

    auto generate = menu.Folder(
        "Generate Events",
        {menu.Back(), Menu::Leaf("Generate Events\nStart", [] { EM::GenerateEventsStart(); }),
         Menu::Leaf("Generate Events\nStop", [] { EM::GenerateEventsStop(); })});

    // Log Timed Event and End Timed Event must use the same name, which is all that ties the end
    // to its start.
    auto custom = menu.Folder(
        "Custom Events",
        {menu.Back(), Menu::Leaf("Log Event", [testPairs] { EM::LogEvent("LogEvent", testPairs); }),
         Menu::Leaf("Log Timed Event",
                    [testPairs] { EM::LogTimedEvent("TestTimedEvent", testPairs); }),
         Menu::Leaf("End Timed Event", [] { EM::EndTimedEvent("TestTimedEvent"); })});

    auto regular = menu.Folder(
        "Regular Events",
        {menu.Back(), Menu::Leaf("Start Scene", [] { EM::StartScene(404, "TestScene"); }),
         Menu::Leaf("Button Click", [] { EM::ButtonClick("TestClick"); }),
         Menu::Leaf("Game Over", [] { EM::GameOver("TestMode"); })});

    // The three leaves pass the same level and mode, so a win or a loss matches the start before
    // it.
    auto level = menu.Folder(
        "Level Events",
        {menu.Back(), Menu::Leaf("Start Level", [] { EM::StartLevel("TestLevel", "TestMode"); }),
         Menu::Leaf("Level Win", [] { EM::LevelWin("TestLevel", "TestMode"); }),
         Menu::Leaf("Level Lose", [] { EM::LevelLose("TestLevel", "TestMode"); })});

    auto loot = menu.Folder(
        "Loot Events",
        {menu.Back(),
         Menu::Leaf("Loot Consume", [] { EM::LootConsume("TestLoot", 666, "waste_of_money"); }),
         Menu::Leaf("Loot Append", [] { EM::LootAppend("TestLoot", 777); })});

    // The purchase leaves call the outcome operations directly, with no purchase made here first.
    // Restored takes a flag where the other outcomes take an ID.
    auto inapp = menu.Folder(
        "InApp Events",
        {menu.Back(), Menu::Leaf("InApp Shop\nBtn Click", [] { EM::InappShopButtonClick(); }),
         Menu::Leaf("InApp Shop\nItem Click",
                    [] { EM::InappItemButtonClick("TestNameInApp", "TestInappID"); }),
         Menu::Leaf("InApp Purchase\nCompleted", [] { EM::InappPurchaseCompleted("TestInappID"); }),
         Menu::Leaf("InApp Purchase\nFailed", [] { EM::InappPurchaseFailed("TestInappID"); }),
         Menu::Leaf("InApp Purchase\nCancelled", [] { EM::InappPurchaseCancelled("TestInappID"); }),
         Menu::Leaf("InApp Purchase\nRefunded", [] { EM::InappPurchaseRefunded("TestInappID"); }),
         Menu::Leaf("InApp Purchase\nRestored", [] { EM::InappPurchaseRestored(true); })});

    // The list copies the shared pointers, so the four folders it names must exist by now.
    auto inner = menu.Folder("Inner Events", {menu.Back(), regular, level, loot, inapp});

    auto setCustomData = Menu::Leaf("Set Custom\nData", [] {
        // The level and the gold are given as text, "11" and "1000", like the name.
        EM::SetCustomData(
            EventData{{"player_name", "username"}, {"player_level", "11"}, {"own_gold", "1000"}});
    });

    // The order of this list is the order of the buttons. The returned pointer keeps the tree
    // alive through its children.
    return menu.Folder("Main", {setCustomData, generate, custom, inner});
}

}  // namespace Tallivo
