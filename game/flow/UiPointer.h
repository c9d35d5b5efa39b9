#pragma once

// While a menu or a result panel is over the game, only the UI gets the pointer: the game reads it
// as up and still, so nothing behind the panel aims or fires.
void HoldPointerForUi(bool held);
