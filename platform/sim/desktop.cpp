// The simulated desktop: screen, windows, z-order and what the desktop repaints.
