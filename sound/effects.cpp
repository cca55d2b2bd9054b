#include "sound/effects.h"

#include "game/game_state.h"
#include "platform/sound.h"

void PlayEffect(int resource) {
    if (game.options[PlaySound] == 1) PlayWave(resource);
}
