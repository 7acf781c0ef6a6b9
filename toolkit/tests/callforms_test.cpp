// One table of the toolkit calls that callers had written in two ways, each
// called in the form that still compiles, with what it does now. The forms
// that meant something else (a bare number for a size, a coordinate flag,
// a clean flag, a list mode, a value rule, a rotation; a group code for a
// type; the path before the handle) no longer compile, so they cannot be
// tried here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <type_traits>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "fixtures/t7/dcl_fixture.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "zv_entrec.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_pline.h"
#include "zv_savevars.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

// Handle and path of zv_set_ini_path are two texts to a caller: only the
// form with the handle's own type compiles, never a swap.
static_assert(std::is_invocable_v<decltype(zv_set_ini_path), ZvIniHandle, const wchar_t*>);
static_assert(!std::is_invocable_v<decltype(zv_set_ini_path), const wchar_t*, const wchar_t*>);
static_assert(!std::is_invocable_v<decltype(zv_set_ini_path), const wchar_t*, ZvIniHandle>);

EntityName make(resbuf* list) {
  EXPECT_EQ(RTNORM, acdbEntMake(list));
  acutRelRb(list);
  EntityName e{};
  acdbEntLast(e.w);
  return e;
}

std::wstring num(double v) {
  wchar_t b[64];
  swprintf(b, 64, L"%g", std::fabs(v) < 1e-9 ? 0.0 : v);
  return b;
}

// Group 10 of an entity as "x,y".
std::wstring point10(const EntityName& e) {
  EntityRecord r(e, nullptr);
  Point3 p{};
  r.GetPoint(10, &p);
  return num(p.x) + L"," + num(p.y);
}

// True when the drawing has that layer.
bool has_layer(const wchar_t* name) {
  resbuf* rec = acdbTblSearch(L"LAYER", name, 0);
  acutRelRb(rec);
  return rec != nullptr;
}

// The name of the drawing's current layer.
std::wstring clayer() {
  wchar_t s[ZV_NAME_LEN] = L"";
  zv_get_var(L"CLAYER", ZV_T_STRING, s);
  return s;
}

class CallForms : public DclTest {
 protected:
  void SetUp() override {
    DclTest::SetUp();
    ASSERT_EQ(acdbRegApp(L"QVV"), RTNORM);
    const double a[3] = {0, 0, 0}, b[3] = {3, 4, 0};
    resbuf* line = acutBuildList(RTDXF0, L"LINE", 8, L"0", 10, a, 11, b, -3, 1001, L"QVV", 1000,
                                 L"eerste", 1000, L"tweede", 0);
    line_ = make(line);
    char tmpl[] = "/tmp/zvforms_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    DclTest::TearDown();
  }
  std::wstring wpath(const char* name) const {
    std::string s = (dir_ / name).string();
    return std::wstring(s.begin(), s.end());
  }
  EntityName line_{};
  std::filesystem::path dir_;
};

TEST_F(CallForms, EachFormDoesWhatItsNameSays) {
  struct Row {
    const char* form;                    // the call as the caller writes it
    std::function<std::wstring()> run;   // makes the call, tells what it did
    const wchar_t* expected;
  };
  const Row rows[] = {
      {"1 GetString(code, array, n): n is the occurrence",
       [&] {
         EntityRecord r(line_, L"QVV");
         wchar_t out[16];
         r.GetString(1000, out, 2);
         return std::wstring(out);
       },
       L"tweede"},
      {"1 GetString(code, pointer, ZvBufLen(size), n)",
       [&] {
         EntityRecord r(line_, L"QVV");
         wchar_t buf[16];
         wchar_t* p = buf;
         r.GetString(1000, p, ZvBufLen(4), 1);
         return std::wstring(p);
       },
       L"eer"},
      {"2 SetPoint(code, pt, ZvCoords::Ucs): the first item, from the UCS",
       [&] {
         arv::host_run_command(L"UCS", {L"100,0", L""});
         EntityRecord r(line_, nullptr);
         r.SetPoint(10, Point3{1, 2, 0}, ZvCoords::Ucs);
         r.Modify();
         arv::host_run_command(L"UCS", {L"_W"});
         return point10(line_);
       },
       L"101,2"},
      {"3 GetVertices(pts, n, ZvCoords::Ucs, ZvVertexThird::Height / ::Flat)",
       [&] {
         const double p0[3] = {100, 0, 0}, p1[3] = {110, 0, 0};
         EntityName pl =
             make(acutBuildList(RTDXF0, L"LWPOLYLINE", 90, 2, 70, 0, 38, 7.0, 10, p0, 10, p1, 0));
         arv::host_run_command(L"UCS", {L"100,0", L""});
         EntityRecord r(pl, nullptr);
         Point3* pts = nullptr;
         int32_t n = 0;
         r.GetVertices(&pts, &n, ZvCoords::Ucs, ZvVertexThird::Height);
         std::wstring s = n == 2 ? num(pts[1].x) + L"," + num(pts[1].z) : L"?";
         std::free(pts);
         r.GetVertices(&pts, &n, ZvCoords::Ucs, ZvVertexThird::Flat);
         s += n == 2 ? L" " + num(pts[1].x) + L"," + num(pts[1].z) : L"?";
         std::free(pts);
         arv::host_run_command(L"UCS", {L"_W"});
         return s;
       },
       L"10,7 10,0"},
      {"4 zv_set_ini_path(handle, path)",
       [&] {
         std::ofstream(dir_ / "CONV.INI", std::ios::binary) << "[Lagen]\r\nA=B\r\n";
         wchar_t h[ZV_INI_HANDLE_LEN];
         zv_init_ini(wpath("CONV.INI").c_str(), h, 0, 1, 0);
         int rc = zv_set_ini_path(ZvIniHandle(h), wpath("NIEUW.CNV").c_str());
         zv_write_ini(h, 0);
         return num(rc) + (std::filesystem::exists(dir_ / "NIEUW.CNV.INI") ? L" written" : L" lost");
       },
       L"0 written"},
      {"5 zv_textstyle_create_with_font(name, font)",
       [&] {
         zv_textstyle_create_with_font(L"ZVTEKST", L"romans.shx");
         zv_textstyle_create(L"ZVFONT");
         std::wstring s;
         for (const wchar_t* style : {L"ZVTEKST", L"ZVFONT"}) {
           resbuf* rec = acdbTblSearch(L"STYLE", style, 0);
           wchar_t font[ZV_NAME_LEN] = L"?";
           zv_rb_get(rec, 3, ZV_T_STRING, font, 1);
           acutRelRb(rec);
           s += std::wstring(style) + L"=" + font + L" ";
         }
         return s;
       },
       L"ZVTEKST=romans.shx ZVFONT=ZVFONT "},
      {"6 zv_list_from_ini(..., ZvIniListMode::NameValue, format)",
       [&] {
         std::ofstream(dir_ / "LIJST.INI", std::ios::binary) << "[Lagen]\r\nWand=Rood\r\n";
         wchar_t h[ZV_INI_HANDLE_LEN];
         zv_init_ini(wpath("LIJST.INI").c_str(), h, 0, 1, 0);
         ads_hdlg d = tiles();
         zv_list_from_ini(d, L"lijst", h, L"Lagen", ZvIniListMode::NameValue, nullptr);
         zv_free_ini(h);
         auto shown = lines(d, L"lijst");
         return shown.empty() ? std::wstring() : shown[0];
       },
       L"Wand = Rood"},
      {"7 zv_pline_clean(ent, 101, ZvCleanBulges::Keep, ZvCleanWidths::Keep)",
       [&] {
         const double v[4][3] = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}};
         EntityName pl = make(acutBuildList(RTDXF0, L"LWPOLYLINE", 90, 4, 70, 0, 10, v[0], 10,
                                            v[1], 42, 0.5, 10, v[2], 10, v[3], 0));
         zv_pline_clean(pl, 0, ZvCleanBulges::Keep, ZvCleanWidths::Keep);
         EntityRecord r(pl, nullptr);
         Point3* pts = nullptr;
         int32_t n = 0;
         r.GetVertices(&pts, &n, ZvCoords::World);
         std::free(pts);
         return num(n) + L" vertices";
       },
       L"4 vertices"},
      {"8 zv_text(text, pt, ZvTextAngle::Radians(pi/2) / ::Units(90), 0)",
       [&] {
         std::wstring s;
         for (ZvTextAngle angle : {ZvTextAngle::Radians(ZV_PI / 2), ZvTextAngle::Units(90)}) {
           zv_text(L"As", Point3{0, 0, 0}, angle, 0);
           EntityName t{};
           acdbEntLast(t.w);
           EntityRecord r(t, nullptr);
           double rot = -1;
           r.GetReal(50, &rot);
           s += num(std::round(rot * 1e4) / 1e4) + L" ";
         }
         return s;
       },
       L"1.5708 1.5708 "},
      {"9 zv_getpoints(...) == ZvPointsEnd::Done",
       [&] {
         arv::input_push_text(L"0,0\n10,0\n10,10\n\n");
         Point3* pts = nullptr;
         int32_t n = 0;
         ZvPointsEnd end = zv_getpoints(&pts, &n, 0, nullptr, nullptr);
         std::free(pts);
         return std::wstring(end == ZvPointsEnd::Done ? L"Done " : L"other ") + num(n);
       },
       L"Done 3"},
      {"10 zv_getint_checked(..., ZV_RULE_ANY / ZV_RULE_POSITIVE, ...)",
       [&] {
         arv::input_push_text(L"0\n0\n3\n");
         int32_t any = -1, positive = -1;
         zv_getint_checked(L"Aantal : ", &any, nullptr, ZV_RULE_ANY, 0);
         zv_getint_checked(L"Aantal : ", &positive, nullptr, ZV_RULE_POSITIVE, 0);
         return num(any) + L" " + num(positive);
       },
       L"0 3"},
      {"11 zv_rb_code_text_checked(item, groupCode, out)",
       [&] {
         resbuf* list = acutBuildList(8, L"WAND", RTSHORT, 3, 0);
         wchar_t out[16] = L"?";
         int a = zv_rb_code_text_checked(list, 8, out);
         std::wstring s = num(a) + L":" + out;
         int32_t colour = 0;
         int b = zv_rb_code_text_checked(list->rbnext, RTSHORT, out);
         int c = zv_rb_value_checked(list->rbnext, ZV_T_SHORT, &colour);
         acutRelRb(list);
         return s + L" " + num(b) + L" " + num(c) + L":" + num(colour);
       },
       L"0:WAND 1 0:3"},
      {"12 zv_layer_set_current(\"CURRENT\" / \"<CURRENT>\", ..., either flag)",
       [&] {
         zv_layer_set_current(L"MUUR", 0, nullptr, 0);
         std::wstring s = clayer();
         zv_layer_set_current(L"CURRENT", 0, nullptr, 1);
         zv_layer_set_current(L"<CURRENT>", 0, nullptr, 0);
         zv_layer_set_current(L"<current>", 0, nullptr, 1);
         return s + L" " + clayer() + (has_layer(L"CURRENT") ? L" made" : L"");
       },
       L"MUUR MUUR"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.form);
    EXPECT_EQ(std::wstring(row.expected), row.run());
  }
}

}  // namespace
