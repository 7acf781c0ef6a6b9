// The host's screen calls: input events (acedGrRead), temporary graphics
// (acedGrDraw, acedGrVecs, acedGrText, acedRedraw), menu commands, the user
// break test, text and graphics screens, the colour palette (acedGetRGB)
// and text boxes (acedTextBox).
//
// There is no screen: temporary graphics and screen switches are written to
// the transcript as bracketed lines ("[GrDraw 0,0,0 10,10,0 colour -1
// highlight 1]"), so a test or a user sees what a command showed.
//
// acedGrRead reads events from the input queue, one per answer token:
//   "pick x,y[,z]" or a bare "x,y"  a pick (type 3, the point, UCS)
//   "move x,y[,z]"                  cursor motion (type 5; only when the
//                                   track flags have bit 1, else skipped)
//   "key C"                         a key (type 2, the character code;
//                                   "key 13" gives the code 13)
//   "button N"                      a button-menu item (type 6, N)
//   "" (Enter)                      the Enter key (type 2, 13)
// "^C" or the end of the script cancels (RTCAN); any other answer is
// refused with RTERROR and taken.
// A read that tracks motion (bit 1) while the user does nothing (the
// script is exhausted, or its next line is no event but an answer for a
// later prompt, which stays queued) waits one time-out: the host clock runs
// on by kGrReadIdleMs and the answer is a motion event (type 5) at the
// cursor's last place, as a still mouse gives. A program that waits for a
// while therefore sees time pass between reads. After kGrReadIdleLimit
// time-outs in a row the user has left: the read cancels (RTCAN).
//
// Text metrics: every character of a text advances 6/7 of the height times
// the width factor, the box is as high as the text height and starts at the
// insertion point; "%%d", "%%p", "%%c" and "%%nnn" count one character,
// "%%o", "%%u" and "%%%" none and one. The same in every run, so text
// extents and picks are reproducible.
#pragma once
#include "arx/adsdef.h"

#include <cstdint>

// The time-out of an idle tracking read, in milliseconds of host clock, and
// how many come in a row before the read cancels.
constexpr int kGrReadIdleMs = 100;
constexpr int kGrReadIdleLimit = 50;

// The next input event. track: bit 1 returns motion events; other bits are
// accepted and have no effect. RTNORM with *type and result (RT3DPOINT for
// types 3 and 5, RTSHORT for 2 and 6); RTCAN; RTERROR for an unreadable
// event (or null arguments).
int acedGrRead(int track, int* type, resbuf* result);
// A temporary vector (UCS), recorded in the transcript. RTNORM.
int acedGrDraw(const ads_point from, const ads_point to, int color, int hl);
// Temporary vectors: a list of (RTSHORT colour) and pairs of points, each
// pair a vector; mat (or null) transforms them. RTNORM, RTERROR for a list
// whose points do not pair up.
int acedGrVecs(const resbuf* vlist, ads_matrix mat);
// Writes a status or menu area: box -1 the mode status, -2 the coordinate
// status, -3 clears the menu, -5 gives the status areas back; 0 and up a
// screen-menu box. RTNORM.
int acedGrText(int box, const ACHAR* text, int hl);
// Redraws an entity (mode 1 to 4) or the screen (null name). RTNORM;
// RTERROR for a bad entity name.
int acedRedraw(const ads_name ent, int mode);
// The progress meter of the status bar, recorded in the transcript:
// "[Progress meter: label 0..100]", "[Progress 40]", "[Status bar
// restored]". Setting it shows the label and the range (min not above max)
// and answers 0, or -1 for a bad range; the position (kept within the
// range) answers 0, or -1 when no meter is shown; restoring ends it.
int acedSetStatusBarProgressMeter(const ACHAR* label, int min_pos, int max_pos);
int acedSetStatusBarProgressMeterPos(int pos);
void acedRestoreStatusBar();
// Shows a menu ("P1=*" and the like). RTNORM.
int acedMenuCmd(const ACHAR* str);
// 1 when the user asked to break off a long operation: a waiting script
// line holding only "^Break" (case-blind) is taken and answers 1; else 0.
int acedUsrBrk();
// Screen switches, recorded in the transcript. RTNORM.
int acedTextPage();
int acedTextScr();
int acedGraphScr();

// The RGB of a colour number 0 to 255 (256 BYLAYER gives white as 7):
// red in the low byte, then green, then blue (a Windows COLORREF); 0 for
// any other number.
uint32_t acedGetRGB(int color);

// The box around a text: args is an entity list with (1 . text) and
// optionally (40 . height), (41 . width factor), (7 . style); a missing
// height is the style's fixed height, else TEXTSIZE; a missing width
// factor the style's. The corners relative to the insertion point, as if
// the text were not rotated: pt1 (0,0,0), pt2 (width,height,0). RTNORM;
// RTERROR without a text item.
int acedTextBox(const resbuf* args, ads_point pt1, ads_point pt2);

namespace arv {
// The platform's one text metric, used alike by acedTextBox, by TEXT's
// justifications (center, right, middle, fit, aligned), by selection
// extents and by every pick of a text: each character is 6/7 of the
// height wide times the width factor (group 41 of the text, or of its
// style), and a line is the height tall with nothing below the baseline.
// Control codes count as drawn: %%c, %%d, %%p and %%nnn are one character,
// %%o and %%u (overline, underline) none. A null text is 0 wide.
double text_width(const wchar_t* text, double height, double widthFactor);
}  // namespace arv
