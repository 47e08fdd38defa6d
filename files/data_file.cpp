// Whole-file reads and writes of the two data files.
#include "files/data_file.h"

#include "platform/files.h"

std::optional<std::size_t> readDataFile(const char* name, char* buffer, std::size_t size) {
    platform::File file = platform::openDataFileForRead(name);
    if (!file)
        return std::nullopt;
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
    platform::File file = platform::openDataFileForWrite(name);
    if (!file)
        return false;
    std::size_t written = platform::writeFile(file, data, size);
    bool saved = platform::closeFile(file);
    return saved && written == size;
}
