// The detail drawings of qvwdtgen: the eight viewports on one sheet with
// their blocks, titles and title-block attributes, the layers frozen and
// thawed in each viewport, one layout per drawing, the second run refused,
// the combined drawings, and the measuring of the sheet-format block.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "platform/codec.h"
#include "platform/hostapi.h"
#include "raveze/qvwdtgen.h"
#include "raveze_fixture.h"
#include "zv_block.h"

namespace {

namespace fs = std::filesystem;

// Every entity of the drawing of the type, as its data list with the ACAD
// XData (freed by the fixture).
struct Ent {
  std::map<int, std::vector<std::wstring>> text;
  std::map<int, std::vector<double>> real;
  std::vector<std::vector<double>> points10;
};

class DetailDrawings : public bewextest::ModuleSession {
 protected:
  // The installed settings; their sheet format ZVA1 and title block
  // ZVSTEMPEL are the installed blocks.
  std::string iniText() override {
    std::ifstream in(bewextest::appdir() / "BEWEX.INI", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  void SetUp() override {
    for (const char* f : {"ZVA1.dxf", "ZVSTEMPEL.dxf"}) fs::copy_file(bewextest::appdir() / f, install_.dir() / f);
    fs::copy_file(bewextest::fixture_file("ZVLEEG.dxf"), install_.dir() / "ZVLEEG.dxf");
    bewextest::ModuleSession::SetUp();
    fs::path dwg = install_.dir() / "plan.dxf";
    fs::copy_file(bewextest::fixture_file("raveze_register.dxf"), dwg);
    ASSERT_NE(arv::host_open_drawing(dwg.string()), nullptr);
    // A few roll-mat layers of every kind.
    run(L"-LAYER N RAV_LEGGEBIED_BOVEN,RAV_LEGGEBIED_ONDER,RAV_WAPGEBIED_BOVEN,RAV_WAPGEBIED_ONDER,"
        L"RAV_WAPGEBIED_SPAR,RAV_MATGEBIED_BOVEN_HW,RAV_MATGEBIED_ONDER_VW,RAV_STAAF_BOVEN_HW,"
        L"RAV_STAAF_BOVEN_VW,RAV_TEKST_ONDER_HW,RAV_BAND_ONDER_VW\n\n");
  }
  // The entities of a type.
  std::vector<Ent> all(const wchar_t* type) {
    std::vector<Ent> out;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return out;
    resbuf* apps = acutBuildList(RTSTR, L"ACAD", 0);
    do {
      resbuf* l = acdbEntGetX(e, apps);
      if (l && l->restype == -1) {
        Ent x;
        std::wstring t;
        for (resbuf* r = l; r; r = r->rbnext) {
          int c = r->restype;
          if (c == 0) t = r->resval.rstring;
          if ((c >= 1 && c <= 9) || c == 1003) x.text[c].push_back(r->resval.rstring);
          if ((c >= 40 && c <= 49)) x.real[c].push_back(r->resval.rreal);
          if (c >= 60 && c <= 79) x.real[c].push_back(r->resval.rint);
          if (c == 10) x.points10.push_back({r->resval.rpoint[0], r->resval.rpoint[1]});
        }
        if (t == type) out.push_back(x);
      }
      acutRelRb(l);
    } while (acdbEntNext(e, e) == RTNORM);
    acutRelRb(apps);
    return out;
  }
  std::wstring layerOf(const Ent& x) { return x.text.count(8) ? x.text.at(8)[0] : L""; }
  static std::wstring joined(const std::vector<std::wstring>& v) {
    std::wstring s;
    for (const auto& x : v) s += (s.empty() ? L"" : L",") + x;
    return s;
  }
  // Attribute values of the inserts' ATTRIBs by tag (in drawing order).
  std::map<std::wstring, std::vector<std::wstring>> attributes() {
    std::map<std::wstring, std::vector<std::wstring>> out;
    for (const Ent& a : all(L"ATTRIB")) out[a.text.at(2)[0]].push_back(a.text.at(1)[0]);
    return out;
  }
};

TEST_F(DetailDrawings, EightViewportsOnOneSheetWithTheirLayers) {
  std::wstring t = run(L"qvwdtgen\n@check 1219 1\n@ok\n");
  std::vector<Ent> vps = all(L"VIEWPORT");
  std::map<std::wstring, const Ent*> byLayer;
  for (const Ent& v : vps)
    if (v.real.count(69) && v.real.at(69)[0] > 1) byLayer[layerOf(v)] = &v;
  ASSERT_EQ(byLayer.size(), 8u) << arv::utf8_encode(t);
  // Rollout drawings in the first row, control drawings one sheet and a
  // gap higher; each 841 x 594 wide and high, 100 apart.
  struct Place { const wchar_t* layer; double cx, cy; };
  const Place places[] = {
      {L"RAV_ROLLOUT_BOVEN_HW", 420.5, 297},        {L"RAV_ROLLOUT_ONDER_HW", 420.5 + 941, 297},
      {L"RAV_ROLLOUT_BOVEN_VW", 420.5 + 2 * 941, 297}, {L"RAV_ROLLOUT_ONDER_VW", 420.5 + 3 * 941, 297},
      {L"RAV_CONTROLE_BOVEN_HW", 420.5, 297 + 694},    {L"RAV_CONTROLE_ONDER_HW", 420.5 + 941, 297 + 694},
      {L"RAV_CONTROLE_BOVEN_VW", 420.5 + 2 * 941, 297 + 694}, {L"RAV_CONTROLE_ONDER_VW", 420.5 + 3 * 941, 297 + 694}};
  for (const Place& p : places) {
    ASSERT_TRUE(byLayer.count(p.layer)) << arv::utf8_encode(p.layer);
    const Ent& v = *byLayer[p.layer];
    EXPECT_NEAR(v.points10[0][0], p.cx, 1e-6) << arv::utf8_encode(p.layer);
    EXPECT_NEAR(v.points10[0][1], p.cy, 1e-6) << arv::utf8_encode(p.layer);
    EXPECT_NEAR(v.real.at(40)[0], 841, 1e-6);
    EXPECT_NEAR(v.real.at(41)[0], 594, 1e-6);
  }
  // The frozen layers: everything of the roll mats except the drawing's own.
  auto frozen = [&](const wchar_t* layer) {
    const Ent& v = *byLayer[layer];
    return v.text.count(1003) ? joined(v.text.at(1003)) : std::wstring();
  };
  // Rollout top main sees the top laying and reinforcement areas, the
  // openings and the top main mat areas.
  EXPECT_EQ(frozen(L"RAV_ROLLOUT_BOVEN_HW"),
            L"RAV_LEGGEBIED_ONDER,RAV_WAPGEBIED_ONDER,RAV_MATGEBIED_ONDER_VW,RAV_STAAF_BOVEN_HW,"
            L"RAV_STAAF_BOVEN_VW,RAV_BAND_ONDER_VW,RAV_TEKST_ONDER_HW");
  // Control bottom distribution sees every layer ending in _ONDER_VW.
  EXPECT_EQ(frozen(L"RAV_CONTROLE_ONDER_VW"),
            L"RAV_LEGGEBIED_BOVEN,RAV_WAPGEBIED_BOVEN,RAV_MATGEBIED_BOVEN_HW,RAV_STAAF_BOVEN_HW,"
            L"RAV_STAAF_BOVEN_VW,RAV_TEKST_ONDER_HW");
  // Blocks, titles and attributes.
  int sheets = 0, stamps = 0;
  for (const Ent& i : all(L"INSERT")) {
    sheets += i.text.at(2)[0] == L"ZVA1";
    stamps += i.text.at(2)[0] == L"ZVSTEMPEL";
  }
  EXPECT_EQ(sheets, 8);
  EXPECT_EQ(stamps, 8);
  std::vector<std::wstring> titles;
  for (const Ent& x : all(L"TEXT")) titles.push_back(x.text.at(1)[0]);
  for (const wchar_t* title : {L"ROLLOUTBHW", L"ROLLOUTOVW", L"CONTROLEBHW", L"CONTROLEOVW"})
    EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << arv::utf8_encode(title);
  auto att = attributes();
  ASSERT_EQ(att[L"TEKNAAM"].size(), 8u);
  EXPECT_EQ(att[L"TEKNAAM"][0], L"1-1-ROLLOUT-");
  EXPECT_EQ(att[L"TEKNAAM"][7], L"1-1-CONTROLE-");
  EXPECT_EQ(att[L"TEKFORMAAT"][0], L"841 x 594");
  EXPECT_EQ(att[L"TEKSCHAAL"][0], L"1:1");
  EXPECT_EQ(att[L"PROJECTNR"][0], L"1");

  // A second run stops with the message and adds nothing.
  t = run(L"qvwdtgen\n");
  EXPECT_NE(t.find(L"Verwijder de viewports"), std::wstring::npos) << arv::utf8_encode(t);
  EXPECT_EQ(t.find(L"[dialog 160"), std::wstring::npos);
  EXPECT_EQ(all(L"VIEWPORT").size(), vps.size());
}

TEST_F(DetailDrawings, OneLayoutPerDrawingNamedByItsTitle) {
  std::wstring t = run(L"qvwdtgen\n@check 1219 0\n@check 1090 1\n@ok\n");
  // Top combined for the rollout: drawing 2 is not made, but its layout is.
  for (const wchar_t* name : {L"ROLLOUTBHW +VW", L"ROLLOUTOHW", L"ROLLOUTBVW", L"ROLLOUTOVW", L"CONTROLEBHW",
                              L"CONTROLEOHW", L"CONTROLEBVW", L"CONTROLEOVW"})
    EXPECT_NE(t.find(name), std::wstring::npos) << arv::utf8_encode(name) << arv::utf8_encode(t);
  int made = 0;
  for (const Ent& v : all(L"VIEWPORT")) made += v.real.count(69) && v.real.at(69)[0] > 1;
  EXPECT_EQ(made, 7);
}

TEST_F(DetailDrawings, SheetSizeFromLinesOrTheDefault) {
  double size[3] = {0, 0, 100};
  run(L"DIMSCALE\n0\n");
  ASSERT_EQ(zv_block_ensure(L"ZVA1"), 0);
  EXPECT_EQ(wap_dtgen_sheet_size(size, L"ZVA1"), 1);
  EXPECT_DOUBLE_EQ(size[0], 8410);   // DIMSCALE 0 counts as 10
  EXPECT_DOUBLE_EQ(size[1], 5940);
  EXPECT_DOUBLE_EQ(size[2], 1000);
  ASSERT_EQ(zv_block_ensure(L"ZVLEEG"), 0);
  double empty[3] = {0, 0, 100};
  EXPECT_EQ(wap_dtgen_sheet_size(empty, L"ZVLEEG"), 1);
  EXPECT_DOUBLE_EQ(empty[0], 1000);
  EXPECT_DOUBLE_EQ(empty[1], 750);
  double missing[3] = {0, 0, 100};
  EXPECT_EQ(wap_dtgen_sheet_size(missing, L"GEENBLOK"), 0);
  EXPECT_DOUBLE_EQ(missing[0], 1000);
  EXPECT_DOUBLE_EQ(missing[2], 100);
}

}  // namespace
