// Text style records: creating a style, reading and writing fixed heights,
// and the frame's record of every style's height around a command. (Texts
// placed through the TEXT command, and TEXTSTYLE, are in zv_text_cmd.cpp.)
//
// Text styles are read and changed as records of the STYLE table (group 2
// name, 40 fixed height, 41 width factor, 50 obliquing angle, 3 font
// file). The command frame records every style's height when a command
// begins and gives changed heights back when it ends, so a fixed height
// that a command sets lasts only for the command, and a user's own fixed
// height survives it.
#include "zv_text.h"

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/dbads.h"
#include "win32/crt.h"
#include "platform/wfmt.h"
#include "zv_drawvars.h"
#include "zv_text_style.h"
#include "zv_values.h"

namespace zv_style {

// The current TEXTSTYLE into name; false when it cannot be read.
bool current_style(wchar_t* name, size_t size) {
  return zv_get_var(L"TEXTSTYLE", ZV_T_STRING, name, size) == 0;
}

// The fixed height of a style; false when the style is missing.
bool style_height(const wchar_t* name, double* height) {
  resbuf* rec = acdbTblSearch(L"STYLE", name, 0);
  if (!rec) return false;
  *height = 0.0;
  zv_rb_get(rec, 40, ZV_T_REAL, height, 1);
  acutRelRb(rec);
  return true;
}

// Writes a style's fixed height into its record; false when missing.
bool set_style_height(const wchar_t* name, double height) {
  ads_name ent;
  if (acdbTblObjName(L"STYLE", name, ent) != RTNORM) return false;
  resbuf* rec = acdbEntGet(ent);
  if (!rec) return false;
  bool ok = zv_rb_set(rec, 40, ZV_T_REAL, &height, 1) == 0 && acdbEntMod(rec) == RTNORM;
  acutRelRb(rec);
  return ok;
}

}  // namespace zv_style

namespace {

using namespace zv_style;

// Style heights recorded by the frame, stacked per frame.
const wchar_t kStyleHeights[] = L"ZvArxTextHeights";

// One recorded style: name and fixed height.
struct StyleHeight {
  std::wstring name;
  double height;
};

std::vector<StyleHeight> all_style_heights() {
  std::vector<StyleHeight> out;
  for (resbuf* rec = acdbTblNext(L"STYLE", 1); rec; rec = acdbTblNext(L"STYLE", 0)) {
    wchar_t name[ZV_PATH_LEN] = L"";
    double h = 0.0;
    zv_rb_get(rec, 2, ZV_T_STRING, name, 1);
    zv_rb_get(rec, 40, ZV_T_REAL, &h, 1);
    if (name[0]) out.push_back({name, h});
    acutRelRb(rec);
  }
  return out;
}

}  // namespace

int zv_textstyle_create(const wchar_t* name) { return zv_textstyle_create_with_font(name, name); }

int zv_textstyle_create_with_font(const wchar_t* name, const wchar_t* font) {
  if (!name || !name[0]) return 0;
  if (!font || !font[0]) font = name;
  resbuf* found = acdbTblSearch(L"STYLE", name, 0);
  if (found) {
    acutRelRb(found);
    return 0;
  }
  resbuf* rec = acutBuildList(RTDXF0, L"STYLE", 2, name, 70, 0, 40, 0.0, 41, 1.0, 50, 0.0, 71, 0,
                              42, 0.0, 3, font, 0);
  if (rec) {
    acdbEntMake(rec);
    acutRelRb(rec);
  }
  return 0;
}

double zv_textstyle_get_height(const wchar_t* name) {
  wchar_t style[ZV_PATH_LEN] = L"";
  if (!name) {
    if (!current_style(style, ZV_PATH_LEN)) return 0.0;
    name = style;
  }
  double h = 0.0;
  return style_height(name, &h) ? h : 0.0;
}

int zv_textstyle_default_name(wchar_t* name, size_t size) {
  double h = 0.0;
  if (style_height(L"ZVFONT", &h)) {
    swprintf_s(name, size, L"%s", L"ZVFONT");
    return 0;
  }
  return zv_get_var(L"TEXTSTYLE", ZV_T_STRING, name, size);
}

double zv_textstyle_default_height(void) {
  double h = 0.0;
  if (style_height(L"ZVFONT", &h)) return h;
  return zv_textstyle_get_height(nullptr);
}

void zv_text_styles_save(void) {
  // One text per frame: "name\theight\n" for every style.
  std::wstring rec;
  for (const auto& s : all_style_heights())
    rec += s.name + L"\t" + arv_format(L"%.17g", s.height) + L"\n";
  zv_var_push_str(zv_var_store(), kStyleHeights, rec.c_str());
}

void zv_text_styles_restore(void) {
  auto* store = zv_var_store();
  DrawingVariable* var = zv_var_find(store, kStyleHeights, ZV_T_STRING);
  if (!var) return;
  std::wstring saved = var->value.s ? var->value.s : L"";
  zv_var_delete(store, kStyleHeights, ZV_T_STRING, 1);
  std::vector<StyleHeight> before;
  for (size_t from = 0; from < saved.size();) {
    size_t tab = saved.find(L'\t', from), end = saved.find(L'\n', from);
    if (tab == std::wstring::npos || end == std::wstring::npos || tab > end) break;
    before.push_back({saved.substr(from, tab - from), std::wcstod(saved.c_str() + tab + 1, nullptr)});
    from = end + 1;
  }
  wchar_t current[ZV_PATH_LEN] = L"";
  current_style(current, ZV_PATH_LEN);
  for (const auto& now : all_style_heights()) {
    const StyleHeight* was = nullptr;
    for (const auto& b : before)
      if (_wcsicmp(b.name.c_str(), now.name.c_str()) == 0) was = &b;
    // A style made during the command goes back to variable height only
    // when it is the current one, as it always did.
    double want = was ? was->height : (_wcsicmp(now.name.c_str(), current) == 0 ? 0.0 : now.height);
    if (std::fabs(want - now.height) > 0.0) set_style_height(now.name.c_str(), want);
  }
}
