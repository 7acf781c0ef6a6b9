// qvaplkader and qvaswplkader: pile frames drawn around groups of piles,
// the dialog qva_def_paal_kader that edits a frame's list of pile types
// (type, driving level, length, pmax), and the switch that shows, hides or
// toggles the edges of every frame. See tek_piles.h for the frame record.
//
// The dialog works on a module-wide heap array of records that lives only
// while it is open; OK hands the list back as a new chain of 1000 items.
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "platform/wfmt.h"
#include "foundations/tek_piles.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_def_paal_kader";
int g_x = -1, g_y = -1;  // where the dialog was last closed with OK
PileTypeRecord* g_recs = nullptr;
int32_t g_count = 0;

void forget_records() {
  free(g_recs);
  g_recs = nullptr;
  g_count = 0;
}

void refuse(ads_hdlg dlg, int line2, int line3) {
  zv_ads_message(ZV_MB_OK, TEK_PILE_MSG, 1, ZV_T_NONE, nullptr, line2, ZV_T_NONE, nullptr, line3,
                 ZV_T_NONE, nullptr, 0);
  ads_mode_tile(dlg, L"cur_paal", MODE_SETFOCUS);
}

void upper(wchar_t* s) {
  for (; *s; ++s) *s = wchar_t(towupper(*s));
}

// A tile's text, read with a length limit, into out (cut to size).
void get_text(ads_hdlg dlg, const wchar_t* key, wchar_t* out, size_t size, int limit) {
  wchar_t text[TEK_PILE_NAME_LEN] = L"";
  ads_get_tile(dlg, key, text, limit + 1);
  zv_trim(text);
  tek_copy_cut(out, size, text);
}

// Fills the list and the fields: the row of the type selected, or the
// first row; with no records the list is emptied and disabled.
void refresh(ads_hdlg dlg, const wchar_t* type) {
  ads_start_list(dlg, L"paal_list", LIST_NEW, 0);
  for (int32_t i = 0; i < g_count; ++i) {
    wchar_t row[TEK_PILE_NAME_LEN + 3 * TEK_PILE_TEXT_LEN + 4];
    _snwprintf_s(row, sizeof row / sizeof row[0], _TRUNCATE, L"%s\t%s\t%s\t%s", g_recs[i].type,
                 g_recs[i].level, g_recs[i].length, g_recs[i].pmax);
    ads_add_list(row);
  }
  ads_end_list();
  if (g_count == 0) {
    ads_mode_tile(dlg, L"paal_list", MODE_DISABLE);
    tek_pile_slide_tile(dlg, L"paal_image", type);
    return;
  }
  ads_mode_tile(dlg, L"paal_list", MODE_ENABLE);
  int32_t at = 0;
  for (int32_t i = 0; type && i < g_count; ++i)
    if (wcscmp(g_recs[i].type, type) == 0) at = i;
  wchar_t index[16];
  _snwprintf_s(index, 16, _TRUNCATE, L"%d", at);
  ads_set_tile(dlg, L"paal_list", index);
  const PileTypeRecord& r = g_recs[at];
  ads_set_tile(dlg, L"cur_paal", r.type);
  ads_set_tile(dlg, L"inheinivo", r.level);
  ads_set_tile(dlg, L"lengte", r.length);
  ads_set_tile(dlg, L"pmax", r.pmax);
  tek_pile_slide_tile(dlg, L"paal_image", r.type);
}

void on_list(ads_callback_packet* p) {
  const int i = int(wcstol(p->value, nullptr, 10));
  if (i >= 0 && i < g_count) refresh(p->dialog, g_recs[i].type);
}

// Adds the type in the fields, or updates its record.
void on_add(ads_callback_packet* p) {
  ads_hdlg dlg = p->dialog;
  // An edit box acts on Enter only, not when it loses the focus.
  wchar_t key[16] = L"";
  ads_get_attr_string(p->tile, L"key", key, 16);
  if (wcscmp(key, L"add") != 0 && p->reason != CBR_SELECT) return;
  PileTypeRecord r{};
  get_text(dlg, L"cur_paal", r.type, TEK_PILE_NAME_LEN, 31);
  if (!r.type[0]) return refuse(dlg, 66, 67);
  upper(r.type);
  struct Field {
    const wchar_t* key;
    wchar_t* out;
  } fields[] = {{L"inheinivo", r.level}, {L"lengte", r.length}, {L"pmax", r.pmax}};
  for (const Field& f : fields) {
    get_text(dlg, f.key, f.out, TEK_PILE_TEXT_LEN, 10);
    if (!f.out[0]) wcscpy(f.out, L"-");
  }
  int32_t i = 0;
  while (i < g_count && wcscmp(g_recs[i].type, r.type) != 0) ++i;
  if (i == g_count) {
    void* grown = realloc(g_recs, size_t(g_count + 1) * sizeof(PileTypeRecord));
    if (!grown) return;
    g_recs = static_cast<PileTypeRecord*>(grown);
    ++g_count;
  }
  g_recs[i] = r;
  refresh(dlg, r.type);
}

void on_delete(ads_callback_packet* p) {
  ads_hdlg dlg = p->dialog;
  wchar_t type[TEK_PILE_NAME_LEN] = L"";
  // The same limit as adding, so every type that can be added can be removed.
  get_text(dlg, L"cur_paal", type, TEK_PILE_NAME_LEN, 31);
  if (!type[0]) return refuse(dlg, 68, 69);
  upper(type);
  for (int32_t i = 0; i < g_count; ++i) {
    if (wcscmp(g_recs[i].type, type) != 0) continue;
    for (int32_t k = i + 1; k < g_count; ++k) g_recs[k - 1] = g_recs[k];
    --g_count;
    break;
  }
  refresh(dlg, nullptr);
}

void on_pick(ads_callback_packet* p) {
  wchar_t name[TEK_PILE_NAME_LEN] = L"";
  if (tek_pick_block_dialog(L"PAAL", 30, name, 19) != 0) return;
  ads_set_tile(p->dialog, L"cur_paal", name);
  tek_pile_slide_tile(p->dialog, L"paal_image", name);
}

void on_accept(ads_callback_packet* p) {
  if (g_count == 0) {
    zv_ads_message(ZV_MB_OK, TEK_PILE_MSG, 1, ZV_T_NONE, nullptr, 70, ZV_T_NONE, nullptr, 71,
                   ZV_T_NONE, nullptr, 0);
    return;
  }
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_x, &g_y);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// The layer of pile frames and their temporary segment lines.
void layer_of_frames(wchar_t (&layer)[TEK_LAYER_LEN]) { tek_layer_for_command(layer, L"PaalKader"); }

// A new frame over the points (UCS) with the list. 0 made.
int make_frame(std::vector<Point3>& pts, resbuf* items) {
  zv_regapp(TEK_PILE_FRAME_APP);
  resbuf* xd = acutBuildList(-3, 1001, TEK_PILE_FRAME_APP, 0);
  if (!xd) return 1;
  xd->rbnext->rbnext = items;
  zv_trans_points_inplace(pts.data(), int32_t(pts.size()), 0, 1);
  wchar_t layer[TEK_LAYER_LEN] = L"";
  layer_of_frames(layer);
  const int rc = zv_entmake_pface(pts.data(), int32_t(pts.size()), layer, xd, 0);
  acutRelRb(xd);
  return rc;
}

// Edits the list of the frame around a picked object.
void edit_frame() {
  wchar_t prompt[256] = L"";
  zv_get_message(prompt, TEK_PILE_MSG, 59, ZV_T_NONE, nullptr);
  EntityName picked;
  Point3 at{};
  if (zv_entsel(prompt, &picked, &at, nullptr) != 0) return;
  zv_osnap_pickbox(at, L"_NEA", &at);
  zv_trans_point(at, 0, 1);
  PileFrame frame{};
  if (tek_find_pile_frame(&frame, at, nullptr, nullptr) != 0) {
    zv_ads_message(ZV_MB_OK, TEK_PILE_MSG, 1, ZV_T_NONE, nullptr, 60, ZV_T_NONE, nullptr, 61,
                   ZV_T_NONE, nullptr, 0);
    return;
  }
  resbuf* chain = zv_xdata_get(frame.ent, TEK_PILE_FRAME_APP, 0);
  if (tek_pile_frame_dialog(&chain) == 0 && chain) zv_xdata_set(frame.ent, TEK_PILE_FRAME_APP, chain, 0);
  if (chain) acutRelRb(chain);
}

}  // namespace

int tek_pile_frame_dialog(resbuf** chain) {
  forget_records();
  tek_read_pile_types(*chain, &g_recs, &g_count);
  if (*chain) acutRelRb(*chain);
  *chain = nullptr;
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_x, g_y, &dlg) != RTNORM || !dlg) {
    forget_records();
    return tek_dialog_failed(kDialog);
  }
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 43, tek_host_release_name);
  refresh(dlg, nullptr);
  ads_action_tile(dlg, L"paal_list", on_list);
  for (const wchar_t* key : {L"cur_paal", L"inheinivo", L"lengte", L"pmax", L"add"})
    ads_action_tile(dlg, key, on_add);
  ads_action_tile(dlg, L"delete", on_delete);
  ads_action_tile(dlg, L"pick_paal", on_pick);
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"accept", on_accept);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  if (status == DLGOK) tek_build_pile_type_xdata(g_recs, g_count, chain);
  forget_records();
  return status == DLGOK ? 0 : 1;
}

// Row 119.
int tek_cmd_qvaplkader() {
  TekCommandScope scope;
  wchar_t prompt[256] = L"";
  zv_get_message(prompt, TEK_PILE_MSG, 56, ZV_T_NONE, nullptr);
  Point3 first{};
  const int got = zv_getpoint(nullptr, prompt, &first, 0, nullptr, nullptr);
  if (got == RTNONE) {
    edit_frame();
  } else if (got == RTNORM) {
    EntityName marker;
    zv_entlast(&marker);
    wchar_t layer[TEK_LAYER_LEN] = L"";
    layer_of_frames(layer);
    zv_get_message(prompt, TEK_PILE_MSG, 57, ZV_T_NONE, nullptr);
    std::vector<Point3> pts{first};
    int next = RTNORM;
    while (next == RTNORM) {
      acutPrintf(L"\n");
      Point3 p{};
      next = zv_getpoint(&pts.back(), prompt, &p, 0, nullptr, nullptr);
      if (next != RTNORM) break;
      Point3 ends[2] = {pts.back(), p};
      zv_trans_points_inplace(ends, 2, 0, 1);
      zv_entmake_line_2p(ends[0], ends[1], layer, nullptr, 0);
      pts.push_back(p);
    }
    EntityName since;
    if (zv_ss_since(marker, &since) == 0) {
      zv_erase(since);
      acedSSFree(since.w);
    }
    if (next == RTNONE && pts.size() < 3) {
      zv_print_message(TEK_PILE_MSG, 58, ZV_T_NONE, nullptr);
    } else if (next == RTNONE) {
      resbuf* chain = nullptr;
      if (tek_pile_frame_dialog(&chain) == 0 && chain && make_frame(pts, chain) != 0)
        acutRelRb(chain);
    }
  }
  acedRetVoid();
  return 0;
}

// Row 120.
int tek_cmd_qvaswplkader() {
  TekCommandScope scope;
  wchar_t keywords[256] = L"", def[81] = L"", prompt[256] = L"", letters[16] = L"";
  zv_get_message(keywords, TEK_PILE_MSG, 62, ZV_T_NONE, nullptr);
  zv_get_message(def, TEK_PILE_MSG, 63, ZV_T_NONE, nullptr);
  zv_get_message(prompt, TEK_PILE_MSG, 64, ZV_T_NONE, nullptr);
  zv_get_message(letters, TEK_PILE_MSG, 65, ZV_T_NONE, nullptr);
  acedMenuCmd(L"S=ARVM.QVAOPTIES");
  acedInitGet(0, keywords);
  wchar_t answer[81] = L"";
  const int r = acedGetKword(prompt, answer, 81);
  acedMenuCmd(L"S=");
  if (r == RTNONE) tek_copy_cut(answer, 81, def);
  const wchar_t* at = (r == RTNORM || r == RTNONE) && answer[0]
                          ? wcschr(letters, wchar_t(towupper(answer[0])))
                          : nullptr;
  const int position = at ? int(at - letters) : -1;
  // Shown 1, hidden 0, toggled 2 in the edge switch.
  static const int kModes[3] = {1, 0, 2};
  if (position >= 0 && position < 3) {
    EntityName ss;
    int32_t n = 0;
    if (tek_select_pile_frames(&ss, &n) == 0) {
      for (int32_t i = 0; i < n; ++i) {
        EntityName e;
        if (acedSSName(ss.w, i, e.w) == RTNORM) zv_pface_edges(e, kModes[position]);
      }
      acedSSFree(ss.w);
    }
  }
  acedRetVoid();
  return 0;
}
