// What the text commands share: catalogue prompts of section 34 on the
// command line, selections of texts with a filter, the members of a set,
// DIMSCALE, and the refusal of an invalid dialog tile.
//
//   EntityName ss;
//   int32_t n = 0;
//   if (tek_text_select(28, filter, &ss, &n) != 0) return;   // nothing chosen
//   for (int32_t i = 0; i < n; ++i) { EntityName e; if (tek_ss_member(ss, i, &e)) ... }
//   tek_ss_free(ss);
//
// Host command thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "arx/adsdlg.h"
#include "zv_types.h"

// The catalogue text 34/number into out (size characters).
void tek_text_prompt(int number, wchar_t* out, size_t size);
// Prints message 34/number (when number > 0) and selects with the filter
// (the caller keeps and releases it): zv_ssget's result, 0 with a set.
int32_t tek_text_select(int number, const resbuf* filter, EntityName* ss, int32_t* count);
// Every TEXT on the layer (selection mode "X"): zv_ssget's result.
int32_t tek_text_select_on_layer(const wchar_t* layer, EntityName* ss, int32_t* count);
// The i-th member of the set into *ent; false when there is none.
bool tek_ss_member(const EntityName& ss, int32_t i, EntityName* ent);
// Frees the set.
void tek_ss_free(const EntityName& ss);
// DIMSCALE (1.0 when it cannot be read).
double tek_text_dimscale();
// A line break, then the host's string input with prompt 34/number (blanks
// allowed when blanks is true) into out: the host's result.
int tek_text_ask_string(int number, bool blanks, wchar_t* out, size_t size);
// The message box of the lines 34/10, 34/line2 and 34/line3 (0: left out)
// for an invalid tile, which then gets the focus. Returns false.
bool tek_text_tile_refused(ads_hdlg dlg, const wchar_t* key, int line2, int line3);
// Sets a tile to an integer ("%d") or to a real in the format.
void tek_text_tile_int(ads_hdlg dlg, const wchar_t* key, int32_t value);
void tek_text_tile_real(ads_hdlg dlg, const wchar_t* key, const wchar_t* format, double value);
// Replaces the text of group code in the list: true when the group is there.
bool tek_text_set_group(resbuf* list, int code, const wchar_t* text);
// Replaces the real of group code in the list: true when the group is there.
bool tek_text_set_real(resbuf* list, int code, double value);
