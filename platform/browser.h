// Browser: web addresses opened in the user's browser, and where the game's own pages are installed.
#pragma once

#include <string>

namespace platform {

// The address is handed over as one argument, never as part of a command line. False when no browser could be
// started: none is set up, or the opener failed within a moment.
bool openUrl(const char* url);

// The folder of the web pages installed with the game, an absolute path in UTF-8 with the system's separators;
// empty when there are none.
std::string installedSiteFolder();

}  // namespace platform
