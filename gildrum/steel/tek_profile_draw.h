// Drawing a named steel profile: in section (closed polylines with a user
// hatch and the name text) and in front or top view (a band of lines of a
// fixed length or between boundary objects).
//
// The profile dialogs fill one ProfileDrawSettings and hand a copy to the
// drawing; a non-zero result tells the command to erase what was drawn:
//
//   ProfileDrawSettings s;
//   tek_profile_settings_defaults(&s);          // layers from the role keys
//   wcscpy(s.profileName, L"HEA200");
//   int r = s.view == 0 ? tek_profile_draw_section(&s) : tek_profile_draw_views(&s, s.view);
//
// Every line and polyline of a drawn profile carries the XData QVS40 {name,
// view, insertion code}; the hatch and the text do not. Sizes come from the
// drawing's data record (unit factor, dimension scale) and the user settings
// file ([Staal] ProfielTekstPositie, ProfielTekstHoogte, ProfTekstOffsetX,
// ProfTekstOffsetY, SluitProfielEinden).
#pragma once
#include <cstdint>

#include "zv_types.h"

enum {
  TEK_PROFILE_NAME_LEN = 20,  // room of the name (15 characters used)
  TEK_PROFILE_LAYER_LEN = 256,
  TEK_STEEL_MSG = 16,         // catalogue section of the steel commands
};

// The settings of one profile drawing, in the order the dialogs keep them.
struct ProfileDrawSettings {
  uint32_t view;            // 0 section, 1 front view, 2 top view
  uint32_t insertionCode;   // section 0..8, views 0..2
  wchar_t profileName[TEK_PROFILE_NAME_LEN];  // upper case
  double rotation;          // section only, in the drawing's angle units
  wchar_t sectionLayer[TEK_PROFILE_LAYER_LEN];  // ProfDrsnOmtrek
  wchar_t viewLayer[TEK_PROFILE_LAYER_LEN];     // ProfAanzOmtrek
  wchar_t hiddenLayer[TEK_PROFILE_LAYER_LEN];   // ProfStippel
  wchar_t hatchLayer[TEK_PROFILE_LAYER_LEN];    // ProfArcering
  wchar_t textLayer[TEK_PROFILE_LAYER_LEN];     // ProfTekst
  int32_t showWebLines;     // top view: the inner lines
  int32_t showFlangeLines;  // front view: the inner lines
  int32_t showPositionLine; // views: the line through the picked points
  int32_t hatch;            // section: hatch the outline
  int32_t mirror;           // section: mirror about the vertical axis
  double startMinimum;      // views: distance kept from the start boundary
  double endMinimum;        // views: distance kept from the end boundary
  double fixedLength;       // views: length; 0.1 or less: between boundaries
  int32_t placeName;        // draw the name text
};

// Fills s as a first use does: every value 0 or empty but the five layers,
// which take their role keys' layers (tek_layer_for_command).
void tek_profile_settings_defaults(ProfileDrawSettings* s);

// Draws the section of s->profileName at a point the user gives (message
// 16/8). Object snaps are switched off (zv_osmode_save_off) once the point
// is given; the command restores them. Returns 0; 1 when the point is not
// given (nothing drawn) or the hatch fails; the creation result of a
// polyline that cannot be made; the selection's result when the outline
// cannot be selected for the hatch. What was drawn stays on a failure.
int tek_profile_draw_section(const ProfileDrawSettings* s);

// The text position setting [Staal] ProfielTekstPositie (default
// "MiddenBoven"): justification bits (LINK 1, centre 2, RECHT 4; BOVEN 8,
// middle 16, ONDER 32), the horizontal and vertical signs (+1, 0, -1) and the
// text command's justification ("BC", "TL", ...; room for 3). Always 0.
int tek_profile_text_position(int32_t* bits, int32_t* hsign, int32_t* vsign, wchar_t* just);

// Places the name text of s at anchor with angle (radians): the height,
// offsets and position from the user settings, on the text layer. The
// name's leading "$" (a user profile) is left out.
void tek_profile_name_text(const ProfileDrawSettings* s, const Point3& anchor, double angle);

// Draws s->profileName in view 1 (front) or 2 (top). Returns 0; 1 when a
// prompt or the boundary selection fails; the lookup status when the name
// is not found; -32000 for a family without views (messages 16/6, 16/7).
int tek_profile_draw_views(const ProfileDrawSettings* s, int view);

// One end of a view line extended to the boundaries, and a temporary copy of
// the boundary it reached, minimum nearer to the profile (in place when the
// minimum is 1e-6 or less), handed back in *temporary and deleted from the
// drawing for the caller to restore. end is group 10 or 11 of line. Returns
// 0 when a temporary boundary was made; 1 when the line could not be
// extended or read; a failed selection's result.
int tek_extend_to_boundary_offset(const Point3& endPoint, const EntityName& line,
                                  const EntityName& boundaries, double minimum, int end,
                                  EntityName* temporary);

// The start and end of line in the current UCS. 0; 1 when it cannot be read
// or is no LINE.
int tek_line_end_points(Point3* start, Point3* end, const EntityName& line);
