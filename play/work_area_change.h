// A new work area while the game runs: a change of resolution, a monitor plugged in or out, a panel.
#pragma once

// The court follows the work area the platform now tells: the shot zone, its setting's range and the net keep their
// distance from the right edge and the floor, as they have it at a start on that area; the physics keeps its
// scale. Play goes on from a toss, as after the menu; the menus and a hidden game take the new court when play
// resumes.
void followNewWorkArea();
