// The glyph records of the toolkit's stroke font, shared by the image text
// of zv_dlghelp.cpp and its table in zv_dlghelp_font.cpp. Internal to the
// toolkit's sources.
#pragma once
#include <cstdint>

enum {
  ZV_FONT_GLYPHS = 105,  // records in the table
  ZV_FONT_STEPS = 18,    // steps of one record
  ZV_FONT_END = -20,     // X step that ends a glyph
};

// One glyph: its character code and its pen steps (see the table's file).
struct ZvGlyph {
  int32_t code;                // character code
  int32_t x[ZV_FONT_STEPS];    // X steps, font units
  int32_t y[ZV_FONT_STEPS];    // Y steps, font units, upwards
};

extern const ZvGlyph kZvStrokeFont[ZV_FONT_GLYPHS];
