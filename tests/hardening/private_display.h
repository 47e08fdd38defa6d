// A private Xvfb for a test: on a free display and accepting clients before the test uses it.
#pragma once

#include <sys/types.h>

#include <string>

struct PrivateDisplay {
    pid_t server = -1;
    std::string name;      // ":N"
    std::string failure;   // empty when the display is ready; else what went wrong, with the server's own output
};

// Starts Xvfb with one screen of `screen` (as "1024x768x24") and waits, within bounds, for its display number
// and for a client's connection setup to be accepted.
PrivateDisplay startPrivateDisplay(const std::string& screen);

void stopPrivateDisplay(PrivateDisplay& display);
