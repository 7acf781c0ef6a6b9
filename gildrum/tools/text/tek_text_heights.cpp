// Text heights from the text layers: the height question, the height set
// on a selection, a text layer's height number, and the three options of
// qvadeftext. A text layer is named by the prefix [TekstLaagInstellingen]
// TekstLaagFormat of the drawing's layer file ("TXT" when missing) and a
// number, the plotted height in tenths of a millimetre. See
// tek_text_cmds.h.
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_layers.h"
#include "tools/text/tek_text_cmds.h"
#include "tools/text/tek_text_common.h"
#include "zv_catalog.h"
#include "zv_entity.h"
#include "zv_ini.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

// The text-layer prefix, read anew each time.
void layer_prefix(wchar_t* prefix, size_t size) {
  tek_copy_cut(prefix, size, L"TXT");
  const wchar_t* handle = tek_layer_file_handle();
  if (handle && handle[0]) zv_get_ini(handle, TEK_TEXT_LAYER_SECTION, L"TekstLaagFormat", ZV_T_STRING, prefix, size);
}

// The drawing height of the texts on a text layer; 0 when the layer is no
// text layer or has no usable number.
double layer_height(const wchar_t* layer, double dimscale) {
  wchar_t prefix[TEK_LAYER_LEN];
  layer_prefix(prefix, TEK_LAYER_LEN);
  const double number = tek_text_layer_number(layer, prefix);
  return number > 1e-6 ? number / 10.0 * dimscale : 0.0;
}

}  // namespace

double tek_text_layer_number(const wchar_t* layer, const wchar_t* prefix) {
  const size_t n = wcslen(prefix);
  if (wcsncasecmp(layer, prefix, n) != 0) return -1.0;
  return wcstod(layer + n, nullptr);
}

int tek_ask_text_height(double* height) {
  wchar_t prompt[256], keywords[256];
  tek_text_prompt(54, prompt, 256);
  tek_text_prompt(55, keywords, 256);
  acedInitGet(1, keywords);  // no Enter
  int n = 0;
  const int rc = acedGetInt(prompt, &n);
  if (rc == RTNORM) {
    *height = tek_text_dimscale() / 10.0 * n;
    return 0;
  }
  if (rc != RTKWORD) return 1;
  tek_text_prompt(56, prompt, 256);
  double value = 0;
  if (acedGetReal(prompt, &value) != RTNORM) return 1;
  *height = value;
  return 0;
}

void tek_text_height_apply(const EntityName& ss, double height) {
  int32_t count = 0;
  ads_name set;
  zv_ename_to_ads(ss, set);
  if (acedSSLength(set, &count) != RTNORM) return;
  for (int32_t i = 0; i < count; ++i) {
    EntityName e;
    if (!tek_ss_member(ss, i, &e)) continue;
    resbuf* list = zv_entget_app(e, nullptr);
    if (!list) continue;
    if (tek_text_set_real(list, 40, height)) acdbEntMod(list);
    acutRelRb(list);
  }
}

void tek_text_height_all_layers() {
  const double dimscale = tek_text_dimscale();
  // The names first: the selections below must not disturb the table walk.
  std::vector<std::wstring> layers;
  for (resbuf* r = acdbTblNext(L"LAYER", 1); r; r = acdbTblNext(L"LAYER", 0)) {
    wchar_t name[TEK_LAYER_LEN] = L"";
    zv_rb_get(r, 2, ZV_T_STRING, name, 1);
    acutRelRb(r);
    layers.push_back(name);
  }
  for (const std::wstring& layer : layers) {
    const double height = layer_height(layer.c_str(), dimscale);
    if (height <= 0.0) continue;
    zv_print_message(34, 57, ZV_T_STRING, layer.c_str());
    EntityName ss;
    int32_t count = 0;
    if (tek_text_select_on_layer(layer.c_str(), &ss, &count) == 0) {
      tek_text_height_apply(ss, height);
      tek_ss_free(ss);
    } else {
      zv_print_message(34, 58, ZV_T_NONE, nullptr);
    }
  }
}

void tek_text_height_one_layer() {
  wchar_t name[256];
  if (tek_text_ask_string(53, false, name, 256) != RTNORM || !name[0]) return;
  for (wchar_t* c = name; *c; ++c) *c = wchar_t(towupper(*c));
  double height = layer_height(name, tek_text_dimscale());
  if (height <= 0.0 && tek_ask_text_height(&height) != 0) return;
  EntityName ss;
  int32_t count = 0;
  if (tek_text_select_on_layer(name, &ss, &count) != 0) return;
  tek_text_height_apply(ss, height);
  tek_ss_free(ss);
}

void tek_text_height_selected() {
  resbuf* filter = acutBuildList(RTDXF0, L"TEXT", 0);
  EntityName ss;
  int32_t count = 0;
  const int32_t got = tek_text_select(0, filter, &ss, &count);
  acutRelRb(filter);
  if (got != 0) return;
  double height = 0;
  if (tek_ask_text_height(&height) == 0) tek_text_height_apply(ss, height);
  tek_ss_free(ss);
}
