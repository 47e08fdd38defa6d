// The game's sounds, heard only while the sound option is on.
#include "play/game_sound.h"

#include "platform/sound.h"
#include "state/state.h"

void playGameSound(const char* name) {
    if (options.sound == 1) platform::playSound(name);
}

void playBallSound(const char* name) {
    if (game.overPending == 0) playGameSound(name);
}
