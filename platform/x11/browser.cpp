// Browser: xdg-open started without a shell, the address one argument; finished children are reaped.
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/x11/x11.h"

extern char** environ;

namespace x11 {

namespace {

// Openers still running; xdg-open can stay until the browser it started exits.
std::vector<pid_t> children;

// An opener that finds no browser gives up at once; one that hands the address on is done in well under this.
constexpr std::uint32_t startWaitMs = 1500;
constexpr long startPollNs = 10'000'000;
// While an opener runs, the program's waits end this often to reap it.
constexpr int reapEveryMs = 250;

// True when the opener is still running or exited with success; a finished one is reaped.
bool openerStarted(pid_t pid) {
    const std::uint32_t start = platform::tickCount();
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0) return false;
        if (platform::tickCount() - start >= startWaitMs) {
            children.push_back(pid);
            return true;
        }
        const timespec pause{0, startPollNs};
        nanosleep(&pause, nullptr);
    }
}

}  // namespace

void reapChildren() {
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

int msUntilChildrenReaped() { return children.empty() ? -1 : reapEveryMs; }

}  // namespace x11

namespace platform {

bool openUrl(const char* url) {
    if (!url || !*url) return false;
    x11::reapChildren();
    char opener[] = "xdg-open";
    std::string address = url;
    char* argv[] = {opener, address.data(), nullptr};
    pid_t pid;
    return posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) == 0 && x11::openerStarted(pid);
}

// Installed, the pages sit in the data folder, found from the program as the launcher finds it; a build folder
// has them beside the program.
std::string installedSiteFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    for (const fs::path& folder : {program.parent_path() / SWISHBOX_SITE_FROM_PROGRAM, program.parent_path() / "site"})
        if (fs::is_regular_file(folder / "index.html", error)) return folder.lexically_normal().string();
    return {};
}

}  // namespace platform
