// Data files: dot-files in $XDG_DATA_HOME/swishbox/, saved crash-safe through a new file renamed over the old.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/files.h"

namespace platform {

// Reading works on the data file itself, while writing goes to a separate new file that takes its
// place only in closeFile. openDataFileForWrite makes the folder, clears leftovers and opens the
// new file; writeFile and seekFile note trouble in the shared failed flag; closeFile hands over to
// finishNewFile, which either renames or discards. The handle is allocated by the open calls and
// freed by closeFile, so it must not be used after that.
struct FileObject {
    int fd = -1;
    bool forWrite = false;
    bool failed = false;         // a write went short: closing keeps the old file
    std::string path;            // the data file
    std::string newPath;         // written beside it until closed
};

}  // namespace platform

namespace {

namespace fs = std::filesystem;

fs::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid())) return entry->pw_dir;
    return "/";
}

// The XDG base directory rules: a relative $XDG_DATA_HOME is ignored.
fs::path dataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base = xdg && *xdg == '/' ? fs::path(xdg) : homeFolder() / ".local" / "share";
    return base / "swishbox";
}

std::string dataPath(const char* name) { return (dataFolder() / (std::string(".") + name)).string(); }

// The result comes from the check afterwards, not from the creation, so a folder that already
// exists counts as success.
bool makeDataFolder() {
    std::error_code error;
    fs::create_directories(dataFolder(), error);
    return fs::is_directory(dataFolder(), error);
}

// The rename is a change to the folder, so the folder needs its own fsync to survive a power cut.
// Failure is ignored because the new file is already in place.
void syncFolder() {
    int fd = open(dataFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// A save cut short by a crash leaves its new file behind; the next save of that file clears what no living
// process is still writing.
void removeAbandonedNewFiles(const std::string& path) {
    const std::string prefix = fs::path(path).filename().string() + ".new-";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        char* end = nullptr;
        long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        // Signal 0 only tests whether the process exists. ESRCH means it is gone; EPERM would mean
        // it lives under another user, so its file stays. Names with anything but a number after
        // the prefix are left alone.
        if (pid > 0 && *end == '\0' && kill(pid_t(pid), 0) != 0 && errno == ESRCH) unlink(entry.path().c_str());
    }
}

bool finishNewFile(platform::File file) {
    // The data must reach the disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    bool ok = !file->failed && fsync(file->fd) == 0;
    // close comes first in the expression so that the descriptor is released even when ok is
    // already false.
    ok = close(file->fd) == 0 && ok;
    if (ok && rename(file->newPath.c_str(), file->path.c_str()) == 0) {
        syncFolder();
        return true;
    }
    unlink(file->newPath.c_str());
    return false;
}

bool isRegular(const struct stat& status) { return S_ISREG(status.st_mode); }

// Something other than a regular file at the place of a data file is left alone, and so is a file that cannot be
// read: the player hears of it from the game, the path and the reason go to stderr.
void reportUnread(const std::string& path, const char* reason) {
    std::fprintf(stderr, "swishbox: cannot read %s (%s); playing with the defaults and leaving it as it is\n",
                 path.c_str(), reason);
}

// The kind of file is looked at before it is opened: opening a FIFO waits for a writer, and opening a device may
// do something. O_NONBLOCK covers a file swapped in between the look and the open.
int openRegularForRead(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) reportUnread(path, std::strerror(errno));
        return -1;
    }
    if (!isRegular(status)) {
        reportUnread(path, "not a regular file");
        return -1;
    }
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reportUnread(path, std::strerror(errno));
        return -1;
    }
    if (fstat(fd, &status) != 0 || !isRegular(status)) {
        reportUnread(path, "not a regular file");
        close(fd);
        return -1;
    }
    return fd;
}

// A save renames its new file over the old one, which would take the place of a FIFO or a device too.
bool placeTakesAFile(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) return isRegular(status);
    return errno == ENOENT;
}

}  // namespace

namespace platform {

File openDataFileForRead(const char* name) {
    const std::string path = dataPath(name);
    int fd = openRegularForRead(path);
    if (fd < 0) return nullptr;
    return new FileObject{fd, false, false, path, {}};
}

bool dataFileUnreadable(const char* name) {
    const std::string path = dataPath(name);
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return errno != ENOENT && errno != ENOTDIR;
    if (!isRegular(status)) return true;
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;
    close(fd);
    return false;
}

File openDataFileForWrite(const char* name) {
    if (!makeDataFolder()) return nullptr;
    std::string path = dataPath(name);
    if (!placeTakesAFile(path)) return nullptr;
    removeAbandonedNewFiles(path);
    std::string newPath = path + ".new-" + std::to_string(getpid());
    int fd = open(newPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    return new FileObject{fd, true, false, path, newPath};
}

std::size_t readFile(File file, void* buffer, std::size_t size) {
    if (!file || file->forWrite) return 0;
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = read(file->fd, static_cast<char*>(buffer) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // End of file and a read error both stop here; the caller sees only a count below size.
        if (n <= 0) break;
        done += std::size_t(n);
    }
    return done;
}

std::size_t writeFile(File file, const void* data, std::size_t size) {
    if (!file || !file->forWrite) return 0;
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = write(file->fd, static_cast<const char*>(data) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    if (done < size) file->failed = true;
    return done;
}

bool closeFile(File file) {
    if (!file) return false;
    bool saved = true;
    if (file->forWrite) saved = finishNewFile(file);
    else close(file->fd);
    delete file;
    return saved;
}

}  // namespace platform
