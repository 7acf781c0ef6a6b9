// The column record and its twelve items of [Kolomwapening]: one table in
// file order drives reading and writing.
#include <cstddef>

#include "beams/wap_kolom.h"
#include "beams/wap_items.h"
#include "shell/wap_settings.h"
#include "zv_ini.h"

ColumnParameters g_wap_kolom{};

namespace {

#define R(f) {L## #f, ZV_T_REAL, offsetof(ColumnParameters, f)}
#define I(f) {L## #f, ZV_T_SHORT, offsetof(ColumnParameters, f)}
const WapIniItem kItems[WAP_KOLOM_ITEM_COUNT] = {
    I(DoorsnedeVorm), R(DrsnLengte), R(DrsnBreedte), I(WapSymmetrieType), R(WapDiameter), I(WapAantal),
    R(Dekking), R(BeugelDiameter), R(HoofdHohAfstand),
    {L"HohAfstanden", ZV_T_STRING, offsetof(ColumnParameters, HohAfstanden)}, R(BeugelLasLengte),
    I(AlleBeugelsTekenen),
};
#undef R
#undef I

}  // namespace

const wchar_t* wap_kolom_item_name(int i) { return i >= 0 && i < WAP_KOLOM_ITEM_COUNT ? kItems[i].name : nullptr; }

int wap_kolom_read(ColumnParameters* rec, const wchar_t* proj) {
  int32_t shape = rec->DoorsnedeVorm;
  const int fallback = zv_get_ini(proj, WAP_KOLOM_SECTION, L"DoorsnedeVorm", ZV_T_SHORT, &shape) != 0;
  const wchar_t* from = fallback ? wap_settings_ini() : proj;
  // A list longer than the field (a hand-edited file) is cut to it.
  wap_items_read(kItems, WAP_KOLOM_ITEM_COUNT, rec, from, WAP_KOLOM_SECTION, WAP_KOLOM_HOH_LEN);
  return fallback;
}

int wap_kolom_write(const ColumnParameters* rec, const wchar_t* proj) {
  return wap_items_write(kItems, WAP_KOLOM_ITEM_COUNT, rec, proj, WAP_KOLOM_SECTION);
}
