// Browser on SHELL32: web addresses opened with the user's default browser.
#include "platform/browser.h"

#include <string_view>

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

namespace {

// The shell would as gladly run a program or open a file; only web addresses go through.
bool isWebAddress(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }

// Some shell handlers need COM on the calling thread.
void useCom() {
    static const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)initialised;
}

}  // namespace

namespace platform {

void openUrl(const char* url) {
    if (!url || !isWebAddress(url)) return;
    useCom();
    ShellExecuteA(nullptr, "open", url, nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace platform
