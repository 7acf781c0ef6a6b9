// The style mark shared by the grid and the dimension lines. See
// tek_dimstyle_mark.h.
#include "annotation/dimstyles/tek_dimstyle_mark.h"

namespace {
bool g_marked = false;  // a style was chosen and is to be made current
}  // namespace

void tek_dimstyle_mark_set() { g_marked = true; }
void tek_dimstyle_mark_clear() { g_marked = false; }
bool tek_dimstyle_marked() { return g_marked; }
