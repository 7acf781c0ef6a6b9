// qvwvrind: load division. The user draws a frame around the mats of one
// transport load and places the load-plan block QVWVRPLAN inside it with
// the load number, or changes the number of an existing load; every
// confirmation shows or hides the edges of all load frames together.
#pragma once

// Command row 43. A point starts a rectangular frame, the keyword starting
// with "P" a polygonal one, the other keyword edits an existing load picked
// inside its frame. A cancelled prompt or dialog leaves the drawing as it
// was.
int qvwvrind();
