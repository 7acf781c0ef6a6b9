// The drafting module's dimension styles: the configured base style
// ([Maatvoering] ActieveDimstyle, "ZVDIM"), scale styles "BASE$NN" that
// carry the dimension scale of a detail drawn at another scale, paper
// styles "NAME#P", and the chain of linear and ordinate dimensions that
// many commands draw.
//
// Everything works through the host's legacy dimensioning command
// ("_.DIM" "_SAVE"/"_RESTORE"/"_ROTATE"/"_CONT"/"_ORDINATE" ... "_EXIT")
// and system variables, inside a command of the module:
//
//   tek_dimstyle_activate();             // the configured style current
//   tek_dim_chain_draw(loc, 0.0, pts, 4, 0, 1);   // chain and total
//
// The services keep no state but the drawing's string variable
// QvaOrgDimstyle (the style before a paper style was made current). Host
// command thread only.
#pragma once
#include <cstdint>

#include "zv_types.h"

enum { TEK_DIMSTYLE_NAME_LEN = 276 };

// One name of the drawing's dimension styles.
struct DimStyleNameList {
  DimStyleNameList* next;              // the next style, null for the last
  wchar_t name[TEK_DIMSTYLE_NAME_LEN]; // the style's name
};

// Makes [Maatvoering] ActieveDimstyle current: restored when it exists,
// else the current settings are saved under that name. 0.
int tek_dimstyle_activate();
// Saves the current dimension settings as name (an existing style is
// overwritten).
void tek_dimstyle_save_as(const wchar_t* name);
// Stores the drawing's dimension scale in the scale style of the working
// scale (the base style at the main scale).
void tek_dimstyle_set_scale();
// Creates or updates the scale and paper styles of the working scale, or
// goes back to the base style at the main scale. 0.
int tek_dimstyles_adapt_to_scale();
// Renames scale styles with a one-digit scale (ZVDIM$5, ZVDIM$5#P) to two
// digits (ZVDIM$05, ZVDIM$05#P). 0.
int tek_dimstyle_names_convert();
// Mode 1: the paper style of the current style becomes current (the
// current one is remembered); any other mode: the remembered style comes
// back. 0.
int tek_dimstyle_paper_toggle(int mode);
// The drawing's style names, table order, styles of external references
// left out; *head is appended to (it stays as it was for an empty table). 0.
int tek_dimstyle_list_build(DimStyleNameList** head);
// Frees the list; null does nothing. 0.
int tek_dimstyle_list_free(DimStyleNameList* head);
// True when the name is a paper style: a "#" whose next character, P or p,
// is the last.
bool tek_dimstyle_is_paper(const wchar_t* name);

// The chain of rotated dimensions through points (current UCS), along the
// angle (radians) at the location. ordinateMode 0 chain, 1 ordinates only,
// 2 both; totalMode 0 ask, 1 add, 2 none, 3 the total only. location.z > 0
// flips the ordinates and is cleared. 0 done; 1 fewer than two points
// (nothing drawn) or the total question was cancelled.
int tek_dim_chain_draw(Point3& location, double angle, const Point3* points, int32_t n,
                       int ordinateMode, int totalMode);
// Moves a total dimension's location (points along X) away from the side
// most points lie on by TotaalmaatAfstand x DIMSCALE. 0.
int tek_dim_total_offset(Point3& location, const Point3* points, int32_t n);
// Ordinate dimensions of the points from an origin the user picks (the
// paper style current meanwhile). 0 drawn; 1 no origin given.
int tek_dim_ordinate_chain(Point3& origin, const Point3* points, int32_t n);
