#pragma once
// Messages to named scene objects: the way native plug-ins answer. They may be posted from any
// thread and are delivered on the main thread at the start of the next frame.
#include <string>

namespace platform {

class Messages {
  public:
    // Queues method(text) for the active object called objectName.
    static void Send(const std::string& objectName, const std::string& method,
                     const std::string& text);
    // Delivers everything queued so far (the frame loop calls this first). Returns how many.
    static int Deliver();
    // Drops queued messages (in-process tests).
    static void Clear();
};

}  // namespace platform
