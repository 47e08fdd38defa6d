// Paths on Windows: UTF-8 to UTF-16 and back, the program's folder, and file:// addresses as local paths.
#include "platform/win32/paths.h"

#include <windows.h>

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes an address's escapes stand for; none for a broken escape or one of a control character.
std::optional<std::string> unescaped(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // Both digits must lie within the text: "%41" at the very end passes, "%4" gives -1. The
        // low digit is read only after a valid high one, so that read stays in bounds too.
        const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        // %1F (31) is refused, %20 (32) is the lowest value let through.
        if (low < 0 || high * 16 + low < 0x20) return std::nullopt;
        // One escape gives one byte, not one character: %C3%A9 adds two bytes, which only wide()
        // joins into a single letter.
        bytes += char(high * 16 + low);
        i += 2;
    }
    return bytes;
}

}  // namespace

namespace win32 {

std::wstring wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    // The first call only measures. With MB_ERR_INVALID_CHARS a malformed sequence makes it return
    // 0, hence the empty result.
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
    if (size <= 0) return {};
    std::wstring out(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), out.data(), size);
    return out;
}

std::string utf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(size > 0 ? size : 0), '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring programFolder() {
    std::wstring program(MAX_PATH, L'\0');
    DWORD length;
    // A return equal to the buffer's size means the path was cut off, so the buffer doubles (260,
    // 520, ...) until the path fits with room to spare.
    while ((length = GetModuleFileNameW(nullptr, program.data(), DWORD(program.size()))) == program.size())
        program.resize(program.size() * 2);
    if (length == 0) return {};
    program.resize(length);
    // Without any separator, npos + 1 wraps to 0 and the result is empty.
    return program.substr(0, program.find_last_of(L"\\/") + 1);
}

// file:///C:/folder/page.htm is C:\folder\page.htm, file:////server/share/page.htm \\server\share\page.htm.
std::optional<std::wstring> localPathOf(std::string_view fileAddress) {
    constexpr std::string_view scheme = "file://";
    if (!fileAddress.starts_with(scheme)) return std::nullopt;
    std::optional<std::string> path = unescaped(fileAddress.substr(scheme.size()));
    if (!path || !path->starts_with('/')) return std::nullopt;
    const bool onDrive = path->size() >= 3 && (*path)[0] == '/' && (*path)[2] == ':';
    // "/C:/folder" loses its first slash; "//server/share" keeps both, which become the leading
    // \\.
    if (onDrive) path->erase(0, 1);
    std::wstring local = wide(*path);
    // The path holds at least one byte here, so empty means it was not UTF-8.
    if (local.empty()) return std::nullopt;
    for (wchar_t& c : local)
        if (c == L'/') c = L'\\';
    return local;
}

}  // namespace win32
