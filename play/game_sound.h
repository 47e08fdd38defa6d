// The game's sounds, heard only while the sound option is on.
#pragma once

void playGameSound(const char* name);
