// Drawing the ball over the desktop: the covered rectangle, read back, erased, saved and painted through the mask.
#pragma once

// Keeps the ball-sized square of the ball window at (x, y) as what lies under the ball.
void saveUnderBall(int x, int y);
// Puts what lies under the ball back on the ball window's square at (x, y).
void restoreUnderBall(int x, int y);

// Composes the rectangle over the old and the new square in the buffer: on the desktop the ball window is first
// stretched over it, in full screen it is read at its screen place inside the ball window.
void composeMove();
// Lays the ball through its mask into the buffer at (compose.ballX, compose.ballY).
void drawBallIntoBuffer();
// Writes the composed rectangle back into the ball window.
void presentBuffer();
// Lays the ball straight into the ball window at (0, 0), over whatever it shows.
void drawBallDirect();
