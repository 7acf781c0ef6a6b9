// The maker's about-box library as the modules import it: ShowDlgAbout with
// its 112-byte record of texts, numbers, help file and icon.
//
// The real library is an outside product. This stand-in shows the record's
// texts in a message box (title "Info", the texts one per line, an OK
// button), so the record a module builds can be seen in the transcript and
// checked by tests; the six numbers are the library's and are not shown.
// The texts are ANSI (Windows-1252) and must live until the call returns.
#pragma once
#include <cstdint>

#include "win32/windefs.h"

// The record passed by value to ShowDlgAbout (112 bytes on x64).
struct AboutInfo {
  int32_t number[6];     // the library's six numbers (0, 2020, 5, -1, 2000, 0 from the modules)
  const char* helpFile;  // help file of the box's help button
  const char* title;     // first text: the product
  const char* subtitle;  // second text (may be empty)
  const char* version;   // version text
  const char* notice;    // third text: the maker's notice
  HICON icon;            // the module's icon, or null
  uint8_t reserved[40];  // zero
};
static_assert(sizeof(AboutInfo) == 112, "AboutInfo is a 112-byte record");

// Shows the about box modally. Both instances are the calling module's.
// Returns the box's answer (IDOK).
int ShowDlgAbout(HINSTANCE module, HINSTANCE resources, AboutInfo info);

namespace arv {
// Test seam: called with each record ShowDlgAbout receives, before the box
// shows (its texts are valid during the call only). Null removes it.
typedef void (*AboutObserver)(const AboutInfo& info);
void about_set_observer(AboutObserver observer);
}  // namespace arv
