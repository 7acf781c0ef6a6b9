// The drawing's data record: defaults, written as XData on its carrier and
// read back, the older attribute form read and converted, the printout and
// the record's LISP functions.
#include <cmath>
#include <cstring>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "gildrum_fixture.h"
#include "zv_block.h"
#include "zv_entity.h"
#include "zv_entrec.h"
#include "zv_savevars.h"
#include "zv_types.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

class DrawingData : public GildrumSession {
 protected:
  // A CM drawing at scale 20.
  static void centimetres(QVADefStruct* rec) {
    rec->workingScale = rec->mainScale = 20.0;
    rec->unitFactor = 0.1;
    rec->dimScale = 2.0;
    rec->unitIndex = 1;
    wcscpy(rec->unitName, L"CM");
  }
  static EntityName carrier() {
    EntityName e;
    zv_ename_set_none(e);
    zv_block_find_insert(TEK_CARRIER_BLOCK, &e);
    return e;
  }
  // How many lists the application has on the entity ("{" items).
  static int opening_braces(const EntityName& e, const wchar_t* app) {
    resbuf* items = zv_xdata_get(e, app, 0);
    int n = 0;
    for (resbuf* r = items; r; r = r->rbnext)
      if (r->restype == 1002 && wcscmp(r->resval.rstring, L"{") == 0) ++n;
    zv_relrb(items);
    return n;
  }
  static double dimscale() {
    double d = -1;
    zv_get_var(L"DIMSCALE", ZV_T_REAL, &d);
    return d;
  }
};

TEST_F(DrawingData, DefaultsThenWrittenOnceAndReadBack) {
  tek_drawing_data_defaults();
  QVADefStruct* rec = tek_drawing_data();
  EXPECT_EQ(rec->workingScale, 1.0);
  EXPECT_EQ(std::wstring(rec->unitName), L"MM");
  EXPECT_EQ(std::wstring(rec->release), L"34.92");
  EXPECT_EQ(std::wstring(rec->layerFile), L"D:\\QVALAYER.LAY");
  EXPECT_GT(rec->date, 20000000.0);

  centimetres(rec);
  EXPECT_EQ(tek_drawing_data_store(), 0);
  EXPECT_EQ(tek_drawing_data_store(), 0);  // replaces, never appends
  EntityName e = carrier();
  ASSERT_FALSE(zv_ename_is_none(e));
  EXPECT_EQ(opening_braces(e, TEK_APP_RECORD), 1);

  // Everything read back from the carrier.
  memset(rec, 0, sizeof *rec);
  EXPECT_EQ(tek_drawing_data_read(e), 3);
  EXPECT_EQ(rec->dataRead, 1);
  EXPECT_EQ(rec->workingScale, 20.0);
  EXPECT_EQ(rec->dimScale, 2.0);
  EXPECT_EQ(rec->unitIndex, 1);
  EXPECT_EQ(std::wstring(rec->unitName), L"CM");
  // The saved layer file does not exist: the default takes its place.
  EXPECT_EQ(std::wstring(rec->layerFile), L"D:\\QVALAYER.LAY");

  // The drawing's own file when it exists; a record without QVA_LAYER
  // still counts as complete.
  install_.write("EIGEN.LAY", "");
  wcscpy(rec->layerFile, L"D:\\EIGEN.LAY");
  tek_drawing_data_store();
  rec->layerFile[0] = L'\0';
  tek_drawing_data_read(e);
  EXPECT_EQ(std::wstring(rec->layerFile), L"D:\\EIGEN.LAY");
  zv_xdata_set(e, TEK_APP_LAYER, nullptr, 0);
  resbuf* none = acutBuildList(1000, L"", 0);
  zv_xdata_set(e, TEK_APP_LAYER, none, 0);
  zv_relrb(none);
  tek_drawing_data_read(e);
  EXPECT_EQ(rec->dataRead, 1);
  EXPECT_EQ(std::wstring(rec->layerFile), L"D:\\QVALAYER.LAY");
}

TEST_F(DrawingData, IncompleteXDataLeavesTheFlagDown) {
  EntityName e;
  ASSERT_EQ(zv_block_define_empty(TEK_CARRIER_BLOCK, &e), 0);
  resbuf* items = acutBuildList(1002, L"{", 1000, L"34.92", 1040, 50.0, 1040, 50.0, 1002, L"}", 0);
  zv_xdata_set(e, TEK_APP_RECORD, items, 0);
  zv_relrb(items);
  tek_drawing_data_defaults();
  QVADefStruct* rec = tek_drawing_data();
  EXPECT_EQ(tek_drawing_data_read(e), 3);
  EXPECT_EQ(rec->dataRead, 0);
  EXPECT_EQ(rec->workingScale, 50.0);  // what was there is taken
  EXPECT_EQ(rec->unitFactor, 1.0);     // the rest keeps its value
}

// Records from other programs or damaged drawings: a scale, factor or unit
// of 0, below 0, NaN or out of range is not taken, and the carrier's handle
// is named; the record keeps its defaults and the flag stays down.
TEST_F(DrawingData, UnusableScalesAreRefusedWithTheCarriersHandle) {
  const double nan = std::nan("");
  struct Case {
    double working, dim;
    int unit;
  } cases[] = {{0, 2, 1}, {-20, 2, 1}, {nan, 2, 1}, {20, 1e300, 1}, {20, 2, -1}, {20, 2, 9}};
  for (const Case& c : cases) {
    EntityName e;
    zv_ename_set_none(e);
    zv_block_find_insert(TEK_CARRIER_BLOCK, &e);
    if (zv_ename_is_none(e)) {
      ASSERT_EQ(zv_block_define_empty(TEK_CARRIER_BLOCK, &e), 0);
    }
    resbuf* items = acutBuildList(1002, L"{", 1000, L"34.92", 1000, L"CM", 1040, c.working, 1040, 20.0, 1040,
                                  0.1, 1040, c.dim, 1040, 20260101.0, 1070, short(c.unit), 1002, L"}", 0);
    zv_xdata_set(e, TEK_APP_RECORD, items, 0);
    zv_relrb(items);
    tek_drawing_data_defaults();
    QVADefStruct* rec = tek_drawing_data();
    fresh();
    EXPECT_EQ(tek_drawing_data_read(e), 3);
    EXPECT_EQ(rec->dataRead, 0);
    EXPECT_TRUE(std::isfinite(rec->workingScale) && rec->workingScale > 0) << c.working;
    EXPECT_TRUE(std::isfinite(rec->dimScale) && rec->dimScale > 0 && rec->dimScale < 1e9) << c.dim;
    EXPECT_TRUE(rec->unitIndex >= 0 && rec->unitIndex <= 3) << c.unit;
    wchar_t handle[32] = L"";
    EntityRecord(e, nullptr).GetString(5, handle);
    EXPECT_TRUE(has(fresh(), L"Tekeninggegevens van object " + std::wstring(handle) + L" onbruikbaar")) << c.working;
  }
}

// The older form: attributes RELEASE and STANDAARD on the carrier.
class OldCarrier : public DrawingData {
 protected:
  EntityName make(const wchar_t* standaard) {
    resbuf* head = acutBuildList(RTDXF0, L"BLOCK", 2, TEK_CARRIER_BLOCK, 70, 2, 10, Point3{0, 0, 0}.ads(), 0);
    acdbEntMake(head);
    acutRelRb(head);
    const wchar_t* tags[2] = {L"RELEASE", L"STANDAARD"};
    for (int i = 0; i < 2; ++i) {
      resbuf* def = acutBuildList(RTDXF0, L"ATTDEF", 8, L"0", 10, Point3{0, double(i), 0}.ads(), 40,
                                  1.0, 1, L"", 3, tags[i], 2, tags[i], 70, 0, 0);
      acdbEntMake(def);
      acutRelRb(def);
    }
    resbuf* end = acutBuildList(RTDXF0, L"ENDBLK", 0);
    acdbEntMake(end);
    acutRelRb(end);
    zv_block_insert(TEK_CARRIER_BLOCK, Point3{0, 0, 0}, 1, 1, 0);
    EntityName e = carrier();
    ZvAttTag t[2];
    ZvAttValue v[2];
    wcscpy(t[0], L"RELEASE");
    wcscpy(v[0], L"33.10 oud");
    wcscpy(t[1], L"STANDAARD");
    wcsncpy(v[1], standaard, ZV_ATT_VALUE_LEN - 1);
    v[1][ZV_ATT_VALUE_LEN - 1] = L'\0';
    zv_insert_write_attributes(e, 2, t, v);
    return e;
  }
};

TEST_F(OldCarrier, FiveParts) {
  struct Case {
    const wchar_t* text;
    int problems;
  } cases[] = {
      {L"100,100,MM,1,0", 0},  // the last part counts without a separator too
      {L"100,100,MM,1,0;", 0},
      {L"20;50;CM;0.1;1", 0},
      {L"100,100,MM", 1},
  };
  for (const Case& c : cases) {
    arv::host_new_drawing();
    EntityName e = make(c.text);
    tek_drawing_data_defaults();
    EXPECT_EQ(tek_drawing_data_read_old_block(e), c.problems) << c.text;
  }
  // The last one: scales and unit name taken, the rest as it was.
  QVADefStruct* rec = tek_drawing_data();
  EXPECT_EQ(rec->workingScale, 100.0);
  EXPECT_EQ(std::wstring(rec->unitName), L"MM");
  EXPECT_EQ(std::wstring(rec->release), L"33.10");
}

TEST_F(OldCarrier, ConvertedToXDataAtOnce) {
  EntityName e = make(L"20;50;CM;0.1;1");
  tek_drawing_data_defaults();
  EXPECT_EQ(tek_drawing_data_read(e), 2);
  QVADefStruct* rec = tek_drawing_data();
  EXPECT_EQ(rec->dataRead, 1);
  EXPECT_EQ(rec->workingScale, 20.0);
  EXPECT_EQ(rec->mainScale, 50.0);
  EXPECT_DOUBLE_EQ(rec->dimScale, 2.0);
  EXPECT_EQ(rec->unitIndex, 1);
  EXPECT_EQ(opening_braces(e, TEK_APP_RECORD), 1);
  // Read again, the XData answer.
  EXPECT_EQ(tek_drawing_data_read(e), 3);
  EXPECT_EQ(std::wstring(rec->release), L"34.92");
  EXPECT_EQ(std::wstring(rec->unitName), L"CM");
}

TEST_F(DrawingData, PrintoutAndLispVariables) {
  tek_drawing_data_defaults();
  centimetres(tek_drawing_data());
  fresh();
  tek_drawing_data_print(2, L"33.10");
  tek_drawing_data_print(3, nullptr);
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"Tekeninggegevens van release 33.10 omgezet naar release 34.92.")) << std::string(t.begin(), t.end());
  EXPECT_TRUE(has(t, L"Tekeninggegevens gelezen, release 34.92."));
  EXPECT_TRUE(has(t, L"Eenheid     : CM"));
  EXPECT_TRUE(has(t, L"Werkschaal  : 1:20"));
  EXPECT_EQ(tek_drawing_data_publish(), 0);
  double scl = 0;
  zv_lisp_get_sym(L"#USF", ZV_T_REAL, &scl);
  EXPECT_EQ(scl, 2.0);
  wchar_t una[8] = L"";
  zv_lisp_get_sym(L"#UNA", ZV_T_STRING, una);
  EXPECT_EQ(std::wstring(una), L"CM");
}

TEST_F(DrawingData, LispFunctions) {
  tek_drawing_data_defaults();
  QVADefStruct* rec = tek_drawing_data();
  centimetres(rec);
  std::wstring t = run(L"(c:Qva_Haal_Tekening_Gegevens)\n");
  EXPECT_TRUE(has(t, L"(\"34.92\" 20.0 20.0 0.1 2.0 ")) << std::string(t.begin(), t.end());
  EXPECT_TRUE(has(t, L" 1 0 \"CM\")"));

  // An integer or nothing changes nothing.
  t = run(L"(c:qva_Wijzig_Schaal 50)\n(c:qva_Wijzig_Schaal)\n");
  EXPECT_EQ(count(t, L"\n(1)"), 2) << std::string(t.begin(), t.end());
  EXPECT_EQ(rec->workingScale, 20.0);
  EXPECT_TRUE(zv_ename_is_none(carrier()));

  t = run(L"(c:qva_Wijzig_Schaal 50.0)\n");
  EXPECT_TRUE(has(t, L"\n(0)")) << std::string(t.begin(), t.end());
  EXPECT_EQ(rec->workingScale, 50.0);
  EXPECT_DOUBLE_EQ(rec->dimScale, 5.0);
  EXPECT_DOUBLE_EQ(dimscale(), 5.0);
  EntityName e = carrier();
  ASSERT_FALSE(zv_ename_is_none(e));
  resbuf* items = zv_xdata_get(e, TEK_APP_RECORD, 0);
  double working = 0;
  zv_rb_get(items, 1040, ZV_T_REAL, &working, 1);
  zv_relrb(items);
  EXPECT_EQ(working, 50.0);
  // A scale of 0 changes nothing.
  run(L"(c:qva_Wijzig_Schaal 0.0)\n");
  EXPECT_EQ(rec->workingScale, 50.0);

  // With AlleDimstylenAanpassen 2 DIMSCALE is left alone.
  int32_t keep = 2;
  zv_set_ini(tek_cfg_user_ini(), L"Algemeen", L"AlleDimstylenAanpassen", ZV_T_SHORT, &keep);
  run(L"(c:qva_Wijzig_Schaal 25.0)\n");
  EXPECT_DOUBLE_EQ(rec->dimScale, 2.5);
  EXPECT_DOUBLE_EQ(dimscale(), 5.0);
}

TEST_F(DrawingData, SetDimscaleInEveryStyleOnlyAfterRead) {
  run(L"DIMSTYLE\nS\nTWEEDE\n");
  tek_drawing_data_defaults();
  QVADefStruct* rec = tek_drawing_data();
  centimetres(rec);
  run(L"(qvasetdmstl)\n");
  EXPECT_DOUBLE_EQ(dimscale(), 1.0);  // nothing was read
  rec->dataRead = 1;
  run(L"(qvasetdmstl)\n");
  EXPECT_DOUBLE_EQ(dimscale(), 2.0);
  run(L"DIMSTYLE\nR\nSTANDARD\n");
  EXPECT_DOUBLE_EQ(dimscale(), 2.0);
}

}  // namespace
