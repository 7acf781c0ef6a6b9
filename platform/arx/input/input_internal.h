// What the input calls share: the pending acedInitGet control, keyword
// matching, the last keyword for acedGetInput, and small readers of the
// system variables the prompts need. Used by the input, selection and
// graphics files of the platform; modules use arx/aced_input.h.
#pragma once
#include <string>
#include <vector>

namespace arv::input {

// One keyword of an acedInitGet list.
struct Keyword {
  std::wstring local;    // as spelled in the list (returned when no global form)
  std::wstring global;   // the global form ("" when the list has none)
  std::wstring shortForm;  // the capitals ("LT" of "LType"); the whole word when none
  size_t minPrefix = 0;  // a prefix of the word at least this long also answers
};

// The control that acedInitGet set for the next prompt.
struct Control {
  int flags = 0;
  std::vector<Keyword> keywords;
};

// Parses a keyword list ("Yes No _Y N", "LTYPE,LT"); null or empty gives none.
std::vector<Keyword> parse_keywords(const wchar_t* list);
// Takes the pending control (flags and keywords) and clears it, so that it
// applies to exactly one prompt.
Control take_control();
// The keyword an answer names (its returned spelling: the global form when
// given), or "" when none: an exact word wins over an abbreviation; "_X"
// matches the global forms.
std::wstring match_keyword(const std::vector<Keyword>& kws, const std::wstring& answer);
// Records the text acedGetInput hands out next.
void set_last_input(const std::wstring& text);
// Copies a text answer into a caller's buffer of size characters:
// RTINPUTTRUNCATED (the part that fits, terminated) when it is too long.
int copy_out(const std::wstring& text, wchar_t* result, size_t size);

// One prompt round through the host's command line: the prompt, the answer
// (transparent commands handled). RTNORM with the answer, or RTCAN.
int ask(const wchar_t* prompt, std::wstring& answer, bool blanks = false);
// Writes a message of the host on its own line ("\n" + text).
void say(const std::wstring& text);
// Writes the host's refusal of the answer a prompt is judging, as say
// does; a typed answer so refused counts as input not taken as written
// (platform/runcheck.h).
void refuse(const std::wstring& text);

// The value of a keyword answer under the control: RTKWORD (and the text
// recorded for acedGetInput) for a keyword or, under flag 128, any text;
// 0 when the answer is neither.
int keyword_answer(const Control& c, const std::wstring& answer);

// System variables as the prompts read them (defaults when unknown).
double var_real(const wchar_t* name, double dflt);
int var_int(const wchar_t* name, int dflt);
bool var_point(const wchar_t* name, double out[3]);
void set_lastpoint(const double ucs[3]);

// Angle conventions: a typed (AUNITS) angle in radians to the absolute
// direction and back (ANGBASE, ANGDIR).
double direction_of_typed(double typed);
double typed_of_direction(double direction);
// An angle brought into [0, 2pi).
double norm_angle(double a);

// UCS <-> WCS for points.
void ucs_to_wcs(const double in[3], double out[3]);
void wcs_to_ucs(const double in[3], double out[3]);

// Drawing units per screen pixel: VIEWSIZE over the screen height.
double units_per_pixel();

}  // namespace arv::input
