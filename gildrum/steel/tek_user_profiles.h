// User profiles and the command qvaprfadd. A user profile is an outline
// traced with polylines, kept in ZVALGPG.PRF of the application folder,
// with a data record of the same name in ZVALGPG.DAT, so the profile
// library finds it like any other. Names begin with "$". Host command
// thread only.
#pragma once
#include <string>
#include <vector>

#include "arx/adsdlg.h"
#include "zv_types.h"

// The names in ZVALGPG.PRF (at most 15 characters each), in file order.
// 0; 1 when there is no application folder; -2 when the file cannot be
// read. A missing file holds no names.
int tek_user_profile_names(std::vector<std::wstring>* names);

// Lets the user pick polylines until Enter: their vertices with bulges, an
// open one closed by repeating its first vertex, a separator point (x =
// 1e38) between two polylines. 0 taken; 1 cancelled after picking or Enter
// with nothing picked; 2 cancelled with nothing picked.
int tek_user_profile_take_outline(std::vector<Point3>* points);

// Takes an outline and stores it as name's entry at the end of ZVALGPG.PRF
// (an older entry of the name is dropped in the same step), its points
// about the outline's centre; width and height are its extent. 0 stored;
// 1 no application folder or the taking ended without an outline; 2 the
// taking was cancelled; 3 a number does not fit the file's columns; 4 the
// file cannot be read or replaced (both said to the user). The file is
// unchanged unless 0.
int tek_user_profile_append(const wchar_t* name, double* width, double* height);

// Drops name's entry from ZVALGPG.PRF. 0 done (also when there was none);
// 1 no application folder; -1 the file cannot be read; -2 it cannot be
// replaced (said to the user; the file is unchanged).
int tek_user_profile_delete(const wchar_t* name);

// Draws name's outline with its origin on at (current UCS) and a cross on
// the insertion point. 0.
int tek_user_profile_draw(const wchar_t* name, const Point3& at);

// The add check of the dialog's shape_add: 0 when the name was taken and
// the dialog closed to add it, 1 when it was refused (focus on prof_naam).
int tek_user_profile_check(ads_hdlg dialog);

int tek_cmd_qvaprfadd();

// Forgets the module-run state (the module's unload).
void tek_user_profiles_forget();
