// Reading and writing a text style's record, shared by the style and the
// TEXT command sources (not part of the toolkit's public surface).
#pragma once
#include <cstddef>

namespace zv_style {

// The current TEXTSTYLE into name; false when it cannot be read.
bool current_style(wchar_t* name, size_t size);
// The fixed height of a style; false when the style is missing.
bool style_height(const wchar_t* name, double* height);
// Writes a style's fixed height into its record; false when missing.
bool set_style_height(const wchar_t* name, double height);

}  // namespace zv_style
