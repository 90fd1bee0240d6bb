#pragma once
// The game's process-wide values that startup and the remote configuration write.
// In the game they are set once per run and kept across scenes; in the test binary
// every test is a fresh run, so TestWorld puts them back after each test.

// Every such value back as the program started (the editor values).
void RestoreGameStatics();
