// The small record helpers of the roll-mat records (wap_rollmat.h).
#include "raveze/wap_rollmat.h"

#include "zv_values.h"

void wap_opening_flags_from_value(MatOpening* opening, int32_t value) {
  if (!opening) return;
  opening->interruptTopMain = (value & 6) == 6;
  opening->interruptTopDistribution = (value & 10) == 10;
  opening->interruptBottomMain = (value & 5) == 5;
  opening->interruptBottomDistribution = (value & 9) == 9;
}

void wap_ensure_model_space() {
  int32_t tilemode = 1, cvport = 2;
  zv_get_var(L"TILEMODE", ZV_T_SHORT, &tilemode);
  zv_get_var(L"CVPORT", ZV_T_SHORT, &cvport);
  if (tilemode == 0) {
    int32_t one = 1;
    zv_set_var(L"TILEMODE", ZV_T_SHORT, &one);
  }
}
