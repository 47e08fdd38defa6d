// The surfaces of the nine balls, each a function of a point on the unit sphere.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/assetgen/balls.h"
#include "tools/assetgen/noise.h"

namespace assetgen {

namespace {

// 1 on a line of half-width `width` (in radians of arc), 0 away from it, softened over a quarter of it.
float line(float distance, float width) { return 1.0f - smoothStep(width * 0.75f, width * 1.25f, distance); }

Rgb blend(Rgb base, Rgb over, float amount) { return mix(base, over, std::clamp(amount, 0.0f, 1.0f)); }

// The closed seam of tennis balls and baseballs: two lobes that wind round the sphere.
struct SeamCurve {
    // Both lists hold unit vectors and run in step: tangents[i] is the direction of travel at
    // points[i], which nearestOnSeam relies on.
    std::vector<Vec3> points;
    std::vector<Vec3> tangents;
};

// With a + b = 1 and c = 2√(ab), x² + y² + z² comes to (a + b)² = 1, so the curve lies on the unit
// sphere and normalising p only removes rounding. `a` must stay within 0 to 1 for the root. d is
// the derivative of p by t, and both get the same turn so they still match.
SeamCurve seamCurve(float a, int count) {
    const float b = 1.0f - a, c = 2.0f * std::sqrt(a * b);
    SeamCurve curve;
    for (int i = 0; i < count; ++i) {
        const float t = 2 * pi * i / count;
        const Vec3 p{a * std::cos(t) + b * std::cos(3 * t), a * std::sin(t) - b * std::sin(3 * t), c * std::sin(2 * t)};
        const Vec3 d{-a * std::sin(t) - 3 * b * std::sin(3 * t), a * std::cos(t) - 3 * b * std::cos(3 * t), 2 * c * std::cos(2 * t)};
        curve.points.push_back(rotateX(normalised(p), pi / 2));
        curve.tangents.push_back(rotateX(normalised(d), pi / 2));
    }
    return curve;
}

struct SeamHit {
    float distance;   // arc from the seam
    float side;       // signed: which side of the seam
    // Stays below 1: with 900 samples the last gives 899/900.
    float along;      // 0 to 1 round the seam
};

// Measures to the closest sample, not to the curve between samples, so `count` must be high
// enough. At 900 the baseball's samples lie at most about 0.0126 apart, an error of 0.006 on the
// seam itself, well inside its 0.018 line. The curve must hold at least one point.
SeamHit nearestOnSeam(const SeamCurve& curve, Vec3 p) {
    std::size_t best = 0;
    float bestDot = -2;
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
        const float d = dot(p, curve.points[i]);
        if (d > bestDot) bestDot = d, best = i;
    }
    // Rounding can lift the dot product of two unit vectors just above 1, where acos gives NaN.
    const float distance = std::acos(std::clamp(bestDot, -1.0f, 1.0f));
    const float side = dot(p, cross(curve.points[best], curve.tangents[best])) < 0 ? -distance : distance;
    return {distance, side, static_cast<float>(best) / curve.points.size()};
}

Surface basketballSurface(Vec3 p) {
    const Rgb leather = rgb255(214, 96, 28);
    const float pebble = noise3(p.x * 38, p.y * 38, p.z * 38, 11);
    const float tone = fractal3(p.x * 3, p.y * 3, p.z * 3, 3, 12);
    Rgb c = scale(leather, 0.86f + 0.2f * pebble + 0.12f * (tone - 0.5f));
    // Two bowed seams, mirrored by |x|: 0.66 from the middle at y = 0, drawing in to 0.40 at y =
    // 0.9.
    const float bow = 0.66f - 0.32f * p.y * p.y;
    // asin turns a coordinate into the arc from the great circle where it is 0, which needs p of
    // unit length. Taking the maximum keeps crossings as dark as a single seam.
    const float seams = std::max({line(std::abs(std::asin(p.x)), 0.04f), line(std::abs(std::asin(p.y)), 0.04f),
                                  line(std::abs(std::abs(p.x) - bow), 0.04f)});
    c = blend(c, rgb255(28, 14, 8), seams);
    return {c, 0.10f, 9.0f};
}

struct SoccerFaces {
    std::array<Vec3, 12> pentagons;
    std::array<Vec3, 20> hexagons;
};

// Pentagon centres are the corners of an icosahedron, hexagon centres those of its dual
// dodecahedron. The tilt brings a pentagon's centre onto the z axis.
SoccerFaces soccerFaces() {
    const float phi = (1 + std::sqrt(5.0f)) / 2, tilt = std::atan(1 / phi);
    SoccerFaces f;
    int n = 0;
    for (float s1 : {-1.0f, 1.0f})
        for (float s2 : {-1.0f, 1.0f}) {
            f.pentagons[n++] = {0, s1, s2 * phi};
            f.pentagons[n++] = {s1, s2 * phi, 0};
            f.pentagons[n++] = {s2 * phi, 0, s1};
        }
    n = 0;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-1.0f, 1.0f}) {
            for (float c : {-1.0f, 1.0f}) f.hexagons[n++] = {a, b, c};
            f.hexagons[n++] = {0, b * phi, a / phi};
            f.hexagons[n++] = {a / phi, 0, b * phi};
            f.hexagons[n++] = {b * phi, a / phi, 0};
        }
    for (Vec3& v : f.pentagons) v = rotateX(normalised(v), tilt);
    for (Vec3& v : f.hexagons) v = rotateX(normalised(v), tilt);
    return f;
}

Surface soccerSurface(Vec3 p) {
    static const SoccerFaces faces = soccerFaces();
    // The faces' distances from the centre of a truncated icosahedron: pentagons stand a little further out.
    const float pentagonReach = 1 / 2.32744f, hexagonReach = 1 / 2.26728f;
    float first = -9, second = -9;
    bool pentagon = false;
    auto consider = [&](Vec3 n, float reach, bool isPentagon) {
        // A ray from the centre along p meets this face's plane at distance 1 / score, so the
        // highest score is the face it leaves through. At equal dot products of 0.95 a pentagon
        // scores 0.408 and a hexagon 0.419, which keeps the pentagons smaller.
        const float score = dot(p, n) * reach;
        if (score > first) second = first, first = score, pentagon = isPentagon;
        else if (score > second) second = score;
    };
    for (Vec3 n : faces.pentagons) consider(n, pentagonReach, true);
    for (Vec3 n : faces.hexagons) consider(n, hexagonReach, false);
    Rgb c = pentagon ? rgb255(26, 26, 30) : rgb255(244, 244, 240);
    // The two best scores are equal on a border between faces, so their difference serves as the
    // distance from the seam.
    c = blend(c, rgb255(90, 90, 96), line(first - second, 0.0065f));
    return {c, 0.32f, 28.0f};
}

Surface marbleSurface(Vec3 p) {
    const float depth = 1.0f - 0.35f * p.z;
    const float u = p.x * depth, v = p.y * depth, r = std::sqrt(u * u + v * v);
    const float angle = std::atan2(v, u);
    // The factor on the angle must be whole, or the swirl would break where atan2 jumps from pi to
    // -pi.
    const float swirl = std::sin(3 * angle + 5.0f * r + 1.5f * fractal3(p.x * 2, p.y * 2, p.z * 2, 2, 21));
    Rgb glass = mix(rgb255(10, 70, 120), rgb255(60, 170, 200), r);
    const float vane = smoothStep(0.55f, 0.9f, swirl) * smoothStep(0.95f, 0.35f, r);
    // The sum is never negative, so the remainder is a valid index. At angle pi and r near 0 it is
    // 3, which wraps to 0, the arm found at -pi.
    const int arm = static_cast<int>(std::floor((angle + pi) / (2 * pi) * 3 + 5.0f * r / (2 * pi) * 3)) % 3;
    const Rgb vaneColours[3] = {rgb255(235, 60, 40), rgb255(250, 250, 235), rgb255(250, 200, 40)};
    glass = blend(glass, vaneColours[arm], vane);
    return {glass, 1.1f, 90.0f};
}

Surface beachBallSurface(Vec3 p) {
    const Vec3 pole = normalised({0.0f, 0.62f, 0.78f});
    const Vec3 east = normalised(cross(pole, {1, 0, 0}));
    // East and north both lie in the plane of the equator, and together they give the longitude
    // round the pole.
    const Vec3 north = cross(east, pole);
    const float height = dot(p, pole);
    const float longitude = std::atan2(dot(p, north), dot(p, east)) + pi;
    const Rgb gores[6] = {rgb255(226, 36, 40), rgb255(250, 250, 246), rgb255(30, 96, 214),
                          rgb255(250, 250, 246), rgb255(252, 206, 30), rgb255(250, 250, 246)};
    const float sector = longitude / (2 * pi) * 6;
    // Longitude can reach 2 pi exactly, making the sector 6; the remainder brings it back to gore
    // 0.
    const int gore = static_cast<int>(sector) % 6;
    Rgb c = gores[gore];
    const float edge = std::min(sector - std::floor(sector), std::ceil(sector) - sector) * (2 * pi / 6);
    // The root is the radius of the circle of latitude, turning longitude into arc so seams keep
    // their width towards the poles. Sector 2.1 is 0.105 radians from its border, and at height
    // 0.8 that is 0.063 of arc.
    c = scale(c, 1.0f - 0.25f * line(edge * std::sqrt(std::max(0.0f, 1 - height * height)), 0.018f));
    const float cap = std::abs(height);
    // Painted after the gores so that it hides their seams where they converge.
    if (cap > 0.93f) c = rgb255(250, 250, 246);
    c = scale(c, 1.0f - 0.3f * line(std::abs(cap - 0.93f), 0.012f));
    return {c, 0.55f, 45.0f};
}

Surface baseballSurface(Vec3 p) {
    static const SeamCurve curve = seamCurve(0.72f, 900);
    const float grain = noise3(p.x * 30, p.y * 30, p.z * 30, 31);
    Rgb c = scale(rgb255(240, 234, 218), 0.93f + 0.08f * grain);
    const SeamHit hit = nearestOnSeam(curve, p);
    c = blend(c, rgb255(196, 176, 168), line(hit.distance, 0.018f));
    const float offset = std::abs(hit.side);
    if (offset > 0.03f && offset < 0.10f) {
        // 96 is whole, so the stitches meet where `along` returns to 0. The second term shifts the
        // phase by 0.63 of a stitch across the band, alike on both sides, so the stitches form a V
        // over the seam.
        const float phase = hit.along * 96 + (offset - 0.03f) * 9.0f;
        const float stitch = 1.0f - smoothStep(0.30f, 0.42f, std::abs(phase - std::floor(phase) - 0.5f));
        c = blend(c, rgb255(206, 30, 36), stitch);
    }
    return {c, 0.08f, 8.0f};
}

Surface tennisSurface(Vec3 p) {
    static const SeamCurve curve = seamCurve(0.62f, 900);
    const float fuzz = fractal3(p.x * 14, p.y * 14, p.z * 14, 3, 41);
    Rgb c = scale(rgb255(212, 232, 50), 0.80f + 0.32f * fuzz);
    c = blend(c, rgb255(246, 248, 232), line(nearestOnSeam(curve, p).distance, 0.045f));
    return {c, 0.04f, 6.0f};
}

Surface eyeSurface(Vec3 p) {
    const Vec3 gaze = normalised({0.42f, 0.22f, 0.88f});
    const float c = dot(p, gaze);
    const float arc = std::acos(std::clamp(c, -1.0f, 1.0f));
    const Vec3 side = normalised(cross(gaze, {0, 1, 0}));
    const float around = std::atan2(dot(p, cross(gaze, side)), dot(p, side));
    // Veins run from the back of the eye toward the iris, thinning as they go.
    const float wander = 2.5f * fractal3(p.x * 3, p.y * 3, p.z * 3, 3, 51);
    // Over a full circle 3.5 * around grows by 7 pi, which flips the sine's sign; abs hides the
    // flip, so the seven veins join up at the jump of atan2.
    const float vein = line(std::abs(std::sin(3.5f * around + wander)), 0.05f + 0.12f * smoothStep(0.9f, 2.2f, arc));
    const Rgb white = blend(rgb255(246, 242, 236), rgb255(206, 50, 50), vein * smoothStep(0.75f, 1.5f, arc) * 0.75f);
    // The iris has faded out completely at 0.46, so the colour makes no step here.
    if (arc > 0.46f) return {white, 0.6f, 60.0f};
    // Sampling by cosine and sine instead of the angle keeps the fibres continuous all round.
    const float fibres = noise3(std::cos(around) * 9, std::sin(around) * 9, arc * 14, 52);
    Rgb iris = mix(rgb255(40, 140, 90), rgb255(60, 120, 200), smoothStep(0.1f, 0.42f, arc));
    iris = scale(iris, 0.65f + 0.5f * fibres);
    iris = scale(iris, 1.0f - 0.6f * smoothStep(0.36f, 0.46f, arc));
    Rgb out = blend(white, iris, 1.0f - smoothStep(0.44f, 0.46f, arc));
    out = blend(out, rgb255(6, 6, 8), 1.0f - smoothStep(0.17f, 0.19f, arc));
    return {out, 0.9f, 70.0f};
}

Surface earthSurface(Vec3 p) {
    const float land = fractal3(p.x * 1.7f + 3, p.y * 1.7f, p.z * 1.7f, 5, 61);
    // The sine of the latitude, not an angle: 0.88 is about 62 degrees.
    const float latitude = std::abs(p.y);
    Rgb c;
    float specular = 0.45f;
    if (land > 0.53f) {
        const float dry = fractal3(p.x * 3, p.y * 3, p.z * 3, 3, 62);
        c = mix(rgb255(48, 118, 40), rgb255(176, 150, 90), smoothStep(0.45f, 0.65f, dry) * (1.0f - latitude));
        c = scale(c, 0.85f + 0.5f * (land - 0.53f));
        specular = 0.08f;
    } else {
        c = mix(rgb255(10, 40, 120), rgb255(30, 90, 170), smoothStep(0.40f, 0.53f, land));
    }
    // Comes after land and sea so the ice covers both, its edge made ragged by the noise.
    if (latitude > 0.88f + 0.05f * noise3(p.x * 6, p.y * 6, p.z * 6, 63)) {
        c = rgb255(240, 246, 250);
        specular = 0.1f;
    }
    // The higher frequency in y flattens the clouds into bands along the parallels.
    const float cloud = smoothStep(0.64f, 0.76f, fractal3(p.x * 2.5f, p.y * 7, p.z * 2.5f, 4, 64));
    return {blend(c, rgb255(250, 250, 250), cloud * 0.75f), specular, 30.0f};
}

Surface happySurface(Vec3 p) {
    Rgb c = rgb255(255, 214, 36);
    // x and y alone can't tell front from back; without this test the face would appear on both.
    if (p.z > 0) {
        // Eyes are ellipses 0.15 high and 0.0825 wide from their centres. The mouth is the lower
        // part of a circle of radius 0.52 round (0, 0.12), reaching down to y = -0.40; the test on
        // y drops the circle's upper arc.
        const float ink = std::max({
            1.0f - smoothStep(0.0f, 0.03f, std::hypot((std::abs(p.x) - 0.30f) / 0.55f, (p.y - 0.26f)) - 0.15f),
            p.y < 0.02f ? line(std::abs(std::hypot(p.x, p.y - 0.12f) - 0.52f), 0.055f) *
                              (1.0f - smoothStep(0.40f, 0.46f, std::abs(p.x)))
                        : 0.0f,
        });
        c = blend(c, rgb255(40, 24, 10), ink);
    }
    return {c, 0.35f, 30.0f};
}

}  // namespace

BallDesign basketball() { return {"BALLS", basketballSurface, Spin::ViewAxis, 0.0f, {}}; }

std::vector<BallDesign> ballDesigns() {
    return {
        basketball(),
        {"SOCCER", soccerSurface, Spin::ViewAxis, 0.0f, {}},
        {"MARBLE", marbleSurface, Spin::ViewAxis, 0.5f, rgb255(140, 220, 255)},
        {"BEACH", beachBallSurface, Spin::ViewAxis, 0.0f, {}},
        {"BASEBALL", baseballSurface, Spin::ViewAxis, 0.0f, {}},
        {"TENNIS", tennisSurface, Spin::ViewAxis, 0.0f, {}},
        {"EYE", eyeSurface, Spin::ViewAxis, 0.0f, {}},
        {"EARTH", earthSurface, Spin::TiltedPole, 0.7f, rgb255(90, 150, 255)},
        {"HAPPY", happySurface, Spin::ViewAxis, 0.0f, {}},
    };
}

}  // namespace assetgen
