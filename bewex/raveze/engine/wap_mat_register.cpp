// The mat register (wap_mat_register.h): read the mat areas, check their
// numbers, report, rewrite the drawing's project-file section, redraw the
// mat table.
#include "raveze/engine/wap_mat_register.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "raveze/engine/wap_laying_strips.h"
#include "raveze/engine/wap_mat_check.h"
#include "raveze/engine/wap_mat_geom.h"
#include "raveze/engine/wap_mat_positions.h"
#include "raveze/wap_gebied_link.h"
#include "raveze/wap_raveze_params.h"
#include "raveze/wap_rollmat.h"
#include "shell/wap_layers.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_extents.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_polygon.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

const Point3 kOrigin{0.0, 0.0, 0.0};

double round3(double v) { return std::floor(v * 1000.0 + 0.5) / 1000.0; }

void upper(wchar_t* text) {
  for (; *text; ++text) *text = static_cast<wchar_t>(std::towupper(*text));
}

// A finding on mat n: the code in its slots, the state merged, and one
// error line per code (a code found twice draws no second line).
void add_finding(RollMat* n, int32_t code, int32_t state) {
  bool held = false;
  for (int32_t c : n->errors) held = held || c == code;
  n->errorCount = wap_error_add(n->errors, code);
  n->state = wap_state_merge(state, n->state);
  if (!held) zv_entmake_line_2p(n->insertionPoint, kOrigin, WAP_REGISTER_ERROR_LAYER, nullptr, 0);
}

// Reads one mat area block into a new record: attributes, insertion point,
// rotation, outline, areas and size.
RollMat* read_mat(EntityRecord& rec, const wchar_t* pattern) {
  auto* mat = static_cast<RollMat*>(std::calloc(1, sizeof(RollMat)));
  if (!mat) return nullptr;
  rec.GetName(mat->block);
  rec.GetPoint(10, &mat->insertionPoint);
  rec.GetReal(50, &mat->rotation);
  rec.LoadAttributes();
  wap_mat_block_attributes(rec, mat);
  mat->outline = wap_area_linked_outline(rec, WAP_LINK_MAT, pattern, &mat->outlineCount);

  // Without an outline the areas and the size are what the area and
  // extents operations give for no points; the comparisons use them as
  // they are, so two mats without outline are alike.
  mat->netArea = zv_polygon_area(mat->outline, mat->outlineCount, 2, 0.0);
  mat->grossArea = zv_polygon_area(mat->outline, mat->outlineCount, 0, mat->rotation);
  mat->netGrossRatio = mat->grossArea != 0.0 ? mat->netArea / mat->grossArea : 0.0;
  if (mat->outlineCount > 0)
    zv_rotate_points(mat->outline, mat->outlineCount, mat->outline[0], -mat->rotation);
  Extents box(mat->outline, &mat->outlineCount);
  mat->size[0] = box.maxx - box.minx;
  mat->size[1] = box.maxy - box.miny;
  return mat;
}

// Every mat area of the drawing, in selection order.
RollMat* read_mats(const wchar_t* pattern) {
  RollMat* head = nullptr;
  RollMat** tail = &head;
  EntityName ss;
  int32_t n = 0;
  int32_t rc = zv_ssget_inserts(L"X", L"ZVMATGEB", pattern, nullptr, &ss, &n);
  if (rc != 0) return nullptr;
  // The pairs that the lookups of outlines find are written once, after
  // the last mat, not once a mat.
  WapLinkBatch links;
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(ss, i) != 0) continue;
    RollMat* mat = read_mat(rec, pattern);
    if (!mat) break;
    *tail = mat;
    tail = &mat->next;
  }
  acedSSFree(ss.w);
  return head;
}

// Whether mat n differs from the earlier mat m of the same mark.
bool differs(const RollMat* m, const RollMat* n) {
  return std::fabs(n->size[0] - m->size[0]) > 1.0 || std::fabs(n->size[1] - m->size[1]) > 1.0 ||
         std::fabs(1.0 - n->netArea / m->netArea) > 0.01 ||
         std::fabs(1.0 - n->grossArea / m->grossArea) > 0.01 ||
         std::fabs(n->netGrossRatio - m->netGrossRatio) > 0.01;
}

// The values differs() compares, as one key.
std::array<double, 5> measures(const RollMat* m) {
  return {m->size[0], m->size[1], m->netArea, m->grossArea, m->netGrossRatio};
}

// A finding on a mat for the first earlier mat that calls for it, made in
// the order of comparing every earlier mat with every later one (by the
// earlier mat, then the later), so the error lines come in that order.
struct Flag {
  size_t earlier, later;
  RollMat* mat;
  bool operator<(const Flag& o) const { return earlier != o.earlier ? earlier < o.earlier : later < o.later; }
};

void add_findings(std::vector<Flag>& flags, int32_t code) {
  std::sort(flags.begin(), flags.end());
  for (const Flag& f : flags) add_finding(f.mat, code, MAT_STATE_ERROR);
}

// Steps within the drawing: a mat whose unique number an earlier mat has
// (560), then a mat that differs from an earlier mat of its mark (565).
// The earlier mats are found by their numbers rather than by walking all
// of them for each mat; of a mark's earlier mats only the first with each
// set of measures is compared, as equal measures compare alike.
void check_drawing(RollMat* mats) {
  std::unordered_map<int32_t, size_t> firstOf;
  std::vector<Flag> flags;
  size_t k = 0;
  for (RollMat* n = mats; n; n = n->next, ++k) {
    auto [it, fresh] = firstOf.emplace(n->uniqueSequence, k);
    if (!fresh) flags.push_back({it->second, k, n});
  }
  add_findings(flags, 560);
  for (RollMat* m = mats; m; m = m->next) {
    m->size[0] = round3(m->size[0]);
    m->size[1] = round3(m->size[1]);
    m->netArea = round3(m->netArea);
    m->grossArea = round3(m->grossArea);
    m->netGrossRatio = round3(m->netGrossRatio);
  }
  std::unordered_map<int32_t, std::vector<std::pair<size_t, const RollMat*>>> marks;
  flags.clear();
  k = 0;
  for (RollMat* n = mats; n; n = n->next, ++k) {
    auto& earlier = marks[n->sequence];
    bool found = false, same = false;
    for (const auto& [index, m] : earlier) {
      if (!found && differs(m, n)) {
        flags.push_back({index, k, n});
        found = true;
      }
      same = same || std::memcmp(measures(m).data(), measures(n).data(), sizeof(double) * 5) == 0;
    }
    if (!same) earlier.push_back({k, n});
  }
  add_findings(flags, 565);
}

// The drawing's name: DWGNAME without its extension, in upper case.
void drawing_name(wchar_t (&name)[ZV_INI_VALUE_LEN]) {
  name[0] = L'\0';
  zv_get_var(L"DWGNAME", ZV_T_STRING, name);
  wchar_t* dot = std::wcsrchr(name, L'.');
  if (dot) *dot = L'\0';
  upper(name);
}

// The project file, opened in the store or shared with its holder.
class ProjectFile {
 public:
  ProjectFile() {
    wchar_t prefix[ZV_INI_PATH_LEN] = L"";
    zv_get_var(L"DWGPREFIX", ZV_T_STRING, prefix);
    _snwprintf_s(path_, _TRUNCATE, L"%sPROJDATA.INI", prefix);
    int rc = zv_init_ini(path_, handle_, 0, 1, 0);
    open_ = rc == 0 || rc == -1;
    own_ = rc == 0;
  }
  ~ProjectFile() {
    if (!open_) return;
    // The register's section must be on disk before production files are
    // written from it; the holder's own changes go with it.
    zv_write_ini(handle_, own_ ? 2 : 1);
  }
  bool open() const { return open_; }
  const wchar_t* handle() const { return handle_; }

 private:
  wchar_t path_[ZV_INI_PATH_LEN] = L"";
  wchar_t handle_[ZV_INI_HANDLE_LEN] = L"";
  bool open_ = false;
  bool own_ = false;
};

void free_texts(wchar_t** texts, int count) {
  for (int i = 0; i < count; ++i) std::free(texts[i]);
  std::free(texts);
}

// A warning 565 for every mat whose unique number another drawing's
// section of the project file holds.
void check_project(RollMat* mats, const ProjectFile& file, const wchar_t* ownName) {
  wchar_t** sections = nullptr;
  int count = 0;
  if (zv_get_ini_rubrieken(file.handle(), &sections, &count, WAP_REGISTER_SECTION_PREFIX) != 0) return;
  const size_t prefixLen = std::wcslen(WAP_REGISTER_SECTION_PREFIX);
  // The mats by unique number, in list order.
  std::unordered_map<int32_t, std::vector<RollMat*>> byUnique;
  for (RollMat* m = mats; m; m = m->next) byUnique[m->uniqueSequence].push_back(m);
  for (int s = 0; s < count; ++s) {
    if (std::wcslen(sections[s]) < prefixLen ||
        _wcsnicmp(sections[s], WAP_REGISTER_SECTION_PREFIX, prefixLen) != 0 ||
        _wcsicmp(sections[s] + prefixLen, ownName) == 0)
      continue;
    wchar_t** names = nullptr;
    wchar_t** values = nullptr;
    int n = 0;
    if (zv_get_ini_rubriek(file.handle(), sections[s], &names, &values, &n, 0) != 0) continue;
    for (int i = 0; i < n; ++i) {
      if (_wcsnicmp(names[i], L"MAT", 3) != 0) continue;
      int32_t held = static_cast<int32_t>(std::wcstol(names[i] + 3, nullptr, 10));
      if (auto it = byUnique.find(held); it != byUnique.end())
        for (RollMat* m : it->second) add_finding(m, 565, MAT_STATE_WARNING);
    }
    free_texts(names, n);
    free_texts(values, n);
  }
  free_texts(sections, count);
}

// Replaces this drawing's section by one entry per mat, in list order.
void rewrite_section(const RollMat* mats, const ProjectFile& file, const wchar_t* ownName) {
  wchar_t section[ZV_INI_VALUE_LEN + 16];
  _snwprintf_s(section, _TRUNCATE, L"%s%s", WAP_REGISTER_SECTION_PREFIX, ownName);
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int n = 0;
  if (zv_get_ini_rubriek(file.handle(), section, &names, &values, &n, 0) == 0) {
    for (int i = 0; i < n; ++i) zv_del_ini(file.handle(), section, names[i]);
    free_texts(names, n);
    free_texts(values, n);
  }
  for (const RollMat* m = mats; m; m = m->next) {
    wchar_t name[MAT_NAME_LEN];
    std::wcscpy(name, m->name);
    upper(name);
    wchar_t key[32], value[MAT_NAME_LEN + 64];
    _snwprintf_s(key, _TRUNCATE, L"MAT%4.4d#%4.4d", m->uniqueSequence, m->sequence);
    _snwprintf_s(value, _TRUNCATE, L"%s#%.0lf#%.0lf", name, m->insertionPoint.x, m->insertionPoint.y);
    zv_set_ini(file.handle(), section, key, ZV_T_STRING, value);
  }
}

// Erases the old table and inserts one row per mark number.
void redraw_table(const RollMat* mats) {
  EntityName old;
  int32_t n = 0;
  if (zv_ssget_inserts(L"X", L"ZVMATTABEL", nullptr, nullptr, &old, &n) == 0) {
    for (int32_t i = 0; i < n; ++i) {
      EntityName ent;
      if (acedSSName(old.w, i, ent.w) == RTNORM) acdbEntDel(ent.w);
    }
    acedSSFree(old.w);
  }

  std::vector<std::array<int32_t, 2>> pairs;
  for (const RollMat* m = mats; m; m = m->next) pairs.push_back({m->sequence, m->uniqueSequence});
  std::sort(pairs.begin(), pairs.end(), [](const std::array<int32_t, 2>& a, const std::array<int32_t, 2>& b) {
    return wap_numpair_compare(a.data(), b.data()) < 0;
  });

  double dimscale = 1.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &dimscale);
  if (dimscale < 0.1) dimscale = 10.0;
  const double scale = dimscale * wap_raveze_unit();
  wchar_t layer[ZV_INI_VALUE_LEN] = L"";
  zv_get_ini(wap_settings_ini(), L"RAVEZE Lagen", L"LaagTabel", ZV_T_STRING, layer);
  Point3 at{0.0, 0.0, 0.0};
  zv_get_ini(wap_settings_ini(), L"RAVEZE", L"PositieTabel", ZV_T_POINT3, &at);
  const double step = at.z * scale;
  at.z = 0.0;

  for (size_t i = 0; i < pairs.size();) {
    size_t j = i;
    std::wstring numbers;
    for (; j < pairs.size() && pairs[j][0] == pairs[i][0]; ++j)
      numbers += (j == i ? L"" : L" ") + std::to_wstring(pairs[j][1]);
    EntityRecord row;
    if (row.InsertBlock(L"ZVMATTABEL", at, scale, scale, 0.0) == 0) {
      row.LoadAttributes();
      row.SetAttributeInt(L"MERKNR", pairs[i][0], L"%d");
      row.SetAttribute(L"VOLGNR", numbers.c_str());
      row.SetAttributeInt(L"MAT_NR", static_cast<int32_t>(j - i), L"%d");
      row.WriteAttributes();
      EntityName ent;
      row.GetName(ent);
      EntityRecord placed;
      if (layer[0]) zv_layer_make(layer);
      if (layer[0] && placed.Load(ent) == 0 && placed.SetString(8, layer) == 0) placed.Modify();
    }
    at.y += step;
    i = j;
  }
}

}  // namespace

void wap_mat_register() {
  WapUnlockedLayers unlocked;
  wchar_t base[ZV_INI_VALUE_LEN] = L"", pattern[ZV_INI_VALUE_LEN + 1];
  zv_get_ini(wap_settings_ini(), L"RAVEZE Lagen", L"Matgebied", ZV_T_STRING, base);
  _snwprintf_s(pattern, _TRUNCATE, L"%s*", base);

  RollMat* mats = read_mats(pattern);
  check_drawing(mats);
  wchar_t ownName[ZV_INI_VALUE_LEN];
  drawing_name(ownName);
  {
    ProjectFile file;
    if (file.open()) check_project(mats, file, ownName);
    for (const RollMat* m = mats; m; m = m->next) wap_mat_print_errors(m);
    if (file.open()) rewrite_section(mats, file, ownName);
  }
  redraw_table(mats);
  wap_mat_list_free(mats);
}
