// The codes of grid lines: numbers, letters or a user list walked with the
// code stepping, the label text around them and the check of a user list.
// See tek_grid.h.
//
// A user list is split at "," and ";" into elements: a plain code, a rising
// range "X>Y" or a falling range "X<Y". The code of a step is found by
// walking the elements up to the step's index from the code of the step
// before, so every line steps on from its neighbour. Code stepping cycles
// (two-character codes run round), so a range whose walk meets neither the
// previous code nor its end code would never end: each walk is bounded by
// kWalkLimit steps, more than any cycle of one- or two-character codes
// needs, and an element whose walk reaches the bound is passed over.
#include <cstdlib>
#include <cwchar>

#include "annotation/grid/tek_grid.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "platform/wfmt.h"
#include "tools/text/tek_code_step.h"
#include "zv_ini.h"
#include "zv_string.h"

namespace {

// Every cycle of code stepping is shorter: 62 x 62 two-character codes.
const int kWalkLimit = 4000;

void write_number(wchar_t* code, long n) { _snwprintf_s(code, TEK_GRID_CODE_LEN, _TRUNCATE, L"%ld", n); }

// One element of a list from its range sign on: X and Y of "X>Y" / "X<Y".
void split_range(const wchar_t* element, const wchar_t* sign, wchar_t* from, wchar_t* to) {
  size_t n = size_t(sign - element);
  if (n >= TEK_GRID_CODE_LEN) n = TEK_GRID_CODE_LEN - 1;
  wmemcpy(from, element, n);
  from[n] = L'\0';
  tek_copy_cut(to, TEK_GRID_CODE_LEN, sign + 1);
}

// A range element not at the step: the code after the previous one when
// the walk from X meets it before Y, else the code as it is.
void walk_range(wchar_t* code, const wchar_t* from, const wchar_t* to, bool rising) {
  wchar_t t[TEK_GRID_CODE_LEN];
  tek_copy_cut(t, TEK_GRID_CODE_LEN, from);
  for (int i = 0; i < kWalkLimit; ++i) {
    if (wcscmp(t, to) == 0) return;
    if (wcscmp(t, code) == 0) {
      rising ? tek_grid_code_next(code) : tek_grid_code_prev(code);
      return;
    }
    rising ? tek_grid_code_next(t) : tek_grid_code_prev(t);
  }
}

void list_code(wchar_t* code, const wchar_t* list, int step) {
  wchar_t** parts = nullptr;
  int32_t count = 0;
  if (zv_split_list(&parts, &count, list, L",;") != 0) return;
  if (step == 0) {
    if (count > 0) {
      tek_copy_cut(code, TEK_GRID_CODE_LEN, parts[0]);
      code[wcscspn(code, L"<>")] = L'\0';
    }
  } else {
    for (int32_t i = 0; i < count && i <= step; ++i) {
      const wchar_t* e = parts[i];
      const wchar_t* up = wcschr(e, L'>');
      const wchar_t* down = up ? nullptr : wcschr(e, L'<');
      if (up || down) {
        wchar_t from[TEK_GRID_CODE_LEN], to[TEK_GRID_CODE_LEN];
        split_range(e, up ? up : down, from, to);
        if (i == step) tek_copy_cut(code, TEK_GRID_CODE_LEN, from);
        else walk_range(code, from, to, up != nullptr);
      } else if (i == step) {
        tek_copy_cut(code, TEK_GRID_CODE_LEN, e);
      }
    }
  }
  zv_strings_free(parts, count);
}

}  // namespace

int tek_grid_code_at(wchar_t* code, const wchar_t* start, int kind, int interval, int step) {
  if (!code || kind == TEK_CODE_NONE) return 0;
  if (kind == TEK_CODE_LIST) {
    list_code(code, start ? start : L"", step);
    return 0;
  }
  if (step == 0) {
    tek_copy_cut(code, TEK_GRID_CODE_LEN, start);
    return 0;
  }
  if (kind == TEK_CODE_NUMBERS) {
    write_number(code, wcstol(code, nullptr, 10) + interval);
  } else if (kind == TEK_CODE_LETTERS) {
    for (int i = 0; i < interval; ++i) tek_grid_code_next(code);
    for (int i = 0; i > interval; --i) tek_grid_code_prev(code);
  }
  return 0;
}

void tek_grid_row_code(wchar_t* code, int row, int step) {
  const GridDialogState& s = tek_grid_state;
  int kind = s.codeKind[row];
  if (kind == TEK_CODE_NONE) {
    code[0] = L'\0';
    return;
  }
  wchar_t number[TEK_GRID_CODE_LEN];
  const wchar_t* start = s.startLetters[row];
  if (kind == TEK_CODE_NUMBERS) {
    write_number(number, s.startNumber[row]);
    start = number;
  } else if (kind == TEK_CODE_LIST) {
    start = s.codeList[row];
  }
  tek_grid_code_at(code, start, kind, kind == TEK_CODE_LIST ? 1 : s.interval[row], step);
}

void tek_grid_label_text(wchar_t* label, int row, const wchar_t* code) {
  const GridDialogState& s = tek_grid_state;
  _snwprintf_s(label, TEK_GRID_LABEL_LEN, _TRUNCATE, L"%s%s%s", s.prefix[row], code, s.suffix[row]);
}

int tek_grid_code_list_check(const wchar_t* list) {
  if (!list || !list[0]) return -1;
  for (int i = 0; list[i]; ++i) {
    wchar_t c = list[i];
    bool ok = (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
              c == L',' || c == L';' || c == L'<' || c == L'>';
    if (!ok) return i + 1;
  }
  return 0;
}

double tek_grid_extension(double scale) {
  return (tek_cfg_total_dim_distance() + 30) * scale;
}

double tek_grid_scale() {
  QVADefStruct* rec = tek_drawing_data();
  return rec && rec->dimScale > 0 ? rec->dimScale : 1.0;
}
