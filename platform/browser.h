// Browser: web addresses opened in the user's browser.
#pragma once

namespace platform {

// The address is handed over as one argument, never as part of a command line.
void openUrl(const char* url);

}  // namespace platform
