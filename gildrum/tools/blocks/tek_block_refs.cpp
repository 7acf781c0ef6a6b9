// Selection, data and re-insertion of block references for the block
// tools. See tek_block_refs.h.
#include "tools/blocks/tek_block_refs.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_catalog.h"
#include "zv_geom.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_values.h"
#include "win32/crt.h"

namespace {

// Reads, re-inserts and selects block references for the block tools. tek_ref_read fills a
// TekRefData from the entity's full list, including the extended data of every application. That
// list stays held in data because xdata points into it, and tek_ref_free releases it together with
// the attribute arrays. tek_ref_insert puts a new reference in place from that data. The prompt
// helpers narrow a selection by block name and choose a block, keeping the last block in a buffer
// the caller owns.
std::wstring catalog(int number) {
  wchar_t text[256] = L"";
  zv_read_textline(text, 32, number);
  return text;
}

std::wstring upper(std::wstring s) {
  for (wchar_t& c : s) c = wchar_t(towupper(c));
  return s;
}

}  // namespace

bool tek_ref_read(const EntityName& ref, TekRefData& d) {
  // Clearing first means a failed read leaves nothing to free. The scales default to 1 when the
  // list has no 41, 42 or 43 group.
  d = TekRefData{};
  d.scale[0] = d.scale[1] = d.scale[2] = 1.0;
  resbuf apps{};
  apps.restype = RTSTR;
  // The application name "*" asks for the extended data of every application.
  apps.resval.rstring = const_cast<wchar_t*>(L"*");
  resbuf* data = acdbEntGetX(ref.w, &apps);
  if (!data) return false;
  bool insert = false;
  for (resbuf* r = data; r; r = r->rbnext) {
    switch (r->restype) {
      case 0: insert = r->resval.rstring && wcscmp(r->resval.rstring, L"INSERT") == 0; break;
      case 2: tek_copy_cut(d.name, 256, r->resval.rstring); break;
      case 8: tek_copy_cut(d.layer, 256, r->resval.rstring); break;
      case 10: d.point = Point3{r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]}; break;
      case 41: d.scale[0] = r->resval.rreal; break;
      case 42: d.scale[1] = r->resval.rreal; break;
      case 43: d.scale[2] = r->resval.rreal; break;
      case 50: d.rotation = r->resval.rreal; break;
      // Only the first -3 node is kept. xdata points inside data, so data must outlive every use
      // of xdata.
      case -3: if (!d.xdata) d.xdata = r; break;
      default: break;
    }
  }
  // A list that is not an INSERT is released and the data cleared, so the caller holds nothing
  // after a false result.
  if (!insert) {
    acutRelRb(data);
    d = TekRefData{};
    return false;
  }
  d.data = data;
  zv_insert_read_attributes(ref, &d.tags, &d.values, &d.attCount, nullptr);
  return true;
}

void tek_ref_free(TekRefData& d) {
  if (d.data) acutRelRb(d.data);
  free(d.tags);
  free(d.values);
  d = TekRefData{};
}

bool tek_ref_insert(const wchar_t* block, const TekRefData& d, double xs, double ys, bool withXdata,
                    EntityName* made) {
  zv_layer_set_current(d.layer, 0, nullptr, 0);
  EntityName before{};
  // The last entity before the insert is noted so an insert that made nothing can be told apart
  // from one that did.
  zv_entlast(&before);
  if (zv_block_insert(block, d.point, xs, ys, d.rotation, withXdata ? d.xdata : nullptr) != 0) return false;
  // The newest main entity is the new reference.
  EntityName last{};
  zv_entlast(&last);
  // Both words of the name must match for the last entity to count as unchanged. If they match, no
  // new reference exists.
  if (last.w[0] == before.w[0] && last.w[1] == before.w[1]) return false;
  *made = last;
  // Attribute values go in by tag only when the old reference had any.
  if (d.attCount > 0) zv_insert_write_attributes(*made, d.attCount, d.tags, d.values);
  return true;
}

bool tek_refs_select(int intro, EntityName* ss, int32_t* count) {
  zv_print_message(32, intro, ZV_T_NONE, nullptr);
  int32_t rc = zv_ssget_inserts(nullptr, nullptr, nullptr, nullptr, ss, count);
  return rc == 0;
}

bool tek_refs_ask_names(bool exact, std::vector<std::wstring>& names) {
  names.clear();
  acutPrintf(L"\n");
  wchar_t answer[121] = L"";
  if (acedGetString(0, catalog(51).c_str(), answer) != RTNORM) return false;
  std::wstring a = upper(answer);
  std::wstring all = catalog(52);
  if (!exact) all = upper(all);
  // The answer is always upper-cased, while the "all" text is upper-cased only when not exact.
  // Enter gives an empty answer, which is a leading part of any text, so it means every name.
  if (all.compare(0, a.size(), a) == 0) return true;
  wchar_t** parts = nullptr;
  int32_t n = 0;
  zv_split_list(&parts, &n, a.c_str(), L",");
  // The names keep the upper case of the answer.
  for (int32_t i = 0; i < n; ++i) names.emplace_back(parts[i]);
  zv_strings_free(parts, n);
  return true;
}

bool tek_refs_take_part(const std::vector<std::wstring>& names, bool exact, const wchar_t* block) {
  if (names.empty()) return true;
  for (const std::wstring& n : names)
    if (exact ? n == block : _wcsicmp(n.c_str(), block) == 0) return true;
  return false;
}

bool tek_refs_ask_block(int withMsg, int withoutMsg, const wchar_t* key, bool up, wchar_t* remembered,
                        wchar_t (&out)[256]) {
  acutPrintf(L"\n");
  wchar_t prompt[256];
  if (remembered[0])
    zv_get_message(prompt, 32, withMsg, ZV_T_STRING, remembered);
  else
    zv_get_message(prompt, 32, withoutMsg, ZV_T_NONE, nullptr);
  wchar_t answer[81] = L"";
  if (acedGetString(0, prompt, answer) != RTNORM) return false;
  // Enter reuses the remembered block. With none remembered, the command ends.
  if (!answer[0]) {
    if (!remembered[0]) return false;
    tek_copy_cut(answer, 81, remembered);
  }
  if (zv_block_ensure(answer) != 0) {
    if (tek_cfg_use_dialog(key))
      zv_ads_message(ZV_MB_OK, 32, 1, ZV_T_NONE, nullptr, 72, ZV_T_STRING, answer, 73, ZV_T_NONE, nullptr, 0);
    else
      zv_print_message(32, 74, ZV_T_STRING, answer);
    return false;
  }
  // The extension is stripped before the name is remembered, so the next prompt offers the bare
  // name.
  zv_strip_extension(answer, 1);
  if (up)
    for (wchar_t* c = answer; *c; ++c) *c = wchar_t(towupper(*c));
  tek_copy_cut(remembered, 256, answer);
  tek_copy_cut(out, 256, answer);
  return true;
}

bool tek_tile_on(ads_hdlg dialog, const wchar_t* key) {
  wchar_t value[8] = L"";
  ads_get_tile(dialog, key, value, 8);
  // A toggle or radio tile that is on reads exactly "1".
  return wcscmp(value, L"1") == 0;
}
