/*
 * Keeps one object per name alive across scene loads. Both classes pass their own static table to
 * KeepFirstOfName as they wake, so the same name may be kept once by each.
 */
#include "template/navigation/Undestroyable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Template {

namespace {

// Keeps keeper's object under its name in table, or destroys it when the name is taken by an
// object that still exists.
void KeepFirstOfName(std::map<std::string, platform::Ref<platform::Component>>& table,
                     platform::Component& keeper) {
    platform::GameObject& go = keeper.gameObject();
    auto it = table.find(go.name());
    // Destroys the newcomer if another live object holds the name. An entry whose object is gone,
    // or which belongs to this same object, falls through and is overwritten, so a name can be
    // taken again after its keeper dies.
    if (it != table.end() && it->second && &it->second->gameObject() != &go) {
        platform::GameObject::Destroy(&go);
        return;
    }
    table[go.name()] = platform::Ref<platform::Component>(&keeper);
    platform::GameObject::DontDestroyOnLoad(&go);
}

}  // namespace

std::map<std::string, platform::Ref<platform::Component>>& Undestroyable::Table() {
    static std::map<std::string, platform::Ref<platform::Component>> table;
    return table;
}

void Undestroyable::Awake() {
    KeepFirstOfName(Table(), *this);
}

void Undestroyable::Update() {
    timer -= platform::Time::deltaTime();
    if (timer <= 0) timer = 1;
}

std::map<std::string, platform::Ref<platform::Component>>& UndestroyableLight::Table() {
    static std::map<std::string, platform::Ref<platform::Component>> table;
    return table;
}

void UndestroyableLight::Awake() {
    KeepFirstOfName(Table(), *this);
}

}  // namespace Template
