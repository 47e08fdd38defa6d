// The player's hands on the ball in play: grab, throw, the rim refusal, the menu click, hide key, M and quit.
#pragma once

// The throw: launch speeds from the last five mouse samples; a release on the rim is refused.
void releaseBall();
// Puts the ball at the middle of the work area with the standard toss.
void resetBallToCentre();
// Stretches the background picture over the full-screen ball window and adds the hint panel.
void drawPictureBackdrop();

void grabBall();
// Turns the ball window into the menu; a click on the ball also opens the top page.
void openMenu(int topPage);
// True when the typed character is the hide key, in either case.
bool isHideKey(char typed);
void hideKeyTyped(char typed);
// Another program's full-screen window took the focus or gave it up: hides the game in play as the hide key does,
// and brings back only a game that this hid.
void otherProgramFullScreen(bool covering);
void toggleHintPanel();
void quitGame();
// Saves the options and destroys the ball window, which ends the program.
void closeGame();
// A repaint request of the ball window in play: in full-screen mode the backdrop is drawn anew and the ball tossed.
void repaintBallWindow();
