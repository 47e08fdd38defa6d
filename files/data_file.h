// Whole-file reads and writes of the two data files, through the platform's crash-safe files.
#pragma once

#include <cstddef>
#include <optional>

// The bytes read, at most size; empty when the file does not exist or cannot be read. A file that is there but
// cannot be read (one this user may not read, a FIFO, a folder, a device) is kept: never written in this run.
std::optional<std::size_t> readDataFile(const char* name, char* buffer, std::size_t size);
// False when the file could not be opened or not written whole, or is kept; the old file then stays as it was.
bool writeDataFile(const char* name, const char* data, std::size_t size);
bool dataFileKept(const char* name);
// True once either data file was found but could not be read.
bool anyDataFileKept();
