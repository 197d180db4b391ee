// The frame every message and dialog runs in, and the areas a box clears:
// what ShowMessage (message_box.cpp) and each kind's own file share, so that
// the kinds' files need not call back into the dispatcher.
#pragma once

#include <cstdint>

#include "dialogs/message_catalogue.h"

// The start of most kinds: the kind's cue, then the pointer hidden.
void BeginMessage(int16_t kind);

// Around a kind's own part: before it, the message font (Small at size 4)
// and the caller's drawing colour kept; after it, the pointer given the
// whole screen again and shown, the area the box used cleared, and the
// colour back (the text style stays Small at size 4).
int OpenMessageFrame();  // the caller's drawing colour
void CloseMessageFrame(int16_t kind, int saved_color);

void ClearMessageArea();      // (523,190)-(637,324)
void ClearInstructionArea();  // (124,35)-(306,283)
void ClearBoardArea();        // (118,19)-(520,324), both boards
