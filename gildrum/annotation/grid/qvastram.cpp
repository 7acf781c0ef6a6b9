// The command qvastram: undo control and angle units around the grid
// dialog loop, and the grid settings that live from one run to the next.
// See tek_grid.h.
//
// Every grid gets an undo mark of its own, so the undo group that the
// command frame opens is closed first, and undo is switched on for the run
// when the user had it off (or on for one step only); both are given back
// at the end, with AUNITS and OSMODE.
#include "annotation/grid/tek_grid.h"
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "zv_savevars.h"
#include "zv_values.h"

GridDialogState tek_grid_state;
int32_t tek_grid_row = 0;
int32_t tek_grid_user_aunits = 0;

namespace {

// Module load: the first-run settings.
const bool g_initial = [] {
  tek_grid_state_reset();
  return true;
}();

int32_t var_short(const wchar_t* name, int32_t def) {
  int32_t v = def;
  zv_get_var(name, ZV_T_SHORT, &v);
  return v;
}

}  // namespace

void tek_grid_state_reset() {
  GridDialogState& s = tek_grid_state;
  s.gridType = 1;
  s.labelBlock = 1;
  s.codeKind[0] = TEK_CODE_NUMBERS;
  s.codeKind[1] = TEK_CODE_LETTERS;
  s.labelPosition = 0;
  for (int r = 0; r < 2; ++r) {
    tek_copy_cut(s.startLetters[r], TEK_GRID_START_LEN, L"A");
    s.startNumber[r] = 1;
    s.interval[r] = 1;
    s.prefix[r][0] = s.suffix[r][0] = L'\0';
    s.codeList[r][0] = L'\0';
    s.distances[r][0] = L'\0';
  }
  s.codeTextHorizontal = 1;
  s.textHeight = 50;
  s.userBlock.clear();
  s.dimChain = 1;
  s.totalDim = 1;
  s.rotation = 0.0;
  s.corner = 0;
  tek_grid_row = 0;
}

// Undo on for the whole run; the user's UNDOCTL into *saved.
void tek_undo_enable_full(int32_t* saved) {
  *saved = var_short(L"UNDOCTL", 0);
  if (*saved == 0)
    acedCommandS(RTSTR, L"_.UNDO", RTSTR, L"_A", RTNONE);
  else if (*saved & 2)
    acedCommandS(RTSTR, L"_.UNDO", RTSTR, L"_C", RTSTR, L"A", RTNONE);
}

// Undo control back as tek_undo_enable_full found it.
void tek_undo_control_restore(int32_t saved) {
  if (saved == 0)
    acedCommandS(RTSTR, L"_.UNDO", RTSTR, L"_C", RTSTR, L"_N", RTNONE);
  else if (saved & 2)
    acedCommandS(RTSTR, L"_.UNDO", RTSTR, L"_C", RTSTR, L"_O", RTNONE);
}

int tek_cmd_qvastram() {
  TekCommandScope frame;
  acedCommandS(RTSTR, L"_UNDO", RTSTR, L"_E", RTNONE);
  int32_t undoctl = 0;
  tek_undo_enable_full(&undoctl);
  const int32_t osmode = var_short(L"OSMODE", 0);
  tek_grid_user_aunits = var_short(L"AUNITS", 0);
  zv_aunits_save_radians();
  tek_grid_dialog_run();
  zv_aunits_restore();
  zv_set_var(L"OSMODE", ZV_T_SHORT, &osmode);
  tek_undo_control_restore(undoctl);
  acedRetVoid();
  return 0;
}
