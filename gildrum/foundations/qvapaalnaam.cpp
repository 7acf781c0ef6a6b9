// qvapaalnaam: gives selected piles the type and data chosen in the pile
// dialog: block, scales and record change; position, rotation, layer and
// number stay. With [Palen] HerkenOudePalen 1 older pile blocks without a
// record are taken too and get one; with 0 only piles with a record can be
// selected.
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "foundations/tek_piles.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

struct Retype {
  const PileInsertSettings* settings;
  double xs, ys;
  int recogniseOld;  // [Palen] HerkenOudePalen
};

void change_pile(EntityRecord& pile, void* ctx) {
  const Retype& r = *static_cast<const Retype*>(ctx);
  pile.SetReal(41, r.xs);
  pile.SetReal(42, r.ys);
  pile.SetReal(43, r.ys);
  resbuf* list = pile.GetData();
  PileXData old;
  const int32_t read = tek_pile_xdata_read(list, &old);
  if (read == 0) {
    tek_pile_xdata_update(list, *r.settings);
  } else if (read == 2) {
    // QVA_PAAL data that is no pile record of ours: a second group of the
    // application would not read back, so the group gets a whole new
    // record, and the user hears which pile it was.
    tek_pile_xdata_replace(list, *r.settings);
    wchar_t handle[32] = L"";
    pile.GetString(5, handle);
    zv_print_message(TEK_PILE_MSG, 105, ZV_T_STRING, handle);
  } else if (r.recogniseOld) {
    tek_pile_xdata_append_old(list, *r.settings);
  }
}

}  // namespace

// Row 116.
int tek_cmd_qvapaalnaam() {
  TekCommandScope scope;
  zv_regapp(TEK_PILE_APP);
  PileInsertSettings s;
  if (tek_pile_insert_dialog(&s, TEK_PILE_DIALOG_CHANGE) != 0) {
    acedRetVoid();
    return 0;
  }
  Retype r{&s, 1, 1, tek_cfg_get_flag(tek_cfg_user_ini(), L"Palen", L"HerkenOudePalen", 1)};
  const QVADefStruct* rec = tek_drawing_data();
  tek_pile_scales(s, rec ? rec->unitFactor : 1.0, &r.xs, &r.ys);
  const int changed =
      tek_blocks_retype(L"PAAL*", r.recogniseOld ? 0 : 1, 73, 72, s.type, change_pile, &r);
  if (changed > 0) zv_print_message(TEK_PILE_MSG, 82, ZV_T_LONG, &changed);
  else if (changed == 0) zv_print_message(TEK_PILE_MSG, 83, ZV_T_NONE, nullptr);
  acedRetVoid();
  return 0;
}
