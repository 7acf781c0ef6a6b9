// Small operations many commands of the reinforcement module share:
// collecting newly made entities in a selection set, asking the sibling
// application for a title-block field, finding the outermost bars that a
// vertical line crosses, and building the argument lists of host commands
// one text at a time.
//
// A command that runs a host command with a list whose length depends on
// the settings builds it with WapCmdList:
//
//   WapCmdList cmd;
//   wap_cmdlist_add(&cmd, L"_.LAYER");
//   ... wap_cmdlist_add(&cmd, name) for each name ...
//   wap_cmdlist_add(&cmd, L"");          // Enter ends the layer command
//   wap_cmdlist_run(&cmd);               // acedCmdS, then the list is freed
//
// Host command thread only.
#pragma once
#include <cstddef>

#include "arx/adsdef.h"
#include "zv_types.h"

// A host argument list of texts under construction. Zero-initialised
// (WapCmdList cmd{} or the default member values) it is empty.
struct WapCmdList {
  resbuf* head = nullptr;  // first text, null while empty
  resbuf* tail = nullptr;  // last text
  int count = 0;           // number of texts
  int failed = 0;          // 1 once a text could not be added (out of memory)
};

// Appends a copy of text (null counts as the empty text, Enter). Returns 0;
// 1 when no memory was left (the list is marked failed and will not run).
int wap_cmdlist_add(WapCmdList* list, const wchar_t* text);
// Runs the list with acedCmdS and frees it. Returns the host's result;
// RTERROR without running when the list is empty or failed.
int wap_cmdlist_run(WapCmdList* list);
// Frees the list without running it (it is empty afterwards).
void wap_cmdlist_free(WapCmdList* list);

// Mode 0 adds the drawing's newest entity to ss; any other mode makes ss a
// new empty selection set. Returns the host's result (RTNORM, or RTERROR
// for an empty drawing or an unknown set).
int wap_add_to_selection(ads_name ss, int mode);

// Room of a title-block field value (255 characters and the terminator).
enum { WAP_FIELD_LEN = 256 };

// Asks the sibling application's LISP function YKGETFIELD for a title-block
// field. value (size characters) is emptied first; when the function
// answers a text, that text is copied in, cut to fit, with every control
// character (line ends, tabs, escapes) replaced by a blank, since the
// answer comes from outside the module and ends up in drawing texts and
// file names. Returns 1 when a text came back, else 0 (value empty): no
// such function, nil, a non-text or an error. Does not test whether the
// sibling application is loaded.
int wap_title_block_field(const wchar_t* field, wchar_t* value, size_t size);
template <size_t N>
inline int wap_title_block_field(const wchar_t* field, wchar_t (&value)[N]) {
  return wap_title_block_field(field, value, N);
}

// The outermost bars crossed by the vertical line through p (a fence from
// p.y + 1000 to p.y - 1000): of every crossing of that line with a segment
// of a bar polyline (XData QVV, first text "STAAF_WAPENING"; a closed
// polyline's closing segment is not tested) the two farthest apart, out[0]
// the upper one (or the left one when they do not lie on one vertical),
// moved apart by distance (out[0] up, out[1] down). Returns 0 found; 1
// fewer than two crossings (out untouched); otherwise the failure code of
// the fence selection (zv_ssget).
int wap_find_crossed_bars(const Point3& p, Point3 out[2], double distance);
