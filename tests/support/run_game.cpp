// Helpers shared by the tests: running the game on the simulator and reading its records.
