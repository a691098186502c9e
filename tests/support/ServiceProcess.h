#pragma once
// skyfare-services run as a program of its own on a free port, for the tests that talk to it
// (SKYFARE_SERVICES names the program).
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

namespace skyfare_test {

// The program started with these arguments and "--port 0", stopped (SIGTERM) when it goes.
class Service {
  public:
    explicit Service(std::vector<std::string> args) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        args.insert(args.begin(), {SKYFARE_SERVICES, "--port", "0"});
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pipeFds[1], STDERR_FILENO);
            close(pipeFds[0]);
            close(pipeFds[1]);
            std::vector<char*> argv;
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(pipeFds[1]);
        err_ = pipeFds[0];
        ReadPort();
    }
    ~Service() { Stop(); }
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // The exit status after SIGTERM, or -1.
    int Stop() {
        if (pid_ <= 0) return status_;
        kill(pid_, SIGTERM);
        int raw = 0;
        waitpid(pid_, &raw, 0);
        pid_ = -1;
        if (err_ >= 0) close(err_);
        err_ = -1;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }
    int port() const { return port_; }
    // Why it did not start (empty once it listens).
    const std::string& startError() const { return startError_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    // Reads standard error until the program names its port (bounded).
    void ReadPort() {
        std::string seen;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const std::regex listening("listening on http://127\\.0\\.0\\.1:(\\d+)");
        while (std::chrono::steady_clock::now() < end) {
            pollfd fd{err_, POLLIN, 0};
            if (poll(&fd, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t n = read(err_, buffer, sizeof buffer);
            if (n <= 0) break;
            seen.append(buffer, static_cast<std::size_t>(n));
            std::smatch match;
            if (std::regex_search(seen, match, listening)) {
                port_ = std::stoi(match[1]);
                return;
            }
        }
        // port() stays -1; what it said is kept for the failure message.
        startError_ = "skyfare-services did not start: " + seen;
    }

    pid_t pid_ = -1;
    int err_ = -1;
    int port_ = -1;
    int status_ = -1;
    std::string startError_;
};

}  // namespace skyfare_test
