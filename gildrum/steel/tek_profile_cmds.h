// The steel profile commands of the command table and what they share:
// qvaproftek (one profile through the dialog zv_prof_teken), qvaprofteknew
// (the dialog CSelectBeam, which only collects choices), the LISP function
// t:profgeg (a profile's main values and outline for LISP programs) and the
// profile picker zv_kies_profiel.
//
//   wchar_t name[TEK_PICK_NAME_LEN] = L"HEB300";
//   if (tek_pick_profile_dialog(name, TEK_PICK_NAME_LEN) == 0) ... name is the choice
//
// Host command thread only; the picker and the drawing dialog keep their
// choices for the module's run (tek_profile_dialogs_forget ends that).
#pragma once
#include <cstddef>
#include <cstdint>

#include "steel/tek_profile_draw.h"
#include "steel/tl_dat.h"

struct resbuf;

enum {
  TEK_PICK_NAME_LEN = 17,  // a picked name: 16 characters
  TEK_FAMILY_COUNT = 10,   // HEA HEB HEM IPE INP UNP K B H T
};

// The family codes in table order (the index is also the picture's).
extern const wchar_t* const tek_profile_family_codes[TEK_FAMILY_COUNT];

// (t:profgeg name mode): (n (h b d tw tf r1 r2 r3 A) (points ...)) in
// millimetres; (0) for a name that names no profile; nil with a message when
// an argument is missing or of the wrong type. Returns the failure count.
int tek_lisp_profgeg();

// Appends node (or a chain) behind the last node of the chain from first.
void tek_list_append(resbuf* first, resbuf* node);

// The picker. name (size characters) gives the name to open on and, on 0,
// receives the choice. 0 chosen; 1 cancelled; -32000 the dialog cannot be
// opened (no message; name unchanged).
int tek_pick_profile_dialog(wchar_t* name, size_t size);

// All names of the profile data file, sorted in natural order and cut at
// their first blank, 16 wide characters each (no terminator when a name
// fills them), in *names (allocated for them; release with free); *family
// is allocated with the same room for tek_profile_names_of_family. *count
// is the number of names (0 when the file cannot be read) and *header the
// file's header. Returns 0, or -32000 when no memory could be had (both
// buffers then null).
int tek_profile_names(wchar_t** family, wchar_t** names, int32_t* count,
                      ProfileDatHeader* header);

// Appends to out (16 characters per name, from slot *number on; *number is
// raised) every name of names (count of them) that belongs to the family of
// index familyIndex of codes: it begins with the code, and for the one-letter
// codes (indexes 6 to 9) a digit follows. out must have room for count names
// beyond *number.
void tek_profile_names_of_family(const wchar_t* names, const wchar_t* const* codes, int32_t count,
                                 int familyIndex, wchar_t* out, int32_t* number);

// The drawing dialogs' first choices: the layers by role key, the standard
// HEA profile, rotation 0, web and flange lines on, hatch and name from the
// user settings ([Staal] ProfielDoorsnedeArceren, PlaatsProfielNaam).
void tek_profile_dialog_defaults(ProfileDrawSettings* s);

// The dialog zv_prof_teken on the module's kept record. On 0 (OK) *settings
// receives a copy of it (allocated with malloc when *settings is null). 1
// cancelled; -32000 the dialog cannot be opened (messages 16/1, 16/2).
int tek_profile_draw_dialog(ProfileDrawSettings** settings);

// Redraws the preview of the open drawing dialog. 0; -32000 when the
// current name has no outline (section) or no views (front or top view),
// after messages 16/6 and 16/7 and with the focus on the name.
int tek_profile_dialog_preview();

// Commands.
int tek_cmd_qvaproftek();
// qvaprofteknew: the steel-beam dialog CSelectBeam; draws nothing.
int tek_cmd_qvaprofteknew();

// Forgets what the picker and the drawing dialog keep (module unload).
void tek_profile_dialogs_forget();
