// The main loop: messages first, then the frame of play or the menu's idle tick.
#pragma once

// Returns the exit code carried by the quit message.
int runMainLoop();
