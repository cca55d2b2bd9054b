// The frame: every tick composes the whole picture in backBuffer and presents it.
#pragma once

void RunFrame();
