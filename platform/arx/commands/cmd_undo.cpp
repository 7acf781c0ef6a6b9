// The host's UNDO command, backed by the drawing's undo journal: a number of
// steps, BEgin/End (and the old name Group), Mark and Back, Auto and
// Control (All, None, One).
//
// UNDOCTL tells the state as on the host: 1 undo is on, 2 only one step
// is kept, 4 Auto, 8 a BEgin group is open. Every other built-in command
// runs inside its own journal group, so it goes back as one step; within a
// BEgin ... End group all of them go back together.
#include "cmd_internal.h"

#include "arx/dbundo.h"

namespace arv::cmd {
namespace {

// Closes a BEgin group when one is open.
void end_open_group() {
  int ctl = var_int(L"UNDOCTL", 53);
  if (!(ctl & 8)) return;
  db_undo_group_end(working_db());
  set_var_int(L"UNDOCTL", ctl & ~8);
}

// The Control question: All, None (undo off, journal forgotten), One.
void control() {
  std::wstring k = ask_keyword(L"\nEnter an UNDO control option [All/None/One/Combine/Layer] <All>: ",
                               L"All None One Combine Layer", L"All");
  int ctl = var_int(L"UNDOCTL", 53);
  if (k == L"None") {
    end_open_group();
    db_undo_clear(working_db());
    set_var_int(L"UNDOCTL", 0);
  } else if (k == L"One") {
    end_open_group();
    set_var_int(L"UNDOCTL", (var_int(L"UNDOCTL", 53) | 1 | 2) & ~8);
  } else if (k == L"All") {
    set_var_int(L"UNDOCTL", (ctl | 1) & ~2);
  } else {
    ask_yes_no(L"\n" + k + L" ? [Yes/No] <Yes>: ", true);
  }
}

// Undoes n steps (commands or groups).
void undo_steps(int n) {
  end_open_group();
  int done = db_undo_steps(working_db(), n);
  if (done < n) say(L"\nEverything has been undone");
}

// UNDO: a number, Auto, Control, BEgin/Group, End, Mark, Back.
void cmd_undo() {
  model();  // a drawing must be open
  int ctl = var_int(L"UNDOCTL", 53);
  if (!(ctl & 1)) {  // undo is off: only the control question is asked
    control();
    return;
  }
  if (ctl & 2) {
    std::wstring k = ask_keyword(L"\nEnter an UNDO control option [All/None] <1>: ", L"All None Control", L"1");
    if (k == L"1") undo_steps(1);
    else if (k == L"Control") control();
    else set_var_int(L"UNDOCTL", k == L"None" ? 0 : (ctl | 1) & ~2);
    return;
  }
  say(std::wstring(L"\nCurrent settings: Auto = ") + (ctl & 4 ? L"On" : L"Off") + L", Control = All, Combine = Yes, Layer = Yes");
  std::wstring a = ask(L"\nEnter the number of operations to undo or [Auto/Control/BEgin/End/Mark/Back] <1>: ");
  int n = 1;
  if (a.empty() || parse_int(a, n)) {
    if (n <= 0) fail(L"Requires a positive integer.");
    undo_steps(n);
    return;
  }
  std::wstring k = match_keyword(a, L"Auto Control BEgin End Group Mark Back");
  if (k.empty()) fail(L"Requires an integer value or option keyword.");
  AcDbDatabase* db = working_db();
  if (k == L"BEgin" || k == L"Group") {
    end_open_group();  // a BEgin while a group is open ends that group first
    db_undo_group_begin(db);
    set_var_int(L"UNDOCTL", var_int(L"UNDOCTL", 53) | 8);
  } else if (k == L"End") {
    end_open_group();
  } else if (k == L"Mark") {
    end_open_group();
    db_undo_mark(db);
  } else if (k == L"Back") {
    end_open_group();
    if (!db_undo_has_mark(db) && !ask_yes_no(L"\nThis will undo everything. OK? <Y>: ", true)) return;
    bool had_mark = db_undo_has_mark(db);
    db_undo_back(db);
    say(had_mark ? L"\nMark encountered" : L"\nEverything has been undone");
  } else if (k == L"Auto") {
    std::wstring on = ask_keyword(std::wstring(L"\nEnter UNDO Auto mode [ON/OFF] <") + (ctl & 4 ? L"On" : L"Off") + L">: ",
                                  L"ON OFF", ctl & 4 ? L"ON" : L"OFF");
    set_var_int(L"UNDOCTL", on == L"ON" ? ctl | 4 : ctl & ~4);
  } else if (k == L"Control") {
    control();
  }
}

const bool registered = [] {
  add_command(L"UNDO", cmd_undo, false);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
