// The nine ball designs: choosing one, rebuilding the ball pictures, the selection box, starting a standard game.
#pragma once

#include "platform/window.h"

inline constexpr int ballKindCount = 9;

// The cell the spinning preview shows; written by spinBallPreview, lives for the run.
struct BallPreviewRecord {
    int frame = 0;
};
extern BallPreviewRecord ballPreview;

// Makes ball.kind the design in use, with its free-play size and gravity requested; does not repaint and leaves
// ball.diameter alone.
void applyBallKind();
// The strip of ball.kind stretched to ball.requestedDiameter, which becomes the ball's diameter.
void rebuildBallImages();
// The selection box over the lower part of the options screen.
void drawBallPage(platform::Window window);
// Turns the preview one cell; called by the menu idle tick.
void spinBallPreview(platform::Window window);
// Scores, clock, the six settings and the shot flags back to the start of a game, then play; the design stays.
void startStandardGame();
