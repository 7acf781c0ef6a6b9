// The pile record (PileXData) and the small helpers of the pile commands:
// scales, the record's chain, reading and updating it by group code and
// occurrence, type lists, the block-file test and the insertion of a
// symbol block at a point the user gives. See tek_piles.h.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "arx/acedads.h"
#include "core/tek_app.h"
#include "core/tek_layers.h"
#include "foundations/tek_piles.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_input.h"
#include "zv_path.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_types.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

// A heap copy of text for a resbuf (acutRelRb frees it).
wchar_t* rb_text(const wchar_t* text) {
  // Null text is copied as an empty string. It returns null when the allocation fails.
  const size_t n = wcslen(text ? text : L"") + 1;
  wchar_t* copy = static_cast<wchar_t*>(malloc(n * sizeof(wchar_t)));
  if (copy) wmemcpy(copy, text ? text : L"", n);
  return copy;
}

// The first item of the QVA_PAAL data in list (the 1001 item itself);
// null when the list holds none.
resbuf* pile_app(const resbuf* list) {
  // The application name is matched case-sensitively.
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring && wcscmp(rb->resval.rstring, TEK_PILE_APP) == 0)
      return const_cast<resbuf*>(rb);
  return nullptr;
}

// The n-th (from 1) item of the code within the QVA_PAAL data after app;
// null when there is none before the next application.
resbuf* nth_item(resbuf* app, int code, int n) {
  // Occurrences count from 1: for example nth_item(app, 1000, 2) skips the first 1000 item, here
  // the marker. The search stops at the next 1001 item.
  for (resbuf* rb = app ? app->rbnext : nullptr; rb && rb->restype != 1001; rb = rb->rbnext)
    if (rb->restype == code && --n == 0) return rb;
  return nullptr;
}

// The old string is freed only after the new copy exists. A null item or a failed copy leaves it
// as it was.
void set_text(resbuf* rb, const wchar_t* text) {
  if (!rb) return;
  wchar_t* copy = rb_text(text);
  if (!copy) return;
  free(rb->resval.rstring);
  rb->resval.rstring = copy;
}

void copy_text(wchar_t* out, size_t size, resbuf* rb) {
  tek_copy_cut(out, size, rb && rb->resval.rstring ? rb->resval.rstring : L"");
}

}  // namespace

void tek_pile_settings_defaults(PileInsertSettings* s) {
  *s = PileInsertSettings{};
  wcscpy(s->number, L"1");
  s->shape = TEK_PILE_SHAPE_SQUARE;
  s->drawToSize = 1;
  s->sizeX = 200.0;
  s->sizeY = 200.0;
}

// Both scales stay 1 unless drawToSize is set and the shape is a known one. For example, sizeX 200
// with unitFactor 1 gives 200 / 400 = 0.5.
void tek_pile_scales(const PileInsertSettings& s, double unitFactor, double* xs, double* ys) {
  *xs = *ys = 1.0;
  if (!s.drawToSize) return;
  if (s.shape == TEK_PILE_SHAPE_SQUARE || s.shape == TEK_PILE_SHAPE_ROUND) {
    *xs = *ys = s.sizeX / 400.0 * unitFactor;
  } else if (s.shape == TEK_PILE_SHAPE_RECT) {
    *xs = s.sizeX / 400.0 * unitFactor;
    *ys = s.sizeY / 400.0 * unitFactor;
  }
}

// The chain starts with -3, so it can follow an entity's data directly. The item order is marker,
// level, length, pmax, shape, sizeX, sizeY.
resbuf* tek_pile_xdata_build(const PileInsertSettings& s) {
  return acutBuildList(-3, 1001, TEK_PILE_APP, 1000, TEK_PILE_MARKER, 1000, s.level, 1000, s.length,
                       1000, s.pmax, 1070, s.shape, 1040, s.sizeX, 1040, s.sizeY, 0);
}

// Returns 1 when there is no QVA_PAAL group and 2 when its first 1000 item is not the marker.
// Values are taken by code and occurrence, so the older order written by tek_pile_xdata_append_old
// reads the same.
int32_t tek_pile_xdata_read(const resbuf* list, PileXData* out) {
  *out = PileXData{};
  resbuf* app = pile_app(list);
  if (!app) return 1;
  resbuf* marker = nth_item(app, 1000, 1);
  if (!marker || !marker->resval.rstring || wcscmp(marker->resval.rstring, TEK_PILE_MARKER) != 0)
    return 2;
  copy_text(out->level, TEK_PILE_LEVEL_LEN, nth_item(app, 1000, 2));
  copy_text(out->length, TEK_PILE_LENGTH_LEN, nth_item(app, 1000, 3));
  copy_text(out->pmax, TEK_PILE_PMAX_LEN, nth_item(app, 1000, 4));
  if (resbuf* rb = nth_item(app, 1070, 1)) out->shape = rb->resval.rint;
  // A size no pile can have (NaN, negative, absurd) reads as missing.
  auto size = [](const resbuf* rb) {
    const double v = rb ? rb->resval.rreal : 0.0;
    return std::isfinite(v) && v > 0 && v < 1e9 ? v : 0.0;
  };
  out->sizeX = size(nth_item(app, 1040, 1));
  out->sizeY = size(nth_item(app, 1040, 2));
  return 0;
}

// The group's old items are released and a fresh record is linked in their place, ahead of any
// following application. If the build fails, it returns 1 with the group holding no items.
int32_t tek_pile_xdata_replace(resbuf* list, const PileInsertSettings& s) {
  resbuf* app = pile_app(list);
  if (!app) return 1;
  // The items up to the next application go; the group then holds a new
  // record.
  resbuf* end = app->rbnext;
  while (end && end->restype != 1001) end = end->rbnext;
  resbuf* old = app->rbnext;
  app->rbnext = nullptr;
  // Each item is unlinked before acutRelRb so that only that item is released, not the rest of the
  // chain.
  for (resbuf* rb = old; rb && rb != end;) {
    resbuf* next = rb->rbnext;
    rb->rbnext = nullptr;
    acutRelRb(rb);
    rb = next;
  }
  resbuf* rest = acutBuildList(1000, TEK_PILE_MARKER, 1000, s.level, 1000, s.length, 1000, s.pmax, 1070,
                               short(s.shape), 1040, s.sizeX, 1040, s.sizeY, 0);
  if (!rest) {
    app->rbnext = end;
    return 1;
  }
  resbuf* last = rest;
  while (last->rbnext) last = last->rbnext;
  last->rbnext = end;
  app->rbnext = rest;
  return 0;
}

// Items are changed in place by occurrence. An item the group lacks stays absent, since nothing is
// added.
int32_t tek_pile_xdata_update(resbuf* list, const PileInsertSettings& s) {
  resbuf* app = pile_app(list);
  if (!app) return 1;
  set_text(nth_item(app, 1000, 1), TEK_PILE_MARKER);
  set_text(nth_item(app, 1000, 2), s.level);
  set_text(nth_item(app, 1000, 3), s.length);
  set_text(nth_item(app, 1000, 4), s.pmax);
  if (resbuf* rb = nth_item(app, 1070, 1)) rb->resval.rint = static_cast<short>(s.shape);
  if (resbuf* rb = nth_item(app, 1040, 1)) rb->resval.rreal = s.sizeX;
  if (resbuf* rb = nth_item(app, 1040, 2)) rb->resval.rreal = s.sizeY;
  return 0;
}

// The group is appended after the last item, and a -3 item is added only when the list has none.
// Its items follow the older order, with shape and sizes before length and pmax.
int32_t tek_pile_xdata_append_old(resbuf* list, const PileInsertSettings& s) {
  if (!list) return 1;
  resbuf* last = list;
  bool hasMarker = false;
  for (; last->rbnext; last = last->rbnext) hasMarker = hasMarker || last->restype == -3;
  hasMarker = hasMarker || last->restype == -3;
  resbuf* tail = hasMarker ? acutBuildList(1001, TEK_PILE_APP, 0) : acutBuildList(-3, 1001, TEK_PILE_APP, 0);
  if (!tail) return 1;
  resbuf* rest = acutBuildList(1000, TEK_PILE_MARKER, 1000, s.level, 1070, s.shape, 1040, s.sizeX,
                               1040, s.sizeY, 1000, s.length, 1000, s.pmax, 0);
  if (!rest) {
    acutRelRb(tail);
    return 1;
  }
  resbuf* end = tail;
  while (end->rbnext) end = end->rbnext;
  end->rbnext = rest;
  last->rbnext = tail;
  return 0;
}

// The name is cut to TEK_PILE_NAME_LEN, stripped of an extension and upper-cased, for example
// "paal3" becomes "PAAL3".
void tek_pile_block_name(const wchar_t* type, wchar_t* out) {
  tek_copy_cut(out, TEK_PILE_NAME_LEN, type);
  zv_strip_extension(out, 1);
  for (wchar_t* c = out; *c; ++c) *c = wchar_t(towupper(*c));
}

// An empty answer gives no list. Otherwise the answer is cut to 128 characters, upper-cased and
// split on commas.
void tek_pile_type_list(const wchar_t* answer, wchar_t*** types, int32_t* count) {
  *types = nullptr;
  *count = 0;
  if (!answer || !*answer) return;
  wchar_t upper[128];
  tek_copy_cut(upper, 128, answer);
  for (wchar_t* c = upper; *c; ++c) *c = wchar_t(towupper(*c));
  zv_split_list(types, count, upper, L",");
}

// An empty list lets every block through. The comparison is case-sensitive, which matches the
// upper-cased lists from tek_pile_type_list.
int tek_pile_type_listed(const wchar_t* block, wchar_t* const* types, int32_t count) {
  if (!types || count == 0) return 1;
  for (int32_t i = 0; i < count; ++i)
    if (types[i] && wcscmp(block, types[i]) == 0) return 1;
  return 0;
}

// An empty name has no file. Other names are normalised by tek_pile_block_name before the search.
int tek_pile_block_file_exists(const wchar_t* name) {
  if (!name || !*name) return 0;
  wchar_t block[TEK_PILE_NAME_LEN];
  tek_pile_block_name(name, block);
  wchar_t path[ZV_PATH_LEN] = L"";
  // Block drawings are DXF files here, where the host keeps DWG files.
  return zv_find_block_file(block, L"DXF", path, 0) == 0 ? 1 : 0;
}

// Returns 1 when no point is given. Object snaps are off only between the save and the restore.
// The insert uses scale 1 and rotation 0, and inserted gets the last entity only on success.
int tek_symbol_block_insert(const wchar_t* block, int promptMsg, const wchar_t* layerKey,
                            EntityName* inserted) {
  wchar_t prompt[256] = L"";
  zv_get_message(prompt, TEK_PILE_MSG, promptMsg, ZV_T_NONE, nullptr);
  Point3 at{};
  if (zv_getpoint(nullptr, prompt, &at, 0, nullptr, nullptr) != RTNORM) return 1;
  zv_osmode_save_off();
  wchar_t layer[TEK_LAYER_LEN] = L"";
  tek_layer_for_command(layer, layerKey);
  zv_layer_set_current(layer, 0, nullptr, 0);
  wchar_t name[TEK_PILE_NAME_LEN];
  tek_pile_block_name(block, name);
  const int32_t rc = zv_block_insert_ucs(name, at, 1.0, 1.0, 0.0);
  if (rc == 0 && inserted) zv_entlast(inserted);
  zv_osmode_restore();
  return rc == 0 ? 0 : 1;
}
