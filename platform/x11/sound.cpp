// Sound: the WAVE resources through SDL's audio queue; small buffers let a new sound cut off the old one at once.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/embedded/resources.h"
#include "platform/sound.h"

namespace {

// SDL and the thirty libraries it pulls in cost start-up time and memory in every run, though most runs play no
// sound: the library is loaded with the first sound, and a machine without it is silent.
struct SdlCalls {
    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_QuitSubSystem) quitSubSystem;
    decltype(&SDL_OpenAudioDevice) openAudioDevice;
    decltype(&SDL_CloseAudioDevice) closeAudioDevice;
    decltype(&SDL_RWFromConstMem) rwFromConstMem;
    decltype(&SDL_LoadWAV_RW) loadWav;
    decltype(&SDL_FreeWAV) freeWav;
    decltype(&SDL_BuildAudioCVT) buildAudioCvt;
    decltype(&SDL_ConvertAudio) convertAudio;
    decltype(&SDL_ClearQueuedAudio) clearQueuedAudio;
    decltype(&SDL_QueueAudio) queueAudio;
    decltype(&SDL_GetQueuedAudioSize) queuedAudioSize;
    decltype(&SDL_PauseAudioDevice) pauseAudioDevice;
};

template <typename Call>
bool resolve(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

// Null when the library or one of its calls is missing; loaded once and kept, as SDL cannot be unloaded safely.
const SdlCalls* sdl() {
    static const SdlCalls* loaded = [] () -> const SdlCalls* {
        void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static SdlCalls calls;
        bool all = resolve(library, "SDL_SetHint", calls.setHint) && resolve(library, "SDL_InitSubSystem", calls.initSubSystem) &&
                   resolve(library, "SDL_QuitSubSystem", calls.quitSubSystem) &&
                   resolve(library, "SDL_OpenAudioDevice", calls.openAudioDevice) &&
                   resolve(library, "SDL_CloseAudioDevice", calls.closeAudioDevice) &&
                   resolve(library, "SDL_RWFromConstMem", calls.rwFromConstMem) && resolve(library, "SDL_LoadWAV_RW", calls.loadWav) &&
                   resolve(library, "SDL_FreeWAV", calls.freeWav) && resolve(library, "SDL_BuildAudioCVT", calls.buildAudioCvt) &&
                   resolve(library, "SDL_ConvertAudio", calls.convertAudio) &&
                   resolve(library, "SDL_ClearQueuedAudio", calls.clearQueuedAudio) &&
                   resolve(library, "SDL_QueueAudio", calls.queueAudio) &&
                   resolve(library, "SDL_GetQueuedAudioSize", calls.queuedAudioSize) &&
                   resolve(library, "SDL_PauseAudioDevice", calls.pauseAudioDevice);
        return all ? &calls : nullptr;
    }();
    return loaded;
}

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
    const SdlCalls* calls = sdl();
    if (!calls) return;
    // SDL would otherwise turn SIGINT and SIGTERM into events that nobody reads, and the game could not be stopped.
    calls->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (calls->initSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 512;
    audio.device = calls->openAudioDevice(nullptr, 0, &wanted, &audio.spec, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!audio.device) calls->quitSubSystem(SDL_INIT_AUDIO);
}

void closeDevice() {
    sdl()->closeAudioDevice(audio.device);
    sdl()->quitSubSystem(SDL_INIT_AUDIO);
    audio = {};
}

int bytesPerMs() { return std::max(1, audio.spec.freq * audio.spec.channels * int(SDL_AUDIO_BITSIZE(audio.spec.format)) / 8 / 1000); }

std::vector<Uint8> convert(const embedded::Resource& wave) {
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    const SdlCalls* calls = sdl();
    SDL_RWops* source = calls->rwFromConstMem(wave.data, int(wave.size));
    if (!source || !calls->loadWav(source, 1, &spec, &samples, &length)) return {};
    SDL_AudioCVT cvt;
    std::vector<Uint8> out;
    if (calls->buildAudioCvt(&cvt, spec.format, spec.channels, spec.freq, audio.spec.format, audio.spec.channels, audio.spec.freq) >= 0) {
        out.resize(std::size_t(length) * std::size_t(std::max(cvt.len_mult, 1)));
        std::copy(samples, samples + length, out.begin());
        cvt.buf = out.data();
        cvt.len = int(length);
        if (cvt.needed && calls->convertAudio(&cvt) != 0) out.clear();
        else out.resize(cvt.needed ? std::size_t(cvt.len_cvt) : length);
    }
    calls->freeWav(samples);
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
    sdl()->clearQueuedAudio(audio.device);
    sdl()->queueAudio(audio.device, samples.data(), Uint32(samples.size()));
    sdl()->pauseAudioDevice(audio.device, 0);
    audio.playing = true;
}

}  // namespace platform

namespace x11 {

void settleSound() {
    if (!audio.device) return;
    Uint32 now = platform::tickCount();
    if (audio.playing && sdl()->queuedAudioSize(audio.device) == 0) {
        sdl()->pauseAudioDevice(audio.device, 1);
        audio.playing = false;
        audio.endedAt = now;
    }
    if (!audio.playing && now - audio.endedAt >= closeAfterMs) closeDevice();
}

int msUntilSoundSettles() {
    if (!audio.device) return -1;
    if (audio.playing) return int(sdl()->queuedAudioSize(audio.device)) / bytesPerMs() + 1;
    Uint32 since = platform::tickCount() - audio.endedAt;
    return since >= closeAfterMs ? 0 : int(closeAfterMs - since);
}

}  // namespace x11
