// Where the rim, the board and the swinging net stand on the net picture, for every part of play that needs them.
#include "play/net_geometry.h"

#include "state/state.h"

void placeNetContacts() {
    const int top = net.elevation + net.height;
    net.contact[1] = {net.left + frontRimX, top - rimBelowTop};
    net.contact[2] = {net.left + backRimX, top - rimBelowTop};
    net.contact[3] = {net.left + boardX, top - boardBelowTop};
}

void keepBehindRim(platform::Window window, int netX, int netY) {
    platform::Dc dc = platform::getDC(window);
    platform::bitBlt(gdi.spriteDC, 0, 0, underRimWidth, underRimHeight, dc, netX + underRim.left, netY + underRim.top,
                     platform::Rop::SrcCopy);
    platform::releaseDC(window, dc);
}
