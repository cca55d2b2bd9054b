/*
 * Plays a sound effect, or nothing when soundOn is false.
 */
#include "sound/effects.h"

#include "platform/sound.h"

void PlayEffect(int resource, bool soundOn) {
    if (soundOn) PlayWave(resource);
}
