// The shared layer helpers and small helpers of the reinforcement module:
// unlocking and relocking exactly the locked layers on every way out,
// literal layer names, the layer lists of types and groups, title-block
// fields from the sibling application and the newest entity into a set.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/lispapi.h"
#include "bewex_fixture.h"
#include "shell/wap_helpers.h"
#include "shell/wap_layers.h"

namespace {

using bewextest::ModuleSession;

int layer_flags(const wchar_t* name) {
  resbuf* l = acdbTblSearch(L"LAYER", name, 0);
  int v = -1;
  for (resbuf* r = l; r; r = r->rbnext)
    if (r->restype == 70) v = r->resval.rint;
  acutRelRb(l);
  return v;
}
bool locked(const wchar_t* name) { return (layer_flags(name) & 4) != 0; }

class LayerHelpers : public ModuleSession {
 protected:
  std::string iniText() override {
    return "[Algemeen]\r\nTaal=0\r\n"
           "[Type: T]\r\nStflaag_staaf=S1\r\nStflaag_tekst=\r\nStflaag_hulp= H.1 , H2\r\n"
           "Netlaag_staaf=N1\r\nNetlaag_tekst=\r\nNetlaag_hulp=\r\n"
           "[RAVEZE Lagen: G]\r\nLagen=R1, R2\r\n"
           "[RAVEZE Lagen: Leeg]\r\n";
  }
  void SetUp() override {
    ModuleSession::SetUp();
    // Locked: L1, A#1, X-Y. Open: A21 and A11 (which "A#1" would match as a
    // pattern) and X.Y.
    run(L"-LAYER N L1,A#1,A21,A11,X-Y,X.Y\n\n"
        L"-LAYER LO L1\n\n-LAYER LO A`#1\n\n-LAYER LO X`-Y\n\n");
    ASSERT_TRUE(locked(L"L1") && locked(L"A#1") && locked(L"X-Y"));
    ASSERT_FALSE(locked(L"A21") || locked(L"A11") || locked(L"X.Y"));
  }
  void TearDown() override {
    wap_relock_layers();
    ModuleSession::TearDown();
  }
  // Which of the fixture's layers are locked, as "1" and "0" in the order
  // L1, A#1, A21, A11, X-Y, X.Y.
  static std::string lockState() {
    std::string s;
    for (const wchar_t* n : {L"L1", L"A#1", L"A21", L"A11", L"X-Y", L"X.Y"}) s += locked(n) ? '1' : '0';
    return s;
  }
};

TEST_F(LayerHelpers, UnlockThenRelockGivesBackExactlyTheLockedLayers) {
  EXPECT_EQ(wap_unlock_layers(), 3);
  EXPECT_EQ(wap_unlocked_layer_count(), 3);
  EXPECT_EQ(lockState(), "000000");
  wap_relock_layers();
  // Names with wildcard characters are locked literally: A21, A11 and X.Y
  // stay open.
  EXPECT_EQ(lockState(), "110010");
  EXPECT_EQ(wap_unlocked_layer_count(), 0);
}

TEST_F(LayerHelpers, NothingLockedRunsNoUnlockAndAnEmptyRelock) {
  run(L"-LAYER U *\n\n");
  EXPECT_EQ(wap_unlock_layers(), 0);
  wap_relock_layers();
  EXPECT_EQ(lockState(), "000000");
}

TEST_F(LayerHelpers, TwiceUnlockedIsRememberedTwiceAndLockedOnce) {
  wap_unlock_layers();
  run(L"-LAYER LO L1\n\n");   // locked again by the user meanwhile
  EXPECT_EQ(wap_unlock_layers(), 1);
  EXPECT_EQ(wap_unlocked_layer_count(), 4);
  wap_relock_layers();
  EXPECT_EQ(lockState(), "110010");
}

// A command that opens the layers and is cancelled at its first prompt
// leaves the layers as they were; a nested guard does not lock the outer
// command's layers early.
int g_seen_open = -1;
int cancelledCommand(const std::wstring&) {
  WapUnlockedLayers outer;
  {
    WapUnlockedLayers inner;
  }
  g_seen_open = locked(L"L1") ? 0 : 1;
  ads_point p;
  if (acedGetPoint(nullptr, L"\nPunt: ", p) != RTNORM) return RTCAN;
  return RTNORM;
}

TEST_F(LayerHelpers, CancelledCommandLeavesTheLocksAsBefore) {
  arv::host_register_command(L"B3HALFWAY", cancelledCommand);
  run(L"B3HALFWAY\n^C\n");
  EXPECT_EQ(g_seen_open, 1);
  EXPECT_EQ(lockState(), "110010");
  EXPECT_EQ(wap_unlocked_layer_count(), 0);
  arv::host_register_command(L"B3HALFWAY", nullptr);
}

TEST(LayerLiteral, EscapesWhatTheHostReadsAsWildcards) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"WAP35", L"WAP35"},     {L"A#1", L"A`#1"},      {L"@B.c", L"`@B`.c"},
      {L"~X[1]-2", L"`~X`[1`]`-2"}, {L"  T 1  ", L"T 1"}, {L"W*?", L"W*?"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    wchar_t out[64];
    EXPECT_EQ(wap_layer_literal(c.in, out, 64), 0) << c.in;
    EXPECT_STREQ(out, c.out) << c.in;
  }
  wchar_t small[4] = L"x";
  EXPECT_EQ(wap_layer_literal(L"A#1", small, 4), 1);
  EXPECT_STREQ(small, L"");
}

TEST_F(LayerHelpers, LayersOfTypeAppendsTheKindsValues) {
  struct Case {
    const wchar_t* section;
    int kind;
    const wchar_t* before;
    const wchar_t* after;
  } cases[] = {
      {L"Type: T", WAP_LAYERS_BARS, L"", L"S1,H`.1,H2"},
      {L"Type: T", WAP_LAYERS_MESHES, L"OLD", L"OLD,N1"},
      {L"Type: T", WAP_LAYERS_BOTH, L"", L"S1,H`.1,H2,N1"},
      {L"RAVEZE Lagen: G", WAP_LAYERS_GROUP, L"", L"R1,R2"},
      {L"RAVEZE Lagen: Leeg", WAP_LAYERS_GROUP, L"OLD", L"OLD"},
      {L"Type: Nergens", WAP_LAYERS_BARS, L"", L""},
  };
  for (const Case& c : cases) {
    wchar_t list[WAP_LAYER_LIST_LEN];
    wcscpy(list, c.before);
    EXPECT_EQ(wap_layers_of_type(c.section, c.kind, list), 0) << c.section;
    EXPECT_STREQ(list, c.after) << c.section << " kind " << c.kind;
  }
  // A value that does not fit is left out whole, never cut to a stump that
  // would name another layer.
  wchar_t small[8] = L"OLD";
  EXPECT_EQ(wap_layers_of_type(L"Type: T", WAP_LAYERS_BARS, small), 1);
  EXPECT_STREQ(small, L"OLD,S1");
  wchar_t any[8] = L"";
  EXPECT_EQ(wap_layers_of_type(L"Type: T", 7, any), 1);
}

// YKGETFIELD as the sibling application would define it: its answer is set
// by the test.
resbuf* g_answer = nullptr;
int ykGetField() {
  if (g_answer) acedRetVal(g_answer);
  else acedRetNil();
  return RSRSLT;
}

TEST_F(LayerHelpers, TitleBlockFieldTakesOnlyATextAnswer) {
  wchar_t value[WAP_FIELD_LEN] = L"stale";
  EXPECT_EQ(wap_title_block_field(L"PROJNUM", value), 0);   // not defined
  EXPECT_STREQ(value, L"");

  acedDefun(L"YKGETFIELD", 77);
  acedRegFunc(ykGetField, 77);
  g_answer = acutBuildList(RTSTR, L"P-12\n(command \"ERASE\")\t", 0);
  EXPECT_EQ(wap_title_block_field(L"PROJNUM", value), 1);
  EXPECT_STREQ(value, L"P-12 (command \"ERASE\") ");
  wchar_t tiny[4];
  EXPECT_EQ(wap_title_block_field(L"PROJNUM", tiny), 1);
  EXPECT_STREQ(tiny, L"P-1");
  acutRelRb(g_answer);
  g_answer = acutBuildList(RTSHORT, 12, 0);
  EXPECT_EQ(wap_title_block_field(L"PROJNUM", value), 0);
  EXPECT_STREQ(value, L"");
  acutRelRb(g_answer);
  g_answer = nullptr;
  EXPECT_EQ(wap_title_block_field(L"PROJNUM", value), 0);
  acedUndef(L"YKGETFIELD", 77);
}

TEST_F(LayerHelpers, AddToSelectionTakesTheNewestEntity) {
  ads_name ss;
  ASSERT_EQ(wap_add_to_selection(ss, 1), RTNORM);
  int32_t n = -1;
  acedSSLength(ss, &n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(wap_add_to_selection(ss, 0), RTERROR);   // nothing drawn yet
  run(L"LINE 0,0 10,0\n\n");
  ASSERT_EQ(wap_add_to_selection(ss, 0), RTNORM);
  acedSSLength(ss, &n);
  EXPECT_EQ(n, 1);
  acedSSFree(ss);
}


// A polyline through the points with XData QVV holding the type text.
void barPolyline(std::vector<std::pair<double, double>> pts, const wchar_t* type) {
  acdbRegApp(L"QVV");
  resbuf* head = acutBuildList(RTDXF0, L"LWPOLYLINE", 90, static_cast<int>(pts.size()), 70, 0, 0);
  resbuf* tail = head;
  while (tail->rbnext) tail = tail->rbnext;
  for (auto [x, y] : pts) {
    double p[3] = {x, y, 0.0};
    tail->rbnext = acutBuildList(10, p, 0);
    tail = tail->rbnext;
  }
  tail->rbnext = acutBuildList(-3, 1001, L"QVV", 1000, type, 0);
  ASSERT_EQ(acdbEntMake(head), RTNORM);
  acutRelRb(head);
}

TEST_F(LayerHelpers, CrossedBarsGiveTheOutermostCrossingsMovedApart) {
  Point3 out[2] = {{-1, -1, -1}, {-1, -1, -1}};
  // One bar crossing x = 5 only once: too few crossings.
  barPolyline({{0, 0}, {10, 0}}, L"STAAF_WAPENING");
  EXPECT_EQ(wap_find_crossed_bars(Point3{5, 0, 0}, out, 2.0), 1);
  EXPECT_EQ(out[0].x, -1);
  // A U-shaped bar crossing twice (y 0 already, y 40 and y -30) and a
  // polyline of another kind farther out that does not count.
  barPolyline({{0, 40}, {10, 40}, {10, -30}, {0, -30}}, L"STAAF_WAPENING");
  barPolyline({{0, 90}, {10, 90}}, L"NET_WAPENING");
  ASSERT_EQ(wap_find_crossed_bars(Point3{5, 0, 0}, out, 2.0), 0);
  EXPECT_NEAR(out[0].x, 5, 1e-9);
  EXPECT_NEAR(out[0].y, 42, 1e-9);
  EXPECT_NEAR(out[1].x, 5, 1e-9);
  EXPECT_NEAR(out[1].y, -32, 1e-9);
  // Nothing under the fence: the selection's own failure code.
  EXPECT_NE(wap_find_crossed_bars(Point3{500, 0, 0}, out, 2.0), 0);
}

}  // namespace
