// Tests of the validated value input on a fresh drawing with scripted
// answers: the value rules, the checked distance/real/integer inputs
// (refusals and their messages, defaults, keywords, Enter and Esc after a
// refused value), the angle input in the angle units with its reference
// option, the checked tile read, the colour index and the dialog test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "arx/adsdlg.h"
#include "arx/aced_input.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "zv_getvalue.h"
#include "zv_values.h"

namespace {

const double kDeg = ZV_PI / 180.0;

class GetValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
    arv::input_clear();
    arv::transcript_clear();
  }
  void TearDown() override {
    arv::input_clear();
    arv::dcl_reset();
    arv::host_end();
  }
  static void set_aunits(int32_t units) { ASSERT_EQ(0, zv_set_var(L"AUNITS", ZV_T_SHORT, &units)); }
  // Queues one answer per line.
  static void answers(const wchar_t* text) { arv::input_push_text(text); }
  // How often text occurs in the transcript.
  static int seen(const std::wstring& text) {
    const std::wstring& t = arv::transcript_text();
    int n = 0;
    for (size_t at = t.find(text); at != std::wstring::npos; at = t.find(text, at + 1)) ++n;
    return n;
  }
};

TEST_F(GetValueTest, ValueRules) {
  struct Case {
    int type;
    int rule;
    double real;    // for 5001
    int32_t whole;  // for 5003 and 5010
    int aunits;
    int expected;
  } cases[] = {
      {ZV_T_REAL, 0, 0.0, 0, 0, 1},          {ZV_T_REAL, 0, 0.001, 0, 0, 0},
      {ZV_T_SHORT, 0, 0, 0, 0, 1},           {ZV_T_LONG, 0, 0, 1, 0, 0},
      {ZV_T_REAL, 1, -0.1, 0, 0, 2},         {ZV_T_SHORT, 1, 0, 0, 0, 0},
      {ZV_T_LONG, 2, 0, -99, 0, 0},          {ZV_T_REAL, 3, 0.5, 0, 0, 3},
      {ZV_T_SHORT, 3, 0, 0, 0, 0},           {ZV_T_SHORT, 3, 0, 256, 0, 3},
      {ZV_T_REAL, 5, 1e-7, 0, 0, 5},         {ZV_T_LONG, 5, 0, 0, 0, 5},
      // A short is the low 16 bits, widened with its sign.
      {ZV_T_SHORT, 1, 0, 0x1FFFF, 0, 2},     {ZV_T_SHORT, 0, 0, 65536, 0, 1},
      // Angles below one turn, a negative one gets a turn added.
      {ZV_T_REAL, 4, -90.0, 0, 0, 0},        {ZV_T_REAL, 4, 360.0, 0, 0, 4},
      {ZV_T_REAL, 4, -400.0, 0, 0, 4},       {ZV_T_SHORT, 4, 0, 359, 0, 0},
      {ZV_T_REAL, 4, 399.9, 0, 2, 0},        {ZV_T_LONG, 4, 0, 400, 2, 4},
      {ZV_T_SHORT, 4, 0, -5, 3, 0},          {ZV_T_SHORT, 4, 0, -7, 3, 4},
      {ZV_T_REAL, 4, 6.3, 0, 3, 4},          {ZV_T_REAL, 4, 1000.0, 0, 1, 0},  // not checkable
      // Unknown rules and types.
      {ZV_T_REAL, 9, -1.0, 0, 0, 0},         {ZV_T_LONG, 9, 0, 1, 0, -1},
      {ZV_T_STRING, 0, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    set_aunits(c.aunits);
    const void* value = c.type == ZV_T_REAL ? static_cast<const void*>(&c.real) : &c.whole;
    EXPECT_EQ(c.expected, zv_value_check(c.type, c.rule, value))
        << "type " << c.type << " rule " << c.rule << " value " << c.real << "/" << c.whole
        << " aunits " << c.aunits;
  }
  EXPECT_EQ(-1, zv_value_check(ZV_T_REAL, 0, nullptr));
}

TEST_F(GetValueTest, RefusedValuesAreAskedAgainWithTheirMessage) {
  struct Case {
    char ask;  // 'd' distance, 'r' real, 'i' integer
    int rule;
    const wchar_t* script;
    double expected;
    const wchar_t* message;
  } cases[] = {
      {'i', 0, L"0\n3\n", 3, L"FOUT: Waarde moet groter dan en ongelijk aan 0 zijn!"},
      {'i', 1, L"-2\n0\n", 0, L"FOUT: Waarde moet groter dan of gelijk aan 0 zijn!"},
      {'i', 5, L"0\n-4\n", -4, L"FOUT: Waarde moet ongelijk aan 0 zijn!"},
      {'r', 0, L"-1.5\n2.5\n", 2.5, L"FOUT: Waarde moet groter dan en ongelijk aan 0.0 zijn!"},
      {'r', 1, L"-1\n0\n", 0, L"FOUT: Waarde moet groter dan of gelijk aan 0.0 zijn!"},
      {'r', 5, L"0\n-0.5\n", -0.5, L"FOUT: Waarde moet ongelijk aan 0.0 zijn!"},
      {'d', 0, L"0\n12\n", 12, L"FOUT: Maat moet groter dan en ongelijk aan 0.0 zijn!"},
      {'d', 1, L"-3\n4\n", 4, L"FOUT: Maat moet groter dan of gelijk aan 0.0 zijn!"},
      {'d', 5, L"0\n0,0\n3,4\n", 5, L"FOUT: Maat moet ongelijk aan 0.0 zijn!"},
  };
  for (const Case& c : cases) {
    arv::transcript_clear();
    arv::input_clear();
    answers(c.script);
    int rc = RTERROR;
    double got = -99;
    if (c.ask == 'i') {
      int32_t v = -99;
      rc = zv_getint_checked(L"Aantal : ", &v, nullptr, static_cast<ZvValueRule>(c.rule), 0);
      got = v;
    } else if (c.ask == 'r') {
      rc = zv_getreal_checked(L"Waarde : ", &got, nullptr, static_cast<ZvValueRule>(c.rule), 0);
    } else {
      rc = zv_getdist_checked(nullptr, L"Afstand : ", &got, nullptr, static_cast<ZvValueRule>(c.rule), 0);
    }
    EXPECT_EQ(RTNORM, rc) << c.message;
    EXPECT_DOUBLE_EQ(c.expected, got) << c.message;
    EXPECT_EQ(1, seen(c.message)) << arv::transcript_text();
  }
  // Codes 1 and 2 stand after a blank line, code 5 right under the prompt.
  arv::transcript_clear();
  answers(L"0\n2\n");
  int32_t v = 0;
  zv_getint_checked(L"Aantal : ", &v, nullptr, ZV_RULE_POSITIVE, 0);
  EXPECT_EQ(1, seen(L"\n\nFOUT: Waarde moet groter dan en ongelijk aan 0 zijn!\n"))
      << arv::transcript_text();
}

TEST_F(GetValueTest, DefaultsAreKeptAndCheckedLikeEntries) {
  int32_t count = 4;
  answers(L"\n");
  EXPECT_EQ(RTNORM, zv_getint_checked(L"Aantal <4> : ", &count, nullptr, ZV_RULE_POSITIVE, 1));
  EXPECT_EQ(4, count);

  // A default that breaks the rule is refused as an entry would be.
  count = 0;
  answers(L"\n6\n");
  EXPECT_EQ(RTNORM, zv_getint_checked(L"Aantal <0> : ", &count, nullptr, ZV_RULE_POSITIVE, 1));
  EXPECT_EQ(6, count);
  EXPECT_EQ(1, seen(L"FOUT: Waarde moet groter dan en ongelijk aan 0 zijn!")) << arv::transcript_text();

  // Without the default flag Enter ends the input.
  double spacing = 150;
  answers(L"\n");
  EXPECT_EQ(RTNONE, zv_getreal_checked(L"Hart op hart : ", &spacing, nullptr, ZV_RULE_POSITIVE, 0));
  EXPECT_EQ(150, spacing);
}

TEST_F(GetValueTest, EnterOrEscAfterARefusedValueLeavesTheValueAsPassed) {
  double spacing = 150;
  answers(L"-20\n\n");
  EXPECT_EQ(RTNONE, zv_getreal_checked(L"Hart op hart : ", &spacing, nullptr, ZV_RULE_POSITIVE, 0));
  EXPECT_EQ(150, spacing);
  EXPECT_EQ(1, seen(L"FOUT: Waarde moet groter dan en ongelijk aan 0.0 zijn!"));

  int32_t count = 3;
  answers(L"0\n^C\n");
  EXPECT_EQ(RTCAN, zv_getint_checked(L"Aantal : ", &count, nullptr, ZV_RULE_POSITIVE, 0));
  EXPECT_EQ(3, count);
}

TEST_F(GetValueTest, KeywordsReturnAtOnce) {
  double dist = 10;
  answers(L"u\n");
  EXPECT_EQ(RTKWORD, zv_getdist_checked(nullptr, L"Afstand [Uit] : ", &dist, L"Uit", ZV_RULE_POSITIVE, 1));
  wchar_t kw[81] = L"";
  acedGetInput(kw);
  EXPECT_STREQ(L"Uit", kw);
  EXPECT_EQ(10, dist);
  // A word that is not offered is refused by the host and asked again.
  answers(L"x\n7\n");
  EXPECT_EQ(RTNORM, zv_getdist_checked(nullptr, L"Afstand : ", &dist, nullptr, ZV_RULE_POSITIVE, 0));
  EXPECT_EQ(7, dist);
}

TEST_F(GetValueTest, AnglesByPointsAndTypedNumbers) {
  struct Case {
    int aunits;
    bool base;  // from (0,0)
    const wchar_t* script;
    int rc;
    double degrees;
  } cases[] = {
      {0, false, L"45\n", RTNORM, 45},
      {0, false, L"0,0\n10,10\n", RTNORM, 45},
      {0, true, L"0,10\n", RTNORM, 90},
      {0, true, L"-10,0\n", RTNORM, 180},
      {0, false, L"-90\n", RTNORM, 270},
      {0, false, L"400\n", RTNORM, 40},
      {2, false, L"100\n", RTNORM, 90},
      {3, false, L"3.14159265358979\n", RTNORM, 180},
      // Degrees/minutes/seconds and surveyor's units read as the host reads
      // them; a plain number there is degrees, never radians.
      {1, false, L"45\n", RTNORM, 45},
      {1, false, L"45d30'\n", RTNORM, 45.5},
      {1, false, L"10d30'36\"\n", RTNORM, 10.51},
      {4, false, L"N45dE\n", RTNORM, 45},
      {4, false, L"S30dW\n", RTNORM, 240},
      {4, false, L"W\n", RTNORM, 180},
      {4, false, L"30\n", RTNORM, 30},
  };
  for (const Case& c : cases) {
    set_aunits(c.aunits);
    arv::input_clear();
    answers(c.script);
    Point3 origin{0, 0, 0};
    double a = -1;
    EXPECT_EQ(c.rc, zv_getangle(c.base ? &origin : nullptr, L"Hoek : ", &a, nullptr)) << c.script;
    EXPECT_NEAR(c.degrees * kDeg, a, 1e-9) << c.script << " aunits " << c.aunits;
  }
}

TEST_F(GetValueTest, WhatIsNoAngle) {
  double a = 1.0;
  answers(L"ab\n90\n");
  EXPECT_EQ(RTNORM, zv_getangle(nullptr, L"Hoek : ", &a, nullptr));
  EXPECT_NEAR(ZV_PI / 2, a, 1e-9);
  EXPECT_EQ(1, seen(L"FOUT: Geef een hoek of twee punten op!"));

  set_aunits(1);
  answers(L"45x\n12\n");  // no notation of the units
  EXPECT_EQ(RTNORM, zv_getangle(nullptr, L"Hoek : ", &a, nullptr));
  EXPECT_NEAR(12 * kDeg, a, 1e-9);
  EXPECT_EQ(2, seen(L"FOUT: Geef een hoek of twee punten op!"));
  set_aunits(0);

  // Two points that coincide.
  answers(L"5,5\n5,5\n");
  EXPECT_EQ(RTERROR, zv_getangle(nullptr, L"Hoek : ", &a, nullptr));
  EXPECT_EQ(ZV_NO_ANGLE, a);

  // No second point, Enter, Esc.
  a = 1.0;
  answers(L"5,5\n\n");
  EXPECT_EQ(RTCAN, zv_getangle(nullptr, L"Hoek : ", &a, nullptr));
  answers(L"\n");
  EXPECT_EQ(RTNONE, zv_getangle(nullptr, L"Hoek : ", &a, nullptr));
  answers(L"^C\n");
  EXPECT_EQ(RTCAN, zv_getangle(nullptr, L"Hoek : ", &a, nullptr));
  EXPECT_EQ(1.0, a);
}

TEST_F(GetValueTest, CallersKeywordComesBackInItsBuffer) {
  wchar_t keywords[81] = L"Uit Terug";
  double a = 1.0;
  answers(L"t\n");
  EXPECT_EQ(RTKWORD, zv_getangle(nullptr, L"Hoek [Referentie/Uit/Terug] : ", &a, keywords));
  EXPECT_STREQ(L"Terug", keywords);
  EXPECT_EQ(1.0, a);
}

TEST_F(GetValueTest, ReferenceAngle) {
  struct Case {
    const wchar_t* script;
    bool base;
    double degrees;
  } cases[] = {
      {L"R\n\n30\n", false, 30},               // Enter: reference 0
      {L"referentie\n10\n5\n", false, 355},    // typed reference and new angle
      {L"R\n0,0\n10,0\n0,10\n", false, 90},    // reference by two points, new from the first
      {L"R\n20\n100,100\n", true, 25},         // the new angle from the caller's base
      {L"R\nxy\n5\n50\n", false, 45},          // a word is refused, the next entry counts
  };
  for (const Case& c : cases) {
    arv::input_clear();
    answers(c.script);
    Point3 base{0, 0, 0};
    double a = -1;
    EXPECT_EQ(RTNORM, zv_getangle(c.base ? &base : nullptr, L"Hoek : ", &a, nullptr)) << c.script;
    EXPECT_NEAR(c.degrees * kDeg, a, 1e-9) << c.script;
  }
  // A cancel at the new angle leaves the caller's angle as it was.
  double a = 1.0;
  answers(L"R\n10\n^C\n");
  EXPECT_EQ(RTCAN, zv_getangle(nullptr, L"Hoek : ", &a, nullptr));
  EXPECT_EQ(1.0, a);
}

const wchar_t kDcl[] =
    L"proef : dialog {\n"
    L"  : edit_box { key = \"waarde\"; }\n"
    L"  : button { key = \"knop\"; label = \"Knop\"; }\n"
    L"  ok_only;\n"
    L"}\n";

TEST_F(GetValueTest, CheckedTileRead) {
  int id = -1;
  ads_hdlg h = nullptr;
  ASSERT_EQ(RTNORM, arv::dcl_load_text(kDcl, L"proef.dcl", &id)) << arv::dcl_last_error();
  ASSERT_EQ(RTNORM, ads_new_dialog(L"proef", id, NULLCB, &h));
  struct Case {
    const wchar_t* text;
    int type;
    int rule;
    int rc;
    double value;  // when rc is 0
  } cases[] = {
      {L"12,5", ZV_T_REAL, 2, -1, 0},  {L"1e3", ZV_T_REAL, 2, -1, 0},
      {L"a b", ZV_T_REAL, 2, -3, 0},   {L"12.5", ZV_T_REAL, 0, 0, 12.5},
      {L"-3", ZV_T_REAL, 1, 2, 0},     {L"300", ZV_T_SHORT, 3, 3, 0},
      {L"+42", ZV_T_LONG, 0, 0, 42},   {L"7.9", ZV_T_SHORT, 0, 0, 7},
      {L"0", ZV_T_LONG, 0, 1, 0},      {L"5", ZV_T_STRING, 0, 1, 0},
  };
  for (const Case& c : cases) {
    ads_set_tile(h, L"waarde", c.text);
    double real = -99;
    int32_t whole = -99;
    void* out = c.type == ZV_T_REAL ? static_cast<void*>(&real) : &whole;
    const ZvValueRule rule = static_cast<ZvValueRule>(c.rule);
    EXPECT_EQ(c.rc, zv_tile_get_checked(h, L"waarde", c.type, rule, out)) << c.text;
    double got = c.type == ZV_T_REAL ? real : whole;
    EXPECT_EQ(c.rc == 0 ? c.value : -99, got) << c.text;  // written only when acceptable
  }
}

int g_active_in_action = -1;
void note_active(ads_callback_packet* cpkt) {
  g_active_in_action = zv_dialog_active();
  ads_done_dialog(cpkt->dialog, 1);
}

TEST_F(GetValueTest, DialogActiveWhileADialogRuns) {
  EXPECT_EQ(0, zv_dialog_active());
  int id = -1;
  ads_hdlg h = nullptr;
  ASSERT_EQ(RTNORM, arv::dcl_load_text(kDcl, L"proef.dcl", &id));
  ASSERT_EQ(RTNORM, ads_new_dialog(L"proef", id, NULLCB, &h));
  ads_action_tile(h, L"knop", note_active);
  answers(L"@press knop\n");
  int status = 0;
  ads_start_dialog(h, &status);
  EXPECT_EQ(1, g_active_in_action);
  EXPECT_EQ(0, zv_dialog_active());
}

TEST_F(GetValueTest, ColourIndexAsRgb) {
  EXPECT_EQ(0x0000FF, zv_aci_to_rgb(1));  // red in the low byte
  EXPECT_EQ(0xFFFFFF, zv_aci_to_rgb(7));
  EXPECT_EQ(0, zv_aci_to_rgb(256));
  EXPECT_EQ(0, zv_aci_to_rgb(-1));
}

}  // namespace
