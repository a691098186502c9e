#include "platform/net/Http.h"

#include <curl/curl.h>

#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/net/HttpRequest.h"

namespace platform {

namespace {

// The process-wide transfer driver. Built on first use so that programs without HTTP never
// initialise the transfer library.
struct Driver {
    CURLM* multi = nullptr;
    int running = 0;
    int frameHook = 0;  // id of the frame-loop system, 0 when not attached

    Driver() {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Debug::LogError("Http: the transfer library could not be initialised");
            return;
        }
        multi = curl_multi_init();
        if (!multi) Debug::LogError("Http: the transfer driver could not be created");
    }
    ~Driver();
};

// Requests held in static storage may end after the driver; they must not touch it then.
bool g_driverGone = false;

Driver::~Driver() {
    if (multi) curl_multi_cleanup(multi);
    multi = nullptr;
    g_driverGone = true;
}

Driver* TheDriver() {
    static Driver driver;
    return g_driverGone ? nullptr : &driver;
}

// Lives inside the frame-loop hook; when the runtime drops its systems the hook dies with it
// and the driver learns that it is no longer attached.
struct HookToken {
    int id = 0;
    ~HookToken() {
        Driver* d = TheDriver();
        if (d && d->frameHook == id) d->frameHook = 0;
    }
};

}  // namespace

int Http::Pump() {
    Driver* d = TheDriver();
    if (!d || !d->multi || d->running == 0) return 0;
    int stillRunning = 0;
    CURLMcode rc = curl_multi_perform(d->multi, &stillRunning);
    if (rc != CURLM_OK) Debug::LogError(std::string("Http: ") + curl_multi_strerror(rc));
    // Hand every transfer that has ended back to its request.
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(d->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        HttpRequest* request = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &request);
        curl_multi_remove_handle(d->multi, easy);
        --d->running;
        if (request) request->Finish(static_cast<int>(code));
    }
    return d->running;
}

int Http::Pump(int maxWaitMs) {
    Driver* d = TheDriver();
    if (!d || !d->multi || d->running == 0) return 0;
    // A transfer added since the last drive has no socket to wait on yet: driving it first
    // starts it, so the wait below ends when its answer comes rather than at the time limit.
    if (Pump() == 0) return 0;
    if (maxWaitMs > 0) curl_multi_poll(d->multi, nullptr, 0, maxWaitMs, nullptr);
    return Pump();
}

int Http::RunningCount() {
    Driver* d = TheDriver();
    return d ? d->running : 0;
}

void Http::AttachToFrameLoop() {
    Driver* d = TheDriver();
    if (!d || d->frameHook != 0) return;
    auto token = std::make_shared<HookToken>();
    token->id = Runtime::AddSystem(SystemPhase::Input, [token] { Pump(); });
    d->frameHook = token->id;
}

bool Http::AttachedToFrameLoop() {
    Driver* d = TheDriver();
    return d && d->frameHook != 0;
}

bool Http::Ready() {
    Driver* d = TheDriver();
    return d && d->multi;
}

bool Http::Start(void* easy) {
    Driver* d = TheDriver();
    if (!d || !d->multi) return false;
    CURLMcode rc = curl_multi_add_handle(d->multi, static_cast<CURL*>(easy));
    if (rc != CURLM_OK) {
        Debug::LogError(std::string("Http: ") + curl_multi_strerror(rc));
        return false;
    }
    ++d->running;
    AttachToFrameLoop();
    return true;
}

void Http::Stop(void* easy) {
    Driver* d = TheDriver();
    if (!d || !d->multi) return;
    if (curl_multi_remove_handle(d->multi, static_cast<CURL*>(easy)) == CURLM_OK) --d->running;
}

}  // namespace platform
