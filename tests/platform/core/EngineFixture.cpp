/*
 * Records lifecycle hooks as text lines in one journal shared by the whole process and gives tests
 * ways to filter and count them. A Probe adds its line first and then runs the behaviour
 * registered for that hook, so lines written by the behaviour come after it. The fixture empties
 * the journal once the base class has finished its own set-up and tear-down, which drops lines
 * those steps produce.
 */
#include "tests/platform/core/EngineFixture.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace platform {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> JournalOf(std::initializer_list<std::string> hooks) {
    std::vector<std::string> out;
    for (const auto& line : Journal()) {
        // Takes the text after the first dot: "a.Update" gives "Update". A line without a dot is
        // compared whole, since npos + 1 wraps to 0.
        std::string hook = line.substr(line.find('.') + 1);
        if (std::find(hooks.begin(), hooks.end(), hook) != hooks.end()) out.push_back(line);
    }
    return out;
}

// Matches the tag together with its dot at the start of the line, so "a" does not pick up
// "ab.Update".
std::vector<std::string> JournalFor(const std::string& tag) {
    std::vector<std::string> out;
    for (const auto& line : Journal())
        if (line.rfind(tag + ".", 0) == 0) out.push_back(line);
    return out;
}

int Count(const std::string& tag, const std::string& hook) {
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), tag + "." + hook));
}

void Probe::Note(const std::string& hook) {
    Journal().push_back(tag_ + "." + hook);
    if (auto it = on.find(hook); it != on.end()) {
        auto fn = it->second;  // the behaviour may replace itself
        fn();
    }
}

void EngineTest::SetUp() {
    HeadlessEngineTest::SetUp();
    Journal().clear();
}

void EngineTest::TearDown() {
    HeadlessEngineTest::TearDown();
    Journal().clear();
}

Probe* EngineTest::Spawn(const std::string& tag) {
    return GameObject::Create(tag)->AddComponent<Probe>(tag);
}

}  // namespace platform
