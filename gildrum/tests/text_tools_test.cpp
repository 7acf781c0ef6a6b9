// The text commands as a user drives them: label series of numbers and
// letters with an offset picked in the dialog; many texts changed at once
// (a dimension's text among them) and the change dialog refusing values;
// text heights from the text layers and texts moved to the layer of their
// height; replace, search and replace, case and rotation.
#include <cmath>
#include <string>
#include <vector>

#include "arx/dbads.h"
#include "grid_fixture.h"
#include "tools/text/tek_text_cmds.h"
#include "zv_entity.h"
#include "zv_text.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

// Angles in the entity groups (50 rotation, 51 oblique) are radians, so every degree value a test
// gives or expects goes through this constant.
const double kPi = 3.14159265358979323846;

// One entity's groups as the tests read them.
struct Ent {
  // The name is kept so a test can fetch the full group list again, to append a colour or read the
  // handle from group 5.
  EntityName name{};
  std::wstring type, layer, text, style, block;  // 0, 8, 1, 7, 2
  double height = 0, rotation = 0, width = 0, oblique = 0;  // 40, 50, 41, 51
  int32_t colour = -1;                                      // 62 (-1 missing)
  Point3 p10{};
};

// Copies the groups a test checks out of one entity's list into an Ent, then releases the list.
// Numeric fields keep their defaults when the group is not written, so a colour of -1 shows that
// group 62 was absent.
Ent read(const EntityName& e) {
  Ent g;
  g.name = e;
  resbuf* l = zv_entget_app(e, nullptr);
  wchar_t text[512];
  auto str = [&](int code) {
    // The buffer is cleared before each lookup, so when nothing is written the result is an empty
    // string rather than the previous group's text.
    text[0] = L'\0';
    zv_rb_get(l, code, ZV_T_STRING, text, 1);
    return std::wstring(text);
  };
  g.type = str(0);
  g.layer = str(8);
  g.text = str(1);
  g.style = str(7);
  g.block = str(2);
  zv_rb_get(l, 40, ZV_T_REAL, &g.height, 1);
  zv_rb_get(l, 50, ZV_T_REAL, &g.rotation, 1);
  zv_rb_get(l, 41, ZV_T_REAL, &g.width, 1);
  zv_rb_get(l, 51, ZV_T_REAL, &g.oblique, 1);
  zv_rb_get(l, 62, ZV_T_SHORT, &g.colour, 1);
  zv_rb_get(l, 10, ZV_T_POINT3, &g.p10, 1);
  acutRelRb(l);
  return g;
}

// Steps e to the following entity. At the end of the drawing or block it returns false and leaves
// e as it was, which ends the loops in all and block_texts.
bool next(EntityName& e) {
  ads_name cur, nx;
  zv_ename_to_ads(e, cur);
  if (acdbEntNext(cur, nx) != RTNORM) return false;
  zv_ename_from_ads(e, nx);
  return true;
}

// Every entity of the drawing of that type (sub-entities included), oldest
// first.
std::vector<Ent> all(const std::wstring& type) {
  std::vector<Ent> out;
  ads_name first;
  // An empty drawing has no first entity and gives an empty vector.
  if (acdbEntNext(nullptr, first) != RTNORM) return out;
  EntityName e;
  zv_ename_from_ads(e, first);
  // A do-while loop, so the first entity is read before any step is taken.
  do {
    Ent g = read(e);
    if (g.type == type) out.push_back(g);
  } while (next(e));
  return out;
}

// The TEXT entities of a block definition.
std::vector<Ent> block_texts(const wchar_t* block) {
  std::vector<Ent> out;
  // The table record's group -2 names the first entity of the block's definition; next then walks
  // the definition until it ends.
  resbuf* rec = acdbTblSearch(L"BLOCK", block, 0);
  EntityName e;
  // The walk only starts when the block exists and its first entity could be read.
  bool more = rec && zv_rb_get(rec, -2, ZV_T_ENAME, &e, 1) == 0;
  // The record is released before the walk, since e already holds the entity name.
  if (rec) acutRelRb(rec);
  for (; more; more = next(e)) {
    Ent g = read(e);
    if (g.type == L"TEXT") out.push_back(g);
  }
  return out;
}

void make(resbuf* list) {
  ASSERT_EQ(acdbEntMake(list), RTNORM);
  acutRelRb(list);
}

// Every text sits on y = 0 at x, and has width 1 and oblique 0 set explicitly, so later changes to
// those groups are compared against known values.
void make_text(const wchar_t* layer, const wchar_t* text, double height, double degrees = 0, double x = 0) {
  const Point3 at{x, 0, 0};
  make(acutBuildList(RTDXF0, L"TEXT", 8, layer, 10, &at, 40, height, 1, text, 50, degrees * kPi / 180, 41, 1.0,
                     51, 0.0, 7, L"Standard", 0));
}

// Block "MERKBLOK" with one TEXT and two attribute definitions, and one
// insert of it with values "a" and "b" at x.
void make_block_insert(double x, bool define) {
  const Point3 o{0, 0, 0}, at{x, 0, 0};
  if (define) {
    // Flag 2 marks a block with attribute definitions. BLOCK, TEXT, ATTDEFs and ENDBLK must be
    // made in this order to form one definition.
    make(acutBuildList(RTDXF0, L"BLOCK", 2, L"MERKBLOK", 70, 2, 10, &o, 0));
    make(acutBuildList(RTDXF0, L"TEXT", 8, L"0", 10, &o, 40, 2.5, 1, L"vast", 50, 0.0, 0));
    for (const wchar_t* tag : {L"NR", L"OMS"})
      make(acutBuildList(RTDXF0, L"ATTDEF", 8, L"0", 10, &o, 40, 2.5, 1, L"", 3, L"?", 2, tag, 70, 0, 0));
    // ENDBLK bypasses make because the test expects RTKWORD here rather than RTNORM.
    resbuf* end = acutBuildList(RTDXF0, L"ENDBLK", 0);
    EXPECT_EQ(acdbEntMake(end), RTKWORD);
    acutRelRb(end);
  }
  // Group 66 = 1 announces the ATTRIBs that follow. "a" goes to tag NR and "b" to OMS, and the
  // SEQEND below closes the insert.
  make(acutBuildList(RTDXF0, L"INSERT", 8, L"0", 2, L"MERKBLOK", 10, &at, 66, 1, 0));
  for (const wchar_t* v : {L"a", L"b"})
    make(acutBuildList(RTDXF0, L"ATTRIB", 8, L"0", 10, &at, 40, 2.5, 1, v, 2, v[0] == L'a' ? L"NR" : L"OMS",
                       70, 0, 0));
  make(acutBuildList(RTDXF0, L"SEQEND", 0));
}

std::vector<std::wstring> texts_of(const std::vector<Ent>& ents) {
  std::vector<std::wstring> out;
  for (const Ent& e : ents) out.push_back(e.text);
  return out;
}

class TextTools : public GridSession {
 protected:
  // Written into the user file of each session. With it, the letter series from G below runs G, H,
  // J, K.
  void user_settings() override { install_.write(kUserFile, "[Voorkeur]\r\nVervolgStramienLetter=J\r\n"); }
};

// --- Labels -----------------------------------------------------------------------

TEST_F(TextTools, LetterLabelsSkipToTheSettingsLetterAtTheirHeightOnMerk) {
  // Heights given in the dialog are in tenths times DIMSCALE: 25 × 50 / 10 = 125.
  run(L"DIMSCALE\n50\n");
  std::wstring t = run(
      L"qvalabel\n@check letters 1\n@set start_kode G\n@set prefix P\n@set suffix -a\n"
      L"@set tekst_hoogte 25\n@ok\n0,0\n100,0\n200,0\n300,0\n\n");
  auto texts = all(L"TEXT");
  ASSERT_EQ(texts.size(), 4u) << narrow(t);
  EXPECT_EQ(texts_of(texts), (std::vector<std::wstring>{L"PG-a", L"PH-a", L"PJ-a", L"PK-a"}));
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_NEAR(texts[i].height, 125.0, 1e-9);
    EXPECT_EQ(texts[i].layer, L"MERK");
    // Each label stands on its picked point: no offset was picked, so x is 0, 100, 200, 300.
    EXPECT_TRUE(near(texts[i].p10, 100.0 * i, 0)) << narrow(texts[i].text);
  }
}

TEST_F(TextTools, PickedOffsetMovesEveryLabel) {
  // The two points after pick_pt give the offset (100, -50). A label picked at 10,10 lands at
  // 110,-40.
  std::wstring t = run(L"qvalabel\n@press pick_pt\n0,0\n100,-50\n@ok\n10,10\n20,20\n\n");
  auto texts = all(L"TEXT");
  ASSERT_EQ(texts.size(), 2u) << narrow(t);
  EXPECT_EQ(texts_of(texts), (std::vector<std::wstring>{L"1", L"2"}));
  EXPECT_TRUE(near(texts[0].p10, 110, -40));
  EXPECT_TRUE(near(texts[1].p10, 120, -30));
}

TEST_F(TextTools, EmptyStartCodeIsRefusedAndTheDialogStays) {
  // The second @ok after the refusal shows the dialog is still open; @cancel then leaves without
  // any text.
  std::wstring t = run(L"qvalabel\n@set start_kode \n@ok\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"De beginwaarde is leeg.")) << narrow(t);
  EXPECT_TRUE(all(L"TEXT").empty());
}

TEST(LabelSeries, NumbersAndCodesStepForwardAndBack) {
  struct Case {
    int32_t letters, start, step;
    const wchar_t* code;
    std::vector<std::wstring> want;
  } cases[] = {
      {0, 10, -5, L"", {L"10", L"5", L"0", L"-5"}},
      {1, 0, -1, L"C", {L"C", L"B", L"A", L"ZZ", L"ZY"}},
      {1, 0, 2, L"A", {L"A", L"C", L"E"}},
      {0, 1, 0, L"", {L"1", L"1"}},
  };
  for (const Case& c : cases) {
    LabelSettings s;
    s.letters = c.letters;
    s.startNumber = c.start;
    s.step = c.step;
    // Only the letter cases use startCode; the number cases count from startNumber.
    if (c.letters) wcscpy(s.startCode, c.code);
    std::vector<std::wstring> got;
    for (size_t i = 0; i < c.want.size(); ++i) {
      // Advancing before each code except the first makes want[0] the start value itself. The
      // cases show that going back from A wraps to ZZ, and that step 0 repeats the same value.
      if (i) tek_label_advance(&s);
      wchar_t code[32];
      tek_label_code(&s, code, 32);
      got.push_back(code);
    }
    EXPECT_EQ(got, c.want);
  }
}

// --- Text changes ------------------------------------------------------------------

TEST_F(TextTools, HeightTickedGivesEveryTextAndADimensionTextTheHeight) {
  // The rotated dimension's text lives in the block named by its group 2. Height 25 at DIMSCALE 20
  // gives 25 × 20 / 10 = 50, for the loose texts and the dimension text alike.
  run(L"DIMSCALE\n20\nDIM\n_ROTATE\n0\n0,0\n1000,0\n500,300\n\n_EXIT\n");
  make_text(L"0", L"een", 3.0);
  make_text(L"0", L"twee", 7.0, 0, 50);
  std::wstring t = run(L"qvamodtxt\nALL\n\n@check wijzig_hoogte 1\n@set new_hoogte 25\n@ok\n");
  auto dims = all(L"DIMENSION");
  ASSERT_EQ(dims.size(), 1u);
  auto inBlock = block_texts(dims[0].block.c_str());
  ASSERT_EQ(inBlock.size(), 1u);
  EXPECT_NEAR(inBlock[0].height, 50.0, 1e-9) << narrow(t);
  auto texts = all(L"TEXT");
  ASSERT_EQ(texts.size(), 2u);
  for (const Ent& e : texts) EXPECT_NEAR(e.height, 50.0, 1e-9);

  // Height 25 with scale 2 gives 100, and rotation 90 gives π/2, as checked below.
  t = run(L"qvamodtxt\nALL\n\n@check wijzig_hoogte 1\n@set new_hoogte 25\n@check wijzig_schaal 1\n"
          L"@set new_schaal 2\n@check wijzig_rotatie 1\n@set new_rotatie 90\n@ok\n");
  // A dimension's text takes a width factor and a slant as any text does.
  t = run(L"qvamodtxt\nALL\n\n@check wijzig_width 1\n@set new_width 0.8\n@check wijzig_slant 1\n"
          L"@set new_slant 15\n@ok\n");
  // The dimension's block is read again because the modification rewrote its text.
  inBlock = block_texts(dims[0].block.c_str());
  EXPECT_NEAR(inBlock[0].width, 0.8, 1e-9) << narrow(t);
  EXPECT_NEAR(inBlock[0].oblique, 15 * kPi / 180, 1e-9);
  for (const Ent& e : all(L"TEXT")) {
    EXPECT_NEAR(e.height, 100.0, 1e-9) << narrow(t);
    EXPECT_NEAR(e.rotation, kPi / 2, 1e-9);
    EXPECT_NEAR(e.width, 0.8, 1e-9);
  }
}

TEST_F(TextTools, ChangeDialogRefusesOutOfRangeValuesAndResetsThem) {
  make_text(L"0", L"een", 3.0, 30);
  // Each @ok after a bad value brings a refusal, and the next line goes on with the following box.
  // The last box is unticked before the final @ok.
  std::wstring t = run(
      L"qvamodtxt\nALL\n\n"
      L"@check wijzig_rotatie 1\n@set new_rotatie 360\n@check wijzig_slant 1\n@ok\n"
      L"@set new_slant 181\n@check wijzig_width 1\n@ok\n"
      L"@set new_width 0\n@check wijzig_schaal 1\n@ok\n"
      L"@set new_schaal -1\n@check wijzig_layer 1\n@ok\n"
      L"@set new_edit_layer ONBEKEND\n@check wijzig_layer 0\n@ok\n@ok\n");
  for (const wchar_t* line : {L"De draaiing moet tussen 0 en 359 graden liggen;", L"360 graden is gelijk aan 0 graden.",
                              L"De helling moet tussen 0 en 180 graden liggen.",
                              L"De breedtefactor moet groter zijn dan 0.", L"De schaalfactor moet groter zijn dan 0.",
                              L"Laag ONBEKEND bestaat niet in deze tekening."})
    EXPECT_TRUE(has(t, line)) << narrow(line) << "\n" << narrow(t);
  auto texts = all(L"TEXT");
  ASSERT_EQ(texts.size(), 1u);
  // The refused boxes were reset: rotation 0, slant 0, width 1, scale 1.0.
  EXPECT_NEAR(texts[0].rotation, 0.0, 1e-9) << narrow(t);
  EXPECT_NEAR(texts[0].oblique, 0.0, 1e-9);
  EXPECT_NEAR(texts[0].width, 1.0, 1e-9);
  // Height stays 3 because the height box was never ticked and the scale of -1 was refused.
  EXPECT_NEAR(texts[0].height, 3.0, 1e-9);
}

TEST_F(TextTools, StyleChosenFromTheListAndLayerTypedInLowerCase) {
  // A second style, so that the list has an entry to pick besides the current one.
  zv_textstyle_create(L"ZVFONT");
  // TEKST exists in upper case and layer 0 is made current again, so the lower-case name typed
  // below must match it.
  run(L"-LAYER\n_M\nTEKST\n\n-LAYER\n_S\n0\n\n");
  make_text(L"0", L"een", 3.0);
  // The style list opens on the current style; the second entry is chosen.
  std::wstring t = run(L"qvamodtxt\nALL\n\n@check wijzig_style 1\n@press new_button_style\n@pick list_style 1\n@ok\n"
                       L"@check wijzig_layer 1\n@set new_edit_layer tekst\n@ok\n");
  Ent e = all(L"TEXT")[0];
  EXPECT_EQ(e.style, L"ZVFONT") << narrow(t);
  EXPECT_EQ(e.layer, L"TEKST");
  EXPECT_TRUE(has(t, L"Stijl kiezen - Arvelon")) << narrow(t);
}

TEST_F(TextTools, CancelledChangeDialogChangesNothing) {
  make_text(L"0", L"een", 3.0);
  // A ticked box and a value, then cancel: the height must stay 3.
  run(L"qvamodtxt\nALL\n\n@check wijzig_hoogte 1\n@set new_hoogte 99\n@cancel\n");
  EXPECT_NEAR(all(L"TEXT")[0].height, 3.0, 1e-9);
}

// --- Text heights and text layers ----------------------------------------------------

TEST_F(TextTools, AllTextLayersGetTheirHeightsOthersArePassedOver) {
  // TXT40 exists but holds no text, which brings the message checked below.
  run(L"DIMSCALE\n50\n-LAYER\n_M\nTXT40\n\n");
  make_text(L"TXT25", L"a", 1.0);
  make_text(L"txt18", L"b", 1.0);
  make_text(L"TXT", L"c", 1.0);
  make_text(L"TXTA", L"d", 1.0);
  std::wstring t = run(L"qvadeftext\n\n");
  // TXT25 gives 25 × 50 / 10 = 125 and txt18 gives 90. TXT and TXTA carry no number and stay at 1;
  // the order is creation order.
  const double want[] = {125.0, 90.0, 1.0, 1.0};
  auto texts = all(L"TEXT");
  ASSERT_EQ(texts.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(texts[i].height, want[i], 1e-9) << narrow(texts[i].layer);
  EXPECT_TRUE(has(t, L"Geen teksten op deze laag.")) << narrow(t);  // TXT40

  // One layer that is no text layer asks the height: 35 tenths at DIMSCALE 50.
  t = run(L"qvadeftext\nE\nTXTA\n35\n");
  EXPECT_NEAR(all(L"TEXT")[3].height, 175.0, 1e-9) << narrow(t);
  // Selected texts with a drawing height given after the keyword.
  t = run(L"qvadeftext\nS\nALL\n\nW\n3.2\n");
  for (const Ent& e : all(L"TEXT")) EXPECT_NEAR(e.height, 3.2, 1e-12) << narrow(t);
  // A letter that is no option does nothing.
  run(L"qvadeftext\nX\n^C\n");
  EXPECT_NEAR(all(L"TEXT")[0].height, 3.2, 1e-12);
}

TEST_F(TextTools, ScaledTextsMoveToTheirTextLayerOrKeepItWithAFactor) {
  run(L"DIMSCALE\n20\n");
  make_text(L"0", L"a", 7.0);
  // Colour 1 is appended to the text's list, so the test can see it go back to 256 (BYLAYER) when
  // the text moves to its height layer.
  resbuf* l = nullptr;
  {
    auto texts = all(L"TEXT");
    l = zv_entget_app(texts[0].name, nullptr);
    int32_t red = 1;
    resbuf* tail = l;
    while (tail->rbnext) tail = tail->rbnext;
    tail->rbnext = acutBuildList(62, red, 0);
    acdbEntMod(l);
    acutRelRb(l);
  }
  // 25 tenths at DIMSCALE 20 gives height 50 and the layer that tek_text_layer_for_height picks
  // for 25.
  std::wstring t = run(L"qvascltext\nALL\n\n25\n");
  wchar_t layer[TEK_LAYER_LEN];
  tek_text_layer_for_height(layer, 25);
  Ent e = all(L"TEXT")[0];
  EXPECT_EQ(e.layer, layer) << narrow(t);
  EXPECT_NEAR(e.height, 50.0, 1e-9);
  EXPECT_EQ(e.colour, 256);
  // With the layer answer left empty, the factor 0.5 halves 50 to 25 and the layer is kept.
  t = run(L"qvascltext\nALL\n\n\n0.5\n");
  e = all(L"TEXT")[0];
  EXPECT_NEAR(e.height, 25.0, 1e-9) << narrow(t);
  EXPECT_EQ(e.layer, layer);
}

TEST(TextLayerNumber, PrefixComparedCaseBlindRestReadAsNumber) {
  // The rest after the prefix gives 25, a rest that is no number gives 0, and a layer without the
  // prefix gives -1.
  EXPECT_DOUBLE_EQ(tek_text_layer_number(L"TXT25", L"TXT"), 25.0);
  EXPECT_DOUBLE_EQ(tek_text_layer_number(L"txt18", L"TXT"), 18.0);
  EXPECT_DOUBLE_EQ(tek_text_layer_number(L"TXTA", L"TXT"), 0.0);
  EXPECT_DOUBLE_EQ(tek_text_layer_number(L"MAAT", L"TXT"), -1.0);
}

// --- Replace, case and rotation ---------------------------------------------------

TEST(TextReplace, EveryOccurrenceLeftToRightWithoutOverlap) {
  struct Case {
    const wchar_t *text, *search, *with, *want;
    bool found;
  } cases[] = {
      {L"ABABA", L"AB", L"X", L"XXA", true},
      {L"ab", L"AB", L"X", L"ab", false},
      {L"AB12AB", L"AB", L"", L"12", true},
      {L"aaa", L"aa", L"b", L"ba", true},
  };
  for (const Case& c : cases) {
    std::wstring out;
    EXPECT_EQ(tek_text_replace_all(c.text, c.search, c.with, out), c.found);
    if (c.found) {
      EXPECT_EQ(out, c.want);
    }
  }
  // A long replacement is held whole.
  std::wstring out;
  const std::wstring with(200, L'x');
  ASSERT_TRUE(tek_text_replace_all(L"A-A-A", L"A", with.c_str(), out));
  // Three replacements of 200 plus the two dashes: 3 × 200 + 2 = 602.
  EXPECT_EQ(out.size(), 602u);
}

TEST_F(TextTools, SearchAndReplaceCountsTheChangedTexts) {
  make_text(L"0", L"ABABA", 1.0);
  make_text(L"0", L"ab", 1.0);
  std::wstring t = run(L"qvachgtext\nALL\n\nAB\nX\n");
  // Only the first text contains "AB", so the report counts one text.
  EXPECT_EQ(texts_of(all(L"TEXT")), (std::vector<std::wstring>{L"XXA", L"ab"}));
  EXPECT_TRUE(has(t, L"1 tekst gewijzigd.")) << narrow(t);
  t = run(L"qvachgtext\nALL\n\nQQ\nX\n");
  EXPECT_TRUE(has(t, L"Geen tekst gewijzigd.")) << narrow(t);
}

TEST_F(TextTools, WholeReplaceReachesAttributesAndTheBlockDefinition) {
  make_block_insert(0, true);
  make_block_insert(100, false);
  make_text(L"0", L"los", 1.0, 0, 500);
  // The first insert (by handle) and the loose text.
  auto inserts = all(L"INSERT");
  ASSERT_EQ(inserts.size(), 2u);
  resbuf* l = zv_entget_app(inserts[0].name, nullptr);
  wchar_t handle[32] = L"";
  // The handle from group 5 selects the first insert by handle in the run below.
  zv_rb_get(l, 5, ZV_T_STRING, handle, 1);
  acutRelRb(l);
  std::wstring t = run(L"qvavrvngtxt\n#" + std::wstring(handle) + L"\n500,0\n\nNIEUW\n");
  auto attribs = all(L"ATTRIB");
  ASSERT_EQ(attribs.size(), 4u);
  // The first insert's two attributes change and the second insert's keep a and b. The block
  // definition's own text changes as well, and that definition is shared by both inserts.
  EXPECT_EQ(texts_of(attribs), (std::vector<std::wstring>{L"NIEUW", L"NIEUW", L"a", L"b"})) << narrow(t);
  EXPECT_EQ(texts_of(block_texts(L"MERKBLOK")), (std::vector<std::wstring>{L"NIEUW"}));
  EXPECT_EQ(all(L"TEXT").back().text, L"NIEUW");
  // Two objects are counted: the first insert and the loose text.
  EXPECT_TRUE(has(t, L"2 objecten gewijzigd.")) << narrow(t);
}

TEST_F(TextTools, WholeReplaceFromAPickedExampleAndARefusedPick) {
  make_text(L"0", L"voorbeeld", 1.0);
  make_text(L"0", L"oud", 1.0, 0, 500);
  run(L"LINE\n0,-500\n100,-500\n\n");
  // The text "oud" at 500,0 is selected, then the line at 50,-500 is picked as the example and
  // refused, and "voorbeeld" at 0,0 is taken instead.
  std::wstring t = run(L"qvavrvngtxt\n500,0\n\n\n50,-500\n0,0\n");
  EXPECT_TRUE(has(t, L"Dit object heeft geen tekst")) << narrow(t);
  EXPECT_EQ(all(L"TEXT")[1].text, L"voorbeeld");
  EXPECT_TRUE(has(t, L"1 object gewijzigd.")) << narrow(t);
}

TEST_F(TextTools, WholeReplaceReportsOnlyWhatItChangedBeforeAFailure) {
  // An attribute definition without a prompt cannot take the text: the run
  // ends there, and the report names the one text changed, not all three.
  make_text(L"0", L"een", 1.0);
  const Point3 o{0, 100, 0};
  // Holds tag and default but no prompt group 3.
  make(acutBuildList(RTDXF0, L"ATTDEF", 8, L"0", 10, &o, 40, 2.5, 1, L"", 2, L"TAG", 70, 0, 0));
  make_text(L"0", L"drie", 1.0, 0, 500);
  std::wstring t = run(L"qvavrvngtxt\nALL\n\nNIEUW\n");
  EXPECT_EQ(texts_of(all(L"TEXT")), (std::vector<std::wstring>{L"NIEUW", L"drie"}));
  EXPECT_TRUE(has(t, L"1 object gewijzigd.")) << narrow(t);
  EXPECT_FALSE(has(t, L"3 objecten")) << narrow(t);
}

TEST_F(TextTools, CaseAndRotation) {
  make_text(L"0", L"Gevel a-1", 1.0, 30);
  // The empty answer takes upper case, and K below gives lower case.
  run(L"qvaupcase\nALL\n\n\n");
  EXPECT_EQ(all(L"TEXT")[0].text, L"GEVEL A-1");
  run(L"qvaupcase\nALL\n\nK\n");
  EXPECT_EQ(all(L"TEXT")[0].text, L"gevel a-1");
  std::wstring t = run(L"qvarottext\nALL\n\n90\n");
  Ent e = all(L"TEXT")[0];
  // The 90 degrees are added to the existing 30, giving 120, while the insertion point stays at
  // the origin.
  EXPECT_NEAR(e.rotation, 120 * kPi / 180, 1e-9) << narrow(t);
  EXPECT_TRUE(near(e.p10, 0, 0));
}

}  // namespace
