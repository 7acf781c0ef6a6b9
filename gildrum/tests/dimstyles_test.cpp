// The dimension style commands as a user drives them: qvadmstl lists the
// drawing's styles without those of external references, makes a scale
// style from its base when its name is typed, sets the arrow blocks (BOL
// loaded from its drawing, PIJL the standard arrowhead) and keeps a long
// arrow name whole; qvasldmstl chooses the configured style; qvawzdmstl
// gives selected dimensions a style and leaves the configured one alone.
#include "arx/dbads.h"
#include "grid_fixture.h"
#include "zv_block.h"

using namespace gildrumtest;

namespace {

class DimStyles : public GridSession {
 protected:
  static double var_real(const wchar_t* name) {
    double v = -1;
    zv_get_var(name, ZV_T_REAL, &v);
    return v;
  }
  static bool has_block(const wchar_t* name) {
    resbuf* r = acdbTblSearch(L"BLOCK", name, 0);
    acutRelRb(r);
    return r != nullptr;
  }
  // Makes the style current (a script of the host's DIMSTYLE).
  void restore(const wchar_t* style) { run(L"DIMSTYLE\n_R\n" + std::wstring(style) + L"\n"); }
};

TEST_F(DimStyles, ListsOwnStylesAndMakesAScaleStyleFromItsBase) {
  run(L"DIMTXT\n2.5\nDIMSTYLE\n_S\nZVDIM\nDIMTXT\n4\nDIMSTYLE\n_S\nZVDIM$50\n");
  resbuf* xref = acutBuildList(RTDXF0, L"DIMSTYLE", 2, L"X|ZVDIM", 70, 48, 0);
  acdbEntMake(xref);
  acutRelRb(xref);
  restore(L"ZVDIM");
  std::wstring t = run(L"qvadmstl\n@set style_naam zvdim$100\n@press 1_mtpunt\n@set tekst_hoogte 3.5\n@ok\n");
  EXPECT_TRUE(has(t, L"style_list = \"1\" [\"Standard\", \"ZVDIM\", \"ZVDIM$50\"]")) << narrow(t);
  EXPECT_TRUE(has(t, L"style_naam = \"ZVDIM\"")) << narrow(t);
  // The configured style (current when the command started) is current again.
  EXPECT_EQ(var_text(L"DIMSTYLE"), L"ZVDIM");
  EXPECT_TRUE(has_block(L"BOL"));
  restore(L"ZVDIM$100");
  EXPECT_EQ(var_text(L"DIMSTYLE"), L"ZVDIM$100");
  EXPECT_EQ(var_text(L"DIMBLK1"), L"BOL");
  EXPECT_EQ(var_text(L"DIMBLK2"), L"BOL");
  EXPECT_EQ(var_text(L"DIMBLK"), L"BOL");
  EXPECT_DOUBLE_EQ(var_real(L"DIMTXT"), 3.5);
  // Made from ZVDIM (text height 2.5), not from the starting ZVDIM$50 (4).
  restore(L"ZVDIM$50");
  EXPECT_DOUBLE_EQ(var_real(L"DIMTXT"), 4);
}

TEST_F(DimStyles, ArrowPijlIsTheStandardArrowhead) {
  run(L"DIMSTYLE\n_S\nZVDIM\n");
  run(L"qvadmstl\n@press 1_mtpunt\n@ok\n");
  restore(L"ZVDIM");
  ASSERT_EQ(var_text(L"DIMBLK1"), L"BOL");
  run(L"qvadmstl\n@press 4_mtpunt\n@check dim_lap 1\n@check suppress_ext 0\n@ok\n");
  restore(L"Standard");
  restore(L"ZVDIM");
  for (const wchar_t* v : {L"DIMBLK", L"DIMBLK1", L"DIMBLK2"}) {
    std::wstring arrow = var_text(v);
    EXPECT_TRUE(arrow.empty() || arrow == L".") << narrow(v) << " " << narrow(arrow);
  }
  EXPECT_EQ(short_var(L"DIMSE1"), 1);
  EXPECT_EQ(short_var(L"DIMSE2"), 1);
  EXPECT_DOUBLE_EQ(var_real(L"DIMDLI"), 0.0);
}

TEST_F(DimStyles, CancelChangesNoStyle) {
  run(L"DIMSTYLE\n_S\nZVDIM\n");
  run(L"qvadmstl\n@press 2_mtpunt\n@cancel\n");
  restore(L"ZVDIM");
  EXPECT_NE(var_text(L"DIMBLK1"), L"SCHRAP");
  EXPECT_FALSE(has_block(L"SCHRAP"));
}

// qvasldmstl configures the chosen style and makes it current; a picked
// line names its type and changes nothing.
TEST_F(DimStyles, ChooseFromTheListOrFromADimension) {
  run(L"DIMSTYLE\n_S\nANDER\nDIMSTYLE\n_S\nZVDIM\n");
  std::wstring t = run(L"qvasldmstl\n@pick style_list 0\n@ok\n");
  EXPECT_EQ(std::wstring(tek_cfg_active_dimstyle()), L"ANDER") << narrow(t);
  EXPECT_EQ(var_text(L"DIMSTYLE"), L"ANDER");
  run(L"LINE\n0,500\n100,500\n\n");
  t = run(L"qvasldmstl\n@press wijs_aan\n50,500\n");
  EXPECT_TRUE(has(t, L"Dit is geen maatlijn maar een LINE.")) << narrow(t);
  EXPECT_EQ(std::wstring(tek_cfg_active_dimstyle()), L"ANDER");
}

TEST_F(DimStyles, SelectedDimensionsTakeTheChosenStyle) {
  run(L"DIMSTYLE\n_S\nANDER\nDIMSTYLE\n_S\nZVDIM\n");
  run(L"DIM\n_ROTATE\n0\n0,0\n1000,0\n500,300\n\n_EXIT\n");
  auto dims = of_type(grid_entities(), L"DIMENSION");
  ASSERT_EQ(dims.size(), 1u);
  // Nothing selected: no dialog.
  std::wstring t = run(L"qvawzdmstl\n\n");
  EXPECT_FALSE(has(t, L"qva_select_dimstyle")) << narrow(t);
  t = run(L"qvawzdmstl\n500,300\n\n@pick style_list 0\n@ok\n");
  resbuf* last = nullptr;
  ads_name e;
  acdbEntNext(nullptr, e);
  last = acdbEntGet(e);
  wchar_t style[64] = L"";
  zv_rb_get(last, 3, ZV_T_STRING, style, 1);
  acutRelRb(last);
  EXPECT_EQ(std::wstring(style), L"ANDER") << narrow(t);
  EXPECT_EQ(std::wstring(tek_cfg_active_dimstyle()), L"ZVDIM");
  EXPECT_EQ(var_text(L"DIMSTYLE"), L"ZVDIM");
}

}  // namespace

namespace {

// An arrow block whose name is longer than the record's arrow field stays
// the style's own, whole, when its record is not touched.
TEST_F(DimStyles, LongArrowNameIsKeptWhole) {
  const wchar_t* kLong = L"PIJLPUNT_MET_EEN_LANGE_NAAM";
  ASSERT_TRUE(make_block(kLong, 0.5));
  run(L"DIMBLK1\n" + std::wstring(kLong) + L"\nDIMSTYLE\n_S\nLANG\nDIMBLK1\n.\nDIMSTYLE\n_S\nZVDIM\n");
  std::wstring t = run(L"qvadmstl\n@ok\n");
  EXPECT_FALSE(has(t, L"not found")) << narrow(t);
  restore(L"LANG");
  EXPECT_EQ(var_text(L"DIMBLK1"), kLong) << narrow(t);
}

}  // namespace

namespace {

// A drawing from elsewhere may name its blocks like paths. A style whose
// arrow is such a block keeps the drawing's own block; an arrow name cut to
// the record's field is no block of the drawing and is not looked for as a
// block drawing where it points (the box says so). Nothing is read from
// that folder either way.
TEST_F(DimStyles, ArrowBlockNamedLikeAPathIsNeverReadFromThere) {
  fs::create_directories(install_.dir() / "ELDERS");
  for (const char* f : {"PUNT.dxf", "P.dxf", "PUNT=ELDERS.dxf"})
    fs::copy_file(install_.dir() / "BOL.dxf", install_.dir() / "ELDERS" / f);
  struct Case {
    const wchar_t* arrow;
    const wchar_t* refused;  // the cut name the box names, or null
  } cases[] = {{L"ELDERS\\PUNT", nullptr}, {L"..\\ELDERS\\PUNT", L"..\\ELDERS\\P"}, {L"PUNT=ELDERS\\PUNT", L"PUNT=ELDERS"}};
  int n = 0;
  for (const Case& c : cases) {
    // A drawing of its own per case: a refused arrow ends the command.
    arv::host_new_drawing();
    run(L"DIMSTYLE\n_S\nZVDIM\n");
    ASSERT_EQ(zv_block_define_empty(c.arrow, nullptr), 0);
    const std::wstring style = L"VREEMD" + std::to_wstring(++n);
    run(L"DIMBLK1\n" + std::wstring(c.arrow) + L"\nDIMSTYLE\n_S\n" + style + L"\nDIMBLK1\n.\nDIMSTYLE\n_R\nZVDIM\n");
    const std::wstring t = run(L"qvadmstl\n@ok\n");
    if (c.refused)
      EXPECT_TRUE(has(t, L"Maatpuntblok " + std::wstring(c.refused) + L" niet gezocht")) << narrow(t);
    else
      EXPECT_FALSE(has(t, L"Maatpuntblok")) << narrow(t);
    for (const wchar_t* b : {L"PUNT", L"P", L"ELDERS"}) EXPECT_FALSE(has_block(b)) << narrow(t);
    EXPECT_FALSE(has(t, L"ELDERS\\P.DXF")) << narrow(t);
  }
}

}  // namespace
