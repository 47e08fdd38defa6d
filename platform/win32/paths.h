// Paths on Windows: the platform interface speaks UTF-8, the system's wide calls UTF-16, whatever the code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win32 {

// Empty for text that is not UTF-8.
std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view text);

// The folder of swishbox.exe with its trailing separator; empty when the system names none.
std::wstring programFolder();

// The file a file:// address names, its escapes read as UTF-8; none for any other address, for one without a
// path, or for one whose escapes hide a control character or bytes that are not UTF-8.
std::optional<std::wstring> localPathOf(std::string_view fileAddress);

}  // namespace win32
