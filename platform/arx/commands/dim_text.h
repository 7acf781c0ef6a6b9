// The measured value of a dimension as the host writes it into the
// dimension's text: scaled (DIMLFAC), rounded (DIMRND), in the units of
// DIMLUNIT with DIMDEC places or fractions, zeros suppressed as DIMZIN
// says, with DIMPOST's prefix and suffix, and the alternate units
// (DIMALT, DIMALTF, DIMALTRND, DIMALTU, DIMALTD, DIMALTZ, DIMAPOST) in
// square brackets. Used by the DIM command for every linear and ordinate
// dimension it makes or updates, and for the default of its text prompt.
#pragma once
#include <string>

namespace arv::cmd {

// What a dimension measures: a distance, or an ordinate's coordinate,
// which the host shows without its sign (the distance from the datum).
enum class DimMeasure { Distance, Ordinate };

// The primary value of `v` drawing units with the current DIM variables,
// DIMPOST applied; what the prompt "Dimension text <...>" offers.
std::wstring dim_primary_text(double v, DimMeasure kind);

// The text a dimension shows for its override `text` ("" is the
// measurement alone): "<>" becomes the primary value; with DIMALT on, "[]"
// becomes the alternate value, which without "[]" follows the whole text
// in square brackets.
std::wstring dim_shown_text(const std::wstring& text, double v, DimMeasure kind);

}  // namespace arv::cmd
