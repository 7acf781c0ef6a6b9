// CGebied and the area helpers the RAVEZE area commands share (wap_gebied.h).
#include "raveze/areas/wap_gebied.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/aced_select.h"
#include "arx/aced_graphics.h"
#include "arx/acedads.h"
#include "win32/winuser.h"
#include "raveze/areas/wap_leggebied.h"
#include "raveze/wap_gebied_link.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_getvalue.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_pline.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

// The message shown under 10/51 when an area block has no outline.
int missing_outline_line(int32_t kind) {
  switch (kind) {
    case WAP_AREA_LAYING: return 54;
    case WAP_AREA_REINFORCEMENT: return 55;
    case WAP_AREA_MAT: return 56;
    case 103: return 57;
    case WAP_AREA_OPENING: return 58;
    default: return 0;
  }
}

void copy_name(wchar_t* out, const wchar_t* text) {
  // A null text gives an empty name; at most ZV_NAME_LEN - 1 characters are kept, so a longer text
  // is cut.
  wcsncpy_s(out, ZV_NAME_LEN, text ? text : L"", ZV_NAME_LEN - 1);
}

// The suffix for the flags (empty when not read or flags without the bit).
void append_item(wchar_t* name, const wchar_t* item) {
  wchar_t suffix[ZV_NAME_LEN] = L"";
  wap_gebied_layer_item(item, suffix);
  size_t used = wcslen(name);
  // A name that already fills the buffer gets no suffix; otherwise only as much of the suffix as
  // still fits is appended, so the result stays terminated.
  if (used + 1 >= ZV_NAME_LEN) return;
  wcsncat_s(name, ZV_NAME_LEN, suffix, ZV_NAME_LEN - 1 - used);
}

// Whether the layer name holds the item's text; an empty text is held by
// no name.
bool holds(const wchar_t* layer, const wchar_t* item) {
  wchar_t suffix[ZV_NAME_LEN] = L"";
  // A missing or empty setting makes wap_gebied_layer_item answer nonzero, so no layer holds it.
  if (wap_gebied_layer_item(item, suffix) != 0) return false;
  return layer && wcsstr(layer, suffix) != nullptr;
}

// The side bits (1 bottom, 2 top) a layer name stands for.
uint32_t side_of_layer(const wchar_t* layer) {
  // Any layer without the top suffix counts as bottom, including a layer with no side suffix at
  // all.
  return holds(layer, L"LaagBovenSuffix") ? WAP_FLAG_TOP : WAP_FLAG_BOTTOM;
}

// Sets the entity's layer (group 8) and writes it to the drawing. 0 done.
int move_to_layer(EntityRecord& rec, const wchar_t* layer) {
  // Nothing is written when the layer can't be set; otherwise Modify's result is returned.
  if (rec.SetString(8, layer) != 0) return 1;
  return rec.Modify();
}

// Erases an outline made by wap_gebied_insert_block again.
void erase_outline(EntityRecord& outline) {
  EntityName ent{};
  outline.GetName(ent);
  // Erases through the command line by entity name; the empty string ends the object selection.
  acedCommandS(RTSTR, L"_ERASE", RTENAME, ent.w, RTSTR, L"", RTNONE);
}

// Lets the user pick a polyline with at least three vertices; its vertices
// (UCS, third value 0) go to points. 0 picked; 1 cancelled; 3 unreadable.
int pick_polyline(Point3** points, int32_t* count) {
  wchar_t prompt[ZV_MB_MSG_LEN];
  zv_get_message(prompt, 10, 23, ZV_T_NONE, nullptr);
  for (;;) {
    EntityRecord rec;
    // A failed pick ends the question with 1. A wrong entity type or too few vertices shows a
    // message and the loop asks again.
    if (rec.Pick(prompt) != 0) return 1;
    const wchar_t* type = rec.GetType();
    if (_wcsicmp(type, L"LWPOLYLINE") != 0 && _wcsicmp(type, L"POLYLINE") != 0) {
      zv_ads_message(ZV_MB_OK, 10, 51, ZV_T_NONE, nullptr, 62, ZV_T_NONE, nullptr, 0, ZV_T_NONE,
                     nullptr, 0);
      continue;
    }
    Point3* pts = nullptr;
    int32_t n = 0;
    // Vertices are taken in UCS with a flat third value, like the points typed in ask_outline.
    if (rec.GetVertices(&pts, &n, ZvCoords::Ucs, ZvVertexThird::Flat) != 0 || !pts) {
      std::free(pts);
      zv_debug_print(L"Polylijn punten konden niet opgehaald worden\n");
      return 3;
    }
    if (n < 3) {
      std::free(pts);
      zv_ads_message(ZV_MB_OK, 10, 51, ZV_T_NONE, nullptr, 63, ZV_T_NONE, nullptr, 0, ZV_T_NONE,
                     nullptr, 0);
      continue;
    }
    *points = pts;
    *count = n;
    return 0;
  }
}

// The body of wap_gebied_outline_points between the snap saves.
int ask_outline(Point3** points, int32_t* count) {
  wchar_t prompts[2][ZV_PROMPT_LEN] = {};
  zv_get_message(prompts[0], 10, 171, ZV_T_NONE, nullptr);
  wchar_t pickWord[ZV_KEYWORD_LEN] = L"";
  zv_get_message(pickWord, 10, 170, ZV_T_NONE, nullptr);
  // The keywords are "Undo " followed by the message text for picking, so the point input accepts
  // both.
  wchar_t keywords[ZV_KEYWORD_LEN] = L"Undo ";
  wcsncat_s(keywords, ZV_KEYWORD_LEN, pickWord, ZV_KEYWORD_LEN - 1 - wcslen(keywords));

  Point3* pts = nullptr;
  int32_t n = 0;
  // The points are asked with the snaps as the caller restored them; the snaps go off only after
  // the input.
  ZvPointsEnd end = zv_getpoints(&pts, &n, 0, keywords, prompts);
  zv_osmode_save_off();
  // When the input ended on a keyword and the buffer no longer reads Undo, the typed points are
  // dropped and an existing polyline is picked instead.
  if (end == ZvPointsEnd::Keyword && _wcsicmp(keywords, L"Undo") != 0) {
    std::free(pts);
    pts = nullptr;
    int rc = pick_polyline(&pts, &n);
    if (rc != 0) return rc;
  } else if (end != ZvPointsEnd::Done || n < 2) {
    std::free(pts);
    return 1;
  }
  if (n == 2) {
    // Two corners: the rectangle counter-clockwise from its lower left.
    double x0 = std::fmin(pts[0].x, pts[1].x), x1 = std::fmax(pts[0].x, pts[1].x);
    double y0 = std::fmin(pts[0].y, pts[1].y), y1 = std::fmax(pts[0].y, pts[1].y);
    // The typed points are freed whether or not the rectangle's memory was obtained.
    auto* box = static_cast<Point3*>(std::calloc(4, sizeof(Point3)));
    std::free(pts);
    if (!box) return 1;
    // E.g. corners (5,8) and (1,2) give (1,2), (5,2), (5,8), (1,8).
    box[0] = {x0, y0, 0};
    box[1] = {x1, y0, 0};
    box[2] = {x1, y1, 0};
    box[3] = {x0, y1, 0};
    pts = box;
    n = 4;
  }
  // Every outline lies flat at z 0, whether it was typed or picked.
  for (int32_t i = 0; i < n; ++i) pts[i].z = 0;

  wchar_t prompt[ZV_MB_MSG_LEN];
  zv_get_message(prompt, 10, 25, ZV_T_NONE, nullptr);
  double distance = 0.0;
  // The snaps are on during the distance question so that the distance can be shown with snapped
  // points, and off again afterwards.
  zv_osmode_restore();
  // The distance must not be negative; a cancelled answer frees the points and returns 2.
  int rc = zv_getdist_checked(nullptr, prompt, &distance, nullptr, ZV_RULE_NOT_NEGATIVE, 1);
  zv_osmode_save_off();
  if (rc != RTNORM) {
    std::free(pts);
    return 2;
  }
  // A distance of at most 1e-6 keeps the outline as drawn; otherwise it is offset inwards by that
  // distance.
  if (std::fabs(distance) > 1e-6) {
    // Inwards: left of the way round for a counter-clockwise outline.
    int32_t side = zv_points_orientation(pts, n) == ZV_CCW ? ZV_LEFT : ZV_RIGHT;
    // The offset replaces pts and n in place; a failure or fewer than three points cancels with 1.
    if (zv_pline_offset(nullptr, distance, side, &pts, &n,
                        ZV_OFFSET_POINTS | ZV_OFFSET_RETURN | ZV_OFFSET_CLOSE) != 0 ||
        !pts || n < 3) {
      std::free(pts);
      return 1;
    }
    // A closing point repeating the first is no corner of its own.
    if (n > 3 && std::fabs(pts[n - 1].x - pts[0].x) < 1e-9 && std::fabs(pts[n - 1].y - pts[0].y) < 1e-9)
      --n;
    // E.g. five offset points whose last equals the first leave four corners; z is flattened
    // again.
    for (int32_t i = 0; i < n; ++i) pts[i].z = 0;
  }
  *points = pts;
  *count = n;
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// CGebied

CGebied::CGebied() : m_folder{}, m_projHandle{}, m_ownsProject(0), m_flags(0), m_kind(0) {
  // m_folder gets the drawing's folder prefix, which ProjectHandle puts in front of PROJDATA.INI.
  zv_get_var(L"DWGPREFIX", ZV_T_STRING, m_folder);
  ProjectHandle();
}

CGebied::~CGebied() {
  // Only a handle this object opened itself is freed; one opened by another object stays open.
  if (m_ownsProject && m_projHandle[0]) zv_free_ini(m_projHandle);
}

const wchar_t* CGebied::ProjectHandle() {
  // A handle that is still open is reused; otherwise the file is opened again and ownership is
  // decided anew.
  if (m_projHandle[0] && zv_ini_is_open(m_projHandle)) return m_projHandle;
  wchar_t path[ZV_PATH_LEN] = L"";
  swprintf_s(path, ZV_PATH_LEN, L"%lsPROJDATA.INI", m_folder);
  wchar_t handle[ZV_INI_HANDLE_LEN] = L"";
  int rc = zv_init_ini(path, handle, 0, 0, 0);
  if (rc == 0 || rc == -1) {
    wcsncpy_s(m_projHandle, ZV_INI_HANDLE_LEN, handle, ZV_INI_HANDLE_LEN - 1);
    // Opened now: this object's; open already: another object's.
    m_ownsProject = rc == 0 ? 1 : 0;
  } else {
    // Any other result leaves the handle empty, which SaveProject answers with 1.
    m_projHandle[0] = L'\0';
    m_ownsProject = 0;
  }
  return m_projHandle;
}

int CGebied::SaveProject() {
  const wchar_t* handle = ProjectHandle();
  if (!handle[0]) return 1;
  // Writes with mode 2 when this object opened the file, else with mode 1. After the write the
  // object no longer owns the handle, so neither the destructor nor ReleaseProject frees it.
  int rc = zv_write_ini(handle, m_ownsProject ? 2 : 1);
  if (m_ownsProject) m_ownsProject = 0;
  return rc;
}

void CGebied::ReleaseProject() {
  // Only an owned handle is freed, so a second call does nothing.
  if (!m_ownsProject) return;
  zv_free_ini(m_projHandle);
  m_ownsProject = 0;
}

void wap_area_text_copy(wchar_t* field, const wchar_t* text) {
  // A null text becomes empty; a longer text is cut to WAP_AREA_TEXT_LEN - 1 characters.
  wcsncpy_s(field, WAP_AREA_TEXT_LEN, text ? text : L"", WAP_AREA_TEXT_LEN - 1);
}

void wap_area_items_read(const wchar_t* handle, const wchar_t* section, const WapAreaItem* items,
                         size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const WapAreaItem& it = items[i];
    // String items are read with the area text length as the buffer size, other types with size 0;
    // the results of the reads are not checked.
    if (it.type == ZV_T_STRING)
      zv_get_ini(handle, section, it.name, ZV_T_STRING, it.field, WAP_AREA_TEXT_LEN);
    else
      zv_get_ini(handle, section, it.name, it.type, it.field, 0);
  }
}

void wap_area_items_write(const wchar_t* handle, const wchar_t* section,
                          const WapAreaItem* items, size_t count) {
  // Each item is written with its own type; the results are not checked.
  for (size_t i = 0; i < count; ++i) zv_set_ini(handle, section, items[i].name, items[i].type, items[i].field);
}

// ---------------------------------------------------------------------------
// Layers

int wap_gebied_layer_item(const wchar_t* item, wchar_t* out) {
  out[0] = L'\0';
  wchar_t value[ZV_NAME_LEN] = L"";
  const wchar_t* ini = wap_settings_ini();
  // A value missing from the settings falls back to the item's default in WAP_AREA_LAYERS. The
  // answer is 0 only when a nonempty name results.
  if (zv_get_ini(ini, WAP_AREA_LAYERS, item, ZV_T_STRING, value) != 0)
    zv_get_ini_default(ini, WAP_AREA_LAYERS, item, ZV_T_STRING, value);
  copy_name(out, value);
  return out[0] ? 0 : 1;
}

const wchar_t* wap_gebied_base_item(int32_t kind) {
  switch (kind) {
    case WAP_AREA_LAYING: return L"Leggebied";
    case WAP_AREA_REINFORCEMENT: return L"Wapeningsgebied";
    case WAP_AREA_MAT: return L"Matgebied";
    case WAP_AREA_OPENING: return L"Sparinggebied";
    default: return nullptr;
  }
}

int wap_gebied_layers_ready(int32_t kind) {
  // Up to five items are checked: the kind's base layer, both side suffixes except for openings,
  // and the main and distribution suffixes for mats. E.g. a mat checks all five and an opening
  // only its base; a kind without a base item starts with none.
  const wchar_t* items[5] = {wap_gebied_base_item(kind)};
  int n = items[0] ? 1 : 0;
  if (kind != WAP_AREA_OPENING) {
    items[n++] = L"LaagOnderSuffix";
    items[n++] = L"LaagBovenSuffix";
  }
  if (kind == WAP_AREA_MAT) {
    items[n++] = L"LaagHoofdSuffix";
    items[n++] = L"LaagVerdeelSuffix";
  }
  for (int i = 0; i < n; ++i) {
    wchar_t value[ZV_NAME_LEN];
    // The first missing item is named in a warning and the check stops with 0.
    if (wap_gebied_layer_item(items[i], value) == 0) continue;
    zv_ads_message(ZV_MB_OK, 10, 51, ZV_T_NONE, nullptr, 180, ZV_T_STRING, items[i], 0,
                   ZV_T_NONE, nullptr, MB_ICONWARNING);
    return 0;
  }
  return 1;
}

void wap_gebied_layer_for(const wchar_t* base, uint32_t flags, wchar_t* out) {
  // When out is base, the name is extended in place.
  if (out != base) copy_name(out, base);
  // Top wins when both side bits are set, and main wins over distribution. E.g. top plus main
  // appends the top suffix, then the main suffix.
  if (flags & WAP_FLAG_TOP) append_item(out, L"LaagBovenSuffix");
  else if (flags & WAP_FLAG_BOTTOM) append_item(out, L"LaagOnderSuffix");
  if (flags & WAP_FLAG_MAIN) append_item(out, L"LaagHoofdSuffix");
  else if (flags & WAP_FLAG_DISTRIBUTION) append_item(out, L"LaagVerdeelSuffix");
}

int wap_gebied_flags_from_layer(CGebied* area, const wchar_t* layer) {
  // Always answers 1. A mat also gets main or distribution, and a layer without the main suffix
  // counts as distribution.
  uint32_t flags = side_of_layer(layer);
  if (area->m_kind == WAP_AREA_MAT)
    flags |= holds(layer, L"LaagHoofdSuffix") ? WAP_FLAG_MAIN : WAP_FLAG_DISTRIBUTION;
  area->m_flags = flags;
  return 1;
}

// ---------------------------------------------------------------------------
// Outline question

int wap_gebied_outline_points(CGebied* area, Point3** points, int32_t* count) {
  *points = nullptr;
  *count = 0;
  // The area's defaults are loaded before the question, so the dialog that follows opens on them.
  area->LoadDefaults();
  zv_osmode_restore();
  zv_print_message(10, 22, ZV_T_NONE, nullptr);
  int rc = ask_outline(points, count);
  // The snaps are restored whatever ask_outline returned. Its code passes through: 0 when points
  // were given, nonzero otherwise.
  zv_osmode_restore();
  return rc;
}

// ---------------------------------------------------------------------------
// Finding, selecting and rewriting area blocks

int wap_gebied_select_outline(CGebied* area, EntityRecord& rec, const wchar_t* layer,
                              const wchar_t* key) {
  // handle starts as the block's. The lookup, limited to polylines on layer, leaves in it the
  // handle that rec is reloaded from, so on success rec holds the outline.
  wchar_t handle[WAP_HANDLE_LEN] = L"";
  rec.GetString(5, handle);
  resbuf* filter = acutBuildList(RTDXF0, L"LWPOLYLINE,POLYLINE", 8, layer, 0);
  int rc = wap_gebied_outline_lookup(handle, key, WAP_LINK_BLOCK_TO_OUTLINE, filter, nullptr);
  acutRelRb(filter);
  if (rc != 0 || rec.LoadHandle(handle) != 0) {
    // The message line depends on the area's kind.
    int line = missing_outline_line(area->m_kind);
    zv_ads_message(ZV_MB_OK, 10, 51, ZV_T_NONE, nullptr, line, ZV_T_NONE, nullptr, 0, ZV_T_NONE,
                   nullptr, 0);
    return 0;
  }
  // The found outline loses its highlight and the answer is 1.
  rec.Highlight(0);
  return 1;
}

int wap_gebied_select_blocks(CGebied* area, EntityName* ss, int32_t* count, const wchar_t* block,
                             int prompt, EntityRecord& outline, const wchar_t* key) {
  zv_print_message(10, prompt, ZV_T_NONE, nullptr);
  // Any nonzero answer from the selection passes through without loading anything.
  int rc = zv_ssget_inserts(nullptr, block, nullptr, nullptr, ss, count);
  if (rc != 0) return rc;
  EntityRecord first;
  // Only the first selected block fills area, so the dialog opens on its values; an unreadable
  // first block leaves the area as it was.
  if (first.LoadFromSS(*ss, 0) != 0) return rc;
  area->LoadFromBlock(first);
  wchar_t handle[WAP_HANDLE_LEN] = L"";
  first.GetString(5, handle);
  // The first block's outline is looked up among polylines on the block's own layer and, when
  // found, highlighted with a redraw; a missing outline is not reported here.
  resbuf* outlines = acutBuildList(RTDXF0, L"LWPOLYLINE,POLYLINE", 8, first.GetLayer(), 0);
  int found = wap_gebied_outline_lookup(handle, key, WAP_LINK_BLOCK_TO_OUTLINE, outlines, nullptr);
  acutRelRb(outlines);
  if (found == 0 && outline.LoadHandle(handle) == 0) {
    outline.Highlight(1);
    acedRedraw(nullptr, 1);
  }
  return rc;
}

int wap_gebied_rewrite_blocks(CGebied* area, const EntityName& ss, int32_t count,
                              uint32_t oldFlags, const wchar_t* base, const wchar_t* key) {
  wchar_t newLayer[ZV_NAME_LEN] = L"";
  // Side moves apply only to flagged areas that are not mats, and newLayer is made once before the
  // loop.
  bool sided = area->m_flags != 0 && area->m_kind != WAP_AREA_MAT;
  uint32_t newSide = area->m_flags & (WAP_FLAG_BOTTOM | WAP_FLAG_TOP);
  if (sided) {
    wap_gebied_layer_for(base, newSide, newLayer);
    zv_layer_make(newLayer);
  }
  for (int32_t i = 0; i < count; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(ss, i) != 0) continue;
    // Each block gets the edited values, even when it can't move.
    area->SaveToBlock(rec);
    if (!sided) continue;
    // Each block is judged by its own former side: a selection may hold
    // areas of both sides.
    wchar_t oldLayer[ZV_NAME_LEN] = L"";
    copy_name(oldLayer, rec.GetLayer());
    // A block whose layer can't be read is judged by the flags the area had before the dialog.
    uint32_t oldSide = oldLayer[0] ? side_of_layer(oldLayer)
                                   : oldFlags & (WAP_FLAG_BOTTOM | WAP_FLAG_TOP);
    // E.g. a bottom block edited to top moves to the top layer, while a block already on top stays
    // where it is.
    if (oldSide == newSide) continue;
    move_to_layer(rec, newLayer);
    wchar_t lookupLayer[ZV_NAME_LEN];
    // The outline is looked for on the old side's layer, where it still lies.
    wap_gebied_layer_for(base, oldSide, lookupLayer);
    EntityRecord outline;
    wchar_t handle[WAP_HANDLE_LEN] = L"";
    rec.GetString(5, handle);
    // The outline is searched from the block's handle; a failed lookup is reported by
    // wap_gebied_select_outline and the outline stays.
    if (outline.LoadHandle(handle) != 0) continue;
    if (wap_gebied_select_outline(area, outline, lookupLayer, key) == 1)
      move_to_layer(outline, newLayer);
  }
  // Always answers 1, even when blocks were skipped.
  return 1;
}

// ---------------------------------------------------------------------------
// New areas

int wap_gebied_insert_block(CGebied* area, EntityRecord& outline, const Point3* points,
                            int32_t count, const wchar_t* block, wchar_t* layer,
                            const wchar_t* key) {
  // The layer gains its side (and main or distribution) suffix in place, so the caller's buffer
  // holds the layer that is used.
  if (area->m_flags != 0) wap_gebied_layer_for(layer, area->m_flags, layer);
  double dimscale = 0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &dimscale);
  // A DIMSCALE of 0 counts as 10, so scale is then 10 × wap_raveze_unit().
  if (std::fabs(dimscale) < 1e-6) dimscale = 10.0;
  double scale = dimscale * wap_raveze_unit();

  // The closed outline polyline is made first, and the last entity is then read back as that
  // outline.
  if (zv_entmake_pline(points, count, layer, nullptr, 1, ZV_SPACE_CURRENT_UCS) != 0) return 0;
  if (outline.LoadLast() != 0) return 0;
  wchar_t outlineHandle[WAP_HANDLE_LEN] = L"";
  outline.GetString(5, outlineHandle);

  Point3 at{};
  if (area->m_kind != WAP_AREA_MAT) {
    wchar_t prompt[ZV_MB_MSG_LEN];
    zv_get_message(prompt, 10, 24, ZV_T_NONE, nullptr);
    // Areas other than mats ask for a point for the block; cancelling erases the outline just made
    // and answers 0.
    if (zv_getpoint(nullptr, prompt, &at, 0, nullptr, nullptr) != RTNORM) {
      erase_outline(outline);
      return 0;
    }
  }
  // The area's layer becomes current. A mat stops here with its outline only and no block.
  zv_layer_set_current(layer, 0, nullptr, 0);
  if (area->m_kind == WAP_AREA_MAT) return 1;

  // The block stands upright in the UCS, as its outline lies in it.
  zv_trans_point(at, 0, 1);
  EntityRecord insert;
  // The block is scaled equally in x and y and turned by the UCS angle.
  if (insert.InsertBlock(block, at, scale, scale, zv_ucs_angle()) != 0) {
    zv_ads_message(ZV_MB_OK, 10, 51, ZV_T_NONE, nullptr, 52, ZV_T_STRING, block, 0, ZV_T_NONE,
                   nullptr, 0);
    erase_outline(outline);
    return 0;
  }
  // The new block gets the area's values, and the block and outline handles are linked under key
  // so later lookups find one from the other.
  area->SaveToBlock(insert);
  wchar_t blockHandle[WAP_HANDLE_LEN] = L"";
  insert.GetString(5, blockHandle);
  wap_gebied_link_store(blockHandle, outlineHandle, key);
  return 1;
}

int wap_gebied_find_laying_area(CLegGebied* found, const Point3& point, const wchar_t* layer,
                                int report) {
  // Only ZVLEGGEB inserts on the given layer take part.
  resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, L"ZVLEGGEB", 8, layer, 0);
  wchar_t handle[WAP_HANDLE_LEN] = L"";
  // The outline test reads world coordinates.
  Point3 world = point;
  zv_trans_point(world, 0, 1);
  double pt[3] = {world.x, world.y, world.z};
  // Looks up a laying block from the point; its handle comes back in handle.
  int rc = wap_gebied_outline_lookup(handle, WAP_LINK_LAYING, WAP_LINK_POINT_TO_BLOCK, filter, pt);
  acutRelRb(filter);
  EntityRecord rec;
  if (rc != 0 || rec.LoadHandle(handle) != 0) {
    // The message naming the layer is shown only when report is set; the answer is 0.
    if (report)
      zv_ads_message(ZV_MB_OK, 10, 51, ZV_T_NONE, nullptr, 91, ZV_T_STRING, layer, 0, ZV_T_NONE,
                     nullptr, 0);
    return 0;
  }
  // found gets the laying block's values and the answer is 1.
  found->LoadFromBlock(rec);
  return 1;
}
