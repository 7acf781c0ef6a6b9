// qvwerrrolmat (qvwerrrolmat.h): collecting the findings, the dialog loop,
// solving one finding and repairing several lines.
#include "raveze/qvwerrrolmat.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/aced_command.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "mfc/afxwin.h"
#include "platform/wfmt.h"
#include "raveze/engine/wap_laying_strips.h"
#include "raveze/engine/wap_mat_draw.h"
#include "raveze/engine/wap_mat_geom.h"
#include "raveze/prod_error_dlg.h"
#include "raveze/wap_gebied_link.h"
#include "raveze/wap_rollmat.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_entity.h"
#include "zv_entrec.h"
#include "zv_ini.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

// The layer settings of the command.
struct Layers {
  wchar_t error[ZV_INI_VALUE_LEN] = L"";
  wchar_t bar[ZV_INI_VALUE_LEN] = L"";
  wchar_t top[ZV_INI_VALUE_LEN] = L"";
  wchar_t bottom[ZV_INI_VALUE_LEN] = L"";
  wchar_t main[ZV_INI_VALUE_LEN] = L"";
  wchar_t distribution[ZV_INI_VALUE_LEN] = L"";

  Layers() {
    const wchar_t* s = L"RAVEZE Lagen";
    zv_get_ini(wap_settings_ini(), s, L"LaagFout", ZV_T_STRING, error);
    zv_get_ini(wap_settings_ini(), s, L"LaagStaaf", ZV_T_STRING, bar);
    zv_get_ini(wap_settings_ini(), s, L"LaagBovenSuffix", ZV_T_STRING, top);
    zv_get_ini(wap_settings_ini(), s, L"LaagOnderSuffix", ZV_T_STRING, bottom);
    zv_get_ini(wap_settings_ini(), s, L"LaagHoofdSuffix", ZV_T_STRING, main);
    zv_get_ini(wap_settings_ini(), s, L"LaagVerdeelSuffix", ZV_T_STRING, distribution);
  }
  static bool holds(const wchar_t* layer, const wchar_t* suffix) {
    return suffix[0] && std::wcsstr(layer, suffix);
  }
  // Position (1 bottom, 2 top) and direction (4 main, 8 distribution) of a
  // layer name; a later test overrides an earlier one.
  void flags(const wchar_t* layer, int32_t* side, int32_t* direction) const {
    *side = 0;
    *direction = 0;
    if (holds(layer, top)) *side = MAT_SIDE_TOP;
    if (holds(layer, bottom)) *side = MAT_SIDE_BOTTOM;
    if (holds(layer, main)) *direction = MAT_KIND_MAIN;
    if (holds(layer, distribution)) *direction = MAT_KIND_DISTRIBUTION;
  }
};

std::wstring message(int section, int number) {
  wchar_t text[256] = L"";
  zv_get_message(text, section, number, ZV_T_NONE, nullptr);
  return text;
}

// Every entity of the filter (mode "X"), loaded with RAVEZE, in order.
template <typename F>
void each_x(resbuf* filter, F f) {
  EntityName ss;
  int32_t n = 0;
  int32_t rc = zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n);
  acutRelRb(filter);
  if (rc != 0) return;
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec(WAP_RAVEZE_APP);
    if (rec.LoadFromSS(ss, i, WAP_RAVEZE_APP) == 0) f(rec);
  }
  acedSSFree(ss.w);
}

// The reals and 16-bit integers of the entity's RAVEZE XData.
void xdata_numbers(const EntityName& ent, std::vector<double>* reals, std::vector<int32_t>* shorts) {
  resbuf* items = zv_xdata_get(ent, WAP_RAVEZE_APP, 0);
  for (resbuf* r = items; r; r = r->rbnext) {
    if (r->restype == 1040) reals->push_back(r->resval.rreal);
    if (r->restype == 1070) shorts->push_back(r->resval.rint);
  }
  acutRelRb(items);
}

int32_t count_codes(const int32_t (&codes)[MAT_ERROR_SLOTS]) {
  int32_t n = 0;
  for (int32_t c : codes) n += c != 0;
  return n;
}

MatBar* collect_lines(const Layers& layers) {
  MatBar* head = nullptr;
  wchar_t pattern[ZV_INI_VALUE_LEN + 1];
  _snwprintf_s(pattern, _TRUNCATE, L"%s*", layers.error);
  each_x(acutBuildList(RTDXF0, L"LINE", 8, pattern, 0), [&](EntityRecord& rec) {
    Point3 ends[2];
    rec.GetLine(ends, 0);
    MatBar* bar = wap_matbar_new(ends[0], ends[1], 0.0);
    if (!bar) return;
    rec.GetName(bar->line);
    std::vector<double> reals;
    std::vector<int32_t> shorts;
    xdata_numbers(bar->line, &reals, &shorts);
    if (!reals.empty()) bar->diameter = reals[0];
    if (!shorts.empty()) bar->number = shorts[0];
    for (size_t i = 1; i < shorts.size() && i <= MAT_ERROR_SLOTS; ++i) bar->errors[i - 1] = shorts[i];
    bar->errorCount = count_codes(bar->errors);
    layers.flags(rec.GetLayer(), &bar->side, &bar->direction);
    rec.GetString(5, bar->handle);
    wap_matbar_append(&head, bar);
  });
  return head;
}

RollMat* collect_mats(const Layers& layers, std::vector<ProdErrorMat>* entries) {
  RollMat* head = nullptr;
  RollMat** tail = &head;
  each_x(acutBuildList(RTDXF0, L"INSERT", 2, L"ZVMATGEB", 0), [&](EntityRecord& rec) {
    auto* mat = static_cast<RollMat*>(std::calloc(1, sizeof(RollMat)));
    if (!mat) return;
    rec.GetName(mat->block);
    rec.LoadAttributes();
    rec.GetAttributeInt(L"VOLGNR", &mat->sequence);
    rec.GetAttributeInt(L"UNIEK_VOLGNR", &mat->uniqueSequence);
    wap_attribute_text(rec, L"NAAM", mat->name, MAT_NAME_LEN);
    std::vector<double> reals;
    std::vector<int32_t> shorts;
    xdata_numbers(mat->block, &reals, &shorts);
    if (!reals.empty()) mat->weight = reals[0];
    for (size_t i = 0; i < shorts.size() && i < MAT_ERROR_SLOTS; ++i) mat->errors[i] = shorts[i];
    mat->errorCount = count_codes(mat->errors);
    wchar_t layer[ZV_NAME_LEN];
    std::wcsncpy(layer, rec.GetLayer(), ZV_NAME_LEN - 1);
    layer[ZV_NAME_LEN - 1] = L'\0';
    layers.flags(layer, &mat->side, &mat->kind);
    mat->outline = wap_area_linked_outline(rec, WAP_LINK_MAT, layer, &mat->outlineCount);
    wchar_t handle[WAP_HANDLE_LEN] = L"";
    rec.GetString(5, handle);
    *tail = mat;
    tail = &mat->next;
    entries->push_back({mat, handle});
  });
  return head;
}

// Sets the colour (group 62), adding the item when the entity has none.
void set_colour(EntityRecord& rec, int32_t colour) {
  if (rec.SetShort(62, colour) == 0) return;
  for (resbuf* r = rec.GetData(); r; r = r->rbnext) {
    if (r->restype != 8) continue;
    resbuf* item = acutNewRb(62);
    item->resval.rint = static_cast<short>(colour);
    item->rbnext = r->rbnext;
    r->rbnext = item;
    return;
  }
}

// The colour of the new diameter for a line with an explicit colour other
// than 1 (red marks a line the user keeps apart); none stays none.
void recolour_for_diameter(EntityRecord& rec, double diameter) {
  int32_t colour = 256;
  if (rec.GetShort(62, &colour) == 0 && colour != 1 && colour != 256)
    rec.SetShort(62, wap_bar_colour(diameter));
}

// Writes the line's RAVEZE items: the diameter (first real) when given and
// zero codes (second to sixth integer) when asked.
void write_xdata(const EntityName& line, const double* diameter, bool clearCodes) {
  resbuf* items = zv_xdata_get(line, WAP_RAVEZE_APP, 0);
  int reals = 0, shorts = 0;
  for (resbuf* r = items; r; r = r->rbnext) {
    if (r->restype == 1040 && ++reals == 1 && diameter) r->resval.rreal = *diameter;
    if (r->restype == 1070 && ++shorts >= 2 && shorts <= 6 && clearCodes) r->resval.rint = 0;
  }
  if (items) zv_xdata_set(line, WAP_RAVEZE_APP, items, 0);
  acutRelRb(items);
}

double line_diameter(const EntityName& line) {
  std::vector<double> reals;
  std::vector<int32_t> shorts;
  xdata_numbers(line, &reals, &shorts);
  return reals.empty() ? 0.0 : reals[0];
}

// Moves the line onto the bar layer, in its diameter's colour, without
// error codes.
void make_free(const EntityName& line, const wchar_t* layer) {
  zv_layer_make(layer);
  EntityRecord rec(line, nullptr);
  if (!rec.GetData()) return;
  rec.SetString(8, layer);
  set_colour(rec, wap_bar_colour(line_diameter(line)));
  rec.Modify();
  write_xdata(line, nullptr, true);
}

// Asks a new diameter (prompt 11/43 with current) and gives it to every
// line. Nothing changes without an answer.
void change_diameter(const std::vector<EntityName>& lines, double current) {
  wchar_t prompt[256] = L"";
  zv_get_message(prompt, 11, 43, ZV_T_REAL, &current);
  double value = 0.0;
  if (acedGetReal(prompt, &value) != RTNORM) return;
  for (const EntityName& line : lines) {
    EntityRecord rec(line, nullptr);
    if (!rec.GetData()) continue;
    recolour_for_diameter(rec, value);
    rec.Modify();
    write_xdata(line, &value, false);
  }
}

// A point picked with a rubber band from base (world); false when none.
bool pick_from(const Point3& base, int promptNumber, Point3* out) {
  Point3 from = base;
  zv_trans_point(from, 1, 0);
  ads_point b = {from.x, from.y, from.z}, p;
  if (acedGetPoint(b, message(11, promptNumber).c_str(), p) != RTNORM) return false;
  *out = {p[0], p[1], p[2]};
  zv_trans_point(*out, 0, 1);
  return true;
}

// The dialogue on one chosen line; returns to the dialog when done.
void solve_one(const EntityName& ent, MatBar* lines, const Layers& layers) {
  EntityRecord rec(ent, WAP_RAVEZE_APP);
  if (!rec.GetData()) return;
  wchar_t handle[WAP_HANDLE_LEN] = L"";
  rec.GetString(5, handle);
  MatBar* entry = nullptr;
  for (MatBar* b = lines; b && !entry; b = b->next)
    if (b->handle[0] && _wcsicmp(b->handle, handle) == 0) entry = b;
  if (!entry) {
    acutPrintf(L"\n");
    wchar_t answer[81];
    wap_errrolmat_get_string(0, message(11, 63).c_str(), answer);
    return;
  }
  wchar_t keywords[256];
  _snwprintf_s(keywords, _TRUNCATE, L"%s %s %s %s %s %s", message(11, 14).c_str(),
               message(11, 15).c_str(), message(11, 16).c_str(), message(11, 17).c_str(),
               message(11, 18).c_str(), message(11, 19).c_str());
  wchar_t confirm[128];
  _snwprintf_s(confirm, _TRUNCATE, L"%s %s", message(11, 46).c_str(), message(11, 47).c_str());
  const std::wstring prompt = message(11, 13);
  for (;;) {
    rec.Highlight(1);
    wchar_t answer[81] = L"";
    acedInitGet(0, keywords);
    int rc = acedGetKword(prompt.c_str(), answer);
    rec.Highlight(0);
    if (rc != RTNORM && rc != RTNONE) return;
    Point3 ends[2];
    EntityRecord line(ent, WAP_RAVEZE_APP);
    if (!line.GetData()) return;
    line.GetLine(ends, 0);
    if (rc == RTNONE || _wcsicmp(answer, message(11, 14).c_str()) == 0) {
      wchar_t yes[81] = L"";
      acedInitGet(0, confirm);
      int c = acedGetKword(message(11, 45).c_str(), yes);
      if (c != RTNORM && c != RTNONE) return;
      if (c == RTNORM && _wcsicmp(yes, message(11, 47).c_str()) == 0) return;
      std::wstring layer = layers.bar;
      const wchar_t* current = line.GetLayer();
      for (const wchar_t* suffix : {layers.top, layers.bottom, layers.main, layers.distribution})
        if (Layers::holds(current, suffix)) layer += suffix;
      make_free(ent, layer.c_str());
      entry->handle[0] = L'\0';
      return;
    }
    if (_wcsicmp(answer, message(11, 15).c_str()) == 0 || _wcsicmp(answer, message(11, 16).c_str()) == 0) {
      bool start = _wcsicmp(answer, message(11, 15).c_str()) == 0;
      Point3 p;
      if (!pick_from(ends[0], start ? 41 : 42, &p)) continue;
      line.SetPoint(start ? 10 : 11, p);
      line.Modify();
    } else if (_wcsicmp(answer, message(11, 17).c_str()) == 0) {
      Point3 p;
      if (!pick_from(ends[0], 44, &p)) continue;
      Point3 e{ends[1].x + p.x - ends[0].x, ends[1].y + p.y - ends[0].y, ends[1].z + p.z - ends[0].z};
      line.SetPoint(10, p);
      line.SetPoint(11, e);
      line.Modify();
    } else if (_wcsicmp(answer, message(11, 18).c_str()) == 0) {
      line.Erase();
      entry->handle[0] = L'\0';
      return;
    } else if (_wcsicmp(answer, message(11, 19).c_str()) == 0) {
      change_diameter({ent}, line_diameter(ent));
    }
  }
}

// The several-lines mode: repair or re-dimension selected lines until the
// user ends it.
void repair_several(const Layers& layers) {
  wchar_t keywords[256];
  _snwprintf_s(keywords, _TRUNCATE, L"%s %s %s", message(11, 65).c_str(), message(11, 66).c_str(),
               message(11, 67).c_str());
  wchar_t pattern[2 * ZV_INI_VALUE_LEN + 4];
  _snwprintf_s(pattern, _TRUNCATE, L"%s*,%s*", layers.error, layers.bar);
  const std::wstring prompt = message(11, 64);
  for (;;) {
    wchar_t answer[81] = L"";
    acedInitGet(0, keywords);
    int rc = acedGetKword(prompt.c_str(), answer);
    if (rc != RTNORM || _wcsicmp(answer, message(11, 65).c_str()) == 0) return;
    zv_print_message(11, 68, ZV_T_NONE, nullptr);
    resbuf* filter = acutBuildList(RTDXF0, L"LINE", 8, pattern, 0);
    EntityName ss;
    int32_t n = 0;
    int32_t sel = zv_ssget(nullptr, nullptr, nullptr, filter, &ss, &n);
    acutRelRb(filter);
    if (sel != 0) continue;
    std::vector<EntityName> lines;
    for (int32_t i = 0; i < n; ++i) {
      EntityName e;
      if (acedSSName(ss.w, i, e.w) == RTNORM) lines.push_back(e);
    }
    acedSSFree(ss.w);
    if (_wcsicmp(answer, message(11, 67).c_str()) == 0) {
      change_diameter(lines, 10.0);
      continue;
    }
    for (const EntityName& e : lines) {
      EntityRecord rec(e, nullptr);
      if (!rec.GetData()) continue;
      const wchar_t* current = rec.GetLayer();
      std::wstring layer = std::wstring(layers.bar) +
                           (Layers::holds(current, layers.top) ? layers.top : layers.bottom) +
                           (Layers::holds(current, layers.main) ? layers.main : layers.distribution);
      make_free(e, layer.c_str());
    }
  }
}

// Zooms to the chosen finding and draws the marker arrow (colour 6) as
// temporary vectors, which stay until the screen is redrawn.
void show_finding(const CProdError& dlg) {
  Point3 w[2] = {dlg.m_window[0], dlg.m_window[1]};
  Point3 a[4] = {dlg.m_arrow[0], dlg.m_arrow[1], dlg.m_arrow[2], dlg.m_arrow[3]};
  for (Point3& p : w) zv_trans_point(p, 1, 0);
  for (Point3& p : a) zv_trans_point(p, 1, 0);
  ads_point c1 = {w[0].x, w[0].y, w[0].z}, c2 = {w[1].x, w[1].y, w[1].z};
  acedCommandS(RTSTR, L"_ZOOM", RTSTR, L"_W", RT3DPOINT, c1, RT3DPOINT, c2, RTNONE);
  const int segments[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 1}};
  for (const auto& s : segments) {
    ads_point f = {a[s[0]].x, a[s[0]].y, a[s[0]].z}, t = {a[s[1]].x, a[s[1]].y, a[s[1]].z};
    acedGrDraw(f, t, 6, 0);
  }
}

}  // namespace

int wap_errrolmat_get_string(int crOnly, const wchar_t* prompt, wchar_t* buffer) {
  return acedGetString(crOnly, prompt, buffer, 81);
}

int qvwerrrolmat() {
  CAcModuleResourceOverride resources;
  CZvCommandScope scope;
  wap_ensure_model_space();
  Layers layers;
  MatBar* lines = collect_lines(layers);
  std::vector<ProdErrorMat> entries;
  RollMat* mats = collect_mats(layers, &entries);

  zv_save_sysvar(L"ORTHOMODE", 1);
  {
    CProdError dlg(lines, &entries, CWnd::FromHandle(adsw_acadMainWnd()));
    INT_PTR rc;
    while ((rc = dlg.DoModal()) == WAP_PRODERR_SOLVE) {
      show_finding(dlg);
      solve_one(dlg.m_solve, lines, layers);
    }
    if (rc == WAP_PRODERR_WITHOUT_ERROR) repair_several(layers);
  }
  wap_matbar_list_free(lines);
  wap_mat_list_free(mats);
  zv_restore_sysvar(L"ORTHOMODE");
  acedRedraw(nullptr, 1);
  acedRetVoid();
  return 0;
}
