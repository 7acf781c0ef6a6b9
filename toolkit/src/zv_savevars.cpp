// Saved system variables and drawing state: the per-drawing stack of saved
// system variables, the saved current layer, the kept pick-first
// selection, saved angle units and object snaps, UNDO group marks,
// dimension variables kept in their styles, and the angle transform.
//
// All state lives in the current drawing's variable store (zv_drawvars.h),
// so it follows the drawing. A push that could not read the old value
// remembers that, and its pop then writes nothing: restoring a value that
// was never read would put 0 or "" into the user's settings.
#include "zv_savevars.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "platform/wfmt.h"
#include "zv_drawvars.h"
#include "zv_geom.h"
#include "zv_values.h"

namespace {

const wchar_t kSysVarStack[] = L"ZvArxSysVar";
const wchar_t kSavedLayer[] = L"ZvArxSaveLaagNaam";
const wchar_t kAunits[] = L"ZvArxAunitsVal";
const wchar_t kObjectSnaps[] = L"ZvArxObjectSnaps";

bool same_name(const wchar_t* a, const wchar_t* b) { return wcscasecmp(a, b) == 0; }

// A new record on the stack of the current drawing, filled with the
// variable's current value read as type (5001, 5003, 5005).
SavedSysVar* push_record(const wchar_t* name, uint32_t type) {
  auto* store = zv_var_store();
  auto* rec = static_cast<SavedSysVar*>(std::calloc(1, sizeof(SavedSysVar)));
  rec->next = static_cast<SavedSysVar*>(zv_var_get_ptr(store, kSysVarStack));
  swprintf_s(rec->name, ZV_NAME_LEN, L"%s", name);
  rec->type = type;
  if (type == ZV_T_STRING) {
    resbuf rb{};
    if (acedGetVar(name, &rb) == RTNORM && rb.restype == RTSTR) {
      rec->value.text = rb.resval.rstring;  // the host's heap copy moves to the record
      rec->hasValue = rec->value.text != nullptr;
    } else if (rb.restype == RTSTR) {
      std::free(rb.resval.rstring);
    }
  } else if (type == ZV_T_REAL) {
    rec->hasValue = zv_get_var(name, ZV_T_REAL, &rec->value.real) == 0;
  } else {
    rec->hasValue = zv_get_var(name, ZV_T_SHORT, &rec->value.shortValue) == 0;
  }
  zv_var_set_ptr(store, kSysVarStack, rec, 1);
  return rec;
}

// Frees one record with its string.
void free_record(SavedSysVar* rec) {
  if (rec->type == ZV_T_STRING) std::free(rec->value.text);
  std::free(rec);
}

}  // namespace

int zv_save_sysvar(const wchar_t* name, int value) {
  if (!name) return ZV_ERROR;
  push_record(name, ZV_T_SHORT);
  int32_t v = value;
  return zv_set_var(name, ZV_T_SHORT, &v) == 0 ? 0 : ZV_ERROR;
}

int zv_save_sysvar_real(const wchar_t* name, double value) {
  if (!name) return ZV_ERROR;
  push_record(name, ZV_T_REAL);
  return zv_set_var(name, ZV_T_REAL, &value) == 0 ? 0 : ZV_ERROR;
}

int zv_save_sysvar_str(const wchar_t* name, const wchar_t* value) {
  if (!name) return ZV_ERROR;
  push_record(name, ZV_T_STRING);
  return zv_set_var(name, ZV_T_STRING, value ? value : L"") == 0 ? 0 : ZV_ERROR;
}

int zv_restore_sysvar(const wchar_t* name) {
  auto* store = zv_var_store();
  auto* head = static_cast<SavedSysVar*>(zv_var_get_ptr(store, kSysVarStack));
  if (!head || !name) return 0;
  SavedSysVar** link = &head;
  for (SavedSysVar* rec = head; rec; link = &rec->next, rec = rec->next) {
    if (!same_name(rec->name, name)) continue;
    if (rec->hasValue) {
      switch (rec->type) {
        case ZV_T_REAL: zv_set_var(rec->name, ZV_T_REAL, &rec->value.real); break;
        case ZV_T_SHORT: zv_set_var(rec->name, ZV_T_SHORT, &rec->value.shortValue); break;
        case ZV_T_STRING:
          zv_set_var(rec->name, ZV_T_STRING, rec->value.text ? rec->value.text : L"");
          break;
      }
    }
    *link = rec->next;
    free_record(rec);
    break;
  }
  zv_var_set_ptr(store, kSysVarStack, head, 1);
  return 0;
}

void zv_saved_layer_save(void) {
  // Pushed even when CLAYER cannot be read, so that saves and restores stay
  // paired; the empty name is then not written back.
  wchar_t layer[ZV_PATH_LEN] = L"";
  if (zv_get_var(L"CLAYER", ZV_T_STRING, layer) != 0) layer[0] = L'\0';
  zv_var_push_str(zv_var_store(), kSavedLayer, layer);
}

void zv_saved_layer_restore(void) {
  auto* store = zv_var_store();
  wchar_t layer[ZV_PATH_LEN];
  if (zv_var_get_str(store, kSavedLayer, layer) != 0) return;
  if (layer[0]) {
    resbuf rb{};
    rb.restype = RTSTR;
    rb.resval.rstring = layer;
    acedSetVar(L"CLAYER", &rb);
  }
  zv_var_delete(store, kSavedLayer, ZV_T_STRING, 1);
}

int zv_saved_layer_set(const wchar_t* layer) {
  return zv_var_set_str(zv_var_store(), kSavedLayer, layer ? layer : L"", 0) == 0 ? 0 : -1;
}

void zv_aunits_save_radians(void) {
  auto* store = zv_var_store();
  int32_t saved = 0;
  if (zv_var_get_short(store, kAunits, &saved) != 0) {
    int32_t cur = 0;
    if (zv_get_var(L"AUNITS", ZV_T_SHORT, &cur) == 0) zv_var_set_short(store, kAunits, cur, 1);
  }
  int32_t radians = 3;
  zv_set_var(L"AUNITS", ZV_T_SHORT, &radians);
}

int zv_aunits_get_set_radians(int32_t* out) {
  int32_t cur = 0;
  zv_get_var(L"AUNITS", ZV_T_SHORT, &cur);
  if (out) *out = cur;
  int32_t radians = 3;
  zv_set_var(L"AUNITS", ZV_T_SHORT, &radians);
  return 0;
}

void zv_aunits_restore(void) {
  auto* store = zv_var_store();
  int32_t saved = 0;
  if (zv_var_get_short(store, kAunits, &saved) != 0) return;
  zv_set_var(L"AUNITS", ZV_T_SHORT, &saved);
  zv_var_delete(store, kAunits, ZV_T_SHORT, 1);
}

void zv_osmode_save_off(void) {
  // An OSMODE that cannot be read is kept as -1 (never a valid value), so
  // saves and restores stay paired and the pop writes nothing.
  int32_t cur = 0;
  if (zv_get_var(L"OSMODE", ZV_T_SHORT, &cur) != 0) cur = -1;
  zv_var_push_short(zv_var_store(), kObjectSnaps, cur);
  int32_t off = 0;
  zv_set_var(L"OSMODE", ZV_T_SHORT, &off);
}

int zv_osmode_restore(void) {
  auto* store = zv_var_store();
  int32_t saved = 0;
  if (zv_var_get_short(store, kObjectSnaps, &saved) != 0) return -1;
  zv_var_delete(store, kObjectSnaps, ZV_T_SHORT, 1);
  if (saved < 0) return -1;
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = short(saved);
  return acedSetVar(L"OSMODE", &rb);
}

int zv_trans_angle(double* angle, int to, int from, int units) {
  if (!angle) return 0;
  double a = *angle;
  if (units) zv_angle_from_aunits(a);
  Point3 origin{0, 0, 0}, dir{};
  zv_polar(origin, a, 100.0, dir);
  zv_trans_point(origin, to, from);
  zv_trans_point(dir, to, from);
  a = zv_angle(origin, dir);
  if (units) zv_angle_to_aunits(a);
  *angle = a;
  return 0;
}
