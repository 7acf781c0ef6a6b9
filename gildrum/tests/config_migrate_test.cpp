// Settings files of the older layout are converted when the store opens:
// the user file's START section (fixed-width keys) and the shared file's
// bare "name,value" list lines. Fixtures are real old files.
#include "gildrum_fixture.h"
#include "zv_ini.h"
#include "zv_types.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

std::wstring text_of(const wchar_t* handle, const wchar_t* section, const wchar_t* item) {
  wchar_t v[ZV_INI_VALUE_LEN] = L"(ontbreekt)";
  zv_get_ini(handle, section, item, ZV_T_STRING, v);
  return v;
}

class OldUserFile : public GildrumSession {
 protected:
  void prepare() override {
    // Keys padded with blanks to 21 characters, values with stray blanks.
    install_.write(kUserFile,
                   "[START]\r\n"
                   "AUTOSAVETIJD         = 45 \r\n"
                   "LTSCALEFAKTOR        =2.5\t\r\n"
                   "VRVLGSTRAMLETTER     = K L\r\n"
                   "DEF_BLOK_DIR         =D:\\BLOKKEN\\\r\n"
                   "MAATLAAG             =MAATVOERING\r\n"
                   "DEF_H_PROFIEL        =HEA200\r\n"
                   "DRAWPROFHATCH        =0\r\n");
  }
};

TEST_F(OldUserFile, StartKeysMoveToTheirSections) {
  const wchar_t* ini = tek_cfg_user_ini();
  EXPECT_EQ(text_of(ini, L"Voorkeur", L"AutoSaveTijd"), L"45");
  EXPECT_EQ(tek_cfg_autosave_minutes(), 45);
  EXPECT_EQ(tek_cfg_ltscale_factor(), 2.5);
  EXPECT_EQ(text_of(ini, L"Voorkeur", L"VervolgStramienLetter"), L"K");
  EXPECT_EQ(std::wstring(tek_cfg_dim_layer()), L"MAATVOERING");
  EXPECT_EQ(std::wstring(tek_cfg_std_hea_profile()), L"HEA200");
  EXPECT_EQ(tek_cfg_hatch_profile_section(), 0);
  // The old block folder is kept; the others are settled as on a first run.
  EXPECT_EQ(std::wstring(tek_cfg_blok_dir()), L"D:\\BLOKKEN\\");
  EXPECT_EQ(std::wstring(tek_cfg_sup_dir()), L"C:/ZV/QVSUP/");
  // Keys that were not in START keep their defaults.
  EXPECT_EQ(tek_cfg_double_click_interval(), 10);
  wchar_t start[ZV_NAME_LEN] = L"Start";
  EXPECT_NE(zv_get_ini_rubriek_name(ini, start), 0);
  int32_t minutes = 0;
  zv_lisp_get_sym(L"#TIME", ZV_T_SHORT, &minutes);
  EXPECT_EQ(minutes, 45);
  endHost();
  std::string file = install_.read(kUserFile);
  EXPECT_FALSE(has(file, std::string("START")));
  EXPECT_TRUE(has(file, std::string("[Voorkeur]\r\n")));
  EXPECT_TRUE(has(file, std::string("VersieNr=1.0\r\n")));
}

class OldSharedFile : public GildrumSession {
 protected:
  void prepare() override {
    install_.write("GILDRUM.INI",
                   "[Eenheden]\r\nmm,1\r\ncm, 10 \r\n"
                   "[Schalen]\r\n1:50,50\r\n1:100,100\r\nzonder komma\r\n"
                   "[Formaten]\r\nA4,297,210\r\n"
                   "[Voorkeur]\r\neenheden,x:MM\r\nschalen,100\r\n"
                   "[START]\r\nOUD=1\r\n");
  }
};

// The old lines read as names without values (no "="): they are recognised
// by the "," in the first item's name and converted.
TEST_F(OldSharedFile, ListLinesBecomeItems) {
  const wchar_t* ini = tek_cfg_general_ini();
  EXPECT_EQ(text_of(ini, L"Eenheden", L"Mm"), L"1");
  EXPECT_EQ(text_of(ini, L"Eenheden", L"Cm"), L"10");
  EXPECT_EQ(text_of(ini, L"Schalen", L"1:50"), L"50");
  EXPECT_EQ(text_of(ini, L"Schalen", L"zonder komma"), L"(ontbreekt)");
  EXPECT_EQ(text_of(ini, L"Formaten", L"A4"), L"297,210");
  EXPECT_EQ(text_of(ini, L"Voorkeur", L"Eenheden"), L"MM");
  EXPECT_EQ(text_of(ini, L"Voorkeur", L"Schalen"), L"100");
  double* scales = nullptr;
  int count = 0;
  ASSERT_EQ(tek_cfg_scales_list(&scales, &count), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(scales[1], 100.0);
  free(scales);
  endHost();
  std::string file = install_.read("GILDRUM.INI");
  EXPECT_TRUE(has(file, std::string("[Eenheden]\r\nMm=1\r\nCm=10\r\n"))) << file;
  EXPECT_FALSE(has(file, std::string("START")));
  EXPECT_FALSE(has(file, std::string("mm,1")));
}

// A file in the current layout is left alone, "=" lines with a "," in the
// value included, as long as the first value has none.
class CurrentSharedFile : public GildrumSession {
 protected:
  void prepare() override {
    install_.write("GILDRUM.INI", "[Eenheden]\r\nMillimeter=1\r\n[Formaten]\r\nA4=297,210\r\n");
  }
};

TEST_F(CurrentSharedFile, IsNotConverted) {
  const wchar_t* ini = tek_cfg_general_ini();
  EXPECT_EQ(text_of(ini, L"Eenheden", L"Millimeter"), L"1");
  EXPECT_EQ(text_of(ini, L"Formaten", L"A4"), L"297,210");
  EXPECT_EQ(tek_cfg_migrate_old_ini(7), 1);
}

}  // namespace
