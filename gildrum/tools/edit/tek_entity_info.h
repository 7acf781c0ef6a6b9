// The entity information dialog qva_info_entitie: a read-only view of one
// entity's characteristic values (type, layer, the drawing's DIMSCALE, and
// for lines, inserts, texts, circles, arcs and polylines their points,
// lengths, angles, radius, areas and centre of gravity), up to ten lines
// of catalogue formats of section 19. Opened by qvaobjinfo and by the
// entity inspector for users without editing rights.
//
//   resbuf* data = acdbEntGet(ent);
//   // for a polyline: "_AREA" "_O" <ent> first, so AREA and PERIMETER hold it
//   tek_entity_info_dialog(data);
//   acutRelRb(data);
//
// Host command thread only; the dialog keeps its position for the module's
// run.
#pragma once
#include <cstdint>

#include "zv_types.h"

struct resbuf;

enum {
  TEK_INFO_LINES = 10,     // information lines at most
  TEK_INFO_LINE_LEN = 81,  // one line: 80 characters and the terminator
};

// Shows the dialog for the entity's data list (as acdbEntGet gives it; the
// caller keeps it). For POLYLINE and LWPOLYLINE the caller has just run
// the host's AREA on the entity: its AREA and PERIMETER are shown. 0 when
// closed with OK or when the dialog cannot be opened (after the alert); 1
// for a type that is not shown (after a message box) or another way out.
int tek_entity_info_dialog(const resbuf* data);

// The information lines of the data list, each cut at 80 characters.
// DIMSCALE 0 counts as 10. Returns the number of lines (4 to 10), or 0
// for a type that is not shown.
int tek_entity_info_lines(const resbuf* data, wchar_t lines[TEK_INFO_LINES][TEK_INFO_LINE_LEN]);

// The centre of gravity of a polyline's vertices taken as a closed polygon
// in the XY plane: 0 with *centroid (z 0); 1000 when it has arc segments;
// otherwise the failure of reading its vertices.
int32_t tek_polyline_centroid(const EntityName& ent, Point3* centroid);

// Forgets the dialog's position (module unload).
void tek_entity_info_forget();
