/*
 * Holds the ordered levels and the index of the one being played. Setting the total rebuilds the
 * list through the factory, lays the saved states over the new levels and links each to its
 * successor. The states are stored as names joined by '|', matched to levels by position alone.
 */
#include "template/levels/LevelModel.h"

#include <stdexcept>
#include <utility>

#include "platform/prefs/Prefs.h"
#include "template/levels/LevelStates.h"
#include "template/utils/Utils.h"

namespace Template {

LevelModel::LevelModel(std::shared_ptr<AbstractLevelFactory> factory)
    : Factory(std::move(factory)) {
    if (!Factory) throw std::invalid_argument("LevelModel needs a level factory");
}

void LevelModel::SetTotalLevels(int total, AbstractLevelFactory& factory) {
    currentLevel = 0;
    if (total <= 0)
        throw std::invalid_argument(
            "Argument total can't be less or equal zero. [LevelModel.SetTotalLevels]");
    Levels.clear();
    factory.Reset();
    Levels.reserve(total);
    for (int i = 0; i < total; ++i) Levels.push_back(factory.Create());
    // The list must be full by now, because loading reads at most as many names as there are
    // levels.
    Load();
    // The links are plain pointers into Levels, valid until the next rebuild. The last level gets
    // none, so its NextLevel is null.
    for (int i = 0; i + 1 < total; ++i) Levels[i]->SetNextLevel({Levels[i + 1].get()});
}

ILevel* LevelModel::NextLevel(int current, int numberTransition) {
    if (current < 0)
        throw std::invalid_argument(
            "Argument current can't be less than zero [LevelManager.NextLevel]");
    if (numberTransition < 0)
        throw std::invalid_argument(
            "Argument numberTransition can't be less than zero [LevelManager.NextLevel]");
    // An index past the end throws std::out_of_range from at(), whereas a negative one was refused
    // above as an invalid argument.
    return Levels.at(current)->NextLevel();
}

ILevel* LevelModel::GetLevelByIndex(int index) {
    if (index < 0 || index >= TotalLevels())
        throw std::invalid_argument("Argument index out of range [LevelModel.GetLevelByIndex]");
    return Levels[index].get();
}

void LevelModel::SetNewCurrentLevel(int index) {
    if (index < 0) throw std::out_of_range("SetNewCurrentLevel: a negative index");
    // With 10 levels, index 10 returns here and level 9 stays current if it was.
    if (index >= TotalLevels()) return;
    currentLevel = GetIndex(Levels[index].get());
}

int LevelModel::GetIndex(const ILevel* level) const {
    for (std::size_t i = 0; i < Levels.size(); ++i)
        if (Levels[i].get() == level) return static_cast<int>(i);
    return -1;
}

int LevelModel::LastAvalible() const {
    const IState* avaliable = LevelStates::Get().avaliable;
    // Searching from the end finds the furthest open level. Completed levels do not count, so a
    // fully completed list gives -1.
    for (int i = TotalLevels() - 1; i >= 0; --i)
        if (Levels[i]->State() == avaliable) return i;
    return -1;
}

std::string LevelModel::Serialize() const {
    std::string value;
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        if (i) value += '|';
        value += Levels[i]->Serialize();
    }
    return value;
}

void LevelModel::Save() {
    platform::Prefs::SetString(Key, Serialize());
    platform::Prefs::Save();
}

void LevelModel::Load() {
    Deserialize(platform::Prefs::GetString(Key, ""));
}

void LevelModel::Deserialize(const std::string& value) {
    LevelStates::Get();
    if (value.empty()) {
        Utils::PrintSimpleMessage("Уровни еще не были сохранены", Utils::LogEvent);
        return;
    }
    // Every name is checked before any level changes, so a damaged save changes nothing.
    std::vector<IState*> states;
    std::size_t start = 0;
    // Stops at the shorter of the two: surplus names are ignored, and levels beyond the saved
    // names keep the state the factory gave them.
    while (states.size() < Levels.size()) {
        const std::size_t bar = value.find('|', start);
        // For "a|b" the first pass finds the bar at 1 and takes "a", then start becomes 2; the
        // second finds no bar, and npos as the length takes the rest, "b".
        const std::string name = value.substr(start, bar == std::string::npos ? bar : bar - start);
        IState* state = GeneralManager<IState>::FindItem(name);
        if (!state) {
            Utils::PrintErrorMessage("The saved levels name an unknown state \"" +
                                     name.substr(0, 64) +
                                     "\"; the levels start afresh (the saved value is kept "
                                     "until the next save)");
            return;
        }
        states.push_back(state);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    for (std::size_t i = 0; i < states.size(); ++i) Levels[i]->State(states[i]);
}

}  // namespace Template
