// Presentation: the composed picture in backBuffer goes to the screen.
#pragma once

// Called once per tick by RunFrame (shell/screens.h), after the picture is composed.
void PresentFrame();
