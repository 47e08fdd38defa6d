// Files on KERNEL32 and SHELL32: the data files in %APPDATA%\Swishbox\, hidden, replaced in one rename.
#include "platform/files.h"

#include <cstdlib>
#include <string>

#include <windows.h>
#include <shlobj.h>

struct platform::FileObject {
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::string target;   // for writing: the file the new content replaces at close
    std::string fresh;    // for writing: the new content, beside the target until then
    bool failed = false;  // a write fell short
};

namespace {

std::string applicationDataFolder() {
    char path[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path))) {
        return path;
    }
    const char* variable = std::getenv("APPDATA");
    return variable ? variable : "";
}

// Empty when there is no per-user folder to be had.
std::string dataFolder() {
    const std::string base = applicationDataFolder();
    if (base.empty()) return {};
    const std::string folder = base + "\\Swishbox";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Earlier versions kept the files in the root of drive C:, which standard users can no longer write.
std::string legacyPath(const char* name) { return std::string("c:\\") + name; }

// The first read takes over a file left at the old place, so it is read from there only once.
std::string pathForReading(const char* name) {
    const std::string folder = dataFolder();
    if (folder.empty()) return legacyPath(name);
    const std::string path = folder + "\\" + name;
    if (exists(path) || !exists(legacyPath(name))) return path;
    if (!CopyFileA(legacyPath(name).c_str(), path.c_str(), TRUE)) return legacyPath(name);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    return path;
}

bool isWriting(platform::File file) { return !file->fresh.empty(); }

// A crash before the rename leaves the old file; the rename itself is one step.
bool commitFreshFile(platform::File file) {
    bool good = !file->failed && FlushFileBuffers(file->handle);
    CloseHandle(file->handle);
    good = good && MoveFileExA(file->fresh.c_str(), file->target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!good) DeleteFileA(file->fresh.c_str());
    return good;
}

}  // namespace

namespace platform {

File openDataFileForRead(const char* name) {
    HANDLE handle = CreateFileA(pathForReading(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return new FileObject{handle, {}, {}, false};
}

File openDataFileForWrite(const char* name) {
    const std::string folder = dataFolder();
    if (folder.empty()) return nullptr;
    const std::string target = folder + "\\" + name;
    const std::string fresh = target + ".new";
    HANDLE handle = CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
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
