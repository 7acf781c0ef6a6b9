// Tests of the INI store's typed access and schema: conversions, defaults,
// the value checks with their messages, and the patterns of variable
// sections. The schema comes from a small message catalogue built here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "catalog_bytes.h"
#include "fixtures/guarded.h"
#include "fixtures/ini/ini_fixture.h"
#include "platform/session.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_ini.h"

namespace {

class IniTyped : public IniTest {
 protected:
  wchar_t h[ZV_INI_HANDLE_LEN];

  void SetUp() override {
    IniTest::SetUp();
    write_catalog((dir / "TEST.TXT").string(),
                  {{200, {"Algemeen=201", "VAR_RUBRIEK=202,Vorm: ", "zonder-is"}},
                   {201,
                    {"Dekking=Dekking in mm", "RTREAL#10#", "Korting=Korting", "RTSHORT#5#0#100",
                     "Lijst=Keuze", "RTSHORT#1#1,2;4", "Letter=Letter", "RTSTR#B#A#M",
                     "Punt=Punt", "RTPOINT#0,0#0,0#100", "Item10=tien", "RTLONG##",
                     "Item9=negen", "onbekend"}},
                   {202, {"Lengte=Lengte", "RTREAL#0#", "Diameter=Diameter", "RTSHORT#10#"}}});
    ASSERT_EQ(zv_open_textfile(wpath("TEST.TXT").c_str(), 1, 0), 0);
    arv::transcript_clear();
  }
  void TearDown() override {
    IniTest::TearDown();
    zv_close_textfile();
  }
  void open_schema(const std::string& content) {
    if (!content.empty()) put("BEWEX.INI", content);
    ASSERT_EQ(zv_init_ini(wpath("BEWEX.INI").c_str(), h, 200, 2, 0), 0);
  }
};

TEST_F(IniTyped, DefaultValueDeleteCycle) {
  open_schema("");
  double d = -1;
  ASSERT_EQ(zv_get_ini(h, L"Algemeen", L"Dekking", ZV_T_REAL, &d), 0);
  EXPECT_EQ(d, 10.0);
  ASSERT_EQ(zv_set_ini(h, L"Algemeen", L"Dekking", ZV_T_REAL, (d = 12.5, &d)), 0);
  ASSERT_EQ(zv_write_ini(h, 1), 0);
  EXPECT_EQ(get("BEWEX.INI"), "[Algemeen]\r\nDekking=12.500000\r\n");
  d = 0;
  ASSERT_EQ(zv_get_ini(h, L"algemeen", L"DEKKING", ZV_T_REAL, &d), 0);
  EXPECT_EQ(d, 12.5);
  ASSERT_EQ(zv_del_ini(h, L"Algemeen", L"Dekking"), 0);
  ASSERT_EQ(zv_get_ini(h, L"Algemeen", L"Dekking", ZV_T_REAL, &d), 0);
  EXPECT_EQ(d, 10.0);
  ASSERT_EQ(zv_write_ini(h, 1), 0);
  EXPECT_EQ(get("BEWEX.INI"), "");  // the schema section has no value left
}

TEST_F(IniTyped, EmptyValueInTheFileIsNotTheDefault) {
  open_schema("[Algemeen]\nDekking=\n");
  double d = -1;
  ASSERT_EQ(zv_get_ini(h, L"Algemeen", L"Dekking", ZV_T_REAL, &d), 0);
  EXPECT_EQ(d, 0.0);
  int32_t l = 7;  // a schema item without value and without default
  EXPECT_EQ(zv_get_ini(h, L"Algemeen", L"Item9", ZV_T_LONG, &l), 1);
  EXPECT_EQ(l, 7);
  EXPECT_EQ(zv_get_ini(h, L"Algemeen", L"Nergens", ZV_T_LONG, &l), 1);
  EXPECT_EQ(zv_get_ini(h, L"Algemeen", L"Dekking", 5006, &l), ZV_ERROR);
  EXPECT_EQ(l, 7);
}

TEST_F(IniTyped, SchemaItemsComeInNaturalOrderBeforeFileItems) {
  open_schema("[Algemeen]\nEigen=1\nLijst=2\nItem10=3\nItem9=4\n");
  zv_set_ini_changed(h, 1);
  ASSERT_EQ(zv_write_ini(h, 1), 0);
  EXPECT_EQ(get("BEWEX.INI"), "[Algemeen]\r\nItem9=4\r\nItem10=3\r\nLijst=2\r\nEigen=1\r\n");
}

TEST_F(IniTyped, ConversionsOfTexts) {
  struct Case {
    const char* text;
    int type;
    int result;
    double x, y, z;
  } cases[] = {
      {"5", ZV_T_POINT2, ZV_ERROR, 5, 0, 0},   {"5,", ZV_T_POINT2, ZV_ERROR, 5, 0, 0},
      {"5,6", ZV_T_POINT2, 0, 5, 6, 0},        {"1,2,", ZV_T_POINT3, 0, 1, 2, 0},
      {"1", ZV_T_POINT3, ZV_ERROR, 1, 0, 0},   {"1,2", ZV_T_POINT3, ZV_ERROR, 1, 2, 0},
      {"1,2,3", ZV_T_POINT3, 0, 1, 2, 3},      {" 2.5x", ZV_T_REAL, 0, 2.5, 0, 0},
      {"abc", ZV_T_REAL, 0, 0, 0, 0},          {"70000", ZV_T_SHORT, 0, 70000, 0, 0},
      {"-3", ZV_T_SHORT, 0, -3, 0, 0},         {"40000", ZV_T_SHORT, 0, 40000, 0, 0},
      {"123456789", ZV_T_LONG, 0, 123456789, 0, 0},
  };
  std::string file = "[T]\n";
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    file += "v" + std::to_string(i) + "=" + cases[i].text + "\n";
  put("T.INI", file);
  ASSERT_EQ(open("T.INI", h), 0);
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.text);
    std::wstring item = L"v" + std::to_wstring(i);
    double p[3] = {9, 9, 9};
    int32_t n = 9;
    bool integer = c.type == ZV_T_SHORT || c.type == ZV_T_LONG;
    EXPECT_EQ(zv_get_ini(h, L"T", item.c_str(), c.type, integer ? (void*)&n : (void*)p, 0), c.result);
    if (integer) {
      EXPECT_EQ(n, static_cast<int32_t>(c.x));
    } else {
      EXPECT_EQ(p[0], c.x);
      if (c.type != ZV_T_REAL) {
        EXPECT_EQ(p[1], c.y);
      }
      if (c.type == ZV_T_POINT3) {
        EXPECT_EQ(p[2], c.z);
      }
    }
  }
}

TEST_F(IniTyped, WrittenTextForms) {
  ASSERT_EQ(open("F.INI", h), 0);
  double r = 10, p2[2] = {1.5, -2}, p3[3] = {1, 2, 3};
  int32_t s = 70000, l = -123456;
  zv_set_ini(h, L"F", L"r", ZV_T_REAL, &r);
  zv_set_ini(h, L"F", L"p2", ZV_T_POINT2, p2);
  zv_set_ini(h, L"F", L"p3", ZV_T_POINT3, p3);
  zv_set_ini(h, L"F", L"s", ZV_T_SHORT, &s);
  zv_set_ini(h, L"F", L"l", ZV_T_LONG, &l);
  EXPECT_EQ(zv_set_ini(h, L"F", L"e", 5006, &l), ZV_ERROR);
  ASSERT_EQ(zv_write_ini(h, 1), 0);
  EXPECT_EQ(get("F.INI"),
            "[F]\r\nr=10.000000\r\np2=1.500000,-2.000000\r\np3=1.000000,2.000000,3.000000\r\n"
            "s=70000\r\nl=-123456\r\n");
}

TEST_F(IniTyped, TextReadsAreCutToTheCallersBuffer) {
  put("L.INI", "[S]\nlang=" + std::string(400, 'x') + "\n");
  ASSERT_EQ(open("L.INI", h), 0);
  wchar_t small[10];
  ASSERT_EQ(zv_get_ini(h, L"S", L"lang", ZV_T_STRING, small), 0);
  EXPECT_EQ(wcslen(small), 9u);
}

TEST_F(IniTyped, RangeChecksWithTheirMessages) {
  open_schema("");
  zv_ini_set_message_mode(h, 1);
  struct Case {
    const wchar_t* item;
    int type;
    const wchar_t* text;  // value as text (5005) or parsed below
    int result;
    const wchar_t* box;   // expected part of the message box, or null
  } cases[] = {
      {L"Korting", ZV_T_SHORT, L"100", 0, nullptr},
      {L"Korting", ZV_T_SHORT, L"101", 1, L"Waarde moet liggen in bereik 0 - 100!"},
      {L"Lijst", ZV_T_SHORT, L"4", 0, nullptr},
      {L"Lijst", ZV_T_SHORT, L"3", 1,
       L"De opgegeven waarde komt niet voor in de lijst met toegestane waarden!"},
      {L"Lijst", ZV_T_SHORT, L"3", 1, L"Toegestaan: 1, 2, 4, "},
      {L"Letter", ZV_T_STRING, L"B", 0, nullptr},
      {L"Letter", ZV_T_STRING, L"a", 1, L"Waarde moet liggen in bereik 'A' - 'M'!"},
      {L"Korting", ZV_T_STRING, L"55", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.text);
    arv::transcript_clear();
    int32_t n = _wtoi(c.text);
    const void* v = c.type == ZV_T_STRING ? static_cast<const void*>(c.text) : &n;
    EXPECT_EQ(zv_set_ini(h, L"Algemeen", c.item, c.type, v), c.result);
    const std::wstring& shown = arv::transcript_text();
    if (c.box) {
      EXPECT_NE(shown.find(c.box), std::wstring::npos) << testing::PrintToString(shown);
      EXPECT_NE(shown.find(L"Incorrecte waarde opgegeven"), std::wstring::npos);
    } else {
      EXPECT_EQ(shown.find(L"Incorrecte"), std::wstring::npos);
    }
  }
  int32_t k = 0;
  ASSERT_EQ(zv_get_ini(h, L"Algemeen", L"Korting", ZV_T_SHORT, &k), 0);
  EXPECT_EQ(k, 55);  // rejected values left the last accepted one
  zv_ini_set_message_mode(h, 0);
  arv::transcript_clear();
  int32_t bad = 500;
  EXPECT_EQ(zv_set_ini(h, L"Algemeen", L"Korting", ZV_T_SHORT, &bad), 1);
  EXPECT_EQ(arv::transcript_text().find(L"Incorrecte"), std::wstring::npos);
}

TEST_F(IniTyped, PointRangeLeavesMissingBoundsOpen) {
  open_schema("");
  IniItem* it = nullptr;
  for (IniSection* s = zv_find_ini_file(h)->firstSection; s; s = s->next)
    for (IniItem* i = s->firstItem; i; i = i->next)
      if (wcscmp(i->name, L"Punt") == 0) it = i;
  ASSERT_NE(it, nullptr);
  double in[2] = {100, 1e9}, xhigh[2] = {101, 0}, yneg[2] = {5, -1};
  EXPECT_EQ(zv_ini_check_value(it, in, ZV_T_POINT2, 0), 1);
  EXPECT_EQ(zv_ini_check_value(it, xhigh, ZV_T_POINT2, 0), 0);
  EXPECT_EQ(zv_ini_check_value(it, yneg, ZV_T_POINT2, 0), 0);
  EXPECT_EQ(zv_ini_check_value(it, L"50,3", ZV_T_STRING, 0), 1);
}

TEST_F(IniTyped, VariableSectionsKeepOnlyThePatternItems) {
  open_schema("[Vorm: 07_Recht]\n;commentaar\nExtra=1\nlengte=2500\n[Ander]\nx=1\n");
  int32_t dia = 0;
  ASSERT_EQ(zv_get_ini(h, L"Vorm: 07_Recht", L"Diameter", ZV_T_SHORT, &dia), 0);
  EXPECT_EQ(dia, 10);
  IniSection info;
  ASSERT_EQ(zv_get_ini_rubriek_info(h, L"Vorm: 07_Recht", &info), 0);
  EXPECT_EQ(info.varInstance, 1u);
  EXPECT_EQ(info.catalogSection, 202u);
  zv_set_ini_changed(h, 1);
  ASSERT_EQ(zv_write_ini(h, 1), 0);
  // The empty schema section Algemeen stays first, unwritten, and leaves no
  // empty first line behind.
  EXPECT_EQ(get("BEWEX.INI"), "[Vorm: 07_Recht]\r\nLengte=2500\r\n\r\n[Ander]\r\nx=1\r\n");
}

// A section made after opening takes the pattern of the name it stands for:
// defaults to read, unwritten until given values, other items kept.
TEST_F(IniTyped, SchemaOfAPatternForANewSection) {
  open_schema("[Ander]\nx=1\n");
  ASSERT_EQ(zv_set_ini(h, L"Kopie Vorm: 08", L"Eigen", ZV_T_STRING, L"ja"), 0);
  EXPECT_EQ(zv_ini_apply_schema(h, L"Kopie Vorm: 08", L"Vorm: 08"), 0);
  EXPECT_EQ(zv_ini_apply_schema(h, L"Nieuw", L"Vorm: 09"), 0);
  EXPECT_EQ(zv_ini_apply_schema(h, L"Anders", L"Geen patroon"), 1);
  EXPECT_EQ(zv_ini_apply_schema(L"NIET.INI", L"Nieuw", L"Vorm: 09"), 1);
  int32_t dia = 0;
  ASSERT_EQ(zv_get_ini(h, L"Nieuw", L"Diameter", ZV_T_SHORT, &dia), 0);
  EXPECT_EQ(dia, 10);
  ASSERT_EQ(zv_set_ini(h, L"Kopie Vorm: 08", L"Lengte", ZV_T_STRING, L"300"), 0);
  zv_set_ini_changed(h, 1);
  ASSERT_EQ(zv_write_ini(h, 1), 0);
  EXPECT_EQ(get("BEWEX.INI"), "[Ander]\r\nx=1\r\n\r\n[Kopie Vorm: 08]\r\nEigen=ja\r\nLengte=300\r\n");
}

// Every text output of the store stops at its field: arrays pass their own
// size, a bare pointer the size it is given.
TEST_F(IniTyped, NothingIsWrittenPastAGuardedField) {
  open_schema("[Algemeen]\nLetter=abcdefghij\nLangeNaam=waarde\n");
  struct Row {
    const char* call;
    int (*run)(const wchar_t* h, GuardedText& g);
    const wchar_t* field;
  } rows[] = {
      {"zv_get_ini", [](const wchar_t* h, GuardedText& g) {
         return zv_get_ini(h, L"Algemeen", L"Letter", ZV_T_STRING, g.field); }, L"abcd"},
      {"zv_get_ini, bare", [](const wchar_t* h, GuardedText& g) {
         wchar_t* p = g.field;
         return zv_get_ini(h, L"Algemeen", L"Letter", ZV_T_STRING, p, 5); }, L"abcd"},
      {"zv_get_ini_default", [](const wchar_t* h, GuardedText& g) {
         return zv_get_ini_default(h, L"Algemeen", L"Punt", ZV_T_STRING, g.field); }, L"0,0"},
      {"zv_get_ini_description", [](const wchar_t* h, GuardedText& g) {
         return zv_get_ini_description(h, L"Algemeen", L"Dekking", g.field); }, L"Dekk"},
      {"zv_get_ini_range", [](const wchar_t* h, GuardedText& g) {
         return zv_get_ini_range(h, L"Algemeen", L"Korting", g.field); }, L"0#10"},
      {"zv_get_ini_item_by_value", [](const wchar_t* h, GuardedText& g) {
         return zv_get_ini_item_by_value(h, L"Algemeen", L"waarde", g.field); }, L"Lang"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.call);
    GuardedText g;
    EXPECT_EQ(r.run(h, g), 0);
    EXPECT_STREQ(g.field, r.field);
    EXPECT_TRUE(g.intact());
  }
}

TEST_F(IniTyped, DefaultsDescriptionsAndItemInfo) {
  open_schema("");
  double d = 0;
  EXPECT_EQ(zv_get_ini_default(h, L"Algemeen", L"Dekking", ZV_T_REAL, &d), 0);
  EXPECT_EQ(d, 10.0);
  double p[2];
  EXPECT_EQ(zv_get_ini_default(h, L"Algemeen", L"Korting", ZV_T_POINT2, p), -1);
  EXPECT_EQ(zv_get_ini_default(h, L"Algemeen", L"Item9", ZV_T_REAL, &d), 1);
  wchar_t text[80];
  ASSERT_EQ(zv_get_ini_description(h, L"Algemeen", L"Dekking", text), 0);
  EXPECT_STREQ(text, L"Dekking in mm");
  ASSERT_EQ(zv_get_ini_range(h, L"Algemeen", L"Korting", text), 0);
  EXPECT_STREQ(text, L"0#100");
  EXPECT_EQ(zv_get_ini_range(h, L"Algemeen", L"Dekking", text), -1);
  EXPECT_EQ(zv_ini_use_default(h, L"Algemeen", L"Dekking", -1), 1);
  IniItem info;
  ASSERT_EQ(zv_get_ini_item_info(h, L"Algemeen", L"Korting", &info), 0);
  EXPECT_EQ(info.type, static_cast<uint32_t>(ZV_T_SHORT));
  EXPECT_STREQ(info.defval, L"5");
  free(info.defval);
  free(info.range);
  EXPECT_EQ(zv_ini_set_message_mode(h, -1), 0);
  EXPECT_EQ(zv_ini_set_message_mode(L"NOPE", 1), ZV_ERROR);
}

TEST_F(IniTyped, TraceFollowsReadsAndWritesAtLevelTwo) {
  open_schema("");
  g_zv_trace_level = 2;
  double d = 0;
  zv_get_ini(h, L"Algemeen", L"Dekking", ZV_T_REAL, &d);
  zv_set_ini(L"NOPE.INI", L"S", L"x", ZV_T_REAL, &d);
  g_zv_trace_level = 0;
  const std::wstring& shown = arv::transcript_text();
  EXPECT_NE(shown.find(L"Item [Dekking] in rubriek [Algemeen] van [BEWEX.INI] -> Lezen -> Succes"),
            std::wstring::npos)
      << testing::PrintToString(shown);
  EXPECT_NE(shown.find(L"Item [x] in rubriek [S] van [NOPE.INI] -> Schrijven -> Failed"),
            std::wstring::npos);
  arv::transcript_clear();
  zv_get_ini(h, L"Algemeen", L"Dekking", ZV_T_REAL, &d);
  EXPECT_EQ(arv::transcript_text().find(L"Lezen"), std::wstring::npos);
}

}  // namespace
