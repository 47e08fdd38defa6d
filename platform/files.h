// Files: the two data files by their logical names; the backend decides where they live.
#pragma once

#include <cstddef>

namespace platform {

struct FileObject;
using File = FileObject*;

inline constexpr const char* highScoreFileName = "Serocs.dat";
inline constexpr const char* optionsFileName = "Options.dat";

// Null when the file does not exist or cannot be read.
File openDataFileForRead(const char* name);
// A new, empty file that replaces the old one in one step when it is closed (created hidden);
// null when the data folder cannot be written.
File openDataFileForWrite(const char* name);
std::size_t readFile(File file, void* buffer, std::size_t size);   // bytes read
std::size_t writeFile(File file, const void* data, std::size_t size);   // bytes written
// For a file opened for writing this makes the new content the file's and says whether it did; a failed
// write leaves the old file. Closing a file opened for reading always succeeds.
bool closeFile(File file);

}  // namespace platform
