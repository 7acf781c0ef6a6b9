// Group codes of the entity inspector: which kind of value a group code
// carries, and one described row of an entity's or a symbol-table record's
// data list ("<description>\t<value>"), the description chosen by group
// code and type name from catalogue section 20.
//
//   wchar_t row[TEK_GC_ROW_LEN];
//   for (const resbuf* rb = data; rb; rb = rb->rbnext)
//     if (tek_group_code_row(row, L"LINE", rb) == 0) add(row);
//
// Pure functions of their arguments and the open catalogue.
#pragma once

struct resbuf;

enum {
  TEK_GC_ROW_LEN = 81,   // one row: 80 characters and the terminator
  TEK_GC_TYPE_LEN = 32,  // a type name: 31 characters and the terminator
};

// Value types of group codes (ADS result-type codes); 5000 shows no value,
// 5100 is a code of no known kind.
enum TekGroupValueType {
  TEK_GV_NONE = 5000,
  TEK_GV_REAL = 5001,
  TEK_GV_SHORT = 5003,
  TEK_GV_STRING = 5005,
  TEK_GV_NAME = 5006,
  TEK_GV_POINT = 5009,
  TEK_GV_LONG = 5010,
  TEK_GV_OTHER = 5100,
};

// The value type of a group code.
int tek_group_code_value_type(int code);

// The number of the description (message 20/N) of a group code for a type
// name (an entity's group 0 or a table's name, compared exactly), or -1
// when the code is not described for it.
int tek_group_code_description(int code, const wchar_t* type);

// Writes the described row of the item into row (cut at 80 characters):
// 0; -1 when the code is not described for the type (row untouched).
int tek_group_code_row(wchar_t (&row)[TEK_GC_ROW_LEN], const wchar_t* type, const resbuf* item);
