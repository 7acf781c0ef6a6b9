// The percentage bar and the command-line activity indicator of long
// operations, and the small tile helpers of the toolkit's DCL dialogs.
//
// Percentage bar: a DCL dialog "zv_percentage_balk" (toolkit/resources/
// zvtoolkit.dcl, opened from the module's dialog file, zv_get_dcl_id) that
// is created but never started, so it stays on screen while the command
// works. Its state lives in the current drawing's variables, so the code
// that opens it, the loop that advances it and the code that closes it pass
// nothing between them:
//
//   if (zv_progress_open(count, header, info) == 0) { ... }
//   for (i = 0; i < count; ++i) { work(i); zv_progress_step(i + 1); }
//   zv_progress_close();
//
// Every step and the close are safe on any way out: without an open bar
// (the open failed, the bar was closed already) they do nothing, a total of
// 0 draws nothing, and values outside 0 .. total keep the bar inside its 200
// pixels. The close may be called more than once.
//
// Activity indicator: zv_spinner_init (interval) before a loop,
// zv_spinner_step (counter) inside it; every interval-th count prints a
// backspace and the next of | / - \ on the command line.
#pragma once
#include <cstdint>

#include "arx/adsdlg.h"

// The bar's full length in pixels, whatever the tile's width.
inline constexpr int ZV_PROGRESS_LENGTH = 200;

// Opens the percentage bar for a run of `total` (in the caller's units):
// the header tile shows header (null: left as it is), "info_txt" shows info
// (null: empty), the bar is empty. A bar still open is closed first.
// Returns 0, or 1 when the dialog cannot be opened (no dialog file, no such
// dialog); the caller then runs without a bar.
int zv_progress_open(double total, const wchar_t* header, const wchar_t* info);

// Draws the bar up to value / total of its length. Returns 0.
int zv_progress_step(double value);

// Completes the bar, ends the dialog and deletes the bar's drawing
// variables. Returns the result of deleting the last variable: 0, or
// non-zero when no bar was open (nothing else happens then).
int zv_progress_close();

// Starts the bar again from empty for a new total without opening a dialog:
// dialog (null: the open bar's dialog) becomes the bar's dialog. Returns 0.
int zv_progress_reset(ads_hdlg dialog, double total);
// The same for the open bar, keeping its total.
int zv_progress_reset();

// Starts the activity indicator: every interval-th count turns it. Returns
// the result of storing its position (0).
int zv_spinner_init(int16_t interval);

// Prints a backspace and the indicator's next character when count is a
// multiple of the interval. Without zv_spinner_init in the current drawing,
// or with an interval below 1, nothing is printed. Returns 0.
int zv_spinner_step(int32_t count);

// A tile's text (at most 80 characters) as a real or an integer (_wtof,
// _wtoi: leading digits count, "12abc" is 12). Returns 0; 1 when the text is
// empty or the tile is missing (output 0).
int zv_tile_get_real(ads_hdlg dialog, const wchar_t* key, double* value);
int zv_tile_get_int(ads_hdlg dialog, const wchar_t* key, int32_t* value);

// Sets a tile to the value formatted with format (null or empty: "%lf",
// "%d"). A format that does not fit the value is shown as it stands.
// Returns the host's result (RTNORM, RTERROR for a missing tile).
int zv_tile_set_real(ads_hdlg dialog, const wchar_t* key, const wchar_t* format, double value);
int zv_tile_set_int(ads_hdlg dialog, const wchar_t* key, const wchar_t* format, int32_t value);

// Image tiles over their whole size: fill with a colour, a one-pixel frame
// along the edges, or a slide ("file" or "library(name)"). Return RTNORM, or
// RTERROR for a missing tile.
int zv_tile_fill(ads_hdlg dialog, const wchar_t* key, int colour);
int zv_tile_frame(ads_hdlg dialog, const wchar_t* key, int colour);
int zv_tile_slide(ads_hdlg dialog, const wchar_t* key, const wchar_t* slide);

// Minus the number of characters of text that cannot belong to a number
// (anything but digits, "+", "-" and "."); 0 for a clean, empty or null text.
int zv_count_non_numeric(const wchar_t* text);
