// Browser on SHELL32: web addresses opened with the user's default browser; the game's pages beside the program.
#include "platform/browser.h"

#include <string>
#include <string_view>

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

namespace {

// The shell would as gladly run a program or open any file; only web addresses and pages on disk go through.
bool isPageAddress(std::string_view url) {
    if (url.starts_with("https://") || url.starts_with("http://")) return true;
    return url.starts_with("file://") && (url.ends_with(".htm") || url.ends_with(".html"));
}

std::string utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    out.pop_back();
    return out;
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
    if (!url || !isPageAddress(url)) return false;
    useCom();
    return reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", url, nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

// The zip unpacks the pages into "site" beside swishbox.exe.
std::string installedSiteFolder() {
    std::wstring program(MAX_PATH, L'\0');
    DWORD length;
    while ((length = GetModuleFileNameW(nullptr, program.data(), DWORD(program.size()))) == program.size())
        program.resize(program.size() * 2);
    if (length == 0) return {};
    program.resize(length);
    const std::wstring folder = program.substr(0, program.find_last_of(L"\\/") + 1) + L"site";
    if (GetFileAttributesW((folder + L"\\index.html").c_str()) == INVALID_FILE_ATTRIBUTES) return {};
    return utf8(folder);
}

}  // namespace platform
