#include "platform/base/ClassState.h"

namespace platform {

namespace {

struct Entry {
    const char* name;
    ClassState::ResetFn reset;
};

// Built on first use: registrations run during static initialisation, in any file order.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool ClassState::Register(const char* name, ResetFn reset) {
    Entries().push_back({name, reset});
    return true;
}

void ClassState::ResetAll() {
    // By index: a reset may touch a holder whose file registers only now.
    for (std::size_t i = 0; i < Entries().size(); ++i) Entries()[i].reset();
}

std::vector<std::string> ClassState::Names() {
    std::vector<std::string> out;
    for (const Entry& e : Entries()) out.emplace_back(e.name);
    return out;
}

}  // namespace platform
