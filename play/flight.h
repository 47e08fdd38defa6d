// The ball's flight: closed-form segments under gravity, drag and wind, with floor, ceiling and wall bounces.
#pragma once

// One frame of flight. ball.y is the ball's height above the bottom of the work area, before, during and after
// the step; the window position is left in ball.windowX/Y for the ball drawing.
void stepFlight();
// The earth's gravity times `factor` in pixels per second squared of this work area, negative: downward.
float gravityTimes(double factor);
