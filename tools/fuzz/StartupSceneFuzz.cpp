// Feeds arbitrary bytes to the start-up scene file's reader, applied to a start-up manager that
// never wakes. A setting may take any value of its type; nothing may crash or throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/StartupScene.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "startup/CustomResourcesManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CustomCode::CustomResourcesManager* manager = [] {
        platform::Debug::SetEchoToStderr(false);
        platform::GameObject* go = platform::GameObject::Create("CustomResourcesManager");
        go->SetActive(false);  // asleep: only its settings are touched
        return go->AddComponent<CustomCode::CustomResourcesManager>();
    }();
    content::ApplySceneSettings(*manager, std::string(reinterpret_cast<const char*>(data), size),
                                "fuzz");
    return 0;
}
