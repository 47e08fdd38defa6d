// Sound on WINMM: the program's WAVE resources, played asynchronously by name.
#include "platform/sound.h"

#include <windows.h>
#include <mmsystem.h>

namespace platform {

// A missing sound or device stays silent instead of falling back to the system's default sound.
void playSound(const char* name) {
    PlaySoundA(name, GetModuleHandleA(nullptr), SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace platform
