// Net strings between knots on a tapering cone under the rim, each pose bending the cone.
#include "tools/assetgen/net_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/vec3.h"

namespace assetgen {

namespace {

// The net is worked out as straight strings and drawn together with the rim. For each string,
// netStrings asks knot for both ends, and knot takes the ring's radius from netRadius; the pose
// acts only in those two. Height is a fraction v, 0 at the rim and 1 at the bottom. drawRimAndNet
// then paints from far to near: back of the rim, back strings, front strings, front of the rim.
// Changing that order would put far parts over near ones.
constexpr int hooks = 12;
constexpr int knotRows = 6;
constexpr float restLength = 62.0f;
constexpr float taper = 0.40f;

struct Point {
    float x, y;
    float depth;   // sin of the angle round the rim: positive toward the viewer
};

// At rest the radius falls from 40 at the rim to 24 at the bottom. Stretching also narrows the
// net: at 1.2 the bottom shrinks to about 19.7.
float netRadius(float v, const NetPose& pose) {
    float r = rimHalfWidth * (1.0f - taper * v);
    r *= 1.0f - (pose.stretch - 1.0f) * 0.9f * v;
    const float down = v * restLength * pose.stretch;
    // The bulge is a bell curve round bulgeDepth, falling to about 37% at 14 pixels above or below
    // it.
    if (pose.bulge > 0) r += pose.bulge * std::exp(-std::pow((down - pose.bulgeDepth) / 14.0f, 2.0f));
    // The square of v keeps the rim fixed and opens mostly the bottom; a flare of 0.3 adds 12
    // pixels there.
    r += pose.flare * rimHalfWidth * v * v;
    return r;
}

// Each ring is a circle flattened in the rim's own proportion, 4.5 to 40, so the net is seen at
// the same tilt as the rim. The sway is 0 at v = 0, which keeps the top knots on the rim.
Point knot(float angle, float v, const NetPose& pose, float originX, float originY) {
    const float r = netRadius(v, pose);
    const float squash = rimHalfDepth / rimHalfWidth;
    const float x = rimCentreX + pose.sway * std::pow(v, 1.5f) + r * std::cos(angle);
    const float y = rimCentreY + v * restLength * pose.stretch + r * squash * std::sin(angle);
    return {originX + x, originY + y, std::sin(angle)};
}

// Knots are 30 degrees apart, and odd rows are turned by half of that to make the diamond pattern.
float knotAngle(int i, int row) { return (i + 0.5f * (row % 2)) * 2 * pi / hooks; }

struct String {
    Point a, b;
};

std::vector<String> netStrings(const NetPose& pose, float originX, float originY) {
    std::vector<String> strings;
    for (int row = 0; row < knotRows; ++row)
        for (int i = 0; i < hooks; ++i) {
            // The step of 15 degrees lands on knots of the next row: knot 0 of row 0 goes to -15
            // and 15, which are knots 11 and 0 of row 1.
            const float angle = knotAngle(i, row), step = pi / hooks;
            const float v0 = static_cast<float>(row) / knotRows, v1 = static_cast<float>(row + 1) / knotRows;
            const Point from = knot(angle, v0, pose, originX, originY);
            strings.push_back({from, knot(angle - step, v1, pose, originX, originY)});
            strings.push_back({from, knot(angle + step, v1, pose, originX, originY)});
        }
    return strings;
}

void drawStrings(Canvas& canvas, const std::vector<String>& strings, bool front) {
    const Rgb colour = front ? rgb255(248, 248, 244) : rgb255(150, 152, 160);
    for (const String& s : strings) {
        // The sum of the two depths decides the half. A sum of 0 counts as back, so each string is
        // drawn exactly once over the two calls.
        if ((s.a.depth + s.b.depth > 0) != front) continue;
        // The box limits painting to the string's surroundings; its margin leaves room for the
        // string's thickness and for rounding to whole pixels.
        const Box box{static_cast<int>(std::min(s.a.x, s.b.x)) - 2, static_cast<int>(std::min(s.a.y, s.b.y)) - 2,
                      static_cast<int>(std::max(s.a.x, s.b.x)) + 3, static_cast<int>(std::max(s.a.y, s.b.y)) + 3};
        paint(canvas, [&](float x, float y) { return segmentDistance(x, y, s.a.x, s.a.y, s.b.x, s.b.y, 0.72f); },
              colour, 1.0f, box);
    }
}

// Half of the rim tube: the back arc (above the centre line) or the front arc.
void drawRimArc(Canvas& canvas, float originX, float originY, bool front) {
    const float cx = originX + rimCentreX, cy = originY + rimCentreY;
    const Box box{static_cast<int>(cx - rimHalfWidth) - 3, static_cast<int>(cy - rimHalfDepth) - 3,
                  static_cast<int>(cx + rimHalfWidth) + 4, static_cast<int>(cy + rimHalfDepth) + 4};
    const Rgb lit = front ? rgb255(255, 120, 40) : rgb255(170, 62, 20);
    const Rgb dark = front ? rgb255(180, 56, 12) : rgb255(110, 36, 10);
    paint(
        canvas,
        [=](float x, float y) {
            const bool isFront = y >= cy;
            // The absolute distance to the ellipse less 1.7 makes a tube 3.4 pixels thick. The
            // other half returns 1, outside the shape, so the two calls split the rim at the
            // centre line.
            const float d = std::abs(ellipseDistance(x, y, cx, cy, rimHalfWidth, rimHalfDepth)) - 1.7f;
            return isFront == front ? d : 1.0f;
        },
        [=](float x, float y) {
            // This is -1 at the top of the rim's ellipse and 1 at its bottom. The tube reaches
            // beyond both, hence the clamp.
            const float across = (y - cy) / rimHalfDepth;
            return mix(lit, dark, std::clamp(0.5f + 0.5f * across + 0.2f * std::abs(x - cx) / rimHalfWidth, 0.0f, 1.0f));
        },
        1.0f, box);
}

}  // namespace

void drawRimAndNet(Canvas& canvas, float originX, float originY, const NetPose& pose) {
    const std::vector<String> strings = netStrings(pose, originX, originY);
    drawRimArc(canvas, originX, originY, false);
    drawStrings(canvas, strings, false);
    drawStrings(canvas, strings, true);
    drawRimArc(canvas, originX, originY, true);
}

}  // namespace assetgen
