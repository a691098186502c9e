#pragma once
// A process-wide registry of named objects per element type T (the level states use it, keyed
// by their full class names). The registry does not own its objects: what is added must live as
// long as it is listed. Main thread only.
#include <map>
#include <stdexcept>
#include <string>

#include "template/utils/NullReferenceException.h"
#include "template/utils/Utils.h"

namespace Template {

template <typename T>
class GeneralManager {
  public:
    virtual ~GeneralManager() = default;

    // The registry for T, created empty on first use.
    static std::map<std::string, T*>& Manager() { return registry(); }
    // Replaces the registry as a whole.
    static void Manager(std::map<std::string, T*> value) { registry() = std::move(value); }

    // Adds the pair. A name already present logs an error and throws std::invalid_argument
    // "Key already in dictionary: <name>"; the registry is unchanged.
    static void AddNewClass(const std::string& className, T* instance) {
        auto& items = registry();
        if (items.count(className)) {
            Utils::PrintErrorMessage(
                "Вы пытаетесь 2 раза добавить одно и то же состояние в манагер");
            throw std::invalid_argument("Key already in dictionary: " + className);
        }
        items.emplace(className, instance);
    }
    // The object of that name; an unknown name throws NullReferenceException
    // "Key Not Found In Manager!".
    static T* GetItem(const std::string& className) {
        if (T* found = FindItem(className)) return found;
        throw NullReferenceException("Key Not Found In Manager!");
    }
    // The object of that name, or null: for callers that handle an unknown name themselves.
    static T* FindItem(const std::string& className) {
        auto& items = registry();
        auto it = items.find(className);
        return it == items.end() ? nullptr : it->second;
    }

  private:
    static std::map<std::string, T*>& registry() {
        static std::map<std::string, T*> items;
        return items;
    }
};

}  // namespace Template
