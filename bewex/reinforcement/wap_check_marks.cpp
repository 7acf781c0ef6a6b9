// The check of bar marks (wap_check_bar_marks): every QVWSTFMK/QVWSTFMK2
// mark of a set is reconciled with the bar and the distribution line of its
// named group (phase 1), and every stirrup group is recounted zone by zone
// (phase 2). Marks that cannot be reconciled are flagged with a code, and
// in report mode 1 marked in the drawing on layer QVW_ERROR.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/aced_graphics.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "bars/wap_bar.h"
#include "bars/wap_check.h"
#include "beams/wap_element.h"
#include "shell/wap_helpers.h"
#include "shell/wap_record_values.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_group.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

// check_mark's answer for a mark whose numbers cannot be used.
const wchar_t kUnusable[] = L"";
// check_mark's answer for a mark whose bar record cannot be read (said
// already, naming the bar).
const wchar_t kRefused[] = L"";

// Messages of the check (section 6).
enum {
  MSG_CHECK = 6,
  MSG_BOX_ERRORS = 23,
  MSG_BOX_SEE = 33,
  MSG_BOX_COUNT = 34,
  MSG_BOX_SHORT = 53,
  MSG_REPORT_FIRST = 55,  // 55 to 58: the codes explained on the command line
  MSG_PHASE_MARKS = 59,
  MSG_PHASE_STIRRUPS = 60,
  MSG_BOX_SHORT2 = 61,
  MSG_BOX_SHORT3 = 62,
};

// The record of a stirrup mark, listed only after phase 2 has settled the
// counts of its group's zones.
struct PendingStirrup {
  EntityName mark;
  BarRecord rec;
  int factor;  // 2 when the position digit doubles AANTAL
};

// What one call of the check shares between its phases.
struct CheckRun {
  int reportMode;
  bool reload = true;                     // the group list must be read (again)
  std::vector<std::wstring> stirrupGroups;  // names, first appearance first
  ads_name markers{};                     // error markers drawn (report mode 1)
  int errors = 0;
  BarRecord** list = nullptr;
  int32_t* listCount = nullptr;
  std::vector<PendingStirrup> stirrupRecords;  // with a list: phase 1 order, copies after
  ads_name checked{};                          // the caller's set of marks
  int32_t* checkedCount = nullptr;             // and its length
};

// The flags of the next group query: the group list is read again after
// the check changed the groups.
int32_t group_flags(CheckRun& run, int32_t query) {
  const int32_t f = query | (run.reload ? ZV_GROUP_CACHE_LOAD : 0);
  run.reload = false;
  return f;
}

void copy_cut(wchar_t (&to)[WAP_BAR_TEXT_LEN], const wchar_t* from) {
  std::wcsncpy(to, from, WAP_BAR_TEXT_LEN - 1);
  to[WAP_BAR_TEXT_LEN - 1] = L'\0';
}

double dimscale() {
  double s = 1.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &s);
  return s < 0.1 ? 10.0 : s;
}

// A template of [Algemeen] filled with the fields, into out.
void fill_template(const wchar_t* key, const wchar_t* const* names, const wchar_t* const* values,
                   int32_t n, wchar_t (&out)[ZV_ATT_VALUE_LEN]) {
  wchar_t templ[ZV_TEMPLATE_LEN] = L"";
  zv_get_ini(wap_settings_ini(), L"Algemeen", key, ZV_T_STRING, templ);
  zv_fill_fields(templ, names, values, n, nullptr);
  std::wcsncpy(out, templ, ZV_ATT_VALUE_LEN - 1);
  out[ZV_ATT_VALUE_LEN - 1] = L'\0';
}

// Adds rec to the caller's list, merged into an equal bar of the same
// MERK. False when memory ran out (the record is dropped, its vertices
// freed).
bool add_to_list(CheckRun& run, BarRecord& rec) {
  BarRecord* list = *run.list;
  for (int32_t i = 0; i < *run.listCount; ++i) {
    if (wcscasecmp(list[i].MERK, rec.MERK) != 0 || !wap_bars_equal(list[i], rec)) continue;
    list[i].AANTAL = wap_count_add(list[i].AANTAL, rec.AANTAL);
    list[i].totalCount = wap_count_add(list[i].totalCount, rec.totalCount);
    std::free(rec.vertices);
    return true;
  }
  auto* grown = static_cast<BarRecord*>(std::realloc(list, sizeof(BarRecord) * size_t(*run.listCount + 1)));
  if (!grown) {
    std::free(rec.vertices);
    return false;
  }
  grown[(*run.listCount)++] = rec;
  *run.list = grown;
  return true;
}

// Finds the named group a mark is checked in: its first group, or, for an
// anonymous one, a "QVW" group of the first member's (made of the same
// members when there is none), the anonymous group being dissolved.
// members gets the group's members (the caller frees them). False: no
// group.
bool mark_group(CheckRun& run, const EntityName& mark, EntityName& members, int32_t& n,
                wchar_t (&group)[ZV_NAME_LEN]) {
  members = mark;
  n = 0;
  group[0] = L'\0';
  if (zv_group_find(&members, &n, group_flags(run, ZV_GROUP_MEMBERS), group, nullptr) != 0) return false;
  if (group[0] != L'*') return true;
  ads_name set, first;
  zv_ename_to_ads(members, set);
  wchar_t found[ZV_NAME_LEN] = L"";
  if (acedSSName(set, 0, first) == RTNORM) {
    for (int32_t index = 1;; ++index) {
      EntityName owner;
      zv_ename_from_ads(owner, first);
      int32_t nth = index;
      wchar_t name[ZV_NAME_LEN] = L"";
      if (zv_group_find(&owner, &nth, ZV_GROUP_OWNER, name, nullptr) != 0 || !name[0]) break;
      if (wcsncasecmp(name, L"QVW", 3) == 0) {
        std::wcscpy(found, name);
        break;
      }
    }
  }
  zv_group_edit(group, nullptr, 3);
  if (found[0]) {
    std::wcscpy(group, found);
  } else {
    wchar_t made[ZV_NAME_LEN] = L"";
    zv_group_create(members, L"QVW", made, nullptr);
    std::wcscpy(group, made);
  }
  run.reload = true;
  return true;
}

// True when member j of set is a polyline (light or heavy); member gets
// its name and type the type text of its bar record ("" without one).
bool polyline_member(ads_name set, int32_t j, EntityName& member, wchar_t (&type)[ZV_NAME_LEN]) {
  ads_name en;
  if (acedSSName(set, j, en) != RTNORM) return false;
  zv_ename_from_ads(member, en);
  EntityRecord m(member, WAP_BAR_APP);
  if (!m.IsType(L"LWPOLYLINE") && !m.IsType(L"POLYLINE")) return false;
  type[0] = L'\0';
  m.GetString(1000, type);
  return true;
}

// True when one of the n polylines of set is a stirrup: its bar record and
// its element record say so.
bool group_has_stirrup(ads_name set, int32_t n) {
  for (int32_t j = 0; j < n; ++j) {
    EntityName member;
    wchar_t type[ZV_NAME_LEN];
    if (!polyline_member(set, j, member, type)) continue;
    ElementXData ex{};
    if (wcscasecmp(type, WAP_BAR_TYPE) == 0 && wap_element_xdata_get(member, &ex) == 0 &&
        ex.type == WAP_ELEMENT_STIRRUP)
      return true;
  }
  return false;
}

// Phase 1 for one mark: the code of its error, or null when it is sound
// (its record then went to the list or was dropped).
const wchar_t* check_mark(CheckRun& run, const EntityName& mark) {
  EntityName members;
  int32_t n = 0;
  wchar_t group[ZV_NAME_LEN];
  if (!mark_group(run, mark, members, n, group)) return L"002";
  ads_name set;
  zv_ename_to_ads(members, set);

  EntityRecord mk(mark, WAP_ELEMENT_APP);
  mk.LoadAttributes();
  int32_t aantal = 0, uitvoer = 0;
  double lengte = 0.0;
  wchar_t text[ZV_ATT_VALUE_LEN] = L"";
  BarRecord rec{};
  // Numbers another program or a hand edit left unusable (NaN, negative
  // sizes, counts whose products overflow) leave the mark unchecked.
  if (wap_att_count(mk, L"AANTAL", WAP_COUNT_MAX, &aantal) == 2 ||
      wap_att_count(mk, L"UITVOER", WAP_EXECUTIONS_MAX, &uitvoer) == 2 ||
      wap_att_number(mk, L"DIAMETER", 0.0, WAP_SIZE_MAX, &rec.DIAMETER) == 2 ||
      wap_att_number(mk, L"AFSTAND", 0.0, WAP_SIZE_MAX, &rec.AFSTAND) == 2 ||
      wap_att_number(mk, L"LENGTE", 0.0, WAP_SIZE_MAX, &lengte) == 2) {
    acedSSFree(set);
    return kUnusable;
  }
  if (mk.GetAttribute(L"MERK", text) == 0) copy_cut(rec.MERK, text);
  text[0] = L'\0';
  if (mk.GetAttribute(L"VORMCODE", text) == 0) copy_cut(rec.VORMCODE, text);
  wchar_t tekst[ZV_ATT_VALUE_LEN] = L"";
  mk.GetAttribute(L"TEKST", tekst);
  copy_cut(rec.TEKST, tekst);
  rec.UITVOER = uitvoer < 1 ? 1 : uitvoer;
  // Position digit 2: the bars lie twice.
  const wchar_t* hash = std::wcschr(rec.VORMCODE, L'#');
  const int factor = hash && hash[1] && hash[2] == L'2' ? 2 : 1;
  rec.AANTAL = aantal * factor;
  rec.totalCount = rec.AANTAL * rec.UITVOER;
  if (wchar_t* cut = std::wcschr(rec.VORMCODE, L'_')) *cut = L'\0';
  rec.singleSegment = lengte;
  const bool spacing = std::fabs(rec.AFSTAND) >= 1e-6;
  // A run of stirrups has no distribution line: only the first stirrup of
  // each run carries records, the others and the closing stirrup are plain
  // polylines, and their count is the zones' (phase 2). Taken for a
  // distribution line, a stirrup's lap leg would count one or two bars.
  const bool stirrupRun = mk.IsBlock(WAP_MARK_BLOCK) && group_has_stirrup(set, n);

  // The members up to the distribution line: the bar and the line.
  const wchar_t* code = nullptr;
  bool haveLine = false, stirrup = false, additional = false;
  double width = 0.0;
  for (int32_t j = 0; j < n && !haveLine && !code; ++j) {
    EntityName member;
    wchar_t type[ZV_NAME_LEN];
    if (!polyline_member(set, j, member, type)) continue;
    EntityRecord m(member, WAP_BAR_APP);
    const int record = wap_staaf_record(m);
    if (record == WAP_BAR_RECORD_MALFORMED) {
      wap_record_unusable(member, WAP_UNUSABLE_BAR_CHECK);
      std::free(rec.vertices);
      acedSSFree(set);
      return kRefused;
    }
    if (!type[0]) {
      if (stirrupRun) continue;
      Point3* v = nullptr;
      int32_t nv = 0;
      if (m.GetVertices(&v, &nv, ZvCoords::World, ZvVertexThird::Flat) != 0 || nv < 2) {
        std::free(v);
        code = L"003";
        break;
      }
      const double w = wap_strip_width(v, nv);
      std::free(v);
      if (std::fabs(w) < 1.0) continue;
      haveLine = true;
      width = w;
    } else if (record == WAP_BAR_RECORD_BAR) {
      std::free(rec.vertices);
      rec.vertices = nullptr;
      rec.vertexCount = 0;
      // A bar that cannot be read leaves LENGTE alone.
      if (wap_staaf_evaluate(m, &rec) == 0 && std::fabs(lengte - rec.totalLength) > 1e-6)
        mk.SetAttributeReal(L"LENGTE", rec.totalLength, L"%.0lf");
      ElementXData ex{};
      if (wap_element_xdata_get(member, &ex) == 0) {
        if (ex.type == WAP_ELEMENT_STIRRUP) {
          stirrup = true;
          rec.stirrupShape = ex.shape;
          bool known = false;
          for (const std::wstring& g : run.stirrupGroups) known = known || wcscasecmp(g.c_str(), group) == 0;
          if (!known) run.stirrupGroups.push_back(group);
        } else {
          additional = ex.role == WAP_ROLE_ADDITIONAL;
        }
      }
    }
  }
  acedSSFree(set);
  if (!code && !haveLine && spacing && !stirrupRun) code = L"001";

  // The count from the strip width; the record of a bar set keeps the
  // corrected count, so a list made in the same pass orders what is drawn.
  // Stirrup runs have none: their records take the zones' counts after
  // phase 2.
  int32_t count = aantal;
  if (!code && haveLine && spacing) {
    // A spacing far below the strip's width asks for more bars than any
    // mark holds: the mark is left unchecked.
    const double bars = zv_round(width / rec.AFSTAND, 1) + 1.0 + 0.5;
    if (!wap_value_usable(bars, -double(WAP_COUNT_MAX), double(WAP_COUNT_MAX))) {
      std::free(rec.vertices);
      return kUnusable;
    }
    const int32_t expected = int32_t(bars);
    if (expected != aantal) {
      mk.SetAttributeInt(L"AANTAL", expected, L"%d");
      count = expected;
      rec.AANTAL = expected * factor;
      rec.totalCount = rec.AANTAL * rec.UITVOER;
    }
  }
  // The text of beam, column and additional bars.
  if (tekst[0] && mk.IsBlock(WAP_MARK_BLOCK) && !stirrup) {
    wchar_t d[32], a[32], l[32];
    swprintf(d, 32, L"%.0f", rec.DIAMETER);
    swprintf(a, 32, L"%d", count);
    swprintf(l, 32, L"%.0f", rec.totalLength);
    const wchar_t* names[4] = {L"DIAMETER", L"AANTAL", L"LENGTE", L"MERK"};
    const wchar_t* values[4] = {d, a, l, rec.MERK};
    wchar_t filled[ZV_ATT_VALUE_LEN];
    fill_template(additional ? L"BijlegWapTekstFormat" : L"WapTekstFormat", names, values, 4, filled);
    if (wcscasecmp(filled, tekst) != 0) mk.SetAttribute(L"TEKST", filled);
  }
  mk.WriteAttributes();

  if (!code && run.list && stirrup) {
    // Listed with the count phase 2 leaves on the mark.
    run.stirrupRecords.push_back({mark, rec, factor});
  } else if (!code && run.list) {
    add_to_list(run, rec);
  } else {
    std::free(rec.vertices);
  }
  return code;
}

// One member of a stirrup group, with its place along the group.
struct Placed {
  EntityName name;
  double x;  // along the group's direction
};

bool by_x(const Placed& a, const Placed& b) { return a.x < b.x; }

// A mark that phase 2 copied into a zone without one counts that zone's
// stirrups: when the mark it was copied from is checked, the copy joins the
// caller's set (a schedule that checks first and lists after finds it) and,
// with a list, is listed like it.
void adopt_copy(CheckRun& run, const EntityName& from, const EntityName& copy) {
  ads_name f, c;
  zv_ename_to_ads(from, f);
  zv_ename_to_ads(copy, c);
  if (acedSSMemb(f, run.checked) != RTNORM) return;
  if (acedSSAdd(c, run.checked, run.checked) == RTNORM) ++*run.checkedCount;
  for (size_t i = 0; i < run.stirrupRecords.size(); ++i) {
    if (!zv_ename_equal(run.stirrupRecords[i].mark, from)) continue;
    PendingStirrup p = run.stirrupRecords[i];
    p.mark = copy;
    p.rec.vertices = nullptr;
    const size_t bytes = sizeof(Point3) * p.rec.vertexCount;
    if (bytes && (p.rec.vertices = static_cast<Point3*>(std::malloc(bytes))) != nullptr)
      std::memcpy(p.rec.vertices, run.stirrupRecords[i].rec.vertices, bytes);
    if (bytes && !p.rec.vertices) return;
    run.stirrupRecords.push_back(p);
    return;
  }
}

// Lists the stirrup marks' records with the counts phase 2 left on the
// marks.
void list_stirrups(CheckRun& run) {
  for (PendingStirrup& p : run.stirrupRecords) {
    EntityRecord mk(p.mark, nullptr);
    mk.LoadAttributes();
    int32_t aantal = 0;
    if (wap_att_count(mk, L"AANTAL", WAP_COUNT_MAX, &aantal) != 2) {
      p.rec.AANTAL = aantal * p.factor;
      p.rec.totalCount = p.rec.AANTAL * p.rec.UITVOER;
    }
    add_to_list(run, p.rec);
  }
  run.stirrupRecords.clear();
}

// The smallest X of the polyline's vertices turned by -angle about origin.
double position_of(EntityRecord& pl, const Point3& origin, double angle) {
  Point3* v = nullptr;
  int32_t n = 0;
  if (pl.GetVertices(&v, &n, ZvCoords::World, ZvVertexThird::Flat) != 0 || n < 1) {
    std::free(v);
    return 0.0;
  }
  zv_rotate_points(v, n, origin, -angle);
  const Extents box(v, &n);
  std::free(v);
  return box.minx;
}

// Phase 2 for one stirrup group: marks added to zones without one, and
// every zone's count and text set from the stirrup spacing.
void check_stirrup_group(CheckRun& run, const wchar_t* group) {
  EntityName set;
  int32_t n = 0;
  wchar_t name[ZV_NAME_LEN];
  std::wcsncpy(name, group, ZV_NAME_LEN - 1);
  name[ZV_NAME_LEN - 1] = L'\0';
  if (zv_group_find(&set, &n, ZV_GROUP_NAMED, name, nullptr) != 0) return;
  ads_name ss;
  zv_ename_to_ads(set, ss);
  std::vector<EntityName> inserts, stirrups, others;
  Point3 origin{0, 0, 0};
  double angle = 0.0, longest = -1.0;
  for (int32_t i = 0; i < n; ++i) {
    ads_name en;
    if (acedSSName(ss, i, en) != RTNORM) continue;
    EntityName e;
    zv_ename_from_ads(e, en);
    EntityRecord r(e, nullptr);
    if (r.IsType(L"INSERT")) {
      inserts.push_back(e);
    } else if (r.IsType(L"LINE")) {
      Point3 ends[2];
      if (r.GetLine(ends, 0) != 0) continue;
      const double len = zv_distance(ends[0], ends[1]);
      if (len > longest) {
        longest = len;
        origin = ends[0];
        angle = std::atan2(ends[1].y - ends[0].y, ends[1].x - ends[0].x);
      }
    } else if (r.IsType(L"LWPOLYLINE") || r.IsType(L"POLYLINE")) {
      ElementXData ex{};
      const bool isStirrup = wap_element_xdata_get(e, &ex) == 0 && ex.type == WAP_ELEMENT_STIRRUP;
      (isStirrup ? stirrups : others).push_back(e);
    }
  }
  acedSSFree(ss);
  if (stirrups.empty() || inserts.empty()) return;
  auto place = [&](const std::vector<EntityName>& v) {
    std::vector<Placed> out;
    for (const EntityName& e : v) {
      EntityRecord r(e, nullptr);
      out.push_back({e, position_of(r, origin, angle)});
    }
    std::stable_sort(out.begin(), out.end(), by_x);
    return out;
  };
  const std::vector<Placed> zones = place(stirrups);
  const std::vector<Placed> ends = place(others);
  const double end = ends.empty() ? zones.back().x : ends.back().x;
  auto mark_x = [&](const EntityName& e) {
    EntityRecord r(e, nullptr);
    Point3 p{};
    r.GetRefPoint(&p, 0);
    zv_rotate_points(&p, 1, origin, -angle);
    return p.x;
  };
  std::vector<Placed> marks;
  for (const EntityName& e : inserts) marks.push_back({e, mark_x(e)});
  const Placed first = marks.front();
  std::stable_sort(marks.begin(), marks.end(), by_x);
  const size_t nz = zones.size();
  // Zones without a mark get a copy of the group's first mark, which joins
  // the group so that the next check finds it there.
  while (marks.size() < nz) {
    size_t m = marks.size() + 1;
    for (size_t k = 1; k <= marks.size(); ++k) {
      if (k < nz && marks[k - 1].x > zones[k].x) {
        m = k;
        break;
      }
    }
    const double x = m >= nz ? (zones[nz - 1].x + end) / 2 : (zones[m - 1].x + zones[m].x) / 2;
    const Point3 d{(x - first.x) * std::cos(angle), (x - first.x) * std::sin(angle), 0.0};
    EntityRecord src(first.name, nullptr);
    // The mark alone is copied, not the selectable group it belongs to.
    zv_save_sysvar(L"PICKSTYLE", 0);
    const int32_t copied = src.Copy(nullptr, &d, nullptr);
    zv_restore_sysvar(L"PICKSTYLE");
    if (copied != 0) break;
    EntityName copy;
    zv_entlast(&copy);
    zv_group_edit(name, &copy, 1);
    adopt_copy(run, first.name, copy);
    marks.push_back({copy, x});
    std::stable_sort(marks.begin(), marks.end(), by_x);
  }
  for (size_t k = 0; k < nz && k < marks.size(); ++k) {
    EntityRecord mk(marks[k].name, nullptr);
    mk.LoadAttributes();
    int32_t aantal = 0;
    double afstand = 0.0;
    if (wap_att_count(mk, L"AANTAL", WAP_COUNT_MAX, &aantal) == 2 ||
        wap_att_number(mk, L"AFSTAND", 0.0, WAP_SIZE_MAX, &afstand) == 2) {
      wap_record_unusable(marks[k].name, WAP_UNUSABLE_MARK);
      continue;
    }
    // A zone without a spacing has no count to check.
    if (std::fabs(afstand) < 1e-6) continue;
    const bool last = k + 1 == nz;
    const double span = (last ? end : zones[k + 1].x) - zones[k].x;
    const double count = std::trunc(span / afstand);
    if (!wap_value_usable(count, -double(WAP_COUNT_MAX), double(WAP_COUNT_MAX))) {
      wap_record_unusable(marks[k].name, WAP_UNUSABLE_MARK);
      continue;
    }
    const int32_t bars = int32_t(count);
    const int32_t expected = last ? bars + 1 : bars;
    if (expected == aantal) continue;
    mk.SetAttributeInt(L"AANTAL", expected, L"%d");
    wchar_t a[32], s[32];
    swprintf(a, 32, L"%d", bars);
    swprintf(s, 32, L"%.0f", afstand);
    const wchar_t* names[2] = {L"AANTAL", L"AFSTAND"};
    const wchar_t* values[2] = {a, s};
    wchar_t filled[ZV_ATT_VALUE_LEN];
    fill_template(L"BeugelTekstFormat", names, values, 2, filled);
    mk.SetAttribute(L"TEKST", filled);
    mk.WriteAttributes();
  }
}

void start_meter(int number, int range) {
  wchar_t label[256] = L"";
  zv_get_message(label, MSG_CHECK, number, ZV_T_NONE, nullptr);
  acedSetStatusBarProgressMeter(label, 0, range);
}

}  // namespace

int wap_check_bar_marks(const EntityName& ss, int32_t* count, BarRecord** list,
                        int32_t* listCount, int reportMode) {
  CheckRun run;
  run.reportMode = reportMode;
  if (list && listCount) {
    *list = nullptr;
    *listCount = 0;
    run.list = list;
    run.listCount = listCount;
  }
  if (reportMode == WAP_REPORT_MARKERS) {
    zv_textstyle_activate(nullptr, 3.5 * dimscale());
    zv_layer_set_current(L"QVW_ERROR", 0, nullptr, 0);
    wap_add_to_selection(run.markers, 1);
  }
  start_meter(MSG_PHASE_MARKS, *count);
  ads_name set;
  zv_ename_to_ads(ss, set);
  zv_ename_to_ads(ss, run.checked);
  run.checkedCount = count;
  int pos = 0;
  for (int32_t i = 0; i < *count; ++i) {
    acedSetStatusBarProgressMeterPos(++pos);
    ads_name en;
    if (acedSSName(set, i, en) != RTNORM) continue;
    EntityName mark;
    zv_ename_from_ads(mark, en);
    const wchar_t* code = check_mark(run, mark);
    if (!code) continue;
    acedSSDel(en, set);
    --i;
    --*count;
    if (code == kRefused) continue;
    if (code == kUnusable) {
      // Said on the command line with the handle; no marker, since the
      // mark is not wrong about the drawing, its numbers cannot be read.
      wap_record_unusable(mark, WAP_UNUSABLE_MARK);
      continue;
    }
    ++run.errors;
    if (reportMode == WAP_REPORT_MARKERS) wap_error_marker(run.markers, mark, code);
  }
  EntityName none{};
  int32_t unused = 0;
  zv_group_find(&none, &unused, ZV_GROUP_CACHE_DROP, nullptr, nullptr);

  start_meter(MSG_PHASE_STIRRUPS, int(run.stirrupGroups.size()));
  pos = 0;
  for (const std::wstring& g : run.stirrupGroups) {
    acedSetStatusBarProgressMeterPos(++pos);
    check_stirrup_group(run, g.c_str());
  }
  acedRestoreStatusBar();
  list_stirrups(run);

  if (run.errors > 0 && reportMode == WAP_REPORT_MARKERS) {
    EntityName markers;
    zv_ename_from_ads(markers, run.markers);
    zv_group_create(markers, L"QVW_ERROR", nullptr, nullptr);
    const int32_t errors = run.errors;
    zv_ads_message(ZV_MB_OK, MSG_CHECK, MSG_BOX_ERRORS, ZV_T_NONE, nullptr, MSG_BOX_SEE, ZV_T_NONE, nullptr,
                   MSG_BOX_COUNT, ZV_T_LONG, &errors, 0);
    acutPrintf(L"\n");
    for (int m = 0; m < 4; ++m) zv_print_message(MSG_CHECK, MSG_REPORT_FIRST + m, ZV_T_NONE, nullptr);
    acutPrintf(L"\n");
  } else if (run.errors > 0 && reportMode == WAP_REPORT_BOX) {
    zv_ads_message(ZV_MB_OK, MSG_CHECK, MSG_BOX_SHORT, ZV_T_NONE, nullptr, MSG_BOX_SHORT2, ZV_T_NONE, nullptr,
                   MSG_BOX_SHORT3, ZV_T_NONE, nullptr, 0);
  }
  if (reportMode == WAP_REPORT_MARKERS) acedSSFree(run.markers);
  if (run.list)
    for (int32_t i = 0; i < *run.listCount; ++i) wap_staaf_weight(&(*run.list)[i]);
  return 0;
}

double wap_strip_width(const Point3* v, int32_t n) {
  const double first = std::hypot(v[1].x - v[0].x, v[1].y - v[0].y);
  if (std::fabs(first - 1.0) >= 1e-6) return zv_distance(v[0], v[n - 1]);
  const double a = std::atan2(v[1].y - v[0].y, v[1].x - v[0].x);
  Point3 p1, p4, at;
  zv_polar(v[0], a + ZV_PI / 2, 500.0, p1);
  zv_polar(v[n - 1], a, 500.0, p4);
  if (zv_inters_lines(v[0], p1, v[n - 1], p4, 0, at) != 0) return 0.0;
  return zv_distance(v[0], at);
}

void wap_error_marker(ads_name markers, const EntityName& block, const wchar_t* code) {
  EntityRecord rec(block, nullptr);
  Point3 at{};
  rec.GetRefPoint(&at, 0);
  const Point3 line[2] = {{0, 0, 0}, at};
  if (zv_entmake_line(line, L"QVW_ERROR", nullptr, ZV_SPACE_CURRENT) == 0) wap_add_to_selection(markers, 0);
  // TEXT reads its point in the UCS.
  zv_trans_point(at, 1, 0);
  if (zv_text(code, at, ZvTextAngle::Radians(0.0), 0) == 0) wap_add_to_selection(markers, 0);
}
