// Tests of the saved system variables and drawing state on a fresh drawing:
// the per-drawing stack of saved variables (nesting, any order, a refused
// value, a value that could not be read), the saved layer, angle units,
// object snaps and the angle transform, and UCSFOLLOW kept off while a
// piece of drawing switches the UCS.
#include <gtest/gtest.h>

#include "arx/aced_command.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "fixtures/fake_commands.h"
#include "platform/hostapi.h"
#include "zv_drawvars.h"
#include "zv_savevars.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

class SaveVarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
  }
  void TearDown() override { arv::host_end(); }

  static int32_t get_short(const wchar_t* name) {
    int32_t v = -99;
    zv_get_var(name, ZV_T_SHORT, &v);
    return v;
  }
  static void set_short(const wchar_t* name, int32_t v) { ASSERT_EQ(0, zv_set_var(name, ZV_T_SHORT, &v)); }
  static std::wstring clayer() {
    wchar_t v[260] = L"";
    zv_get_var(L"CLAYER", ZV_T_STRING, v);
    return v;
  }
  static void make_layer(const wchar_t* name) {
    resbuf* rec = acutBuildList(RTDXF0, L"LAYER", 2, name, 70, 0, 62, 7, 6, L"CONTINUOUS", 0);
    ASSERT_EQ(RTNORM, acdbEntMake(rec));
    acutRelRb(rec);
  }
  static SavedSysVar* stack_head() {
    return static_cast<SavedSysVar*>(zv_var_get_ptr(zv_var_store(), L"ZvArxSysVar"));
  }
};

TEST_F(SaveVarsTest, SavesNestAndComeBackNewestFirst) {
  set_short(L"CMDECHO", 1);
  set_short(L"ATTDIA", 1);
  EXPECT_EQ(0, zv_save_sysvar(L"CMDECHO", 0));
  EXPECT_EQ(0, zv_save_sysvar(L"ATTDIA", 0));
  set_short(L"CMDECHO", 1);
  EXPECT_EQ(0, zv_save_sysvar(L"cmdecho", 0));  // names are case-blind
  EXPECT_EQ(0, get_short(L"CMDECHO"));
  // Another variable's record in between does not disturb the order.
  zv_restore_sysvar(L"CMDECHO");
  EXPECT_EQ(1, get_short(L"CMDECHO"));
  set_short(L"CMDECHO", 0);
  zv_restore_sysvar(L"CMDECHO");
  EXPECT_EQ(1, get_short(L"CMDECHO"));
  EXPECT_EQ(0, get_short(L"ATTDIA"));
  zv_restore_sysvar(L"ATTDIA");
  EXPECT_EQ(1, get_short(L"ATTDIA"));
  EXPECT_EQ(nullptr, stack_head());
  // A name that was never saved changes nothing.
  EXPECT_EQ(0, zv_restore_sysvar(L"CMDECHO"));
  EXPECT_EQ(1, get_short(L"CMDECHO"));
}

TEST_F(SaveVarsTest, RealAndTextValues) {
  make_layer(L"WAPENING");
  double size = 2.5;
  ASSERT_EQ(0, zv_set_var(L"TEXTSIZE", ZV_T_REAL, &size));
  EXPECT_EQ(0, zv_save_sysvar_real(L"TEXTSIZE", 7.0));
  EXPECT_EQ(0, zv_save_sysvar_str(L"CLAYER", L"WAPENING"));
  EXPECT_EQ(L"WAPENING", clayer());
  zv_restore_sysvar(L"TEXTSIZE");
  zv_restore_sysvar(L"CLAYER");
  double back = 0;
  zv_get_var(L"TEXTSIZE", ZV_T_REAL, &back);
  EXPECT_DOUBLE_EQ(2.5, back);
  EXPECT_EQ(L"0", clayer());
}

TEST_F(SaveVarsTest, RefusedValueStillBalances) {
  set_short(L"CMDECHO", 1);
  // CMDACTIVE is read-only: the new value is refused, the record pushed.
  EXPECT_EQ(ZV_ERROR, zv_save_sysvar(L"CMDACTIVE", 1));
  EXPECT_EQ(0, zv_save_sysvar(L"CMDECHO", 0));
  EXPECT_EQ(ZV_ERROR, zv_save_sysvar(nullptr, 1));
  zv_restore_sysvar(L"CMDACTIVE");
  EXPECT_EQ(0, get_short(L"CMDECHO"));  // the other record is still there
  zv_restore_sysvar(L"CMDECHO");
  EXPECT_EQ(1, get_short(L"CMDECHO"));
  EXPECT_EQ(nullptr, stack_head());
}

// A value that could not be read is not written back by the pop (it would
// put 0 or "" into the user's settings).
TEST_F(SaveVarsTest, UnreadValueIsNotWrittenBack) {
  EXPECT_EQ(ZV_ERROR, zv_save_sysvar(L"GEENVARIABELE", 3));
  ASSERT_NE(nullptr, stack_head());
  EXPECT_EQ(0, stack_head()->hasValue);
  // Read as a string, CMDECHO (a number) cannot be kept.
  set_short(L"CMDECHO", 1);
  zv_save_sysvar_str(L"CMDECHO", L"0");
  ASSERT_NE(nullptr, stack_head());
  EXPECT_EQ(0, stack_head()->hasValue);
  EXPECT_EQ(0, stack_head()->next->hasValue);
  zv_restore_sysvar(L"CMDECHO");
  zv_restore_sysvar(L"GEENVARIABELE");
  EXPECT_EQ(1, get_short(L"CMDECHO"));
  EXPECT_EQ(nullptr, stack_head());
}

TEST_F(SaveVarsTest, SavedLayer) {
  make_layer(L"MUUR");
  make_layer(L"KOLOM");
  EXPECT_EQ(-1, zv_saved_layer_set(L"MUUR"));  // nothing saved yet
  zv_saved_layer_save();
  zv_set_var(L"CLAYER", ZV_T_STRING, L"MUUR");
  zv_saved_layer_save();
  zv_set_var(L"CLAYER", ZV_T_STRING, L"KOLOM");
  zv_saved_layer_restore();
  EXPECT_EQ(L"MUUR", clayer());
  EXPECT_EQ(0, zv_saved_layer_set(L"KOLOM"));  // the outer save now ends on KOLOM
  zv_saved_layer_restore();
  EXPECT_EQ(L"KOLOM", clayer());
  zv_saved_layer_restore();  // nothing left
  EXPECT_EQ(L"KOLOM", clayer());
}

TEST_F(SaveVarsTest, AngleUnitsKeepTheOutermostSave) {
  set_short(L"AUNITS", 0);
  zv_aunits_save_radians();
  EXPECT_EQ(3, get_short(L"AUNITS"));
  set_short(L"AUNITS", 1);
  zv_aunits_save_radians();
  zv_aunits_restore();
  EXPECT_EQ(0, get_short(L"AUNITS"));
  zv_aunits_restore();  // nothing saved any more
  EXPECT_EQ(0, get_short(L"AUNITS"));
  int32_t was = -1;
  EXPECT_EQ(0, zv_aunits_get_set_radians(&was));
  EXPECT_EQ(0, was);
  EXPECT_EQ(3, get_short(L"AUNITS"));
}

TEST_F(SaveVarsTest, ObjectSnapsStack) {
  set_short(L"OSMODE", 33);
  zv_osmode_save_off();
  EXPECT_EQ(0, get_short(L"OSMODE"));
  set_short(L"OSMODE", 4);
  zv_osmode_save_off();
  EXPECT_EQ(RTNORM, zv_osmode_restore());
  EXPECT_EQ(4, get_short(L"OSMODE"));
  EXPECT_EQ(RTNORM, zv_osmode_restore());
  EXPECT_EQ(33, get_short(L"OSMODE"));
  EXPECT_EQ(-1, zv_osmode_restore());
}

TEST_F(SaveVarsTest, AngleTransformWithoutUcsKeepsTheAngle) {
  set_short(L"AUNITS", 0);  // degrees
  double a = 30.0;
  EXPECT_EQ(0, zv_trans_angle(&a, 1, 0, 1));
  EXPECT_NEAR(30.0, a, 1e-9);
  double r = 1.0;
  EXPECT_EQ(0, zv_trans_angle(&r, 0, 1, 0));
  EXPECT_NEAR(1.0, r, 1e-9);
}

// The answers sent to LAYER: "_Set" for an existing layer, "_M" with colour
// and linetype for a new one; the word for the current layer changes nothing.
TEST_F(SaveVarsTest, LayerSetCurrent) {
  fakecmd::install();
  make_layer(L"MUUR");
  EXPECT_EQ(0, zv_layer_set_current(L"CURRENT", 1, nullptr, 0));
  EXPECT_EQ(0, zv_layer_set_current(L"<current>", 1, nullptr, 1));
  EXPECT_TRUE(fakecmd::g_log.empty());
  EXPECT_EQ(0, zv_layer_set_current(L"MUUR", 1, nullptr, 0));
  EXPECT_EQ(0, zv_layer_set_current(L"NIEUW", 256, nullptr, 0));
  EXPECT_EQ(0, zv_layer_set_current(L"STIPPEL", 3, L"DASHED", 0));
  EXPECT_EQ((std::vector<std::wstring>{L"LAYER|_Set|MUUR|", L"LAYER|_M|NIEUW|",
                                       L"LAYER|_M|STIPPEL|_C|3|STIPPEL|_L|DASHED|STIPPEL|"}),
            fakecmd::g_log);
}

TEST_F(SaveVarsTest, DimensionVariableKeptInTheStyle) {
  fakecmd::install();
  set_short(L"EXPERT", 0);
  // DIMSCALE goes straight into the style's record, without DIM.
  double scale = 50.0;
  EXPECT_EQ(0, zv_dimvar_set(L"DIMSCALE", ZV_T_REAL, &scale));
  resbuf* rec = acdbTblSearch(L"DIMSTYLE", L"STANDARD", 0);
  ASSERT_NE(nullptr, rec);
  double kept = 0;
  EXPECT_EQ(0, zv_rb_get(rec, 40, ZV_T_REAL, &kept, 1));
  acutRelRb(rec);
  EXPECT_DOUBLE_EQ(50.0, kept);
  EXPECT_TRUE(fakecmd::g_log.empty());
  // Other variables are saved with DIM; under EXPERT 0 the host asks
  // before it replaces the style.
  double arrow = 4.0;
  EXPECT_EQ(0, zv_dimvar_set(L"DIMASZ", ZV_T_REAL, &arrow));
  EXPECT_EQ(0, zv_dimvar_set(L"DIMASZ", ZV_T_REAL, &arrow));  // the same value: nothing
  EXPECT_EQ((std::vector<std::wstring>{L"DIM|_SAVE|STANDARD|_Y|_EXIT"}), fakecmd::g_log);
  EXPECT_EQ(0, get_short(L"EXPERT"));
  EXPECT_EQ(ZV_ERROR, zv_dimvar_set(L"DIMASZ", ZV_T_ENAME, &arrow));
}

// Under EXPERT 5 the host asks nothing before replacing a style, so no
// "_Y" may be sent: it would be taken as the next command.
TEST_F(SaveVarsTest, DimensionVariableInEveryStyle) {
  fakecmd::install();
  set_short(L"EXPERT", 0);
  double arrow = 3.0;
  EXPECT_EQ(0, zv_dimvar_set_all(L"DIMASZ", ZV_T_REAL, &arrow));
  ASSERT_FALSE(fakecmd::g_log.empty());
  EXPECT_EQ(L"DIM|_SAVE|STANDARD|_EXIT", fakecmd::g_log[0]);
  for (const auto& line : fakecmd::g_log) EXPECT_EQ(std::wstring::npos, line.find(L"_Y")) << line;
  for (const auto& line : fakecmd::g_log) EXPECT_EQ(0u, line.rfind(L"DIM|", 0)) << line;
  EXPECT_EQ(0, get_short(L"EXPERT"));
  double now = 0;
  zv_get_var(L"DIMASZ", ZV_T_REAL, &now);
  EXPECT_DOUBLE_EQ(3.0, now);
}

// A piece of drawing laid out under a turned UCS switches to the world and
// back; under UCSFOLLOW 1 the host would show the plan view at each switch
// and leave the user there. The view stays as the user set it, and
// UCSFOLLOW is 1 again afterwards.
TEST_F(SaveVarsTest, UcsPieceLeavesTheViewUnderUcsFollow) {
  ASSERT_EQ(acedCommandS(RTSTR, L"_.LINE", RTSTR, L"0,0", RTSTR, L"1000,0", RTSTR, L"", RTNONE), RTNORM);
  ASSERT_EQ(acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_Z", RTREAL, 30.0, RTNONE), RTNORM);
  ASSERT_EQ(acedCommandS(RTSTR, L"_.ZOOM", RTSTR, L"0,0", RTSTR, L"100,50", RTNONE), RTNORM);
  set_short(L"UCSFOLLOW", 1);
  Point3 centre{}, after{};
  double size = 0, sizeAfter = 0;
  zv_get_var(L"VIEWCTR", ZV_T_POINT3, &centre);
  zv_get_var(L"VIEWSIZE", ZV_T_REAL, &size);
  ZvUcsPiece piece{};
  ASSERT_EQ(zv_ucs_piece_begin(&piece), 0);
  ASSERT_EQ(acedCommandS(RTSTR, L"_.LINE", RTSTR, L"0,100", RTSTR, L"50,100", RTSTR, L"", RTNONE), RTNORM);
  ASSERT_EQ(zv_ucs_piece_end(&piece), 0);
  zv_get_var(L"VIEWCTR", ZV_T_POINT3, &after);
  zv_get_var(L"VIEWSIZE", ZV_T_REAL, &sizeAfter);
  EXPECT_DOUBLE_EQ(after.x, centre.x);
  EXPECT_DOUBLE_EQ(after.y, centre.y);
  EXPECT_DOUBLE_EQ(sizeAfter, size);
  EXPECT_EQ(get_short(L"UCSFOLLOW"), 1);
}

}  // namespace
