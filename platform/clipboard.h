// Clipboard: plain 8-bit text for other programs to paste.
#pragma once

namespace platform {

// Latin-1 text; replaces what the clipboard held.
void setClipboardText(const char* text);

}  // namespace platform
