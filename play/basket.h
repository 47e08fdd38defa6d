// The basket: the goal sound, the swinging net with the ball falling through it, and the drop out of the net.
#pragma once

// Net-window mode; called from inside the flight step, which then scores the shot.
void playBasket();
// Full-screen mode: the same animation drawn into the ball window at the net's place.
void playBasketFullScreen();
