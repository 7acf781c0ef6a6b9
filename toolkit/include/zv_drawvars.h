// Per-drawing variables: named, typed values kept per open drawing
// (DrawingVariableStore), for state that must follow the drawing: what a
// command saved and must restore, the running command's row, counters of
// the percentage bar, a module's per-drawing data record.
//
// A store belongs to one document and is found by the document's identity,
// which the host never gives to another document in the same run; so a new
// drawing never sees the variables of a closed one, even when its database
// gets the same address. Stores of documents that are no longer open are
// freed the next time any store is looked up; kUnloadDwgMsg frees the
// current one (zv_var_store_free(0)), the manager's teardown all of them.
//
// Equal names may be stored more than once; the newest wins, so each name
// is a stack. Names (at most 80 characters; longer ones are cut) compare
// case-blind, and the type takes part in every lookup: a short "X" and a
// string "X" are two variables. The store owns the text of a string
// variable; it never frees what a pointer variable points to.
//
// Host main thread only; nothing is locked.
#pragma once
#include <cstddef>

#include "zv_types.h"

// Keys in use, with their types. Each key has one type for every caller.
inline constexpr const wchar_t* ZV_VAR_SYSVAR_STACK = L"ZvArxSysVar";        // pointer
inline constexpr const wchar_t* ZV_VAR_SAVED_LAYER = L"ZvArxSaveLaagNaam";   // string, stacked
inline constexpr const wchar_t* ZV_VAR_IMPLIED_SET = L"ZvArxImpliedSelSet";  // entity name
inline constexpr const wchar_t* ZV_VAR_AUNITS = L"ZvArxAunitsVal";           // short
inline constexpr const wchar_t* ZV_VAR_OSMODE = L"ZvArxObjectSnaps";         // short, stacked
inline constexpr const wchar_t* ZV_VAR_ACAD_VERSION = L"ZvArxAcadVersion";   // short
inline constexpr const wchar_t* ZV_VAR_CUR_CMD_FMT = L"%sCurCmdID";          // short (app name)
inline constexpr const wchar_t* ZV_VAR_DYNPROMPT = L"ACAD_DYNPROMPT";        // short
inline constexpr const wchar_t* ZV_VAR_PERCENTAGE_TOT = L"ZvArxPercentageTot";  // real
// The length of the percentage bar drawn so far, in pixels (0 to 200): a
// short for every user, the store and the percentage bar alike.
inline constexpr const wchar_t* ZV_VAR_PERCENTAGE_CUR = L"ZvArxPercentageCur";  // short
inline constexpr const wchar_t* ZV_VAR_STATUS_INTERVAL = L"ZvArxStatusInterval";  // short
inline constexpr const wchar_t* ZV_VAR_STATUS_SYMBOL = L"ZvArxStatusSymbool";     // short
inline constexpr const wchar_t* ZV_VAR_EDINI_POS_X = L"ZvArxEdIniDlgPosX";        // short
inline constexpr const wchar_t* ZV_VAR_EDINI_POS_Y = L"ZvArxEdIniDlgPosY";        // short

// The longest name kept, without its terminator.
enum { ZV_VAR_NAME_MAX = 80 };

// One variable (a node of its store's doubly linked list, oldest first).
struct DrawingVariable {
  wchar_t name[ZV_VAR_NAME_MAX + 1];  // compared case-blind
  int32_t type;                       // ZV_T_SHORT, _LONG, _FLOAT, _REAL, _STRING, _PTR,
                                      // _ENAME or _POINT3
  union {
    int32_t i;      // 5003 (short) and 5010 (long)
    float f;        // 5016
    double d;       // 5001
    wchar_t* s;     // 5005: owned heap text
    void* p;        // 5014: owned by whoever stored it
    EntityName e;   // 5006: entity or selection-set name
    Point3 pt;      // 5009
  } value;
  DrawingVariable* previous;  // older variable, null for the first
  DrawingVariable* next;      // newer variable, null for the last
};

// The variables of one document (a node of the global list of stores).
struct DrawingVariableStore {
  uint64_t document;             // the document's identity (0: no document open)
  DrawingVariable* first;        // oldest variable, null when none
  DrawingVariable* last;         // newest variable, null when none
  DrawingVariableStore* next;    // next document's store
};

// The current document's store, made when missing. Also frees the stores
// of documents that are no longer open. Null only when memory runs out.
DrawingVariableStore* zv_var_store();

// The newest variable with that name (case-blind) and exactly that type;
// null when none (or store or name null).
DrawingVariable* zv_var_find(DrawingVariableStore* store, const wchar_t* name, int32_t type);

// Getters: 0 found, -1 missing (out untouched). The string getter copies
// into out of size characters (cut to fit).
int32_t zv_var_get_str(DrawingVariableStore* store, const wchar_t* name, wchar_t* out, size_t size);
template <size_t N>
inline int32_t zv_var_get_str(DrawingVariableStore* store, const wchar_t* name, wchar_t (&out)[N]) {
  return zv_var_get_str(store, name, out, N);
}
int32_t zv_var_get_short(DrawingVariableStore* store, const wchar_t* name, int32_t* out);
int32_t zv_var_get_long(DrawingVariableStore* store, const wchar_t* name, int32_t* out);
int32_t zv_var_get_float(DrawingVariableStore* store, const wchar_t* name, float* out);
int32_t zv_var_get_real(DrawingVariableStore* store, const wchar_t* name, double* out);
int32_t zv_var_get_point(DrawingVariableStore* store, const wchar_t* name, Point3* out);
int32_t zv_var_get_ename(DrawingVariableStore* store, const wchar_t* name, EntityName* out);
// The pointer, or null when missing.
void* zv_var_get_ptr(DrawingVariableStore* store, const wchar_t* name);

// Setters: change the newest variable of that name and type; when there is
// none and create is non-zero, append one. 0 set, -1 missing and not made
// (or memory ran out). A short keeps the value's low 16 bits, sign-widened.
int32_t zv_var_set_str(DrawingVariableStore* store, const wchar_t* name, const wchar_t* value,
                       int32_t create);
int32_t zv_var_set_short(DrawingVariableStore* store, const wchar_t* name, int32_t value,
                         int32_t create);
int32_t zv_var_set_long(DrawingVariableStore* store, const wchar_t* name, int32_t value,
                        int32_t create);
int32_t zv_var_set_float(DrawingVariableStore* store, const wchar_t* name, float value,
                         int32_t create);
int32_t zv_var_set_real(DrawingVariableStore* store, const wchar_t* name, double value,
                        int32_t create);
int32_t zv_var_set_ptr(DrawingVariableStore* store, const wchar_t* name, void* value,
                       int32_t create);
int32_t zv_var_set_point(DrawingVariableStore* store, const wchar_t* name, const Point3& value,
                         int32_t create);
int32_t zv_var_set_ename(DrawingVariableStore* store, const wchar_t* name, const EntityName& value,
                         int32_t create);

// Pushers: always append a new variable, even when one of that name
// exists (silently nothing when memory runs out or store/name is null).
void zv_var_push_str(DrawingVariableStore* store, const wchar_t* name, const wchar_t* value);
void zv_var_push_short(DrawingVariableStore* store, const wchar_t* name, int32_t value);
void zv_var_push_long(DrawingVariableStore* store, const wchar_t* name, int32_t value);
void zv_var_push_float(DrawingVariableStore* store, const wchar_t* name, float value);
void zv_var_push_real(DrawingVariableStore* store, const wchar_t* name, double value);
void zv_var_push_ptr(DrawingVariableStore* store, const wchar_t* name, void* value);
void zv_var_push_point(DrawingVariableStore* store, const wchar_t* name, const Point3& value);
void zv_var_push_ename(DrawingVariableStore* store, const wchar_t* name, const EntityName& value);

// Deletes the newest match: type 0 any type; exact the whole name
// (case-blind), else names beginning with the given text. -1 the store has
// no variables (or is null), 1 no match, 0 deleted.
int32_t zv_var_delete(DrawingVariableStore* store, const wchar_t* name, int32_t type, int32_t exact);
// A null name deletes every variable of the store; otherwise the newest
// match is deleted until none is left. 0.
int32_t zv_var_delete_all(DrawingVariableStore* store, const wchar_t* name, int32_t type,
                          int32_t exact);

// all 0: frees the current document's store; 1: every store. 0.
int32_t zv_var_store_free(int32_t all);
