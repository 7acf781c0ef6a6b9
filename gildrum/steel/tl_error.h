// The profile library's error report: what it shows when it meets a state it
// should never reach (an impossible file descriptor, no working memory).
//
// Such a state is reported three ways at once, so it is seen whichever way
// the user or the support desk looks: an alert with the fixed text
// "Volgens mij moeten we hier niet komen.......", the details printed on the
// host's text screen, and the details in the debug output:
//
//   tl_error_message(L"tl_extent: incorrect filetype");
//   tl_print_lines(0, L"tl_extent: incorrect filetype", name, kind);
//   return tl_error(L"tl_extent: incorrect filetype");   // -32000
#pragma once
#include <cstddef>

// The text of the alert every report shows.
extern const wchar_t kTlAlertText[];

// Shows the alert kTlAlertText and keeps a copy of text (cut to 255
// characters; a null text keeps ""). Returns the kept copy, valid until the
// next call.
const wchar_t* tl_error_message(const wchar_t* text);

// Switches the host to its text screen and prints each line of the
// null-terminated array lines as "%s\n" (a null array prints nothing). The
// flag is not read; it stays for callers that pass one.
void tl_print_lines_array(int flag, const wchar_t* const* lines);

// tl_print_lines(flag, title, lines...): the title and each further line, one
// per printed line; printing stops at the first null argument.
template <class... L>
inline void tl_print_lines(int flag, const wchar_t* title, L... lines) {
  const wchar_t* const all[] = {title, static_cast<const wchar_t*>(lines)..., nullptr};
  tl_print_lines_array(flag, all);
}

// Passes text to the debug output (zv_debug_print, by the debug level).
// Returns -32000, the library's internal-error code.
int tl_error(const wchar_t* text);
