#pragma once
// The driver of every running HttpRequest. The frame loop pumps it once per frame (attached on
// the first request), and a request polled with isDone() pumps it as well, so a caller may also
// wait for a request in a loop. Main thread only, like the rest of the frame loop.
namespace platform {

class HttpRequest;

class Http {
  public:
    // Advances every running transfer without blocking; returns how many are still running.
    static int Pump();
    // Waits up to maxWaitMs for activity on the running transfers, then pumps.
    static int Pump(int maxWaitMs);
    // Number of transfers sent and not yet ended.
    static int RunningCount();
    // Adds Pump() to the frame loop's input phase, once; a later call (also after
    // Runtime::Shutdown dropped the hook) adds it again only when it is missing.
    static void AttachToFrameLoop();
    // True while the frame loop pumps the transfers.
    static bool AttachedToFrameLoop();

  private:
    friend class HttpRequest;
    // Readies the transfer library; false when it could not be set up.
    static bool Ready();
    // Hands a configured transfer handle to the driver; false when the driver refused it.
    static bool Start(void* easy);
    // Takes a transfer handle out of the driver (finished, aborted or destroyed request).
    static void Stop(void* easy);
};

}  // namespace platform
