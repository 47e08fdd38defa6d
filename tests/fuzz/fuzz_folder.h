// The fuzz targets' data folder: one per process, removed at exit, and a fresh simulated desktop that reads it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sim/sim.h"
#include "state/random.h"
#include "state/state.h"

namespace fuzz {

// A folder in memory where there is one: every save waits for the disk otherwise, and a run makes thousands.
inline std::filesystem::path scratchRoot() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// libFuzzer leaves by _Exit, which runs no clean-up of ours; so each run clears what ended runs left.
inline void removeFoldersOfEndedRuns(const std::filesystem::path& root) {
    const std::string prefix = "swishbox-fuzz-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && !std::filesystem::exists("/proc/" + name.substr(prefix.size()), error))
            std::filesystem::remove_all(entry.path(), error);
    }
}

inline const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        std::filesystem::path made = scratchRoot() / ("swishbox-fuzz-" + std::to_string(getpid()));
        removeFoldersOfEndedRuns(made.parent_path());
        std::filesystem::create_directories(made);
        return made;
    }();
    return path;
}

inline void putFile(const char* name, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(folder() / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

inline std::string fileBytes(const char* name) {
    std::ifstream in(folder() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A tiny desktop keeps each input cheap: the readers do not care about its size, and its pattern is drawn anew each time.
inline void freshDesktop() {
    sim::Config config;
    config.workWidth = 32;
    config.workHeight = 32;
    config.dataDir = folder();
    config.currentDir = folder();
    sim::reset(config);
    resetGameState();
    seedDraws(7);
}

// A broken property is a crash to the fuzzer; the message says which.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

}  // namespace fuzz
