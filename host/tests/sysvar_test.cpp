// System variables: types, read-only and range checks, per-drawing values,
// the drawing's check hook, the DXF header access and the "Enter new value"
// dialogue at the command line.
#include "arx/acedads.h"
#include "arx/docman.h"
#include "arx/sysvars.h"
#include "platform/clock.h"
#include "platform/dochost.h"
#include "host_fixture.h"

#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using Sysvars = HostSession;

resbuf value(int type) {
  resbuf rb{};
  rb.restype = static_cast<short>(type);
  return rb;
}

std::wstring getString(const wchar_t* name) {
  resbuf rb{};
  if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSTR) return L"<none>";
  std::wstring s = rb.resval.rstring;
  std::free(rb.resval.rstring);
  return s;
}

int getShort(const wchar_t* name) {
  resbuf rb{};
  EXPECT_EQ(acedGetVar(name, &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTSHORT);
  return rb.resval.rint;
}

TEST_F(Sysvars, DefaultsHaveTheHostsTypes) {
  struct Case { const wchar_t* name; int type; };
  const Case cases[] = {{L"CMDECHO", RTSHORT}, {L"acadver", RTSTR}, {L"DIMSCALE", RTREAL},
                        {L"LIMMAX", RTPOINT}, {L"UCSXDIR", RT3DPOINT}, {L"CDATE", RTREAL},
                        {L"LASTPOINT", RT3DPOINT}, {L"CLAYER", RTSTR}};
  for (const auto& c : cases) {
    resbuf rb{};
    ASSERT_EQ(acedGetVar(c.name, &rb), RTNORM) << std::string(c.name, c.name + std::wcslen(c.name));
    EXPECT_EQ(rb.restype, c.type);
    if (rb.restype == RTSTR) std::free(rb.resval.rstring);
  }
  EXPECT_EQ(getString(L"ACADVER"), L"24.0s");
  EXPECT_EQ(getString(L"DWGNAME"), L"Drawing1.dwg");
  std::wstring prefix = getString(L"DWGPREFIX");
  EXPECT_EQ(prefix.back(), L'\\');
  EXPECT_EQ(getShort(L"DWGTITLED"), 0);
  resbuf rb{};
  EXPECT_EQ(acedGetVar(L"NOSUCHVAR", &rb), RTERROR);
  resbuf cdate{};
  acedGetVar(L"CDATE", &cdate);
  EXPECT_GT(cdate.resval.rreal, 20200101.0);  // YYYYMMDD.HHMMSS
}

TEST_F(Sysvars, SettingChecksTypeRangeAndReadOnly) {
  struct Case {
    const wchar_t* name;
    resbuf rb;
    int expect;
    int errnoAfter;  // -1: not looked at
  };
  resbuf shortZero = value(RTSHORT);
  resbuf shortTwo = value(RTSHORT);
  shortTwo.resval.rint = 2;
  resbuf real = value(RTREAL);
  real.resval.rreal = 2.5;
  resbuf realZero = value(RTREAL);
  resbuf longVal = value(RTLONG);
  longVal.resval.rlong = 100;
  resbuf text = value(RTSTR);
  text.resval.rstring = const_cast<wchar_t*>(L"x");
  const Case cases[] = {
      {L"CMDECHO", shortZero, RTNORM, -1}, {L"CMDECHO", shortTwo, RTERROR, 22},  // range 0..1
      {L"CMDECHO", real, RTERROR, -1},     {L"CMDECHO", text, RTERROR, -1},      // wrong types
      {L"DIMSCALE", real, RTNORM, -1},     {L"DIMSCALE", shortTwo, RTNORM, -1},  // an integer is a number
      {L"DIMSCALE", text, RTERROR, -1},    {L"LTSCALE", realZero, RTERROR, 21},  // must be positive
      {L"OSMODE", longVal, RTNORM, -1},    {L"ACADVER", text, RTERROR, 20},      // read-only
      {L"CMDNAMES", text, RTERROR, 20},    {L"UNDOCTL", shortZero, RTERROR, 20},
      {L"NOSUCHVAR", shortZero, RTERROR, -1},
  };
  for (const auto& c : cases) {
    std::string label(c.name, c.name + std::wcslen(c.name));
    EXPECT_EQ(acedSetVar(c.name, &c.rb), c.expect) << label;
    if (c.errnoAfter >= 0) {
      EXPECT_EQ(getShort(L"ERRNO"), c.errnoAfter) << label;
    }
  }
  EXPECT_EQ(getShort(L"CMDECHO"), 0);
  resbuf rb{};
  acedGetVar(L"DIMSCALE", &rb);
  EXPECT_DOUBLE_EQ(rb.resval.rreal, 2.0);
  EXPECT_EQ(getShort(L"OSMODE"), 100);
  EXPECT_EQ(getString(L"ACADVER"), L"24.0s");
}

TEST_F(Sysvars, DrawingVariablesLiveWithTheirDocument) {
  AcApDocument* first = curDoc();
  resbuf s = value(RTREAL);
  s.resval.rreal = 50;
  ASSERT_EQ(acedSetVar(L"DIMSCALE", &s), RTNORM);
  resbuf echo = value(RTSHORT);
  ASSERT_EQ(acedSetVar(L"CMDECHO", &echo), RTNORM);
  AcApDocument* second = arv::host_new_drawing();
  EXPECT_NE(first->serial(), second->serial());
  EXPECT_EQ(getString(L"DWGNAME"), L"Drawing2.dwg");
  resbuf rb{};
  acedGetVar(L"DIMSCALE", &rb);
  EXPECT_DOUBLE_EQ(rb.resval.rreal, 1.0);   // the new drawing's own default
  EXPECT_EQ(getShort(L"CMDECHO"), 0);        // the session's setting stays
  uint64_t closed = second->serial();
  ASSERT_TRUE(arv::host_close_drawing());
  EXPECT_EQ(curDoc(), first);
  acedGetVar(L"DIMSCALE", &rb);
  EXPECT_DOUBLE_EQ(rb.resval.rreal, 50.0);
  // A later document never gets a closed document's identity.
  EXPECT_GT(arv::host_new_drawing()->serial(), closed);
}

bool refuseLayer(AcDbDatabase*, const std::wstring& name, const arv::SysVarValue& v, std::wstring& msg) {
  if (name == L"CLAYER" && v.s == L"GEEN") {
    msg = L"Layer not found.";
    return false;
  }
  return true;
}

TEST_F(Sysvars, TheDrawingMayRefuseAValue) {
  arv::sysvar_set_validator(refuseLayer);
  resbuf rb = value(RTSTR);
  rb.resval.rstring = const_cast<wchar_t*>(L"GEEN");
  EXPECT_EQ(acedSetVar(L"CLAYER", &rb), RTERROR);
  EXPECT_EQ(getString(L"CLAYER"), L"0");
  rb.resval.rstring = const_cast<wchar_t*>(L"WAND");
  EXPECT_EQ(acedSetVar(L"CLAYER", &rb), RTNORM);
  EXPECT_EQ(getString(L"CLAYER"), L"WAND");
  arv::sysvar_set_validator(nullptr);
}

TEST_F(Sysvars, HeaderValuesReadBeforeTheDocumentExistGoWithIt) {
  AcDbDatabase* db = arv::db_create_new();
  arv::drawing_header_begin(db);
  arv::SysVarValue v;
  v.type = RTSHORT;  // a short read for a real variable is converted
  v.i = 25;
  EXPECT_TRUE(arv::drawing_header_set(db, L"$DIMSCALE", v));
  v.type = RTSTR;
  v.s = L"BOUW";
  EXPECT_TRUE(arv::drawing_header_set(db, L"$CLAYER", v));
  EXPECT_FALSE(arv::drawing_header_set(db, L"$CMDECHO", v));  // not saved in drawings
  arv::host_adopt_drawing(db, "");
  EXPECT_EQ(getString(L"CLAYER"), L"BOUW");
  bool sawScale = false;
  for (const auto& h : arv::drawing_header_vars(nullptr)) {
    if (h.name == L"DIMSCALE") {
      sawScale = true;
      EXPECT_EQ(h.group, 40);
      EXPECT_DOUBLE_EQ(h.value.r, 25.0);
    }
    EXPECT_NE(h.name, L"CMDECHO");
  }
  EXPECT_TRUE(sawScale);
  // A drawing read again starts from the defaults.
  arv::drawing_header_begin(db);
  EXPECT_EQ(getString(L"CLAYER"), L"0");
}

TEST_F(Sysvars, TypingANameAsksForTheNewValue) {
  fresh();
  arv::host_run_script(L"cmdecho 0\nDIMSCALE x 7.5\nSETVAR limmax 100,200\nCMDNAMES\nOSMODE\n\nclayer\nWAND\n");
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"Command: cmdecho\nEnter new value for CMDECHO <1>: 0\n")) << std::string(t.begin(), t.end());
  EXPECT_TRUE(has(t, L"Enter new value for DIMSCALE <1.0000>: x\nRequires numeric value.\n"
                     L"Enter new value for DIMSCALE <1.0000>: 7.5\n"));
  EXPECT_TRUE(has(t, L"Enter variable name or [?]: limmax\nEnter new value for LIMMAX <420.0000,297.0000>: 100,200"));
  EXPECT_TRUE(has(t, L"CMDNAMES = \"\" (read only)"));
  EXPECT_TRUE(has(t, L"Enter new value for OSMODE <4133>: \n"));
  EXPECT_TRUE(has(t, L"Enter new value for CLAYER <\"0\">: WAND"));
  EXPECT_EQ(getShort(L"CMDECHO"), 0);
  resbuf rb{};
  acedGetVar(L"LIMMAX", &rb);
  EXPECT_DOUBLE_EQ(rb.resval.rpoint[1], 200.0);
}

// What the host keeps of a drawing beyond its header: snap and grid in the
// current viewport, the current colour, the draw order setting and the
// layout that was current (TILEMODE 0) come back when the drawing is opened
// again.
TEST_F(Sysvars, SnapGridAndCurrentLayoutComeBackWithTheDrawing) {
  char tmpl[] = "/tmp/arv_sysvar_XXXXXX";
  std::string dir = mkdtemp(tmpl);
  arv::host_run_script(L"SNAPUNIT 10,10\nGRIDUNIT 25,5\nGRIDMODE 1\nCTAB Layout1\n");
  EXPECT_EQ(getString(L"CTAB"), L"Layout1");
  EXPECT_EQ(getShort(L"TILEMODE"), 0);
  // A drawing that never changed the colour or the draw order writes
  // neither into its header.
  ASSERT_TRUE(arv::host_save_drawing(dir + "/plain.dxf"));
  {
    std::ifstream in(dir + "/plain.dxf");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("$CECOLOR"), std::string::npos);
    EXPECT_EQ(text.find("$SORTENTS"), std::string::npos);
  }
  arv::host_run_script(L"SNAPUNIT 7.5,2.5\nCECOLOR 3\nSORTENTS 97\n");
  ASSERT_TRUE(arv::host_save_drawing(dir + "/a.dxf"));
  arv::host_new_drawing();
  EXPECT_EQ(getString(L"CTAB"), L"Model");
  ASSERT_NE(arv::host_open_drawing(dir + "/a.dxf"), nullptr);
  resbuf rb{};
  ASSERT_EQ(acedGetVar(L"SNAPUNIT", &rb), RTNORM);
  EXPECT_DOUBLE_EQ(rb.resval.rpoint[0], 7.5);
  EXPECT_DOUBLE_EQ(rb.resval.rpoint[1], 2.5);
  ASSERT_EQ(acedGetVar(L"GRIDUNIT", &rb), RTNORM);
  EXPECT_DOUBLE_EQ(rb.resval.rpoint[0], 25);
  EXPECT_EQ(getShort(L"GRIDMODE"), 1);
  EXPECT_EQ(getString(L"CECOLOR"), L"3");
  // A colour typed by its name is kept by its number.
  arv::host_run_script(L"CECOLOR red\n");
  ASSERT_TRUE(arv::host_save_drawing(dir + "/b.dxf"));
  arv::host_new_drawing();
  ASSERT_NE(arv::host_open_drawing(dir + "/b.dxf"), nullptr);
  EXPECT_EQ(getString(L"CECOLOR"), L"1");
  EXPECT_EQ(getShort(L"SORTENTS"), 97);
  EXPECT_EQ(getShort(L"TILEMODE"), 0);
  EXPECT_EQ(getString(L"CTAB"), L"Layout1");
  EXPECT_EQ(getShort(L"CVPORT"), 1);
  // Back to the model by hand.
  arv::host_run_script(L"CTAB Model\n");
  EXPECT_EQ(getShort(L"TILEMODE"), 1);
  EXPECT_EQ(getString(L"CTAB"), L"Model");
  std::string rm = "rm -rf '" + dir + "'";
  EXPECT_EQ(std::system(rm.c_str()), 0);
}

// Under the fixed clock two readings of CDATE (or DATE) in a row differ:
// modules take them as unique stamps.
TEST_F(Sysvars, FixedClockGivesEveryDateReadingItsOwnValue) {
  ASSERT_TRUE(arv::clock_use_fixed(std::wstring(L"2026-12-14 10:00")));
  for (const wchar_t* name : {L"CDATE", L"DATE"}) {
    resbuf a{}, b{};
    ASSERT_EQ(acedGetVar(name, &a), RTNORM);
    ASSERT_EQ(acedGetVar(name, &b), RTNORM);
    EXPECT_NE(a.resval.rreal, b.resval.rreal) << std::string(name, name + 4);
  }
  arv::clock_use_real();
}

}  // namespace
