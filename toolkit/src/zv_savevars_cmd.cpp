// Saved drawing state that goes through host commands and selection sets:
// making a layer current, the kept pick-first selection, UNDO group marks
// and dimension variables kept in their dimension styles.
//
// The stacks themselves are in zv_savevars.cpp; this file holds what asks
// the host to run a command (acedCommandS, acedCmdS), answering exactly the
// prompts the host asks.
#include "zv_savevars.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_drawvars.h"
#include "zv_values.h"

#include "arx/aced_select.h"

namespace {

const wchar_t kImpliedSet[] = L"ZvArxImpliedSelSet";

bool same_name(const wchar_t* a, const wchar_t* b) { return wcscasecmp(a, b) == 0; }

// Runs one host command from a list of texts (acedCmdS); the host's result.
int run_command(const std::vector<std::wstring>& tokens) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const auto& t : tokens) {
    *tail = acutBuildList(RTSTR, t.c_str(), 0);
    tail = &(*tail)->rbnext;
  }
  int rc = acedCmdS(head);
  acutRelRb(head);
  return rc;
}

// True when the symbol table holds the record.
bool table_has(const wchar_t* table, const wchar_t* name) {
  resbuf* rb = acdbTblSearch(table, name, 0);
  if (!rb) return false;
  acutRelRb(rb);
  return true;
}

// The dimension variable's current value differs from the new one (reals
// by more than 1e-6, 3D points by more than 0.05 in a coordinate, strings
// exactly). A value that cannot be read differs.
bool dimvar_differs(const wchar_t* name, int type, const void* value) {
  switch (type) {
    case ZV_T_REAL: {
      double cur = 0;
      return zv_get_var(name, type, &cur) != 0 ||
             std::fabs(cur - *static_cast<const double*>(value)) > 1e-6;
    }
    case ZV_T_SHORT: case ZV_T_LONG: {
      int32_t cur = 0;
      return zv_get_var(name, type, &cur) != 0 || cur != *static_cast<const int32_t*>(value);
    }
    case ZV_T_STRING: {
      wchar_t cur[512];
      return zv_get_var(name, type, cur) != 0 ||
             std::wcscmp(cur, static_cast<const wchar_t*>(value)) != 0;
    }
    case ZV_T_POINT3: {
      Point3 cur{};
      if (zv_get_var(name, type, &cur) != 0) return true;
      const auto* p = static_cast<const Point3*>(value);
      return std::fabs(cur.x - p->x) > 0.05 || std::fabs(cur.y - p->y) > 0.05 ||
             std::fabs(cur.z - p->z) > 0.05;
    }
  }
  return false;
}

bool dimvar_type_ok(int type) {
  return type == ZV_T_REAL || type == ZV_T_SHORT || type == ZV_T_STRING || type == ZV_T_POINT3 ||
         type == ZV_T_LONG;
}

}  // namespace

int zv_layer_set_current(const wchar_t* layer, int colour, const wchar_t* linetype, int) {
  if (!layer) return ZV_ERROR;
  // Callers write the word bare and in brackets whatever their flag says,
  // so both spellings keep the layer.
  const wchar_t* word = zv_toolkit_message(1, L"CURRENT");
  wchar_t bracketed[ZV_NAME_LEN + 2];
  swprintf_s(bracketed, ZV_NAME_LEN + 2, L"<%s>", word);
  if (same_name(layer, word) || same_name(layer, bracketed) || same_name(layer, L"CURRENT") ||
      same_name(layer, L"<CURRENT>"))
    return 0;
  if (table_has(L"LAYER", layer))
    return run_command({L"_.LAYER", L"_Set", layer, L""}) == RTNORM ? 0 : ZV_ERROR;
  std::vector<std::wstring> cmd{L"_.LAYER", L"_M", layer};
  if ((colour & ~256) != 0) cmd.insert(cmd.end(), {L"_C", std::to_wstring(colour & ~256), layer});
  if (linetype) cmd.insert(cmd.end(), {L"_L", linetype, layer});
  cmd.push_back(L"");
  run_command(cmd);
  return 0;
}

int zv_implied_ss_add_to(ads_name ss) {
  EntityName kept;
  kept.w[0] = -1;
  kept.w[1] = 0;
  if (zv_var_get_ename(zv_var_store(), kImpliedSet, &kept) != 0 || kept.w[0] == -1) return 1;
  int32_t n = 0;
  if (acedSSLength(kept.w, &n) != RTNORM) return -1;
  acedSSAdd(nullptr, nullptr, ss);
  for (int32_t i = 0; i < n; ++i) {
    ads_name ent;
    if (acedSSName(kept.w, i, ent) == RTNORM) acedSSAdd(ent, ss, ss);
  }
  return 0;
}

int zv_implied_ss_free(void) {
  auto* store = zv_var_store();
  EntityName kept;
  kept.w[0] = -1;
  kept.w[1] = 0;
  if (zv_var_get_ename(store, kImpliedSet, &kept) == 0 && kept.w[0] != -1) acedSSFree(kept.w);
  return zv_var_delete(store, kImpliedSet, 0, 1);
}


namespace {
// UNDOCTL above 3: the host keeps UNDO groups.
bool undo_groups_on() {
  int32_t undoctl = 0;
  return zv_get_var(L"UNDOCTL", ZV_T_SHORT, &undoctl) == 0 && undoctl > 3;
}
}  // namespace

void zv_undo_begin(void) {
  if (undo_groups_on()) acedCommandS(RTSTR, L"_.UNDO", RTSTR, L"_G", 0);
}

void zv_undo_end(void) {
  if (undo_groups_on()) acedCommandS(RTSTR, L"_UNDO", RTSTR, L"_E", 0);
  EntityName kept;
  kept.w[0] = -1;
  kept.w[1] = 0;
  if (zv_var_get_ename(zv_var_store(), kImpliedSet, &kept) == 0) zv_implied_ss_free();
}

int zv_dimvar_set(const wchar_t* name, int type, const void* value) {
  if (!dimvar_type_ok(type) || !name || !value) return ZV_ERROR;
  if (!dimvar_differs(name, type, value)) return 0;
  wchar_t style[ZV_PATH_LEN] = L"";
  zv_get_var(L"DIMSTYLE", ZV_T_STRING, style);
  zv_set_var(name, type, value);
  if (same_name(style, L"*UNNAMED")) return 0;
  if (same_name(name, L"DIMSCALE")) {
    ads_name rec;
    if (acdbTblObjName(L"DIMSTYLE", style, rec) == RTNORM) {
      if (resbuf* list = acdbEntGet(rec)) {
        double scale = type == ZV_T_REAL ? *static_cast<const double*>(value)
                                         : double(*static_cast<const int32_t*>(value));
        zv_rb_set(list, 40, ZV_T_REAL, &scale, 1);
        acdbEntMod(list);
        acutRelRb(list);
      }
    }
    return 0;
  }
  zv_save_sysvar(L"EXPERT", 0);
  // With EXPERT 0 the host asks before it replaces an existing style.
  std::vector<std::wstring> cmd{L"_.DIM", L"_SAVE", style};
  if (table_has(L"DIMSTYLE", style)) cmd.push_back(L"_Y");
  cmd.push_back(L"_EXIT");
  run_command(cmd);
  zv_restore_sysvar(L"EXPERT");
  return 0;
}

int zv_dimvar_set_all(const wchar_t* name, int type, const void* value) {
  if (!dimvar_type_ok(type) || !name || !value) return ZV_ERROR;
  std::vector<std::wstring> styles;
  for (resbuf* rec = acdbTblNext(L"DIMSTYLE", 1); rec; rec = acdbTblNext(L"DIMSTYLE", 0)) {
    wchar_t n[ZV_PATH_LEN] = L"";
    zv_rb_get(rec, 2, ZV_T_STRING, n, 1);
    styles.push_back(n);
    acutRelRb(rec);
  }
  if (styles.empty()) return 1;
  wchar_t current[ZV_PATH_LEN] = L"";
  zv_get_var(L"DIMSTYLE", ZV_T_STRING, current);
  // EXPERT 5: the host asks nothing before it replaces a style, so the
  // commands below answer only the prompts it does ask.
  zv_save_sysvar(L"EXPERT", 5);
  std::vector<std::wstring> order{current};
  for (const auto& s : styles)
    if (!same_name(s.c_str(), current)) order.push_back(s);
  for (size_t k = 0; k < order.size(); ++k) {
    const wchar_t* style = order[k].c_str();
    if (k > 0) run_command({L"_.DIM", L"_RESTORE", style, L"_EXIT"});
    if (!dimvar_differs(name, type, value)) continue;
    zv_set_var(name, type, value);
    if (same_name(style, L"*UNNAMED")) break;
    run_command({L"_.DIM", L"_SAVE", style, L"_EXIT"});
  }
  if (order.size() > 1 && !same_name(current, L"*UNNAMED"))
    run_command({L"_.DIM", L"_RESTORE", current, L"_EXIT"});
  zv_restore_sysvar(L"EXPERT");
  return 0;
}
