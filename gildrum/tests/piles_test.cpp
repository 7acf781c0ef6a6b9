// Piles, sheet piles and soundings as a user places and changes them: rows
// of piles with qvapaalin, the pile dialog's refusals, retyping with
// qvapaalnaam (older piles without a record included or not), the block
// picker's pages and its extended pile form, and qvakespin, qvakespnaam and
// qvasondin. The pile record's scales are checked on their own.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/tek_entry.h"
#include "foundations/tek_piles.h"
#include "profile_draw_fixture.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "zv_block.h"
#include "zv_entity.h"
#include "zv_entrec.h"
#include "zv_select.h"

using namespace gildrumtest;

namespace {

// Each wide character is narrowed to one char, so anything outside ASCII comes out mangled; it is
// only used to print transcripts in failure messages.
std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// One insert with its attributes (tag -> value) and the groups of its pile
// record.
struct Insert {
  // The insert's own entity; name, position and the real and text groups below are all read from
  // it.
  Drawn d;
  // Tag (group 2 of an ATTRIB) mapped to its value (group 1).
  std::map<std::wstring, std::wstring> atts;
  std::wstring name() const { return d.text(2); }
  double x() const { return d.point(10)[0]; }
  double y() const { return d.point(10)[1]; }
};

// The drawing's inserts other than the module's record carrier.
std::vector<Insert> inserts() {
  // Entities come in drawing order: each INSERT other than QVARELAS opens a new entry, and every
  // ATTRIB after it is filed under the entry pushed last.
  std::vector<Insert> out;
  for (const Drawn& d : drawing_entities(TEK_PILE_APP)) {
    // The carrier block QVARELAS is skipped so tests can count and index piles as placed.
    if (d.type() == L"INSERT" && d.text(2) != L"QVARELAS") out.push_back({d, {}});
    else if (d.type() == L"ATTRIB" && !out.empty()) out.back().atts[d.text(2)] = d.text(1);
  }
  return out;
}

// Session fixture for the pile commands; subclasses set userSettings_ in their own prepare before
// calling this one, so the file is written with their content.
class Piles : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override {
    // Every block drawing the commands insert is copied into the install folder; a name not
    // copied, like PAAL9 or KESP20, is how the refusal messages are reached.
    for (const char* b : {"PAAL1", "PAAL2", "PAAL3", "PAAL4", "KESP1", "KESP2", "ZVSOND1", "ZVSOND2"})
      fs::copy_file(appdir() / (std::string(b) + ".dxf"), install_.dir() / (std::string(b) + ".dxf"));
    // Left empty, no user settings file is written and the program starts from its own defaults.
    if (!userSettings_.empty()) install_.write(kUserFile, userSettings_);
  }
  // The dialog's entries for a round pile of 500 with number 7, in rows.
  static std::wstring roundRows(const std::wstring& along, const std::wstring& between) {
    // The returned text stops after @ok, so callers append the insertion point and the answers to
    // the direction prompts themselves.
    return L"qvapaalin\n@check 1_vorm 1\n@set x_maat 500\n@set nummer 7\n@check array 1\n"
           L"@set maat_hor " + along + L"\n@set maat_ver " + between + L"\n@ok\n";
  }
  std::string userSettings_;
};

// Every draw-to-size case expects size times unit divided by 400: 500 × 1 / 400 = 1.25, and 800 ×
// 0.1 / 400 = 0.2 for centimetres.
TEST(PileRecord, ScalesFollowShapeSizeAndUnit) {
  struct Case {
    int shape, drawToSize;
    double x, y, unit, xs, ys;
  } cases[] = {
      {TEK_PILE_SHAPE_ROUND, 1, 500, 500, 1, 1.25, 1.25},
      {TEK_PILE_SHAPE_SQUARE, 1, 300, 900, 1, 0.75, 0.75},  // y ignored
      {TEK_PILE_SHAPE_RECT, 1, 300, 600, 1, 0.75, 1.5},
      {TEK_PILE_SHAPE_RECT, 1, 400, 800, 0.1, 0.1, 0.2},    // centimetres
      {TEK_PILE_SHAPE_ROUND, 0, 500, 500, 1, 1, 1},
      {5, 1, 500, 500, 1, 1, 1},
  };
  for (const Case& c : cases) {
    PileInsertSettings s;
    tek_pile_settings_defaults(&s);
    s.shape = c.shape;
    s.drawToSize = c.drawToSize;
    s.sizeX = c.x;
    s.sizeY = c.y;
    // Both start at 0, so a call that leaves them unwritten fails every case except none.
    double xs = 0, ys = 0;
    tek_pile_scales(s, c.unit, &xs, &ys);
    EXPECT_DOUBLE_EQ(xs, c.xs) << c.shape << " " << c.x;
    EXPECT_DOUBLE_EQ(ys, c.ys) << c.shape << " " << c.y;
  }
}

TEST(PileRecord, OlderRecordIsReadByCodeAndOccurrence) {
  PileInsertSettings s;
  tek_pile_settings_defaults(&s);
  wcscpy(s.level, L"-12.5");
  wcscpy(s.length, L"18000");
  wcscpy(s.pmax, L"900");
  s.shape = TEK_PILE_SHAPE_RECT;
  s.sizeX = 300;
  s.sizeY = 600;
  // A bare INSERT list naming PAAL1, as an entity list would look before any pile record is added;
  // the older-format record is appended onto it.
  resbuf* list = acutBuildList(RTDXF0, L"INSERT", 2, L"PAAL1", 0);
  ASSERT_EQ(tek_pile_xdata_append_old(list, s), 0);
  PileXData read{};
  // Zero means a record was found and parsed; the list without a record below gives 1.
  ASSERT_EQ(tek_pile_xdata_read(list, &read), 0);
  EXPECT_STREQ(read.level, L"-12.5");
  EXPECT_STREQ(read.length, L"18000");
  EXPECT_STREQ(read.pmax, L"900");
  EXPECT_EQ(read.shape, TEK_PILE_SHAPE_RECT);
  EXPECT_EQ(read.sizeX, 300);
  EXPECT_EQ(read.sizeY, 600);
  // Updated in place, the items keep their older order.
  wcscpy(s.pmax, L"1200");
  s.sizeY = 650;
  ASSERT_EQ(tek_pile_xdata_update(list, s), 0);
  ASSERT_EQ(tek_pile_xdata_read(list, &read), 0);
  EXPECT_STREQ(read.pmax, L"1200");
  EXPECT_STREQ(read.length, L"18000");
  EXPECT_EQ(read.sizeY, 650);
  acutRelRb(list);

  // Without any record both read and update return 1 and do not touch the list.
  resbuf* none = acutBuildList(RTDXF0, L"INSERT", 2, L"PAAL1", 0);
  EXPECT_EQ(tek_pile_xdata_read(none, &read), 1);
  EXPECT_EQ(tek_pile_xdata_update(none, s), 1);
  acutRelRb(none);
}

TEST_F(Piles, RowsOfRoundPilesCarryNumberAndRecord) {
  // OSMODE and CLAYER are set first so that the query below can show the command leaves them as it
  // found them.
  std::wstring t = run(L"OSMODE\n35\nCLAYER\n0\n" + roundRows(L"3*1000", L"2000") + L"0,0\n\n");
  // First use: the pile type comes from the user settings, written back.
  EXPECT_TRUE(has(t, L"edit_box paal_naam = \"PAAL1\"")) << narrow(t);
  std::vector<Insert> piles = inserts();
  // Spacing 3*1000 gives four positions along the row (0 to 3000) and 2000 between gives a second
  // row: 4 × 2 = 8 piles.
  ASSERT_EQ(piles.size(), 8u) << narrow(t);
  std::vector<std::pair<double, double>> at;
  for (const Insert& p : piles) {
    at.push_back({p.x(), p.y()});
    EXPECT_EQ(p.name(), L"PAAL1");
    EXPECT_EQ(p.d.layer(), L"PALOMT");
    // A round pile of 500 scales to 500 / 400 = 1.25 in x and y; z stays 1.
    EXPECT_DOUBLE_EQ(p.d.real(41), 1.25);
    EXPECT_DOUBLE_EQ(p.d.real(42), 1.25);
    EXPECT_DOUBLE_EQ(p.d.real(43), 1.0);
    EXPECT_EQ(p.atts.at(L"PAALNR"), L"7");
    EXPECT_EQ(p.d.text(1001), TEK_PILE_APP);
    // The first 1000 group is the record's marker, followed by three more text items; 1070 holds
    // the shape and the two 1040 reals the sizes.
    EXPECT_EQ(p.d.text(1000, 0), L"QVA_4.50");
    EXPECT_EQ(p.d.count(1000), 4);
    EXPECT_EQ(p.d.real(1070), 1);
    EXPECT_EQ(p.d.real(1040, 0), 500.0);
    EXPECT_EQ(p.d.real(1040, 1), 500.0);
  }
  // Sorted so the comparison does not depend on the order in which the copies were drawn.
  std::sort(at.begin(), at.end());
  std::vector<std::pair<double, double>> want = {{0, 0},    {0, 2000},    {1000, 0}, {1000, 2000},
                                                 {2000, 0}, {2000, 2000}, {3000, 0}, {3000, 2000}};
  EXPECT_EQ(at, want);
  t = run(L"OSMODE\n\nCLAYER\n\n");
  EXPECT_TRUE(has(t, L"<35>")) << narrow(t);
  EXPECT_TRUE(has(t, L"<\"0\">") || has(t, L"<0>")) << narrow(t);
  // The settings file is read only after the host has ended, where the chosen pile type is
  // expected to have been written back.
  endHost();
  EXPECT_TRUE(has(install_.read(kUserFile), "DefPaalnaam=PAAL1"));
}

TEST_F(Piles, RowShapesDirectionAndSize) {
  struct Case {
    const wchar_t* along;
    const wchar_t* between;
    const wchar_t* direction;  // answers after the point
    // Expected positions after rounding to three decimals, sorted.
    std::vector<std::pair<double, double>> at;
    double rotation;  // radians
  } cases[] = {
      // A single column from the spacings between rows only.
      {L"", L"1000;1000", L"\n", {{0, 0}, {0, 1000}, {0, 2000}}, 0},
      // A spacing 0 along the row makes no copy and moves nothing.
      {L"1000,0,1000", L"", L"\n", {{0, 0}, {1000, 0}, {2000, 0}}, 0},
      // A spacing 0 between rows puts the next row on top of the first.
      {L"1000", L"0,500", L"\n", {{0, 0}, {0, 500}, {1000, 0}, {1000, 0}, {1000, 500}}, 0},
      // At 30 degrees, the piles left unturned.
      {L"2*1000", L"", L"30\nNee\n", {{0, 0}, {866.025, 500}, {1732.051, 1000}}, 0},
      // At 90 degrees, Enter turns the piles with the rows.
      {L"1000", L"", L"90\n\n", {{0, 0}, {0, 1000}}, M_PI / 2},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty drawing so only its own piles are collected.
    run(L"ERASE\nALL\n\n");
    std::wstring t = run(roundRows(c.along, c.between) + L"0,0\n" + c.direction);
    std::vector<Insert> piles = inserts();
    std::vector<std::pair<double, double>> at;
    for (const Insert& p : piles) {
      // Rounded to 0.001 so the 30-degree case matches exactly: 1000·cos 30° = 866.025 and
      // 2000·cos 30° = 1732.051.
      at.push_back({std::round(p.x() * 1000) / 1000, std::round(p.y() * 1000) / 1000});
      EXPECT_NEAR(p.d.real(50), c.rotation, 1e-9) << narrow(c.along);
    }
    std::sort(at.begin(), at.end());
    EXPECT_EQ(at, c.at) << narrow(c.along) << "|" << narrow(c.between) << "\n" << narrow(t);
  }
  // Draw to size off: scale 1 whatever the size.
  run(L"ERASE\nALL\n\nqvapaalin\n@check teken_afm 0\n@check enkel 1\n@ok\n5000,0\n");
  std::vector<Insert> piles = inserts();
  ASSERT_EQ(piles.size(), 1u);
  EXPECT_DOUBLE_EQ(piles[0].d.real(41), 1.0);
  EXPECT_DOUBLE_EQ(piles[0].d.real(42), 1.0);
}

TEST_F(Piles, DialogRefusalsKeepItOpenWithTheFocusOnTheTile) {
  struct Case {
    const wchar_t* entries;
    const wchar_t* message;
    const wchar_t* focus;
  } cases[] = {
      {L"@set paal_naam \n", L"Er is geen paaltype opgegeven.", L"paal_naam"},
      {L"@set paal_naam PAAL9\n", L"Het blokbestand PAAL9 is niet gevonden.", L"paal_naam"},
      {L"@set x_maat 5a0\n", L"De maat is geen getal.", L"x_maat"},
      {L"@check 2_vorm 1\n@set y_maat abc\n", L"De maat is geen getal.", L"y_maat"},
      {L"@check array 1\n@set maat_hor 2*a\n", L"Ongeldig teken op positie 3.", L"maat_hor"},
      {L"@check array 1\n@set maat_hor 1000\n@set maat_ver 5#\n", L"Ongeldig teken op positie 2.",
       L"maat_ver"},
      {L"@check array 1\n@set maat_hor \n@set maat_ver \n", L"Er zijn geen hartafstanden opgegeven.",
       L"maat_hor"},
  };
  for (const Case& c : cases) {
    // The second @ok checks the dialog is still open after the refusal; @show then prints its
    // tiles and @cancel closes it.
    std::wstring t = run(L"qvapaalin\n" + std::wstring(c.entries) + L"@ok\n@ok\n@show\n@cancel\n");
    EXPECT_TRUE(has(t, c.message)) << narrow(t);
    // Only the dump printed by @show is searched, starting at its first "now]" marker.
    const std::wstring shown = t.substr(t.find(L"now]"));
    // The tile name is matched with spaces around it so a longer tile name containing it is not
    // taken instead.
    const size_t line = shown.find(L" " + std::wstring(c.focus) + L" ");
    ASSERT_NE(line, std::wstring::npos) << narrow(shown);
    // The check is limited to that tile's own line, up to the next newline.
    EXPECT_TRUE(has(shown.substr(line, shown.find(L'\n', line) - line), L"(focus)")) << narrow(shown);
    EXPECT_TRUE(has(t, L"closed: 0")) << narrow(t);
  }
  // Cancelled at the point or the direction: nothing is drawn.
  run(roundRows(L"1000", L"") + L"^C\n");
  run(roundRows(L"1000", L"") + L"0,0\n^C\n");
  run(roundRows(L"1000", L"") + L"0,0\n30\n^C\n");
  EXPECT_TRUE(inserts().empty());
}

TEST_F(Piles, RetypingChangesOnlyTheListedTypes) {
  // PAAL1 number 3, PAAL2 number 4, and an older PAAL3 without a record.
  run(L"qvapaalin\n@set nummer 3\n@ok\n0,0\n"
      L"qvapaalin\n@set paal_naam PAAL2\n@set nummer 4\n@ok\n1000,0\n");
  // A pile placed without the command: new layer ANDERS, block PAAL3 at 2000,0, two Enters for the
  // scales, rotation 30 and attribute value 9, so it carries no pile record.
  run(L"_.LAYER\n_M\nANDERS\n\n-INSERT\nPAAL3\n2000,0\n\n\n30\n9\n");
  // Both the new name and the listed names are typed in lower case; the results show they still
  // match PAAL1 and PAAL3 and the new block is stored as PAAL4.
  std::wstring t = run(L"qvapaalnaam\n@set paal_naam paal4\n@check 2_vorm 1\n@set x_maat 300\n"
                       L"@set y_maat 600\n@set inhei_nivo -14.5\n@set pmax 850\n@ok\nALL\n\npaal1,paal3\n");
  EXPECT_TRUE(has(t, L"Er zijn 2 palen gewijzigd.")) << narrow(t);
  EXPECT_TRUE(has(t, L"edit_box nummer = \"4\" (disabled)")) << narrow(t);
  std::vector<Insert> piles = inserts();
  ASSERT_EQ(piles.size(), 3u);
  const Insert& first = piles[0];
  EXPECT_EQ(first.name(), L"PAAL4");
  EXPECT_EQ(first.atts.at(L"PAALNR"), L"3");
  // The new rectangle of 300 by 600 gives 300 / 400 = 0.75 and 600 / 400 = 1.5.
  EXPECT_DOUBLE_EQ(first.d.real(41), 0.75);
  EXPECT_DOUBLE_EQ(first.d.real(42), 1.5);
  EXPECT_DOUBLE_EQ(first.d.real(43), 1.5);
  EXPECT_EQ(first.d.text(1000, 1), L"-14.5");
  EXPECT_EQ(first.d.text(1000, 3), L"850");
  EXPECT_EQ(first.d.real(1070), 2);
  EXPECT_EQ(first.d.real(1040, 1), 600);
  EXPECT_EQ(piles[1].name(), L"PAAL2");  // not listed
  EXPECT_EQ(piles[1].atts.at(L"PAALNR"), L"4");
  EXPECT_EQ(piles[1].d.real(1070), 0);
  // The older pile gets a record added but keeps its layer, rotation (30 degrees, π/6), number and
  // position.
  const Insert& old = piles[2];
  EXPECT_EQ(old.name(), L"PAAL4");
  EXPECT_EQ(old.d.layer(), L"ANDERS");
  EXPECT_NEAR(old.d.real(50), M_PI / 6, 1e-9);
  EXPECT_EQ(old.atts.at(L"PAALNR"), L"9");
  EXPECT_DOUBLE_EQ(old.x(), 2000);
  EXPECT_EQ(old.d.text(1000, 0), L"QVA_4.50");
  EXPECT_EQ(old.d.text(1000, 1), L"-14.5");
  EXPECT_EQ(old.d.text(1000, 3), L"850");  // older order: marker, level, length, pmax
  EXPECT_EQ(old.d.real(1040, 0), 300);

  // Nothing of the listed types: the count says so.
  t = run(L"qvapaalnaam\n@ok\nALL\n\nPAAL9\n");
  EXPECT_TRUE(has(t, L"Er is geen paal gewijzigd.")) << narrow(t);
}

class PilesOldIgnored : public Piles {
 protected:
  void prepare() override {
    // HerkenOudePalen=0 is written before the base prepare, which puts it in the settings file.
    userSettings_ = "[Palen]\r\nHerkenOudePalen=0\r\n";
    Piles::prepare();
  }
};

TEST_F(PilesOldIgnored, OlderPilesAreNotSelected) {
  run(L"qvapaalin\n@ok\n0,0\n");
  // Same placement as in the retype test but at rotation 0, again without a pile record.
  run(L"-INSERT\nPAAL3\n2000,0\n\n\n0\n9\n");
  std::wstring t = run(L"qvapaalnaam\n@set paal_naam PAAL2\n@ok\nALL\n\n\n");
  EXPECT_TRUE(has(t, L"Er zijn 1 palen gewijzigd.")) << narrow(t);
  std::vector<Insert> piles = inserts();
  ASSERT_EQ(piles.size(), 2u);
  EXPECT_EQ(piles[0].name(), L"PAAL2");
  EXPECT_EQ(piles[1].name(), L"PAAL3");
  // The older pile is neither renamed nor given any group of the application.
  EXPECT_EQ(piles[1].d.count(1001), 0);
}

// A pile whose QVA_PAAL data is another program's (no marker, a NaN size):
// reading says so; qvapaalnaam gives the group a whole new record, one
// group of the application that reads back, and names the pile's handle.
TEST_F(Piles, ForeignPileDataIsReplacedAndNamed) {
  run(L"qvapaalin\n@ok\n0,0\n");
  // Selects every INSERT whose block name matches PAAL* across the drawing; exactly one pile was
  // placed.
  resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, L"PAAL*", 0);
  EntityName ss;
  int32_t n = 0;
  ASSERT_EQ(zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n), 0);
  acutRelRb(filter);
  ASSERT_EQ(n, 1);
  EntityName pile;
  {
    // Scoped so the record is used only to take the entity name from the selection before the set
    // is freed.
    EntityRecord rec;
    ASSERT_EQ(rec.LoadFromSS(ss, 0), 0);
    rec.GetName(pile);
  }
  acedSSFree(ss.w);
  // Replaces the pile's data with items that lack the marker: a NaN size and a negative one.
  resbuf* foreign = acutBuildList(1000, L"ANDERS", 1040, std::nan(""), 1040, -5.0, 0);
  zv_xdata_set(pile, TEK_PILE_APP, foreign, 0);
  acutRelRb(foreign);
  resbuf* list = zv_entget_app(pile, TEK_PILE_APP);
  PileXData read{};
  // Without the marker the read returns 2, which is kept apart from 1 for no record at all.
  EXPECT_EQ(tek_pile_xdata_read(list, &read), 2);
  acutRelRb(list);
  // With the marker present the same sizes are read without error, and both the NaN and the
  // negative value come back as 0.
  resbuf* nanSizes = acutBuildList(1001, TEK_PILE_APP, 1000, TEK_PILE_MARKER, 1040, std::nan(""), 1040, -5.0, 0);
  EXPECT_EQ(tek_pile_xdata_read(nanSizes, &read), 0);
  EXPECT_EQ(read.sizeX, 0);
  EXPECT_EQ(read.sizeY, 0);
  acutRelRb(nanSizes);

  std::wstring t = run(L"qvapaalnaam\n@set paal_naam PAAL2\n@ok\nALL\n\n\n");
  std::vector<Insert> piles = inserts();
  ASSERT_EQ(piles.size(), 1u);
  // Group 5 holds the entity handle, which the warning names.
  EXPECT_TRUE(has(t, L"Paal " + piles[0].d.text(5) + L" had een paalrecord van een ander programma")) << narrow(t);
  // Exactly one group of the application remains after the replacement.
  EXPECT_EQ(piles[0].d.count(1001), 1);
  list = zv_entget_app(pile, TEK_PILE_APP);
  EXPECT_EQ(tek_pile_xdata_read(list, &read), 0);
  EXPECT_GT(read.sizeX, 0);
  acutRelRb(list);
}

TEST_F(Piles, PickerPagesEmptySlotsAndMissingDrawings) {
  // Page one is shown, page three is reached with two presses, the empty slot 5 and then KESP20
  // are tried, the refusal is dismissed, and going back to page one KESP2 is placed.
  std::wstring t = run(L"qvakespin\n@show\n@press volgende\n@press volgende\n@show\n@press icon_5\n"
                       L"@press icon_1\n@ok\n@press vorige\n@press vorige\n@show\n@press icon_1\n"
                       L"500,500\n");
  // Positions of the three dumps: the first page, the third page and the first page again.
  const size_t first = t.find(L"now]"), last = t.find(L"now]", first + 4),
               back = t.find(L"now]", last + 4);
  ASSERT_NE(back, std::wstring::npos) << narrow(t);
  const std::wstring page1 = t.substr(first, last - first), page3 = t.substr(last, back - last);
  EXPECT_TRUE(has(page1, L"button vorige \"< Vorige\" (disabled)")) << narrow(page1);
  EXPECT_FALSE(has(page1, L"volgende \"Volgende >\" (disabled)"));
  // text_8 holding KESP9 means page one fills slots 0 to 8 with KESP1 to KESP9, so page three
  // starts at KESP19 and ends after KESP20.
  EXPECT_TRUE(has(page1, L"text_8 = \"KESP9\""));
  EXPECT_TRUE(has(page3, L"text_0 = \"KESP19\"")) << narrow(page3);
  EXPECT_TRUE(has(page3, L"text_1 = \"KESP20\""));
  EXPECT_TRUE(has(page3, L"text_2 = \"\""));
  EXPECT_TRUE(has(page3, L"volgende \"Volgende >\" (disabled)"));
  // The empty slot did nothing; KESP20 has no drawing and is refused.
  EXPECT_TRUE(has(t, L"Het blokbestand KESP20 is niet gevonden.")) << narrow(t);
  std::vector<Insert> placed = inserts();
  ASSERT_EQ(placed.size(), 1u) << narrow(t);
  EXPECT_EQ(placed[0].name(), L"KESP2");
  EXPECT_EQ(placed[0].d.layer(), L"PALOMT");
  EXPECT_DOUBLE_EQ(placed[0].x(), 500);
  EXPECT_DOUBLE_EQ(placed[0].d.real(41), 1.0);
}

class PilesExtended : public Piles {
 protected:
  void prepare() override {
    // The picker is switched to the extended pile form and given a user folder whose drawings are
    // added to the list.
    userSettings_ = "[Algemeen]\r\nUserDir=D:\\USER\\\r\n[Palen]\r\nUitgebreideNieuwePaalSelectie=1\r\n";
    Piles::prepare();
    fs::create_directories(install_.dir() / "USER");
    // Twelve copies of PAAL1 under new names; PAAL5 repeats a numbered name, so eleven new entries
    // are expected.
    for (const char* n : {"PAAL5", "PAALX", "PAALA", "PAALB", "PAALC", "PAALD", "PAALE", "PAALF",
                          "PAALG", "PAALH", "PAALI", "PAALJ"})
      fs::copy_file(appdir() / "PAAL1.dxf", install_.dir() / "USER" / (std::string(n) + ".DXF"));
  }
};

TEST_F(PilesExtended, UserPilesAreAddedAndThePageOfTheLastChoiceReopens) {
  // The picker named 6_6 is opened from the pile dialog and list entry 40 is chosen.
  std::wstring t = run(L"qvapaalin\n@press pick_paal\n@show\n@pick paal_lst 40\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"(qva_pick_block_6_6)")) << narrow(t);
  const std::wstring shown = t.substr(t.find(L"now]"));
  // PAAL5 is not listed twice; the eleven new names follow the numbered ones.
  EXPECT_EQ(count(shown, L"\"PAAL5\""), 2) << narrow(shown);  // list entry and slide name
  EXPECT_TRUE(has(shown, L"\"PAALX\"")) << narrow(shown);
  EXPECT_FALSE(has(shown, L"text_30 = \"\"")) << narrow(shown);
  EXPECT_TRUE(has(shown, L"paal_lst = \"0\"")) << narrow(shown);
  // The choice reaches the pile dialog's field (the record keeps it).
  t = run(L"qvapaalin\n@show\n@press pick_paal\n@show\n@cancel\n@cancel\n");
  const size_t picker = t.find(L"(qva_pick_block_6_6), now]");
  ASSERT_NE(picker, std::wstring::npos) << narrow(t);
  const std::wstring again = t.substr(picker);
  // Entry 40 is the last of 41 (0 to 40); with 36 slots on a page, page two shows entries 36 to 40
  // in text_0 to text_4 and leaves text_5 empty.
  EXPECT_TRUE(has(again, L"paal_lst = \"40\"")) << narrow(again);
  EXPECT_TRUE(has(again, L"text_5 = \"\"")) << narrow(again);  // page 2: names 36 to 40
  EXPECT_FALSE(has(again, L"text_4 = \"\""));
  EXPECT_FALSE(has(again, L"vorige \"< Vorige\" (disabled)"));
  EXPECT_TRUE(has(again, L"volgende \"Volgende >\" (disabled)"));
}

TEST_F(Piles, SheetPileRetypeAndSounding) {
  // KESP1 at 0,0 from icon 0 and KESP2 at 1000,0 from icon 1.
  run(L"qvakespin\n@press icon_0\n0,0\nqvakespin\n@press icon_1\n1000,0\n");
  std::wstring t = run(L"qvakespnaam\n@press icon_1\nALL\n\nkesp1\n");
  EXPECT_TRUE(has(t, L"Er zijn 1 damwanden gewijzigd.")) << narrow(t);
  std::vector<Insert> placed = inserts();
  ASSERT_EQ(placed.size(), 2u);
  // The sheet pile at x 0, typed kesp1 in lower case, is now KESP2.
  EXPECT_EQ(placed[0].name(), L"KESP2");
  EXPECT_DOUBLE_EQ(placed[0].x(), 0);
  t = run(L"qvakespnaam\n@press icon_0\nALL\n\nKESP9\n");
  EXPECT_TRUE(has(t, L"Er is geen damwand gewijzigd.")) << narrow(t);

  run(L"ERASE\nALL\n\n");
  // First the defaults are shown, then an empty block name is refused with the focus on its tile,
  // then ZVSOND2 is placed at 300,400 with soort CPT and number S3.
  t = run(L"qvasondin\n@show\n@set sond_naam \n@ok\n@ok\n@show\n@set sond_naam zvsond2\n"
          L"@set soort_sond CPT\n@set sond_nr S3\n@ok\n300,400\n");
  EXPECT_TRUE(has(t, L"edit_box sond_naam = \"ZVSOND1\"")) << narrow(t);
  EXPECT_TRUE(has(t, L"edit_box sond_nr = \"1\""));
  EXPECT_TRUE(has(t, L"Er is geen sonderingsblok opgegeven.")) << narrow(t);
  EXPECT_TRUE(has(t, L"sond_naam = \"\" (focus)")) << narrow(t);
  placed = inserts();
  ASSERT_EQ(placed.size(), 1u) << narrow(t);
  EXPECT_EQ(placed[0].name(), L"ZVSOND2");
  EXPECT_EQ(placed[0].d.layer(), L"PALOMT");
  EXPECT_EQ(placed[0].atts.at(L"SOORT"), L"CPT");
  EXPECT_EQ(placed[0].atts.at(L"SONDNR"), L"S3");
  // The entries stay for the next sounding.
  t = run(L"qvasondin\n@show\n@cancel\n");
  EXPECT_TRUE(has(t, L"soort_sond = \"CPT\"")) << narrow(t);
}

}  // namespace
