// Clipboard: plain 8-bit text for other programs to paste.
#pragma once

namespace platform {

// Latin-1 text; replaces what the clipboard held. The text outlives the program: where the system does not keep
// it, it is handed to the desktop's clipboard manager at exit, or, without one, offered a while longer after the
// windows are gone, until another program takes the clipboard.
void setClipboardText(const char* text);

}  // namespace platform
