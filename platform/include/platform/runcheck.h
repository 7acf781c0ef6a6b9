// What a program that drives the host session needs to tell a run that
// went as written from one that did not: the input the command line could
// not take, and the system's reason for a failed file call.
#pragma once
#include <string>

namespace arv {

// Input the command line could not take as written since host_start: names
// typed as commands that no command, LISP C: function or variable has
// ("Unknown command"), and "@" lines that found no dialog or message box
// to act on (other than "@key F1"). A prompt cancelled because the input
// ran out is not counted: that is how every script ends.
struct HostInputFaults {
  int unknownCommands = 0;   // typed names the command line did not know
  int strayDialogLines = 0;  // dialog lines ignored for want of a dialog
};
HostInputFaults host_input_faults();

// The system's reason for a failed file call (an errno value) as it follows
// a file name in a message: "no such file or directory", "permission denied".
std::wstring file_error_reason(int errnum);

}  // namespace arv
