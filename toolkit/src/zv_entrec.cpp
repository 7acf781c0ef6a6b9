// EntityRecord: loading, typed group values, entity operations, XData and
// groups. The geometry and attribute operations are in zv_entrec_geom.cpp
// and zv_entrec_att.cpp.
#include "zv_entrec.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwctype>

#include "arx/aced_command.h"
#include "arx/aced_graphics.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "zv_block.h"
#include "zv_entity.h"
#include "zv_group.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_values.h"

namespace {

// calloc zero-fills, so each buffer starts as an empty string; the destructor frees it with
// std::free.
wchar_t* new_text_buffer(size_t n) { return static_cast<wchar_t*>(std::calloc(n, sizeof(wchar_t))); }

// Case-blind comparison of two names; null counts as empty.
bool same_name(const wchar_t* a, const wchar_t* b) {
  // A null name counts as empty, so null and L"" are equal.
  if (!a) a = L"";
  if (!b) b = L"";
  for (; *a && *b; ++a, ++b)
    if (std::towupper(*a) != std::towupper(*b)) return false;
  return *a == *b;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction.

EntityRecord::EntityRecord()
    : m_data(nullptr),
      m_scratch(new_text_buffer(kScratchLen)),
      m_name{{0, 0}},
      m_app(new_text_buffer(kAppLen)),
      m_pick{1e36, 1e36, 1e36},
      m_attPos(nullptr),
      m_attTags(nullptr),
      m_attValues(nullptr),
      m_attCount(0),
      m_attChanged(0) {}

EntityRecord::EntityRecord(const wchar_t* app) : EntityRecord() { TakeApp(app); }

// m_data stays null when the entity's list cannot be read.
EntityRecord::EntityRecord(const EntityName& ent, const wchar_t* app) : EntityRecord() {
  m_name = ent;
  TakeApp(app);
  ReadList();
}

EntityRecord::~EntityRecord() {
  std::free(m_scratch);
  std::free(m_app);
  zv_relrb(m_data);
  FreeAttributes();
}

// A null app keeps the current application; a longer name is cut to kAppLen - 1 characters.
void EntityRecord::TakeApp(const wchar_t* app) {
  if (!app) return;
  std::wcsncpy(m_app, app, kAppLen - 1);
  m_app[kAppLen - 1] = L'\0';
}

// An empty m_app reads the list without XData; the old list is released first.
void EntityRecord::ReadList() {
  zv_relrb_clear(&m_data);
  m_data = zv_entget_app(m_name, m_app[0] ? m_app : nullptr);
}

// ---------------------------------------------------------------------------
// Loading.

int32_t EntityRecord::LoadName(const EntityName& ent) {
  // Only the name and list change; the application, attributes and scratch text stay.
  m_name = ent;
  ReadList();
  return m_data ? 0 : 1;
}

// Resets the whole record before reading, unlike LoadName.
int32_t EntityRecord::Load(const EntityName& ent, const wchar_t* app) {
  zv_relrb_clear(&m_data);
  m_name = ent;
  FreeAttributes();
  TakeApp(app);
  ReadList();
  ClearScratch();
  return m_data ? 0 : 1;
}

// The record is cleared before the lookup, so a null set or a bad index leaves an empty record
// that holds the new application.
int32_t EntityRecord::LoadFromSS(const int64_t* ss, int32_t index, const wchar_t* app) {
  zv_relrb_clear(&m_data);
  ClearScratch();
  FreeAttributes();
  TakeApp(app);
  ads_name member;
  if (!ss || acedSSName(ss, index, member) != RTNORM) return 1;
  EntityName e;
  zv_ename_from_ads(e, member);
  return LoadName(e);
}

int32_t EntityRecord::LoadFromSS(const EntityName& ss, int32_t index, const wchar_t* app) {
  return LoadFromSS(ss.w, index, app);
}

int32_t EntityRecord::LoadHandle(const wchar_t* handle, const wchar_t* app) {
  zv_relrb_clear(&m_data);
  ClearScratch();
  FreeAttributes();
  TakeApp(app);
  ads_name found;
  if (!handle || acdbHandEnt(handle, found) != RTNORM) return 1;
  EntityName e;
  zv_ename_from_ads(e, found);
  return LoadName(e);
}

// Takes the last entity in the drawing, with Load's full reset.
int32_t EntityRecord::LoadLast(const wchar_t* app) {
  ads_name last;
  if (acdbEntLast(last) != RTNORM) return 1;
  EntityName e;
  zv_ename_from_ads(e, last);
  return Load(e, app);
}

// m_data is released first and m_name stays when there is no next entity. The result is 0 even
// when the next entity's list cannot be read; m_data is null then.
int32_t EntityRecord::LoadNext() {
  zv_relrb_clear(&m_data);
  ads_name next;
  if (acdbEntNext(m_name.w, next) != RTNORM) return 1;
  EntityName e;
  zv_ename_from_ads(e, next);
  LoadName(e);
  return 0;
}

// A non-zero code from zv_entsel comes back unchanged, and only the application is updated then;
// on success m_pick keeps the picked point.
int32_t EntityRecord::Pick(const wchar_t* prompt, const wchar_t* app, const wchar_t* keywords) {
  TakeApp(app);
  EntityName picked;
  Point3 pt;
  int32_t rc = zv_entsel(prompt, &picked, &pt, keywords);
  if (rc != 0) return rc;
  m_name = picked;
  m_pick = pt;
  ReadList();
  return 0;
}

void EntityRecord::SetApp(const wchar_t* app) {
  TakeApp(app);
  // The list is reread only when one is loaded, so that it carries the new application's XData.
  if (m_data) ReadList();
}

int32_t EntityRecord::InsertBlock(const wchar_t* block, const Point3& pt, double xscale,
                                  double yscale, double rotation, resbuf* xdata) {
  double dimscale = 1.0;
  if (zv_get_var(L"DIMSCALE", ZV_T_REAL, &dimscale) != 0) dimscale = 1.0;
  // A DIMSCALE of 0 means "fit to the layout"; symbol sizes read it as 10.
  if (dimscale == 0.0) dimscale = 10.0;
  // A scale whose size is at most 1e-6 takes DIMSCALE: xscale 0 with DIMSCALE 0 gives 10, and
  // xscale 0 with DIMSCALE 2.5 gives 2.5.
  double xs = std::fabs(xscale) > 1e-6 ? xscale : dimscale;
  double ys = std::fabs(yscale) > 1e-6 ? yscale : dimscale;
  ads_name before = {0, 0};
  // In an empty drawing had is false, so any last entity after the insert counts as new.
  bool had = acdbEntLast(before) == RTNORM;
  int32_t rc = zv_block_insert(block, pt, xs, ys, rotation, xdata);
  if (rc != 0) return rc;
  ads_name last;
  // Nothing new at the end of the drawing: no insert was made.
  if (acdbEntLast(last) != RTNORM || (had && ads_name_equal(last, before))) return 1;
  EntityName e;
  zv_ename_from_ads(e, last);
  zv_relrb_clear(&m_data);
  m_name = e;
  FreeAttributes();
  ReadList();
  ClearScratch();
  return 0;
}

// ---------------------------------------------------------------------------
// Typed group values.

int32_t EntityRecord::GetShort(int32_t code, int32_t* out, int32_t n) const {
  // The last argument is 0 in the numeric getters; GetString passes its buffer size there.
  return zv_rb_get(m_data, code, ZV_T_SHORT, static_cast<void*>(out), n, 0);
}
int32_t EntityRecord::GetLong(int32_t code, int32_t* out, int32_t n) const {
  return zv_rb_get(m_data, code, ZV_T_LONG, static_cast<void*>(out), n, 0);
}
int32_t EntityRecord::GetReal(int32_t code, double* out, int32_t n) const {
  return zv_rb_get(m_data, code, ZV_T_REAL, static_cast<void*>(out), n, 0);
}
int32_t EntityRecord::GetPoint(int32_t code, Point3* out, int32_t n) const {
  return zv_rb_get(m_data, code, ZV_T_POINT3, static_cast<void*>(out), n, 0);
}
int32_t EntityRecord::GetEname(int32_t code, EntityName* out, int32_t n) const {
  return zv_rb_get(m_data, code, ZV_T_ENAME, static_cast<void*>(out), n, 0);
}

int32_t EntityRecord::GetString(int32_t code, wchar_t* out, ZvBufLen len, int32_t n) const {
  const size_t size = len.n;
  if (!out || size == 0) return 1;
  out[0] = L'\0';
  if (code == 1004) {
    // The first chunk, whatever n is: the bar records keep one chunk.
    for (const resbuf* rb = m_data; rb; rb = rb->rbnext) {
      if (rb->restype != 1004) continue;
      // A negative length counts as zero, and the copy is bounded by the buffer's byte size. No
      // terminator is added behind the copied bytes.
      size_t bytes = rb->resval.rbinary.clen > 0 ? static_cast<size_t>(rb->resval.rbinary.clen) : 0;
      bytes = std::min(bytes, size * sizeof(wchar_t));
      if (bytes && rb->resval.rbinary.buf) std::memcpy(out, rb->resval.rbinary.buf, bytes);
      // The first 1004 item gives 0 even when it is empty; without one the result is 1.
      return 0;
    }
    return 1;
  }
  return zv_rb_get(m_data, code, ZV_T_STRING, static_cast<void*>(out), n, size);
}

int32_t EntityRecord::SetShort(int32_t code, int32_t value, int32_t n) {
  // The setters change only the list in memory; Modify writes it to the entity.
  return zv_rb_set(m_data, code, ZV_T_SHORT, &value, n);
}
int32_t EntityRecord::SetLong(int32_t code, int32_t value, int32_t n) {
  return zv_rb_set(m_data, code, ZV_T_LONG, &value, n);
}
int32_t EntityRecord::SetReal(int32_t code, double value, int32_t n) {
  return zv_rb_set(m_data, code, ZV_T_REAL, &value, n);
}
int32_t EntityRecord::SetString(int32_t code, const wchar_t* value, int32_t n) {
  return zv_rb_set(m_data, code, ZV_T_STRING, value ? value : L"", n);
}
int32_t EntityRecord::SetPoint(int32_t code, const Point3& value, int32_t n, ZvCoords coords) {
  Point3 p = value;
  // A UCS point is turned into world coordinates first; when that fails, the list is left as it
  // was.
  if (coords == ZvCoords::Ucs && zv_trans_point(p, 0, 1) != 0) return ZV_ERROR;
  return zv_rb_set(m_data, code, ZV_T_POINT3, &p, n);
}
int32_t EntityRecord::SetEname(int32_t code, const EntityName& value, int32_t n) {
  return zv_rb_set(m_data, code, ZV_T_ENAME, &value, n);
}

void EntityRecord::GetName(EntityName& out) const {
  // out is left untouched when no list is loaded.
  if (m_data) out = m_name;
}
void EntityRecord::GetName(int64_t* out) const {
  if (m_data && out) zv_ename_to_ads(m_name, out);
}

const wchar_t* EntityRecord::GetType() {
  ClearScratch();
  zv_rb_get(m_data, 0, ZV_T_STRING, m_scratch, 1, kScratchLen);
  // The text lives in m_scratch, so the next GetType, GetLayer or GetBlockName call overwrites it.
  return m_scratch;
}
const wchar_t* EntityRecord::GetLayer() {
  ClearScratch();
  zv_rb_get(m_data, 8, ZV_T_STRING, m_scratch, 1, kScratchLen);
  return m_scratch;
}
const wchar_t* EntityRecord::GetBlockName() {
  ClearScratch();
  zv_rb_get(m_data, 2, ZV_T_STRING, m_scratch, 1, kScratchLen);
  return m_scratch;
}

int32_t EntityRecord::IsType(const wchar_t* type) const {
  wchar_t t[kScratchLen] = L"";
  // A list without group 0, or no list at all, gives 0.
  if (zv_rb_get(m_data, 0, ZV_T_STRING, t, 1) != 0) return 0;
  return same_name(t, type) ? 1 : 0;
}

int32_t EntityRecord::IsBlock(const wchar_t* block) const {
  wchar_t b[kScratchLen] = L"";
  if (zv_rb_get(m_data, 2, ZV_T_STRING, b, 1) != 0) return 0;
  return same_name(b, block) ? 1 : 0;
}

int32_t EntityRecord::Modify() {
  if (!m_data) return 1;
  return acdbEntMod(m_data) == RTNORM ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Entity operations.

int32_t EntityRecord::Erase() { return acdbEntDel(m_name.w) == RTNORM ? 0 : 1; }

// Returns -1 without a list, 0 when acedRedraw succeeds, and 1 otherwise.
int32_t EntityRecord::Redraw(int32_t mode) {
  if (!m_data) return -1;
  return acedRedraw(m_name.w, mode) == RTNORM ? 0 : 1;
}

int32_t EntityRecord::Highlight(int32_t on) { return Redraw(on ? 3 : 4); }

int32_t EntityRecord::AddToSS(int64_t* ss) {
  if (!m_data) return -1;
  // The set is both input and output of acedSSAdd, so the entity is added to it in place; a null
  // set or a refusal gives -2.
  if (!ss || acedSSAdd(m_name.w, ss, ss) != RTNORM) return -2;
  return 0;
}
int32_t EntityRecord::AddToSS(EntityName& ss) { return AddToSS(ss.w); }

int32_t EntityRecord::RemoveFromSS(const int64_t* ss) {
  if (!m_data) return -1;
  if (!ss || acedSSDel(m_name.w, ss) != RTNORM) return -2;
  return 0;
}
int32_t EntityRecord::RemoveFromSS(const EntityName& ss) { return RemoveFromSS(ss.w); }

namespace {

// Runs "_.COPY" or "_.MOVE" of the entity in the forms of Copy and Move.
int run_edit(const wchar_t* cmd, const EntityName& ent, const resbuf* list, const Point3* from,
             const Point3* to) {
  Point3 base{0, 0, 0};
  // The base is group 10 of the list, or the origin when the list has none.
  zv_rb_get(list, 10, ZV_T_POINT3, &base, 1);
  Point3 a, b;
  // With both points the move goes from from to to; with from alone, from the base to from; with
  // to alone, to counts as a displacement from the base; with neither, the displacement is zero.
  if (from && to) { a = *from; b = *to; }
  else if (from) { a = base; b = *from; }
  else if (to) { a = base; b = Point3{base.x + to->x, base.y + to->y, base.z + to->z}; }
  else return acedCommandS(RTSTR, cmd, RTENAME, ent.w, RTSTR, L"", RTSTR, L"0,0,0", RTSTR, L"0,0,0", 0);
  // The empty string ends the object selection of the command.
  return acedCommandS(RTSTR, cmd, RTENAME, ent.w, RTSTR, L"", RT3DPOINT, a.ads(), RT3DPOINT, b.ads(), 0);
}

}  // namespace

int32_t EntityRecord::Copy(const Point3* from, const Point3* to, const wchar_t* layer) {
  if (!m_data) return -1;
  if (run_edit(L"_.COPY", m_name, m_data, from, to) != RTNORM) return 1;
  if (layer) {
    // A copy that could not go to the layer (a locked one) is a failure:
    // the caller must not report it there.
    ads_name copy;
    // The copy is found as the last entity in the drawing after the command.
    if (acdbEntLast(copy) != RTNORM) return 1;
    resbuf* list = acdbEntGet(copy);
    const bool moved = list && zv_rb_set(list, 8, ZV_T_STRING, layer, 1) == 0 && acdbEntMod(list) == RTNORM;
    zv_relrb(list);
    if (!moved) return 1;
  }
  return 0;
}

int32_t EntityRecord::Move(const Point3* from, const Point3* to, const wchar_t* layer) {
  if (!m_data) return -1;
  // The layer change is written first, and a failure there stops before any move. m_data is not
  // reread, so its group 10 keeps the old position.
  if (layer && (zv_rb_set(m_data, 8, ZV_T_STRING, layer, 1) != 0 || acdbEntMod(m_data) != RTNORM)) return 1;
  if (!from && !to) return 0;
  return run_edit(L"_.MOVE", m_name, m_data, from, to) == RTNORM ? 0 : 1;
}

// ---------------------------------------------------------------------------
// XData.

resbuf* EntityRecord::GetXData(const wchar_t* app, int32_t flag) const {
  if (!m_data) return nullptr;
  // The returned chain belongs to the caller.
  return zv_xdata_get(m_name, app ? app : m_app, flag);
}

int32_t EntityRecord::SetXData(resbuf* chain, const wchar_t* app, int32_t mode) {
  if (!m_data) return 1;
  int32_t rc = zv_xdata_set(m_name, app ? app : m_app, chain, mode);
  // The list is reread only when the record's own application changed, because only that
  // application's XData is in m_data.
  if (!app || same_name(app, m_app)) ReadList();
  return rc == 0 ? 0 : 1;
}

int32_t EntityRecord::ClearXData(const wchar_t* app) {
  if (!m_data) return 0;
  // No list, or no 1001 item, counts as success with nothing changed; only the first 1001 item
  // found is emptied.
  resbuf* list = zv_entget_app(m_name, app ? app : m_app);
  if (!list) return 0;
  resbuf* item = list;
  while (item && item->restype != 1001) item = item->rbnext;
  if (!item) {
    zv_relrb(list);
    return 0;
  }
  // An application item with nothing behind it removes that application's
  // XData.
  zv_relrb(item->rbnext);
  item->rbnext = nullptr;
  int rc = acdbEntMod(list);
  zv_relrb(list);
  ReadList();
  return rc == RTNORM ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Groups.

int32_t EntityRecord::SelectGroup(EntityName* ss, int32_t* count, int32_t by_name, wchar_t* name,
                                  const wchar_t* prefix) {
  if (!ss) return 1;
  *ss = m_name;
  int32_t n = 0;
  int32_t rc = zv_group_find(ss, &n, by_name ? ZV_GROUP_NAMED : ZV_GROUP_MEMBERS, name,
                             const_cast<wchar_t*>(prefix));
  // count is 0 whenever the query fails.
  if (count) *count = rc == 0 ? n : 0;
  return rc == 0 ? 0 : 1;
}

int32_t EntityRecord::GroupName(wchar_t* name, int32_t index, wchar_t* description) {
  // A copy is passed, so m_name stays as it is whatever the query writes.
  EntityName e = m_name;
  int32_t n = index;
  return zv_group_find(&e, &n, ZV_GROUP_OWNER, name, description);
}

int32_t EntityRecord::InGroup(const wchar_t* name) {
  // The owners are few; the bound only guards against a query that never
  // says "no further owner".
  for (int32_t index = 1; index <= 1000; ++index) {
    // The buffer is fresh on each pass, so an empty name stops the loop instead of repeating the
    // previous owner.
    wchar_t found[ZV_NAME_LEN] = L"";
    if (GroupName(found, index, nullptr) != 0 || !found[0]) return 0;
    if (same_name(found, name)) return 1;
  }
  return 0;
}
