// User profiles with qvaprfadd as a user drives it: adding one traced from a
// polyline (outline file and data record), replacing it, a cancelled pick
// during a replacement, deleting it, the refused names, and outlines too
// wide for the file's columns.
#include <filesystem>
#include <string>

#include "app/tek_entry.h"
#include "profile_draw_fixture.h"
#include "profile_fixture.h"
#include "steel/tl_dat_edit.h"
#include "steel/tl_outline.h"

using namespace gildrumtest;

namespace {

const char kEntry[] =
    "$PL1\n5\n"
    "  -50.00   -25.00\n"
    "   50.00   -25.00\n"
    "   50.00    25.00\n"
    "  -50.00    25.00\n"
    "  -50.00   -25.00\n";

class UserProfiles : public ProfileSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override {
    install(profile_file(kSmallProfiles));
    install_.write("ZVALGPG.PRF", "$OUD\n2\n    1.00     2.00\n    3.00     4.00\n");
  }
  std::string prf() const { return install_.read("ZVALGPG.PRF"); }
  std::string dat() const { return install_.read("ZVALGPG.DAT"); }
  static std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
  // A closed 100 x 50 rectangle from (x, y).
  static std::wstring rectangle(int x, int y) {
    auto pt = [](int a, int b) { return std::to_wstring(a) + L"," + std::to_wstring(b) + L"\n"; };
    return L"_.PLINE\n" + pt(x, y) + pt(x + 100, y) + pt(x + 100, y + 50) + pt(x, y + 50) + L"_C\n";
  }
  // The dialog's add of name; picks follow in the caller's script.
  static std::wstring add(const std::wstring& name) {
    return L"qvaprfadd\n@set prof_naam " + name + L"\n@set prof_gew 10\n@set prof_opp 0.5\n@press shape_add\n";
  }
  UserProfileEntry record(const wchar_t* name) {
    UserProfileEntry e{};
    ProfileShapeOut shape{};
    wchar_t n[TL_ENTRY_NAME + 1];
    wcsncpy(n, name, TL_ENTRY_NAME);
    n[TL_ENTRY_NAME] = L'\0';
    EXPECT_EQ(tl_dat_compute_record(L"D:\\", n, &e, &shape), 0) << narrow(name);
    return e;
  }
};

TEST_F(UserProfiles, AddReplaceCancelAndDelete) {
  const std::string prfBefore = prf(), datBefore = dat();
  ProfileDatHeader h{};
  ASSERT_EQ(tl_dat_header_of_folder(L"D:\\", &h), 0);
  std::wstring t = run(rectangle(1000, 2000) + add(L"$pl1") + L"1050,2000\n\n");
  EXPECT_EQ(prf(), prfBefore + kEntry) << narrow(t);
  UserProfileEntry e = record(L"$PL1");
  EXPECT_EQ(e.values[TL_H], 5);
  EXPECT_EQ(e.values[TL_B], 10);
  EXPECT_EQ(e.values[TL_WEIGHT], 10);
  EXPECT_FLOAT_EQ(e.values[TL_PERIMETER], 0.5f);
  ProfileDatHeader h2{};
  ASSERT_EQ(tl_dat_header_of_folder(L"D:\\", &h2), 0);
  EXPECT_EQ(h2.profileCount, h.profileCount + 1);
  t = run(L"(t:profgeg \"$PL1\" 2)\n");
  EXPECT_TRUE(has(t, L"((-50.0 -25.0 0.0) (50.0 -25.0 0.0) (50.0 25.0 0.0) (-50.0 25.0 0.0) (-50.0 -25.0 0.0))"))
      << narrow(t);
  const std::string datAdded = dat();

  // Again after OK, cancelling the pick: outline and record stay as they were.
  t = run(add(L"$PL1") + L"@ok\n^C\n@ok\n");
  EXPECT_EQ(prf(), prfBefore + kEntry) << narrow(t);
  EXPECT_EQ(dat(), datAdded);

  // Again from a 200 x 50 rectangle: one entry of the name, at the end.
  t = run(L"_.PLINE\n0,0\n200,0\n200,50\n0,50\n_C\n" + add(L"$PL1") + L"@ok\n100,0\n\n");
  std::string prfNow = prf();
  EXPECT_EQ(prfNow.find("$PL1"), prfNow.rfind("$PL1")) << narrow(t);
  EXPECT_TRUE(has(prfNow, std::string("$PL1\n5\n -100.00   -25.00\n"))) << prfNow;
  EXPECT_EQ(record(L"$PL1").values[TL_B], 20);

  // Deleting it: both files as before the add.
  t = run(L"qvaprfadd\n@pick prof_list 1\n@press shape_delete\n@ok\n");
  EXPECT_EQ(prf(), prfBefore) << narrow(t);
  EXPECT_EQ(dat(), datBefore);
}

TEST_F(UserProfiles, RefusedNames) {
  struct Case {
    const wchar_t* name;
    const wchar_t* message;
  } cases[] = {
      {L"PL1", L"begint met een $"},
      {L"$A B", L"Het teken ' ' mag niet"},
      {L"$A/B", L"Het teken '/' mag niet"},
      {L"$PLZ", L"niet op X, Y of Z eindigen"},
      {L"$ABCDEFGHIJKLMNO", L"ten hoogste 15 tekens"},
  };
  const std::string prfBefore = prf(), datBefore = dat();
  for (const Case& c : cases) {
    std::wstring t = run(L"qvaprfadd\n@set prof_naam " + std::wstring(c.name) + L"\n@press shape_add\n@ok\n@ok\n");
    EXPECT_TRUE(has(t, c.message)) << narrow(c.name) << "\n" << narrow(t);
  }
  EXPECT_EQ(prf(), prfBefore);
  EXPECT_EQ(dat(), datBefore);
}

TEST_F(UserProfiles, OutlineTooWideForTheColumnsIsRefused) {
  const std::string prfBefore = prf(), datBefore = dat();
  std::wstring t = run(L"_.PLINE\n0,0\n300000,0\n300000,50\n_C\n" + add(L"$WIJD") + L"150000,0\n\n@ok\n@ok\n");
  EXPECT_TRUE(has(t, L"te groot voor het profielbestand")) << narrow(t);
  EXPECT_EQ(prf(), prfBefore);
  EXPECT_EQ(dat(), datBefore);
}

TEST_F(UserProfiles, DrawAndTwoPolylines) {
  // An outer and an inner contour make one profile of two pieces.
  std::wstring t = run(rectangle(0, 0) + L"_.PLINE\n40,20\n60,20\n60,30\n40,30\n_C\n" + add(L"$BUIS") +
                       L"50,0\n50,20\n\n");
  EXPECT_TRUE(has(prf(), std::string("$BUIS\n11\n"))) << narrow(t);
  EXPECT_TRUE(has(prf(), std::string("    1e38     1e38\n")));
  // Drawn at a point: two polylines and the cross, the dialog reopens.
  const size_t before = drawing_entities().size();
  t = run(L"qvaprfadd\n@pick prof_list 1\n@press shape_draw\n500,500\n@ok\n");
  std::vector<Drawn> all = drawing_entities();
  ASSERT_EQ(all.size(), before + 4) << narrow(t);
  std::vector<Drawn> drawn(all.end() - 4, all.end());
  std::vector<Drawn> plines = of_type(drawn, L"LWPOLYLINE"), lines = of_type(drawn, L"LINE");
  ASSERT_EQ(plines.size(), 2u);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(plines[0].layer(), L"PROF35");
  EXPECT_EQ(lines[0].layer(), L"PROF25");
  EXPECT_EQ(plines[0].count(10), 5);  // the outer contour, its first corner repeated
  EXPECT_DOUBLE_EQ(plines[0].point(10)[0], 450);
  EXPECT_DOUBLE_EQ(plines[0].point(10)[1], 475);
}

TEST_F(UserProfiles, UnreadableOutlinesFileIsReportedAndAddsNoRecord) {
  std::filesystem::remove(install_.dir() / "ZVALGPG.PRF");
  std::filesystem::create_directory(install_.dir() / "ZVALGPG.PRF");
  const std::string datBefore = dat();
  std::wstring t = run(rectangle(0, 0) + add(L"$PL1") + L"50,0\n\n@ok\n@ok\n");
  EXPECT_TRUE(has(t, L"kan niet worden gelezen of geschreven")) << narrow(t);
  EXPECT_EQ(dat(), datBefore);
}

// Files edited by hand: a count above the point lines (a point taken out),
// a huge count, a count below them, a missing count. Every profile stays
// listed and readable, and adding or deleting is refused with the file and
// the entry named, leaving the file as it is.
TEST_F(UserProfiles, HandEditedOutlinesFileIsReadAndNeverRewritten) {
  const std::string b = "$B\n2\n    1.00     2.00\n    3.00     4.00\n";
  const std::string c = "$C\n1\n    5.00     6.00\n";
  const std::string cases[] = {
      "$A\n3\n    7.00     8.00\n    9.00    10.00\n" + b + c,
      "$A\n1000000000\n    7.00     8.00\n" + b + c,
      "$A\n1\n    7.00     8.00\n    9.00    10.00\n" + b + c,
      "$A\n" + b + c,
  };
  for (const std::string& file : cases) {
    install_.write("ZVALGPG.PRF", file);
    for (const auto& [name, count] : {std::pair{L"$B", 2}, std::pair{L"$C", 1}}) {
      ProfileOutline o = {};
      EXPECT_EQ(tl_read_user_outline(name, &o), 0) << file;
      EXPECT_EQ(o.count, count) << file;
      if (o.count > 0) EXPECT_EQ(o.points[0].x, name[1] == L'B' ? 1.0f : 5.0f) << file;
      tl_outline_free(&o);
    }
    std::wstring t = run(rectangle(0, 0) + add(L"$PL1") + L"50,0\n\n@ok\n@ok\n");
    EXPECT_TRUE(has(t, L"wordt niet herschreven")) << file << narrow(t);
    EXPECT_TRUE(has(t, L"bij profiel $A")) << file << narrow(t);
    EXPECT_EQ(prf(), file);
    // The list shows $A, $B and $C; deleting $B is refused too.
    t = run(L"qvaprfadd\n@pick prof_list 1\n@press shape_delete\n@ok\n@ok\n@ok\n");
    EXPECT_TRUE(has(t, L"$C")) << narrow(t);
    EXPECT_TRUE(has(t, L"wordt niet herschreven")) << file << narrow(t);
    EXPECT_EQ(prf(), file);
  }
}

TEST_F(UserProfiles, LongNameLinesAndLineEndsSurviveARewrite) {
  const std::string longName = "$" + std::string(85, 'L');
  const std::string file = longName + "\n1\n    1.00     2.00\n" + "$CR\r\n1\r\n    3.00     4.00\r\n";
  install_.write("ZVALGPG.PRF", file);
  std::wstring t = run(rectangle(0, 0) + add(L"$PL1") + L"50,0\n\n");
  EXPECT_EQ(prf(), file + kEntry) << narrow(t);
}

}  // namespace
