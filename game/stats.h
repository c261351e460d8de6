#pragma once

// Prints the last run's frames, frames per second and pixels presented per frame (--stats).
void PrintRunStats();
