// Records kept as the items of one INI section: a table of the items in
// file order (name, type, the field's place in the record) drives both
// reading and writing, so the two never disagree on order, name or type.
//
//   const WapIniItem kItems[] = {{L"BalkBreedte", ZV_T_REAL, offsetof(BeamParameters, BalkBreedte)}, ...};
//   wap_items_read(kItems, n, &rec, handle, L"Balkwapening", WAP_BEUGEL_HOH_LEN);
#pragma once
#include <cstddef>

struct WapIniItem {
  const wchar_t* name;  // item name
  int type;             // ZV_T_REAL, ZV_T_SHORT or ZV_T_STRING
  size_t offset;        // the field in the record
};

// Reads the n items into the record at base from the open INI handle, in
// table order; a text item reads at most textSize - 1 characters (cut to
// its field). An item the file lacks (and its schema gives no default)
// leaves its field as it is.
void wap_items_read(const WapIniItem* items, int n, void* base, const wchar_t* handle, const wchar_t* section,
                    size_t textSize);

// Writes the n items of the record at base to the open INI handle in table
// order (reals "%lf", shorts "%d", texts as they stand); the file itself is
// not written. 0; 1 an item could not be set.
int wap_items_write(const WapIniItem* items, int n, const void* base, const wchar_t* handle, const wchar_t* section);
