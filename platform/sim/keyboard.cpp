// The simulated keyboard: a US layout from virtual keys and shift to characters, and back.
#include <cctype>
#include <cstring>

#include "platform/sim/simulator.h"

namespace sim {

namespace {

// The keys of the top rows that are neither letters nor keys of their own, as plain and shifted characters.
constexpr char plainSymbols[] = "`1234567890-=[]\\;',./";
// Shares its indices with plainSymbols and symbolKeys, so the three must keep the same length and
// order: index 2 is '2', '@' and the key '2'.
constexpr char shiftedSymbols[] = "~!@#$%^&*()_+{}|:\"<>?";
constexpr platform::WParam symbolKeys[] = {0xC0, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 0xBD, 0xBB, 0xDB, 0xDD, 0xDC, 0xBA, 0xDE, 0xBC, 0xBE, 0xBF};
constexpr platform::WParam spaceKey = 0x20;

struct NamedKey {
    const char* name;
    platform::WParam key;
};
constexpr NamedKey namedKeys[] = {
    {"Escape", platform::VkEscape}, {"F12", platform::VkF12},   {"Enter", platform::VkReturn},      {"Left", platform::VkLeft},
    {"Right", platform::VkRight},   {"Up", platform::VkUp},     {"Down", platform::VkDown},         {"Delete", platform::VkDelete},
    {"PageUp", platform::VkPrior},  {"Backspace", platform::VkBack}, {"Space", spaceKey},
};

int symbolIndex(platform::WParam key) {
    for (std::size_t i = 0; i < std::size(symbolKeys); ++i)
        if (symbolKeys[i] == key) return int(i);
    return -1;
}

}  // namespace

// Letter keys carry the upper-case code, so 'A' (65) without shift gives 65 - 65 + 97 = 97, 'a'. A
// result of 0 means the key gives no character, and translateMessage then queues no WmChar.
int characterOfKey(platform::WParam key, bool shift) {
    if (key >= 'A' && key <= 'Z') return shift ? int(key) : int(key) - 'A' + 'a';
    if (key == spaceKey || key == platform::VkReturn || key == platform::VkBack || key == platform::VkEscape) return int(key);
    int index = symbolIndex(key);
    if (index < 0) return 0;
    return shift ? shiftedSymbols[index] : plainSymbols[index];
}

// Names in the table match by exact case, but a single letter is taken in either case. When
// nothing matches, key is left untouched.
bool keyOfName(std::string_view name, platform::WParam& key) {
    for (const NamedKey& named : namedKeys)
        if (name == named.name) {
            key = named.key;
            return true;
        }
    if (name.size() != 1 || !std::isalnum(static_cast<unsigned char>(name[0]))) return false;
    key = platform::WParam(std::toupper(static_cast<unsigned char>(name[0])));
    return true;
}

bool keyOfCharacter(char character, platform::WParam& key, bool& shift) {
    if (std::isalpha(static_cast<unsigned char>(character))) {
        key = platform::WParam(std::toupper(static_cast<unsigned char>(character)));
        shift = std::isupper(static_cast<unsigned char>(character));
        return true;
    }
    if (character == ' ') {
        key = spaceKey;
        shift = false;
        return true;
    }
    // Going through both strings tells the shift state: '?' is missing from the plain one and
    // found at index 20 of the shifted one, which gives key 0xBF with shift.
    for (const char* symbols : {plainSymbols, shiftedSymbols}) {
        // strchr also finds the terminating zero, so a zero character would give index 21, one
        // past the end of symbolKeys.
        const char* found = character ? std::strchr(symbols, character) : nullptr;
        if (!found) continue;
        key = symbolKeys[found - symbols];
        shift = symbols == shiftedSymbols;
        return true;
    }
    return false;
}

}  // namespace sim
