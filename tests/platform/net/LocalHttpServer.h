#pragma once
// Test helpers: a cpp-httplib server on 127.0.0.1 with a free port, run on its own thread, and
// a gate that lets a test hold a server handler until the client has done its part.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace skyfare_test {

// Opened once; waiters give up after a bound so a failing test can never hang the server.
class Gate {
  public:
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    bool WaitOpen(std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> lock(mutex_);
        return cv_.wait_for(lock, bound, [this] { return open_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

class LocalHttpServer {
  public:
    explicit LocalHttpServer(
        std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        // One request per connection: an idle kept-alive connection would hold Stop() back.
        server_->set_keep_alive_max_count(1);
    }
    ~LocalHttpServer() { Stop(); }

    // Register handlers here before Start().
    httplib::Server& routes() { return *server_; }

    // Binds a free port and serves until the helper is destroyed.
    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() is ignored until the loop runs, so wait for it (bounded).
        for (int i = 0; i < 5000 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        if (!thread_.joinable()) return;
        server_->stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
};

}  // namespace skyfare_test
