// The profile commands as a user drives them: t:profgeg from LISP, the
// profile picker zv_kies_profiel and the drawing dialog zv_prof_teken of
// qvaproftek with its preview, view switches and the drawing it ends in.
#include <algorithm>
#include <cmath>
#include <string>

#include "arx/acedads.h"
#include "arx/lispapi.h"
#include "core/tek_config.h"
#include "app/tek_entry.h"
#include "profile_draw_fixture.h"
#include "steel/tek_profile_cmds.h"
#include "zv_ini.h"
#include "zv_types.h"

using namespace gildrumtest;

namespace {

// The small catalogue and enough names to see families, natural order and
// the angle rule (H and a digit).
const char* kMoreProfiles = R"(PROFILE HEB300 h=30 b=30 id=3
PROFILE HEB260 h=26 b=26 id=3
PROFILE HEB1000 h=100 b=30 id=3
PROFILE K120*80*6 h=12 b=8 t=.6 id=1
PROFILE H70*70*8 h=7 b=7 t=.8 tf=.8 id=1
)";

class ProfileDialogs : public ProfileSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override {
    install_.write("ZVALGPG.DAT", profile_file(std::string(kSmallProfiles) + kMoreProfiles));
  }
  static std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
  // The dialog line of one tile in a listing.
  static std::wstring tile_line(const std::wstring& t, const std::wstring& key) {
    size_t at = t.rfind(L" " + key + L" ");
    if (at == std::wstring::npos) return L"";
    size_t end = t.find(L'\n', at);
    return t.substr(at, end - at);
  }
  static bool disabled(const std::wstring& t, const std::wstring& key) {
    return tile_line(t, key).find(L"(disabled)") != std::wstring::npos;
  }
};

// The picker inside the test module's command.
class ProfilePicker : public ProfileSession {
 protected:
  void prepare() override {
    install_.write("ZVALGPG.DAT", profile_file(std::string(kSmallProfiles) + kMoreProfiles));
  }
  static std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
  // The picker run inside a command from start; its result and choice.
  std::wstring pick(const std::wstring& start, const std::wstring& actions, int* result,
                    std::wstring* chosen) {
    test_hook() = [=] {
      wchar_t name[TEK_PICK_NAME_LEN];
      wcsncpy(name, start.c_str(), TEK_PICK_NAME_LEN - 1);
      name[TEK_PICK_NAME_LEN - 1] = L'\0';
      *result = tek_pick_profile_dialog(name, TEK_PICK_NAME_LEN);
      *chosen = name;
    };
    return run(L"qvatest\n" + actions);
  }
};

// --- t:profgeg ----------------------------------------------------------------------

TEST_F(ProfileDialogs, ProfgegGivesValuesAndOutline) {
  std::wstring t = run(L"(t:profgeg \"HEA200\" 3)\n");
  EXPECT_TRUE(has(t, L"(16 (190.0 200.0 0.0 6.5 10.0 18.0 0.0 0.0 5383")) << narrow(t);
  EXPECT_TRUE(has(t, L"((-100.0 -95.0 0.0) (100.0 -95.0 0.0)")) << narrow(t);
  EXPECT_TRUE(has(t, L"-0.414214)")) << narrow(t);  // the bulge of a root arc

  // The box: four corners without bulges; a lower-case name is found too.
  t = run(L"(t:profgeg \"hea200\" 4)\n");
  EXPECT_TRUE(has(t, L"(4 (190.0 200.0")) << narrow(t);
  EXPECT_TRUE(has(t, L"((-100.0 -95.0 0.0) (100.0 -95.0 0.0) (100.0 95.0 0.0) (-100.0 95.0 0.0)))"))
      << narrow(t);

  // Unknown names, long names: (0).
  t = run(L"(t:profgeg \"XYZ9\" 4)\n(t:profgeg \"" + std::wstring(300, L'A') + L"\" 2)\n");
  size_t zeros = 0;
  for (size_t at = t.find(L"\n(0)"); at != std::wstring::npos; at = t.find(L"\n(0)", at + 1)) ++zeros;
  EXPECT_EQ(zeros, 2u) << narrow(t);
}

TEST_F(ProfileDialogs, ProfgegRefusesMissingAndWrongArguments) {
  struct Case {
    const wchar_t* call;
    const wchar_t* message;
  } cases[] = {
      {L"(t:profgeg 12 \"A\")\n", L"Fout: een argument heeft het verkeerde type."},
      {L"(t:profgeg \"HEA200\" \"3\")\n", L"Fout: een argument heeft het verkeerde type."},
      {L"(t:profgeg \"HEA200\" 3.0)\n", L"Fout: een argument heeft het verkeerde type."},
      {L"(t:profgeg \"HEA200\")\n", L"Couldn't create returnlist."},
  };
  for (const Case& c : cases) {
    std::wstring t = run(c.call);
    EXPECT_TRUE(has(t, c.message)) << narrow(t);
    EXPECT_TRUE(has(t, L"\nnil")) << narrow(t);
  }
}

TEST_F(ProfilePicker, ListAppendFollowsTheChain) {
  resbuf* a = acutBuildList(RTSHORT, 1, RTSHORT, 2, 0);
  resbuf* b = acutBuildList(RTSHORT, 3, RTSHORT, 4, 0);
  tek_list_append(a, b);
  int n = 0, last = 0;
  for (resbuf* r = a; r; r = r->rbnext) ++n, last = r->resval.rint;
  EXPECT_EQ(n, 4);
  EXPECT_EQ(last, 4);
  acutRelRb(a);
}

// --- The picker -----------------------------------------------------------------------

TEST_F(ProfilePicker, PickerOpensOnTheFamilyAndRemembersChoices) {
  int r = -1;
  std::wstring chosen;
  std::wstring t = pick(L"HEB300", L"@show\n@pick prof_list 0\n@ok\n", &r, &chosen);
  // Natural order: HEB260, HEB300, HEB1000; HEB300 selected at first.
  EXPECT_TRUE(has(t, L"prof_list = \"1\" [\"HEB260\", \"HEB300\", \"HEB1000\"]")) << narrow(t);
  EXPECT_TRUE(has(t, L"Profiel kiezen - Arvelon")) << narrow(t);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(chosen, L"HEB260");

  // An empty name opens on the same family with the last choice.
  t = pick(L"", L"@show\n@cancel\n", &r, &chosen);
  EXPECT_TRUE(has(t, L"prof_list = \"0\" [\"HEB260\", \"HEB300\", \"HEB1000\"]")) << narrow(t);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(chosen, L"");

  // Angles are H and a digit; boxes K and a digit; a picture switches.
  t = pick(L"", L"@click 8_hoek_image 5,5\n@show\n@click 6_koker_image 5,5\n@show\n@ok\n", &r,
           &chosen);
  EXPECT_TRUE(has(t, L"[\"H50*50*5\", \"H70*70*8\"]")) << narrow(t);
  EXPECT_TRUE(has(t, L"prof_list = \"0\" [\"K120*80*6\"]")) << narrow(t);
  EXPECT_EQ(chosen, L"K120*80*6");

  // A name of no family (a computed or user profile) keeps the family.
  t = pick(L"BALK300", L"@show\n@ok\n", &r, &chosen);
  EXPECT_TRUE(has(t, L"[\"K120*80*6\"]")) << narrow(t);
  EXPECT_EQ(chosen, L"K120*80*6");
}

TEST_F(ProfilePicker, PickerOkOnAnEmptyFamilyStaysOpen) {
  int r = -1;
  std::wstring chosen;
  std::wstring t = pick(L"HEM100", L"@show\n@ok\n@cancel\n", &r, &chosen);
  EXPECT_TRUE(has(t, L"prof_list = \"\" []")) << narrow(t);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(chosen, L"HEM100");
}

// --- qvaproftek -----------------------------------------------------------------------

// HEA200 typed, a click in the preview's centre, hatch and name on: the
// section about 1000,1000 as the section drawing draws it.
TEST_F(ProfileDialogs, SectionFromTheDialog) {
  std::wstring t = run(
      L"qvaproftek\n@show\n@set prof_naam hea200\n@click profiel_image 120,117\n"
      L"@check arcering 1\n@check plaats_tekst 1\n@ok\n1000,1000\n");
  EXPECT_TRUE(has(t, L"Profiel tekenen - Arvelon")) << narrow(t);
  EXPECT_TRUE(has(t, L"profiel_image = \"\" (240x234")) << narrow(t);
  EXPECT_FALSE(disabled(t, L"cur_rotatie"));
  EXPECT_TRUE(disabled(t, L"staaf_lengte"));
  std::vector<Drawn> all = drawing_entities();
  std::vector<Drawn> plines = of_type(all, L"LWPOLYLINE");
  ASSERT_EQ(plines.size(), 1u) << narrow(t);
  EXPECT_EQ(plines[0].count(10), 16);
  EXPECT_EQ(plines[0].text(1000), L"HEA200");
  EXPECT_NEAR(plines[0].point(10)[0], 900, 1e-6);
  EXPECT_NEAR(plines[0].point(10)[1], 905, 1e-6);
  EXPECT_EQ(of_type(all, L"HATCH").size(), 1u);
  ASSERT_EQ(of_type(all, L"TEXT").size(), 1u);
  EXPECT_EQ(of_type(all, L"TEXT")[0].text(1), L"HEA200");
  // The hatch choice is the user's setting now.
  EXPECT_EQ(tek_cfg_hatch_profile_section(), 1);

  // The next call opens with the last choices.
  t = run(L"qvaproftek\n@show\n@cancel\n");
  EXPECT_TRUE(has(t, L"prof_naam = \"HEA200\"")) << narrow(t);
  EXPECT_TRUE(has(t, L"arcering \"Arceren\" = \"1\"")) << narrow(t);
}

// The front view of IPE200, fixed length 1000, a click on the centre band:
// six lines about the picked line and the name above it.
TEST_F(ProfileDialogs, FrontViewFromTheDialog) {
  std::wstring t = run(
      L"qvaproftek\n@check teken_vooraanzicht 1\n@set prof_naam IPE200\n@set staaf_lengte 1000\n"
      L"@click profiel_image 120,117\n@check plaats_tekst 1\n@show\n@ok\n0,0\n1000,0\n");
  EXPECT_TRUE(disabled(t, L"cur_rotatie")) << narrow(t);
  EXPECT_TRUE(disabled(t, L"start_minmaat")) << narrow(t);
  EXPECT_FALSE(disabled(t, L"staaf_lengte")) << narrow(t);
  EXPECT_FALSE(disabled(t, L"show_flens")) << narrow(t);
  EXPECT_TRUE(disabled(t, L"show_lijf")) << narrow(t);
  std::vector<Drawn> all = drawing_entities();
  std::vector<Drawn> lines = of_type(all, L"LINE");
  ASSERT_EQ(lines.size(), 6u) << narrow(t);
  std::vector<double> ys;
  for (const Drawn& l : lines) {
    EXPECT_EQ(l.text(1000), L"IPE200");
    EXPECT_EQ(l.real(1070, 0), 1);
    EXPECT_EQ(l.real(1070, 1), 1);
    if (std::fabs(l.point(10)[1] - l.point(11)[1]) < 1e-9) ys.push_back(l.point(10)[1]);
  }
  std::sort(ys.begin(), ys.end());
  ASSERT_EQ(ys.size(), 4u);
  EXPECT_NEAR(ys[0], -100, 1e-6);
  EXPECT_NEAR(ys[1], -91.5, 1e-6);
  EXPECT_NEAR(ys[2], 91.5, 1e-6);
  EXPECT_NEAR(ys[3], 100, 1e-6);
  std::vector<Drawn> texts = of_type(all, L"TEXT");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_GT(texts[0].point(11)[1], 100);
}

// Switching views keeps each view's insertion code; a "$" name forces the
// section and disables both view buttons; a cancelled dialog draws nothing.
TEST_F(ProfileDialogs, ViewsRememberTheirCodesAndUserProfilesOnlyInSection) {
  // Front view, a click at the top (code 2), to the section and back: the
  // band hangs below the picked line (code 2).
  std::wstring t = run(
      L"qvaproftek\n@check teken_vooraanzicht 1\n@set prof_naam IPE200\n@set staaf_lengte 500\n"
      L"@click profiel_image 120,10\n@check teken_doorsnede 1\n@check teken_vooraanzicht 1\n"
      L"@ok\n0,0\n500,0\n");
  std::vector<Drawn> lines = of_type(drawing_entities(), L"LINE");
  ASSERT_FALSE(lines.empty()) << narrow(t);
  double maxy = -1e300, miny = 1e300;
  for (const Drawn& l : lines) {
    maxy = std::max({maxy, l.point(10)[1], l.point(11)[1]});
    miny = std::min({miny, l.point(10)[1], l.point(11)[1]});
    EXPECT_EQ(l.real(1070, 1), 2);
  }
  EXPECT_NEAR(maxy, 0, 1e-6);
  EXPECT_NEAR(miny, -200, 1e-6);

  t = run(L"qvaproftek\n@set prof_naam $pl1\n@set staaf_lengte 500\n@show\n@cancel\n");
  EXPECT_TRUE(has(t, L"Profiel $PL1 bestaat niet.")) << narrow(t);
  EXPECT_TRUE(has(tile_line(t, L"teken_doorsnede"), L"= \"1\"")) << narrow(t);
  EXPECT_TRUE(disabled(t, L"teken_vooraanzicht")) << narrow(t);
  EXPECT_TRUE(disabled(t, L"teken_bovenaanzicht")) << narrow(t);
  EXPECT_EQ(of_type(drawing_entities(), L"LINE").size(), lines.size());
}

// The preview of a family without views, a fixed length of 0.05 (no fixed
// length) and the OK check's refusals.
TEST_F(ProfileDialogs, PreviewAndOkCheckRefusals) {
  std::wstring t = run(
      L"qvaproftek\n@set prof_naam BALK300\n@check teken_vooraanzicht 1\n@cancel\n");
  EXPECT_TRUE(has(t, L"Dit profiel kan niet in aanzicht worden getekend.")) << narrow(t);

  t = run(
      L"qvaproftek\n@check teken_vooraanzicht 1\n@set staaf_lengte 0.05\n@set start_minmaat 0\n"
      L"@show\n@set prof_naam XYZ9\n@ok\n@set cur_rotatie -5\n@cancel\n");
  EXPECT_FALSE(disabled(t, L"start_minmaat")) << narrow(t);
  EXPECT_FALSE(disabled(t, L"eind_minmaat")) << narrow(t);
  EXPECT_TRUE(has(t, L"Profiel XYZ9 bestaat niet.")) << narrow(t);
  EXPECT_TRUE(of_type(drawing_entities(), L"LINE").empty());
}

}  // namespace

// --- qvaprofteknew ----------------------------------------------------------------------

namespace {

// The families in table order with their pictures, the slider and the
// rotation edit following each other, the view buttons' controls, the layer
// list (OK takes the selected row) and nothing drawn.
TEST_F(ProfileDialogs, SteelBeamDialogListsFamiliesAndDrawsNothing) {
  std::wstring t = run(L"LAYER\nM\nbalk\n\nqvaprofteknew\n@slide 1016 90\n@show\n@set 1017 45\n"
                       L"@show\n@check 1021 1\n@show\n@check 1020 1\n@show\n@press 1023\n@ok\n"
                       L"@press 1025\n@pick 1001 1\n@ok\n@show\n@ok\n");
  EXPECT_TRUE(has(t, L"[dialog 107 \"Draw steel beam\"]")) << narrow(t);
  EXPECT_TRUE(has(t, L"1013 combo \"HEA200\" [10] *\"HEA200\"<0> \"HEA2000\"<0> \"HEB260\"<1> "
                     L"\"HEB300\"<1> \"HEB1000\"<1> \"IPE200\"<3> \"K120*80*6\"<6> \"H50*50*5\"<8> "
                     L"\"H70*70*8\"<8> \"T80*80*9\"<9>")) << narrow(t);
  EXPECT_TRUE(has(t, L"1020 radio \"Section\" = 1")) << narrow(t);
  EXPECT_TRUE(has(t, L"1036 static \"PROF35\"")) << narrow(t);
  EXPECT_TRUE(has(t, L"1037 static \"PROFHID\" (disabled)")) << narrow(t);

  // Each listing after an action, in order.
  std::vector<std::wstring> states;
  for (size_t at = t.find(L"[state of \"Draw steel beam\"]"); at != std::wstring::npos;
       at = t.find(L"[state of \"Draw steel beam\"]", at + 1))
    states.push_back(t.substr(at, t.find(L"\n@", at) - at));
  ASSERT_EQ(states.size(), 5u) << narrow(t);
  EXPECT_TRUE(has(states[0], L"1017 edit \"90\"")) << narrow(states[0]);
  EXPECT_TRUE(has(states[1], L"1016 slider 45 (0..360)\n")) << narrow(states[1]);
  // Front view: rotation, hatch, mirror and body off; the view controls on.
  for (const wchar_t* off : {L"1017 edit \"45\" (disabled)", L"1016 slider 45 (0..360) (disabled)",
                             L"\"Apply hatch\" = 0 (disabled)", L"\"Mirror\" = 0 (disabled)",
                             L"\"Draw body\" = 0 (disabled)", L"1033 edit \"\"\n",
                             L"\"Draw flanges\" = 0\n"})
    EXPECT_TRUE(has(states[2], off)) << narrow(states[2]) << narrow(off);
  // Back to the section: those on again, the view controls off.
  for (const wchar_t* on : {L"1017 edit \"45\"\n", L"\"Mirror\" = 0\n", L"1033 edit \"\" (disabled)",
                            L"\"Draw flanges\" = 0 (disabled)"})
    EXPECT_TRUE(has(states[3], on)) << narrow(states[3]) << narrow(on);
  // The layer list: OK untouched takes row 0 ("0"), a picked row its name.
  EXPECT_TRUE(has(t, L"[dialog 109 \"Select layer\"]\n  1001 listbox [2] *\"0\" \"balk\"")) << narrow(t);
  EXPECT_TRUE(has(states[4], L"1036 static \"0\"")) << narrow(states[4]);
  EXPECT_TRUE(has(states[4], L"1038 static \"balk\"")) << narrow(states[4]);
  EXPECT_TRUE(drawing_entities().empty());
}

// The command frame around the drawing commands: the banner, the current
// layer and text style as they were before (the name's fixed height stays
// in the command), and one undo step takes the whole profile away.
TEST_F(ProfileDialogs, DrawingRunsInsideTheCommandFrame) {
  auto current_text_height = [] {
    resbuf style{};
    acedGetVar(L"TEXTSTYLE", &style);
    resbuf* rec = acdbTblSearch(L"STYLE", style.resval.rstring, 0);
    free(style.resval.rstring);
    double h = -1;
    for (resbuf* rb = rec; rb; rb = rb->rbnext)
      if (rb->restype == 40) h = rb->resval.rreal;
    acutRelRb(rec);
    return h;
  };
  auto current_layer = [] {
    resbuf v{};
    acedGetVar(L"CLAYER", &v);
    std::wstring name = v.resval.rstring;
    free(v.resval.rstring);
    return name;
  };
  const double height = current_text_height();
  std::wstring t = run(
      L"qvaproftek\n@set prof_naam hea200\n@click profiel_image 120,117\n"
      L"@check arcering 1\n@check plaats_tekst 1\n@ok\n1000,1000\n");
  EXPECT_TRUE(has(t, L"Arvelon Gildrum - Staalprofiel tekenen")) << narrow(t);
  ASSERT_EQ(of_type(drawing_entities(), L"TEXT").size(), 1u) << narrow(t);
  ASSERT_EQ(of_type(drawing_entities(), L"HATCH").size(), 1u) << narrow(t);
  EXPECT_EQ(current_layer(), L"0");
  EXPECT_EQ(current_text_height(), height);
  t = run(L"UNDO\n1\n");
  EXPECT_TRUE(drawing_entities().empty()) << narrow(t);

  // The other two commands print their banners too.
  t = run(L"qvaprfadd\n@cancel\nqvaprofteknew\n@cancel\n");
  EXPECT_TRUE(has(t, L"Arvelon Gildrum - Profiel toevoegen")) << narrow(t);
  EXPECT_TRUE(has(t, L"Arvelon Gildrum - Staalprofiel tekenen")) << narrow(t);
}

}  // namespace
