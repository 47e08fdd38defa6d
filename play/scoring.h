// The rules: what a basket is worth, which shots count, and how each game type ends.
#pragma once


// A decided shot: after a basket, a floor touch or a grab while a shot is under way, or the ball's return to the zone.
void resolveShot();
// Once per frame in every game type but free play: ends the timed games and tracks shots in the others.
void checkGameEnd();
