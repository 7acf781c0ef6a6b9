// Whether anybody is left to answer a dialog.
//
// Stands for: on the real host a dialog waits until the person in front of
// it closes it, so a command that reopens its dialog until the accept button
// is pressed simply waits. In the stand-in a dialog's actions come from the
// input queue; once no dialog action is queued (the script has ended or has
// moved on to other lines) nobody can ever press accept. Such a loop asks
// this after a cancel and ends as cancelled when it answers false.
#pragma once

namespace arv {
// True when the next queued line is a dialog action ("@").
bool dialog_action_waiting();
}  // namespace arv
