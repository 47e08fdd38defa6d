// A test's own folder under the temporary folder: a new one each time, so that tests run side by side never share
// files, removed with everything in it when the test is done.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace support {

struct ScratchFolder {
    explicit ScratchFolder(const std::string& purpose = "test") {
        std::error_code error;
        const std::filesystem::path root = std::filesystem::temp_directory_path(error);
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
            std::filesystem::path candidate = root / ("swishbox-" + purpose + "-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate, error)) path = candidate;
        }
        if (path.empty()) ADD_FAILURE() << "no folder of its own under " << root << ": " << error.message();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path path;   // empty when none could be made
};

}  // namespace support
