// The command qvadmstl: the drawing's dimension styles edited in dialog
// qva_style_create (arrow block, extension lines, dimension line spacing,
// text height); missing styles are made, changed ones saved. See
// tek_dimstyle_cmds.h.
//
// Each style is made current and read through its dimension variables, so
// the dialog edits what the host would draw. A style whose arrow name is
// longer than the record's arrow field keeps its own arrow: its record
// holds the name cut to the field, which is never written back.
#include <cmath>
#include <cwchar>

#include "annotation/dimstyles/tek_dimstyle_cmds.h"
#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_savevars.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

const wchar_t kUnnamed[] = L"*UNNAMED";
// The box line that a style's arrow name is not looked for as a file.
const int kMsgArrowRefused = 94;

bool style_exists(const wchar_t* name) {
  resbuf* r = acdbTblSearch(L"DIMSTYLE", name, 0);
  if (!r) return false;
  acutRelRb(r);
  return true;
}

// The values a style holds now, read from the dimension variables.
struct StyleValues {
  int32_t se1 = 0;
  double dli = 0;
  double txt = 0;
  wchar_t blk1[256] = L"";
};

StyleValues current_values() {
  StyleValues v;
  zv_get_var(L"DIMSE1", ZV_T_SHORT, &v.se1);
  zv_get_var(L"DIMDLI", ZV_T_REAL, &v.dli);
  zv_get_var(L"DIMTXT", ZV_T_REAL, &v.txt);
  zv_get_var(L"DIMBLK1", ZV_T_STRING, v.blk1);
  return v;
}

// The records of the DIMSTYLE table in table order, styles of external
// references left out, each read from its style.
void build_records(DimStyleRecord** head) {
  for (resbuf* r = acdbTblNext(L"DIMSTYLE", 1); r; r = acdbTblNext(L"DIMSTYLE", 0)) {
    wchar_t name[TEK_DIMSTYLE_RECORD_NAME] = L"";
    zv_rb_get(r, 2, ZV_T_STRING, name, 1);
    acutRelRb(r);
    if (!name[0] || wcschr(name, L'|')) continue;
    tek_dimstyle_record_add(head, name);
  }
  for (DimStyleRecord* rec = *head; rec; rec = rec->next) {
    if (wcscasecmp(rec->name, kUnnamed) == 0) continue;
    acedCommandS(RTSTR, L"_.DIMSTYLE", RTSTR, L"_RESTORE", RTSTR, rec->name, RTNONE);
    StyleValues v = current_values();
    rec->extensionLines = v.se1 == 0;
    rec->overlap = v.dli <= 0.01;
    tek_dimstyle_arrow_of(rec->arrow, v.blk1);
    rec->textHeight = v.txt;
  }
}

// Makes every arrow block other than PIJL available, asking for its drawing
// when the search does not find it. false when the user cancelled that.
bool ensure_arrows(DimStyleRecord* head) {
  for (DimStyleRecord* r = head; r; r = r->next) {
    if (wcscasecmp(r->arrow, L"PIJL") == 0 || wcscmp(r->arrow, L".") == 0) continue;
    // The arrow is the style's, as the drawing holds it (cut to the record's
    // field when longer): a name that is no block of the drawing and holds
    // a folder part is never looked for as a block drawing; the user may
    // pick one.
    resbuf* own = acdbTblSearch(L"BLOCK", r->arrow, 0);
    const bool plain = own || zv_plain_block_name(r->arrow);
    acutRelRb(own);
    if (plain && zv_block_ensure(r->arrow) == 0) continue;
    zv_ads_message(ZV_MB_OK, 14, 1, ZV_T_NONE, nullptr, plain ? 4 : kMsgArrowRefused, ZV_T_STRING, r->arrow, 0,
                   ZV_T_NONE, nullptr, 0);
    wchar_t title[256] = L"";
    zv_read_textline(title, 14, 41);
    resbuf* result = acutNewRb(RTSTR);
    if (!result) return false;
    int rc = acedGetFileD(title, r->arrow, L"DWG", 2, result);
    bool chosen = rc == RTNORM && result->restype == RTSTR && result->resval.rstring;
    if (chosen && zv_block_ensure(result->resval.rstring) != 0) {
      zv_debug_print(L"BLOKNAAM NIET GEVONDEN, DEFAULT WORDT ARROW!\n");
      tek_copy_cut(r->arrow, TEK_DIMSTYLE_ARROW_LEN, L".");
    }
    acutRelRb(result);
    if (!chosen) return false;
  }
  return true;
}

// Makes the record's style current, first making it from its base style
// (the name before its first "$") or the starting style when it is missing.
void make_current(const DimStyleRecord* r, const wchar_t* starting) {
  if (!style_exists(r->name)) {
    wchar_t base[TEK_DIMSTYLE_RECORD_NAME];
    tek_copy_cut(base, TEK_DIMSTYLE_RECORD_NAME, r->name);
    if (wchar_t* dollar = wcschr(base, L'$')) *dollar = L'\0';
    const wchar_t* from = style_exists(base) ? base : starting;
    acedCommandS(RTSTR, L"_.DIM", RTSTR, L"_RESTORE", RTSTR, from, RTSTR, L"_SAVE", RTSTR, r->name,
                 RTSTR, L"_EXIT", RTNONE);
  }
  acedCommandS(RTSTR, L"_.DIM", RTSTR, L"_RESTORE", RTSTR, r->name, RTSTR, L"_EXIT", RTNONE);
}

// Writes the record into its style: the variables set, the style saved when
// any of them differed.
void write_record(const DimStyleRecord* r, const wchar_t* starting) {
  make_current(r, starting);
  StyleValues v = current_values();
  wchar_t held[TEK_DIMSTYLE_ARROW_LEN];
  tek_dimstyle_arrow_of(held, v.blk1);
  // A name too long for the field, left as it was: the style keeps its own.
  const bool keepArrow = wcslen(v.blk1) >= TEK_DIMSTYLE_ARROW_LEN && wcscmp(held, r->arrow) == 0;
  const int32_t se = r->extensionLines ? 0 : 1;
  bool differs = !keepArrow && wcscmp(held, r->arrow) != 0;
  differs = differs || v.se1 != se;
  differs = differs || (r->overlap ? v.dli > 0.01 : v.dli < 0.01);
  differs = differs || std::fabs(v.txt - r->textHeight) > 1e-6;
  if (!keepArrow) {
    const wchar_t* arrow = wcscasecmp(r->arrow, L"PIJL") == 0 ? L"." : r->arrow;
    acedCommandS(RTSTR, L"_.DIM", RTSTR, L"_DIMBLK", RTSTR, arrow, RTSTR, L"_DIMBLK1", RTSTR, arrow, RTSTR,
                 L"_DIMBLK2", RTSTR, arrow, RTSTR, L"_EXIT", RTNONE);
  }
  zv_set_var(L"DIMSE1", ZV_T_SHORT, &se);
  zv_set_var(L"DIMSE2", ZV_T_SHORT, &se);
  const double dli = r->overlap ? 0.0 : 10.0;
  zv_set_var(L"DIMDLI", ZV_T_REAL, &dli);
  zv_set_var(L"DIMTXT", ZV_T_REAL, &r->textHeight);
  if (differs) tek_dimstyle_save_as(r->name);
}

}  // namespace

int tek_cmd_qvadmstl() {
  TekCommandScope frame;
  wchar_t starting[TEK_DIMSTYLE_NAME_LEN] = L"";
  zv_get_var(L"DIMSTYLE", ZV_T_STRING, starting);
  tek_cfg_set_active_dimstyle(starting);
  DimStyleRecord* records = nullptr;
  build_records(&records);
  if (tek_dimstyle_edit_dialog(&records) == 0 && ensure_arrows(records)) {
    zv_textstyle_reset();
    zv_save_sysvar(L"EXPERT", 5);
    for (DimStyleRecord* r = records; r; r = r->next)
      if (wcscasecmp(r->name, kUnnamed) != 0) write_record(r, starting);
    zv_restore_sysvar(L"EXPERT");
  }
  tek_dimstyle_records_free(records);
  tek_dimstyle_activate();
  acedRetVoid();
  return 0;
}
