// Sound effects.
#pragma once

// Starts wave resource `id` and returns at once; a new effect cuts the one still
// playing. Silent when there is no sound device or no such resource.
void PlayWave(int id);
