// The list output dialog: a finished text list (the extraction overview,
// the block count, the pile legend) shown in the DCL dialog qva_extract,
// from where the user sends it to a file or a printer port.
//
// The caller builds the list on the heap as an array of fixed 81-character
// lines, hands it over and frees it afterwards:
//
//   TekExtractLine* lines = ...;          // count lines, the last one empty
//   tek_extract_list_dialog(lines, count, 50);
//   free(lines);
//
// The output target is one module-wide name ("LPT1" when the module loads)
// that every use of the dialog shares, so a target chosen for one list is
// the default of the next, from whichever command. Host command thread
// only.
#pragma once
#include <cstdint>

// One line of a list: 80 characters and the terminator.
enum { TEK_EXTRACT_LINE_LEN = 81 };
// The output target: at most 121 characters and the terminator.
enum { TEK_EXTRACT_TARGET_LEN = 122 };

typedef wchar_t TekExtractLine[TEK_EXTRACT_LINE_LEN];

// Shows the lines (count at least 1) in qva_extract under the title message
// 3/title (formatted with the host release). "accept" closes without
// writing; "print" writes the list to the output target
// (tek_extract_list_write); "best_naam" asks for another target with the
// host's file dialog (a path too long for the target is refused with a
// message and the target stays); a cancel writes nothing. The last line may
// be replaced by a form feed (see tek_extract_list_write). Returns 0 when
// the dialog was shown, -32000 when it could not be opened (the module's
// alert names it).
int tek_extract_list_dialog(TekExtractLine* lines, int32_t count, int title);

// Writes the lines to target (a file or a printer port), each as five
// blanks, the line and a line end, with the percentage bar running over the
// lines. For a printer port (PRN, LPT, LPT1 to LPT3) the last line is first
// replaced by a form feed, so that the printer ejects the page. Returns 0
// written; 1 when the target cannot be opened: nothing is written and
// message 32/120 naming it is printed on the command line.
int tek_extract_list_write(TekExtractLine* lines, int32_t count, const wchar_t* target);

// The output target now in use (a module-wide buffer).
const wchar_t* tek_extract_target();

// Puts the output target back to "LPT1" and forgets the dialog's position:
// the state of a freshly loaded module.
void tek_extract_list_reset();
