// Entity data lists, XData of one application, the debug dump of a result
// list and layer creation. See zv_entity.h.
#include "zv_entity.h"

#include <cstring>
#include <cwchar>

#include "arx/dbads.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_values.h"

namespace {

// A one-item list naming an application, on the stack.
resbuf app_item(const wchar_t* app) {
  resbuf rb;
  std::memset(&rb, 0, sizeof rb);
  rb.restype = RTSTR;
  // The memset leaves rbnext null, so the item is a one-node application list; it borrows the
  // caller's text, so it lives on the stack and must never be passed to zv_relrb.
  rb.resval.rstring = const_cast<wchar_t*>(app);
  return rb;
}

// Writes toolkit text number with one integer, then a line feed.
void dump_message(int number, int code) {
  // The toolkit text serves as the format string, so it must take exactly the arguments given
  // here.
  zv_debug_print(zv_toolkit_text(number), code);
  zv_debug_print(L"\n");
}

void dump_message(int number, int code, int64_t value) {
  zv_debug_print(zv_toolkit_text(number), code, value);
  zv_debug_print(L"\n");
}

// Both bounds are inclusive: in(c, 10, 19) holds for 10 and for 19.
bool in(int c, int lo, int hi) { return c >= lo && c <= hi; }

}  // namespace

// The first matching branch decides the format, so the order of the tests matters: 1070 falls in
// the 1060–1070 short range, while 1071 reaches the long branch. Each node prints on its own line,
// and a blank line closes the dump; the result is always 0.
int32_t zv_rb_dump(const resbuf* list) {
  // A null list prints only the closing blank line.
  if (!list) {
    zv_debug_print(L"\n");
    return 0;
  }
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    const int c = rb->restype;
    // The union is read as text for every node, but s is printed only by branches whose codes hold
    // text; the empty-string fallback keeps a null pointer away from %s.
    const wchar_t* s = rb->resval.rstring ? rb->resval.rstring : L"";
    if (in(c, 0, 9) || c == 100 || in(c, 300, 309) || in(c, 320, 329) || in(c, 999, 1003) ||
        in(c, 1005, 1009) || c == RTSTR) {
      zv_debug_print(L"( %d . \"%s\")\n", c, s);
    } else if (in(c, 10, 19) || in(c, 210, 239) || in(c, 1010, 1019) || c == RT3DPOINT) {
      zv_debug_print(L"( %d . %0.3f %0.3f %0.3f)\n", c, rb->resval.rpoint[0], rb->resval.rpoint[1],
                     rb->resval.rpoint[2]);
    } else if (in(c, 20, 59) || in(c, 1038, 1059) || c == RTREAL) {
      zv_debug_print(L"( %d . %0.3f)\n", c, rb->resval.rreal);
    } else if (in(c, 60, 79) || in(c, 280, 289) || in(c, 1060, 1070) || c == RTSHORT) {
      zv_debug_print(L"( %d . %d )\n", c, int(rb->resval.rint));
    } else if (in(c, 1071, 1079) || in(c, 90, 99) || c == RTLONG) {
      // 1071 holds a 32-bit integer in this host's lists.
      zv_debug_print(L"( %d . %ld )\n", c, rb->resval.rlong);
    } else if (in(c, 310, 319) || c == 1004 || c == -5) {
      // Binary chunks are not printed: only their byte length goes to toolkit text 36.
      dump_message(36, c, rb->resval.rbinary.clen);
    } else if (c == -4) {
      zv_debug_print(L"( %d . \"%s\" )\n", c, s);
    } else if (c == -3) {
      dump_message(35, c);
    } else if (c == -2 || c == -1 || c == RTENAME) {
      // An entity name prints as the first word of its two-word name only.
      dump_message(34, c, rb->resval.rlname[0]);
    } else if (c == RTLB) {
      dump_message(31, c);
    } else if (c == RTLE) {
      dump_message(32, c);
    } else if (c == RTDOTE) {
      dump_message(33, c);
    } else if (c == RTNIL) {
      zv_debug_print(L"( NIL )\n");
    } else if (c == RTDXF0) {
      zv_debug_print(L"( %d . %s )\n", c, s);
    } else if (c == RTT) {
      zv_debug_print(L"( %d . T )\n", c);
    } else {
      dump_message(30, c);
    }
  }
  zv_debug_print(L"\n");
  return 0;
}

// With a non-empty application, acdbEntGetX adds that application's XData to the list; with a null
// or empty one, the list comes without XData. The caller owns the result.
resbuf* zv_entget_app(const EntityName& ent, const wchar_t* app) {
  if (app && *app) {
    resbuf apps = app_item(app);
    return acdbEntGetX(ent.w, &apps);
  }
  return acdbEntGet(ent.w);
}

// Returns 0 with the group 0 text when the entity has one, else 1 with "Unknown". The text is cut
// to size - 1 characters: size 4 and "CIRCLE" give "CIR".
int32_t zv_entity_type(const EntityName& ent, wchar_t* out, size_t size) {
  // Nothing is read and out is untouched when there is no room for even the terminator.
  if (!out || size == 0) return 1;
  resbuf* list = acdbEntGet(ent.w);
  const resbuf* type = nullptr;
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 0 && rb->resval.rstring) {
      type = rb;
      break;
    }
  const wchar_t* text = type ? type->resval.rstring : L"Unknown";
  std::wcsncpy(out, text, size - 1);
  out[size - 1] = 0;
  zv_relrb(list);
  return type ? 0 : 1;
}

// Returns a chain the caller must release, or null. A non-zero flag keeps the -3 marker, the 1001
// item and the items behind them; a zero flag keeps only the items behind the 1001 node.
resbuf* zv_xdata_get(const EntityName& ent, const wchar_t* app, int32_t flag) {
  if (!app || !*app) return nullptr;
  resbuf apps = app_item(app);
  resbuf* list = acdbEntGetX(ent.w, &apps);
  if (!list) return nullptr;
  resbuf* before = nullptr;
  resbuf* marker = list;
  // before trails the marker, so the entity part in front of it can be cut off and released alone.
  while (marker && marker->restype != -3) {
    before = marker;
    marker = marker->rbnext;
  }
  // No -3, or a -3 with nothing behind it, means the application has no XData.
  if (!marker || !marker->rbnext) {
    zv_relrb(list);
    return nullptr;
  }
  if (flag) {
    // When the marker heads the list there is nothing in front of it to release.
    if (before) before->rbnext = nullptr;
    else list = nullptr;
    zv_relrb(list);
    return marker;
  }
  resbuf* appnode = marker->rbnext;  // the 1001 item
  resbuf* items = appnode->rbnext;
  // Cutting behind the 1001 node lets zv_relrb release the entity part, the -3 and the 1001 item,
  // but not the returned items.
  appnode->rbnext = nullptr;
  zv_relrb(list);
  return items;
}

// Mode 0 replaces the application's items, mode 1 appends, and mode 2 appends after dropping a
// matching 1070 pair. Returns 0 on success, 1 otherwise. The caller's items are linked in only for
// acdbEntMod.
int32_t zv_xdata_set(const EntityName& ent, const wchar_t* app, resbuf* items, int32_t mode) {
  if (!app || !*app) return 1;
  if (mode < 0 || mode > 2) {
    zv_debug_print(L"DEBUG WARNING -> zv_xdata_set() - Onbekende mode %d\n", mode);
    return 1;
  }
  resbuf* list = zv_entget_app(ent, app);
  if (!list) return 1;
  resbuf* marker = list;
  while (marker && marker->restype != -3) marker = marker->rbnext;
  resbuf* tail = nullptr;  // the node the caller's items are linked behind
  // With no XData for the application, the application is registered and a new head is added: only
  // the 1001 item when a -3 already exists, otherwise -3 and 1001.
  if (!marker || !marker->rbnext) {
    zv_regapp(app);
    resbuf* head = marker ? acutBuildList(1001, app, 0) : acutBuildList(-3, 1001, app, 0);
    if (!head) {
      zv_relrb(list);
      return 1;
    }
    zv_rb_last(list)->rbnext = head;
    tail = zv_rb_last(head);
  } else {
    resbuf* appnode = marker->rbnext;
    // In mode 0 the old items are released here, so only the caller's items stay behind the 1001
    // node.
    if (mode == 0) {
      zv_relrb(appnode->rbnext);
      appnode->rbnext = nullptr;
      tail = appnode;
    } else {
      // Example: items lead with 1070 value 5, and the stored data is 1070 5, 1000 "a", 1040 2.0.
      // Then 1070 5 and 1000 "a" go, 1040 2.0 stays, and the new items follow it. Only the first
      // match is dropped.
      if (mode == 2 && items && items->restype == 1070) {
        // Drop the 1070 item of the same value and the item behind it.
        for (resbuf* prev = appnode; prev->rbnext; prev = prev->rbnext) {
          resbuf* hit = prev->rbnext;
          if (hit->restype == 1070 && hit->resval.rint == items->resval.rint) {
            // after is taken before the cut; the cut leaves hit as a two-node chain, so zv_relrb
            // frees only the pair.
            resbuf* after = hit->rbnext ? hit->rbnext->rbnext : nullptr;
            if (hit->rbnext) hit->rbnext->rbnext = nullptr;
            prev->rbnext = after;
            zv_relrb(hit);
            break;
          }
        }
      }
      // Modes 1 and 2 link the items behind the last stored item.
      tail = zv_rb_last(appnode);
    }
  }
  tail->rbnext = items;
  int32_t result = 0;
  if (acdbEntMod(list) != RTNORM) {
    int32_t err = 0;
    // ERRNO is read only for the message; the result is 1 whatever it holds.
    zv_get_var(L"ERRNO", ZV_T_SHORT, &err);
    zv_debug_print(L"Updaten entitie niet geslaagd, error no: %d\n", err);
    result = 1;
  }
  tail->rbnext = nullptr;  // the caller's chain stays the caller's
  zv_relrb(list);
  return result;
}

// Returns -1 for an empty name, -2 when zv_symbol_name_check rejects it, 1 when the point cannot
// be made, and 0 otherwise. The layer comes into being through acdbEntMake of a point on it.
int32_t zv_layer_make(const wchar_t* layer) {
  if (!layer || !*layer) return -1;
  if (zv_symbol_name_check(layer) != 0) return -2;
  const double origin[3] = {0, 0, 0};
  resbuf* point = acutBuildList(RTDXF0, L"POINT", 8, layer, 10, origin, 0);
  if (!point) return 1;
  const int rc = acdbEntMake(point);
  zv_relrb(point);
  if (rc != RTNORM) return 1;
  ads_name last;
  // The point just made is taken to be the last entity and is deleted, so only the layer is left.
  if (acdbEntLast(last) == RTNORM) acdbEntDel(last);
  return 0;
}
