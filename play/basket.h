// The basket: the goal sound, the swinging net with the ball falling through it, and the drop out of the net.
#pragma once

// Called from inside the flight step, which then scores the shot; in full screen the animation is drawn into the
// ball window at the net's place.
void playBasket();
