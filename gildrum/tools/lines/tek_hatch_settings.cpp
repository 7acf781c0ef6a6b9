// The host's hatch settings as the drafting module edits them: the dialog
// qva_hatch over HPNAME, HPSCALE, HPANG, HPSPACE and HPDOUBLE (taking them
// from a hatch in the drawing on request), the pattern names of ACAD.PAT
// that a typed name is checked against, and the host's HATCH run with the
// current settings on a set of boundary objects (tek_lines.h).
//
// The dialog changes the variables only at OK, after every tile has been
// checked, so a cancel leaves the host's settings as they were.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "tools/lines/tek_line_tools.h"
#include "tools/lines/tek_lines.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entity.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_values.h"

namespace {

// The catalogue section for every message box, prompt and printed text in this file.
constexpr int kMsg = 36;
const wchar_t kDialog[] = L"qva_hatch";
// Both values are -1 until the dialog first closes. ads_done_positioned_dialog writes the closing
// position here, and the next ads_new_positioned_dialog opens the dialog at that spot.
// tek_hatch_dialog_forget sets both back to -1.
int g_pos_x = -1;  // where the dialog was last closed
int g_pos_y = -1;

void box(int n1, int t2, const wchar_t* v2, int n2, int n3) {
  zv_ads_message(ZV_MB_OK, kMsg, n1, ZV_T_NONE, nullptr, n2, t2, v2, n3, ZV_T_NONE, nullptr, 0);
}

// v starts at 0, so a read that writes nothing gives 0.
double var_real(const wchar_t* name) {
  double v = 0;
  zv_get_var(name, ZV_T_REAL, &v);
  return v;
}

// Enables the tiles of the stored or of the user-defined pattern.
void show_kind(ads_hdlg dlg, bool stored) {
  // The stored-pattern group (pick_hatch, patroon, schaal) and the user-defined group (faktor,
  // dubbel) always get opposite modes, so only one group can be edited at a time.
  const short on = stored ? MODE_ENABLE : MODE_DISABLE, off = stored ? MODE_DISABLE : MODE_ENABLE;
  for (const wchar_t* key : {L"pick_hatch", L"patroon", L"schaal"}) ads_mode_tile(dlg, key, on);
  for (const wchar_t* key : {L"faktor", L"dubbel"}) ads_mode_tile(dlg, key, off);
}

// Shared action of both radio buttons. A tile with key stored_hatch selects the stored kind; any
// other key (user_hatch) selects the user-defined kind.
void on_kind(ads_callback_packet* p) {
  wchar_t key[32] = L"";
  ads_get_attr_string(p->tile, L"key", key, 32);
  show_kind(p->dialog, wcscmp(key, L"stored_hatch") == 0);
}

// The picker opens on the name now in the tile. The tile changes only when the picker returns 0.
void on_pick_pattern(ads_callback_packet* p) {
  wchar_t name[TEK_PATTERN_NAME_LEN] = L"";
  ads_get_tile(p->dialog, L"patroon", name, TEK_PATTERN_NAME_LEN);
  if (tek_hatch_pattern_pick_dialog(name) == 0) ads_set_tile(p->dialog, L"patroon", name);
}

// Status 101 makes tek_hatch_settings_dialog let the user pick a hatch and then reopen the dialog
// at the saved position.
void on_select_hatch(ads_callback_packet* p) { ads_done_positioned_dialog(p->dialog, 101, &g_pos_x, &g_pos_y); }

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// Returns false so that each check in accept can refuse, focus the tile and keep the dialog open
// in one statement.
bool focus(ads_hdlg dlg, const wchar_t* key) {
  ads_mode_tile(dlg, key, MODE_SETFOCUS);
  return false;
}

// Checks every tile and only then sets the variables.
bool accept(ads_hdlg dlg) {
  wchar_t kind[8] = L"";
  ads_get_tile(dlg, L"stored_hatch", kind, 8);
  wchar_t name[TILE_STR_LIMIT + 1] = L"";
  // "1" means the stored-pattern radio button is on.
  if (wcscmp(kind, L"1") == 0) {
    ads_get_tile(dlg, L"patroon", name, TILE_STR_LIMIT + 1);
    zv_trim(name);
    if (!name[0]) {
      box(1, ZV_T_NONE, nullptr, 35, 0);
      return focus(dlg, L"patroon");
    }
    TekPatternName* names = nullptr;
    int32_t count = 0;
    // When ACAD.PAT is not found, tek_hatch_pattern_names has already shown its own box. The
    // dialog then stays open with the focus unchanged.
    if (tek_hatch_pattern_names(&names, &count) != 0) return false;
    bool found = false;
    // The list holds upper-case names, and the comparison ignores case, so a typed "ansi31"
    // matches "ANSI31".
    for (int32_t i = 0; i < count && !found; ++i) found = wcscasecmp(names[i], name) == 0;
    free(names);
    if (!found) {
      box(1, ZV_T_STRING, name, 37, 38);
      return focus(dlg, L"patroon");
    }
  } else {
    // "U" is one of the names tek_hatch_is_user recognises, so init shows the user-defined kind on
    // the next opening.
    wcscpy(name, L"U");
  }
  double scale = 0, angle = 0, space = 0;
  int32_t crossed = 0;
  // The checks run in tile order. The first tile that fails gets the focus, and no variable is
  // set. The disabled group's tiles are checked as well.
  if (zv_tile_get_checked(dlg, L"schaal", ZV_T_REAL, ZV_RULE_POSITIVE, &scale) != 0) return focus(dlg, L"schaal");
  if (zv_tile_get_checked(dlg, L"hoek", ZV_T_REAL, ZV_RULE_ANY, &angle) != 0) return focus(dlg, L"hoek");
  if (zv_tile_get_checked(dlg, L"faktor", ZV_T_REAL, ZV_RULE_POSITIVE, &space) != 0) return focus(dlg, L"faktor");
  if (zv_tile_get_checked(dlg, L"dubbel", ZV_T_LONG, ZV_RULE_ANY, &crossed) != 0) return focus(dlg, L"dubbel");
  // The tile shows the angle in the drawing's angle units (see init), and this turns it back
  // before HPANG is set.
  zv_angle_from_aunits(angle);
  // Any non-zero entry is stored as 1; for example, 5 becomes 1.
  crossed = crossed != 0 ? 1 : 0;
  zv_set_var(L"HPNAME", ZV_T_STRING, name);
  zv_set_var(L"HPSCALE", ZV_T_REAL, &scale);
  zv_set_var(L"HPANG", ZV_T_REAL, &angle);
  zv_set_var(L"HPSPACE", ZV_T_REAL, &space);
  zv_set_var(L"HPDOUBLE", ZV_T_SHORT, &crossed);
  return true;
}

void on_accept(ads_callback_packet* p) {
  // A refused check leaves the dialog open, with the focus already on the refused tile.
  if (accept(p->dialog)) ads_done_positioned_dialog(p->dialog, DLGOK, &g_pos_x, &g_pos_y);
}

void init(ads_hdlg dlg, bool nested) {
  zv_dcl_label(dlg, 3, 55, tek_host_release_name);
  wchar_t name[TILE_STR_LIMIT + 1] = L"";
  zv_get_var(L"HPNAME", ZV_T_STRING, name);
  // An empty HPNAME, or a user name such as "_USER", opens with the user-defined kind. The patroon
  // tile still shows that name, but the tile is disabled.
  const bool stored = name[0] && !tek_hatch_is_user(name);
  ads_set_tile(dlg, stored ? L"stored_hatch" : L"user_hatch", L"1");
  show_kind(dlg, stored);
  ads_set_tile(dlg, L"patroon", name);
  tek_tile_set_length(dlg, L"schaal", var_real(L"HPSCALE"));
  // This is the inverse of the conversion in accept, so an unchanged angle goes back to HPANG as
  // it was read.
  double angle = var_real(L"HPANG");
  zv_angle_to_aunits(angle);
  tek_tile_set_length(dlg, L"hoek", angle);
  tek_tile_set_length(dlg, L"faktor", var_real(L"HPSPACE"));
  int32_t crossed = 0;
  zv_get_var(L"HPDOUBLE", ZV_T_SHORT, &crossed);
  wchar_t text[16];
  _snwprintf_s(text, 16, _TRUNCATE, L"%d", crossed);
  ads_set_tile(dlg, L"dubbel", text);
  ads_action_tile(dlg, L"stored_hatch", on_kind);
  ads_action_tile(dlg, L"user_hatch", on_kind);
  ads_action_tile(dlg, L"pick_hatch", on_pick_pattern);
  ads_action_tile(dlg, L"sel_hatch", on_select_hatch);
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"accept", on_accept);
  // The drawing cannot be picked from while another dialog stays open.
  if (nested) ads_mode_tile(dlg, L"sel_hatch", MODE_DISABLE);
}

// Takes the settings of a hatch the user picks; Enter or Esc returns.
void take_from_hatch() {
  // Repeats until a hatch is taken or zv_entsel fails on Enter or Esc. A picked object of another
  // type shows box 89/90 and asks again.
  for (;;) {
    EntityName ent;
    if (zv_entsel(tek_text(kMsg, 88).c_str(), &ent, nullptr, nullptr) != 0) return;
    resbuf* data = zv_entget_app(ent, L"ACAD");
    if (!data) continue;
    const wchar_t* type = L"";
    const wchar_t* pattern = nullptr;
    // size starts at -1, so a hatch without group 41 changes neither HPSCALE nor HPSPACE.
    double size = -1, angle = 0;
    int32_t crossed = 0;
    for (resbuf* rb = data; rb; rb = rb->rbnext) {
      // These are the HATCH DXF groups: 0 entity type, 2 pattern name, 41 scale or spacing, 52
      // angle, 77 double flag.
      if (rb->restype == 0) type = rb->resval.rstring;
      else if (rb->restype == 2) pattern = rb->resval.rstring;
      else if (rb->restype == 41) size = rb->resval.rreal;
      else if (rb->restype == 52) angle = rb->resval.rreal;
      else if (rb->restype == 77) crossed = rb->resval.rint;
    }
    if (wcscmp(type, L"HATCH") != 0) {
      box(1, ZV_T_NONE, nullptr, 89, 90);
      acutRelRb(data);
      continue;
    }
    if (pattern) {
      // For a user-defined pattern, group 41 is the line spacing. For example, "_USER" with 41 =
      // 2.5 sets HPSPACE to 2.5 together with HPDOUBLE. For a stored pattern, group 41 is the
      // scale.
      if (tek_hatch_is_user(pattern)) {
        if (size > 0) zv_set_var(L"HPSPACE", ZV_T_REAL, &size);
        zv_set_var(L"HPDOUBLE", ZV_T_SHORT, &crossed);
      } else if (size > 0) {
        zv_set_var(L"HPSCALE", ZV_T_REAL, &size);
      }
      zv_set_var(L"HPANG", ZV_T_REAL, &angle);
      zv_set_var(L"HPNAME", ZV_T_STRING, pattern);
    }
    acutRelRb(data);
    return;
  }
}

// The list of ACAD.PAT's pattern names being read.
struct NameList {
  TekPatternName* names = nullptr;
  int32_t count = 0;
  // Converts an ANSI name to wide text, then trims it. An empty, too-long or unconvertible name is
  // dropped, and so is one whose realloc fails; the list gathered so far stays intact. A name that
  // is kept is appended in upper case.
  void add(const char* name) {
    wchar_t wide[TEK_TEXT_LEN] = L"";
    if (MultiByteToWideChar(CP_ACP, 0, name, -1, wide, TEK_TEXT_LEN) <= 0) return;
    zv_trim(wide);
    // The record holds 30 characters: a longer name cannot be kept whole.
    if (!wide[0] || wcslen(wide) >= TEK_PATTERN_NAME_LEN) return;
    void* grown = realloc(names, sizeof(TekPatternName) * size_t(count + 1));
    if (!grown) return;
    names = static_cast<TekPatternName*>(grown);
    wchar_t* slot = names[count++];
    wcscpy(slot, wide);
    for (wchar_t* c = slot; *c; ++c) *c = wchar_t(towupper(wint_t(*c)));
  }
};

}  // namespace

int tek_hatch_is_user(const wchar_t* name) {
  if (!name) return 0;
  return wcscasecmp(name, L"U") == 0 || wcscasecmp(name, L"_U") == 0 || wcscasecmp(name, L"USER") == 0 ||
                 wcscasecmp(name, L"_USER") == 0
             ? 1
             : 0;
}

int tek_hatch_is_solid(const wchar_t* name) {
  return name && (wcscasecmp(name, L"SOLID") == 0 || wcscasecmp(name, L"_SOLID") == 0) ? 1 : 0;
}

int tek_hatch_pattern_names(TekPatternName** names, int32_t* count) {
  *names = nullptr;
  *count = 0;
  wchar_t path[ZV_PATH_LEN] = L"";
  if (zv_find_block_file(L"ACAD.PAT", nullptr, path, 0) != 0) {
    box(1, ZV_T_NONE, nullptr, 33, 34);
    return 1;
  }
  // A file that is found but cannot be opened gives 0 with an empty list, the same as a file
  // without patterns.
  FILE* f = _wfopen(path, L"rb");
  if (!f) return 0;
  NameList list;
  char line[101];
  // Reads lines of up to 100 bytes. A pattern header starts with '*', and its name ends at the
  // first comma or the line end. For example, "*ANSI31, text" gives "ANSI31".
  while (fgets(line, sizeof line, f)) {
    const size_t len = strlen(line);
    // false when the buffer filled before a newline. At end of file without a newline, the skip
    // below reads nothing more.
    const bool whole = len > 0 && line[len - 1] == '\n';
    if (line[0] == '*') {
      char* end = line + 1;
      while (*end && *end != ',' && *end != '\r' && *end != '\n') ++end;
      *end = '\0';
      list.add(line + 1);
    }
    // The rest of a line longer than the buffer is no new line.
    if (!whole) {
      int c;
      while ((c = fgetc(f)) != EOF && c != '\n') {
      }
    }
  }
  fclose(f);
  *names = list.names;
  *count = list.count;
  return 0;
}

int tek_hatch_settings_dialog() {
  // Computed once, before the dialog of this call is opened, so reopening after a hatch pick keeps
  // the same answer.
  const bool nested = zv_dialog_active() != 0;
  for (;;) {
    ads_hdlg dlg = nullptr;
    if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_pos_x, g_pos_y, &dlg) != RTNORM || !dlg)
      return tek_dialog_failed(kDialog);
    TekDclScope dclScope(dlg);
    init(dlg, nested);
    int status = DLGCANCEL;
    ads_start_dialog(dlg, &status);
    dclScope.end();
    // OK gives 0. Status 101 (sel_hatch) takes settings from a hatch and loops. Any other status
    // gives 1.
    if (status == DLGOK) return 0;
    if (status != 101) return 1;
    // init of the next pass reads the variables again, so the settings taken from the hatch appear
    // in the reopened dialog.
    take_from_hatch();
  }
}

int tek_hatch_current_settings(const EntityName& boundary, const wchar_t* layer) {
  wchar_t name[TEK_TEXT_LEN] = L"";
  zv_get_var(L"HPNAME", ZV_T_STRING, name);
  // This amounts to an empty HPNAME, which is refused with box 35/36.
  if (!tek_hatch_is_user(name) && !name[0]) {
    box(1, ZV_T_NONE, nullptr, 35, 36);
    return 1;
  }
  // The number of Enters that accept the default answers to HATCH's questions before the objects
  // are given: 1 for SOLID, 4 for the user-defined pattern, and 3 for the other stored patterns.
  const int answers = tek_hatch_is_solid(name) ? 1 : tek_hatch_is_user(name) ? 4 : 3;
  zv_layer_set_current(layer, 0, nullptr, 0);
  EntityName before, after;
  // The newest entity before and after the command. If it is unchanged, HATCH made nothing, and
  // the result is 1.
  tek_last_entity(before);
  ads_name set;
  zv_ename_to_ads(boundary, set);
  resbuf* list = acutBuildList(RTSTR, L"_.HATCH", 0);
  resbuf* tail = list;
  // For a user-defined pattern the list becomes _.HATCH, "", "", "", "", then the boundary set,
  // then a final "" that ends the selection.
  for (int i = 0; i < answers; ++i) tail = tail->rbnext = acutBuildList(RTSTR, L"", 0);
  tail->rbnext = acutBuildList(RTPICKS, set, RTSTR, L"", 0);
  acedCmdS(list);
  acutRelRb(list);
  tek_last_entity(after);
  return zv_ename_equal(before, after) ? 1 : 0;
}

void tek_hatch_dialog_forget() {
  // With -1 the next dialog opens at its default position.
  g_pos_x = -1;
  g_pos_y = -1;
}
