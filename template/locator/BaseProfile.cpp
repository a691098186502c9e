/*
 * Maps each profile property to one integer in the settings store. Getters supply a default for a
 * key that is not stored yet, and setters write and flush in one step. The key strings are the
 * saved format: if one is renamed, the old value is no longer found and the property returns to
 * its default.
 */
#include "template/locator/BaseProfile.h"

#include "platform/prefs/Prefs.h"

namespace Template {

namespace {

using platform::Prefs;

int Read(const char* key, int fallback) {
    return Prefs::GetInt(key, fallback);
}

// Each call flushes, so setting five properties in a row saves the store five times.
void Write(const char* key, int value) {
    Prefs::SetInt(key, value);
    Prefs::Save();
}

}  // namespace

BaseProfile& BaseProfile::instance() {
    static BaseProfile profile;
    return profile;
}

// This getter has a side effect: it uses up the true answer, so a caller that needs it twice must
// keep the result. The stored 0 reaches the disk with the next flush, from Save or another setter.
bool BaseProfile::firstLaunch() {
    const int stored = Read("firstLaunch", 1);
    if (stored == 1) Prefs::SetInt("firstLaunch", 0);
    return stored == 1;
}
void BaseProfile::firstLaunch(bool value) {
    Write("firstLaunch", value ? 1 : 0);
}
bool BaseProfile::firstApplicationLaunch() const {
    return Read("firstApplicationLaunch", 1) == 1;
}
bool BaseProfile::firstGameLaunch() const {
    return Read("firstGameLaunch", 1) == 1;
}
// The enumerators' numbers are what is saved, so renumbering them would change the meaning of
// existing saves.
BaseProfile::GameMode BaseProfile::currentGameMode() const {
    return static_cast<GameMode>(Read("currentGameMode", 0));
}
void BaseProfile::currentGameMode(GameMode value) {
    Write("currentGameMode", static_cast<int>(value));
}
int BaseProfile::score() const {
    return Read("score", 0);
}
void BaseProfile::score(int value) {
    Write("score", value);
}
int BaseProfile::highscore() const {
    return Read("highscore", 0);
}
void BaseProfile::highscore(int value) {
    Write("highscore", value);
}
int BaseProfile::Money() const {
    return Read("Money", 2000);
}
void BaseProfile::Money(int value) {
    Write("Money", value);
}
int BaseProfile::Reputation() const {
    return Read("Reputation", 0);
}
void BaseProfile::Reputation(int value) {
    Write("Reputation", value);
}
int BaseProfile::gold() const {
    return Read("gold", 0);
}
void BaseProfile::gold(int value) {
    Write("gold", value);
}
int BaseProfile::difficulty() const {
    return Read("difficulty", 0);
}
void BaseProfile::difficulty(int value) {
    Write("difficulty", value);
}

void BaseProfile::Save() {
    Prefs::Save();
}

}  // namespace Template
