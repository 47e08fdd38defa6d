// Browser: xdg-open started without a shell, the address one argument; finished children are reaped.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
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
