// The LISP support functions of the drafting module (see tek_lisp.h): the
// frame of a LISP command (t:init ... t:exit) with its list of saved system
// variables, input tests, string and angle helpers, scale data, layer save
// and restore, automatic saving, the screen menu and t:catch.
//
// The saved system variables are one module-wide list shared by t:init,
// s:svar and t:exit: t:exit sets them back oldest first and empties it.
// autosave keeps its own CMDECHO apart, so that a save in the middle of a
// LISP command never gives back what that command changed.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "core/tek_lisp.h"
#include "core/tek_lisp_args.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "win32/files.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_dcllist.h"
#include "zv_debug.h"
#include "zv_hostenv.h"
#include "zv_path.h"
#include "zv_savevars.h"
#include "zv_text.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

// One saved system variable: its name and the value before the change
// (any type the host answers: real, integer, text, point, long ...).
struct SavedVar {
  std::wstring name;
  resbuf* value;  // heap item (text values owned by it)
};
std::vector<SavedVar>& saved() {
  static std::vector<SavedVar> list;
  return list;
}

// Appends name's current value to the saved list and sets it to value.
void save_and_set(const wchar_t* name, const resbuf* value) {
  resbuf* old = acutNewRb(RTNONE);
  if (old && acedGetVar(name, old) == RTNORM) saved().push_back({name, old});
  else acutRelRb(old);
  acedSetVar(name, value);
}

void save_and_set_int(const wchar_t* name, int value) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(value);
  save_and_set(name, &rb);
}

int var_int(const wchar_t* name, int def) {
  int32_t v = def;
  return zv_get_var(name, ZV_T_SHORT, &v, 0) == 0 ? v : def;
}

std::wstring var_text(const wchar_t* name) {
  resbuf rb{};
  if (acedGetVar(name, &rb) != RTNORM) return L"";
  std::wstring s;
  if (rb.restype == RTSTR && rb.resval.rstring) s = rb.resval.rstring;
  if (rb.restype == RTSTR) std::free(rb.resval.rstring);
  return s;
}

// A LISP symbol as text; false when it holds no text.
bool sym_text(const wchar_t* name, std::wstring& out) {
  resbuf* v = nullptr;
  acedGetSym(name, &v);
  bool ok = v && v->restype == RTSTR && v->resval.rstring;
  if (ok) out = v->resval.rstring;
  acutRelRb(v);
  return ok;
}

void put_text(const wchar_t* name, const std::wstring& value) {
  zv_lisp_put_sym(name, ZV_T_STRING, value.c_str());
}

std::wstring upper(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(towupper(c));
  return s;
}

bool file_exists(const std::wstring& path) {
  DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Asks a string without spaces (the host's 128 characters at most);
// RTNORM, RTCAN or RTERROR as the host answers.
int ask(const std::wstring& prompt, std::wstring& answer) {
  wchar_t buf[TEK_LISP_ANSWER_LEN] = L"";
  acutPrintf(L"\n");
  int rc = acedGetString(0, prompt.c_str(), buf);
  answer = buf;
  return rc;
}

// Message 8/n used as a format with typed values, printed after a line feed.
void print_formatted(int number, const ArvFmtArg* args, size_t count) {
  wchar_t format[TEK_LISP_TEXT_LEN] = L"";
  zv_read_textline(format, 8, number);
  acutPrintf(L"\n%s", arv_format_checked(format, args, count).c_str());
}

// The screen menu while a question waits ("S=ARVM.<name>"; "S=" after).
void screen_menu(const wchar_t* name) {
  std::wstring cmd = L"S=";
  if (name && *name) cmd += std::wstring(L"ARVM.") + name;
  acedMenuCmd(cmd.c_str());
}

// The header of a LISP command: #prgnm, #relnm, the text screen or a line
// feed, message 8/28 without its last character as the format of program
// and release, #TIJD and #DATUM when not set.
void print_head(const wchar_t* program, const wchar_t* release) {
  put_text(L"#prgnm", program);
  put_text(L"#relnm", release);
  if (tek_cfg_screen_count() == 2) acedTextPage();
  else acutPrintf(L"\n");
  wchar_t format[TEK_LISP_TEXT_LEN] = L"";
  zv_read_textline(format, 8, 28);
  size_t n = wcslen(format);
  if (n) format[n - 1] = L'\0';
  const ArvFmtArg args[] = {ArvFmtArg::ofWStr(program), ArvFmtArg::ofWStr(release)};
  acutPrintf(L"%s\n", arv_format_checked(format, args, 2).c_str());
  std::wstring ignored;
  if (!sym_text(L"#TIJD", ignored)) put_text(L"#TIJD", zv_time_text());
  if (!sym_text(L"#DATUM", ignored)) put_text(L"#DATUM", zv_date_text());
}

// The dimension-marker block MTPUNT from the block file of the current
// MaatvoeringsBlok setting, when the drawing has none.
void ensure_marker_block() {
  resbuf* found = acdbTblSearch(L"BLOCK", L"MTPUNT", 0);
  if (found) {
    acutRelRb(found);
    return;
  }
  // Block drawings are DXF files here, where the host reads DWG: the name
  // goes without its extension, so that the search adds the one installed.
  static const wchar_t* const kFiles[] = {L"BOL", L"SCHRAP", L"CIRKEL"};
  int which = tek_cfg_dim_block();
  if (which < 0 || which > 2) which = 0;
  wchar_t path[ZV_PATH_LEN] = L"";
  if (zv_find_block_file(kFiles[which], L"DXF", path, 1) != 0) return;
  std::wstring def = std::wstring(L"MTPUNT=") + path;
  zv_block_ensure(def.c_str());
}

// The menu boxes of t:ktest: 4 to 13 cleared, the choices in 4, 6, 8 ...
void fill_menu_boxes(const std::vector<std::wstring>& choices) {
  for (int box = 4; box <= 13; ++box) acedGrText(box, L"", -1);
  int box = 4;
  for (const std::wstring& c : choices) {
    if (box > 13) break;
    acedGrText(box, c.c_str(), -1);
    box += 2;
  }
}

// The choices of a list argument, upper-cased.
std::vector<std::wstring> upper_all(std::vector<std::wstring> v) {
  for (std::wstring& s : v) s = upper(s);
  return v;
}

}  // namespace

// ---------------------------------------------------------------------------
// Saved system variables.

void tek_lisp_saved_vars_restore() {
  std::vector<SavedVar> list;
  list.swap(saved());
  for (SavedVar& v : list) {
    acedSetVar(v.name.c_str(), v.value);
    acutRelRb(v.value);
  }
}

void tek_lisp_saved_vars_forget() {
  for (SavedVar& v : saved()) acutRelRb(v.value);
  saved().clear();
}

// ---------------------------------------------------------------------------
// Files.

// (t:opnf2dr path1 path2): the first of the two files that exists, or nil.
int tek_lisp_opnf2dr() {
  TekLispArgs a(13);
  if (!a.check("SS")) return RTNORM;
  std::wstring p1 = a.text(0), p2 = a.text(1);
  if (file_exists(p1)) return acedRetStr(p1.c_str());
  if (file_exists(p2)) return acedRetStr(p2.c_str());
  return acedRetNil();
}

// (t:lspnam name extension): the LISP file below %ZVD%\ZV\QV<c>\ or
// %ZVD%\ZV\QVA\, or nil.
int tek_lisp_lspnam() {
  TekLispArgs a(12);
  if (!a.check("SS")) return RTNORM;
  std::wstring name = upper(a.text(0)), ext = upper(a.text(1));
  if (name.compare(0, 3, L"QVB") == 0)
    zv_debug_print(L"En nu had er eigenlijk een betonroutine geladen moeten gaan worden\n");
  const wchar_t* env = _wgetenv(L"ZVD");
  std::wstring base = env ? env : L"";
  std::wstring third = name.size() > 2 ? name.substr(2, 1) : L"";
  std::wstring pathA = base + L"/ZV/QV" + third + L"/" + name + ext;
  std::wstring pathB = base + L"/ZV/QVA/" + name + ext;
  if (file_exists(pathA)) return acedRetStr(pathA.c_str());
  if (file_exists(pathB)) return acedRetStr(pathB.c_str());
  return acedRetNil();
}

// ---------------------------------------------------------------------------
// Numbers and texts.

// (t:rad degrees): the angle in radians; further arguments are ignored.
int tek_lisp_rad() {
  TekLispArgs a(16);
  if (!a.check("N")) return RTNORM;
  return acedRetReal(a.number(0) * M_PI / 180.0);
}

// (t:graden radians): the angle in degrees.
int tek_lisp_graden() {
  TekLispArgs a(17);
  if (!a.check("N")) return RTNORM;
  return acedRetReal(a.number(0) * 180.0 / M_PI);
}

// (t:maklen text n): the text padded with blanks to n characters.
int tek_lisp_maklen() {
  TekLispArgs a(14);
  if (!a.check("SI")) return RTNORM;
  std::wstring s = a.text(0);
  long n = a.integer(1);
  if (n > 0 && s.size() < static_cast<size_t>(n)) s.append(static_cast<size_t>(n) - s.size(), L' ');
  return acedRetStr(s.c_str());
}

// (t:beplen text): the text without leading and trailing blanks (tabs are
// kept); an empty text stays empty.
int tek_lisp_beplen() {
  TekLispArgs a(15);
  if (!a.check("S")) return RTNORM;
  std::wstring s = a.text(0);
  size_t b = s.find_first_not_of(L' ');
  if (b == std::wstring::npos) return acedRetStr(L"");
  size_t e = s.find_last_not_of(L' ');
  return acedRetStr(s.substr(b, e - b + 1).c_str());
}

// (pos text): the zero-based position of the first ",", or nil.
int tek_lisp_pos() {
  TekLispArgs a(35);
  if (!a.check("S")) return RTNORM;
  if (a.count() != 1) return a.wrong(TEK_LISP_WRONG_TYPE);
  size_t p = a.text(0).find(L',');
  return p == std::wstring::npos ? acedRetNil() : acedRetInt(static_cast<int>(p));
}

// (t:trans point system): the point from the UCS to the world ("W") or
// from the world to the UCS (any other system); unchanged while WORLDUCS
// is 1. A 2D point gets z = 0.
int tek_lisp_trans() {
  TekLispArgs a(32);
  if (!a.check("PS")) return RTNORM;
  ads_point p = {0.0, 0.0, 0.0};
  a.point(0, p);
  if (var_int(L"WORLDUCS", 1) == 0) {
    resbuf world{}, ucs{};
    world.restype = ucs.restype = RTSHORT;
    world.resval.rint = 0;
    ucs.resval.rint = 1;
    bool toWorld = upper(a.text(1)) == L"W";
    ads_point out;
    if (acedTrans(p, toWorld ? &ucs : &world, toWorld ? &world : &ucs, 0, out) == RTNORM)
      p[0] = out[0], p[1] = out[1], p[2] = out[2];
  }
  return acedRetPoint(p);
}

// ---------------------------------------------------------------------------
// Input tests.

// (t:stest prompt default choice1 choice2): an upper-cased answer equal to
// one of the two choices, the default for Enter, nil when cancelled.
int tek_lisp_stest() {
  TekLispArgs a(21);
  if (!a.check("SSSS")) return RTNORM;
  std::wstring c1 = a.text(2), c2 = a.text(3);
  for (;;) {
    std::wstring answer;
    if (ask(a.text(0), answer) != RTNORM) return acedRetNil();
    if (answer.empty()) return acedRetStr(a.text(1).c_str());
    answer = upper(answer);
    if (answer == c1 || answer == c2) return acedRetStr(answer.c_str());
    const ArvFmtArg args[] = {ArvFmtArg::ofWStr(c1.c_str()), ArvFmtArg::ofWStr(c2.c_str())};
    acutPrintf(L"\n");
    print_formatted(22, args, 2);
  }
}

// (t:gtest prompt default minimum maximum): an integer within the bounds,
// the default for Enter, nil when cancelled.
int tek_lisp_gtest() {
  TekLispArgs a(23);
  if (!a.check("SIII")) return RTNORM;
  long def = a.integer(1), lo = a.integer(2), hi = a.integer(3);
  for (;;) {
    int value = 0;
    acutPrintf(L"\n");
    int rc = acedGetInt(a.text(0).c_str(), &value);
    if (rc == RTNONE) return acedRetInt(static_cast<int>(def));
    if (rc != RTNORM) return acedRetNil();
    if (value >= lo && value <= hi) return acedRetInt(value);
    const ArvFmtArg args[] = {ArvFmtArg::ofInt(static_cast<int32_t>(lo)),
                              ArvFmtArg::ofInt(static_cast<int32_t>(hi))};
    acutPrintf(L"\n");
    print_formatted(24, args, 2);
    acutPrintf(L"\n");
  }
}

// (t:ltest prompt choices): one of the upper-cased choices; Enter gives the
// first, nil when cancelled.
int tek_lisp_ltest() {
  TekLispArgs a(33);
  std::vector<std::wstring> choices;
  if (!a.check("SL") || !a.strings(1, choices)) return RTNORM;
  choices = upper_all(choices);
  std::wstring line;
  for (const std::wstring& c : choices) line += c + L" ";
  for (;;) {
    std::wstring answer;
    if (ask(a.text(0), answer) != RTNORM) return acedRetNil();
    if (answer.empty()) return choices.empty() ? acedRetStr(L"") : acedRetStr(choices[0].c_str());
    answer = upper(answer);
    for (const std::wstring& c : choices)
      if (c == answer) return acedRetStr(c.c_str());
    const ArvFmtArg args[] = {ArvFmtArg::ofWStr(line.c_str())};
    acutPrintf(L"\n");
    print_formatted(34, args, 1);
  }
}

// (t:ktest prompt choices): a choice by its number or by its beginning
// from the screen menu ZVKTEST; an unknown answer is returned upper-cased.
int tek_lisp_ktest() {
  TekLispArgs a(26);
  std::vector<std::wstring> choices;
  if (!a.check("SL") || !a.strings(1, choices)) return RTNORM;
  choices = upper_all(choices);
  int32_t echo = 1;
  zv_set_var(L"MENUECHO", ZV_T_SHORT, &echo);
  screen_menu(L"ZVKTEST");
  fill_menu_boxes(choices);
  std::wstring answer;
  int rc = ask(a.text(0), answer);
  screen_menu(nullptr);
  echo = 0;
  zv_set_var(L"MENUECHO", ZV_T_SHORT, &echo);
  if (rc != RTNORM) return acedRetNil();
  if (answer.empty()) return acedRetStr(L"");
  wchar_t* end = nullptr;
  long n = wcstol(answer.c_str(), &end, 10);
  if (end && !*end && n > 0) {
    if (static_cast<size_t>(n) > choices.size()) return acedRetStr(L"");
    return acedRetStr(choices[static_cast<size_t>(n) - 1].c_str());
  }
  answer = upper(answer);
  for (const std::wstring& c : choices)
    if (c.compare(0, answer.size(), answer) == 0) return acedRetStr(c.c_str());
  return acedRetStr(answer.c_str());
}

// (rsnap): a reference point, then a point with a rubber band from it while
// the running object snaps are off; nil when either is not given.
int tek_lisp_rsnap() {
  wchar_t prompt[TEK_LISP_TEXT_LEN] = L"";
  ads_point ref, pt;
  zv_read_textline(prompt, 8, 37);
  if (acedGetPoint(nullptr, prompt, ref) != RTNORM) return acedRetNil();
  zv_osmode_save_off();
  zv_read_textline(prompt, 8, 38);
  int rc = acedGetPoint(ref, prompt, pt);
  zv_osmode_restore();
  return rc == RTNORM ? acedRetPoint(pt) : acedRetNil();
}

// ---------------------------------------------------------------------------
// The frame of a LISP command.

// (t:head program release): the header line.
int tek_lisp_head() {
  TekLispArgs a(27);
  if (!a.check("SS")) return RTNORM;
  print_head(a.text(0).c_str(), a.text(1).c_str());
  return acedRetVoid();
}

// (t:init program release): quiet system variables, the UNDO mark, the
// scale variables, the saved layer, variable text height, the header and
// the dimension-marker block.
int tek_lisp_init() {
  TekLispArgs a(30);
  bool ok = a.check("SS");
  if (ok) {
    for (const wchar_t* v : {L"CMDECHO", L"BLIPMODE", L"ATTDIA"}) save_and_set_int(v, 0);
    int32_t undo = 1;
    if (zv_lisp_get_sym(L"#undof", ZV_T_SHORT, &undo, 0) != 0) undo = 1;
    if (undo != 0) {
      int32_t one = 1;
      zv_lisp_put_sym(L"#UMark", ZV_T_SHORT, &one);
      acedCommandS(RTSTR, L"_.UNDO", RTSTR, L"_M", RTNONE);
    }
    QVADefStruct* rec = tek_drawing_data();
    if (rec) {
      double r = 0.0;
      int32_t i = 0;
      if (zv_lisp_get_sym(L"#SCL", ZV_T_REAL, &r, 0) != 0) zv_lisp_put_sym(L"#SCL", ZV_T_REAL, &rec->workingScale);
      if (zv_lisp_get_sym(L"#USF", ZV_T_REAL, &r, 0) != 0) zv_lisp_put_sym(L"#USF", ZV_T_REAL, &rec->dimScale);
      if (zv_lisp_get_sym(L"#UVM", ZV_T_REAL, &r, 0) != 0) zv_lisp_put_sym(L"#UVM", ZV_T_REAL, &rec->unitFactor);
      if (zv_lisp_get_sym(L"#PAC", ZV_T_SHORT, &i, 0) != 0) zv_lisp_put_sym(L"#PAC", ZV_T_SHORT, &rec->unitIndex);
    }
    put_text(L"#laag", var_text(L"CLAYER"));
    zv_textstyle_reset();
    print_head(a.text(0).c_str(), a.text(1).c_str());
  }
  ensure_marker_block();
  if (ok) acedRetVoid();
  return RTNORM;
}

// (t:exit): the saved layer, #UMark nil, variable text height, the closing
// UNDO mark and every saved system variable back.
int tek_lisp_exit() {
  std::wstring layer;
  if (sym_text(L"#laag", layer)) zv_set_var(L"CLAYER", ZV_T_STRING, layer.c_str());
  zv_lisp_put_sym(L"#UMark", ZV_T_NIL, nullptr);
  zv_textstyle_reset();
  acedCommandS(RTSTR, L"_.UNDO", RTSTR, L"_M", RTNONE);
  tek_lisp_saved_vars_restore();
  return acedRetVoid();
}

// (s:svar name value): saves the variable's value in the list and sets it.
int tek_lisp_svar() {
  TekLispArgs a(31);
  if (!a.check("S*")) return RTNORM;
  const resbuf* value = a.raw(1);
  switch (value->restype) {
    case RTREAL: case RTSHORT: case RTSTR: case RTENAME: case RT3DPOINT: case RTLONG: break;
    default: zv_debug_print(L"Sorry, type %d not implemented yet!\n", static_cast<int>(value->restype));
  }
  resbuf one = *value;
  one.rbnext = nullptr;
  save_and_set(a.text(0).c_str(), &one);
  return acedRetVoid();
}

// (t:savepos) and (t:restpos): the cursor of a second screen.
int tek_lisp_savepos() {
  if (tek_cfg_screen_count() == 2) acutPrintf(L"%c[s", 27);
  return acedRetVoid();
}
int tek_lisp_restpos() {
  if (tek_cfg_screen_count() == 2) acutPrintf(L"%c[u", 27);
  return acedRetVoid();
}

// (s:menubox box text): a screen-menu box.
int tek_lisp_menubox() {
  TekLispArgs a(25);
  if (!a.check("IS")) return RTNORM;
  acedGrText(static_cast<int>(a.integer(0)), a.text(1).c_str(), -1);
  return acedRetVoid();
}

// (t:dnam): #DWG = the drawing's file name.
int tek_lisp_dnam() {
  std::wstring name = var_text(L"DWGNAME");
  size_t slash = name.find_last_of(L"\\/:");
  if (slash != std::wstring::npos) name = name.substr(slash + 1);
  put_text(L"#DWG", name);
  return acedRetVoid();
}

// (datum): #datum and #tijd from CDATE.
int tek_lisp_datum() {
  double cdate = 0.0;
  if (zv_get_var(L"CDATE", ZV_T_REAL, &cdate, 0) == 0) {
    wchar_t date[11], time[9];
    zv_cdate_split(date, time, cdate);
    put_text(L"#datum", date);
    put_text(L"#tijd", time);
  }
  return acedRetVoid();
}

// (autosave): saves the drawing as <TEMPPREFIX>AUTOSAVE.DWG when more whole
// minutes than AutoSaveTijd have passed since the last automatic save.
int tek_lisp_autosave() {
  int minutes = tek_cfg_autosave_minutes();
  double last = 0.0, now = 0.0;
  if (zv_lisp_get_sym(L"#zvav", ZV_T_REAL, &last, 0) != 0) last = 0.0;
  zv_get_var(L"DATE", ZV_T_REAL, &now, 0);
  double passed = std::trunc((now - last) * 1440.0);
  if (minutes == 0 || !(passed > minutes)) return acedRetVoid();
  std::wstring path = var_text(L"TEMPPREFIX") + L"AUTOSAVE.DWG";
  const ArvFmtArg args[] = {ArvFmtArg::ofWStr(path.c_str())};
  print_formatted(36, args, 1);
  // Only the CMDECHO of this save comes back afterwards: the variables a
  // running LISP command saved stay as it set them until its t:exit.
  int32_t echo = var_int(L"CMDECHO", 1);
  int32_t zero = 0;
  zv_set_var(L"CMDECHO", ZV_T_SHORT, &zero);
  if (file_exists(path))
    acedCommandS(RTSTR, L"_.SAVE", RTSTR, path.c_str(), RTSTR, L"_Y", RTNONE);
  else
    acedCommandS(RTSTR, L"_.SAVE", RTSTR, path.c_str(), RTNONE);
  zv_set_var(L"CMDECHO", ZV_T_SHORT, &echo);
  zv_lisp_put_sym(L"#zvav", ZV_T_REAL, &now);
  return acedRetVoid();
}

// ---------------------------------------------------------------------------
// Scale data and layers.

// (getscale): the record's scales and unit in the LISP variables.
int tek_lisp_getscale() {
  if (QVADefStruct* rec = tek_drawing_data()) {
    zv_lisp_put_sym(L"#SCL", ZV_T_REAL, &rec->workingScale);
    zv_lisp_put_sym(L"#HSCL", ZV_T_REAL, &rec->mainScale);
    zv_lisp_put_sym(L"#UNA", ZV_T_STRING, rec->unitName);
    zv_lisp_put_sym(L"#UVM", ZV_T_REAL, &rec->unitFactor);
    zv_lisp_put_sym(L"#PAC", ZV_T_SHORT, &rec->unitIndex);
    zv_lisp_put_sym(L"#USF", ZV_T_REAL, &rec->dimScale);
  }
  return acedRetVoid();
}

// (t:read_vars): the LISP scale variables into the record (written to the
// drawing), #LTSC and #MPNT into the user settings.
int tek_lisp_read_vars() {
  EntityName carrier;
  if (zv_block_find_insert(TEK_CARRIER_BLOCK, &carrier) == 0) tek_drawing_data_read(carrier);
  if (QVADefStruct* rec = tek_drawing_data()) {
    double r = 0.0;
    int32_t i = 0;
    wchar_t text[TEK_UNIT_NAME_LEN] = L"";
    if (zv_lisp_get_sym(L"#HSCL", ZV_T_REAL, &r, 0) == 0) rec->mainScale = r;
    if (zv_lisp_get_sym(L"#SCL", ZV_T_REAL, &r, 0) == 0) rec->workingScale = r;
    if (zv_lisp_get_sym(L"#UVM", ZV_T_REAL, &r, 0) == 0) rec->unitFactor = r;
    if (zv_lisp_get_sym(L"#USF", ZV_T_REAL, &r, 0) == 0) rec->dimScale = r;
    if (zv_lisp_get_sym(L"#PAC", ZV_T_SHORT, &i, 0) == 0) rec->unitIndex = i;
    if (zv_lisp_get_sym(L"#UNA", ZV_T_STRING, text, TEK_UNIT_NAME_LEN) == 0)
      wcscpy(rec->unitName, text);
    tek_drawing_data_store();
  }
  double ltsc = 0.0;
  if (zv_lisp_get_sym(L"#LTSC", ZV_T_REAL, &ltsc, 0) == 0) tek_cfg_set_ltscale_factor(ltsc);
  std::wstring mpnt;
  if (sym_text(L"#MPNT", mpnt)) {
    wchar_t c = mpnt.empty() ? L'\0' : static_cast<wchar_t>(towupper(mpnt[0]));
    tek_cfg_set_dim_block(c == L'C' ? 2 : c == L'S' ? 1 : 0);
  }
  return acedRetVoid();
}

// (t:setlay layer): the layer made (when needed) and current; T or nil.
int tek_lisp_setlay() {
  TekLispArgs a(18);
  if (!a.check("S")) return RTNORM;
  int rc = acedCommandS(RTSTR, L"_.LAYER", RTSTR, L"_M", RTSTR, a.text(0).c_str(), RTSTR, L"", RTNONE);
  return rc == RTNORM ? acedRetT() : acedRetNil();
}

// (laagsave): #LAAG = CLAYER.
int tek_lisp_laagsave() {
  put_text(L"#LAAG", var_text(L"CLAYER"));
  return acedRetVoid();
}

// (laagrest): CLAYER = #laag when it holds a text.
int tek_lisp_laagrest() {
  std::wstring layer;
  if (sym_text(L"#laag", layer)) zv_set_var(L"CLAYER", ZV_T_STRING, layer.c_str());
  return acedRetVoid();
}

// (t:sellayer): a layer chosen in the table-selection dialog; "" when none.
int tek_lisp_sellayer() {
  wchar_t header[TEK_LISP_TEXT_LEN] = L"";
  wchar_t format[TEK_LISP_TEXT_LEN] = L"";
  zv_read_textline(format, 8, 40);
  const ArvFmtArg args[] = {ArvFmtArg::ofWStr(tek_host_release_name)};
  tek_copy_cut(header, TEK_LISP_TEXT_LEN, arv_format_checked(format, args, 1).c_str());
  wchar_t layer[ZV_NAME_LEN] = L"";
  std::wstring current = var_text(L"CLAYER");
  tek_copy_cut(layer, ZV_NAME_LEN, current.c_str());
  if (zv_table_select_run(L"LAYER", header, layer) != 0) return acedRetStr(L"");
  return acedRetStr(layer);
}

// ---------------------------------------------------------------------------
// (t:catch): the objects made since the last mark of #MARK.

int tek_lisp_catch() {
  resbuf* mark = nullptr;
  acedGetSym(L"#MARK", &mark);
  if (!mark || mark->restype == RTNIL) {
    acutRelRb(mark);
    zv_print_message(8, 20, ZV_T_NONE, nullptr);
    return acedRetNil();
  }
  // The names of the list (a single name counts as a list of one); a first
  // nil means "from the drawing's first entity on".
  std::vector<const resbuf*> items;
  bool fromStart = false;
  for (const resbuf* rb = mark; rb; rb = rb->rbnext) {
    if (rb->restype == RTLB || rb->restype == RTLE) continue;
    if (items.empty() && !fromStart && rb->restype == RTNIL) {
      fromStart = true;
      continue;
    }
    if (rb->restype == RTENAME) items.push_back(rb);
  }
  if (!fromStart && items.empty()) {
    acutRelRb(mark);
    zv_print_message(8, 20, ZV_T_NONE, nullptr);
    return acedRetNil();
  }
  int32_t left = static_cast<int32_t>(items.size()) - (fromStart ? 0 : 1);
  zv_print_message(8, 19, ZV_T_LONG, &left);
  acutPrintf(L"\n");

  ads_name ss = {0, 0};
  acedSSAdd(nullptr, nullptr, ss);
  ads_name ent = {0, 0};
  bool have = false;
  if (fromStart) {
    have = acdbEntNext(nullptr, ent) == RTNORM;
    if (have) acedSSAdd(ent, ss, ss);
  } else {
    ent[0] = items[0]->resval.rlname[0];
    ent[1] = items[0]->resval.rlname[1];
    have = true;
  }
  // The used mark leaves the list.
  size_t first = fromStart ? 0 : 1;
  if (first < items.size()) {
    resbuf* head = acutNewRb(RTLB);
    resbuf* tail = head;
    for (size_t k = first; k < items.size(); ++k) {
      tail->rbnext = acutNewRb(RTENAME);
      tail = tail->rbnext;
      tail->resval.rlname[0] = items[k]->resval.rlname[0];
      tail->resval.rlname[1] = items[k]->resval.rlname[1];
    }
    tail->rbnext = acutNewRb(RTLE);
    acedPutSym(L"#MARK", head);
    acutRelRb(head);
  } else {
    resbuf nil{};
    nil.restype = RTNIL;
    acedPutSym(L"#MARK", &nil);
  }
  acutRelRb(mark);
  ads_name next;
  while (have && acdbEntNext(ent, next) == RTNORM) {
    acedSSAdd(next, ss, ss);
    ent[0] = next[0];
    ent[1] = next[1];
  }
  if (var_text(L"CMDNAMES").empty()) {
    int32_t echo = var_int(L"CMDECHO", 1), zero = 0;
    zv_set_var(L"CMDECHO", ZV_T_SHORT, &zero);
    acedCommandS(RTSTR, L"_.SELECT", RTPICKS, ss, RTSTR, L"", RTNONE);
    zv_set_var(L"CMDECHO", ZV_T_SHORT, &echo);
  }
  return acedRetName(ss, RTPICKS);
}
