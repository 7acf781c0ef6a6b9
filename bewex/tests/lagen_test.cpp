// qvwlagen, the layer groups dialog, driven from scripts: which layers each
// check box switches, the pairs of boxes, "Toepassen", the choices kept
// between calls, isolating, making a layer current, and names that the
// host would read as wildcards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "bewex_fixture.h"
#include "shell/qvwlagen.h"
#include "shell/wap_layers.h"

namespace {

using bewextest::ModuleSession;

int group(const wchar_t* layer, int code) {
  resbuf* l = acdbTblSearch(L"LAYER", layer, 0);
  int v = -9999;
  for (resbuf* r = l; r; r = r->rbnext)
    if (r->restype == code) v = r->resval.rint;
  acutRelRb(l);
  return v;
}

std::wstring clayer() {
  resbuf v;
  acedGetVar(L"CLAYER", &v);
  std::wstring s = v.resval.rstring;
  free(v.resval.rstring);
  return s;
}

// Layers in table order; the decoys "A-T" and "D-1" come before the names
// they would match as patterns ("A.T", "D.1").
const wchar_t* const kLayers[] = {L"A-T", L"A1", L"A.T", L"AN", L"B1", L"D-1", L"D.1", L"R1", L"R2", L"Z"};

class Lagen : public ModuleSession {
 protected:
  std::string iniText() override {
    return "[Algemeen]\r\nTaal=0\r\n"
           "[Type: A]\r\nStflaag_staaf=A1\r\nStflaag_tekst=A.T\r\nStflaag_hulp=\r\n"
           "Netlaag_staaf=AN\r\nNetlaag_tekst=\r\nNetlaag_hulp=\r\n"
           "[Type: B]\r\nStflaag_staaf=B1\r\nStflaag_tekst=\r\nStflaag_hulp=\r\n"
           "Netlaag_staaf=\r\nNetlaag_tekst=\r\nNetlaag_hulp=\r\n"
           "[Type: D]\r\nStflaag_staaf=D.1\r\nStflaag_tekst=\r\nStflaag_hulp=\r\n"
           "Netlaag_staaf=\r\nNetlaag_tekst=\r\nNetlaag_hulp=\r\n"
           "[RAVEZE Lagen: R]\r\nLagen=R1, R2\r\n";
  }
  void SetUp() override {
    qvwlagen_reset_choices();
    ModuleSession::SetUp();
    std::wstring make = L"-LAYER N ";
    for (const wchar_t* n : kLayers) make += std::wstring(n) + L",";
    make.pop_back();
    run(make + L"\n\n");
  }
  void TearDown() override {
    ModuleSession::TearDown();
    qvwlagen_reset_choices();
  }
  // The layers switched off, in kLayers order, as "1"/"0" (frozen: code 70
  // bit 1; locked: bit 4 when asked with those codes).
  static std::string offState() {
    std::string s;
    for (const wchar_t* n : kLayers) s += group(n, 62) < 0 ? '1' : '0';
    return s;
  }
  static std::string flagState(int bit) {
    std::string s;
    for (const wchar_t* n : kLayers) s += (group(n, 70) & bit) ? '1' : '0';
    return s;
  }
};

// Rows of the sorted list: 0 "A", 1 "B", 2 "D", 3 "R".
TEST_F(Lagen, EachBoxSwitchesTheGroupsLayers) {
  std::wstring t = run(L"qvwlagen\n@check 1114\n@check 1118\n@pick 1102 0\n@ok\n");
  EXPECT_NE(t.find(L"Bewex laaggroepen (AutoCAD"), std::wstring::npos) << t;
  // Ticking "Uit" cleared "Aan"; bar and mesh layers of A are off, the
  // decoy A-T is not.
  EXPECT_EQ(offState(), "0111000000");
  EXPECT_EQ(qvwlagen_kept_choices().on, 0);
  EXPECT_EQ(qvwlagen_kept_choices().off, 1);

  // The roll-mat group takes its layers whatever "Staaf" and "Net" say; a
  // type with both clear gives nothing. Freeze and lock go in one command.
  run(L"qvwlagen\n@check 1105 0\n@check 1110 0\n@check 1118 0\n@check 1123\n@check 1125\n"
      L"@pick 1102 1,3\n@ok\n");
  EXPECT_EQ(flagState(1), "0000000110");
  EXPECT_EQ(flagState(4), "0000000110");
  EXPECT_EQ(group(L"B1", 70), 0);
  EXPECT_EQ(clayer(), L"0");

  // Thaw clears freeze; unlock clears lock.
  run(L"qvwlagen\n@check 1121\n@check 1124\n@pick 1102 3\n@ok\n");
  EXPECT_EQ(flagState(1) + flagState(4), "00000000000000000000");
}

TEST_F(Lagen, ApplyKeepsTheDialogOpenAndTheChoicesStayForTheNextCall) {
  // Off applied with "Toepassen", then on applied in the same dialog;
  // cancel afterwards undoes nothing.
  run(L"qvwlagen\n@check 1118\n@pick 1102 1\n@press 12321\n@show\n@check 1114\n@press 12321\n@cancel\n");
  EXPECT_EQ(group(L"B1", 62), 7);
  EXPECT_EQ(qvwlagen_kept_choices().on, 1);
  // The next call starts with "Aan" ticked and "Uit" clear; ticking "Uit"
  // and OK switches A off with the kept bars and meshes.
  std::wstring t = run(L"qvwlagen\n@show\n@cancel\n");
  EXPECT_NE(t.find(L"1114"), std::wstring::npos) << t;
  run(L"qvwlagen\n@check 1118\n@ok\n");   // first row preselected: A
  EXPECT_EQ(offState(), "0111000000");
  // A fresh module starts with bars and meshes only.
  qvwlagen_reset_choices();
  const LagenChoices& c = qvwlagen_kept_choices();
  EXPECT_EQ(std::vector<int>({c.bars, c.meshes, c.on, c.off, c.isolate, c.activate}),
            std::vector<int>({1, 1, 0, 0, 0, 0}));
}

TEST_F(Lagen, IsolateAndActivateMatchNamesLiterally) {
  run(L"-LAYER S Z\n\n");
  // Only D's bar layer D.1 stays on and becomes current; the decoy D-1,
  // which "D.1" would match as a pattern and which comes first, does not.
  run(L"qvwlagen\n@check 1299\n@check 1300\n@pick 1102 2\n@ok\n");
  EXPECT_EQ(group(L"D.1", 62), 7);
  EXPECT_EQ(group(L"D-1", 62), -7);
  EXPECT_EQ(group(L"Z", 62), -7);
  EXPECT_EQ(clayer(), L"D.1");
  // With EXPERT 1 the host asks nothing about the current layer: the
  // groups' layers still come back on.
  run(L"EXPERT\n1\n");
  run(L"qvwlagen\n@check 1300 0\n@pick 1102 3\n@ok\n");
  EXPECT_EQ(group(L"R1", 62), 7);
  EXPECT_EQ(group(L"D.1", 62), -7);
}

TEST_F(Lagen, IsolateWithoutLayersLeavesEveryLayerOn) {
  run(L"-LAYER S Z\n\n");
  run(L"qvwlagen\n@check 1105 0\n@check 1110 0\n@check 1299\n@pick 1102 0\n@ok\n");
  EXPECT_EQ(offState(), "0000000000");
  EXPECT_EQ(group(L"0", 62), 7);
  EXPECT_EQ(clayer(), L"Z");   // the frame gives back the current layer
}

TEST_F(Lagen, TooLongAListSwitchesNothing) {
  // Type A gives "A1,A`.T,AN" (10 characters and a comma): 200 selected
  // rows of it pass the list's room, and then nothing is switched rather
  // than a part; 10 rows fit.
  run(L"-LAYER S Z\n\n");
  LagenChoices c = qvwlagen_kept_choices();
  c.off = 1;
  std::vector<const wchar_t*> texts(10, L"A");
  std::vector<int> data(10, 0);
  std::vector<const wchar_t*> many(200, L"A");
  std::vector<int> manyData(200, 0);
  EXPECT_EQ(wap_lagen_apply(c, many.data(), manyData.data(), 200), 1);
  EXPECT_EQ(offState(), "0000000000");
  EXPECT_EQ(clayer(), L"Z");
  EXPECT_NE(fresh().find(L"te lang"), std::wstring::npos);
  EXPECT_EQ(wap_lagen_apply(c, texts.data(), data.data(), 10), 0);
  EXPECT_EQ(offState(), "0111000000");
}

}  // namespace
