// qvwstaafaan: changes the data of drawn bars through their marks. The
// user selects marks (or selected them before the command), sets diameter,
// count, spacing, symbol, position and executions in CStfMerken, and every
// selected mark gets the values by its own kind, with the entities of its
// group: count and spacing recomputed from the distribution line, the
// distribution symbols switched, removed or placed again, the line and
// circle erased when the spacing is removed, the shape code and length
// rewritten. A new diameter empties the mark's name, because the mark no
// longer fits its registered shape.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "bars/staafmaak.h"
#include "bars/wap_check.h"
#include "bars/wap_modify.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "shell/wap_settings.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_group.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_pline.h"
#include "zv_savevars.h"
#include "zv_string.h"
#include "zv_select.h"
#include "zv_values.h"

BarDataChange g_wap_bar_change = {-1, -1, -1, -1, -1, 3};

void wap_bar_change_reset(BarDataChange& c) { c = {-1, -1, -1, -1, -1, 3}; }

namespace {

// Messages (section 6).
enum { MSG_SELECT_MARKS = 36, MSG_NAME_EMPTIED_1 = 53, MSG_NAME_EMPTIED_2 = 54 };

double distance(const Point3& a, const Point3& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// True when the polyline carries a QVV type text (a bar).
bool has_type_text(EntityRecord& e) {
  wchar_t type[ZV_NAME_LEN] = L"";
  return e.GetString(1000, type) == 0 && type[0] != L'\0';
}

// The members of the mark's group by role.
struct MarkGroup {
  bool grouped = false;
  wchar_t name[ZV_NAME_LEN] = L"";
  Point3 at{};
  double xs = 1.0, ys = 1.0, rot = 0.0;
  EntityName symbols[2];
  int symbolCount = 0;
  EntityName circle, bar, line;
  bool haveCircle = false, haveBar = false, haveLine = false;
  double lineLength = 0.0;  // first to last vertex
};

// Reads the group of the mark: its first group whose name begins with
// "QVW".
MarkGroup read_group(const EntityName& mark) {
  MarkGroup g;
  EntityName members = mark;
  int32_t n = 0;
  if (zv_group_find(&members, &n, ZV_GROUP_MEMBERS_PREFIX, g.name, const_cast<wchar_t*>(L"QVW")) != 0)
    return g;
  g.grouped = true;
  ads_name ss;
  zv_ename_to_ads(members, ss);
  for (int32_t i = 0; i < n; ++i) {
    ads_name en;
    if (acedSSName(ss, i, en) != RTNORM) continue;
    EntityName e;
    zv_ename_from_ads(e, en);
    EntityRecord m(e, WAP_BAR_APP);
    if (m.IsType(L"INSERT")) {
      const wchar_t* block = m.GetBlockName();
      if (std::wcsncmp(block, L"QVWSTFMK", 8) == 0) {
        m.GetRefPoint(&g.at, 0);
        m.GetReal(41, &g.xs);
        m.GetReal(42, &g.ys);
        m.GetReal(50, &g.rot);
      } else if (std::wcsncmp(block, L"QVWSTFV", 7) == 0 && g.symbolCount < 2) {
        g.symbols[g.symbolCount++] = e;
      }
    } else if (m.IsType(L"CIRCLE")) {
      g.circle = e;
      g.haveCircle = true;
    } else if (m.IsType(L"LWPOLYLINE") || m.IsType(L"POLYLINE")) {
      if (has_type_text(m)) {
        g.bar = e;
        g.haveBar = true;
      } else {
        const std::vector<Point3> v = wap_entity_vertices(e);
        g.line = e;
        g.haveLine = true;
        g.lineLength = v.size() >= 2 ? distance(v.front(), v.back()) : 0.0;
      }
    }
  }
  acedSSFree(ss);
  return g;
}

// The spacing step of the diameter text: the rounding item of its place
// in [Diameter]; 1 when the diameter is not listed or its step is missing
// or below 1.
int32_t spacing_step(const wchar_t* diameter) {
  int place = 0, found = 0;
  wap_for_ini_values(L"Diameter", nullptr, [&](const wchar_t* v) {
    ++place;
    if (!found && std::wcscmp(v, diameter) == 0) found = place;
  });
  if (!found) return 1;
  wchar_t key[32];
  swprintf(key, 32, L"afronding_%02d", found);
  int32_t step = 0;
  zv_get_ini(wap_settings_ini(), L"HOHafstand", key, ZV_T_SHORT, &step);
  return step >= 1 ? step : 1;
}

// Puts digit into the shape code at the k-th place after its first '#';
// without '#' the code gets tail appended.
void set_code_digit(wchar_t* code, int k, wchar_t digit, const wchar_t* tail) {
  wchar_t* hash = std::wcschr(code, L'#');
  if (hash && std::wcslen(hash) > size_t(k)) {
    hash[k] = digit;
    return;
  }
  const size_t len = std::wcslen(code);
  swprintf(code + len, ZV_ATT_VALUE_LEN - len, L"%ls", tail);
}

void erase(const EntityName& e) {
  ads_name en;
  zv_ename_to_ads(e, en);
  acdbEntDel(en);
}

void erase_symbols(MarkGroup& g) {
  for (int i = 0; i < g.symbolCount; ++i) erase(g.symbols[i]);
  g.symbolCount = 0;
}

// Symbols and position (kinds 501 and 502).
void change_symbols(EntityRecord& mark, MarkGroup& g, const BarDataChange& c) {
  const bool symbol = c.symbolNumber >= 0 && c.symbolNumber <= 4;
  const bool position = c.position >= 0 && c.position <= 2;
  if (!symbol && !position) return;
  wchar_t layer[ZV_LAYER_LEN] = L"0";
  if (g.symbolCount > 0) {
    EntityRecord s(g.symbols[0], nullptr);
    std::wcsncpy(layer, s.GetLayer(), ZV_LAYER_LEN - 1);
  } else if (g.haveLine) {
    EntityRecord l(g.line, nullptr);
    std::wcsncpy(layer, l.GetLayer(), ZV_LAYER_LEN - 1);
  }
  zv_layer_set_current(layer, 1, nullptr, 0);
  wchar_t code[ZV_ATT_VALUE_LEN] = L"";
  mark.GetAttribute(L"VORMCODE", code);
  if (symbol) {
    wchar_t tail[8];
    swprintf(tail, 8, L"#00%d", c.symbolNumber);
    set_code_digit(code, 3, wchar_t(L'0' + c.symbolNumber), tail);
    if (c.symbolNumber == 0) {
      // No symbol: the bar set is shown without one.
      erase_symbols(g);
    } else {
      wchar_t block[16];
      swprintf(block, 16, L"QVWSTFV%d", c.symbolNumber);
      zv_block_ensure(block);
      for (int i = 0; i < g.symbolCount; ++i) {
        EntityRecord s(g.symbols[i], nullptr);
        s.SetString(2, block);
        s.Modify();
      }
    }
  }
  if (position) {
    wchar_t tail[8];
    swprintf(tail, 8, L"#0%d1", c.position);
    set_code_digit(code, 2, wchar_t(L'0' + c.position), tail);
    const size_t len = std::wcslen(code);
    const wchar_t last = len ? code[len - 1] : L'0';
    EntityName made[2];
    int madeCount = 0;
    // Only the digits 1 to 4 name a symbol block.
    if (last >= L'1' && last <= L'4') {
      wchar_t block[16];
      swprintf(block, 16, L"QVWSTFV%lc", last);
      zv_block_ensure(block);
      const double ys = c.position == 1 ? -g.ys : g.ys;
      if (zv_block_insert(block, g.at, g.xs, ys, g.rot) == 0) zv_entlast(&made[madeCount++]);
      if (c.position == 2 && zv_block_insert(block, g.at, -g.xs, -g.ys, g.rot) == 0)
        zv_entlast(&made[madeCount++]);
    }
    for (int i = 0; i < madeCount; ++i)
      if (g.grouped) zv_group_edit(g.name, &made[i], 1);
    erase_symbols(g);
    for (int i = 0; i < madeCount; ++i) g.symbols[g.symbolCount++] = made[i];
  }
  mark.SetAttribute(L"VORMCODE", code);
}

// The length of the bar polyline's segments without its lead-in.
double bar_length(const EntityName& bar) {
  const std::vector<Point3> v = wap_entity_vertices(bar);
  double sum = 0.0;
  for (size_t i = 0; i + 1 < v.size(); ++i) sum += distance(v[i], v[i + 1]);
  return v.size() >= 3 && distance(v[0], v[1]) < 1.5 ? sum - distance(v[0], v[1]) : sum;
}

// The members of the entity's first named group (empty without one).
std::vector<EntityName> group_members(const EntityName& e, int32_t flags = ZV_GROUP_MEMBERS,
                                      const wchar_t* prefix = nullptr) {
  EntityName members = e;
  int32_t n = 0;
  std::vector<EntityName> out;
  if (zv_group_find(&members, &n, flags, nullptr, const_cast<wchar_t*>(prefix)) != 0) return out;
  ads_name ss, en;
  zv_ename_to_ads(members, ss);
  for (int32_t i = 0; i < n; ++i) {
    if (acedSSName(ss, i, en) != RTNORM) continue;
    EntityName m;
    zv_ename_from_ads(m, en);
    out.push_back(m);
  }
  acedSSFree(ss);
  return out;
}

// The entities a fence along the points (world) crosses.
std::vector<EntityName> fence(const std::vector<Point3>& pts) {
  std::vector<EntityName> out;
  // The selection reads its fence in the UCS.
  resbuf* list = zv_points_to_rb(pts.data(), int32_t(pts.size()), 1);
  if (!list) return out;
  EntityName ss;
  int32_t n = 0;
  if (zv_ssget(L"_F", list, nullptr, nullptr, &ss, &n) == 0) {
    ads_name set, en;
    zv_ename_to_ads(ss, set);
    for (int32_t i = 0; i < n; ++i) {
      if (acedSSName(set, i, en) != RTNORM) continue;
      EntityName m;
      zv_ename_from_ads(m, en);
      out.push_back(m);
    }
    acedSSFree(set);
  }
  zv_relrb(list);
  return out;
}

// The BEWEX type text of an entity ("" without one).
std::wstring element_type(const EntityName& e) {
  EntityRecord r(e, L"BEWEX");
  wchar_t type[ZV_NAME_LEN] = L"";
  r.GetString(1000, type);
  return type;
}

bool is_pline(EntityRecord& r) { return r.IsType(L"LWPOLYLINE") || r.IsType(L"POLYLINE"); }

// Column bars (kind 504): the marks on the leader of the mark's column bar
// are summed into the column's text, and get the new diameter.
void update_column_text(const EntityName& mark, int32_t diameter) {
  const std::vector<EntityName> own = group_members(mark);
  EntityName column;
  bool found = false;
  for (const EntityName& e : own) {
    EntityRecord r(e, L"BEWEX");
    if (is_pline(r) && wcscasecmp(element_type(e).c_str(), L"KOLOM_WAPENING") == 0) {
      column = e;
      found = true;
      break;
    }
  }
  if (!found) return;
  const double length = EntityRecord(column, nullptr).Length();
  EntityName leader;
  found = false;
  for (const EntityName& e : fence(wap_entity_vertices(column))) {
    bool mine = false;
    for (const EntityName& m : own) mine = mine || zv_ename_equal(m, e);
    EntityRecord r(e, nullptr);
    if (mine || !is_pline(r) || !element_type(e).empty()) continue;
    EntityName probe = e;
    int32_t n = 0;
    wchar_t name[ZV_NAME_LEN] = L"";
    if (zv_group_find(&probe, &n, ZV_GROUP_NAME_PREFIX, name, const_cast<wchar_t*>(L"QVW")) != 0) continue;
    leader = e;
    found = true;
    break;
  }
  if (!found) return;
  EntityName text;
  found = false;
  for (const EntityName& e : group_members(leader)) {
    if (EntityRecord(e, nullptr).IsType(L"TEXT")) {
      text = e;
      found = true;
      break;
    }
  }
  if (!found) return;
  int32_t sum = 0, shownDiameter = diameter;
  for (const EntityName& e : fence(wap_entity_vertices(leader))) {
    EntityRecord r(e, nullptr);
    if (!r.IsType(L"INSERT") || wcscasecmp(r.GetBlockName(), L"QVWSTFMK2") != 0) continue;
    if (r.LoadAttributes() < 0) continue;
    int32_t count = 0;
    r.GetAttributeInt(L"AANTAL", &count);
    sum += count;
    if (diameter >= 0) r.SetAttributeInt(L"DIAMETER", diameter, L"%d");
    else r.GetAttributeInt(L"DIAMETER", &shownDiameter);
    r.WriteAttributes();
  }
  wchar_t format[ZV_INI_VALUE_LEN] = L"";
  zv_get_ini(wap_settings_ini(), L"Algemeen", L"WapTekstFormat", ZV_T_STRING, format);
  wchar_t values[3][32];
  swprintf(values[0], 32, L"%d", shownDiameter);
  swprintf(values[1], 32, L"%d", sum);
  swprintf(values[2], 32, L"%.0lf", length);
  const wchar_t* names[3] = {L"DIAMETER", L"AANTAL", L"LENGTE"};
  const wchar_t* given[3] = {values[0], values[1], values[2]};
  zv_fill_fields(format, names, given, 3, nullptr);
  EntityRecord t(text, nullptr);
  t.SetString(1, format);
  t.Modify();
}

}  // namespace

int wap_merk_kind_of(const EntityName& mark) {
  EntityRecord e(mark, WAP_BAR_APP);
  if (!e.IsType(L"INSERT")) return WAP_MERK_NONE;
  EntityName members = mark;
  int32_t n = 0;
  if (zv_group_find(&members, &n, ZV_GROUP_MEMBERS, nullptr, nullptr) != 0) return WAP_MERK_NONE;
  ads_name ss;
  zv_ename_to_ads(members, ss);
  int kind = WAP_MERK_SINGLE;
  if (wcscasecmp(e.GetBlockName(), L"QVWSTFMK") != 0) {
    e.LoadAttributes();
    wchar_t spacing[ZV_ATT_VALUE_LEN] = L"", text[ZV_ATT_VALUE_LEN] = L"";
    e.GetAttribute(L"AFSTAND", spacing);
    e.GetAttribute(L"TEKST", text);
    kind = spacing[0] ? WAP_MERK_STIRRUP : (text[0] ? WAP_MERK_BEAM : WAP_MERK_COLUMN);
  } else {
    for (int32_t i = 0; i < n && kind == WAP_MERK_SINGLE; ++i) {
      ads_name en;
      if (acedSSName(ss, i, en) != RTNORM) continue;
      EntityName m;
      zv_ename_from_ads(m, en);
      EntityRecord r(m, WAP_BAR_APP);
      if ((!r.IsType(L"LWPOLYLINE") && !r.IsType(L"POLYLINE")) || has_type_text(r)) continue;
      const std::vector<Point3> v = wap_entity_vertices(m);
      if (v.size() >= 2 && distance(v.front(), v.back()) >= 1.0) kind = WAP_MERK_DISTRIBUTED;
    }
  }
  acedSSFree(ss);
  return kind;
}

int wap_merk_kind(const EntityName& ss) {
  ads_name set, en;
  zv_ename_to_ads(ss, set);
  if (acedSSName(set, 0, en) != RTNORM) return WAP_MERK_NONE;
  EntityName first;
  zv_ename_from_ads(first, en);
  return wap_merk_kind_of(first);
}

int wap_bar_change_apply(const EntityName& markName, const BarDataChange& c, wchar_t* oldMark) {
  if (oldMark) oldMark[0] = L'\0';
  const int kind = wap_merk_kind_of(markName);
  MarkGroup g = read_group(markName);
  EntityRecord mark(markName, WAP_BAR_APP);
  if (mark.LoadAttributes() < 0) return 1;
  if (c.diameter >= 0) {
    if (oldMark) mark.GetAttribute(L"MERK", oldMark);
    mark.SetAttributeInt(L"DIAMETER", c.diameter, L"%d");
    mark.SetAttribute(L"MERK", L"");
  }
  if (c.executions >= 0) mark.SetAttributeInt(L"UITVOER", c.executions, L"%d");
  // Distances of the distribution line are whole millimetres.
  const int32_t L = g.haveLine ? int32_t(g.lineLength + 0.5) : 0;
  bool spacingDropped = false;
  // A single bar set has neither count nor spacing.
  const bool distributable = kind != WAP_MERK_SINGLE;
  if (c.count >= 0 && distributable) {
    int32_t n = c.count;
    if (kind == WAP_MERK_DISTRIBUTED) {
      spacingDropped = true;
      int32_t s0 = 0;
      mark.GetAttributeInt(L"AFSTAND", &s0);
      if (n < 2) n = -1;  // no spacing between fewer than two bars
      if (n >= 2 && s0 != 0 && L != 0) {
        wchar_t dia[ZV_ATT_VALUE_LEN] = L"";
        mark.GetAttribute(L"DIAMETER", dia);
        const int32_t step = spacing_step(dia);
        int32_t s = int32_t(double(L) / (n - 1) + 0.5);
        s = s / step * step;
        if (s < step) s = step;
        n = int32_t(double(L) / s + 1.5);
        mark.SetAttributeInt(L"AFSTAND", s, L"%d");
      }
    }
    if (n >= 0) mark.SetAttributeInt(L"AANTAL", n, L"%d");
  }
  if (c.spacing >= 0 && !spacingDropped && distributable) {
    if (c.spacing == 0) {
      int32_t old = 0;
      mark.GetAttributeInt(L"AFSTAND", &old);
      mark.SetAttribute(L"AFSTAND", L"");
      if (old != 0 && g.haveLine) {
        erase(g.line);
        if (g.haveCircle) erase(g.circle);
      }
    } else if (kind == WAP_MERK_STIRRUP) {
      mark.SetAttributeInt(L"AFSTAND", c.spacing, L"%d");
    } else {
      mark.SetAttributeInt(L"AANTAL", int32_t(double(L) / c.spacing + 1.5), L"%d");
      mark.SetAttributeInt(L"AFSTAND", c.spacing, L"%d");
    }
  }
  if (kind == WAP_MERK_DISTRIBUTED || kind == WAP_MERK_SINGLE) {
    change_symbols(mark, g, c);
    if (g.haveBar) {
      wchar_t text[32];
      swprintf(text, 32, L"%.0lf", bar_length(g.bar));
      mark.SetAttribute(L"LENGTE", text);
    }
  }
  mark.WriteAttributes();
  if (kind == WAP_MERK_COLUMN) update_column_text(markName, c.diameter);
  return 0;
}

int qvwstaafaan() {
  CZvCommandScope scope;
  WapUnlockedLayers unlocked;
  CAcModuleResourceOverride resources;
  CStfMerken dlg(CWnd::FromHandle(adsw_acadMainWnd()));
  wap_bar_change_reset(g_wap_bar_change);
  zv_save_sysvar(L"GRIPS", 0);
  zv_save_sysvar(L"PICKSTYLE", 1);
  zv_print_message(6, MSG_SELECT_MARKS, ZV_T_NONE, nullptr);
  EntityName ss;
  int32_t n = 0;
  const int32_t rc = zv_ssget_inserts(nullptr, L"QVWSTFMK,QVWSTFMK2", nullptr, nullptr, &ss, &n);
  zv_restore_sysvar(L"PICKSTYLE");
  if (rc == 0) {
    dlg.kind = wap_merk_kind(ss);
    // The count applies to every mark: a later distributed set refuses
    // fewer than two bars as a first one does.
    ads_name picked;
    zv_ename_to_ads(ss, picked);
    for (int32_t i = 0; i < n && !dlg.anyDistributed; ++i) {
      ads_name en;
      if (acedSSName(picked, i, en) != RTNORM) continue;
      EntityName mark;
      zv_ename_from_ads(mark, en);
      dlg.anyDistributed = wap_merk_kind_of(mark) == WAP_MERK_DISTRIBUTED;
    }
    if (dlg.DoModal() == IDOK) {
      if (wap_auto_check_enabled(1)) wap_check_reinforcement(WAP_CHECK_BARS | WAP_CHECK_SILENT);
      ads_name set;
      zv_ename_to_ads(ss, set);
      wchar_t lastOld[ZV_ATT_VALUE_LEN] = L"";
      for (int32_t i = 0; i < n; ++i) {
        ads_name en;
        if (acedSSName(set, i, en) != RTNORM) continue;
        EntityName mark;
        zv_ename_from_ads(mark, en);
        wchar_t old[ZV_ATT_VALUE_LEN] = L"";
        if (wap_bar_change_apply(mark, g_wap_bar_change, old) == 0 && g_wap_bar_change.diameter >= 0)
          std::wcscpy(lastOld, old);
      }
      if (g_wap_bar_change.diameter >= 0 && lastOld[0])
        zv_ads_message(ZV_MB_OK, 6, MSG_NAME_EMPTIED_1, ZV_T_NONE, nullptr, MSG_NAME_EMPTIED_2,
                       ZV_T_NONE, nullptr, 0, 0, nullptr, 0);
    }
    ads_name set;
    zv_ename_to_ads(ss, set);
    acedSSFree(set);
  }
  zv_restore_sysvar(L"GRIPS");
  acedRetVoid();
  return 0;
}
