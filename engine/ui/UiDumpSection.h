#pragma once

namespace engine {

// Adds "ui" to every state dump: the screen's size and each element a player reads or touches as
// laid out now, back to front: every shown text (where its letters fall), image (whether it is a
// plain fill, and its alpha) and button or toggle, each with its object's path and its rectangle in
// screen pixels, so that a run can be checked for elements that overlap, leave the screen or are
// hidden behind others.
void AddUiDumpSection();

}  // namespace engine
