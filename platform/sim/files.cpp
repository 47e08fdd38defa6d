// The two data files in the configured folder; a save goes to a new file beside the old one and replaces it on close.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "platform/sim/simulator.h"

namespace platform {

struct FileObject {
    std::FILE* handle = nullptr;
    std::string name;
    std::filesystem::path path;       // the data file
    std::filesystem::path newPath;    // the save being written, for a file opened for writing
    bool write = false;
    // Once set by a short write it stays set, and the close then discards the save.
    bool failed = false;
    std::size_t bytesRead = 0;
};

}  // namespace platform

namespace sim {

namespace {

// Bytes that may still be written, shared by all files opened for writing; the largest value
// stands for no limit.
std::size_t writeBudget = std::numeric_limits<std::size_t>::max();

// Data is forced to disk before the rename, so the final name never refers to a half-written save.
// The handle is closed even when flushing fails, and after a failure the new file is removed while
// the old one stays as it was.
bool finishSave(platform::File file) {
    bool flushed = std::fflush(file->handle) == 0 && ::fsync(fileno(file->handle)) == 0;
    bool closed = std::fclose(file->handle) == 0;
    std::error_code error;
    if (!file->failed && flushed && closed) std::filesystem::rename(file->newPath, file->path, error);
    if (file->failed || !flushed || !closed || error) {
        std::filesystem::remove(file->newPath, error);
        return false;
    }
    return true;
}

void recordFile(const std::string& name, bool write, std::size_t bytes) {
    recorded.files.push_back({currentTick(), name, write, bytes});
    recordEvent(EventKind::File, recorded.files.size() - 1);
}

}  // namespace

bool readsFail = false;
bool readsDenied = false;

void resetFiles() {
    writeBudget = std::numeric_limits<std::size_t>::max();
    readsFail = false;
    readsDenied = false;
}

// With a budget of 100, two writes of 60 return 60 and then 40. The second marks its file failed,
// so further writes to it return 0 and closing it reports false.
void failWritesAfter(std::size_t bytes) { writeBudget = bytes; }

void failReads(bool fail) { readsFail = fail; }

void denyReads(bool deny) { readsDenied = deny; }

}  // namespace sim

namespace platform {

// Opening a FIFO would wait for a writer: only a regular file is opened.
File openDataFileForRead(const char* name) {
    if (!name || sim::readsFail || sim::readsDenied) return nullptr;
    std::filesystem::path path = sim::desktop.config.dataDir / name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    std::FILE* handle = std::fopen(path.string().c_str(), "rb");
    if (!handle) return nullptr;
    return new FileObject{handle, name, path, {}, false, false, 0};
}

bool dataFileUnreadable(const char* name) {
    if (!name || sim::readsFail) return false;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(sim::desktop.config.dataDir / name, error);
    if (status.type() == std::filesystem::file_type::not_found) return false;
    return sim::readsDenied || !std::filesystem::is_regular_file(status);
}

// A missing data folder is made; one that cannot be made or written gives no file, and so does a place held by
// something other than a regular file.
File openDataFileForWrite(const char* name) {
    if (!name) return nullptr;
    std::error_code error;
    std::filesystem::create_directories(sim::desktop.config.dataDir, error);
    if (error) return nullptr;
    std::filesystem::path path = sim::desktop.config.dataDir / name;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return nullptr;
    std::filesystem::path newPath = path;
    newPath += ".new";
    std::FILE* handle = std::fopen(newPath.string().c_str(), "wb");
    if (!handle) return nullptr;
    return new FileObject{handle, name, path, newPath, true, false, 0};
}

std::size_t readFile(File file, void* buffer, std::size_t size) {
    if (!file || file->write) return 0;
    std::size_t got = std::fread(buffer, 1, size, file->handle);
    // Counts bytes delivered, so a part read again after a seek counts twice.
    file->bytesRead += got;
    return got;
}

std::size_t writeFile(File file, const void* data, std::size_t size) {
    if (!file || !file->write || file->failed) return 0;
    std::size_t allowed = std::min(size, sim::writeBudget);
    std::size_t written = std::fwrite(data, 1, allowed, file->handle);
    sim::writeBudget -= written;
    if (written < size) file->failed = true;
    return written;
}

// Frees the object whatever the outcome, so the handle must not be used again. A failed save
// returns false and leaves no record.
bool closeFile(File file) {
    if (!file) return false;
    bool saved = true;
    if (!file->write) {
        std::fclose(file->handle);
        sim::recordFile(file->name, false, file->bytesRead);
    } else if ((saved = sim::finishSave(file))) {
        std::error_code error;
        // The size is taken under the final name, which holds the new data only after finishSave
        // has renamed it.
        sim::recordFile(file->name, true, std::size_t(std::filesystem::file_size(file->path, error)));
    }
    delete file;
    return saved;
}

}  // namespace platform
