// The project data of a drawing: the new record, the title-block mapping,
// and qvwtekgeg driven through CProjDataDlg as a user would, with the
// record and the title block read back after saving and reopening.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "bewex_fixture.h"
#include "raveze/wap_projdata.h"
#include "zv_dict.h"
#include "zv_entrec.h"
#include "zv_select.h"

namespace {

const char kIni[] =
    "[Algemeen]\r\nTaal=0\r\nEenheid=1\r\n"
    "[RAVEZE Parameters]\r\nMax_lengte=12000\r\nMax_gewicht=1500\r\n"
    "[RAVEZE Tekeninggegevens]\r\n"
    "ProjectNummer=STEMPEL,PROJECTNR,1\r\n"
    "ProductieNummer=STEMPEL,PRODUCTIENR,1\r\n"
    "TekeningNummer=STEMPEL,TEKENINGNR,\r\n"
    "Willekeurig=STEMPEL,OMSCHRIJVING,Nieuw project\r\n"
    "ProjectDeel=STEMPEL,PROJECTDEEL,\r\n"
    "Machine=STEMPEL,MACHINE,1\r\n"
    "ScheefReductie=STEMPEL,SCHEEF,0\r\n"
    "MaxStaaflengte=STEMPEL,MAXLENGTE,12000\r\n"
    "MaxMatgewicht=STEMPEL,MAXGEWICHT,1500\r\n";

const wchar_t* const kTags[] = {L"PROJECTNR", L"PRODUCTIENR", L"TEKENINGNR", L"OMSCHRIJVING", L"PROJECTDEEL",
                                L"MACHINE",   L"SCHEEF",      L"MAXLENGTE",  L"MAXGEWICHT"};

// The title block STEMPEL with one attribute per mapped field, and one
// insert of it in model space (space 0) or paper space (1), every value "-".
void title_block(int space) {
  double origin[3] = {0, 0, 0};
  resbuf* def = acutBuildList(RTDXF0, L"BLOCK", 2, L"STEMPEL", 70, 2, 10, origin, 0);
  acdbEntMake(def);
  acutRelRb(def);
  for (const wchar_t* tag : kTags) {
    resbuf* a = acutBuildList(RTDXF0, L"ATTDEF", 10, origin, 40, 2.5, 1, L"-", 3, tag, 2, tag, 70, 0,
                              0);
    acdbEntMake(a);
    acutRelRb(a);
  }
  resbuf* end = acutBuildList(RTDXF0, L"ENDBLK", 0);
  acdbEntMake(end);
  acutRelRb(end);
  resbuf* ins = acutBuildList(RTDXF0, L"INSERT", 2, L"STEMPEL", 66, 1, 67, space, 10, origin, 0);
  ASSERT_EQ(acdbEntMake(ins), RTNORM);
  acutRelRb(ins);
  for (const wchar_t* tag : kTags) {
    resbuf* a = acutBuildList(RTDXF0, L"ATTRIB", 67, space, 10, origin, 40, 2.5, 1, L"-", 2, tag, 70, 0,
                              0);
    ASSERT_EQ(acdbEntMake(a), RTNORM);
    acutRelRb(a);
  }
  resbuf* seq = acutBuildList(RTDXF0, L"SEQEND", 67, space, 0);
  ASSERT_EQ(acdbEntMake(seq), RTNORM);
  acutRelRb(seq);
}

// Loads the title block's insert (any space). 0 found.
int stempel(EntityRecord& rec) {
  resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, L"STEMPEL", 0);
  EntityName ss{};
  int32_t n = 0;
  int rc = zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n);
  acutRelRb(filter);
  if (rc != 0) return rc;
  rc = rec.LoadFromSS(ss, 0);
  acedSSFree(ss.w);
  return rc;
}

// The value of the title block's attribute; "?" when there is none.
std::wstring attribute(const wchar_t* tag) {
  EntityRecord rec;
  wchar_t value[ZV_ATT_VALUE_LEN] = L"";
  if (stempel(rec) != 0 || rec.GetAttribute(tag, value) != 0) return L"?";
  return value;
}

class ProjectData : public bewextest::ModuleSession {
 protected:
  std::string iniText() override { return kIni; }
  void saveAndReopen() {
    std::string path = (install_.dir() / "project.dxf").string();
    ASSERT_TRUE(arv::host_save_drawing(path));
    dxf_ = install_.read("project.dxf");
    ASSERT_NE(arv::host_open_drawing(path), nullptr);
  }
  std::string dxf_;
};

TEST_F(ProjectData, NewRecordAndMappingDefaults) {
  CProjData fresh;
  EXPECT_EQ(fresh.m_projectNumber, 1.0);
  EXPECT_EQ(fresh.m_productionNumber, 1.0);
  EXPECT_EQ(fresh.m_machineKind, 1);
  EXPECT_EQ(fresh.m_skewReduction, 0);
  EXPECT_EQ(fresh.m_maxBarLength, 12000.0);
  EXPECT_EQ(fresh.m_maxWeight, 1500.0);
  EXPECT_STREQ(fresh.m_description, L"");
  // Without a dictionary entry the mapping's defaults apply and the title
  // block is not read: the fourth item gives the description, by position.
  title_block(0);
  CProjData r;
  wap_projdata_set_project_number(&r, 5);
  EXPECT_EQ(wap_projdata_load(&r), 1);
  EXPECT_EQ(r.m_projectNumber, 1.0);
  EXPECT_STREQ(r.m_description, L"Nieuw project");
}

// The road of the command: fill in the dialog, confirm, save; the record
// and the title block hold the typed fields; a second run shows them and
// Cancel changes nothing.
TEST_F(ProjectData, QvwtekgegFillsSavesAndShowsAgain) {
  title_block(0);
  const std::wstring longText(100, L'x');
  run(L"qvwtekgeg\n@set 1203 12.7\n@set 1204 3\n@set 1207 T-01\n@set 1205 " + longText +
      L"\n@set 1206 Deel A\n@check 1267\n@check 1268\n@set 1208 11999.6\n@set 1209 1400\n@ok\n");
  saveAndReopen();
  EXPECT_NE(dxf_.find("MORVANE"), std::string::npos);
  EXPECT_NE(dxf_.find("RAVEZE_Tekeninggegevens"), std::string::npos);

  CZvDrawingData data(WAP_PROJDATA_KEY);
  ASSERT_EQ(data.Read(), 0);
  double v = 0;
  wchar_t text[300] = L"";
  int32_t i = 0;
  EXPECT_EQ(data.GetReal(&v, 1, 40), 0);
  EXPECT_EQ(v, 12.0);
  EXPECT_EQ(data.GetReal(&v, 2, 40), 0);
  EXPECT_EQ(v, 3.0);
  EXPECT_EQ(data.GetString(text, 2, 1), 0);
  EXPECT_STREQ(text, L"T-01");
  EXPECT_EQ(data.GetString(text, 3, 1), 0);
  EXPECT_EQ(std::wstring(text), longText.substr(0, 80));
  EXPECT_EQ(data.GetInt(&i, 1, 70), 0);
  EXPECT_EQ(i, 2);
  EXPECT_EQ(data.GetInt(&i, 2, 70), 0);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(data.GetReal(&v, 3, 40), 0);
  EXPECT_DOUBLE_EQ(v, 11999.6);
  data.FreeData();

  EXPECT_EQ(attribute(L"PROJECTNR"), L"12.000000");
  EXPECT_EQ(attribute(L"TEKENINGNR"), L"T-01");
  EXPECT_EQ(attribute(L"OMSCHRIJVING"), longText.substr(0, 80));
  EXPECT_EQ(attribute(L"MACHINE"), L"2");
  EXPECT_EQ(attribute(L"SCHEEF"), L"1");
  EXPECT_EQ(attribute(L"MAXLENGTE"), L"12000");
  EXPECT_EQ(attribute(L"MAXGEWICHT"), L"1400");

  // A second run shows the stored values; Cancel writes nothing.
  std::wstring t = run(L"qvwtekgeg\n@set 1207 ANDERS\n@show\n@cancel\n");
  EXPECT_TRUE(has(t, L"T-01")) << t;
  EXPECT_TRUE(has(t, L"RAVEZE projectgegevens (AutoCAD")) << t;
  CProjData r;
  wap_projdata_load(&r);
  EXPECT_STREQ(r.m_drawingNumber, L"T-01");
  EXPECT_EQ(r.m_machineKind, 2);
}

// With the entry present, the model-space title block's attributes are
// read into the record; a title block only in paper space is written by
// saving but not read by loading.
TEST_F(ProjectData, TitleBlockIsReadFromModelSpaceOnly) {
  title_block(0);
  CProjData r;
  wap_projdata_set_drawing_number(&r, L"D-7");
  ASSERT_EQ(wap_projdata_save(&r), 0);
  ASSERT_NE(attribute(L"TEKENINGNR"), L"?");
  EntityRecord rec;
  ASSERT_EQ(stempel(rec), 0);
  ASSERT_EQ(rec.SetAttribute(L"PROJECTNR", L"77"), 0);
  CProjData loaded;
  EXPECT_EQ(wap_projdata_load(&loaded), 0);
  EXPECT_EQ(loaded.m_projectNumber, 77.0);
  EXPECT_STREQ(loaded.m_drawingNumber, L"D-7");
}

TEST_F(ProjectData, PaperSpaceTitleBlockIsWrittenNotRead) {
  title_block(1);
  CProjData r;
  wap_projdata_set_project_number(&r, 42);
  ASSERT_EQ(wap_projdata_save(&r), 0);
  EXPECT_EQ(attribute(L"PROJECTNR"), L"42.000000");
  // Changed by hand in the title block: loading does not see it.
  EntityRecord rec;
  ASSERT_EQ(stempel(rec), 0);
  rec.SetAttribute(L"PROJECTNR", L"77");
  CProjData loaded;
  EXPECT_EQ(wap_projdata_load(&loaded), 0);
  EXPECT_EQ(loaded.m_projectNumber, 42.0);
}

}  // namespace
