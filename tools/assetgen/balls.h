// The nine ball designs and their rendering as shaded spheres.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/vec3.h"

namespace assetgen {

struct Surface {
    Rgb albedo;
    float specular = 0.2f;
    float shininess = 20.0f;
};

// p is a point of the unit sphere in the ball's own frame: y up, z toward the viewer in the first cell.
using Texture = std::function<Surface(Vec3 p)>;

enum class Spin {
    ViewAxis,     // turns in the picture plane, as a ball rolling across the screen
    TiltedPole,   // turns about a tilted polar axis, as a globe
};

struct BallDesign {
    std::string name;
    Texture texture;
    Spin spin = Spin::ViewAxis;
    float rimGlow = 0.0f;   // a bright edge, for glass and air
    Rgb rimColour;
};

std::vector<BallDesign> ballDesigns();   // BALLS first, then the catalogue order
BallDesign basketball();

// Where a ball's disc lies on its canvas, in the canvas's pixels.
struct BallPlace {
    int width = 0, height = 0;   // of the canvas
    float centreX = 0, centreY = 0, radius = 0;
};

// A ball of `size` layout pixels with its top-left at layout point (left, top): a canvas from the pixel edges of
// that square, the disc where the layout puts it.
BallPlace placeBall(int size, int left = 0, int top = 0);

// The ball turned by `turn` radians, coverage in alpha.
Canvas renderBall(const BallDesign& design, const BallPlace& place, float turn);
Canvas renderBall(const BallDesign& design, int size, float turn);

std::vector<NamedPicture> makeBallStrips();

}  // namespace assetgen
