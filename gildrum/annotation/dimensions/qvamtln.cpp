// The command qvamtln: the direction of a dimension line, its settings on
// the command line, the command-line form and the chain itself. The dialog
// form lives in tek_dimline_dialogs.cpp. See tek_dimline.h.
#include <cmath>
#include <cwchar>
#include <cwctype>

#include "annotation/dimensions/tek_dimension_cmds.h"
#include "annotation/dimensions/tek_dimline.h"
#include "annotation/dimstyles/tek_dimstyle_mark.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_dimstyles.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_geom.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_text.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

// Reads text line number of catalog section 14 into out; out is emptied first, so a read that
// writes nothing leaves an empty string instead of whatever was on the stack.
void text_of(int number, wchar_t* out, size_t size) {
  out[0] = L'\0';
  zv_read_textline(out, size, 14, number);
}

// Gives the upper-case first character, or L'\0' for a null or empty string; keyword answers are
// compared by this first letter alone.
wchar_t upper_first(const wchar_t* s) { return s && s[0] ? wchar_t(towupper(s[0])) : L'\0'; }

// The two points of a typed direction: the angle from the first to the
// second; false when either is cancelled.
bool direction_by_points(double* angle) {
  wchar_t first[256], second[256];
  text_of(38, first, 256);
  text_of(39, second, 256);
  Point3 a{}, b{};
  acutPrintf(L"\n");
  if (zv_getpoint(nullptr, first, &a, 1, nullptr, nullptr) != RTNORM) return false;
  acutPrintf(L"\n");
  // The second point is asked with a rubber band from the first one.
  if (zv_getpoint(&a, second, &b, 1, nullptr, nullptr) != RTNORM) return false;
  double d = zv_angle(a, b);
  // ZV_NO_ANGLE is treated like a cancel, so *angle is only written when a real angle came out.
  if (d == ZV_NO_ANGLE) return false;
  *angle = d;
  return true;
}

void print_settings() {
  wchar_t text[128];
  // Types 0 and 1 get texts 10 and 11; every other type is shown here with text 45.
  tek_dimline_type_text(text, 128, 45);
  zv_print_message(14, 12, ZV_T_STRING, text);
  tek_dimline_defpoints_text(text, 128);
  zv_print_message(14, 13, ZV_T_STRING, text);
  int32_t distance = tek_cfg_total_dim_distance();
  zv_print_message(14, 15, ZV_T_LONG, &distance);
  wchar_t style[TEK_DIMSTYLE_NAME_LEN] = L"";
  zv_get_var(L"DIMSTYLE", ZV_T_STRING, style);
  zv_print_message(14, 48, ZV_T_STRING, style);
  acutPrintf(L"\n\n");
}

// A keyword answer: its first letter's position in the letter list, -1
// when it is not there.
int letter_position(const wchar_t* answer, int lettersNumber) {
  wchar_t letters[64];
  text_of(lettersNumber, letters, 64);
  wchar_t c = upper_first(answer);
  // The loop ends at once on an empty answer (c is 0), so an empty answer gives -1; both sides are
  // upper-cased, e.g. letters "BLPV" and answer "p" give 2.
  for (int i = 0; c && letters[i]; ++i)
    if (wchar_t(towupper(letters[i])) == c) return i;
  return -1;
}

// The command-line form.
void command_line_form() {
  double angle = 0;
  // A non-zero result means the direction was cancelled; nothing has been picked yet, so there is
  // nothing to clear.
  if (tek_dimline_direction_ask(&angle) != 0) return;
  // The flip is worked out from this first direction only; a direction asked again through keyword
  // position 5 does not change it.
  bool flip = angle > 0 && angle <= tek_cfg_text_flip_angle();
  DimPointList list;
  // The list owns its points and is cleared on every way out, here and below.
  if (tek_dim_points_pick(&list) != 0) {
    tek_dim_points_clear(&list);
    return;
  }
  wchar_t keywords[256], prompt[256];
  text_of(16, keywords, 256);
  text_of(18, prompt, 256);
  while (true) {
    acutPrintf(L"\n");
    acedInitGet(0, keywords);
    wchar_t answer[ZV_KEYWORD_LEN] = L"";
    int rc = acedGetKword(prompt, answer);
    // Enter ends the loop and places the chain; any other non-normal code cancels without drawing.
    if (rc == RTNONE) break;
    if (rc != RTNORM) {
      tek_dim_points_clear(&list);
      return;
    }
    // Letter position 0 adds points from blocks, 1 from lines, 2 by picking, 3 removes points and
    // 5 asks the direction again; 4, -1 and anything else place the chain.
    int at = letter_position(answer, 17);
    if (at == 0) {
      tek_dim_points_from_blocks(&list);
    } else if (at == 1) {
      tek_dim_points_from_lines(&list);
    } else if (at == 2) {
      if (tek_dim_points_pick(&list) != 0) {
        tek_dim_points_clear(&list);
        return;
      }
    } else if (at == 3) {
      int32_t count = int32_t(list.points.size());
      if (count == 0) {
        // With no points there is nothing to remove, so the prompt is shown again.
        zv_print_message(14, 21, ZV_T_NONE, nullptr);
        continue;
      }
      wchar_t ask[256];
      zv_get_message(ask, 14, 19, ZV_T_LONG, &count);
      int n = 0;
      // A failed or cancelled number goes back to the keyword prompt instead of ending the
      // command.
      if (acedGetInt(ask, &n) != RTNORM) continue;
      // A number larger than the point count only prints message 20; zero or a negative number is
      // ignored.
      if (n > count) zv_print_message(14, 20, ZV_T_LONG, &n);
      else if (n > 0) tek_dim_points_remove(&list, size_t(n));
    } else if (at == 5) {
      // The result is ignored: on a cancel the direction ask leaves angle untouched, so the old
      // direction stays.
      tek_dimline_direction_ask(&angle);
    } else {
      break;
    }
  }
  // Total 0 is passed; placing returns without drawing when fewer than two points are left.
  tek_dimline_place(&list, angle, flip, 0);
  tek_dim_points_clear(&list);
}

// Warns about a frozen or missing configured dimension layer.
void check_layer() {
  const wchar_t* layer = tek_cfg_dim_layer();
  // The case-insensitive "<CURRENT>" means the current layer, which needs no check.
  if (wcscasecmp(layer, L"<CURRENT>") == 0) return;
  resbuf* r = acdbTblSearch(L"LAYER", layer, 0);
  if (!r) {
    zv_ads_message(ZV_MB_OK, 14, 31, ZV_T_NONE, nullptr, 88, ZV_T_STRING, layer, 89, ZV_T_NONE, nullptr, 0);
    return;
  }
  int32_t flags = 0;
  // Bit 1 of the LAYER group 70 flags marks a frozen layer; the flags are copied out before the
  // buffer is released.
  zv_rb_get(r, 70, ZV_T_SHORT, &flags, 1);
  acutRelRb(r);
  if (flags & 1)
    zv_ads_message(ZV_MB_OK, 14, 31, ZV_T_NONE, nullptr, 86, ZV_T_STRING, layer, 87, ZV_T_NONE, nullptr, 0);
}

}  // namespace

void tek_dimline_type_text(wchar_t* out, size_t size, int typeTwo) {
  int type = tek_cfg_dimline_type();
  // Type 0 gives text 10 and type 1 text 11; any other type gives the caller's typeTwo, e.g. 45
  // from print_settings.
  text_of(type == 0 ? 10 : type == 1 ? 11 : typeTwo, out, size);
}

void tek_dimline_defpoints_text(wchar_t* out, size_t size) {
  text_of(tek_cfg_defpoints_under_dimline() ? 46 : 47, out, size);
}

int tek_dimline_direction_ask(double* angle) {
  const bool dialogs = tek_cfg_use_dialogs() != 0;
  wchar_t keywords[128], prompt[256];
  text_of(7, keywords, 128);
  // Dialog mode uses prompt 58, the command line prompt 6; the settings list is only printed on
  // the command line.
  text_of(dialogs ? 58 : 6, prompt, 256);
  while (true) {
    // With two screens configured the text screen is brought up before each prompt.
    if (tek_cfg_screen_count() == 2) acedTextPage();
    if (!dialogs) print_settings();
    zv_print_message(14, 5, ZV_T_NONE, nullptr);
    if (!dialogs) acutPrintf(L"\n");
    wchar_t kw[ZV_KEYWORD_LEN];
    tek_copy_cut(kw, ZV_KEYWORD_LEN, keywords);
    Point3 p{};
    // kw is handed to the point request, and its first letter is compared with the first keyword's
    // afterwards; dialog mode passes 0 as the double-click interval.
    int rc = zv_getpoint_click(prompt, &p, kw, dialogs ? 0 : tek_cfg_double_click_interval());
    double d = 0;
    if (rc == RTNORM) {
      // A non-zero result leaves the loop running: message 37 is printed and the point is asked
      // again.
      if (zv_osnap_direction(p, &d, 0) == 0) {
        // The object's direction comes in world terms; the chain is laid
        // out in the UCS.
        *angle = d - zv_ucs_angle();
        break;
      }
    } else if (rc == RTKWORD) {
      // The first keyword opens the settings, on the command line only; any other keyword switches
      // to a direction given by two points, whose cancel ends with 1.
      if (upper_first(kw) == upper_first(keywords)) {
        if (!dialogs) tek_dimline_settings_ask();
      } else {
        if (!direction_by_points(angle)) return 1;
        break;
      }
    } else if (rc == 101) {
      if (!dialogs) tek_dimline_settings_ask();
    } else if (rc == RTERROR) {
      // RTERROR only prints a debug line, and the loop asks again.
      zv_debug_print(L"Niets aangewezen?\n");
    } else {
      // Every other code cancels, with *angle unchanged.
      return 1;
    }
    zv_print_message(14, 37, ZV_T_NONE, nullptr);
  }
  double a = tek_text_readable_angle(*angle);
  // An angle within 1e-6 of a multiple of π/2 is snapped to whole degrees, e.g. π/2 + 3e-7 gives
  // 90.0000172°, rounded to 90 and turned back into radians.
  if (std::fabs(zv_fmod(a, ZV_PI / 2)) < 1e-6) a = zv_deg2rad(std::round(zv_rad2deg(a)));
  *angle = a;
  return 0;
}

int tek_dimline_settings_ask() {
  wchar_t letters[64], keywords[256], prompt[256], answer[ZV_KEYWORD_LEN];
  // The line type.
  text_of(60, letters, 64);
  text_of(61, keywords, 256);
  int type = tek_cfg_dimline_type();
  // The current type is shown by its letter in list 60, or '?' when the type lies outside the
  // list.
  wchar_t current[2] = {type >= 0 && type < int(wcslen(letters)) ? letters[type] : L'?', 0};
  zv_get_message(prompt, 14, 59, ZV_T_STRING, current);
  acutPrintf(L"\n");
  acedInitGet(0, keywords);
  answer[0] = L'\0';
  int rc = acedGetKword(prompt, answer);
  if (rc == RTNORM) {
    int at = letter_position(answer, 60);
    // Only letter positions 0 to 2 change the type; Enter keeps it, and any other code ends the
    // settings with 1.
    if (at >= 0 && at <= 2) tek_cfg_set_dimline_type(at);
  } else if (rc != RTNONE) {
    return 1;
  }
  // The definition points.
  text_of(62, keywords, 256);
  text_of(63, letters, 64);
  // The second letter is shown when the points lie under the line; the letters[0] test keeps
  // letters[1] inside the string.
  current[0] = tek_cfg_defpoints_under_dimline() && letters[0] ? letters[1] : letters[0];
  zv_get_message(prompt, 14, 64, ZV_T_STRING, current);
  acedInitGet(0, keywords);
  answer[0] = L'\0';
  rc = acedGetKword(prompt, answer);
  // An answer starting with the first letter sets 0 (not under the line), and any other keyword
  // sets 1.
  if (rc == RTNORM) tek_cfg_set_defpoints_under_dimline(upper_first(answer) == upper_first(letters) ? 0 : 1);
  else if (rc != RTNONE) return 1;
  // The distance of the total dimension.
  int32_t distance = tek_cfg_total_dim_distance();
  zv_get_message(prompt, 14, 67, ZV_T_LONG, &distance);
  int n = 0;
  rc = acedGetInt(prompt, &n);
  if (rc == RTNORM) {
    // A distance below 1 only prints message 68 and keeps the old value.
    if (n < 1) {
      acutPrintf(L"\n");
      zv_print_message(14, 68, ZV_T_NONE, nullptr);
    } else {
      tek_cfg_set_total_dim_distance(n);
    }
  } else if (rc != RTNONE) {
    return 1;
  }
  // The dimension style.
  wchar_t style[TEK_DIMSTYLE_NAME_LEN] = L"";
  zv_get_var(L"DIMSTYLE", ZV_T_STRING, style);
  zv_get_message(prompt, 14, 69, ZV_T_STRING, style);
  wchar_t name[256] = L"";
  if (acedGetString(0, prompt, name) != RTNORM) return 1;
  // An empty name keeps the style and ends the settings with success.
  if (!name[0]) return 0;
  // Only an existing style is stored and marked; tek_dimline_place activates a marked style before
  // drawing and clears the mark.
  resbuf* r = acdbTblSearch(L"DIMSTYLE", name, 0);
  if (r) {
    acutRelRb(r);
    tek_cfg_set_active_dimstyle(name);
    tek_dimstyle_mark_set();
  } else {
    zv_print_message(14, 72, ZV_T_STRING, name);
  }
  return 0;
}

void tek_dimline_place(DimPointList* list, double angle, bool flip, int total) {
  if (list->points.size() < 2) return;
  wchar_t prompt[256];
  text_of(22, prompt, 256);
  acutPrintf(L"\n");
  Point3 location{};
  if (zv_getpoint(nullptr, prompt, &location, 0, nullptr, nullptr) != RTNORM) return;
  const int type = tek_cfg_dimline_type();
  // The picked point's z is overwritten to carry the flip flag into tek_dim_chain_draw: 1.0
  // flipped, 0.0 not.
  location.z = flip ? 1.0 : 0.0;
  // The layer is selected before the style and the drawing; its result is not checked here.
  tek_dim_layer_select();
  if (tek_dimstyle_marked()) {
    tek_dimstyle_activate();
    tek_dimstyle_mark_clear();
  }
  tek_dim_chain_draw(location, angle, list->points.data(), int32_t(list->points.size()), type, total);
}

int tek_cmd_qvamtln() {
  TekCommandScope frame;
  wchar_t layer[256] = L"";
  // The current layer and the text size are read here, then set back after either form has run.
  zv_get_var(L"CLAYER", ZV_T_STRING, layer);
  // ANGDIR and ANGBASE are saved and set to 0, so angles run counter-clockwise from the X axis
  // while the command runs; they are restored in reverse order at the end.
  zv_save_sysvar(L"ANGDIR", 0);
  zv_save_sysvar_real(L"ANGBASE", 0.0);
  double textsize = 0;
  zv_get_var(L"TEXTSIZE", ZV_T_REAL, &textsize);
  wchar_t style[TEK_DIMSTYLE_NAME_LEN] = L"";
  zv_get_var(L"DIMSTYLE", ZV_T_STRING, style);
  // The active style starts as the drawing's current DIMSTYLE, so only a style chosen during this
  // command is activated when placing.
  tek_cfg_set_active_dimstyle(style);
  check_layer();
  if (tek_cfg_use_dialog(L"Maatlijn")) tek_dimline_dialog_run();
  else command_line_form();
  zv_textstyle_activate(nullptr, textsize);
  zv_layer_set_current(layer, 0, nullptr, 0);
  zv_restore_sysvar(L"ANGBASE");
  zv_restore_sysvar(L"ANGDIR");
  acedRetVoid();
  return 0;
}
