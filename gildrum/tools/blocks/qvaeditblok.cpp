// qvaeditblok and qvablokend: a block edited in the drawing itself.
// qvaeditblok explodes a picked reference and records what is needed to
// put it back; the user changes the parts with any command; qvablokend
// gathers everything drawn since the explosion, defines the block from it
// again (under the same or a new name) and inserts a reference where the
// old one stood, with its attribute values and extended data. Several edits
// may be open; qvablokend ends the most recent.
//
// The open edits live in the drawing's variables ("QvaEditBlokBlokList",
// "QvaEditBlokAantBlok", "QvaEditBlokActive"), so they belong to one
// drawing; tek_blockedit_state_clear drops them.
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/aced_command.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "tools/blocks/tek_block_cmds.h"
#include "tools/blocks/tek_block_refs.h"
#include "zv_catalog.h"
#include "zv_drawvars.h"
#include "zv_geom.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_ucs.h"
#include "zv_values.h"
#include "win32/crt.h"

namespace {

const wchar_t kList[] = L"QvaEditBlokBlokList";
const wchar_t kCount[] = L"QvaEditBlokAantBlok";
const wchar_t kActive[] = L"QvaEditBlokActive";

BlockEditRecord* records(int32_t* count) {
  DrawingVariableStore* store = zv_var_store();
  *count = 0;
  auto* list = static_cast<BlockEditRecord*>(zv_var_get_ptr(store, kList));
  if (list) zv_var_get_short(store, kCount, count);
  return list;
}

bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }

bool block_exists(const wchar_t* name) {
  resbuf* r = acdbTblSearch(L"BLOCK", name, 0);
  if (!r) return false;
  acutRelRb(r);
  return true;
}

}  // namespace

int tek_cmd_qvaeditblok() {
  TekCommandScope frame;
  int32_t count = 0;
  BlockEditRecord* list = records(&count);
  acutPrintf(L"\n");
  wchar_t prompt[256];
  zv_get_message(prompt, 32, 59, ZV_T_NONE, nullptr);
  EntityName ref{};
  if (zv_entsel(prompt, &ref, nullptr, nullptr) != 0) return 0;
  TekRefData d;
  if (!tek_ref_read(ref, d)) return 0;
  if (!near(d.scale[0], d.scale[1]) || !(near(d.scale[2], d.scale[0]) || near(d.scale[2], 1.0))) {
    zv_print_message(32, 60, ZV_T_NONE, nullptr);
    tek_ref_free(d);
    return 0;
  }
  auto* grown = static_cast<BlockEditRecord*>(realloc(list, sizeof(BlockEditRecord) * size_t(count + 1)));
  if (!grown) {
    tek_ref_free(d);
    return 0;
  }
  list = grown;
  zv_var_set_ptr(zv_var_store(), kList, list, 1);
  BlockEditRecord& r = list[count];
  r = BlockEditRecord{};
  tek_copy_cut(r.name, 256, d.name);
  tek_copy_cut(r.layer, 256, d.layer);
  r.point = d.point;
  for (int i = 0; i < 3; ++i) r.scale[i] = d.scale[i];
  r.rotation = d.rotation;
  if (d.xdata) zv_rb_copy(&r.xdata, d.xdata);
  // The record takes the attribute arrays over.
  r.tags = d.tags;
  r.values = d.values;
  r.attCount = d.attCount;
  d.tags = nullptr;
  d.values = nullptr;
  tek_ref_free(d);
  zv_entlast(&r.marker);

  acedCommandS(RTSTR, L"_.EXPLODE", RTENAME, ref.w, 0);
  zv_print_message(32, 101, ZV_T_NONE, nullptr);
  zv_var_set_short(zv_var_store(), kCount, count + 1, 1);
  zv_var_set_short(zv_var_store(), kActive, 1, 1);
  acedRetVoid();
  return 0;
}

int tek_cmd_qvablokend() {
  TekCommandScope frame;
  int32_t count = 0;
  BlockEditRecord* list = records(&count);
  if (!list || count < 1) {
    zv_print_message(32, 61, ZV_T_NONE, nullptr);
    return 0;
  }
  BlockEditRecord& r = list[count - 1];
  acutPrintf(L"\n");
  wchar_t prompt[512];
  zv_get_message(prompt, 32, 62, ZV_T_STRING, r.name);
  wchar_t answer[256] = L"";
  if (acedGetString(0, prompt, answer) != RTNORM) return 0;
  if (answer[0] && _wcsicmp(answer, r.name) != 0) {
    if (block_exists(answer) &&
        zv_ads_message(ZV_MB_YESNO, 32, 116, ZV_T_NONE, nullptr, 117, ZV_T_STRING, answer, 118, ZV_T_NONE,
                       nullptr, 0) != RTNORM) {
      zv_print_message(32, 63, ZV_T_NONE, nullptr);
      return 0;
    }
    tek_copy_cut(r.name, 256, answer);
  }
  EntityName ss{};
  if (zv_ss_since(r.marker, &ss) != 0) {
    zv_print_message(32, 63, ZV_T_NONE, nullptr);
    return 0;
  }
  zv_osmode_save_off();
  // Square to the reference: the UCS turned to its rotation, the parts
  // brought back to the block's own size about its insertion point.
  double angle = r.rotation - zv_ucs_angle();
  ZvUcsFollowOff follow;
  zv_aunits_save_radians();
  acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_Z", RTREAL, angle, 0);
  zv_aunits_restore();
  Point3 base = r.point;
  zv_trans_point(base, 1, 0);
  if (!near(r.scale[0], 1.0)) zv_scale(ss, base, 1.0 / r.scale[0]);
  zv_save_sysvar(L"EXPERT", 5);
  acedCommandS(RTSTR, L"_.BLOCK", RTSTR, r.name, RT3DPOINT, base.ads(), RTPICKS, ss.w, RTSTR, L"", 0);
  zv_restore_sysvar(L"EXPERT");
  acedSSFree(ss.w);
  acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_P", 0);

  TekRefData d{};
  tek_copy_cut(d.layer, 256, r.layer);
  d.point = r.point;
  d.rotation = r.rotation;
  d.xdata = r.xdata;
  d.tags = r.tags;
  d.values = r.values;
  d.attCount = r.attCount;
  EntityName made{};
  tek_ref_insert(r.name, d, r.scale[0], r.scale[1], true, &made);

  if (count > 1) {
    free(r.tags);
    free(r.values);
    zv_relrb(r.xdata);
    r = BlockEditRecord{};
    zv_var_set_short(zv_var_store(), kCount, count - 1, 1);
  } else {
    tek_blockedit_state_clear();
  }
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}

void tek_blockedit_state_clear() {
  DrawingVariableStore* store = zv_var_store();
  auto* list = static_cast<BlockEditRecord*>(zv_var_get_ptr(store, L"QvaEditBlokBlokList"));
  int32_t count = 0;
  zv_var_get_short(store, L"QvaEditBlokAantBlok", &count);
  if (list) {
    for (int32_t i = 0; i < count; ++i) {
      free(list[i].tags);
      free(list[i].values);
      zv_relrb(list[i].xdata);
    }
    free(list);
  }
  zv_var_delete_all(store, L"QvaEditBlok", 0, 0);
}
