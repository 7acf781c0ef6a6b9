// Code stepping forward and back. See tek_code_step.h.
#include "tools/text/tek_code_step.h"

#include <cwctype>

#include "core/tek_config.h"
#include "zv_ini.h"
#include "zv_types.h"

namespace {

// The class of a character: its first and last member; false for a
// character of none of the three classes.
bool class_of(wchar_t c, wchar_t& first, wchar_t& last) {
  if (c >= L'0' && c <= L'9') first = L'0', last = L'9';
  else if (c >= L'a' && c <= L'z') first = L'a', last = L'z';
  else if (c >= L'A' && c <= L'Z') first = L'A', last = L'Z';
  else return false;
  return true;
}

bool is_letter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The first character of a two-character code carried one place (forward
// or back). A letter in front of a digit runs through all 52 letters (Z to
// a, z to A); other letters and digits cycle within their class; anything
// else stays.
wchar_t carry(wchar_t c, bool secondIsDigit, bool forward) {
  wchar_t first, last;
  if (!class_of(c, first, last)) return c;
  if (forward) {
    if (c != last) return wchar_t(c + 1);
    if (secondIsDigit && is_letter(c)) return c == L'Z' ? L'a' : L'A';
    return first;
  }
  if (c != first) return wchar_t(c - 1);
  if (secondIsDigit && is_letter(c)) return c == L'A' ? L'z' : L'Z';
  return last;
}

void two_chars(wchar_t* code, bool forward) {
  wchar_t first, last;
  if (!class_of(code[1], first, last)) return;
  bool digit = is_digit(code[1]);
  if (forward ? code[1] != last : code[1] != first) {
    code[1] = wchar_t(forward ? code[1] + 1 : code[1] - 1);
    return;
  }
  code[1] = forward ? first : last;
  code[0] = carry(code[0], digit, forward);
}

}  // namespace

void tek_code_step_next(wchar_t* code, wchar_t afterH) {
  if (!code || !code[0]) return;
  if (code[1]) return two_chars(code, true);
  wchar_t c = code[0];
  if (c >= L'0' && c <= L'8') code[0] = wchar_t(c + 1);
  else if (c == L'9') code[0] = L'1', code[1] = L'0', code[2] = L'\0';
  else if (c == L'H' || c == L'h') {
    wchar_t next = afterH ? afterH : L'I';
    code[0] = c == L'H' ? wchar_t(towupper(next)) : wchar_t(towlower(next));
  } else if (c == L'Z' || c == L'z') {
    code[1] = c == L'Z' ? L'A' : L'a';
    code[0] = code[1];
    code[2] = L'\0';
  } else if (is_letter(c)) {
    code[0] = wchar_t(c + 1);
  }
}

void tek_code_step_prev(wchar_t* code) {
  if (!code || !code[0]) return;
  if (code[1]) return two_chars(code, false);
  wchar_t c = code[0];
  if (c >= L'1' && c <= L'9') code[0] = wchar_t(c - 1);
  else if (c == L'0') code[0] = code[1] = L'9', code[2] = L'\0';
  else if (c == L'A' || c == L'a') {
    code[0] = code[1] = c == L'A' ? L'Z' : L'z';
    code[2] = L'\0';
  } else if (is_letter(c)) {
    code[0] = wchar_t(c - 1);
  }
}

void tek_grid_code_next(wchar_t* code) {
  wchar_t afterH = 0;
  if (code && (code[0] == L'H' || code[0] == L'h') && !code[1]) {
    // Only the first character counts, however long the value is.
    wchar_t value[256] = L"";
    if (zv_get_ini(tek_cfg_user_ini(), L"Voorkeur", L"VervolgStramienLetter", ZV_T_STRING, value) == 0)
      afterH = value[0];
  }
  tek_code_step_next(code, afterH);
}

void tek_grid_code_prev(wchar_t* code) { tek_code_step_prev(code); }
