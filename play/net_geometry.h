// Where the rim, the board and the swinging net stand on the net picture, for every part of play that needs them.
#pragma once

#include "platform/draw.h"
#include "platform/window.h"

// The rectangle under the rim that the swish redraws, in net coordinates; what lies behind it is kept in the
// sprite slot while the game is in play.
inline constexpr platform::Rect underRim = {40, 238, 135, 363};
inline constexpr int underRimWidth = underRim.right - underRim.left;
inline constexpr int underRimHeight = underRim.bottom - underRim.top;

// The three contact points of collisions, from the net's left and its top in the net picture.
inline constexpr int frontRimX = 47, backRimX = 127, boardX = 144;
inline constexpr int rimBelowTop = 234, boardBelowTop = 228;

// The contact points for the net where net.left, net.elevation and net.height put it.
void placeNetContacts();
// Keeps what lies behind the rectangle under the rim of a net drawn at (netX, netY) of `window`.
void keepBehindRim(platform::Window window, int netX, int netY);
