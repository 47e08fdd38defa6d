// The real game's sounds through SDL's disk driver, plain and composited: a floor bounce and a basket are heard.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/x11/game_fixture.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

// A sound as the game's device plays it: the WAVE resource converted to 44.1 kHz 16-bit stereo.
std::string deviceSamples(const char* name) {
    std::string path = std::string(SOURCE_DIR) + "/resources/sounds/" + name + ".wav";
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &samples, &length)) return "";
    SDL_AudioCVT cvt;
    std::string out;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, 44100) >= 0) {
        out.assign(reinterpret_cast<const char*>(samples), length);
        out.resize(std::size_t(length) * std::size_t(std::max(cvt.len_mult, 1)));
        cvt.buf = reinterpret_cast<Uint8*>(out.data());
        cvt.len = int(length);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) out.clear();
        else out.resize(cvt.needed ? std::size_t(cvt.len_cvt) : length);
    }
    SDL_FreeWAV(samples);
    return out;
}

// From the first audible frame, as much as is heard whole even when the next sound cuts this one off.
std::string opening(const std::string& samples) {
    constexpr std::size_t frame = 4, length = 8192;
    std::size_t first = 0;
    while (first + frame <= samples.size() && samples.compare(first, frame, std::string(frame, '\0')) == 0) first += frame;
    return samples.substr(first, length);
}

class SoundTest : public GameTest {
protected:
    void startWithSound() {
        startInPlay(desktopOptions(true), {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + output().string()});
    }

    fs::path output() const { return folder / "audio.raw"; }
    std::size_t played() const { return fs::exists(output()) ? std::size_t(fs::file_size(output())) : 0; }

    // Holds once the sound's samples have reached the device after `from` bytes of its output.
    bool heardAfter(const char* sound, std::size_t from) {
        const std::string wanted = opening(deviceSamples(sound));
        EXPECT_GE(wanted.size(), 4096u) << sound << " has no samples to look for";
        if (wanted.size() < 4096) return false;
        const std::boyer_moore_horspool_searcher searcher(wanted.begin(), wanted.end());
        return xtest::eventually([&] {
            const std::string heard = contentsOf(output());
            return heard.size() > from && std::search(heard.begin() + std::ptrdiff_t(from), heard.end(), searcher) != heard.end();
        }, 10000);
    }

    // The pointer carries the resting ball over the middle of the ring, holds it still and lets go: a drop from rest.
    void dropThroughTheRing() {
        constexpr int grab = 13, ringMiddleX = 87, rimY = 234, dropHeight = 80, radius = 25;
        const xtest::Box b = xtest::windowBox(server, ball), n = xtest::windowBox(server, net);
        const int fromX = b.left + grab, fromY = b.top + grab;
        const int toX = n.left + ringMiddleX - radius + grab, toY = n.top + rimY - dropHeight + grab;
        xtest::movePointer(server, fromX, fromY);
        xtest::pressButton(server, 1, true);
        for (int i = 1; i <= 30; ++i) {
            xtest::movePointer(server, fromX + (toX - fromX) * i / 30, fromY + (toY - fromY) * i / 30);
            usleep(20000);
        }
        usleep(300000);
        xtest::pressButton(server, 1, false);
    }
};

TEST_P(SoundTest, AThrownBallBouncingOnTheFloorIsHeard) {
    startWithSound();
    const std::size_t before = played();
    throwBall();
    EXPECT_TRUE(heardAfter("BOUNCE", before));
}

TEST_P(SoundTest, ABallDroppedThroughTheRingIsHeardAsABasket) {
    startWithSound();
    const std::size_t before = played();
    dropThroughTheRing();
    EXPECT_TRUE(heardAfter("GOAL", before));
}

// An open device keeps the audio threads waking: with SOUND off it is never opened, and after the last sound it closes.
TEST_P(SoundTest, TheDeviceIsOpenOnlyFromASoundUntilAWhileAfterIt) {
    startInPlay(desktopOptions(false), {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + output().string()});
    EXPECT_FALSE(fs::exists(output())) << "opened with SOUND off";
    xtest::stopChild(game);
    startWithSound();
    std::size_t last = 0;
    int still = 0;
    EXPECT_TRUE(xtest::eventually([&] {
        std::size_t now = played();
        still = now == last ? still + 1 : 0;
        last = now;
        return now > 0 && still >= 50;
    }, 15000)) << "the device kept playing silence";
    fs::remove(output());   // a device opened again writes a new file
    throwBall();
    EXPECT_TRUE(heardAfter("BOUNCE", 0));
}

INSTANTIATE_TEST_SUITE_P(Desktops, SoundTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Composited" : "Plain"; });

}  // namespace
