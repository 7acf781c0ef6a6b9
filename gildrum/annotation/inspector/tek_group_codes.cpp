// Group-code value types, descriptions and rows (tek_group_codes.h).
//
// Every description text of section 20 begins with the code it describes:
// the inspector reads an edited row's group code back from those digits.
#include "annotation/inspector/tek_group_codes.h"

#include <cstdint>
#include <cwchar>
#include <initializer_list>
#include <string>

#include "arx/adsdef.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"

namespace {

constexpr int kValueMsg = 19;  // the value formats and fixed value texts
constexpr int kDescMsg = 20;   // the descriptions

// One type name and the description number used for it.
struct TypeNumber {
  const wchar_t* type;
  int number;
};

// A group code's description for the type names listed and for any other
// type name (-1: none).
struct Description {
  int code;
  // Number for any type not listed; -1 leaves the code undescribed there, e.g. code 92 for
  // anything but HATCH, so such items get no row.
  int other;
  // Compared exactly, the first match winning; several names may share one number, as INSERT and
  // BLOCK do under code 2.
  std::initializer_list<TypeNumber> types;
};

// clang-format off
const Description kDescriptions[] = {
    {-4, 256, {}},
    {-3, 255, {}},
    {-2, 2, {}},
    {-1, 1, {}},
    {0, 5, {}},
    {1, 12, {{L"ATTDEF", 6}, {L"ATTRIB", 7}, {L"DIMENSION", 8}, {L"TEXT", 9}, {L"BLOCK", 10},
              {L"VPORT", 11}}},
    {2, 25, {{L"ATTDEF", 13}, {L"ATTRIB", 14}, {L"DIMENSION", 15}, {L"INSERT", 16}, {L"BLOCK", 16},
              {L"SHAPE", 17}, {L"APPID", 18}, {L"DIMSTYLE", 19}, {L"LAYER", 20}, {L"LTYPE", 21},
              {L"STYLE", 22}, {L"UCS", 23}, {L"VIEW", 24}, {L"HATCH", 272}}},
    {3, 31, {{L"ATTDEF", 26}, {L"DIMENSION", 27}, {L"DIMSTYLE", 28}, {L"LTYPE", 29}, {L"STYLE", 30}}},
    {4, 34, {{L"DIMSTYLE", 32}, {L"STYLE", 33}}},
    {5, 36, {{L"DIMSTYLE", 35}}},
    {6, 38, {{L"DIMSTYLE", 37}}},
    {7, 41, {{L"TEXT", 39}, {L"ATTDEF", 39}, {L"ATTRIB", 39}, {L"DIMSTYLE", 40}}},
    {8, 42, {}},
    {10, 55, {{L"ATTDEF", 44}, {L"ATTRIB", 44}, {L"ARC", 45}, {L"CIRCLE", 45}, {L"VIEWPORT", 45},
              {L"SHAPE", 46}, {L"TEXT", 46}, {L"INSERT", 46}, {L"VERTEX", 47}, {L"POINT", 47},
              {L"SOLID", 48}, {L"TRACE", 48}, {L"3DFACE", 48}, {L"LWPOLYLINE", 49}, {L"DIMENSION", 49},
              {L"LINE", 50}, {L"BLOCK", 51}, {L"UCS", 52}, {L"VIEW", 53}, {L"VPORT", 54},
              {L"HATCH", 273}}},
    {11, 63, {{L"TEXT", 56}, {L"ATTDEF", 56}, {L"ATTRIB", 56}, {L"SOLID", 57}, {L"TRACE", 57},
              {L"3DFACE", 57}, {L"DIMENSION", 58}, {L"LINE", 59}, {L"UCS", 60}, {L"VIEW", 61},
              {L"VPORT", 62}}},
    {12, 69, {{L"SOLID", 64}, {L"TRACE", 64}, {L"3DFACE", 64}, {L"DIMENSION", 65}, {L"UCS", 66},
              {L"VIEW", 67}, {L"VPORT", 68}}},
    {13, 73, {{L"SOLID", 70}, {L"TRACE", 70}, {L"3DFACE", 70}, {L"DIMENSION", 71}, {L"VPORT", 72}}},
    {14, 76, {{L"DIMENSION", 74}, {L"VPORT", 75}}},
    {15, 79, {{L"DIMENSION", 77}, {L"VPORT", 78}}},
    {16, 82, {{L"DIMENSION", 80}, {L"VPORT", 81}}},
    {17, 84, {{L"VPORT", 83}}},
    {38, 85, {}},
    {39, 86, {}},
    {40, 98, {{L"TEXT", 87}, {L"ATTDEF", 87}, {L"ATTRIB", 87}, {L"ARC", 88}, {L"CIRCLE", 88},
              {L"VIEW", 89}, {L"VPORT", 89}, {L"DIMENSION", 90}, {L"DIMSTYLE", 91}, {L"POLYLINE", 92},
              {L"LWPOLYLINE", 92}, {L"SHAPE", 93}, {L"VERTEX", 94}, {L"VIEWPORT", 95}, {L"LTYPE", 96},
              {L"STYLE", 97}}},
    {41, 108, {{L"SHAPE", 99}, {L"TEXT", 99}, {L"ATTDEF", 99}, {L"ATTRIB", 99}, {L"VIEW", 100},
              {L"DIMSTYLE", 101}, {L"POLYLINE", 102}, {L"LWPOLYLINE", 102}, {L"VPORT", 103},
              {L"VERTEX", 104}, {L"VIEWPORT", 105}, {L"STYLE", 106}, {L"INSERT", 107}, {L"HATCH", 344}}},
    {42, 114, {{L"VIEW", 109}, {L"VPORT", 109}, {L"DIMSTYLE", 110}, {L"LWPOLYLINE", 111},
              {L"VERTEX", 111}, {L"STYLE", 112}, {L"INSERT", 113}}},
    {43, 118, {{L"VIEW", 115}, {L"VPORT", 115}, {L"DIMSTYLE", 116}, {L"INSERT", 117},
              {L"LWPOLYLINE", 199}}},
    {44, 122, {{L"VIEW", 119}, {L"VPORT", 119}, {L"DIMSTYLE", 120}, {L"INSERT", 121}}},
    {45, 125, {{L"DIMSTYLE", 123}, {L"INSERT", 124}}},
    {46, 127, {{L"DIMSTYLE", 126}}},
    {47, 129, {{L"DIMSTYLE", 128}, {L"HATCH", 345}}},
    {48, 131, {{L"DIMSTYLE", 130}}},
    {49, 133, {{L"LTYPE", 132}}},
    {50, 143, {{L"ATTDEF", 134}, {L"ATTRIB", 134}, {L"ARC", 135}, {L"DIMENSION", 136}, {L"VIEW", 137},
              {L"VPORT", 138}, {L"LWPOLYLINE", 139}, {L"VERTEX", 139}, {L"STYLE", 140},
              {L"POINT", 141}, {L"SHAPE", 142}, {L"TEXT", 142}, {L"INSERT", 142}}},
    {51, 148, {{L"SHAPE", 144}, {L"TEXT", 144}, {L"ATTDEF", 144}, {L"ATTRIB", 144}, {L"ARC", 145},
              {L"DIMENSION", 146}, {L"VPORT", 147}}},
    {52, 150, {{L"DIMENSION", 149}, {L"HATCH", 346}}},
    {53, 152, {{L"DIMENSION", 151}}},
    {62, 153, {}},
    {66, 156, {{L"POLYLINE", 154}, {L"LWPOLYLINE", 154}, {L"INSERT", 155}}},
    {67, 157, {}},
    {68, 160, {{L"VIEWPORT", 158}, {L"VPORT", 159}}},
    {69, 163, {{L"VIEWPORT", 161}, {L"VPORT", 162}}},
    {70, 178, {{L"ATTDEF", 164}, {L"ATTRIB", 164}, {L"DIMSTYLE", 165}, {L"3DFACE", 166},
              {L"LTYPE", 167}, {L"STYLE", 168}, {L"UCS", 169}, {L"VIEW", 170}, {L"DIMENSION", 171},
              {L"LAYER", 172}, {L"BLOCK", 173}, {L"VERTEX", 174}, {L"APPID", 175}, {L"VPORT", 175},
              {L"POLYLINE", 176}, {L"LWPOLYLINE", 176}, {L"INSERT", 177}, {L"HATCH", 275}}},
    {71, 184, {{L"ATTDEF", 179}, {L"ATTRIB", 179}, {L"DIMSTYLE", 180}, {L"VIEW", 181}, {L"VPORT", 181},
              {L"POLYLINE", 182}, {L"LWPOLYLINE", 182}, {L"INSERT", 183}, {L"HATCH", 276}}},
    {72, 191, {{L"ATTDEF", 185}, {L"ATTRIB", 185}, {L"DIMSTYLE", 186}, {L"VPORT", 187}, {L"TEXT", 188},
              {L"POLYLINE", 189}, {L"LWPOLYLINE", 189}, {L"LTYPE", 190}, {L"HATCH", 277}}},
    {73, 198, {{L"ATTDEF", 192}, {L"ATTRIB", 192}, {L"DIMSTYLE", 193}, {L"VPORT", 194}, {L"TEXT", 195},
              {L"POLYLINE", 196}, {L"LWPOLYLINE", 196}, {L"LTYPE", 197}, {L"HATCH", 278}}},
    {74, 205, {{L"ATTDEF", 201}, {L"ATTRIB", 201}, {L"DIMSTYLE", 202}, {L"VPORT", 203},
              {L"POLYLINE", 204}, {L"LWPOLYLINE", 204}}},
    {75, 209, {{L"DIMSTYLE", 206}, {L"VPORT", 207}, {L"POLYLINE", 208}, {L"LWPOLYLINE", 208},
              {L"HATCH", 340}}},
    {76, 212, {{L"DIMSTYLE", 210}, {L"VPORT", 211}, {L"HATCH", 341}}},
    {77, 215, {{L"DIMSTYLE", 213}, {L"VPORT", 214}, {L"HATCH", 342}}},
    {78, 218, {{L"DIMSTYLE", 216}, {L"VPORT", 217}, {L"HATCH", 343}}},
    {91, 36, {{L"HATCH", 338}}},
    {92, -1, {{L"HATCH", 339}}},
    {98, -1, {{L"HATCH", 347}}},
    {100, 274, {}},
    {170, 254, {{L"DIMSTYLE", 253}}},
    {210, 251, {}},
    {999, 252, {}},
    {1070, 270, {}},
    {1071, 271, {}},
};
// clang-format on

// The descriptions of the code ranges numbered by arithmetic: the DIMSTYLE
// number, then the number for any other type name (or the same for both).
int ranged(int code, bool dimstyle) {
  // The DIMSTYLE and other numbers interleave: code 142 gives 219 + 2*2 = 223 for DIMSTYLE and 220
  // + 4 = 224 otherwise; 147 ends at 233 and 234.
  if (code >= 140 && code <= 147) return (dimstyle ? 219 : 220) + 2 * (code - 140);
  if (code == 170) return dimstyle ? 253 : 254;
  // The same interleaving from 235: code 171 gives 235 and 236, code 178 gives 249 and 250.
  if (code >= 171 && code <= 178) return (dimstyle ? 235 : 236) + 2 * (code - 171);
  if (code == 210) return 251;
  if (code == 999) return 252;
  // The extended-data codes share one number for every type: 1000 to 1005 give 257 to 262, 1010 to
  // 1013 give 263 to 266, 1040 to 1042 give 267 to 269, then 1070 and 1071 give 270 and 271.
  if (code >= 1000 && code <= 1005) return code - 743;
  if (code >= 1010 && code <= 1013) return code - 747;
  if (code >= 1040 && code <= 1042) return code - 773;
  if (code == 1070) return 270;
  if (code == 1071) return 271;
  // Any other code is undescribed and gets no row.
  return -1;
}

}  // namespace

// The tests run in order, so 1004 returns NONE before the string test that spans 999 to 1003 and
// 1005; codes in no range, such as 91, 92, 98 or 100, reach OTHER.
int tek_group_code_value_type(int code) {
  if (code == -4 || code == -3 || code == 1004) return TEK_GV_NONE;
  if (code == -2 || code == -1) return TEK_GV_NAME;
  if ((code >= 0 && code <= 8) || (code >= 999 && code <= 1003) || code == 1005) return TEK_GV_STRING;
  if ((code >= 10 && code <= 18) || code == 210 || (code >= 1010 && code <= 1013)) return TEK_GV_POINT;
  if ((code >= 38 && code <= 58) || (code >= 140 && code <= 147) || (code >= 1040 && code <= 1042))
    return TEK_GV_REAL;
  if (code == 62 || (code >= 66 && code <= 78) || (code >= 170 && code <= 178) || code == 1070)
    return TEK_GV_SHORT;
  // 1071 is the only code given LONG.
  if (code == 1071) return TEK_GV_LONG;
  return TEK_GV_OTHER;
}

int tek_group_code_description(int code, const wchar_t* type) {
  // A null type is treated as an empty name, which matches no listed type and so gets each entry's
  // other number.
  if (!type) type = L"";
  // Table entries are searched first, so a code listed there never reaches ranged; for 170, 210,
  // 999, 1070 and 1071 the table's numbers apply.
  for (const Description& d : kDescriptions) {
    if (d.code != code) continue;
    for (const TypeNumber& t : d.types)
      if (wcscmp(t.type, type) == 0) return t.number;
    // The first entry with the code decides, whether or not the type is listed in it.
    return d.other;
  }
  // Codes not in the table fall to the ranged arithmetic, where only an exact "DIMSTYLE" selects
  // the DIMSTYLE numbers.
  return ranged(code, wcscmp(type, L"DIMSTYLE") == 0);
}

int tek_group_code_row(wchar_t (&row)[TEK_GC_ROW_LEN], const wchar_t* type, const resbuf* item) {
  if (!type) type = L"";
  // The code is read as a signed 16-bit value, so -1 to -4 come out negative and match their table
  // entries.
  const int code = static_cast<int16_t>(item->restype);
  const int number = tek_group_code_description(code, type);
  // Returning before any write leaves row untouched.
  if (number < 0) return -1;
  wchar_t desc[256] = L"", format[256] = L"";
  zv_read_textline(desc, kDescMsg, number);
  std::wstring value;
  const int kind = tek_group_code_value_type(code);
  // formatted reads a format line of section 19 and fills it with the item's values through the
  // checked formatter; fixed below takes a section 19 line itself as the value.
  auto formatted = [&](int msg, std::initializer_list<ArvFmtArg> args) {
    zv_read_textline(format, kValueMsg, msg);
    value = arv_format_checked(format, args.begin(), args.size());
  };
  auto fixed = [&](int msg) {
    zv_read_textline(format, kValueMsg, msg);
    value = format;
  };
  // Tested before the kind, since code 1 otherwise counts as STRING and would show its data as
  // text.
  if (wcscmp(type, L"REGION") == 0 && code == 1) {
    fixed(23);  // a region's group 1 is its modeler data, not a text to show
  } else {
    switch (kind) {
      case TEK_GV_NONE: fixed(23); break;
      case TEK_GV_REAL: formatted(20, {ArvFmtArg::ofDouble(item->resval.rreal)}); break;
      // SHORT and LONG share format 19, LONG taking its value from rlong.
      case TEK_GV_SHORT: formatted(19, {ArvFmtArg::ofInt(item->resval.rint)}); break;
      case TEK_GV_LONG: formatted(19, {ArvFmtArg::ofInt(item->resval.rlong)}); break;
      case TEK_GV_STRING:
        formatted(18, {ArvFmtArg::ofWStr(item->resval.rstring ? item->resval.rstring : L"")});
        break;
      // An entity name shows its first word as a 64-bit integer.
      case TEK_GV_NAME: formatted(17, {ArvFmtArg::ofInt64(item->resval.rlname[0])}); break;
      case TEK_GV_POINT: {
        // A hatch's points are 2D: their z carries the elevation elsewhere.
        const double z = wcscmp(type, L"HATCH") == 0 ? 0.0 : item->resval.rpoint[2];
        formatted(21, {ArvFmtArg::ofDouble(item->resval.rpoint[0]),
                       ArvFmtArg::ofDouble(item->resval.rpoint[1]), ArvFmtArg::ofDouble(z)});
        break;
      }
      // OTHER codes, such as 91, show fixed text 22 in place of a value.
      default: fixed(22); break;
    }
  }
  // The description and the value are separated by a tab.
  const std::wstring text = std::wstring(desc) + L"\t" + value;
  // wcsncpy writes no terminator when the text is longer than 80 characters, so the last element
  // is set explicitly; e.g. a 75-character description, the tab and a 12-character value keep only
  // their first 80 characters.
  wcsncpy(row, text.c_str(), TEK_GC_ROW_LEN - 1);
  row[TEK_GC_ROW_LEN - 1] = L'\0';
  return 0;
}
