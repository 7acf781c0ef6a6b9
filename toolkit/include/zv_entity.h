// Entity data lists: reading an entity's list and type, one application's
// XData read and written, the debug dump of a result list, and making sure
// a layer exists.
//
// This is the toolkit's layer over the host's ADS data interface; every
// reinforcement object is read and changed through it, directly or through
// the entity record. Lists handed out belong to the caller, who releases
// them with zv_relrb; lists a function reads for itself are released on
// every path. Picking, selection sets and the editing commands are in
// zv_select.h.
#pragma once
#include <cstddef>

#include "zv_types.h"

// Writes the list to the debug log, one line per item chosen by its group
// code ("( 8 . \"0\")", "( 10 . 1.000 2.000 0.000)" ...), then one more
// line feed; a null list writes a line feed. Always 0.
int32_t zv_rb_dump(const resbuf* list);

// The entity's data list: with the XData of that application when a
// non-empty name is given ("*" all applications), otherwise without XData.
// Null when the host gives nothing. The caller releases it.
resbuf* zv_entget_app(const EntityName& ent, const wchar_t* app);

// The entity's type name (group 0, such as "LWPOLYLINE") into out, cut to
// size characters and always terminated: 0. When the entity has no list or
// no group 0 the buffer holds "Unknown" (as far as it fits) and the result
// is 1.
int32_t zv_entity_type(const EntityName& ent, wchar_t* out, size_t size);
template <size_t N>
inline int32_t zv_entity_type(const EntityName& ent, wchar_t (&out)[N]) {
  return zv_entity_type(ent, out, N);
}

// The entity's XData of the application as a chain of its own (the caller
// releases it), or null when there is none: flag non-zero from the -3
// marker on (-3, 1001, items), flag 0 only the items behind the 1001 item
// (null when there are none).
resbuf* zv_xdata_get(const EntityName& ent, const wchar_t* app, int32_t flag);

// Writes items as the application's XData: mode 0 replaces the
// application's items, 1 appends behind them, 2 first removes the 1070
// item equal to the first new item (a 1070) together with the item behind
// it, then appends. The application is registered when needed. The caller
// keeps its chain. 0 written; 1 no list, the host refused the change
// (ERRNO in the debug log), an empty application name or another mode.
int32_t zv_xdata_set(const EntityName& ent, const wchar_t* app, resbuf* items, int32_t mode);

// Makes sure the layer exists (a POINT made on it and erased again). 0
// done; -1 null or empty name; -2 a name zv_symbol_name_check refuses; 1
// the host refused the point.
int32_t zv_layer_make(const wchar_t* layer);
