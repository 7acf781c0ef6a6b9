// qvaprrnv: the pile legend. Selected piles and sheet piles are counted per
// type and listed, in the dialog qva_print_renvooi, with their coordinates
// and their direction and distance seen from a base point, and written to a
// text file or a printer port ("LPT1" at first) in the drawing's
// precisions.
//
// Every catalogue text of the legend is a format of its own, and the
// coordinate and angle formats are themselves made from catalogue texts
// with the precisions; both steps go through the checked formatter, so a
// changed catalogue text can never read a value it was not given.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "foundations/tek_piles.h"
#include "platform/wfmt.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entrec.h"
#include "zv_file.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_hostenv.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_types.h"
#include "zv_values.h"
#include "win32/crt.h"

namespace {

const wchar_t kDialog[] = L"qva_print_renvooi";
// kTypeLen bounds the block type copied from each insert; kTargetLen bounds the output name, and
// on_target ignores any picked name this long or longer.
enum { kTypeLen = 38, kTargetLen = 260 };
constexpr double kTwoPi = 2 * M_PI;

// One selected insert. number comes from its PAALNR attribute and stays 0 when there is none;
// point is first the insertion point, then write_legend replaces it with the offset from the base
// point and fills angle.
struct LegendRecord {
  int32_t number;
  wchar_t type[kTypeLen];
  Point3 point;
  double angle;
  int32_t index;  // selection order, the last sort key
};

// baseAngle is kept in radians whatever unit is chosen; unit only changes how angles are shown and
// printed.
struct LegendSettings {
  double baseX = 0, baseY = 0, baseAngle = 0;
  int32_t printTotals = 0, printCoords = 1, printAngles = 1;
  int32_t unit = 0;  // 0 grads, 1 decimal degrees, 2 radians
  wchar_t target[kTargetLen] = L"LPT1";
  int x = -1, y = -1;
};
// Shared by the dialog callbacks, legend_dialog, write_legend and the command loop, and kept
// between calls until tek_pile_legend_forget resets it.
LegendSettings g_set;
// Each radio key starts with its unit's digit, which on_unit reads as key[0] - '0', so "1_decs"
// gives unit 1.
const wchar_t* const kUnits[3] = {L"0_grads", L"1_decs", L"2_rad"};

// A failed lookup gives 0, so a precision then means no decimals.
int sysvar_int(const wchar_t* name) {
  resbuf rb{};
  return acedGetVar(name, &rb) == RTNORM ? rb.resval.rint : 0;
}

std::wstring message(int number) {
  wchar_t text[256] = L"";
  zv_get_message(text, TEK_PILE_MSG, number, ZV_T_NONE, nullptr);
  return text;
}

// A catalogue text used as a format with typed values.
std::wstring format(const std::wstring& fmt, std::initializer_list<ArvFmtArg> args) {
  return arv_format_checked(fmt.c_str(), args.begin(), args.size());
}

// Any unit other than 0 or 1 is taken as radians. Example: π/2 gives 100 grads, 90 degrees or
// 1.5708 radians.
double in_unit(double radians, int unit) {
  if (unit == 0) return radians * 200.0 / M_PI;
  if (unit == 1) return radians * 180.0 / M_PI;
  return radians;
}

// Two formatting steps: precision 3 first makes "%.3lf" (%% yields a literal %), which then turns
// 12.5 into "12.500".
void set_number(ads_hdlg dlg, const wchar_t* key, double value, const wchar_t* precisionVar) {
  const std::wstring fmt = format(L"%%.%dlf", {ArvFmtArg::ofInt(sysvar_int(precisionVar))});
  ads_set_tile(dlg, key, format(fmt, {ArvFmtArg::ofDouble(value)}).c_str());
}

void show_angle(ads_hdlg dlg, int unit) {
  set_number(dlg, L"base_ang", in_unit(g_set.baseAngle, unit), L"AUPREC");
}

bool tile_on(ads_hdlg dlg, const wchar_t* key) {
  wchar_t v[8] = L"";
  ads_get_tile(dlg, key, v, 8);
  return wcscmp(v, L"1") == 0;
}

// Only the shown base angle changes here; the chosen unit is stored when the dialog closes through
// take_and_close.
void on_unit(ads_callback_packet* p) {
  wchar_t key[16] = L"";
  ads_get_attr_string(p->tile, L"key", key, 16);
  show_angle(p->dialog, key[0] - L'0');
}

// The file dialog starts from the current target; the dialog stays open and the new name is used
// at the next write.
void on_target(ads_callback_packet*) {
  resbuf result{};
  if (acedGetFileD(L"Geef bestandsnaam : ", g_set.target, L"PLN", 1, &result) != RTNORM) return;
  if (result.restype == RTSTR && result.resval.rstring) {
    if (wcslen(result.resval.rstring) < kTargetLen) tek_copy_cut(g_set.target, kTargetLen, result.resval.rstring);
    free(result.resval.rstring);
  }
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// Takes the dialog's values and closes it with the button's status. Any
// base point is accepted, as a picked one may lie left of or below the
// origin.
void take_and_close(ads_callback_packet* p, int status, bool withBase) {
  ads_hdlg dlg = p->dialog;
  // Works on a copy so that a rejected base field leaves g_set unchanged; everything is committed
  // at once below.
  LegendSettings w = g_set;
  if (withBase) {
    struct Field {
      const wchar_t* key;
      double* out;
      int line;
    } fields[] = {{L"base_x", &w.baseX, 24}, {L"base_y", &w.baseY, 25}};
    for (const Field& f : fields) {
      // A nonzero result means the entry was rejected: the message is shown, the field gets focus
      // and the dialog stays open.
      if (zv_tile_get_checked(dlg, f.key, ZV_T_REAL, ZV_RULE_ANY, f.out) == 0) continue;
      zv_ads_message(ZV_MB_OK, TEK_PILE_MSG, 1, ZV_T_NONE, nullptr, f.line, ZV_T_NONE, nullptr, 0,
                     ZV_T_NONE, nullptr, 0);
      ads_mode_tile(dlg, f.key, MODE_SETFOCUS);
      return;
    }
  }
  // If no radio reads "1" the old unit stays; if several do, the last one wins.
  for (int i = 0; i < 3; ++i)
    if (tile_on(dlg, kUnits[i])) w.unit = i;
  w.printTotals = tile_on(dlg, L"print_tot") ? 1 : 0;
  w.printCoords = tile_on(dlg, L"print_koords") ? 1 : 0;
  w.printAngles = tile_on(dlg, L"print_ang") ? 1 : 0;
  g_set = w;
  // The dialog's position is saved so the next opening appears in the same place.
  ads_done_positioned_dialog(dlg, status, &g_set.x, &g_set.y);
}

void on_accept(ads_callback_packet* p) { take_and_close(p, DLGOK, true); }
// Statuses 101 to 103 are handled by the loop in tek_cmd_qvaprrnv. Picking a base point skips the
// base fields, so a bad entry there does not block the pick.
void on_base(ads_callback_packet* p) { take_and_close(p, 101, false); }
void on_angle(ads_callback_packet* p) { take_and_close(p, 102, true); }
void on_print(ads_callback_packet* p) { take_and_close(p, 103, true); }

// The dialog once. Its status, or -32000 when it cannot be opened.
int legend_dialog(const std::vector<LegendRecord>& recs) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_set.x, g_set.y, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 18, tek_host_release_name);
  ads_start_list(dlg, L"paal_list", LIST_NEW, 0);
  // Counts runs of equal types, which needs recs sorted by type as gather leaves them. Example:
  // types A, A, B list "A : 2" and "B : 1".
  for (size_t i = 0; i < recs.size();) {
    size_t k = i;
    while (k < recs.size() && wcscmp(recs[k].type, recs[i].type) == 0) ++k;
    ads_add_list(format(L"%-8s\t: %d", {ArvFmtArg::ofWStr(recs[i].type), ArvFmtArg::ofInt(int32_t(k - i))}).c_str());
    i = k;
  }
  ads_end_list();
  const int32_t total = int32_t(recs.size());
  wchar_t text[256] = L"";
  zv_get_message(text, TEK_PILE_MSG, 15, ZV_T_LONG, &total);
  ads_set_tile(dlg, L"paal_tot", text);
  set_number(dlg, L"base_x", g_set.baseX, L"LUPREC");
  set_number(dlg, L"base_y", g_set.baseY, L"LUPREC");
  show_angle(dlg, g_set.unit);
  ads_set_tile(dlg, L"print_tot", g_set.printTotals ? L"1" : L"0");
  ads_set_tile(dlg, L"print_koords", g_set.printCoords ? L"1" : L"0");
  ads_set_tile(dlg, L"print_ang", g_set.printAngles ? L"1" : L"0");
  // A unit outside 0..2 switches on the grads radio.
  ads_set_tile(dlg, kUnits[g_set.unit >= 0 && g_set.unit <= 2 ? g_set.unit : 0], L"1");
  for (const wchar_t* key : kUnits) ads_action_tile(dlg, key, on_unit);
  ads_action_tile(dlg, L"best_naam", on_target);
  ads_action_tile(dlg, L"sel_base", on_base);
  ads_action_tile(dlg, L"sel_ang", on_angle);
  ads_action_tile(dlg, L"print", on_print);
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"accept", on_accept);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  return status;
}

// Gives the drawing's file name without folder or extension, in capitals, e.g. "plans/fund_a.dwg"
// becomes "FUND_A"; it is empty when DWGNAME cannot be read.
std::wstring drawing_name() {
  resbuf rb{};
  std::wstring name;
  if (acedGetVar(L"DWGNAME", &rb) == RTNORM && rb.restype == RTSTR && rb.resval.rstring) {
    name = rb.resval.rstring;
    free(rb.resval.rstring);
  }
  const size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name = name.substr(slash + 1);
  const size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos) name = name.substr(0, dot);
  for (wchar_t& c : name) c = wchar_t(towupper(c));
  return name;
}

}  // namespace

// Direction from the base point to (dx, dy), measured from baseAngle and wrapped to one turn, and
// mirrored when ANGDIR is 1. Example: a direction of 0 with baseAngle π/2 gives -π/2, then 3π/2,
// and π/2 after mirroring.
double tek_pile_legend_angle(double dx, double dy, double baseAngle, int angdir) {
  // A pile on the base point has no direction of its own: angle 0.
  if (std::fabs(dx) <= 0.05 && std::fabs(dy) <= 0.05) return 0.0;
  double a = zv_angle(Point3{0, 0, 0}, Point3{dx, dy, 0}) - baseAngle;
  if (a < 0) a += kTwoPi;
  if (angdir == 1) a = kTwoPi - a;
  // A value within 0.001 below a full turn becomes a value slightly below zero, so it sorts and
  // prints as about 0 instead of about 2π.
  if (a > kTwoPi - 0.001) a -= kTwoPi;
  return a;
}

namespace {

// Writes the legend. 0; 1 the target cannot be opened.
int write_legend(std::vector<LegendRecord>& recs) {
  ZvFileWrite write;
  // The target can be a file name or a port name such as the default "LPT1".
  FILE* out = zv_file_write_begin(&write, g_set.target, L"w");
  if (!out) return 1;
  const int luprec = sysvar_int(L"LUPREC"), auprec = sysvar_int(L"AUPREC");
  const int angdir = sysvar_int(L"ANGDIR");
  auto put = [out](const std::wstring& s) { fputws(s.c_str(), out); };
  put(format(message(102), {ArvFmtArg::ofWStr(drawing_name().c_str()), ArvFmtArg::ofWStr(zv_date_text()),
                            ArvFmtArg::ofWStr(zv_time_text())}));
  put(L"\n");
  put(format(message(103), {}));
  put(L"\n");
  // Message 104 is a format that makes a format: fed the precisions, it yields the format for the
  // base line. For example, if it holds "%%.%dlf" three times, luprec 2 and auprec 3 make "%.2lf
  // %.2lf %.3lf".
  const std::wstring baseFmt = format(message(104), {ArvFmtArg::ofInt(luprec), ArvFmtArg::ofInt(luprec),
                                                     ArvFmtArg::ofInt(auprec)});
  put(format(baseFmt, {ArvFmtArg::ofDouble(g_set.baseX), ArvFmtArg::ofDouble(g_set.baseY),
                       ArvFmtArg::ofDouble(g_set.baseAngle)}));
  put(L"\n\n\n");
  // The records are rewritten in place, so the caller passes a copy and a failed write can be
  // retried from the original points.
  for (LegendRecord& r : recs) {
    Point3 p = r.point;
    // The point is converted by zv_trans_point(p, 1, 0) before the base is subtracted, so the
    // offset is taken from the converted point.
    zv_trans_point(p, 1, 0);
    p.x -= g_set.baseX;
    p.y -= g_set.baseY;
    r.point = p;
    r.angle = tek_pile_legend_angle(p.x, p.y, g_set.baseAngle, angdir);
  }
  if (g_set.printTotals) {
    const std::wstring fmt = message(26);
    for (size_t i = 0; i < recs.size();) {
      size_t k = i;
      while (k < recs.size() && wcscmp(recs[k].type, recs[i].type) == 0) ++k;
      put(format(fmt, {ArvFmtArg::ofWStr(recs[i].type), ArvFmtArg::ofInt(int32_t(k - i))}));
      // The last type group is followed by extra blank lines that separate the totals from the
      // table.
      put(k < recs.size() ? L"\n" : L"\n\n\n\n");
      i = k;
    }
  }
  // The sort is stable, so piles with equal angles keep their type order and then their selection
  // order.
  if (g_set.printAngles)
    std::stable_sort(recs.begin(), recs.end(),
                     [](const LegendRecord& a, const LegendRecord& b) { return a.angle < b.angle; });
  if (g_set.printCoords || g_set.printAngles) {
    put(message(19));
    if (g_set.printCoords) put(message(20));
    if (g_set.printAngles) put(message(21));
    put(L"\n");
    // The last character of message 23 is dropped before it is used; the same pair format then
    // takes two coordinate precisions, or an angle precision and a distance precision.
    std::wstring pair = message(23);
    if (!pair.empty()) pair.pop_back();
    const std::wstring coordFmt = format(pair, {ArvFmtArg::ofInt(luprec), ArvFmtArg::ofInt(luprec)});
    const std::wstring angleFmt = format(pair, {ArvFmtArg::ofInt(auprec), ArvFmtArg::ofInt(luprec)});
    const std::wstring lineFmt = message(22);
    // Rows are numbered from 1 in printed order, apart from each pile's own number.
    int32_t line = 0;
    for (const LegendRecord& r : recs) {
      put(format(lineFmt, {ArvFmtArg::ofInt(++line), ArvFmtArg::ofInt(r.number)}));
      if (g_set.printCoords)
        put(format(coordFmt, {ArvFmtArg::ofDouble(r.point.x), ArvFmtArg::ofDouble(r.point.y)}));
      if (g_set.printAngles) {
        // Unlike tek_pile_legend_angle this test also checks z, but the distance itself is
        // measured only in plan.
        const bool onBase = std::fabs(r.point.x) <= 0.05 && std::fabs(r.point.y) <= 0.05 &&
                            std::fabs(r.point.z) <= 0.05;
        const double dist = onBase ? 0.0 : std::hypot(r.point.x, r.point.y);
        put(format(angleFmt, {ArvFmtArg::ofDouble(in_unit(r.angle, g_set.unit)), ArvFmtArg::ofDouble(dist)}));
      }
      put(L"\n");
    }
  }
  return zv_file_write_end(&write) == 0 ? 0 : 1;
}

// The legend's records from the selection, in type order.
void gather(const EntityName& ss, int32_t n, std::vector<LegendRecord>& recs) {
  for (int32_t i = 0; i < n; ++i) {
    EntityName e;
    // Entries whose name or record cannot be read are left out without a message.
    if (acedSSName(ss.w, i, e.w) != RTNORM) continue;
    EntityRecord rec;
    if (rec.Load(e) != 0) continue;
    LegendRecord r{};
    r.index = i;
    rec.GetString(2, r.type);
    rec.GetPoint(10, &r.point);
    ZvAttTag* tags = nullptr;
    ZvAttValue* values = nullptr;
    int32_t count = 0;
    zv_insert_read_attributes(e, &tags, &values, &count, nullptr);
    for (int32_t k = 0; k < count; ++k)
      if (wcscmp(tags[k], L"PAALNR") == 0) {
        // A value that is not a number reads as 0.
        r.number = int32_t(wcstol(values[k], nullptr, 10));
        break;
      }
    free(tags);
    free(values);
    // A pile block without attributes is no numbered pile.
    if (count == 0 && towupper(r.type[0]) == L'P' && towupper(r.type[1]) == L'A' &&
        towupper(r.type[2]) == L'A' && towupper(r.type[3]) == L'L')
      continue;
    recs.push_back(r);
  }
  // The sort is stable, so selection order (index) decides within a type.
  std::stable_sort(recs.begin(), recs.end(),
                   [](const LegendRecord& a, const LegendRecord& b) { return wcscmp(a.type, b.type) < 0; });
}

}  // namespace

// Row 84.
int tek_cmd_qvaprrnv() {
  TekCommandScope scope;
  zv_print_message(TEK_PILE_MSG, 18, ZV_T_NONE, nullptr);
  EntityName ss;
  int32_t n = 0;
  // Only inserts whose block names match PAAL* or KESP* are offered; a nonzero result means
  // nothing was selected.
  const int32_t got = zv_ssget_inserts(nullptr, L"PAAL*,KESP*", nullptr, nullptr, &ss, &n);
  std::vector<LegendRecord> recs;
  if (got == 0) {
    gather(ss, n, recs);
    acedSSFree(ss.w);
  }
  // With no usable pile the command ends with message 29 and no dialog.
  if (recs.empty()) {
    acutPrintf(L"\n");
    zv_print_message(TEK_PILE_MSG, 29, ZV_T_NONE, nullptr);
    acedRetVoid();
    return 0;
  }
  // The dialog reopens after each pick or failed write. A successful write ends the loop, and so
  // does any other status, including OK, cancel and -32000; none of those write anything.
  for (;;) {
    const int status = legend_dialog(recs);
    if (status == 101) {
      wchar_t prompt[256] = L"";
      zv_get_message(prompt, TEK_PILE_MSG, 16, ZV_T_NONE, nullptr);
      // The current base point is passed to zv_getpoint along with the prompt; a cancelled pick
      // keeps the old coordinates.
      Point3 base{g_set.baseX, g_set.baseY, 0}, p{};
      if (zv_getpoint(&base, prompt, &p, 0, nullptr, nullptr) == RTNORM) {
        g_set.baseX = p.x;
        g_set.baseY = p.y;
      }
    } else if (status == 102) {
      wchar_t prompt[256] = L"";
      zv_get_message(prompt, TEK_PILE_MSG, 17, ZV_T_NONE, nullptr);
      Point3 base{g_set.baseX, g_set.baseY, 0};
      double a = 0;
      // A cancelled pick keeps the base angle as it was.
      if (zv_getangle(&base, prompt, &a, nullptr) == RTNORM)
        g_set.baseAngle = sysvar_int(L"ANGDIR") == 1 ? kTwoPi - a : a;
    } else if (status == 103) {
      // A fresh copy for each attempt, because write_legend moves the points and reorders the
      // records.
      std::vector<LegendRecord> work = recs;
      if (write_legend(work) == 0) break;
      zv_ads_message(ZV_MB_OK, TEK_PILE_MSG, 1, ZV_T_NONE, nullptr, 98, ZV_T_STRING, g_set.target, 99,
                     ZV_T_NONE, nullptr, 0);
    } else {
      break;
    }
  }
  acedRetVoid();
  return 0;
}

// Restores every default, including the base point, the unit and the target "LPT1".
void tek_pile_legend_forget() { g_set = LegendSettings{}; }
