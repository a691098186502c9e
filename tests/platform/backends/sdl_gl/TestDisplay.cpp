#include "TestDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace sdl_gl_test {

namespace {

struct VirtualServer {
    pid_t pid = -1;
    ~VirtualServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

VirtualServer& Server() {
    static VirtualServer server;
    return server;
}

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

// Starts Xvfb on a free display; it writes the display number it took to a pipe.
bool StartXvfb(std::string& display, std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = "pipe failed";
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        why = "fork failed";
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        // The server goes with the test process, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    Server().pid = pid;
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 15000) > 0) {
        char buf[16];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<std::size_t>(n));
        if (number.find('\n') != std::string::npos) break;
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    if (number.empty()) {
        why = "Xvfb did not start";
        return false;
    }
    display = ":" + number;
    return true;
}

}  // namespace

bool EnsureDisplay(std::string& why) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    static bool ready = false;
    static std::string reason;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string display;
        if (OnPath("Xvfb") && StartXvfb(display, reason)) {
            setenv("DISPLAY", display.c_str(), 1);
            ready = true;
        } else if (const char* d = std::getenv("DISPLAY"); d && *d) {
            ready = true;
        } else if (reason.empty()) {
            reason = "no X display and no Xvfb";
        }
    }
    why = reason;
    return ready;
}

}  // namespace sdl_gl_test

// Under the sanitizers: the GL driver keeps blocks for the life of the process by design, and
// its frames cannot be told apart (it is unloaded before the leak report), so drawn frames are
// checked for memory errors only; the window-free tests keep the leak check.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
