// Sound: the program's WAVE resources played by name.
#pragma once

namespace platform {

// Starts at once and cuts off the sound playing; never blocks, and is silent without a device.
void playSound(const char* name);

}  // namespace platform
