// Reading and writing a record's items of one INI section by their table.
#include "beams/wap_items.h"

#include "zv_ini.h"

void wap_items_read(const WapIniItem* items, int n, void* base, const wchar_t* handle, const wchar_t* section,
                    size_t textSize) {
  for (int i = 0; i < n; ++i) {
    // Only a text item is given its room, textSize; reals and shorts pass 0.
    const size_t size = items[i].type == ZV_T_STRING ? textSize : 0;
    // The offset counts bytes, so base is stepped as char: an offset of 8 lands eight bytes into
    // the record.
    zv_get_ini(handle, section, items[i].name, items[i].type, static_cast<char*>(base) + items[i].offset, size);
  }
}

int wap_items_write(const WapIniItem* items, int n, const void* base, const wchar_t* handle, const wchar_t* section) {
  int rc = 0;
  for (int i = 0; i < n; ++i) {
    void* field = const_cast<char*>(static_cast<const char*>(base)) + items[i].offset;
    // A failed item sets rc but the loop goes on, so every later item is still set.
    if (zv_set_ini(handle, section, items[i].name, items[i].type, field) != 0) rc = 1;
  }
  return rc;
}
