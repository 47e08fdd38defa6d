// The rows of the four list pages: label, button, hit band and what choosing the row does.
#pragma once

#include <span>

#include "platform/window.h"

// A row's button stands at (10, buttonY) with its label at (50, buttonY + 10); the pointer's y alone chooses it,
// inside the open band buttonY .. bandBottom.
struct MenuRow {
    const char* label = "";
    int buttonY = 0;
    int bandBottom = 0;
    void (*choose)(platform::Window) = nullptr;
};

inline constexpr int rowButtonX = 10;
inline constexpr int rowLabelX = 50;
inline constexpr int rowLabelDrop = 10;

std::span<const MenuRow> topPageRows();
std::span<const MenuRow> gamesPageRows();
std::span<const MenuRow> standardPageRows();
std::span<const MenuRow> internetPageRows();

// Null when y falls in no band: on a bound, in a gap, or in the INTERNET page's empty row.
const MenuRow* rowAt(std::span<const MenuRow> rows, int y);
