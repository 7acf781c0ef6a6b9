// qvwleggebied: the command that draws a new laying area or edits selected
// ones, bringing the roll mats inside a changed laying area up to date.
#pragma once
#include <cstdint>

#include "zv_types.h"

class CLegGebied;

// Command row 28. Selected ZVLEGGEB inserts are edited together in
// CLegGebiedDlg (the first one's data shown, the same data written into
// all); Enter at the selection draws a new area from an outline, and its
// values become the project's defaults. Cancel changes nothing.
int qvwleggebied();

// After the dialog in edit mode: rewrites the selected inserts (moving
// those of another side, with their outlines, to the area's side) and
// redraws the ZVMATGEB mats of that side whose insertion point lies inside
// one of the changed laying areas, each with its own data. Always 1.
int wap_leggebied_apply(CLegGebied* area, const EntityName& ss, int32_t count, uint32_t oldFlags);
