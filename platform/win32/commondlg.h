// Shared by the common dialogs that the script answers line by line (the
// print dialog, the folder browser): taking the next "@" action.
#pragma once
#include <string>

namespace arv::commondlg {

// The next script line when it is a dialog action ("@verb args"): takes it,
// echoes it into the transcript and splits it (verb in lower case, args
// trimmed). False, taking nothing, when the next line is no dialog action or
// nothing is left.
bool next_action(std::wstring& verb, std::wstring& args);

}  // namespace arv::commondlg
