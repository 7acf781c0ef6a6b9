// What a program that drives the host session needs to tell a run that
// went as written from one that did not: the input the command line could
// not take, and the system's reason for a failed file call.
#pragma once
#include <string>
#include <vector>

namespace arv {

// A typed answer the host refused, as the summary of a run names it.
struct RefusedAnswer {
  std::wstring answer;   // as typed
  std::wstring prompt;   // the prompt it answered, without its leading line ends
  std::wstring message;  // the host's reply ("Invalid option keyword."); "" when it said nothing
};

// Input the command line could not take as written since host_start: names
// typed as commands that no command, LISP C: function or variable has
// ("Unknown command"), "@" lines that found no dialog or message box to
// act on (other than "@key F1"), and typed answers the host refused: a
// prompt's refusal ("Invalid option keyword.", "Requires numeric
// value.", "Point or option keyword required."), after which it asks
// again, or a host command ending with its message at what was typed. An
// answer a program gave (a module's acedCommandS values) is the module's
// matter and is not counted. A prompt cancelled because the input ran out
// is not counted either: that is how every script ends.
struct HostInputFaults {
  int unknownCommands = 0;   // typed names the command line did not know
  int strayDialogLines = 0;  // dialog lines ignored for want of a dialog
  int refusedAnswers = 0;    // typed answers the host refused, each once
  std::vector<RefusedAnswer> refused;  // the first kMaxNamedRefusals of them
};
constexpr size_t kMaxNamedRefusals = 20;
HostInputFaults host_input_faults();

// The system's reason for a failed file call (an errno value) as it follows
// a file name in a message: "no such file or directory", "permission denied".
std::wstring file_error_reason(int errnum);

// Reads and decodes a script file (as host_run_script_file reads it)
// without running it, so a program can check the file before anything
// else starts and run the text with host_run_script; false when it cannot
// be read (message in *error, as host_run_script_file gives it).
bool host_read_script_file(const std::string& native_path, std::wstring& text, std::wstring* error = nullptr);

// A line the command line adds after "Unknown command" while no module is
// loaded: the program running the session says how to load one. Empty (as
// at the start of every process): nothing is added.
void host_set_no_module_hint(const std::wstring& hint);

}  // namespace arv
