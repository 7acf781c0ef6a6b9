// The style mark: one module-wide flag that asks for the configured
// dimension style ([Maatvoering] ActieveDimstyle) to be made current before
// the next grid or dimension chain is drawn. The dialogs that let the user
// choose a style set it; the drawing code takes it:
//
//   tek_dimstyle_mark_set();                  // a style was chosen
//   if (tek_dimstyle_marked()) tek_dimstyle_activate();
//
// Module memory only (never stored); host command thread only.
#pragma once

// Sets the mark.
void tek_dimstyle_mark_set();
// Clears the mark.
void tek_dimstyle_mark_clear();
// True while the mark is set.
bool tek_dimstyle_marked();
