// Sound: the WAVE resources through SDL's audio queue; small buffers let a new sound cut off the old one at once.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "platform/embedded/resources.h"
#include "platform/sound.h"

namespace {

// An open device keeps SDL's threads waking even while silent: it is opened for the first sound, paused when
// a sound ends and closed after this long without one.
constexpr Uint32 closeAfterMs = 5000;

// The device while it is open, and every sound converted to its format; lives for the process.
struct Audio {
    bool tried = false;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec spec{};
    bool playing = false;
    Uint32 endedAt = 0;
    std::map<std::string, std::vector<Uint8>> converted;
};

Audio audio;

// Audio libraries report a missing device on stderr; a game without sound is simply silent.
struct QuietStderr {
    int saved = dup(STDERR_FILENO);
    QuietStderr() {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStderr() {
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
};

void openDevice() {
    audio.tried = true;
    QuietStderr quiet;
    // SDL would otherwise turn SIGINT and SIGTERM into events that nobody reads, and the game could not be stopped.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 512;
    audio.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &audio.spec, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!audio.device) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void closeDevice() {
    SDL_CloseAudioDevice(audio.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio = {};
}

int bytesPerMs() { return std::max(1, audio.spec.freq * audio.spec.channels * int(SDL_AUDIO_BITSIZE(audio.spec.format)) / 8 / 1000); }

std::vector<Uint8> convert(const embedded::Resource& wave) {
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(wave.data, int(wave.size));
    if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &samples, &length)) return {};
    SDL_AudioCVT cvt;
    std::vector<Uint8> out;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, audio.spec.format, audio.spec.channels, audio.spec.freq) >= 0) {
        out.resize(std::size_t(length) * std::size_t(std::max(cvt.len_mult, 1)));
        std::copy(samples, samples + length, out.begin());
        cvt.buf = out.data();
        cvt.len = int(length);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) out.clear();
        else out.resize(cvt.needed ? std::size_t(cvt.len_cvt) : length);
    }
    SDL_FreeWAV(samples);
    return out;
}

const std::vector<Uint8>& soundNamed(const char* name) {
    std::string key = name;
    for (char& ch : key) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    auto found = audio.converted.find(key);
    if (found != audio.converted.end()) return found->second;
    embedded::Resource wave = embedded::find(embedded::Kind::Wave, key);
    return audio.converted[key] = wave.data ? convert(wave) : std::vector<Uint8>{};
}

}  // namespace

namespace platform {

void playSound(const char* name) {
    if (!audio.tried) openDevice();
    if (!audio.device || !name) return;
    const std::vector<Uint8>& samples = soundNamed(name);
    if (samples.empty()) return;
    SDL_ClearQueuedAudio(audio.device);
    SDL_QueueAudio(audio.device, samples.data(), Uint32(samples.size()));
    SDL_PauseAudioDevice(audio.device, 0);
    audio.playing = true;
}

}  // namespace platform

namespace x11 {

void settleSound() {
    if (!audio.device) return;
    Uint32 now = SDL_GetTicks();
    if (audio.playing && SDL_GetQueuedAudioSize(audio.device) == 0) {
        SDL_PauseAudioDevice(audio.device, 1);
        audio.playing = false;
        audio.endedAt = now;
    }
    if (!audio.playing && now - audio.endedAt >= closeAfterMs) closeDevice();
}

int msUntilSoundSettles() {
    if (!audio.device) return -1;
    if (audio.playing) return int(SDL_GetQueuedAudioSize(audio.device)) / bytesPerMs() + 1;
    Uint32 since = SDL_GetTicks() - audio.endedAt;
    return since >= closeAfterMs ? 0 : int(closeAfterMs - since);
}

}  // namespace x11
