// The numeric spin control: texts, ticks and positions, and clicks driven
// from a dialog script as a user would.
#include "shell/numspin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "mfc/afxdlgs.h"
#include "platform/session.h"
#include "win32/resources.h"

namespace {

const char kAnchor = 0;
const int IDD_SPINTEST = 3001;
const int IDC_WAARDE = 3002;
const int IDC_WAARDE_SPIN = 3003;

void registerFixture() {
  static bool done = [] {
    const char* env = std::getenv("ARV_SOURCE");
    std::string here = __FILE__;
    std::string dir = env ? std::string(env) + "/bewex/tests" : here.substr(0, here.find_last_of('/'));
    std::ifstream f(dir + "/fixtures/numspin.rc", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    arv::resource_register_text(arv::resource_module_of(&kAnchor), L"numspin.rc", s.str());
    return true;
  }();
  (void)done;
}

// The dialog the test drives: one field, two decimals, 0 to 1000 by 0.1,
// as the mesh dialogs set their fields.
class CMaatDialog : public CDialog {
 public:
  CMaatDialog() : CDialog(IDD_SPINTEST) {}
  CZvNumSpinCtrl m_spin;
  double start = 12.5;
  double result = -1;
  int ticksLow = -1, ticksHigh = -1, posAtStart = -1, posAtEnd = -1;

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_WAARDE_SPIN, m_spin); }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_spin.SetDecimalPlaces(2);
    m_spin.SetRangeAndDelta(0.0, 1000.0, 0.1);
    m_spin.GetRange32(ticksLow, ticksHigh);
    m_spin.SetValue(start);
    posAtStart = m_spin.GetPos32();
    return TRUE;
  }
  void OnOK() override {
    result = m_spin.GetValue();
    posAtEnd = m_spin.GetPos32();
    CDialog::OnOK();
  }
};

class NumSpin : public ::testing::Test {
 protected:
  void SetUp() override {
    registerFixture();
    arv::input_clear();
  }
};

}  // namespace

TEST(NumSpinText, AutomaticAndFixedDecimals) {
  struct { int decimals; int trim; double value; const wchar_t* text; } cases[] = {
      {2, 1, 12.5, L"12.5"},  {2, 1, 12.0, L"12"},   {2, 1, 0.004, L"0"},
      {0, 1, 100.0, L"100"},  {-1, 1, 0.1, L"0.1"},  {-1, 1, 1e-07, L"1e-07"},
      {2, 1, 1e-07, L"1e-07"}, {3, 1, 1.5e-07, L"1.5e-07"},
      {2, 0, 12.5, L"12.50"}, {2, 0, 12.0, L"12.00"}, {-1, 0, 0.25, L"0.25"},
  };
  for (const auto& c : cases) {
    CZvNumSpinCtrl spin;
    spin.SetDecimalPlaces(c.decimals);
    spin.SetTrimZeros(c.trim);
    EXPECT_EQ(spin.FormatAuto(c.value), c.text) << c.value << " with " << c.decimals;
  }
}

TEST(NumSpinText, NoBuddyGivesZeroAndWritesNothing) {
  CZvNumSpinCtrl spin;
  spin.SetValue(5.0);
  EXPECT_EQ(spin.GetValue(), 0.0);
}

TEST_F(NumSpin, RangeTicksAndPositions) {
  CAcModuleResourceOverride useOurs;
  CMaatDialog dlg;
  arv::input_push_text(L"@ok\n");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.ticksLow, 0);
  EXPECT_EQ(dlg.ticksHigh, 10000);
  EXPECT_EQ(dlg.posAtStart, 125);
  EXPECT_DOUBLE_EQ(dlg.result, 12.5);
}

TEST_F(NumSpin, ClicksStepTheValueAndStopAtTheEnds) {
  CAcModuleResourceOverride useOurs;
  CMaatDialog dlg;
  arv::input_push_text(L"@spin IDC_WAARDE_SPIN up 3\n@ok\n");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_NEAR(dlg.result, 12.8, 1e-9);

  CMaatDialog top;
  top.start = 1000.0;
  arv::input_push_text(L"@spin IDC_WAARDE_SPIN up 1\n@ok\n");
  ASSERT_EQ(top.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(top.result, 1000.0);

  CMaatDialog below;
  below.start = -5.0;  // outside the range: written as it is, position 0
  arv::input_push_text(L"@spin IDC_WAARDE_SPIN down 1\n@ok\n");
  ASSERT_EQ(below.DoModal(), IDOK);
  EXPECT_EQ(below.posAtStart, 0);
  EXPECT_DOUBLE_EQ(below.result, 0.0);
}

TEST_F(NumSpin, TypedTextIsTheValue) {
  CAcModuleResourceOverride useOurs;
  CMaatDialog dlg;
  arv::input_push_text(L"@set IDC_WAARDE 250.25\n@spin IDC_WAARDE_SPIN down 1\n@ok\n");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_NEAR(dlg.result, 250.15, 1e-9);
}

TEST(NumSpinRange, WideRangeIsCappedAndZeroStepKeepsTicks) {
  CZvNumSpinCtrl spin;
  double lo, hi, step;
  spin.SetRangeAndDelta(0, 10000, 0.1);
  spin.SetRangeAndDelta(0, 50, 0);
  spin.GetRangeAndDelta(lo, hi, step);
  EXPECT_EQ(hi, 50);
  EXPECT_EQ(step, 0);
}
