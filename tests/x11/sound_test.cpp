// Sound of the X11 backend through SDL's disk driver: samples reach the device; a missing device is silence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/sound.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

std::size_t nonZeroBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::size_t count = 0;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) count += *it != 0;
    return count;
}

// Each test runs in a process of its own, so each opens the device afresh with its own driver.
TEST(Sound, AResourcePlayedReachesTheDevice) {
    const support::TestFolder folder;
    const fs::path out = folder.path / "device.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    platform::playSound("GOAL");
    bool heard = false;
    for (int i = 0; i < 100 && !heard; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        heard = fs::exists(out) && nonZeroBytes(out) > 1000;
    }
    EXPECT_TRUE(heard);
}

// Nothing reaches the player's terminal either: a missing device is no error worth showing.
TEST(Sound, WithoutADeviceOrAResourceItIsSilent) {
    const support::TestFolder folder;
    const fs::path errors = folder.path / "errors";
    int saved = dup(2);
    FILE* sink = std::fopen(errors.c_str(), "w");
    dup2(fileno(sink), 2);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", "/nonexistent", 1);
    platform::playSound("GOAL");
    platform::playSound("NO SUCH SOUND");
    platform::playSound("");
    dup2(saved, 2);
    std::fclose(sink);
    EXPECT_EQ(fs::file_size(errors), 0u);
}

}  // namespace
