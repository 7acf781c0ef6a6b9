// The areas of one side of a slab and the mats read from their blocks
// (wap_mat_side.h).
#include "raveze/wap_mat_side.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/aced_command.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "raveze/engine/wap_laying_strips.h"
#include "raveze/engine/wap_mat_draw.h"
#include "raveze/engine/wap_mat_geom.h"
#include "raveze/wap_gebied_link.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_extents.h"
#include "zv_geom.h"
#include "zv_group.h"
#include "zv_ini.h"
#include "zv_select.h"

// out is cleared first so that a key missing from the settings leaves an empty text. Callers
// append a suffix to the value, so an empty base gives a layer named by the suffix alone.
void wap_raveze_layer_key(const wchar_t* key, wchar_t (&out)[ZV_INI_VALUE_LEN]) {
  out[0] = L'\0';
  zv_get_ini(wap_settings_ini(), L"RAVEZE Lagen", key, ZV_T_STRING, out);
}

namespace {

// Half a turn, subtracted from a mat's rotation by first_bar_test to reverse its frame.
constexpr double kPi = 3.14159265358979323846;
// Every insert of the block on exactly that layer (mode "X"), handed to
// read(record) in drawing order.
template <typename Read>
void each_area_block(const wchar_t* block, const wchar_t* layer, Read read) {
  EntityName ss;
  int32_t n = 0;
  // When the selection fails or finds nothing, the function returns here and read is never called,
  // so callers get no areas of that kind.
  int32_t rc = zv_ssget_inserts(L"X", block, layer, nullptr, &ss, &n);
  if (rc != 0) return;
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    // Records that fail to load, and inserts whose layer differs from the given one (case
    // ignored), are skipped without a call to read.
    if (rec.LoadFromSS(ss, i) != 0 || _wcsicmp(rec.GetLayer(), layer) != 0) continue;
    rec.LoadAttributes();
    read(rec);
  }
  // The selection set is freed only after every record has been read, because LoadFromSS reads
  // from it by index.
  acedSSFree(ss.w);
}

template <typename T>
T* new_record(T** head) {
  // The node is zero-filled, so its next pointer and every field not set by the caller start as
  // null or zero. On allocation failure nullptr is returned and the list is unchanged.
  auto* r = static_cast<T*>(std::calloc(1, sizeof(T)));
  if (!r) return nullptr;
  // Walking to the last next pointer appends the node at the end, so the list keeps the order in
  // which the blocks were read.
  T** tail = head;
  while (*tail) tail = &(*tail)->next;
  *tail = r;
  return r;
}

void read_areas_into(WapSideAreas& areas, int32_t side, const wchar_t* sideSuffix) {
  wchar_t base[ZV_INI_VALUE_LEN], suffix[ZV_INI_VALUE_LEN], layer[2 * ZV_INI_VALUE_LEN];
  wap_raveze_layer_key(L"Leggebied", base);
  // The layer is the kind's base layer plus the side suffix. For example, base L1 and suffix _T
  // give L1_T. The buffer holds two settings values, so the joined text fits.
  _snwprintf_s(layer, _TRUNCATE, L"%s%s", base, sideSuffix);
  each_area_block(L"ZVLEGGEB", layer, [&](EntityRecord& rec) {
    MatLayingArea* a = new_record(&areas.laying);
    // When a node cannot be allocated, that area is left out and reading goes on with the next
    // block.
    if (!a) return;
    a->side = side;
    rec.GetAttributeInt(L"HOOFDLAAG", &a->mainLayer);
    rec.GetAttributeInt(L"VERDEELLAAG", &a->distributionLayer);
    rec.GetAttributeInt(L"HOOFDWAPRICHTING", &a->mainDirection);
    wap_attribute_text(rec, L"BETONKWALITEIT", a->concreteGrade, MAT_AREA_TEXT_LEN);
    wap_attribute_text(rec, L"STAALKWALITEIT", a->steelGrade, MAT_AREA_TEXT_LEN);
    wap_attribute_text(rec, L"MILIEUKLASSE", a->environmentClass, MAT_AREA_TEXT_LEN);
    wap_attribute_text(rec, L"VERDIEPING", a->storey, MAT_AREA_SHORT_LEN);
    wap_attribute_text(rec, L"VLOERDIKTE", a->floorThickness, MAT_AREA_SHORT_LEN);
    wap_attribute_text(rec, L"VLOERNIVO", a->floorLevel, MAT_AREA_SHORT_LEN);
    a->outline = wap_area_linked_outline(rec, WAP_LINK_LAYING, layer, &a->outlineCount);
  });
  wap_raveze_layer_key(L"Wapeningsgebied", base);
  _snwprintf_s(layer, _TRUNCATE, L"%s%s", base, sideSuffix);
  each_area_block(L"ZVWAPGEB", layer, [&](EntityRecord& rec) {
    MatReinforcementArea* a = new_record(&areas.reinforcement);
    if (!a) return;
    a->side = side;
    wap_attribute_text(rec, L"H_SECTIE", a->mainSection, MAT_AREA_TEXT_LEN);
    wap_attribute_text(rec, L"V_SECTIE", a->distributionSection, MAT_AREA_TEXT_LEN);
    rec.GetAttributeInt(L"H_OPTIMAAL", &a->mainOptimise);
    rec.GetAttributeInt(L"V_OPTIMAAL", &a->distributionOptimise);
    rec.GetAttributeReal(L"H_HOH", &a->mainSpacing);
    rec.GetAttributeReal(L"V_HOH", &a->distributionSpacing);
    rec.GetAttributeReal(L"H_DIAM1", &a->mainDiameter1);
    rec.GetAttributeReal(L"H_DIAM2", &a->mainDiameter2);
    rec.GetAttributeReal(L"V_DIAM1", &a->distributionDiameter1);
    rec.GetAttributeReal(L"V_DIAM2", &a->distributionDiameter2);
    a->outline = wap_area_linked_outline(rec, WAP_LINK_REINFORCEMENT, layer, &a->outlineCount);
  });
  wap_raveze_layer_key(L"Sparinggebied", base);
  wap_raveze_layer_key(L"LaagSparSuffix", suffix);
  // Openings take their own suffix from the settings, not sideSuffix, so the same openings are
  // read for either side and no side is set on them.
  _snwprintf_s(layer, _TRUNCATE, L"%s%s", base, suffix);
  each_area_block(L"ZVSPARGEB", layer, [&](EntityRecord& rec) {
    MatOpening* o = new_record(&areas.openings);
    if (!o) return;
    wap_opening_flags_from_value(o, rec.GetAttributeInt(L"ONDERBREKEN"));
    o->outline = wap_area_linked_outline(rec, WAP_LINK_OPENING, layer, &o->outlineCount);
  });
}

// Reverses the mat's frame when a two-vertex polyline of its group lies on
// the other side of the insertion point than the rotation says: when the
// direction from the insertion point to its foot on the line turns left
// of the rotation. For a rotation as the mat symbol gives it (-pi/2 to
// pi/2) that is the test "the direction, taken in (-pi, pi], exceeds the
// rotation"; judged by the side, it holds for any rotation, so also for
// the world rotation of a mat drawn under a turned UCS, and gives the same
// frame in every coordinate system.
void first_bar_test(RollMat* mat) {
  // members starts as the mat's block, and zv_group_find replaces it with the members of the
  // block's group. When that fails, the rotation stays as read from the block.
  EntityName members = mat->block;
  int32_t count = 0;
  wchar_t name[ZV_NAME_LEN] = L"";
  if (zv_group_find(&members, &count, ZV_GROUP_MEMBERS, name, nullptr) != 0) return;
  for (int32_t i = 0; i < count; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(members, i) != 0 || !std::wcsstr(rec.GetType(), L"POLYLINE")) continue;
    Point3* pts = nullptr;
    int32_t n = 0;
    // Only polylines with exactly two vertices, taken in world coordinates, are tested.
    if (rec.GetVertices(&pts, &n, ZvCoords::World) == 0 && n == 2) {
      double angle = 0.0;
      if (zv_point_line_distance(&angle, mat->insertionPoint, pts[0], pts[1]) >= 0) {
        // A positive sine means the foot direction lies counterclockwise of the rotation by less
        // than half a turn. Example: rotation 0 with the foot straight up (pi/2) gives sine 1, so
        // the rotation becomes -pi. Once reversed, the sine on that side turns negative, so a
        // second line there does not flip the rotation back.
        if (std::sin(angle - mat->rotation) > 1e-9) mat->rotation -= kPi;
      }
    }
    // pts is freed on every pass, also when GetVertices failed and left it null.
    std::free(pts);
  }
  acedSSFree(members.w);
}

// Size and frame points of the mat from its outline.
void set_frame(RollMat* mat) {
  // Without an outline, size, p0 and p1 keep the zeros that wap_mat_from_block set.
  if (!mat->outline || mat->outlineCount < 1) return;
  Point3 pivot = mat->outline[0];
  // The outline is turned by -rotation about its first vertex so the mat's axes lie along x and y.
  // The box extents then give the length and width directly.
  zv_rotate_points(mat->outline, mat->outlineCount, pivot, -mat->rotation);
  Extents box(mat->outline, &mat->outlineCount);
  mat->size[0] = box.maxx - box.minx;
  mat->size[1] = box.maxy - box.miny;
  // p0 is the box corner at minimum x and y, and p1 the corner at maximum x on the same edge. Both
  // are turned back with the outline, so they lie on the mat's first edge in drawing coordinates.
  mat->p0 = {box.minx, box.miny, 0.0};
  mat->p1 = {box.maxx, box.miny, 0.0};
  zv_rotate_points(&mat->p0, 1, pivot, mat->rotation);
  zv_rotate_points(&mat->p1, 1, pivot, mat->rotation);
  zv_rotate_points(mat->outline, mat->outlineCount, pivot, mat->rotation);
}

}  // namespace

WapSideAreas::~WapSideAreas() {
  wap_laying_area_list_free(laying);
  wap_reinf_area_list_free(reinforcement);
  wap_opening_list_free(openings);
}

void wap_side_areas_read(WapSideAreas& areas, int32_t side, const wchar_t* sideSuffix) {
  read_areas_into(areas, side, sideSuffix);
}

int32_t wap_mat_from_block(const EntityName& block, int32_t side, const wchar_t* mainSuffix, RollMat* out) {
  RollMat& mat = *out;
  // Every field is cleared, so an outline pointer still held by the record is dropped rather than
  // freed.
  mat = RollMat{};
  mat.block = block;
  EntityRecord rec(block, WAP_RAVEZE_APP);
  // When the block's data cannot be read, only block has been set.
  if (!rec.GetData()) return 1;
  // A main mat needs a non-empty mainSuffix found, case-sensitively, in the block's layer. For
  // example, suffix _H on layer MAT_T_H gives MAT_KIND_MAIN, and an empty suffix always gives
  // distribution.
  mat.kind = mainSuffix[0] && std::wcsstr(rec.GetLayer(), mainSuffix) ? MAT_KIND_MAIN
                                                                       : MAT_KIND_DISTRIBUTION;
  mat.side = side;
  rec.LoadAttributes();
  wap_mat_block_attributes(rec, &mat);
  rec.GetPoint(10, &mat.insertionPoint);
  rec.GetReal(50, &mat.rotation);
  mat.identification = wap_mat_identification_of(block);
  // The first-bar test needs the insertion point and rotation read above. set_frame must come
  // last, since it uses the rotation as corrected here and the outline just linked.
  first_bar_test(&mat);
  mat.outline = wap_area_linked_outline(rec, WAP_LINK_MAT, rec.GetLayer(), &mat.outlineCount);
  set_frame(&mat);
  return 0;
}

int32_t wap_mat_choose_side(int32_t promptNumber, WapSideChoice* choice) {
  wchar_t keywords[256] = L"", prompt[256] = L"", top[256] = L"", answer[81] = L"";
  zv_read_textline(keywords, 11, 2);
  zv_read_textline(prompt, 11, promptNumber);
  zv_read_textline(top, 11, 3);
  acedInitGet(0, keywords);
  acutPrintf(L"\n");
  int rc = acedGetKword(prompt, answer, 81);
  // Enter (RTNONE) counts as an answer. Like an answer equal to the top keyword, it chooses the
  // top side.
  if (rc != RTNORM && rc != RTNONE) return 1;
  bool isTop = answer[0] == L'\0' || _wcsicmp(answer, top) == 0;
  choice->side = isTop ? MAT_SIDE_TOP : MAT_SIDE_BOTTOM;
  wchar_t matBase[ZV_INI_VALUE_LEN];
  wap_raveze_layer_key(isTop ? L"LaagBovenSuffix" : L"LaagOnderSuffix", choice->sideSuffix);
  wap_raveze_layer_key(L"Matgebied", matBase);
  wap_raveze_layer_key(L"LaagHoofdSuffix", choice->mainSuffix);

  wchar_t pattern[2 * ZV_INI_VALUE_LEN + 2];
  // The trailing * matches every mat layer of the side, including the main mats' layers that carry
  // mainSuffix.
  _snwprintf_s(pattern, _TRUNCATE, L"%s%s*", matBase, choice->sideSuffix);
  zv_print_message(11, 4, 5000, nullptr);
  choice->count = 0;
  int32_t sel = zv_ssget_inserts(nullptr, L"ZVMATGEB", pattern, nullptr, &choice->mats, &choice->count);
  // Result 1 from the picking selection leads to a selection of every matching insert in the
  // drawing. The view is zoomed to the extents only when that second selection succeeds.
  if (sel == 1) {
    sel = zv_ssget_inserts(L"X", L"ZVMATGEB", pattern, nullptr, &choice->mats, &choice->count);
    if (sel == 0) acedCommandS(RTSTR, L"_.ZOOM", RTSTR, L"_E", RTNONE);
  }
  return sel != 0 || choice->count < 1 ? 1 : 0;
}

void wap_mat_release(RollMat* mat, MatBar* bars, MatBar* bands, LayingStrip* strips) {
  std::free(mat->outline);
  // The pointers are reset after freeing so that a later release or read of the same record does
  // not free them again.
  mat->outline = nullptr;
  mat->outlineCount = 0;
  wap_mat_list_free(mat->next);
  mat->next = nullptr;
  wap_matbar_list_free(bars);
  wap_matbar_list_free(bands);
  wap_laying_strip_list_free(strips);
}
