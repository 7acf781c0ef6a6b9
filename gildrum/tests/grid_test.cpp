// qvastram as a user drives it: an orthogonal grid with numbered and
// lettered rows, its lines, labels, code texts and dimension chains, a
// second grid undone from the dialog, and the undo control, angle units
// and snaps the command gives back.
#include <algorithm>
#include <set>

#include "grid_fixture.h"

using namespace gildrumtest;

namespace {

const double kHalfPi = 1.5707963267948966;

// The dialog steps of an orthogonal grid with rows 3*5400 and 6000,7200 at
// (0,0); the dialog stays open afterwards.
const wchar_t kOrthogonal[] =
    L"qvastram\n"
    L"@press stramien_type\n@press stype_2\n@ok\n"
    L"@set stram_maten 3*5400\n"
    L"@press 1_stram_row\n@set stram_maten 6000,7200\n"
    L"@press start_tekenen\n0,0\n";

class Grid : public GridSession {};

TEST_F(Grid, OrthogonalGridLinesLabelsTextsAndChains) {
  run(L"AUNITS\n2\nOSMODE\n33\n");
  const int aunits = short_var(L"AUNITS"), osmode = short_var(L"OSMODE"), undoctl = short_var(L"UNDOCTL");
  ASSERT_EQ(aunits, 2);
  std::wstring t = run(std::wstring(kOrthogonal) + L"@ok\n");
  auto all = grid_entities();

  std::set<std::pair<long, long>> lines;
  for (const GridEntity& g : of_type(all, L"LINE")) {
    EXPECT_EQ(g.layer, L"STRAM");
    EXPECT_TRUE(g.marked);
    if (std::fabs(g.p10.x - g.p11.x) < 1e-6) {
      EXPECT_NEAR(g.p10.y, 38, 1e-6);
      EXPECT_NEAR(g.p11.y, -13225, 1e-6);
      lines.insert({long(g.p10.x), 0});
    } else {
      EXPECT_NEAR(g.p10.x, -38, 1e-6);
      EXPECT_NEAR(g.p11.x, 16225, 1e-6);
      lines.insert({0, long(g.p10.y)});
    }
  }
  const std::set<std::pair<long, long>> want = {{0, 0},    {5400, 0}, {10800, 0}, {16200, 0},
                                                {0, -6000}, {0, -13200}};
  EXPECT_EQ(lines, want) << narrow(t);

  auto inserts = of_type(all, L"INSERT");
  EXPECT_EQ(inserts.size(), 7u);
  for (const GridEntity& g : inserts) {
    EXPECT_EQ(g.name, L"STRAM_1");
    EXPECT_EQ(g.layer, L"ALG1");
    EXPECT_TRUE(g.marked);
    bool row0 = std::fabs(g.p10.y - 38) < 1e-6;
    EXPECT_TRUE(row0 || std::fabs(g.p10.x + 38) < 1e-6);
    EXPECT_NEAR(std::fmod(g.rotation + 4 * kHalfPi, 4 * kHalfPi), row0 ? 0 : kHalfPi, 1e-6);
  }

  std::set<std::wstring> codes;
  for (const GridEntity& g : of_type(all, L"TEXT")) {
    EXPECT_EQ(g.layer, L"TXT50");
    EXPECT_NEAR(g.height, 5.0, 1e-9);
    EXPECT_EQ(g.align, 4);  // middle
    EXPECT_EQ(g.label, g.text);
    bool number = g.text[0] >= L'0' && g.text[0] <= L'9';
    EXPECT_TRUE(number ? near(g.p11, (g.text[0] - L'1') * 5400.0, 44.5)
                       : std::fabs(g.p11.x + 44.5) < 1e-6)
        << narrow(g.text);
    codes.insert(g.text);
  }
  EXPECT_EQ(codes, (std::set<std::wstring>{L"1", L"2", L"3", L"4", L"A", L"B", L"C"}));
  EXPECT_NEAR(of_type(all, L"TEXT")[4].p11.y, 0, 1e-6);

  std::multiset<long> measured;
  for (const GridEntity& g : of_type(all, L"DIMENSION")) {
    EXPECT_EQ(g.layer, L"MAAT");
    measured.insert(std::lround(g.measured));
  }
  EXPECT_EQ(measured, (std::multiset<long>{5400, 5400, 5400, 16200, 6000, 7200, 13200}));

  EXPECT_EQ(short_var(L"AUNITS"), aunits);
  EXPECT_EQ(short_var(L"OSMODE"), osmode);
  EXPECT_EQ(short_var(L"UNDOCTL"), undoctl);
}

TEST_F(Grid, SecondGridUndoneFromTheDialogDisappears) {
  run(std::wstring(kOrthogonal) + L"@ok\n");
  const size_t first = grid_entities().size();
  // Undo off before the command: it comes back off.
  run(L"UNDO\n_C\n_N\n");
  ASSERT_EQ(short_var(L"UNDOCTL"), 0);
  std::wstring t = run(std::wstring(kOrthogonal) + L"@press undo\n@ok\n");
  EXPECT_EQ(grid_entities().size(), first) << narrow(t);
  EXPECT_EQ(short_var(L"UNDOCTL"), 0);
}

}  // namespace

namespace {

// A LINE's x when it runs along Y (NaN otherwise).
double x_of(const GridEntity& g) { return std::fabs(g.p10.x - g.p11.x) < 1e-6 ? g.p10.x : NAN; }

TEST_F(Grid, ParallelGridContinuedFromOneOfItsLines) {
  // A line that is no grid line, picked first when continuing.
  run(L"LINE\n9000,0\n9000,100\n\n");
  std::wstring t = run(
      L"qvastram\n@set stram_maten 2*1000\n@press start_tekenen\n0,0\n0,5000\n1000,2500\n"
      L"@press vervolg_tekenen\n9000,50\n2000,2500\n3000,2500\n@ok\n");
  EXPECT_TRUE(has(t, L"Deze lijn hoort niet bij een stramien.")) << narrow(t);
  std::vector<std::pair<double, std::wstring>> lines;
  for (const GridEntity& g : of_type(grid_entities(), L"LINE"))
    if (g.marked) {
      lines.push_back({x_of(g), g.label});
      EXPECT_NEAR(g.p10.y, -38, 1e-6);
      EXPECT_NEAR(g.p11.y, 5000, 1e-6);
    }
  // The picked line (2000) is not drawn again; the new ones start at code 1.
  const std::vector<std::pair<double, std::wstring>> want = {
      {0, L"1"}, {1000, L"2"}, {2000, L"3"}, {3000, L"1"}, {4000, L"2"}};
  EXPECT_EQ(lines, want) << narrow(t);
  std::multiset<long> measured;
  for (const GridEntity& g : of_type(grid_entities(), L"DIMENSION")) measured.insert(std::lround(g.measured));
  EXPECT_EQ(measured, (std::multiset<long>{1000, 1000, 2000, 1000, 1000, 2000}));
}

TEST_F(Grid, RadialGridTurnsAboutACentreOnTheBaseLine) {
  std::wstring t = run(
      L"qvastram\n@press stramien_type\n@press stype_3\n@ok\n@set stram_maten 2*30\n"
      L"@press start_tekenen\n0,1000\n0,2000\n500,0\n0,0\n-100,1000\n@ok\n");
  EXPECT_TRUE(has(t, L"Het middelpunt ligt niet op de lijn van de basislijn.")) << narrow(t);
  auto all = grid_entities();
  auto lines = of_type(all, L"LINE");
  ASSERT_EQ(lines.size(), 3u) << narrow(t);
  const double c30 = std::cos(ZV_PI / 6), s30 = std::sin(ZV_PI / 6);
  // Counter-clockwise, towards the direction point.
  EXPECT_TRUE(near(lines[1].p11, -2000 * s30, 2000 * c30));
  EXPECT_TRUE(near(lines[2].p11, -2000 * c30, 2000 * s30));
  EXPECT_EQ(lines[2].label, L"3");
  EXPECT_TRUE(of_type(all, L"DIMENSION").empty());
}

}  // namespace

namespace {

// Each refused entry keeps the dialog open with its message; the drawing
// button closes it only once everything is valid.
TEST_F(Grid, DialogRefusesInvalidEntries) {
  struct Case {
    const wchar_t* actions;
    const wchar_t* message;
  } cases[] = {
      {L"@set stram_maten 5400:6000\n", L"Ongeldig teken op positie 5."},
      {L"@set stram_maten \n", L"Er zijn geen maten opgegeven."},
      {L"@set stram_maten 1000\n@press 3_user_kode\n@set kode_string A-C\n", L"Ongeldig teken op positie 2."},
      {L"@set stram_maten 1000\n@press 3_user_kode\n@set kode_string \n", L"Er is geen kodelijst opgegeven."},
      {L"@set stram_maten 1000\n@set interval_kode 0\n", L"Het interval mag niet 0 zijn."},
      {L"@set stram_maten 1000\n@set tekst_hoogte 0\n", L"De teksthoogte mag niet 0 zijn."},
      {L"@press stramien_type\n@press stype_2\n@ok\n@set stram_maten 1000\n@set rotatie 360\n",
       L"kleiner dan 360 graden"},
      {L"@press stramien_type\n@press stype_2\n@ok\n@set stram_maten 1000\n", L"Vul de maten van rij 2 in."},
  };
  for (const Case& c : cases) {
    tek_grid_state_reset();
    std::wstring t = run(L"qvastram\n" + std::wstring(c.actions) + L"@press start_tekenen\n@show\n@ok\n");
    EXPECT_TRUE(has(t, c.message)) << narrow(c.actions) << narrow(t);
    EXPECT_FALSE(has(t, L"closed: 101")) << narrow(c.actions);
  }
  // Type 2 without row 2 distances: the dialog shows row 2.
  EXPECT_EQ(tek_grid_row, 1);
  EXPECT_TRUE(of_type(grid_entities(), L"LINE").empty());
}

TEST_F(Grid, SwitchingCodeKindsKeepsWhatWasTyped) {
  std::wstring t = run(
      L"qvastram\n@set start_kode 7\n@set interval_kode 3\n@press 2_letters_kode\n@set start_kode K\n"
      L"@press 1_cijfers_kode\n@show\n@press 2_letters_kode\n@show\n@ok\n");
  size_t first = t.find(L"@show");
  ASSERT_NE(first, std::wstring::npos);
  std::wstring numbers = t.substr(first, t.find(L"@show", first + 1) - first);
  std::wstring letters = t.substr(t.find(L"@show", first + 1));
  EXPECT_TRUE(has(numbers, L"start_kode = \"7\"")) << narrow(numbers);
  EXPECT_TRUE(has(numbers, L"interval_kode = \"3\"")) << narrow(numbers);
  EXPECT_TRUE(has(letters, L"start_kode = \"K\"")) << narrow(letters);
}

// Labels whose record the host refuses (their layer locked) are said and
// taken away again: no label is left that cannot be told from a foreign
// block.
TEST_F(Grid, LabelsWithoutTheirRecordAreTakenAway) {
  run(L"-LAYER\nM\nALG1\nLO\nALG1\nS\n0\n\n");
  std::wstring t = run(std::wstring(kOrthogonal) + L"@ok\n");
  EXPECT_TRUE(has(t, L"De gegevens (QVASTRAM) konden niet bij het object worden opgeslagen")) << narrow(t);
  auto all = grid_entities();
  EXPECT_FALSE(of_type(all, L"LINE").empty());
  for (const GridEntity& g : all)
    if (g.type == L"INSERT" || g.type == L"TEXT") EXPECT_TRUE(g.marked) << narrow(g.type) << narrow(g.layer);
}

// A label block the INSERT cannot find makes no label. The newest entity
// is then the grid line just drawn: it gets no label record, and a line on
// a layer that refuses the record is not taken away for it.
TEST_F(Grid, MissingLabelBlockLeavesTheLineAlone) {
  GridDialogState& s = tek_grid_state;
  s.codeKind[0] = TEK_CODE_NUMBERS;
  s.labelPosition = 0;
  s.labelBlock = 6;
  s.userBlock = L"GEENBLOK";
  run(L"LINE\n0,0\n1000,0\n\n");
  EXPECT_EQ(tek_grid_label_insert({0, 0, 0}, 0.0, 0, L"", 1.0), 0);
  run(L"-LAYER\nM\nVAST\n\nLINE\n0,500\n1000,500\n\n-LAYER\nS\n0\nLO\nVAST\n\n");
  EXPECT_EQ(tek_grid_label_insert({0, 500, 0}, 0.0, 0, L"", 1.0), 0);
  auto all = grid_entities();
  ASSERT_EQ(all.size(), 2u);
  for (const GridEntity& g : all) {
    EXPECT_EQ(g.type, L"LINE");
    EXPECT_FALSE(g.marked) << narrow(g.layer);
  }
}

// Cancel gives the dimension style setting back and opens the dialog again;
// only OK ends the command.
TEST_F(Grid, CancelRestoresTheStyleSettingAndReopens) {
  run(L"DIMSTYLE\n_S\nANDER\nDIMSTYLE\n_S\nZVDIM\n");
  std::wstring t = run(L"qvastram\n@press kies_dimstyle\n@pick style_list 0\n@ok\n@show\n@cancel\n@ok\n");
  EXPECT_TRUE(has(t, L"cur_dimstyle = \"ANDER\"")) << narrow(t);
  EXPECT_EQ(count(t, L"[Dialog \"Stramien\" (qva_stramien)]"), 2) << narrow(t);
  EXPECT_EQ(std::wstring(tek_cfg_active_dimstyle()), L"ZVDIM");
  // A person may cancel as often as they like: only accept ends the loop.
  std::wstring cancels;
  for (int i = 0; i < 25; ++i) cancels += L"@cancel\n";
  t = run(L"qvastram\n" + cancels + L"@ok\n");
  EXPECT_EQ(count(t, L"[Dialog \"Stramien\" (qva_stramien)]"), 26) << narrow(t);
  // A script that ends with the dialog open ends the loop as cancelled,
  // with the style setting back; the next command is no dialog answer.
  t = run(L"qvastram\n@press kies_dimstyle\n@pick style_list 0\n@ok\n");
  EXPECT_EQ(count(t, L"[Dialog \"Stramien\" (qva_stramien)]"), 1) << narrow(t);
  EXPECT_EQ(std::wstring(tek_cfg_active_dimstyle()), L"ZVDIM");
  t = run(L"qvastram\n@cancel\nLINE\n0,0\n10,0\n\n");
  EXPECT_EQ(count(t, L"[Dialog \"Stramien\" (qva_stramien)]"), 1) << narrow(t);
}

}  // namespace

namespace {

// Labels at both ends, the one at the end turned half a turn; without a
// label block only the code text, turned with the line when not level.
TEST_F(Grid, LabelPositionsAndTextOnly) {
  std::wstring t = run(
      L"qvastram\n@press stramien_aanduiding\n@press pos_beide\n@ok\n@set stram_maten 1000\n"
      L"@press start_tekenen\n0,0\n0,1000\n1000,500\n"
      L"@press stramien_aanduiding\n@press stram_5\n@press pos_einde\n@ok\n@check tekst_hoek_label 0\n"
      L"@press start_tekenen\n5000,0\n5000,1000\n6000,500\n@ok\n");
  auto all = grid_entities();
  auto inserts = of_type(all, L"INSERT");
  std::vector<GridEntity> labels;
  for (const GridEntity& g : inserts)
    if (g.name == L"STRAM_1") labels.push_back(g);
  ASSERT_EQ(labels.size(), 4u) << narrow(t);
  // Line 0,-38 .. 0,1000: the start label points down (rotation pi), the
  // end label up (0).
  EXPECT_TRUE(near(labels[0].p10, 0, -38));
  EXPECT_NEAR(std::fmod(labels[0].rotation, 4 * kHalfPi), 2 * kHalfPi, 1e-6);
  EXPECT_TRUE(near(labels[1].p10, 0, 1000));
  EXPECT_NEAR(std::fmod(labels[1].rotation + 4 * kHalfPi, 4 * kHalfPi), 0, 1e-6);
  // The second grid: texts at the ends only, along the lines.
  std::vector<GridEntity> texts;
  for (const GridEntity& g : of_type(all, L"TEXT"))
    if (g.p11.x > 4000) texts.push_back(g);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(near(texts[0].p11, 5000, 1006.5));
  EXPECT_NEAR(std::fmod(texts[0].rotation + 4 * kHalfPi, 4 * kHalfPi), 0, 1e-6);
}

// A user block chosen as a drawing in a folder with a long path: the whole
// path is kept and the block is loaded from it.
TEST_F(Grid, UserBlockFromALongPath) {
  std::string folder = "blokken";
  for (int i = 0; i < 5; ++i) folder += "/een_map_met_een_tamelijk_lange_naam";
  fs::create_directories(install_.dir() / folder);
  fs::copy_file(appdir() / "stram_2.dxf", install_.dir() / folder / "MIJNBLOK.dxf");
  std::wstring windows = L"D:\\" + std::wstring(folder.begin(), folder.end()) + L"\\MIJNBLOK.dxf";
  for (wchar_t& c : windows)
    if (c == L'/') c = L'\\';
  ASSERT_GT(windows.size(), 180u);
  std::wstring t = run(L"qvastram\n@press stramien_aanduiding\n@press stram_6\n@press find_block\n" +
                       windows + L"\n@ok\n@set stram_maten 1000\n@press start_tekenen\n0,0\n0,1000\n1000,500\n@ok\n");
  EXPECT_EQ(tek_grid_state.userBlock, windows) << narrow(t);
  int found = 0;
  for (const GridEntity& g : of_type(grid_entities(), L"INSERT")) found += g.name == L"MIJNBLOK";
  EXPECT_EQ(found, 2) << narrow(t);
}

}  // namespace
