// What the game hands over on a score transfer from its default lists, by the game's own rules.
#pragma once

#include <cstddef>
#include <string>

inline constexpr std::size_t transferFillerStart = 7, transferFillerLength = 13;

// The transfer text of a first run, its filler aside: the game draws those characters at random.
std::string defaultTransferText();
// The address of the site's transfer page.
std::string transferPageAddress();
