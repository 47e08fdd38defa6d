// Files: the two data files by their logical names; the backend decides where they live.
#pragma once

#include <cstddef>

namespace platform {

struct FileObject;
using File = FileObject*;

inline constexpr const char* highScoreFileName = "Serocs.dat";
inline constexpr const char* optionsFileName = "Options.dat";

// Null when the file does not exist or cannot be read. Only a regular file is opened, and never with a wait: a
// FIFO, a folder or a device at the file's place gives null at once.
File openDataFileForRead(const char* name);
// True when something is at the data file's place that cannot be opened for reading: another kind of file, or a
// file this user may not read.
bool dataFileUnreadable(const char* name);
// A new, empty file that replaces the old one in one step when it is closed (created hidden);
// null when the data folder cannot be written or something other than a regular file is at the file's place.
File openDataFileForWrite(const char* name);
std::size_t readFile(File file, void* buffer, std::size_t size);   // bytes read
std::size_t writeFile(File file, const void* data, std::size_t size);   // bytes written
// For a file opened for writing this makes the new content the file's and says whether it did; a failed
// write leaves the old file. Closing a file opened for reading always succeeds.
bool closeFile(File file);

}  // namespace platform
