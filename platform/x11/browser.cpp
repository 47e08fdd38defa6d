// Browser: xdg-open started without a shell, the address one argument; finished children are reaped.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <vector>

#include "platform/browser.h"
#include "platform/x11/x11.h"

extern char** environ;

namespace x11 {

namespace {

// Openers still running; xdg-open can stay until the browser it started exits.
std::vector<pid_t> children;

}  // namespace

void reapChildren() {
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace x11

namespace platform {

void openUrl(const char* url) {
    if (!url || !*url) return;
    x11::reapChildren();
    char opener[] = "xdg-open";
    std::string address = url;
    char* argv[] = {opener, address.data(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) == 0) x11::children.push_back(pid);
}

}  // namespace platform
