// The rim and the hanging net as a string mesh that can stretch, bulge and swing.
#pragma once

#include "tools/assetgen/canvas.h"

namespace assetgen {

// The rim seen slightly from above, in net-window pixels: its ends are the front and back contact points.
constexpr float rimCentreX = 87.0f;
constexpr float rimCentreY = 234.0f;
constexpr float rimHalfWidth = 40.0f;
constexpr float rimHalfDepth = 4.5f;

struct NetPose {
    float stretch = 1.0f;       // length against the resting length
    float bulgeDepth = 0.0f;    // pixels below the rim where the ball widens the net
    float bulge = 0.0f;         // pixels of that widening
    float sway = 0.0f;          // sideways swing of the bottom, pixels
    float flare = 0.0f;         // opening of the bottom as it whips back, against the rim's half width
};

// Draws back of the rim, net and front of the rim; (originX, originY) is where the net window's (0, 0) falls.
void drawRimAndNet(Canvas& canvas, float originX, float originY, const NetPose& pose);

}  // namespace assetgen
