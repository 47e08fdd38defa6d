// ENTER NEW NAME: the overwriting text field with its caret, the three colour sliders and the swatch.
#pragma once

#include <cstdint>

#include "platform/window.h"

void drawNameEntryScreen(platform::Window window);
// The text field, composed in the work buffer so it is copied in one piece; the caret is kept off it meanwhile.
void drawNameField();
void drawColourSwatch();

// The last place the caret reaches, so the 20th character of a name always stays a space.
inline constexpr int lastNameIndex = 18;

bool nameEntryInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
