// The entity inspector's pieces: value types and described rows of group
// codes, and the update dialog that edits one item (offered values, stored
// values, refusals of items and of values the item cannot hold, help texts
// of flag codes).
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "annotation/inspector/tek_group_codes.h"
#include "annotation/inspector/tek_update_entity.h"
#include "arx/adsdef.h"
#include "gildrum_fixture.h"
#include "zv_catalog.h"

using namespace gildrumtest;

namespace {

// Converts each wide character to a char one by one, so only ASCII text comes through unchanged;
// it is used only to label failure messages.
std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// One item of a group code, its value zeroed; released by the caller.
resbuf* item(int code) { return acutNewRb(code); }
// A one-item list whose head holds the text under the given code; the caller releases it, and in
// the test below that happens inside row().
resbuf* text_item(int code, const wchar_t* text) { return acutBuildList(code, text, 0); }

// row() releases every item it is handed, so each case can build its resbuf in place without its
// own cleanup.
class GroupCodes : public GildrumSession {
 protected:
  // The row of the item for the type ("" when none), the item released.
  std::wstring row(const wchar_t* type, resbuf* rb) {
    // The buffer starts with a marker so a nonzero return that left it untouched (reported as "")
    // can be told from one that wrote into it anyway.
    wchar_t out[TEK_GC_ROW_LEN] = L"unchanged";
    const int rc = tek_group_code_row(out, type, rb);
    // Released before the result is judged, so a failing case still frees its item.
    acutRelRb(rb);
    return rc == 0 ? std::wstring(out) : (wcscmp(out, L"unchanged") == 0 ? L"" : L"written after -1");
  }
};

// Each range is probed at both ends and just outside them: 10 and 18 give 5009, while 9 and 19
// give 5100.
TEST(GroupCodeTypes, ValueTypeByRange) {
  const struct {
    int code, type;
  } cases[] = {
      {-5, 5100},  {-4, 5000},  {-3, 5000},  {-2, 5006},  {-1, 5006},  {0, 5005},    {8, 5005},
      {9, 5100},   {10, 5009},  {18, 5009},  {19, 5100},  {37, 5100},  {38, 5001},   {58, 5001},
      {59, 5100},  {62, 5003},  {63, 5100},  {65, 5100},  {66, 5003},  {78, 5003},   {79, 5100},
      {100, 5100}, {139, 5100}, {140, 5001}, {147, 5001}, {148, 5100}, {170, 5003},  {178, 5003},
      {179, 5100}, {210, 5009}, {330, 5100}, {998, 5100}, {999, 5005}, {1003, 5005}, {1004, 5000},
      {1005, 5005}, {1006, 5100}, {1010, 5009}, {1013, 5009}, {1014, 5100}, {1040, 5001},
      {1042, 5001}, {1043, 5100}, {1070, 5003}, {1071, 5010}, {1072, 5100},
  };
  // The code is streamed with each failure, so a wrong entry names its case.
  for (const auto& c : cases) EXPECT_EQ(tek_group_code_value_type(c.code), c.type) << c.code;
}

// Every row of the description table, for a type it names and for one it
// does not, then the numbered ranges and the edge cases.
TEST(GroupCodeTypes, DescriptionNumbers) {
  // A code, an entity type and the description number expected for that pair, with -1 where the
  // pair has no description.
  const struct {
    int code;
    const wchar_t* type;
    int number;
  } cases[] = {
      {-4, L"MTEXT", 256}, {-3, L"MTEXT", 255}, {-2, L"MTEXT", 2}, {-1, L"MTEXT", 1},
      {0, L"MTEXT", 5}, {1, L"ATTDEF", 6}, {1, L"VPORT", 11}, {1, L"MTEXT", 12}, {2, L"ATTDEF", 13},
      {2, L"HATCH", 272}, {2, L"MTEXT", 25}, {3, L"ATTDEF", 26}, {3, L"STYLE", 30},
      {3, L"MTEXT", 31}, {4, L"DIMSTYLE", 32}, {4, L"STYLE", 33}, {4, L"MTEXT", 34},
      {5, L"DIMSTYLE", 35}, {5, L"DIMSTYLE", 35}, {5, L"MTEXT", 36}, {6, L"DIMSTYLE", 37},
      {6, L"DIMSTYLE", 37}, {6, L"MTEXT", 38}, {7, L"TEXT", 39}, {7, L"DIMSTYLE", 40},
      {7, L"MTEXT", 41}, {8, L"MTEXT", 42}, {10, L"ATTDEF", 44}, {10, L"HATCH", 273},
      {10, L"MTEXT", 55}, {11, L"TEXT", 56}, {11, L"VPORT", 62}, {11, L"MTEXT", 63},
      {12, L"SOLID", 64}, {12, L"VPORT", 68}, {12, L"MTEXT", 69}, {13, L"SOLID", 70},
      {13, L"VPORT", 72}, {13, L"MTEXT", 73}, {14, L"DIMENSION", 74}, {14, L"VPORT", 75},
      {14, L"MTEXT", 76}, {15, L"DIMENSION", 77}, {15, L"VPORT", 78}, {15, L"MTEXT", 79},
      {16, L"DIMENSION", 80}, {16, L"VPORT", 81}, {16, L"MTEXT", 82}, {17, L"VPORT", 83},
      {17, L"VPORT", 83}, {17, L"MTEXT", 84}, {38, L"MTEXT", 85}, {39, L"MTEXT", 86},
      {40, L"TEXT", 87}, {40, L"STYLE", 97}, {40, L"MTEXT", 98}, {41, L"SHAPE", 99},
      {41, L"HATCH", 344}, {41, L"MTEXT", 108}, {42, L"VIEW", 109}, {42, L"INSERT", 113},
      {42, L"MTEXT", 114}, {43, L"VIEW", 115}, {43, L"LWPOLYLINE", 199}, {43, L"MTEXT", 118},
      {44, L"VIEW", 119}, {44, L"INSERT", 121}, {44, L"MTEXT", 122}, {45, L"DIMSTYLE", 123},
      {45, L"INSERT", 124}, {45, L"MTEXT", 125}, {46, L"DIMSTYLE", 126}, {46, L"DIMSTYLE", 126},
      {46, L"MTEXT", 127}, {47, L"DIMSTYLE", 128}, {47, L"HATCH", 345}, {47, L"MTEXT", 129},
      {48, L"DIMSTYLE", 130}, {48, L"DIMSTYLE", 130}, {48, L"MTEXT", 131}, {49, L"LTYPE", 132},
      {49, L"LTYPE", 132}, {49, L"MTEXT", 133}, {50, L"ATTDEF", 134}, {50, L"INSERT", 142},
      {50, L"MTEXT", 143}, {51, L"SHAPE", 144}, {51, L"VPORT", 147}, {51, L"MTEXT", 148},
      {52, L"DIMENSION", 149}, {52, L"HATCH", 346}, {52, L"MTEXT", 150}, {53, L"DIMENSION", 151},
      {53, L"DIMENSION", 151}, {53, L"MTEXT", 152}, {62, L"MTEXT", 153}, {66, L"POLYLINE", 154},
      {66, L"INSERT", 155}, {66, L"MTEXT", 156}, {67, L"MTEXT", 157}, {68, L"VIEWPORT", 158},
      {68, L"VPORT", 159}, {68, L"MTEXT", 160}, {69, L"VIEWPORT", 161}, {69, L"VPORT", 162},
      {69, L"MTEXT", 163}, {70, L"ATTDEF", 164}, {70, L"HATCH", 275}, {70, L"MTEXT", 178},
      {71, L"ATTDEF", 179}, {71, L"HATCH", 276}, {71, L"MTEXT", 184}, {72, L"ATTDEF", 185},
      {72, L"HATCH", 277}, {72, L"MTEXT", 191}, {73, L"ATTDEF", 192}, {73, L"HATCH", 278},
      {73, L"MTEXT", 198}, {74, L"ATTDEF", 201}, {74, L"LWPOLYLINE", 204}, {74, L"MTEXT", 205},
      {75, L"DIMSTYLE", 206}, {75, L"HATCH", 340}, {75, L"MTEXT", 209}, {76, L"DIMSTYLE", 210},
      {76, L"HATCH", 341}, {76, L"MTEXT", 212}, {77, L"DIMSTYLE", 213}, {77, L"HATCH", 342},
      {77, L"MTEXT", 215}, {78, L"DIMSTYLE", 216}, {78, L"HATCH", 343}, {78, L"MTEXT", 218},
      {91, L"HATCH", 338}, {91, L"HATCH", 338}, {91, L"MTEXT", 36}, {92, L"HATCH", 339},
      {92, L"HATCH", 339}, {92, L"MTEXT", -1}, {98, L"HATCH", 347}, {98, L"HATCH", 347},
      {98, L"MTEXT", -1}, {100, L"MTEXT", 274}, {170, L"DIMSTYLE", 253}, {170, L"DIMSTYLE", 253},
      {170, L"MTEXT", 254}, {210, L"MTEXT", 251}, {999, L"MTEXT", 252}, {1070, L"MTEXT", 270},
      {1071, L"MTEXT", 271},
      // Ranges numbered by arithmetic.
      {140, L"DIMSTYLE", 219}, {147, L"DIMSTYLE", 233}, {140, L"LINE", 220}, {147, L"LINE", 234},
      {170, L"DIMSTYLE", 253}, {170, L"LINE", 254}, {171, L"DIMSTYLE", 235}, {178, L"DIMSTYLE", 249},
      {171, L"LINE", 236}, {178, L"LINE", 250}, {210, L"LINE", 251}, {999, L"LINE", 252},
      {1000, L"LINE", 257}, {1004, L"LINE", 261}, {1005, L"LINE", 262}, {1010, L"LINE", 263},
      {1013, L"LINE", 266}, {1040, L"LINE", 267}, {1042, L"LINE", 269}, {1070, L"LINE", 270},
      {1071, L"LINE", 271},
      // Edge cases: layer everywhere, group 43, HATCH-only codes, exact names.
      {8, L"LAYER", 42}, {8, L"INSERT", 42}, {43, L"LWPOLYLINE", 199}, {43, L"INSERT", 117},
      {43, L"LINE", 118}, {91, L"HATCH", 338}, {91, L"LINE", 36}, {92, L"LINE", -1}, {98, L"TEXT", -1},
      {100, L"LINE", 274}, {10, L"line", 55}, {10, L"LINE", 50}, {2, L"BLOCK", 16},
      // Codes without descriptions.
      {-5, L"LINE", -1}, {9, L"LINE", -1}, {18, L"VPORT", -1}, {54, L"LINE", -1}, {63, L"LINE", -1},
      {79, L"DIMSTYLE", -1}, {139, L"DIMSTYLE", -1}, {148, L"LINE", -1}, {179, L"LINE", -1},
      {330, L"LINE", -1}, {410, L"LINE", -1}, {1006, L"LINE", -1}, {1043, L"LINE", -1},
      {1072, L"LINE", -1},
  };
  // The arithmetic ranges step by two and interleave. DIMSTYLE 140 to 147 gives 219 + 2 × (code −
  // 140), so 147 gives 233, and other types get one more, 220 to 234. XData 1000 to 1005 count up
  // from 257, 1010 to 1013 from 263, and 1040 to 1042 from 267. Type names match exactly: "line"
  // gets 55 where "LINE" gets 50.
  for (const auto& c : cases)
    EXPECT_EQ(tek_group_code_description(c.code, c.type), c.number) << c.code << " " << narrow(c.type);
}

// The inspector reads an edited row's group code from the row's first
// digits: every description text must begin with its code.
TEST_F(GroupCodes, EveryDescriptionBeginsWithItsCode) {
  // The types whose names appear in the description cases above.
  const wchar_t* types[] = {L"ATTDEF", L"ATTRIB", L"DIMENSION", L"TEXT", L"BLOCK", L"VPORT", L"INSERT",
                            L"SHAPE", L"APPID", L"DIMSTYLE", L"LAYER", L"LTYPE", L"STYLE", L"UCS",
                            L"VIEW", L"HATCH", L"ARC", L"CIRCLE", L"VIEWPORT", L"VERTEX", L"POINT",
                            L"SOLID", L"TRACE", L"3DFACE", L"LWPOLYLINE", L"POLYLINE", L"LINE"};
  // Every code from -4 to 1071 is paired with every type, so any description number the table can
  // return is checked.
  for (int code = -4; code <= 1071; ++code)
    for (const wchar_t* type : types) {
      // A negative number means the pair has no text, so there is nothing to read.
      const int n = tek_group_code_description(code, type);
      if (n < 0 || (code == 91 && n == 36)) continue;  // 91 borrows the handle's text
      wchar_t text[256] = L"";
      // ASSERT stops the test at an unreadable number, because the parse below would otherwise
      // judge an empty buffer.
      ASSERT_EQ(zv_read_textline(text, 20, n), 0) << n;
      // wcstol reads the leading number and stops at the blank, so "8 Laag" gives 8 and "-1
      // Objectnaam" gives -1.
      EXPECT_EQ(wcstol(text, nullptr, 10), code) << n << " " << narrow(text);
    }
}

// One case per way a value is shown, plus two items that give no row at all.
TEST_F(GroupCodes, RowsByValueType) {
  const double pt[3] = {1.5, -2, 3};
  resbuf* name = item(-1);
  // The name is shown by this first word in hex, here as "<Object 2a>".
  name->resval.rlname[0] = 0x2a;
  // A binary item is left zeroed; its row shows no bytes, only a fixed remark.
  resbuf* binary = item(1004);
  resbuf* shortv = item(1070);
  shortv->resval.rint = -5;
  resbuf* longv = item(1071);
  longv->resval.rlong = 70000;
  resbuf* real = item(40);
  // Shown with four decimals, so 1.23456 appears as 1.2346.
  real->resval.rreal = 1.23456;
  resbuf* sub = text_item(100, L"AcDbLine");
  // 120 characters make a row longer than the row allows. The row is cut at 80 characters: the 8
  // of "1 Tekst\t" plus 72 x's.
  const std::wstring long_text(120, L'x');
  const struct {
    const wchar_t* type;
    resbuf* rb;
    // For HATCH the same point becomes the elevation point, and its z of 3 is shown as 0.0000.
    std::wstring row;
  } cases[] = {
      {L"LINE", text_item(8, L"MUUR"), L"8 Laag\tMUUR"},
      {L"LINE", name, L"-1 Objectnaam\t<Object 2a>"},
      {L"LINE", real, L"40 Getal\t1.2346"},
      {L"LINE", shortv, L"1070 XData geheel getal\t-5"},
      {L"LINE", longv, L"1071 XData lang geheel getal\t70000"},
      {L"LINE", acutBuildList(10, pt, 0), L"10 Beginpunt\t1.5000, -2.0000, 3.0000"},
      {L"HATCH", acutBuildList(10, pt, 0), L"10 Elevatiepunt\t1.5000, -2.0000, 0.0000"},
      {L"LINE", sub, L"100 Subklasse\t(niet getoond)"},
      {L"LINE", binary, L"1004 XData binair\t(gegevens niet leesbaar)"},
      {L"REGION", text_item(1, L"modeler data"), L"1 Tekst\t(gegevens niet leesbaar)"},
      {L"TEXT", text_item(1, L"Peil"), L"1 Tekst\tPeil"},
      {L"TEXT", text_item(1, long_text.c_str()), L"1 Tekst\t" + std::wstring(80 - 8, L'x')},
      {L"LINE", item(330), L""},
      {L"TEXT", item(92), L""},
  };
  // row() frees each resbuf, including those built inline in the table.
  for (const auto& c : cases) EXPECT_EQ(row(c.type, c.rb), c.row) << narrow(c.row);
}

// The update dialog run inside a command: the item, the dialog's script,
// the result and what the command wrote.
class UpdateEntity : public GildrumSession {
 protected:
  // The hook runs the update dialog inside the qvatest command and writes its result into rc by
  // reference. rc stays -1 if the hook never ran, and the hook must be set before run().
  int edit(int valueType, const wchar_t* type, resbuf* rb, const std::wstring& script) {
    int rc = -1;
    test_hook() = [&] { rc = tek_update_entity_item(valueType, type, rb); };
    transcript_ = run(L"qvatest\n" + script);
    return rc;
  }
  // Output of the most recent edit() only; each call replaces it.
  std::wstring transcript_;
};

TEST_F(UpdateEntity, ItemsThatCannotBeEdited) {
  // Identifying codes, the subclass marker and binary XData are refused: 1 is returned and no
  // dialog with upd_dxf is shown.
  for (int code : {-1, 0, 5, 100, 1004}) {
    resbuf* rb = item(code);
    EXPECT_EQ(edit(tek_group_code_value_type(code), L"LINE", rb, L"@ok\n"), 1) << code;
    EXPECT_TRUE(has(transcript_, L"Groepcode " + std::to_wstring(code) + L" kan niet worden gewijzigd"))
        << narrow(transcript_);
    EXPECT_FALSE(has(transcript_, L"upd_dxf")) << code;
    acutRelRb(rb);
  }
}

TEST_F(UpdateEntity, OfferedAndStoredValues) {
  resbuf* real = item(40);
  real->resval.rreal = 1.23456;
  // The real is offered with three decimals. On OK the offered text is parsed back, so the stored
  // value becomes 1.235 even though nothing was typed.
  EXPECT_EQ(edit(TEK_GV_REAL, L"CIRCLE", real, L"@show\n@ok\n"), 0);
  EXPECT_TRUE(has(transcript_, L"upd_dxf = \"DXF CODE = 40\"")) << narrow(transcript_);
  EXPECT_TRUE(has(transcript_, L"upd_real = \"1.235\"")) << narrow(transcript_);
  EXPECT_TRUE(has(transcript_, L"upd_integer = \"\" (disabled)")) << narrow(transcript_);
  EXPECT_DOUBLE_EQ(real->resval.rreal, 1.235);
  acutRelRb(real);

  const double p[3] = {1, 2, 3};
  resbuf* point = acutBuildList(10, p, 0);
  // Blanks around the typed z are accepted; x and y keep their offered values.
  EXPECT_EQ(edit(TEK_GV_POINT, L"LINE", point, L"@show\n@set upd_z_koor  -4.5 \n@ok\n"), 0);
  EXPECT_TRUE(has(transcript_, L"upd_x_koor = \"1.000\"") && has(transcript_, L"upd_y_koor = \"2.000\"") &&
              has(transcript_, L"upd_z_koor = \"3.000\""))
      << narrow(transcript_);
  EXPECT_EQ(point->resval.rpoint[0], 1);
  EXPECT_EQ(point->resval.rpoint[2], -4.5);
  acutRelRb(point);

  resbuf* xlong = item(1071);
  // 70000 fits only because a 1071 item is stored as a long.
  EXPECT_EQ(edit(TEK_GV_LONG, L"LINE", xlong, L"@set upd_integer 70000\n@ok\n"), 0);
  EXPECT_EQ(xlong->resval.rlong, 70000);
  acutRelRb(xlong);

  // Strings: the new copy is released with the list.
  resbuf* text = text_item(1, L"oud");
  // The same item goes through three edits, and each one replaces its string.
  EXPECT_EQ(edit(TEK_GV_STRING, L"TEXT", text, L"@set upd_string nieuw\n@ok\n"), 0);
  EXPECT_STREQ(text->resval.rstring, L"nieuw");
  // An empty string is a valid value for a string item and is stored as such.
  EXPECT_EQ(edit(TEK_GV_STRING, L"TEXT", text, L"@set upd_string \n@ok\n"), 0);
  EXPECT_STREQ(text->resval.rstring, L"");
  // Cancel leaves the item as it was.
  EXPECT_EQ(edit(TEK_GV_STRING, L"TEXT", text, L"@set upd_string weg\n@cancel\n"), 1);
  EXPECT_STREQ(text->resval.rstring, L"");
  acutRelRb(text);
}

// A value the item cannot hold is refused with a box and the dialog stays
// open: nothing is stored cut to 16 bits or as 0.
TEST_F(UpdateEntity, ValuesOutOfRangeOrNotNumbersAreRefused) {
  resbuf* colour = item(62);
  colour->resval.rint = 3;
  // 70000 is refused with a box; the second @ok closes it, the dialog stays open, and 7 is then
  // accepted with result 0.
  EXPECT_EQ(edit(TEK_GV_SHORT, L"LINE", colour, L"@set upd_integer 70000\n@ok\n@ok\n@set upd_integer 7\n@ok\n"), 0);
  EXPECT_TRUE(has(transcript_, L"Ongeldige waarde voor groepcode 62:")) << narrow(transcript_);
  EXPECT_TRUE(has(transcript_, L"-32768 tot en met 32767")) << narrow(transcript_);
  EXPECT_EQ(colour->resval.rint, 7);
  // After the refusal the user cancels, so the result is 1 and the earlier 7 stays.
  EXPECT_EQ(edit(TEK_GV_SHORT, L"LINE", colour, L"@set upd_integer 12abc\n@ok\n@ok\n@cancel\n"), 1);
  EXPECT_TRUE(has(transcript_, L"de invoer is geen getal.")) << narrow(transcript_);
  EXPECT_EQ(colour->resval.rint, 7);
  acutRelRb(colour);

  resbuf* real = item(40);
  real->resval.rreal = 2.5;
  // A word where a real is wanted is refused in the same way, and 2.5 is kept.
  EXPECT_EQ(edit(TEK_GV_REAL, L"TEXT", real, L"@set upd_real tien\n@ok\n@ok\n@cancel\n"), 1);
  EXPECT_TRUE(has(transcript_, L"de invoer is geen getal.")) << narrow(transcript_);
  EXPECT_EQ(real->resval.rreal, 2.5);
  acutRelRb(real);

  // The parse returns 0 with the value, 1 for text that is not a number of the type, and 2 for a
  // number out of its range. "1.5" is not a short, "1,5" and "inf" are not reals, and blanks
  // around " 12 " are skipped.
  const struct {
    const wchar_t* text;
    int type, rc;
    double value;
  } parse[] = {
      {L" 12 ", TEK_GV_SHORT, 0, 12},    {L"-32768", TEK_GV_SHORT, 0, -32768}, {L"32768", TEK_GV_SHORT, 2, 0},
      {L"1.5", TEK_GV_SHORT, 1, 0},      {L"", TEK_GV_LONG, 1, 0},             {L"2147483648", TEK_GV_LONG, 2, 0},
      {L"99999999999999999999", TEK_GV_LONG, 2, 0}, {L"1e3", TEK_GV_REAL, 0, 1000},
      {L"1,5", TEK_GV_REAL, 1, 0},       {L"inf", TEK_GV_REAL, 1, 0},
  };
  for (const auto& c : parse) {
    double v = 0;
    EXPECT_EQ(tek_update_entity_parse(c.text, c.type, &v), c.rc) << narrow(c.text);
    // The value is compared only on success; a refused parse leaves nothing meaningful in v.
    if (c.rc == 0) {
      EXPECT_EQ(v, c.value) << narrow(c.text);
    }
  }
}

TEST_F(UpdateEntity, HelpTextsOfFlagCodes) {
  // Each case gives the help count and the number of the first help text. TEXT 73 and ATTRIB 74
  // share texts 125 to 128.
  const struct {
    const wchar_t* type;
    int code, first, count;
  } cases[] = {
      {L"DIMENSION", 70, 80, 9}, {L"POLYLINE", 75, 100, 4}, {L"ATTRIB", 70, 110, 4},
      {L"TEXT", 72, 118, 6},     {L"TEXT", 73, 125, 4},     {L"ATTRIB", 74, 125, 4},
      {L"VERTEX", 70, 130, 8},   {L"LINE", 70, 0, 0},       {L"TEXT", 74, 0, 0},
      {L"dimension", 70, 0, 0},  {L"ATTRIBX", 70, 0, 0},
  };
  // first is checked only when help exists, since a count of 0 gives it no meaning.
  for (const auto& c : cases) {
    int first = 0;
    // Type names must match exactly, so "dimension" and "ATTRIBX" give no help.
    EXPECT_EQ(tek_update_entity_help(c.type, c.code, &first), c.count) << narrow(c.type) << c.code;
    if (c.count) {
      EXPECT_EQ(first, c.first);
    }
  }
  resbuf* flags = item(70);
  // The DIMENSION flags dialog shows its help texts, from the dimension type list to the remark on
  // the other bits.
  EXPECT_EQ(edit(TEK_GV_SHORT, L"DIMENSION", flags, L"@show\n@ok\n"), 0);
  EXPECT_TRUE(has(transcript_, L"Maattype: 0 lineair")) << narrow(transcript_);
  EXPECT_TRUE(has(transcript_, L"de overige bits zijn vlaggen.")) << narrow(transcript_);
  acutRelRb(flags);
}

}  // namespace
