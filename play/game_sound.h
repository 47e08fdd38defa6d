// The game's sounds, heard only while the sound option is on.
#pragma once

void playGameSound(const char* name);
// The bounce and rim sounds: silent once the game is over, so that its whistle is what is heard.
void playBallSound(const char* name);
