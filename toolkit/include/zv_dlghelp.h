// Small helpers for DCL dialogs: the module's dialog-file identifier, the
// caption tile of a dialog, catalogue texts for tiles, and a stroke-font
// text drawn into an image tile, still or scrolling.
//
// The drafting module loads its DCL file once (ads_load_dialog) and hands
// the identifier to zv_set_dcl_id; the toolkit's own dialogs (list
// selection, percentage bar) open their dialogs from that file through
// zv_get_dcl_id. The reinforcement module loads no DCL file and never opens
// these dialogs, so the identifier stays -1 there.
//
// Image text: each character is drawn with ads_vector_image strokes from a
// built-in table of 105 glyph records (capitals, small letters, digits and
// the usual signs), about 7 font units high with the origin at the lower
// left. A font unit is `scale` tile pixels; tile Y grows downwards. A
// character without a glyph is drawn as a question mark.
#pragma once
#include <cstddef>
#include <cstdint>

#include "arx/adsdlg.h"
#include "zv_types.h"

// The module's dialog-file identifier: -1 until the module sets it.
void zv_set_dcl_id(int32_t dcl_id);
int32_t zv_get_dcl_id(void);

// Sets the tile "dcl_label" of the dialog to the catalogue text (section,
// number) formatted with the string value (value null: the text as it
// stands), cut to 80 characters. Returns 0.
int zv_dcl_label(ads_hdlg dialog, int section, int number, const wchar_t* value);

// The catalogue text (section, number) formatted with the string value
// (null: unformatted) into buffer (size wide characters, always terminated
// when size > 0; a longer text is cut). The dialog is not used. Returns the
// catalogue's result: 0 found, 1 not found (the buffer holds the
// catalogue's placeholder).
int zv_get_message_str(ads_hdlg dialog, int section, int number, const wchar_t* value,
                       wchar_t* buffer, size_t size);
template <size_t N>
inline int zv_get_message_str(ads_hdlg dialog, int section, int number, const wchar_t* value,
                              wchar_t (&buffer)[N]) {
  return zv_get_message_str(dialog, section, number, value, buffer, N);
}

// Draws text into the image tile key, starting at (x0, y0) (tile pixels, the
// lower left of the first character), in the DCL colour, scale pixels per
// font unit, turned about (x0, y0) by the angle (radians; the tile's Y runs
// downwards, so a positive angle turns the text the other way round from
// the drawing's sense). Pen positions are 16-bit: a text that runs beyond
// 32767 pixels wraps. Returns 1 for a null or empty text (nothing drawn),
// else 0.
int zv_image_text(ads_hdlg dialog, const wchar_t* key, short x0, short y0, int colour, short scale,
                  const wchar_t* text, double angle);

// Scroll modes of zv_image_text_scroll.
enum { ZV_SCROLL_OUT_LEFT = 101 };

// Scrolls text through the image tile key: the text is right-aligned in a
// field of its length plus `blanks` leading blanks; each frame draws the
// field's tail from one start position in the colour and then again in
// colour -15 (the dialog's background), which wipes it. Mode 101 runs the
// start from the field's first character to its last, so the text runs out
// to the left; any other mode from the last character down to the second,
// so it runs in from the right. The user's break key (acedUsrBrk) ends the
// loop between frames. The tile is left wiped. Returns 0.
int zv_image_text_scroll(ads_hdlg dialog, const wchar_t* key, short x0, short y0,
                         const wchar_t* text, int mode, short scale, int colour, int blanks);
