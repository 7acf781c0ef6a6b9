// The legacy DIM mode as the modules drive it (ROTATED, CONTINUE,
// ORDINATE, SAVE/RESTORE with the overwrite question, DIMBLK, UPDATE,
// EXIT), DIMSTYLE, and the DIMENSION entities with their blocks.
#include "cmd_test_util.h"

#include "arx/sysvars.h"

#include <array>
#include <cmath>
#include <vector>

namespace {
void set_var(const wchar_t* name, int type, double v, const wchar_t* s = nullptr) {
  resbuf rb;
  rb.restype = static_cast<short>(type);
  if (type == RTSHORT) rb.resval.rint = static_cast<short>(v);
  else if (type == RTREAL) rb.resval.rreal = v;
  else rb.resval.rstring = const_cast<wchar_t*>(s);
  acedSetVar(name, &rb);
}
double get_real(const wchar_t* name) {
  resbuf rb;
  acedGetVar(name, &rb);
  return rb.resval.rreal;
}
std::wstring get_str(const wchar_t* name) {
  resbuf rb;
  acedGetVar(name, &rb);
  std::wstring s = rb.resval.rstring;
  free(rb.resval.rstring);
  return s;
}
}  // namespace

TEST_F(CmdTest, RotatedAndContinuedDimensions) {
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_ROTATE", RTREAL, 0.0, RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT,
                (const double*)Pt(100, 0), RT3DPOINT, (const double*)Pt(0, 20), RTSTR, L"s=<>", RTSTR, L"_CONT",
                RT3DPOINT, (const double*)Pt(250, 0), RTSTR, L"", RTSTR, L"_EXIT"),
            RTNORM);
  auto e = entities();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(text(e[0], 0), L"DIMENSION");
  EXPECT_EQ(text(e[0], 1), L"s=<>");
  EXPECT_DOUBLE_EQ(real(e[0], 42), 100.0);
  EXPECT_DOUBLE_EQ(pt(e[0], 10)[1], 20.0);  // on the dimension line
  EXPECT_DOUBLE_EQ(real(e[1], 42), 150.0);  // continued from the previous second point
  EXPECT_DOUBLE_EQ(pt(e[1], 13)[0], 100.0);
  // The block shows the measurement in the text.
  std::wstring block = text(e[0], 2);
  ASSERT_EQ(block.rfind(L"*D", 0), 0u);
  resbuf* b = acdbTblSearch(L"BLOCK", block.c_str(), 0);
  ASSERT_NE(b, nullptr);
  ads_name part;
  ads_name_set(find(b, -2)->resval.rlname, part);
  acutRelRb(b);
  bool text_found = false;
  do {
    resbuf* l = acdbEntGet(part);
    if (text(l, 0) == L"TEXT") {
      EXPECT_EQ(text(l, 1), L"s=100");  // DIMDEC 2, trailing zeros suppressed (DIMZIN 8)
      text_found = true;
    }
    acutRelRb(l);
  } while (acdbEntNext(part, part) == RTNORM);
  EXPECT_TRUE(text_found);
  release(e);
  // As the module test command sends it: "_Rotate" with the angle as a real.
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_Rotate", RTREAL, 90.0, RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT,
                (const double*)Pt(0, 40), RT3DPOINT, (const double*)Pt(-10, 0), RTSTR, L"", RTSTR, L"_EXIT"),
            RTNORM);
  resbuf* l = last();
  EXPECT_NEAR(real(l, 50), M_PI / 2, 1e-12);
  EXPECT_DOUBLE_EQ(real(l, 42), 40.0);
  acutRelRb(l);
}

TEST_F(CmdTest, OrdinateDimensions) {
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_ORDINATE", RT3DPOINT, (const double*)Pt(30, 0), RTSTR, L"_X", RT3DPOINT,
                (const double*)Pt(30, 10), RTSTR, L"", RTSTR, L"_EXIT"),
            RTNORM);
  resbuf* l = last();
  EXPECT_EQ(num(l, 70) & 0x47, 0x46);  // ordinate, X type
  EXPECT_DOUBLE_EQ(real(l, 42), 30.0);
  acutRelRb(l);
}

class DimInUcs : public CmdTest {
 protected:
  // The TEXT of the block of the newest dimension (null when none; the
  // caller releases).
  resbuf* dim_text_entity() {
    resbuf* l = last();
    std::wstring block = l ? text(l, 2) : L"";
    acutRelRb(l);
    resbuf* b = acdbTblSearch(L"BLOCK", block.c_str(), 0);
    if (!b) return nullptr;
    ads_name part;
    ads_name_set(find(b, -2)->resval.rlname, part);
    acutRelRb(b);
    do {
      resbuf* e = acdbEntGet(part);
      if (text(e, 0) == L"TEXT") return e;
      acutRelRb(e);
    } while (acdbEntNext(part, part) == RTNORM);
    return nullptr;
  }
  std::wstring dim_text() {
    resbuf* e = dim_text_entity();
    std::wstring t = text(e, 1);
    acutRelRb(e);
    return t;
  }
  // The angle of the text in the block of the newest dimension (-1 without).
  double dim_text_angle() {
    resbuf* e = dim_text_entity();
    double angle = e ? real(e, 50) : -1;
    acutRelRb(e);
    return angle;
  }
};

// Texts are read in the UCS the dimensions are drawn in: one upright there
// stays as it is, whatever its angle in the world; one upside down there is
// turned over; an ordinate's text lies along the UCS's X axis.
TEST_F(DimInUcs, DimensionTextsReadableInTheUcs) {
  ASSERT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, L"_Z", RTREAL, 30.0), RTNORM);
  struct Case {
    double ucsAngle;  // the dimension line's angle in the UCS
    double textDeg;   // its text's angle in the world
  } cases[] = {{90, 120}, {0, 30}, {180, 30}, {270, 120}, {-80, 310}};
  for (const Case& c : cases) {
    ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_ROTATE", RTREAL, c.ucsAngle, RT3DPOINT, (const double*)Pt(0, 0),
                  RT3DPOINT, (const double*)Pt(0, 100), RT3DPOINT, (const double*)Pt(-20, 0), RTSTR, L"",
                  RTSTR, L"_EXIT"),
              RTNORM);
    EXPECT_NEAR(dim_text_angle(), c.textDeg * M_PI / 180, 1e-9) << c.ucsAngle;
  }
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_ORDINATE", RT3DPOINT, (const double*)Pt(0, 50), RTSTR, L"_Y", RT3DPOINT,
                (const double*)Pt(20, 50), RTSTR, L"", RTSTR, L"_EXIT"),
            RTNORM);
  EXPECT_NEAR(dim_text_angle(), M_PI / 6, 1e-9);
}

class DimText : public DimInUcs {
 protected:
  // Sets "NAME=VALUE NAME=VALUE ..." as typed at the command line (a value
  // runs to the next blank); false with the refused one named.
  ::testing::AssertionResult set_vars(const std::wstring& settings) {
    size_t at = 0;
    while (at < settings.size()) {
      size_t end = settings.find(L' ', at);
      std::wstring item = settings.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
      at = end == std::wstring::npos ? settings.size() : end + 1;
      size_t eq = item.find(L'=');
      std::wstring name = item.substr(0, eq), value = item.substr(eq + 1);
      arv::SysVarValue v;
      if (!arv::sysvar_parse(arv::sysvar_type(name), value, v) || arv::sysvar_set(name, v) != RTNORM)
        return ::testing::AssertionFailure() << "refused: " << std::string(item.begin(), item.end());
    }
    return ::testing::AssertionSuccess();
  }
  // The text of a rotated dimension `length` long with the override `over`.
  std::wstring measured(double length, const wchar_t* over = L"") {
    if (cmd(RTSTR, L"_.DIM", RTSTR, L"_ROT", RTREAL, 0.0, RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT,
            (const double*)Pt(length, 0), RT3DPOINT, (const double*)Pt(0, 20), RTSTR, over, RTSTR, L"_EXIT") != RTNORM)
      return L"(no dimension)";
    return dim_text();
  }
};

// The measured value in a dimension's text follows the DIM variables as
// the host writes it: DIMZIN's zeros (decimal, and feet and inches), the
// unit notations, DIMRND on the scaled value, DIMLFAC, DIMPOST and the
// alternate units in brackets. Each row starts from a new drawing's
// settings (the metric ones: DIMDEC 2, DIMZIN 8).
TEST_F(DimText, MeasurementsWrittenAsTheDimVariablesSay) {
  struct Row {
    const wchar_t* settings;
    double length;
    const wchar_t* over;
    const wchar_t* shown;
  } rows[] = {
      {L"", 1500, L"", L"1500"},
      {L"", 1234.567, L"", L"1234.57"},
      {L"", 0.5, L"", L"0.5"},
      {L"DIMZIN=0 DIMDEC=4", 12.5, L"", L"12.5000"},
      {L"DIMZIN=4 DIMDEC=4", 0.5, L"", L".5000"},
      {L"DIMZIN=12 DIMDEC=4", 0.5, L"", L".5"},
      {L"DIMZIN=0", 0.125, L"", L"0.13"},  // a half rounds up
      {L"DIMZIN=0 DIMDEC=0", 2.5, L"", L"3"},
      // DIMRND rounds the scaled value; DIMLFAC does not scale DIMRND.
      {L"DIMRND=25", 1512, L"", L"1500"},
      {L"DIMRND=0.25 DIMZIN=0", 10.13, L"", L"10.25"},
      {L"DIMLFAC=2 DIMRND=5", 1502, L"", L"3005"},
      {L"DIMLFAC=0.001 DIMDEC=3 DIMZIN=0", 1500, L"", L"1.500"},
      {L"DIMLFAC=-2", 1500, L"", L"1500"},  // a paper-space factor: model space uses 1
      // Feet and decimal inches; bits 0 and 1 keep zero feet and zero inches.
      {L"DIMLUNIT=3 DIMZIN=0", 15.5, L"", L"1'-3.50\""},
      {L"DIMLUNIT=3 DIMZIN=8", 15.5, L"", L"1'-3.5\""},
      {L"DIMLUNIT=3 DIMZIN=0", 6, L"", L"6.00\""},
      {L"DIMLUNIT=3 DIMZIN=0", 12, L"", L"1'"},
      {L"DIMLUNIT=3 DIMZIN=1", 12, L"", L"1'-0.00\""},
      {L"DIMLUNIT=3 DIMZIN=2", 6, L"", L"0'-6.00\""},
      {L"DIMLUNIT=3 DIMZIN=2", 12, L"", L"1'"},
      {L"DIMLUNIT=3 DIMZIN=3", 6, L"", L"6.00\""},
      {L"DIMLUNIT=3 DIMZIN=3", 12, L"", L"1'-0.00\""},
      {L"DIMLUNIT=3 DIMZIN=0", 11.999, L"", L"1'"},
      // Feet and fractional inches (1/8 at DIMDEC 3), and plain fractions.
      {L"DIMLUNIT=4 DIMDEC=3 DIMZIN=0", 15.5, L"", L"1'-3 1/2\""},
      {L"DIMLUNIT=4 DIMDEC=3 DIMZIN=0", 0.375, L"", L"3/8\""},
      {L"DIMLUNIT=4 DIMDEC=3 DIMZIN=1", 0.375, L"", L"0'-0 3/8\""},
      {L"DIMLUNIT=4 DIMDEC=3 DIMZIN=0", 24, L"", L"2'"},
      {L"DIMLUNIT=4 DIMDEC=3 DIMZIN=1", 24, L"", L"2'-0\""},
      {L"DIMLUNIT=5 DIMDEC=2", 15.5, L"", L"15 1/2"},
      {L"DIMLUNIT=5 DIMDEC=2", 0.26, L"", L"1/4"},
      {L"DIMLUNIT=1 DIMZIN=0", 1500, L"", L"1.50E+03"},
      {L"DIMLUNIT=1", 1500, L"", L"1.5E+03"},
      // Prefix and suffix; an override keeps its words round the value.
      {L"DIMPOST=mm", 1500, L"", L"1500mm"},
      {L"DIMPOST=L=<>mm", 1500, L"", L"L=1500mm"},
      {L"", 1500, L"<>+", L"1500+"},
      {L"", 1500, L"VAR", L"VAR"},
      // Alternate units: the scaled, unrounded value times DIMALTF, in
      // brackets after the text, or where "[]" stands.
      {L"DIMALT=1 DIMALTD=2", 1500, L"", L"1500[59.10]"},
      {L"DIMALT=1 DIMALTD=2 DIMAPOST=<>\"", 1500, L"<>+", L"1500+[59.10\"]"},
      {L"DIMALT=1 DIMALTD=1 DIMRND=100", 1540, L"", L"1500[60.7]"},
      {L"DIMALT=1 DIMALTD=2 DIMALTF=0.1 DIMALTZ=8", 1500, L"<> ([])", L"1500 (150)"},
      {L"DIMALT=1 DIMALTF=0.001 DIMALTD=3 DIMALTZ=4", 500, L"", L"500[.500]"},
      {L"DIMALT=1 DIMALTF=1 DIMALTU=4 DIMALTD=1 DIMALTZ=0 DIMLUNIT=3 DIMZIN=8", 18.5, L"",
       L"1'-6.5\"[1'-6 1/2\"]"},
  };
  for (const Row& r : rows) {
    TearDown();
    SetUp();
    ASSERT_TRUE(set_vars(r.settings));
    EXPECT_EQ(measured(r.length, r.over), r.shown) << std::string(r.settings, r.settings + wcslen(r.settings))
                                                    << " length " << r.length;
  }
}

// An ordinate dimension shows the distance from the datum without a sign,
// so a level mark's own sign character is the only one; the question for
// its text offers the same value.
TEST_F(DimText, OrdinatesShowTheDistanceFromTheDatum) {
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_ORDINATE", RT3DPOINT, (const double*)Pt(10, -300), RTSTR, L"_Y", RT3DPOINT,
                (const double*)Pt(30, -300), RTSTR, L"<>-", RTSTR, L"_EXIT"),
            RTNORM);
  EXPECT_EQ(dim_text(), L"300-");
  EXPECT_TRUE(transcript_has(L"Dimension text <300>: "));
  resbuf* l = last();
  EXPECT_DOUBLE_EQ(real(l, 42), -300.0);  // the stored measurement keeps its sign
  acutRelRb(l);
}

TEST_F(CmdTest, DimSaveRestoreAndTheOverwriteQuestion) {
  set_var(L"DIMTXT", RTREAL, 3.5);
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_SAVE", RTSTR, L"ZVDIM", RTSTR, L"_EXIT"), RTNORM);
  EXPECT_EQ(get_str(L"DIMSTYLE"), L"ZVDIM");
  set_var(L"DIMTXT", RTREAL, 5.0);
  // The style exists: "_Y" answers the question (EXPERT 0).
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_SAVE", RTSTR, L"ZVDIM", RTSTR, L"_Y", RTSTR, L"_EXIT"), RTNORM);
  set_var(L"DIMTXT", RTREAL, 1.0);
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_RESTORE", RTSTR, L"ZVDIM", RTSTR, L"_EXIT"), RTNORM);
  EXPECT_DOUBLE_EQ(get_real(L"DIMTXT"), 5.0);
  // EXPERT 5 leaves the question out; a "_Y" sent all the same reaches the
  // "Dim:" prompt, which reports it and goes on, as the host's DIM mode does.
  set_var(L"EXPERT", RTSHORT, 5);
  set_var(L"DIMTXT", RTREAL, 7.0);
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_SAVE", RTSTR, L"ZVDIM", RTSTR, L"_Y", RTSTR, L"_EXIT"), RTNORM);
  EXPECT_TRUE(transcript_has(L"Unknown dimensioning command: _Y"));
  set_var(L"DIMTXT", RTREAL, 1.0);
  ASSERT_EQ(cmd(RTSTR, L"_.DIMSTYLE", RTSTR, L"_RESTORE", RTSTR, L"ZVDIM"), RTNORM);
  EXPECT_DOUBLE_EQ(get_real(L"DIMTXT"), 7.0);
  EXPECT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_RESTORE", RTSTR, L"NOPE", RTSTR, L"_EXIT"), RTERROR);
}

TEST_F(CmdTest, DimblkAndUpdate) {
  arv::host_run_script(L"CIRCLE 0,0 1\n");
  ASSERT_EQ(cmd(RTSTR, L"_.BLOCK", RTSTR, L"PIJL", RT3DPOINT, (const double*)Pt(0, 0), RTSTR, L"L", RTSTR, L""), RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_DIMBLK", RTSTR, L"PIJL", RTSTR, L"_EXIT"), RTNORM);
  EXPECT_EQ(get_str(L"DIMBLK"), L"PIJL");
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_DIMBLK", RTSTR, L".", RTSTR, L"_EXIT"), RTNORM);
  EXPECT_EQ(get_str(L"DIMBLK"), L"");
  EXPECT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_DIMBLK", RTSTR, L"GEEN", RTSTR, L"_EXIT"), RTERROR);
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_ROT", RTREAL, 0.0, RTSTR, L"0,0", RTSTR, L"10,0", RTSTR, L"0,5", RTSTR, L"",
                RTSTR, L"_EXIT"),
            RTNORM);
  std::wstring h = handle_of_last();
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_SAVE", RTSTR, L"NIEUW", RTSTR, L"_EXIT"), RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_UPD", RTSTR, h.c_str(), RTSTR, L"", RTSTR, L"_exit"), RTNORM);
  resbuf* l = last();
  EXPECT_EQ(text(l, 3), L"NIEUW");
  acutRelRb(l);
}

// Every dimension style record holds every dimension variable, the default
// "Standard" too; restoring one sets all of them, whichever way.
TEST_F(CmdTest, StylesHoldAndRestoreEveryVariable) {
  ads_name rec;
  ASSERT_EQ(acdbTblObjName(L"DIMSTYLE", L"Standard", rec), RTNORM);
  resbuf* standard = acdbEntGet(rec);
  ASSERT_NE(standard, nullptr);
  for (const arv::DimStyleVar& v : arv::dimstyle_values())
    EXPECT_NE(find(standard, v.code), nullptr) << v.name;
  EXPECT_NE(find(standard, 340), nullptr);  // its text style
  acutRelRb(standard);

  struct Row {
    const wchar_t* var;
    int type;
    double changed;
  } rows[] = {{L"DIMTXT", RTREAL, 7}, {L"DIMGAP", RTREAL, 2}, {L"DIMTAD", RTSHORT, 0},
              {L"DIMDEC", RTSHORT, 0}, {L"DIMCLRT", RTSHORT, 3}, {L"DIMLFAC", RTREAL, 0.5}};
  set_var(L"EXPERT", RTSHORT, 5);
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_SAVE", RTSTR, L"BASIS", RTSTR, L"_EXIT"), RTNORM);
  for (const wchar_t* restore : {L"_.DIM", L"_.DIMSTYLE"}) {
    for (const Row& r : rows) set_var(r.var, r.type, r.changed);
    if (std::wstring(restore) == L"_.DIM")
      ASSERT_EQ(cmd(RTSTR, restore, RTSTR, L"_RESTORE", RTSTR, L"Standard", RTSTR, L"_EXIT"), RTNORM);
    else
      ASSERT_EQ(cmd(RTSTR, restore, RTSTR, L"_R", RTSTR, L"Standard"), RTNORM);
    for (const Row& r : rows) {
      arv::SysVarValue now, dflt;
      ASSERT_TRUE(arv::sysvar_get(r.var, now));
      ASSERT_TRUE(arv::sysvar_default(r.var, dflt));
      EXPECT_EQ(now.r, dflt.r) << restore << " " << r.var;
      EXPECT_EQ(now.i, dflt.i) << restore << " " << r.var;
    }
    EXPECT_EQ(get_str(L"DIMTXSTY"), L"Standard") << restore;
  }
}

// A record made without a text style (as a foreign drawing may hold one)
// leaves DIMTXSTY on "Standard", and dimensions keep their text; a text
// style that is gone fails the dimension command instead of making a
// dimension without text.
TEST_F(CmdTest, DimensionsKeepTheirText) {
  resbuf* rec = acutBuildList(RTDXF0, L"DIMSTYLE", 2, L"KAAL", 70, 0, 140, 4.0, 0);
  ASSERT_EQ(acdbEntMake(rec), RTNORM);
  acutRelRb(rec);
  ASSERT_EQ(cmd(RTSTR, L"_.DIMSTYLE", RTSTR, L"_R", RTSTR, L"KAAL"), RTNORM);
  EXPECT_EQ(get_str(L"DIMTXSTY"), L"Standard");
  EXPECT_DOUBLE_EQ(get_real(L"DIMTXT"), 4.0);
  EXPECT_DOUBLE_EQ(get_real(L"DIMASZ"), 2.5);  // the default of a missing group
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_ROT", RTREAL, 0.0, RTSTR, L"0,0", RTSTR, L"10,0", RTSTR, L"0,5", RTSTR, L"",
                RTSTR, L"_EXIT"),
            RTNORM);
  resbuf* dim = last();
  ads_name blk;
  resbuf* b = acdbTblSearch(L"BLOCK", text(dim, 2).c_str(), 0);
  ASSERT_NE(b, nullptr);
  int texts = 0;
  ads_name_set(find(b, -2)->resval.rlname, blk);
  do {
    resbuf* l = acdbEntGet(blk);
    texts += text(l, 0) == L"TEXT";
    acutRelRb(l);
  } while (acdbEntNext(blk, blk) == RTNORM);
  EXPECT_EQ(texts, 1);
  acutRelRb(b);
  acutRelRb(dim);

  arv::SysVarValue gone;
  gone.type = RTSTR;
  gone.s = L"WEG";
  ASSERT_TRUE(arv::sysvar_set_internal(L"DIMTXSTY", gone));
  EXPECT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_ROT", RTREAL, 0.0, RTSTR, L"0,20", RTSTR, L"10,20", RTSTR, L"0,25", RTSTR,
                L"", RTSTR, L"_EXIT"),
            RTERROR);
  EXPECT_EQ(types(), L"DIMENSION");
  // An update that cannot make the text fails too and keeps the dimension.
  std::wstring h = handle_of_last();
  resbuf* before = last();
  EXPECT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_UPD", RTSTR, h.c_str(), RTSTR, L"", RTSTR, L"_EXIT"), RTERROR);
  resbuf* after = last();
  EXPECT_EQ(text(after, 2), text(before, 2));
  acutRelRb(before);
  acutRelRb(after);
}

// Built-in arrowheads are taken by DIMBLK, DIMBLK1 and DIMBLK2 in the DIM
// mode and by setvar alike; a saved style refers to them through their
// blocks and gives them back on restore.
TEST_F(CmdTest, BuiltInArrowheads) {
  set_var(L"EXPERT", RTSHORT, 5);
  struct Row {
    const wchar_t* var;
    const wchar_t* value;
  } rows[] = {{L"DIMBLK", L"_DOT"}, {L"DIMBLK1", L"_OBLIQUE"}, {L"DIMBLK2", L"_ARCHTICK"}, {L"DIMBLK", L"_NONE"}};
  for (const Row& r : rows) {
    ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, (std::wstring(L"_") + r.var).c_str(), RTSTR, r.value, RTSTR, L"_EXIT"),
              RTNORM)
        << r.var << " " << r.value;
    EXPECT_EQ(get_str(r.var), r.value);
    set_var(r.var, RTSTR, 0, L".");
    EXPECT_EQ(get_str(r.var), L"");
    set_var(r.var, RTSTR, 0, r.value);
    EXPECT_EQ(get_str(r.var), r.value);
  }
  set_var(L"DIMBLK", RTSTR, 0, L"GEEN");
  EXPECT_EQ(get_str(L"DIMBLK"), L"_NONE");  // refused: an unknown block
  set_var(L"DIMBLK", RTSTR, 0, L"_DOT");
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_SAVE", RTSTR, L"PUNT", RTSTR, L"_EXIT"), RTNORM);
  set_var(L"DIMBLK", RTSTR, 0, L".");
  ASSERT_EQ(cmd(RTSTR, L"_.DIMSTYLE", RTSTR, L"_R", RTSTR, L"PUNT"), RTNORM);
  EXPECT_EQ(get_str(L"DIMBLK"), L"_Dot");
  EXPECT_EQ(get_str(L"DIMBLK1"), L"_Oblique");
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_ROT", RTREAL, 0.0, RTSTR, L"0,0", RTSTR, L"10,0", RTSTR, L"0,5", RTSTR, L"",
                RTSTR, L"_EXIT"),
            RTNORM);
}

// The end points of the dimension line in a dimension's picture block
// (its first LINE between the two arrow tips).
namespace {
std::vector<std::array<double, 2>> picture_lines(const std::wstring& block) {
  std::vector<std::array<double, 2>> out;
  resbuf* b = acdbTblSearch(L"BLOCK", block.c_str(), 0);
  if (!b) return out;
  ads_name part;
  for (const resbuf* r = b; r; r = r->rbnext)
    if (r->restype == -2) ads_name_set(r->resval.rlname, part);
  acutRelRb(b);
  do {
    resbuf* l = acdbEntGet(part);
    for (const resbuf* r = l; r; r = r->rbnext)
      if (r->restype == 10 || r->restype == 11) out.push_back({r->resval.rpoint[0], r->resval.rpoint[1]});
    acutRelRb(l);
  } while (acdbEntNext(part, part) == RTNORM);
  return out;
}
}  // namespace

// Moving or turning a dimension takes its picture along, as the host
// regenerates it; a copy gets a picture of its own, so that moving the
// copy leaves the original's picture where it is.
TEST_F(CmdTest, PicturesGoWithMovedTurnedAndCopiedDimensions) {
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_ROTATE", RTREAL, 0.0, RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT,
                (const double*)Pt(100, 0), RT3DPOINT, (const double*)Pt(0, 20), RTSTR, L"", RTSTR, L"_EXIT"),
            RTNORM);
  ads_name dim;
  acdbEntLast(dim);
  resbuf* l = acdbEntGet(dim);
  const std::wstring block = text(l, 2);
  acutRelRb(l);
  const auto before = picture_lines(block);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(cmd(RTSTR, L"_ROTATE", RTENAME, dim, RTSTR, L"", RT3DPOINT, (const double*)Pt(0, 0), RTREAL, 90.0),
            RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_MOVE", RTENAME, dim, RTSTR, L"", RT3DPOINT, (const double*)Pt(5, 0), RTSTR, L""), RTNORM);
  auto after = picture_lines(block);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(after[i][0], 5 - before[i][1], 1e-9) << i;
    EXPECT_NEAR(after[i][1], before[i][0], 1e-9) << i;
  }
  ASSERT_EQ(cmd(RTSTR, L"_COPY", RTENAME, dim, RTSTR, L"", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT,
                (const double*)Pt(0, 1000), RTSTR, L""),
            RTNORM);
  resbuf* copy = last();
  const std::wstring copied = text(copy, 2);
  acutRelRb(copy);
  EXPECT_NE(copied, block);
  const auto moved = picture_lines(copied);
  ASSERT_EQ(moved.size(), after.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(moved[i][1], after[i][1] + 1000, 1e-9) << i;
  EXPECT_NEAR(picture_lines(block)[0][1], after[0][1], 1e-9);
}
