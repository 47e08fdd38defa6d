// Clipboard on USER32 and KERNEL32: plain 8-bit text handed over in movable global memory.
#include "platform/clipboard.h"

#include <cstring>

#include <windows.h>

namespace {

// The clipboard takes text only from an owner window; a message-only window serves for the whole run.
HWND clipboardOwner() {
    static const HWND owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                              GetModuleHandleA(nullptr), nullptr);
    return owner;
}

HGLOBAL copyToGlobalMemory(const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!memory) return nullptr;
    void* bytes = GlobalLock(memory);
    if (!bytes) {
        GlobalFree(memory);
        return nullptr;
    }
    std::memcpy(bytes, text, size);
    GlobalUnlock(memory);
    return memory;
}

// Another program may hold the clipboard for a moment.
bool openClipboard() {
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (OpenClipboard(clipboardOwner())) return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

namespace platform {

void setClipboardText(const char* text) {
    HGLOBAL memory = copyToGlobalMemory(text);
    if (!memory) return;
    if (!openClipboard()) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
    CloseClipboard();
}

}  // namespace platform
