// Title-block stamps and the maintenance commands through the module's own
// entry point: a stamp defined from a stamp drawing's attribute
// definitions, placed and filled with values remembered per project folder
// in STEMPGEG.INI; qvaclean on surplus record carriers and empty texts;
// qvadebugmode moving the settings aside and back; qvaver and qvainfo.
#include <filesystem>
#include <fstream>
#include <string>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "core/tek_config.h"
#include "gildrum_fixture.h"
#include "platform/paths.h"
#include "zv_block.h"
#include "zv_ini.h"
#include "zv_select.h"
#include "zv_types.h"
#include "zv_values.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

using namespace gildrumtest;

namespace {

const wchar_t kStampSection[] = L"Stempel TITEL";

class Stamps : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override { fs::copy_file(appdir() / "STEMPEL.dxf", install_.dir() / "STEMPEL.dxf"); }
  static std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
  static std::wstring shared(const wchar_t* section, const wchar_t* item) {
    wchar_t v[ZV_INI_VALUE_LEN] = L"";
    zv_get_ini(tek_cfg_general_ini(), section, item, ZV_T_STRING, v);
    return v;
  }
  // The stamp TITEL of the stamp drawing: SCHAAL, FORMAAT, DATUM and
  // OMSCHRIJVING fixed, PROJECT and TEKENAAR asked each time.
  void define_stamp() {
    const wchar_t* ini = tek_cfg_general_ini();
    zv_set_ini(ini, L"Stempels", L"Stempel1", ZV_T_STRING, L"TITEL");
    zv_set_ini(ini, kStampSection, L"StempelTekening", ZV_T_STRING, L"D:\\STEMPEL.dxf");
    const wchar_t* tags[] = {L"PROJECT", L"OMSCHRIJVING", L"SCHAAL", L"FORMAAT", L"DATUM", L"TEKENAAR"};
    const int32_t variable[] = {1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 6; ++i) {
      wchar_t item[32];
      swprintf(item, 32, L"Attribuut%d", i + 1);
      zv_set_ini(ini, kStampSection, item, ZV_T_STRING, tags[i]);
      swprintf(item, 32, L"Omschrijving%d", i + 1);
      zv_set_ini(ini, kStampSection, item, ZV_T_STRING, (std::wstring(L"Geef ") + tags[i]).c_str());
      swprintf(item, 32, L"GegTypeVariabel%d", i + 1);
      zv_set_ini(ini, kStampSection, item, ZV_T_SHORT, &variable[i]);
    }
  }
  // A drawing at 1:100 with A3 limits, saved as D:\proj\name and opened.
  void project_drawing(const std::string& name) {
    run(L"LINE\n0,0\n100,0\n\nLIMITS\n0,0\n42000,29700\n(qvasettekdata 100.0 \"MM\")\nqvadia\n0\n");
    fs::create_directories(install_.dir() / "proj");
    std::string path = (install_.dir() / "proj" / name).string();
    ASSERT_TRUE(arv::host_save_drawing(path));
    arv::host_close_drawing();
    ASSERT_NE(arv::host_open_drawing(path), nullptr);
    fresh();
  }
  // The attribute values of the newest insert, by tag.
  static std::wstring value_of(const wchar_t* tag) {
    EntityName ins;
    zv_entlast(&ins);
    ZvAttTag* tags = nullptr;
    ZvAttValue* values = nullptr;
    int32_t n = 0;
    std::wstring v = L"?";
    if (zv_insert_read_attributes(ins, &tags, &values, &n, nullptr) == 0)
      for (int32_t i = 0; i < n; ++i)
        if (std::wstring(tags[i]) == tag) v = values[i];
    free(tags);
    free(values);
    return v;
  }
};

TEST_F(Stamps, DefinedFromTheDrawingsAttributesAndRenumbered) {
  arv::host_close_drawing();
  ASSERT_NE(arv::host_open_drawing((install_.dir() / "STEMPEL.dxf").string()), nullptr);
  // The list shows DATUM FORMAAT OMSCHRIJVING PROJECT SCHAAL TEKENAAR.
  std::wstring t = run(
      L"qvadfstmpl\n@set stemp_naam TITEL\n@ok\n@ok\n@press pick_block\nD:\\STEMPEL.dxf\n@ok\n"
      L"@press lees_attrib\n@pick item_list 4\n@set 0_type 1\n@press add\n"
      L"@set attribute VRIJ\n@set omschrijving Vrije tekst\n@set 1_type 1\n@press add\n@ok\n");
  EXPECT_TRUE(has(t, L"Dit stempel heeft nog geen tekening.")) << narrow(t);
  EXPECT_EQ(shared(L"Stempels", L"Stempel1"), L"TITEL");
  EXPECT_EQ(shared(kStampSection, L"StempelTekening"), L"D:\\STEMPEL.dxf");
  EXPECT_EQ(shared(kStampSection, L"Attribuut1"), L"PROJECT");
  EXPECT_EQ(shared(kStampSection, L"Attribuut3"), L"SCHAAL");
  EXPECT_EQ(shared(kStampSection, L"GegTypeVariabel3"), L"0");
  EXPECT_EQ(shared(kStampSection, L"Attribuut7"), L"VRIJ");
  EXPECT_EQ(shared(kStampSection, L"Omschrijving7"), L"Vrije tekst");
  EXPECT_EQ(shared(kStampSection, L"GegTypeVariabel7"), L"1");

  // Again, with a tag too long for its field and one attribute deleted:
  // the drawing stays, the numbers close up, the long tag is cut to 32.
  zv_set_ini(tek_cfg_general_ini(), kStampSection, L"Attribuut8", ZV_T_STRING,
             L"EEN_HEEL_LANGE_ATTRIBUUTNAAM_VAN_VEERTIG");
  zv_set_ini(tek_cfg_general_ini(), kStampSection, L"Omschrijving8", ZV_T_STRING, L"Lang");
  run(L"qvadfstmpl\n@ok\n@pick item_list 0\n@press delete\n@yes\n@ok\n");
  EXPECT_EQ(shared(kStampSection, L"StempelTekening"), L"D:\\STEMPEL.dxf");
  EXPECT_EQ(shared(kStampSection, L"Attribuut4"), L"FORMAAT");
  EXPECT_EQ(shared(kStampSection, L"Attribuut5"), L"TEKENAAR");  // DATUM went
  EXPECT_EQ(shared(kStampSection, L"Attribuut6"), L"VRIJ");
  EXPECT_EQ(shared(kStampSection, L"Attribuut7"), L"EEN_HEEL_LANGE_ATTRIBUUTNAAM_VAN");
  EXPECT_EQ(shared(kStampSection, L"Attribuut8"), L"");
  EXPECT_EQ(shared(L"Stempels", L"Stempel2"), L"");
}

TEST_F(Stamps, PlacedAndFilledWithValuesRememberedBesideTheDrawing) {
  define_stamp();
  project_drawing("begane.dxf");
  std::wstring t = run(L"qvaplstmpl\nTITEL\n\nVilla Zonnehoek\nBegane grond\nPiet\n");
  EXPECT_EQ(count(t, L"Geef "), 3) << narrow(t);  // PROJECT, OMSCHRIJVING, TEKENAAR
  EntityName ins;
  zv_entlast(&ins);
  resbuf* l = acdbEntGet(ins.w);
  Point3 at{0, 0, 0};
  double scale = 0;
  zv_rb_get(l, 10, ZV_T_POINT3, &at, 1);
  zv_rb_get(l, 41, ZV_T_REAL, &scale, 1);
  acutRelRb(l);
  EXPECT_EQ(at.x, 41000.0);
  EXPECT_EQ(at.y, 1000.0);
  EXPECT_EQ(scale, 100.0);
  EXPECT_EQ(value_of(L"SCHAAL"), L"1:100");
  EXPECT_EQ(value_of(L"FORMAAT"), L"420 x 297");
  double cdate = 0;
  zv_get_var(L"CDATE", ZV_T_REAL, &cdate);
  long ymd = long(cdate);
  wchar_t date[16];
  swprintf(date, 16, L"%02ld-%02ld-%04ld", ymd % 100, ymd / 100 % 100, ymd / 10000);
  EXPECT_EQ(value_of(L"DATUM"), date);
  EXPECT_EQ(value_of(L"OMSCHRIJVING"), L"Begane grond");
  std::ifstream in(install_.dir() / "proj" / "STEMPGEG.INI");
  std::string remembered((std::istreambuf_iterator<char>(in)), {});
  EXPECT_TRUE(has(remembered, "[Stempel TITEL]")) << remembered;
  EXPECT_TRUE(has(remembered, "OMSCHRIJVING=Begane grond"));

  // The next placement asks only the variable ones.
  t = run(L"qvaplstmpl\nTITEL\n20000,1000\nVilla Zonnehoek\nJan\n");
  EXPECT_EQ(count(t, L"Geef "), 2) << narrow(t);
  EXPECT_EQ(value_of(L"OMSCHRIJVING"), L"Begane grond");
  EXPECT_EQ(value_of(L"TEKENAAR"), L"Jan");
}

// The limits are world coordinates: under a moved and turned UCS, Enter
// still puts the stamp square on the sheet in the corner of the limits.
TEST_F(Stamps, TheDefaultCornerUnderATurnedUcsIsTheSheets) {
  define_stamp();
  project_drawing("draai.dxf");
  std::wstring t = run(L"UCS\n1000,500\n\nUCS\nZ\n30\nqvaplstmpl\nTITEL\n\nVilla\nBegane grond\nPiet\n");
  EntityName ins;
  zv_entlast(&ins);
  resbuf* l = acdbEntGet(ins.w);
  Point3 at{0, 0, 0};
  double rotation = 0;  // no group 50: not turned
  zv_rb_get(l, 10, ZV_T_POINT3, &at, 1);
  zv_rb_get(l, 50, ZV_T_REAL, &rotation, 1);
  acutRelRb(l);
  EXPECT_NEAR(at.x, 41000.0, 1e-6) << narrow(t);
  EXPECT_NEAR(at.y, 1000.0, 1e-6);
  EXPECT_NEAR(rotation, 0.0, 1e-9);
  EXPECT_EQ(value_of(L"TEKENAAR"), L"Piet");
}

TEST_F(Stamps, AHeldOrUnreadableValueFileStillFillsTheStamp) {
  define_stamp();
  project_drawing("kelder.dxf");
  // Held open by a LISP program: its open store is used.
  wchar_t handle[ZV_INI_HANDLE_LEN] = L"";
  wchar_t path[ZV_PATH_LEN] = L"D:\\proj\\STEMPGEG.INI";
  ASSERT_EQ(zv_init_ini(path, handle, 0, 0, 0), 0);
  zv_set_ini(handle, kStampSection, L"OMSCHRIJVING", ZV_T_STRING, L"Kelder");
  std::wstring t = run(L"qvaplstmpl\nTITEL\n\nVilla\nPiet\n");
  EXPECT_EQ(count(t, L"Geef "), 2) << narrow(t);
  EXPECT_EQ(value_of(L"OMSCHRIJVING"), L"Kelder");
  EXPECT_EQ(zv_ini_is_open(handle), 1);
  zv_free_ini(handle);

  // A file the store refuses: said, the values asked, the stamp filled.
  install_.write("proj/STEMPGEG.INI", std::string("[Stempel TITEL]\r\nX=\0\0\r\n", 23));
  t = run(L"qvaplstmpl\nTITEL\n\nVilla\nZolder\nPiet\n");
  EXPECT_TRUE(has(t, L"STEMPGEG.INI is nu niet te gebruiken")) << narrow(t);
  EXPECT_EQ(value_of(L"OMSCHRIJVING"), L"Zolder");
  EXPECT_EQ(value_of(L"TEKENAAR"), L"Piet");
}

// --- maintenance -----------------------------------------------------------------

TEST_F(Stamps, CleanKeepsTheCarrierInUseAndDropsEmptyTexts) {
  run(L"LINE\n0,0\n100,0\n\n(qvasettekdata 50.0 \"MM\")\n");
  EntityName inUse;
  ASSERT_EQ(zv_block_find_insert(TEK_CARRIER_BLOCK, &inUse), 0);
  run(L"-INSERT\nQVARELAS\n10,10\n1\n1\n0\n-INSERT\nQVARELAS\n20,20\n1\n1\n0\n");
  for (int i = 0; i < 2; ++i) {
    resbuf* text = acutBuildList(RTDXF0, L"TEXT", 10, Point3{5.0 * i, 0, 0}.ads(), 40, 2.5, 1, L"", 0);
    acdbEntMake(text);
    acutRelRb(text);
  }
  std::wstring t = run(L"qvaclean\n");
  EXPECT_TRUE(has(t, L"2 invoegingen van blok QVARELAS verwijderd.")) << narrow(t);
  EXPECT_TRUE(has(t, L"2 lege teksten verwijderd."));
  EntityName ss;
  int32_t n = 0;
  resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, TEK_CARRIER_BLOCK, 0);
  ASSERT_EQ(zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n), 0);
  acutRelRb(filter);
  EntityName left;
  acedSSName(ss.w, 0, left.w);
  acedSSFree(ss.w);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(left.w[0], inUse.w[0]);
  EXPECT_EQ(tek_drawing_data()->workingScale, 50.0);
}

// The marker files and copies on C: go to a drive root of this test's own,
// so test programs running beside it never see them.
class DebugMode : public Stamps {
 protected:
  void prepare() override {
    Stamps::prepare();
    fs::create_directories(install_.dir() / "root");
    arv::set_drive_root((install_.dir() / "root").string());
  }
  void TearDown() override {
    Stamps::TearDown();
    arv::set_drive_root("");
  }
};

TEST_F(DebugMode, MovesTheSettingsAsideAndBack) {
  zv_set_ini(tek_cfg_user_ini(), L"Voorkeur", L"UseDialogs", ZV_T_STRING, L"0");
  run(L"qvadebugmode\n0\n");  // the same level: nothing changes
  // Both files on disk as the store holds them now.
  for (const wchar_t* h : {tek_cfg_general_ini(), tek_cfg_user_ini()}) {
    zv_set_ini_changed(h, 1);
    zv_write_ini(h, 1);
  }
  const std::string shared = install_.read("GILDRUM.INI"), user = install_.read(kUserFile);
  ASSERT_TRUE(has(user, "UseDialogs=0"));
  std::wstring t = run(L"qvadebugmode\n5\n1\n");
  EXPECT_TRUE(has(t, L"Geef 0, 1 of 2 op.")) << narrow(t);
  EXPECT_EQ(tek_cfg_debug_level(), 1);
  EXPECT_TRUE(fs::exists(arv::windows_to_native(L"C:/QVADEBUG.001")));
  EXPECT_TRUE(fs::exists(arv::windows_to_native(L"C:/GILDRUM.INI")));
  // Working with defaults meanwhile; what changes now is lost.
  wchar_t dialogs[8] = L"";
  zv_get_ini(tek_cfg_user_ini(), L"Voorkeur", L"UseDialogs", ZV_T_STRING, dialogs);
  EXPECT_NE(std::wstring(dialogs), L"0");
  run(L"qvadebugmode\n0\n");
  EXPECT_FALSE(fs::exists(arv::windows_to_native(L"C:/QVADEBUG.001")));
  EXPECT_FALSE(fs::exists(arv::windows_to_native(L"C:/GILDRUM.INI")));
  EXPECT_EQ(install_.read("GILDRUM.INI"), shared);
  EXPECT_EQ(install_.read(kUserFile), user);

  run(L"qvadebugmode\n2\n");
  tek_cfg_user_ini();
  zv_get_ini(tek_cfg_user_ini(), L"Voorkeur", L"UseDialogs", ZV_T_STRING, dialogs);
  std::ifstream trace(arv::windows_to_native(L"C:/QVADEBUG.002"));
  std::string traced((std::istreambuf_iterator<char>(trace)), {});
  EXPECT_TRUE(has(traced, "UseDialogs")) << traced;
  run(L"qvadebugmode\n0\n");
  EXPECT_FALSE(fs::exists(arv::windows_to_native(L"C:/QVADEBUG.002")));
}

TEST_F(Stamps, ReleaseAndAboutBox) {
  // The module's file beside the installation is missing: nothing printed.
  std::wstring t = run(L"qvaver\n");
  EXPECT_FALSE(has(t, L", versie 34.92, module van")) << narrow(t);
  install_.write("GILDRUM.ARX", "module");
  t = run(L"qvaver\n");
  EXPECT_TRUE(has(t, L"Arvelon Gildrum voor ")) << narrow(t);
  EXPECT_TRUE(has(t, L", versie 34.92, module van "));
  t = run(L"qvainfo\n");
  EXPECT_TRUE(has(t, L"Constructief tekenen voor beton en staal")) << narrow(t);
  EXPECT_TRUE(has(t, L"34.92"));
}

}  // namespace
