/*
 * Looks up services and builds them on demand. Resolve returns the held object if there is one;
 * otherwise CreateInstance runs the registered builder, which calls Resolve again for each
 * constructor service. resolving_ holds the types along that path, so meeting one twice is
 * reported as an error instead of recursing without end.
 */
#include "template/locator/SimpleIoC.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Template {

SimpleIoC& SimpleIoC::Instance() {
    static SimpleIoC locator;
    return locator;
}

std::string SimpleIoC::SimpleName(std::type_index type) {
    int status = 0;
    // The returned buffer comes from malloc, so it is copied into name and then freed; on failure
    // it is null, which free accepts.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Template arguments may hold "::" too; the simple name starts after the last one outside.
    int depth = 0;
    std::size_t start = 0;
    // For A::B<C::D> the depth is 1 at the inner separator, so start stays after the outer one and
    // the result is B<C::D>.
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name.compare(i, 2, "::") == 0) start = i + 2;
    }
    return name.substr(start);
}

std::shared_ptr<void> SimpleIoC::RegisteredObject::CreateInstance(SimpleIoC& locator) {
    if (!builder_)
        throw std::logic_error("The type " + SimpleName(ConcreteType) +
                               " cannot be built: register an instance of it");
    std::shared_ptr<void> made = builder_(locator);
    // Reached only if the builder did not throw, so after a failed build the next lookup tries
    // again.
    if (IsSinglton) SingletonInstance = made;
    return made;
}

std::shared_ptr<void> SimpleIoC::Resolve(std::type_index type) {
    auto it = RegisteredObjects.find(type);
    if (it == RegisteredObjects.end())
        throw std::out_of_range("The type " + SimpleName(type) + " has not been registered");
    if (it->second.SingletonInstance) return it->second.SingletonInstance;
    if (!resolving_.insert(type).second)
        throw std::logic_error("The type " + SimpleName(type) +
                               " depends on itself through its constructor");
    // The destructor takes the type off the path on return and on a throw alike; left in the set,
    // it would make the next lookup report a false cycle.
    struct Done {
        std::set<std::type_index>& set;
        std::type_index type;
        ~Done() { set.erase(type); }
    } done{resolving_, type};
    // Entries of the map stay where they are while the parameters are looked up.
    return it->second.CreateInstance(*this);
}

void SimpleIoC::Reset() {
    RegisteredObjects.clear();
    resolving_.clear();
}

}  // namespace Template
