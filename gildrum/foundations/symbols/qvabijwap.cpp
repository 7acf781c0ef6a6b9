// qvabijwap: an additional bar, drawn schematically with its number and
// diameter, its length and the flag of its reinforcement layer. The dialog's
// values (and the layers found at the first run) stay for the module's run.
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "foundations/symbols/tek_reinforcement.h"

int tek_cmd_qvabijwap() {
  TekCommandScope frame;
  static ReinforcementRecord record = {10, 12, TEK_POS_BOTTOM, 1, TEK_ALIGN_LEFT, 9000.0, {}};
  static bool layers = false;
  tek_reinforcement_layers(record.layer, &layers);
  if (tek_reinforcement_dialog(&record, 59) == 0) {
    Point3 bar[2];
    tek_reinforcement_flag(record, bar);
  }
  acedRetVoid();
  return 0;
}
