// Per-drawing variables: one store per document, found by the document's
// identity. See zv_drawvars.h for the contracts.
#include "zv_drawvars.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "arx/docman.h"
#include "platform/docidentity.h"
#include "win32/crt.h"

namespace {

// The stores, in creation order (module-wide: each module keeps its own).
DrawingVariableStore* g_stores = nullptr;

// True when the document with this identity is open.
bool document_open(uint64_t serial) {
  AcApDocManager* mgr = acDocManager;
  if (!mgr) return false;
  const int n = mgr->documentCount();
  for (int i = 0; i < n; ++i) {
    const AcApDocument* doc = mgr->document(i);
    if (doc && arv::document_serial_of(doc->database()) == serial) return true;
  }
  return false;
}

// Frees one variable (its text when it is a string).
void free_var(DrawingVariable* v) {
  if (v->type == ZV_T_STRING) std::free(v->value.s);
  std::free(v);
}

// Frees a store's variables and the store; the caller unlinks it.
void free_store(DrawingVariableStore* s) {
  for (DrawingVariable* v = s->first; v;) {
    DrawingVariable* next = v->next;
    free_var(v);
    v = next;
  }
  std::free(s);
}

// Unlinks and frees the stores that match (by identity, or those whose
// document is closed).
template <class Pred>
void free_stores_if(Pred pred) {
  DrawingVariableStore** link = &g_stores;
  while (*link) {
    DrawingVariableStore* s = *link;
    if (pred(s)) {
      *link = s->next;
      free_store(s);
    } else {
      link = &s->next;
    }
  }
}

// Names as the store keeps them: cut to ZV_VAR_NAME_MAX.
bool same_name(const wchar_t* stored, const wchar_t* name) {
  return _wcsnicmp(stored, name, ZV_VAR_NAME_MAX) == 0;
}

bool begins_with(const wchar_t* stored, const wchar_t* prefix) {
  const size_t n = std::wcslen(prefix);
  return _wcsnicmp(stored, prefix, n < size_t{ZV_VAR_NAME_MAX} ? n : size_t{ZV_VAR_NAME_MAX}) == 0;
}

// Appends a new zero-filled variable; null when out of memory.
DrawingVariable* append(DrawingVariableStore* store, const wchar_t* name, int32_t type) {
  if (!store || !name) return nullptr;
  auto* v = static_cast<DrawingVariable*>(std::calloc(1, sizeof(DrawingVariable)));
  if (!v) return nullptr;
  std::wcsncpy(v->name, name, ZV_VAR_NAME_MAX);
  v->name[ZV_VAR_NAME_MAX] = L'\0';
  v->type = type;
  v->previous = store->last;
  if (store->last) store->last->next = v;
  else store->first = v;
  store->last = v;
  return v;
}

// Unlinks and frees one variable of the store.
void remove(DrawingVariableStore* store, DrawingVariable* v) {
  if (v->previous) v->previous->next = v->next;
  else store->first = v->next;
  if (v->next) v->next->previous = v->previous;
  else store->last = v->previous;
  free_var(v);
}

// The variable to set: the newest of that name and type, or a new one when
// create is set. Null when neither.
DrawingVariable* target(DrawingVariableStore* store, const wchar_t* name, int32_t type,
                        int32_t create) {
  DrawingVariable* v = zv_var_find(store, name, type);
  if (!v && create) v = append(store, name, type);
  return v;
}

// Heap copy of a text (length + 2 characters, zero-filled).
wchar_t* dup_text(const wchar_t* value) {
  const wchar_t* src = value ? value : L"";
  const size_t n = std::wcslen(src);
  auto* copy = static_cast<wchar_t*>(std::calloc(n + 2, sizeof(wchar_t)));
  if (copy) std::wmemcpy(copy, src, n);
  return copy;
}

int32_t widen_short(int32_t value) { return static_cast<int16_t>(value & 0xFFFF); }

}  // namespace

DrawingVariableStore* zv_var_store() {
  const uint64_t doc = arv::current_document_serial();
  // Documents closed without their unload message leave their store
  // behind; it can never be found again, so it goes now.
  free_stores_if([doc](const DrawingVariableStore* s) {
    return s->document != 0 && s->document != doc && !document_open(s->document);
  });
  DrawingVariableStore** link = &g_stores;
  for (; *link; link = &(*link)->next)
    if ((*link)->document == doc) return *link;
  auto* s = static_cast<DrawingVariableStore*>(std::calloc(1, sizeof(DrawingVariableStore)));
  if (!s) return nullptr;
  s->document = doc;
  *link = s;
  return s;
}

DrawingVariable* zv_var_find(DrawingVariableStore* store, const wchar_t* name, int32_t type) {
  if (!store || !name) return nullptr;
  // Newest first: the newest match wins.
  for (DrawingVariable* v = store->last; v; v = v->previous)
    if (v->type == type && same_name(v->name, name)) return v;
  return nullptr;
}

int32_t zv_var_get_str(DrawingVariableStore* store, const wchar_t* name, wchar_t* out, size_t size) {
  DrawingVariable* v = zv_var_find(store, name, ZV_T_STRING);
  if (!v || !out || size == 0) return -1;
  const wchar_t* s = v->value.s ? v->value.s : L"";
  size_t n = std::wcslen(s);
  if (n > size - 1) n = size - 1;
  std::wmemcpy(out, s, n);
  out[n] = L'\0';
  return 0;
}

#define ZV_VAR_GETTER(fn, code, T, member)                                    \
  int32_t fn(DrawingVariableStore* store, const wchar_t* name, T* out) {      \
    DrawingVariable* v = zv_var_find(store, name, code);                      \
    if (!v || !out) return -1;                                                \
    *out = v->value.member;                                                   \
    return 0;                                                                 \
  }
ZV_VAR_GETTER(zv_var_get_short, ZV_T_SHORT, int32_t, i)
ZV_VAR_GETTER(zv_var_get_long, ZV_T_LONG, int32_t, i)
ZV_VAR_GETTER(zv_var_get_float, ZV_T_FLOAT, float, f)
ZV_VAR_GETTER(zv_var_get_real, ZV_T_REAL, double, d)
ZV_VAR_GETTER(zv_var_get_point, ZV_T_POINT3, Point3, pt)
ZV_VAR_GETTER(zv_var_get_ename, ZV_T_ENAME, EntityName, e)
#undef ZV_VAR_GETTER

void* zv_var_get_ptr(DrawingVariableStore* store, const wchar_t* name) {
  DrawingVariable* v = zv_var_find(store, name, ZV_T_PTR);
  return v ? v->value.p : nullptr;
}

int32_t zv_var_set_str(DrawingVariableStore* store, const wchar_t* name, const wchar_t* value,
                       int32_t create) {
  wchar_t* copy = dup_text(value);
  if (!copy) return -1;
  DrawingVariable* v = target(store, name, ZV_T_STRING, create);
  if (!v) {
    std::free(copy);
    return -1;
  }
  std::free(v->value.s);
  v->value.s = copy;
  return 0;
}

#define ZV_VAR_SETTER(fn, code, T, member, conv)                                          \
  int32_t fn(DrawingVariableStore* store, const wchar_t* name, T value, int32_t create) { \
    DrawingVariable* v = target(store, name, code, create);                               \
    if (!v) return -1;                                                                    \
    v->value.member = conv(value);                                                        \
    return 0;                                                                             \
  }
#define ZV_SAME(x) (x)
ZV_VAR_SETTER(zv_var_set_short, ZV_T_SHORT, int32_t, i, widen_short)
ZV_VAR_SETTER(zv_var_set_long, ZV_T_LONG, int32_t, i, ZV_SAME)
ZV_VAR_SETTER(zv_var_set_float, ZV_T_FLOAT, float, f, ZV_SAME)
ZV_VAR_SETTER(zv_var_set_real, ZV_T_REAL, double, d, ZV_SAME)
ZV_VAR_SETTER(zv_var_set_ptr, ZV_T_PTR, void*, p, ZV_SAME)
ZV_VAR_SETTER(zv_var_set_point, ZV_T_POINT3, const Point3&, pt, ZV_SAME)
ZV_VAR_SETTER(zv_var_set_ename, ZV_T_ENAME, const EntityName&, e, ZV_SAME)
#undef ZV_VAR_SETTER

void zv_var_push_str(DrawingVariableStore* store, const wchar_t* name, const wchar_t* value) {
  wchar_t* copy = dup_text(value);
  if (!copy) return;
  DrawingVariable* v = append(store, name, ZV_T_STRING);
  if (!v) {
    std::free(copy);
    return;
  }
  v->value.s = copy;
}

#define ZV_VAR_PUSHER(fn, code, T, member, conv)                              \
  void fn(DrawingVariableStore* store, const wchar_t* name, T value) {        \
    if (DrawingVariable* v = append(store, name, code)) v->value.member = conv(value); \
  }
ZV_VAR_PUSHER(zv_var_push_short, ZV_T_SHORT, int32_t, i, widen_short)
ZV_VAR_PUSHER(zv_var_push_long, ZV_T_LONG, int32_t, i, ZV_SAME)
ZV_VAR_PUSHER(zv_var_push_float, ZV_T_FLOAT, float, f, ZV_SAME)
ZV_VAR_PUSHER(zv_var_push_real, ZV_T_REAL, double, d, ZV_SAME)
ZV_VAR_PUSHER(zv_var_push_ptr, ZV_T_PTR, void*, p, ZV_SAME)
ZV_VAR_PUSHER(zv_var_push_point, ZV_T_POINT3, const Point3&, pt, ZV_SAME)
ZV_VAR_PUSHER(zv_var_push_ename, ZV_T_ENAME, const EntityName&, e, ZV_SAME)
#undef ZV_VAR_PUSHER
#undef ZV_SAME

int32_t zv_var_delete(DrawingVariableStore* store, const wchar_t* name, int32_t type, int32_t exact) {
  if (!store || !store->first) return -1;
  if (!name) return 1;
  for (DrawingVariable* v = store->last; v; v = v->previous) {
    if (type != 0 && v->type != type) continue;
    if (exact ? same_name(v->name, name) : begins_with(v->name, name)) {
      remove(store, v);
      return 0;
    }
  }
  return 1;
}

int32_t zv_var_delete_all(DrawingVariableStore* store, const wchar_t* name, int32_t type,
                          int32_t exact) {
  if (!store) return 0;
  if (!name) {
    while (store->first) remove(store, store->first);
    return 0;
  }
  while (zv_var_delete(store, name, type, exact) == 0) {
  }
  return 0;
}

int32_t zv_var_store_free(int32_t all) {
  if (all) {
    free_stores_if([](const DrawingVariableStore*) { return true; });
    return 0;
  }
  const uint64_t doc = arv::current_document_serial();
  free_stores_if([doc](const DrawingVariableStore* s) { return s->document == doc; });
  return 0;
}
