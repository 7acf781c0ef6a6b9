// Dimension styles of the drafting module: the configured style, scale and
// paper styles, the renaming of old scale styles and the style list. See
// tek_dimstyles.h.
#include "core/tek_dimstyles.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "platform/wfmt.h"
#include "zv_drawvars.h"
#include "zv_ini.h"
#include "zv_savevars.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

// Name under which the paper toggle keeps, in the drawing's variable store, the style to return
// to.
const wchar_t kOrgStyle[] = L"QvaOrgDimstyle";

// Only presence is wanted, so the found entry is released at once.
bool style_exists(const wchar_t* name) {
  resbuf* r = acdbTblSearch(L"DIMSTYLE", name, 0);
  if (!r) return false;
  acutRelRb(r);
  return true;
}

// Empty when DIMSTYLE cannot be read.
void current_style(wchar_t* name, size_t size) {
  name[0] = L'\0';
  zv_get_var(L"DIMSTYLE", ZV_T_STRING, name, size);
}

// "_.DIM" verb name "_EXIT".
void dim(const wchar_t* verb, const wchar_t* name) {
  // Each call is its own "_.DIM" session, ended by "_EXIT".
  acedCommandS(RTSTR, L"_.DIM", RTSTR, verb, RTSTR, name, RTSTR, L"_EXIT", RTNONE);
}

void set_real(const wchar_t* var, double value) { zv_set_var(var, ZV_T_REAL, &value); }

// The part of name before its first "$".
void base_of(wchar_t* base, size_t size, const wchar_t* name) {
  tek_copy_cut(base, size, name);
  if (wchar_t* dollar = wcschr(base, L'$')) *dollar = L'\0';
}

// The integer part of the working scale with at least two digits: base "STD" and 5.7 give
// "STD$05", 100 gives "STD$100".
void scale_style(wchar_t* out, size_t size, const wchar_t* base, double working) {
  _snwprintf_s(out, size, _TRUNCATE, L"%s$%2.2d", base, int(std::trunc(working)));
}

// ActieveDimstyle = name, then made current.
void make_active(const wchar_t* name) {
  tek_cfg_set_active_dimstyle(name);
  tek_dimstyle_activate();
}

int32_t adapt_setting() {
  int32_t all = 0;
  zv_get_ini(tek_cfg_user_ini(), L"Algemeen", L"AlleDimstylenAanpassen", ZV_T_SHORT, &all);
  return all;
}

}  // namespace

// Only the text after the first "#" counts and must be exactly "P" or "p": "A#P" is a paper style,
// "A#B#P" is not.
bool tek_dimstyle_is_paper(const wchar_t* name) {
  const wchar_t* hash = name ? wcschr(name, L'#') : nullptr;
  return hash && towupper(hash[1]) == L'P' && hash[2] == L'\0';
}

// Nothing happens when no active style is configured or it is already current, ignoring case; a
// missing style is created from the current settings by "_SAVE".
int tek_dimstyle_activate() {
  wchar_t wanted[TEK_DIMSTYLE_NAME_LEN];
  tek_copy_cut(wanted, TEK_DIMSTYLE_NAME_LEN, tek_cfg_active_dimstyle());
  wchar_t current[TEK_DIMSTYLE_NAME_LEN];
  current_style(current, TEK_DIMSTYLE_NAME_LEN);
  if (!wanted[0] || wcscasecmp(wanted, current) == 0) return 0;
  dim(style_exists(wanted) ? L"_RESTORE" : L"_SAVE", wanted);
  return 0;
}

// EXPERT 0 makes the host ask before overwriting a style, and the "_Y" answers that question.
void tek_dimstyle_save_as(const wchar_t* name) {
  bool existed = style_exists(name);
  zv_save_sysvar(L"EXPERT", 0);
  if (existed)
    acedCommandS(RTSTR, L"_.DIM", RTSTR, L"_SAVE", RTSTR, name, RTSTR, L"_Y", RTSTR, L"_EXIT",
                 RTNONE);
  else
    dim(L"_SAVE", name);
  zv_restore_sysvar(L"EXPERT");
}

// EXPERT 5 keeps the host from asking before "_SAVE" overwrites. With main scale 1, working 1 and
// current "STD$05" the target is "STD": that style is restored, DIMSCALE is set from the drawing
// data and it is saved again.
void tek_dimstyle_set_scale() {
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) return;
  zv_save_sysvar(L"EXPERT", 5);
  wchar_t current[TEK_DIMSTYLE_NAME_LEN];
  current_style(current, TEK_DIMSTYLE_NAME_LEN);
  wchar_t base[TEK_DIMSTYLE_NAME_LEN];
  base_of(base, TEK_DIMSTYLE_NAME_LEN, current);
  wchar_t target[TEK_DIMSTYLE_NAME_LEN];
  if (std::fabs(rec->mainScale - rec->workingScale) > 1e-6)
    scale_style(target, TEK_DIMSTYLE_NAME_LEN, base, rec->workingScale);
  else
    tek_copy_cut(target, TEK_DIMSTYLE_NAME_LEN, base);
  if (wcscasecmp(target, current) != 0) {
    if (style_exists(target)) dim(L"_RESTORE", target);
    else if (style_exists(base)) dim(L"_RESTORE", base);
    set_real(L"DIMSCALE", rec->dimScale);
    dim(L"_SAVE", target);
  }
  zv_restore_sysvar(L"EXPERT");
}

// With DIMASO 0 only DIMSCALE changes, and not at all when AlleDimstylenAanpassen is 2. At another
// working scale the scale style and its "#P" paper style get DIMLFAC 1 and the new DIMSCALE, the
// paper style without its first extension line when new, and the scale style ends current.
int tek_dimstyles_adapt_to_scale() {
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) return 0;
  const double w = rec->workingScale, h = rec->mainScale, s = rec->dimScale;
  wchar_t current[TEK_DIMSTYLE_NAME_LEN];
  current_style(current, TEK_DIMSTYLE_NAME_LEN);
  int32_t dimaso = 1;
  zv_get_var(L"DIMASO", ZV_T_SHORT, &dimaso);
  int32_t all = adapt_setting();
  if (dimaso == 0) {
    if (all != 2) zv_dimvar_set(L"DIMSCALE", ZV_T_REAL, &s);
    return 0;
  }
  wchar_t base[TEK_DIMSTYLE_NAME_LEN];
  base_of(base, TEK_DIMSTYLE_NAME_LEN, current);
  wchar_t paper[TEK_DIMSTYLE_NAME_LEN];
  if (std::fabs(w - h) > 1e-6) {
    // A detail at another scale: its scale style and that style's paper style.
    wchar_t target[TEK_DIMSTYLE_NAME_LEN];
    scale_style(target, TEK_DIMSTYLE_NAME_LEN, base, w);
    if (style_exists(target)) make_active(target);
    else tek_dimstyle_save_as(target);
    set_real(L"DIMLFAC", 1.0);
    set_real(L"DIMSCALE", s);
    tek_dimstyle_save_as(target);
    _snwprintf_s(paper, TEK_DIMSTYLE_NAME_LEN, _TRUNCATE, L"%s#P", target);
    if (style_exists(paper)) {
      make_active(paper);
      set_real(L"DIMLFAC", 1.0);
      set_real(L"DIMSCALE", s);
    } else {
      set_real(L"DIMLFAC", 1.0);
      set_real(L"DIMSCALE", s);
      int32_t off = 0;
      zv_set_var(L"DIMSE1", ZV_T_SHORT, &off);
    }
    tek_dimstyle_save_as(paper);
    make_active(target);
    return 0;
  }
  // Back at the main scale.
  if (!wcschr(current, L'$')) {
    set_real(L"DIMSCALE", s);
    tek_dimstyle_save_as(current);
    return 0;
  }
  // The working scale is read back from the name: "STD$05" with main scale 1 gives DIMLFAC 5; a
  // main scale of 0 gives 1.
  double v = wcstod(wcschr(current, L'$') + 1, nullptr);
  double lfac = h != 0.0 ? v / h : 1.0;
  _snwprintf_s(paper, TEK_DIMSTYLE_NAME_LEN, _TRUNCATE, L"%s#P", current);
  if (style_exists(paper)) {
    make_active(paper);
    set_real(L"DIMSCALE", s);
    set_real(L"DIMLFAC", lfac);
    tek_dimstyle_save_as(paper);
    make_active(current);
  }
  if (style_exists(base)) {
    set_real(L"DIMSCALE", s);
    set_real(L"DIMLFAC", lfac);
    tek_dimstyle_save_as(current);
    make_active(base);
    if (all != 2) zv_dimvar_set(L"DIMSCALE", ZV_T_REAL, &s);
  } else {
    set_real(L"DIMSCALE", s);
    tek_dimstyle_save_as(current);
  }
  return 0;
}

// One-digit numbers after "$" get a leading zero to match scale_style: "STD$5#P" becomes
// "STD$05#P". Names with "$0", a non-digit after "$" or a number above 9 such as "STD$12" are left
// alone.
int tek_dimstyle_names_convert() {
  DimStyleNameList* head = nullptr;
  tek_dimstyle_list_build(&head);
  for (DimStyleNameList* n = head; n; n = n->next) {
    const wchar_t* dollar = wcschr(n->name, L'$');
    if (!dollar || dollar[1] == L'0' || !iswdigit(dollar[1])) continue;
    long number = wcstol(dollar + 1, nullptr, 10);
    if (number < 1 || number > 9) continue;
    wchar_t renamed[TEK_DIMSTYLE_NAME_LEN + 1];
    // The new name keeps everything up to and including the "$", adds "0" and then the rest, cut
    // to fit.
    size_t at = size_t(dollar - n->name) + 1;
    wmemcpy(renamed, n->name, at);
    renamed[at] = L'0';
    tek_copy_cut(renamed + at + 1, TEK_DIMSTYLE_NAME_LEN - at, dollar + 1);
    acedCommandS(RTSTR, L"_.RENAME", RTSTR, L"_Dimstyle", RTSTR, n->name, RTSTR, renamed, RTNONE);
  }
  tek_dimstyle_list_free(head);
  return 0;
}

// Mode 1 remembers the current style, even a paper one, and switches to its paper style or creates
// it with the first extension line off. Any other mode restores the remembered style, or the
// current one when none can be read.
int tek_dimstyle_paper_toggle(int mode) {
  DrawingVariableStore* store = zv_var_store();
  wchar_t current[TEK_DIMSTYLE_NAME_LEN];
  current_style(current, TEK_DIMSTYLE_NAME_LEN);
  if (mode == 1) {
    zv_var_set_str(store, kOrgStyle, current, 1);
    if (tek_dimstyle_is_paper(current)) return 0;
    wchar_t paper[TEK_DIMSTYLE_NAME_LEN];
    _snwprintf_s(paper, TEK_DIMSTYLE_NAME_LEN, _TRUNCATE, L"%s#P", current);
    if (style_exists(paper)) {
      dim(L"_RESTORE", paper);
    } else {
      int32_t off = 0;
      zv_set_var(L"DIMSE1", ZV_T_SHORT, &off);
      dim(L"_SAVE", paper);
    }
    return 0;
  }
  wchar_t kept[TEK_DIMSTYLE_NAME_LEN];
  if (zv_var_get_str(store, kOrgStyle, kept) != 0) tek_copy_cut(kept, TEK_DIMSTYLE_NAME_LEN, current);
  dim(L"_RESTORE", kept);
  return 0;
}

// New names are appended after any nodes already in the list. Empty names and names with "|",
// which the host uses for styles of attached drawings, are skipped; when a node cannot be
// allocated the list ends there with the nodes made so far.
int tek_dimstyle_list_build(DimStyleNameList** head) {
  if (!head) return 0;
  DimStyleNameList** tail = head;
  while (*tail) tail = &(*tail)->next;
  for (resbuf* r = acdbTblNext(L"DIMSTYLE", 1); r; r = acdbTblNext(L"DIMSTYLE", 0)) {
    wchar_t name[TEK_DIMSTYLE_NAME_LEN] = L"";
    zv_rb_get(r, 2, ZV_T_STRING, name, 1);
    acutRelRb(r);
    if (!name[0] || wcschr(name, L'|')) continue;
    auto* node = static_cast<DimStyleNameList*>(calloc(1, sizeof(DimStyleNameList)));
    if (!node) break;
    tek_copy_cut(node->name, TEK_DIMSTYLE_NAME_LEN, name);
    *tail = node;
    tail = &node->next;
  }
  return 0;
}

int tek_dimstyle_list_free(DimStyleNameList* head) {
  while (head) {
    DimStyleNameList* next = head->next;
    free(head);
    head = next;
  }
  return 0;
}
