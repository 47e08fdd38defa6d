// The ball against the rim and the board: contact bounces, the hop off the rim, and the drop through the ring.
#pragma once

// Called by the flight step near the net.
void checkNetContact();
// Sends the ball away from a contact point along the line to its centre; (dx, dy) is centre minus point, y up.
void bounceOffContact(int dx, int dy);
