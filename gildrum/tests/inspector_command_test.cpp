// The entity inspector qvadxfrd as a user drives it: the editing gate,
// picking an entity, walking the sub-entities of inserts and polylines and
// the records of a table, editing an item and writing the data back.
#include <cstdlib>
#include <string>
#include <vector>

#include "annotation/inspector/tek_group_codes.h"
#include "annotation/inspector/tek_inspector.h"
#include "arx/dbads.h"
#include "gildrum_fixture.h"
#include "zv_entity.h"
#include "zv_ini.h"
#include "zv_values.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

using namespace gildrumtest;

namespace {

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// Makes the entity; a block definition's end answers RTKWORD.
void make(resbuf* list) {
  const std::wstring type = list->resval.rstring;
  const int rc = acdbEntMake(list);
  acutRelRb(list);
  EXPECT_EQ(rc, type == L"ENDBLK" ? RTKWORD : RTNORM) << narrow(type);
}

// A line from 0,0 to 10,0 with two texts of application QVATEST.
void line_with_xdata() {
  acdbRegApp(L"QVATEST");
  const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
  resbuf* l = acutBuildList(RTDXF0, L"LINE", 8, L"0", 10, a, 11, b, 0);
  resbuf* x = acutBuildList(-3, 1001, L"QVATEST", 1000, L"eerste", 1000, L"tweede", 0);
  resbuf* tail = l;
  while (tail->rbnext) tail = tail->rbnext;
  tail->rbnext = x;
  make(l);
}

// The index of the n-th described row (from 0) of the item code in the
// entity's list as the inspector reads it for an editor.
int row_of(int code, int nth) {
  ads_name e;
  acdbEntLast(e);
  EntityName ent;
  zv_ename_from_ads(ent, e);
  resbuf* list = zv_entget_app(ent, L"*");
  int row = 0, found = -1;
  for (resbuf* rb = list; rb && found < 0; rb = rb->rbnext) {
    wchar_t text[TEK_GC_ROW_LEN];
    if (tek_group_code_row(text, L"LINE", rb) != 0) continue;
    if (rb->restype == code && nth-- == 0) found = row;
    ++row;
  }
  acutRelRb(list);
  return found;
}

std::wstring text_of_last(int code, int nth = 1) {
  ads_name e;
  acdbEntLast(e);
  EntityName ent;
  zv_ename_from_ads(ent, e);
  resbuf* list = zv_entget_app(ent, L"*");
  wchar_t v[256] = L"";
  zv_rb_get(list, code, ZV_T_STRING, v, nth);
  acutRelRb(list);
  return v;
}

class Inspector : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void editor(bool on) { setenv("ZVS", on ? "AAXL" : "JAN", 1); }
};

TEST_F(Inspector, GateClosedShowsNoExtendedDataAndTheInformationDialog) {
  line_with_xdata();
  std::wstring t = run(L"qvadxfrd\n@show\n@press ent_entitie\n5,0\n@show\n@press ent_edit\n@ok\n@ok\n");
  // A new run: empty list, nothing to edit, write or step.
  const size_t second = t.find(L"@press ent_entitie");
  const std::wstring first = t.substr(0, second);
  for (const wchar_t* tile : {L"ent_next \"Volgende\"", L"ent_edit \"Wijzigen...\"", L"ent_upd \"Terugschrijven\""})
    EXPECT_TRUE(has(first, std::wstring(tile) + L" (disabled)")) << narrow(first);
  const std::wstring after = t.substr(second);
  EXPECT_TRUE(has(after, L"8 Laag\t0")) << narrow(after);
  EXPECT_TRUE(has(after, L"11 Eindpunt\t10.0000, 0.0000, 0.0000")) << narrow(after);
  EXPECT_FALSE(has(after, L"QVATEST")) << narrow(after);
  EXPECT_TRUE(has(after, L"Objecttype  : LINE")) << narrow(after);  // the information dialog
  EXPECT_EQ(tek_inspector_gate(), 0);
}

TEST_F(Inspector, EditorEditsAnItemAndWritesItBack) {
  editor(true);
  line_with_xdata();
  const int layer = row_of(8, 0), second = row_of(1000, 1);
  ASSERT_GE(layer, 0);
  ASSERT_GE(second, 0);
  run(L"-LAYER\n_M\nANDERS\n_S\n0\n\n");
  std::wstring t = run(L"qvadxfrd\n@press ent_entitie\n5,0\n@show\n"
                       L"@pick ent_list " + std::to_wstring(layer) + L"\n@press ent_edit\n@set upd_string ANDERS\n@ok\n"
                       L"@pick ent_list " + std::to_wstring(second) + L"\n@press ent_edit\n@set upd_string nieuw\n@ok\n"
                       L"@show\n@press ent_upd\n@ok\n");
  EXPECT_TRUE(has(t, L"1001 XData applicatie\tQVATEST")) << narrow(t);
  EXPECT_TRUE(has(t, L"1000 XData tekst\ttweede")) << narrow(t);
  EXPECT_EQ(text_of_last(8), L"ANDERS") << narrow(t);
  // The second row of group 1000 edits the first item of that code.
  EXPECT_EQ(text_of_last(1000, 1), L"nieuw");
  EXPECT_EQ(text_of_last(1000, 2), L"tweede");
  // The editors' initials are a setting, written with their default.
  wchar_t editors[64] = L"";
  EXPECT_EQ(zv_get_ini(tek_cfg_general_ini(), L"Algemeen", L"EntitieBewerkers", ZV_T_STRING, editors), 0);
  EXPECT_STREQ(editors, L"AAX,BBX,CCX");

  // Items that identify the entity are refused; a write-back the drawing
  // refuses (a layer name it does not take) is reported and changes nothing.
  t = run(L"qvadxfrd\n@press ent_entitie\n5,0\n@pick ent_list 0\n@press ent_edit\n@ok\n"
          L"@pick ent_list " + std::to_wstring(layer) + L"\n@press ent_edit\n@set upd_string ON*BEKEND\n@ok\n"
          L"@press ent_upd\n@ok\n@ok\n");
  EXPECT_TRUE(has(t, L"Groepcode -1 kan niet worden gewijzigd")) << narrow(t);
  EXPECT_TRUE(has(t, L"de tekening nam de gegevens van LINE niet aan.")) << narrow(t);
  EXPECT_EQ(text_of_last(8), L"ANDERS");
}

TEST_F(Inspector, EditorsSetting) {
  zv_set_ini(tek_cfg_general_ini(), L"Algemeen", L"EntitieBewerkers", ZV_T_STRING, L" JAN , PIET");
  const struct {
    const char* zvs;
    int gate;
  } cases[] = {{"JAN", 1}, {"PIETJE", 1}, {"jan", 0}, {"JA", 0}, {"AAX", 0}, {"", 0}};
  for (const auto& c : cases) {
    setenv("ZVS", c.zvs, 1);
    EXPECT_EQ(tek_inspector_gate(), c.gate) << c.zvs;
  }
  unsetenv("ZVS");
  EXPECT_EQ(tek_inspector_gate(), 0);
}

TEST_F(Inspector, WalksInsertsPolylinesAndTables) {
  const double o[3] = {0, 0, 0}, p[3] = {100, 0, 0};
  make(acutBuildList(RTDXF0, L"BLOCK", 2, L"KOP", 70, 2, 10, o, 0));
  make(acutBuildList(RTDXF0, L"ATTDEF", 10, o, 40, 2.5, 1, L"", 3, L"Nummer", 2, L"NR", 70, 0, 0));
  make(acutBuildList(RTDXF0, L"ATTDEF", 10, o, 40, 2.5, 1, L"", 3, L"Type", 2, L"TYPE", 70, 0, 0));
  make(acutBuildList(RTDXF0, L"ENDBLK", 0));
  make(acutBuildList(RTDXF0, L"INSERT", 2, L"KOP", 10, p, 66, 1, 0));
  make(acutBuildList(RTDXF0, L"ATTRIB", 10, p, 40, 2.5, 1, L"12", 2, L"NR", 70, 0, 0));
  make(acutBuildList(RTDXF0, L"ATTRIB", 10, p, 40, 2.5, 1, L"B", 2, L"TYPE", 70, 0, 0));
  make(acutBuildList(RTDXF0, L"SEQEND", 0));
  // The insert's handle: the entity before its two attributes and end marker.
  ads_name e, prev;
  std::wstring handle;
  for (int r = acdbEntNext(nullptr, e); r == RTNORM; r = acdbEntNext(prev, e)) {
    resbuf* l = acdbEntGet(e);
    wchar_t type[32] = L"", h[32] = L"";
    zv_rb_get(l, 0, ZV_T_STRING, type, 1);
    zv_rb_get(l, 5, ZV_T_STRING, h, 1);
    if (std::wstring(type) == L"INSERT") handle = h;
    acutRelRb(l);
    ads_name_set(e, prev);
  }
  ASSERT_FALSE(handle.empty());
  std::wstring t = run(L"qvadxfrd\n@press ent_entitie\n#" + handle +
                       L"\n@press ent_next\n@show\n@press ent_next\n@show\n@press ent_next\n@show\n"
                       L"@press ent_next\n@ok\n");
  EXPECT_TRUE(has(t, L"2 Attribuutlabel\tNR")) << narrow(t);
  EXPECT_TRUE(has(t, L"2 Attribuutlabel\tTYPE")) << narrow(t);
  EXPECT_TRUE(has(t, L"0 Objecttype\tSEQEND")) << narrow(t);
  EXPECT_TRUE(has(t, L"tile \"ent_next\" is disabled")) << narrow(t);

  // A polyline of three vertices: VERTEX, VERTEX, VERTEX, SEQEND.
  make(acutBuildList(RTDXF0, L"POLYLINE", 66, 1, 10, o, 70, 0, 0));
  for (double x : {0.0, 50.0, 100.0}) {
    const double v[3] = {x, 500, 0};
    make(acutBuildList(RTDXF0, L"VERTEX", 10, v, 0));
  }
  make(acutBuildList(RTDXF0, L"SEQEND", 0));
  t = run(L"qvadxfrd\n@press ent_entitie\n50,500\n@press ent_next\n@show\n@press ent_next\n@press ent_next\n@show\n"
          L"@press ent_next\n@show\n@press ent_next\n@ok\n");
  EXPECT_EQ(count(t, L"0 Objecttype\tVERTEX"), 2) << narrow(t);
  EXPECT_TRUE(has(t, L"10 Positie\t100.0000, 500.0000, 0.0000")) << narrow(t);
  EXPECT_TRUE(has(t, L"0 Objecttype\tSEQEND")) << narrow(t);
  EXPECT_TRUE(has(t, L"tile \"ent_next\" is disabled")) << narrow(t);

  // The layer table with three records; a table record cannot be edited.
  run(L"-LAYER\n_M\nAA\n_M\nBB\n_S\n0\n\n");
  t = run(L"qvadxfrd\n@press ent_layer\n@show\n@press ent_next\n@press ent_next\n@show\n@press ent_next\n"
          L"@press ent_edit\n@ok\n");
  EXPECT_TRUE(has(t, L"2 Laagnaam\t0")) << narrow(t);
  EXPECT_TRUE(has(t, L"2 Laagnaam\tBB")) << narrow(t);
  EXPECT_TRUE(has(t, L"tile \"ent_next\" is disabled")) << narrow(t);
  EXPECT_TRUE(has(t, L"tile \"ent_edit\" is disabled")) << narrow(t);
}

// A pick that finds nothing leaves a table's rows in table mode: the item
// kept for "next" is the following record, which must not become editable
// or be written back as if it were the shown entity.
TEST_F(Inspector, FailedPickKeepsTableMode) {
  editor(true);
  run(L"-LAYER\n_M\nAA\n_S\n0\n\n");
  std::wstring t = run(L"qvadxfrd\n@press ent_layer\n@press ent_entitie\n9999,9999\n@show\n@ok\n");
  const std::wstring after = t.substr(t.find(L"@show"));
  EXPECT_TRUE(has(after, L"2 Laagnaam\t0")) << narrow(after);
  EXPECT_TRUE(has(after, L"ent_edit \"Wijzigen...\" (disabled)")) << narrow(after);
  EXPECT_TRUE(has(after, L"ent_upd \"Terugschrijven\" (disabled)")) << narrow(after);
  EXPECT_TRUE(has(after, L"ent_next \"Volgende\"\n")) << narrow(after);
}

TEST_F(Inspector, LightweightPolylineShowsZeroZAndRunsArea) {
  editor(true);
  run(L"_.ELEVATION\n5\n_.PLINE\n0,0\n10,0\n10,10\n\n");
  std::wstring t = run(L"qvadxfrd\n@press ent_entitie\n5,0\n@show\n@ok\n");
  EXPECT_TRUE(has(t, L"10 Hoekpunt\t10.0000, 10.0000, 0.0000")) << narrow(t);
  double area = 0;
  zv_get_var(L"AREA", ZV_T_REAL, &area);
  EXPECT_DOUBLE_EQ(area, 50);
}

}  // namespace
