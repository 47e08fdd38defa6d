// Browser on SHELL32: web addresses opened with the user's default browser; the game's pages beside the program.
#include "platform/browser.h"

#include <string>
#include <string_view>

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include "platform/win32/paths.h"

namespace {

bool isPageName(std::wstring_view path) { return path.ends_with(L".htm") || path.ends_with(L".html"); }

// The shell would as gladly run a program or open any file; only web addresses and pages on disk go through.
// A page on disk goes as its path: the shell does not read a file address's escapes as UTF-8.
std::wstring shellTarget(std::string_view url) {
    if (url.starts_with("https://") || url.starts_with("http://")) return win32::wide(url);
    const std::optional<std::wstring> path = win32::localPathOf(url);
    return path && isPageName(*path) ? *path : std::wstring();
}

// Some shell handlers need COM on the calling thread.
void useCom() {
    static const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)initialised;
}

}  // namespace

namespace platform {

// The shell reports success with a value above 32.
bool openUrl(const char* url) {
    if (!url) return false;
    const std::wstring target = shellTarget(url);
    if (target.empty()) return false;
    useCom();
    return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

// The zip unpacks the pages into "site" beside swishbox.exe.
std::string installedSiteFolder() {
    const std::wstring program = win32::programFolder();
    if (program.empty()) return {};
    const std::wstring folder = program + L"site";
    if (GetFileAttributesW((folder + L"\\index.html").c_str()) == INVALID_FILE_ATTRIBUTES) return {};
    return win32::utf8(folder);
}

}  // namespace platform
