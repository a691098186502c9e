#pragma once
// Headless engine for core tests (a manual clock that frames are stepped with, the log captured
// instead of printed) with a journal of the lifecycle hooks that ran.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Event.h"
#include "platform/core/Time.h"
#include "tests/support/HeadlessEngine.h"

namespace platform {

// Hooks as "tag.Hook", in the order they ran, across every probe.
std::vector<std::string>& Journal();
// The journal restricted to these hook names.
std::vector<std::string> JournalOf(std::initializer_list<std::string> hooks);
// The journal lines of one probe (or routine) tag.
std::vector<std::string> JournalFor(const std::string& tag);
// How often tag.hook ran.
int Count(const std::string& tag, const std::string& hook);

// Writes every hook it receives to the journal; on[hook] adds behaviour to one of them.
class Probe : public Behaviour {
  public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    const std::string& tag() const { return tag_; }
    std::map<std::string, std::function<void()>> on;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const std::string& hook);
    std::string tag_;
};

// Parameter tables name their rows; test listings show the row name instead of raw bytes.
template <typename Row>
requires requires(const Row& r) {
    r.name;
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}
// Row names double as generated test names.
inline auto RowName = [](const auto& info) { return std::string(info.param.name); };

// The journal starts empty after the first frame and is emptied again at the end.
class EngineTest : public HeadlessEngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // An active root object carrying one probe with that tag.
    Probe* Spawn(const std::string& tag);
};

}  // namespace platform
