// Whole-file reads and writes of the two data files, and the files that were there but could not be read.
#include "files/data_file.h"

#include <cstring>

#include "platform/files.h"
#include "state/state.h"

namespace {

int* keptFlagOf(const char* name) {
    if (std::strcmp(name, platform::optionsFileName) == 0) return &dataFiles.optionsKept;
    if (std::strcmp(name, platform::highScoreFileName) == 0) return &dataFiles.highScoresKept;
    return nullptr;
}

// Something at a data file's place that cannot be read is kept for the run: a save never takes its place, whether
// or not this run tried to read it yet.
bool keepIfUnreadable(const char* name) {
    int* kept = keptFlagOf(name);
    if (kept && !*kept && platform::dataFileUnreadable(name)) *kept = 1;
    return kept && *kept;
}

}  // namespace

bool dataFileKept(const char* name) {
    const int* kept = keptFlagOf(name);
    return kept && *kept;
}

bool anyDataFileKept() { return dataFiles.optionsKept || dataFiles.highScoresKept; }

std::optional<std::size_t> readDataFile(const char* name, char* buffer, std::size_t size) {
    platform::File file = platform::openDataFileForRead(name);
    if (!file) {
        keepIfUnreadable(name);
        return std::nullopt;
    }
    std::size_t total = 0;
    // A read may deliver less than asked before the end; only an empty read means the end.
    while (total < size) {
        std::size_t got = platform::readFile(file, buffer + total, size - total);
        if (got == 0)
            break;
        total += got;
    }
    platform::closeFile(file);
    return total;
}

bool writeDataFile(const char* name, const char* data, std::size_t size) {
    if (keepIfUnreadable(name))
        return false;
    platform::File file = platform::openDataFileForWrite(name);
    if (!file)
        return false;
    std::size_t written = platform::writeFile(file, data, size);
    bool saved = platform::closeFile(file);
    return saved && written == size;
}
