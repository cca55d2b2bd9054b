// The confirmation box: a Yes/No question or a note with OK, over whatever is up.
#pragma once

void OpenBox(int kind);
// Both take every event while the box is up.
void BoxPress(int x, int y);
void BoxRelease(int x, int y);
void DrawBox();
