// A test's own empty folder under the temporary folder, named after the running test: a new one each time, so that
// tests run side by side (two builds, or the processes of one run) never share files; removed when the holder goes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace support {

struct TestFolder {
    TestFolder() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("swishbox-") + (test ? std::string(test->test_suite_name()) + "-" + test->name() : "outside");
        for (char& c : name)
            if (c == '/') c = '-';   // parameterised tests have slashes in their names
        std::error_code error;
        const std::filesystem::path root = std::filesystem::temp_directory_path(error);
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
            std::filesystem::path candidate = root / (name + "-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate, error)) path = candidate;
        }
        if (path.empty()) ADD_FAILURE() << "no folder of its own under " << root << ": " << error.message();
    }
    ~TestFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::filesystem::path path;   // empty when none could be made
};

}  // namespace support
