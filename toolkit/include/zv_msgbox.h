// Message boxes: the way both modules show a problem or ask a yes/no
// question, in a Windows message box owned by the host's main window.
//
// A box holds one to three lines. zv_ads_message takes them from the
// message catalogue, each formatted with its own typed value (the catalogue
// formats through the platform's checked formatter, so a stray conversion
// in a catalogue text shows the text raw instead of reading garbage);
// zv_message_box takes literal lines. The title comes from four module-wide
// alert title slots chosen by the length of the longest line; each slot
// starts as "Arvelon Alert" and the drafting module fills them from its
// catalogue at start-up with zv_set_alert_titles.
//
// Answers: RTNORM for OK or Yes, RTCAN for anything else. A negative button
// code shows a timed box (OK only) that holds the command for at least that
// many seconds unless the user breaks off.
#pragma once
#include <cstdint>

#include "zv_types.h"

// Button codes of zv_message_box and zv_ads_message; any other code from 0
// up gives OK with the extra flags alone, a negative code a timed box.
enum {
  ZV_MB_OK = 0,
  ZV_MB_OKCANCEL = 1,
  ZV_MB_YESNO = 2,
  ZV_MB_YESNOCANCEL = 3,
};

// Layout limits of a box.
enum {
  ZV_MB_LINE_MAX = 77,     // characters of one line shown
  ZV_MB_MSG_LEN = 128,     // buffer of one catalogue line (127 usable)
  ZV_ALERT_TITLE_LEN = 81, // one title slot (80 usable)
  ZV_ALERT_SLOTS = 4,
};

// Shows a box of line1, then line2 (when given) and line3 (when line2 is
// also given; a third line without a second is ignored), each on its own
// line. A given line of 77 characters or more is cut to 77 in the caller's
// buffer. The title slot is chosen by the longest line shown: below 20
// characters slot 0, below 40 slot 1, below 60 slot 2, else slot 3.
// buttons: see the codes above; flags (icon and default-button flags of
// MessageBoxW) are added to the button flags. A negative buttons value
// shows OK only, without the flags, and returns no earlier than |buttons|
// seconds after the box opened, unless the user breaks off (acedUsrBrk).
// Returns RTNORM when answered OK or Yes, RTCAN otherwise and after a timed
// box. A null line1 is the caller's error: the box says
// "Geen message meegegeven!" with the exclamation icon and RTCAN is returned.
int zv_message_box(int buttons, wchar_t* line1, wchar_t* line2, wchar_t* line3, uint32_t flags);
// The same for lines the caller cannot have changed (literals): the cut is
// made in a copy.
int zv_message_box(int buttons, const wchar_t* line1, const wchar_t* line2, const wchar_t* line3,
                   uint32_t flags);

// A box of up to three catalogue lines of one section. Line 1 is message
// number1 formatted with (type1, value1) as zv_get_message does; line 2
// follows when number2 is above 0, line 3 when number3 is also above 0.
// Each line is cut to 127 characters before the box cuts it to 77. Returns
// the result of zv_message_box, or RTERROR when number1 is below 1: then a
// box with the three lines "FOUT", "Gaarne minimaal 1 regel meegeven aan"
// and "de funktie zv_ads_message()!!" is shown under title slot 1.
int zv_ads_message(int buttons, int section, int number1, int type1, const void* value1,
                   int number2, int type2, const void* value2, int number3, int type3,
                   const void* value3, uint32_t flags);

// Fills the four title slots from the messages first .. first+3 of the
// section, each formatted with the string value (may be null) and cut to 80
// characters. Returns 0.
int zv_set_alert_titles(int section, int first, const wchar_t* value);

// The text of title slot 0..3; null for another slot.
const wchar_t* zv_alert_title(int slot);

// Puts every title slot back to "Arvelon Alert" (a module's unload, tests).
void zv_reset_alert_titles(void);
