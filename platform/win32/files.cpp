// Files on KERNEL32 and SHELL32: the data files in %APPDATA%\Swishbox\, hidden, replaced in one rename.
#include "platform/files.h"

#include <cstdlib>
#include <string>

#include <windows.h>
#include <shlobj.h>

#include "platform/win32/paths.h"

// Wide paths throughout: a profile's name may hold letters the code page has not.
struct platform::FileObject {
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::wstring target;   // for writing: the file the new content replaces at close
    std::wstring fresh;    // for writing: the new content, beside the target until then
    bool failed = false;   // a write fell short
};

namespace {

std::wstring applicationDataFolder() {
    wchar_t path[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path))) {
        return path;
    }
    const wchar_t* variable = _wgetenv(L"APPDATA");
    return variable ? variable : L"";
}

// Empty when there is no per-user folder to be had.
std::wstring dataFolder() {
    const std::wstring base = applicationDataFolder();
    if (base.empty()) return {};
    const std::wstring folder = base + L"\\Swishbox";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Earlier versions kept the files in the root of drive C:, which standard users can no longer write.
std::wstring legacyPath(const char* name) { return L"c:\\" + win32::wide(name); }

// The first read takes over a file left at the old place, so it is read from there only once.
std::wstring pathForReading(const char* name) {
    const std::wstring folder = dataFolder();
    if (folder.empty()) return legacyPath(name);
    const std::wstring path = folder + L"\\" + win32::wide(name);
    if (exists(path) || !exists(legacyPath(name))) return path;
    if (!CopyFileW(legacyPath(name).c_str(), path.c_str(), TRUE)) return legacyPath(name);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    return path;
}

bool isWriting(platform::File file) { return !file->fresh.empty(); }

// A crash before the rename leaves the old file; the rename itself is one step.
bool commitFreshFile(platform::File file) {
    bool good = !file->failed && FlushFileBuffers(file->handle);
    CloseHandle(file->handle);
    good = good && MoveFileExW(file->fresh.c_str(), file->target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!good) DeleteFileW(file->fresh.c_str());
    return good;
}

}  // namespace

namespace platform {

File openDataFileForRead(const char* name) {
    HANDLE handle = CreateFileW(pathForReading(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return new FileObject{handle, {}, {}, false};
}

// A file that is there but locked or denied counts, as a folder in its place does.
bool dataFileUnreadable(const char* name) {
    const std::wstring path = pathForReading(name);
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
    }
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return true;
    CloseHandle(handle);
    return false;
}

File openDataFileForWrite(const char* name) {
    const std::wstring folder = dataFolder();
    if (folder.empty()) return nullptr;
    const std::wstring target = folder + L"\\" + win32::wide(name);
    const std::wstring fresh = target + L".new";
    HANDLE handle = CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return new FileObject{handle, target, fresh, false};
}

std::size_t readFile(File file, void* buffer, std::size_t size) {
    DWORD read = 0;
    if (!file || !ReadFile(file->handle, buffer, DWORD(size), &read, nullptr)) return 0;
    return read;
}

std::size_t writeFile(File file, const void* data, std::size_t size) {
    DWORD written = 0;
    if (!file) return 0;
    if (!WriteFile(file->handle, data, DWORD(size), &written, nullptr) || written != size) file->failed = true;
    return written;
}

bool closeFile(File file) {
    if (!file) return false;
    bool saved = true;
    if (isWriting(file)) {
        saved = commitFreshFile(file);
    } else {
        CloseHandle(file->handle);
    }
    delete file;
    return saved;
}

}  // namespace platform
