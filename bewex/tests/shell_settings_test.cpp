// The module settings file and its typed helpers: switches, bar colours,
// the user folder and the mesh library list.
#include <cstdlib>
#include <string>

#include "bewex_fixture.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "win32/registry.h"
#include "zv_ini.h"

using bewextest::ModuleSession;

namespace {

class SettingsTest : public ModuleSession {
 protected:
  std::string iniText() override {
    return "[Algemeen]\r\nTaal=0\r\nAan=1\r\nVijf=5\r\nMin=-3\r\n"
           "[Kleuren]\r\nStandaardStaafKleur=3\r\nStaafDiam_08=4\r\nStaafDiam_12=6\r\n"
           "[Netten]\r\nNet_01=NETTEN.INI\r\nNet_03=DERDE.INI\r\n";
  }
  void TearDown() override {
    arv::registry_clear();
    ModuleSession::TearDown();
  }
};

// Switches: 0 and 1 as read; out-of-range values clamp and a missing item
// takes the default, both stored back.
TEST_F(SettingsTest, SwitchesClampAndStoreBack) {
  struct Case { const wchar_t* item; int def; int expected; };
  const Case cases[] = {{L"Aan", 0, 1}, {L"Vijf", 0, 1}, {L"Min", 1, 0}, {L"Ontbreekt", 1, 1},
                        {L"OokWeg", 0, 0}};
  const wchar_t* ini = wap_settings_ini();
  for (const Case& c : cases) {
    EXPECT_EQ(wap_ini_get_switch(ini, L"Algemeen", c.item, c.def), c.expected) << c.item;
    int32_t stored = -99;
    EXPECT_EQ(zv_get_ini(ini, L"Algemeen", c.item, ZV_T_SHORT, &stored), 0) << c.item;
    EXPECT_EQ(stored, c.expected) << c.item;
  }
  // Dialogs are on here (no script runs from the test's own call).
  EXPECT_EQ(wap_use_dialogs(), 1);
}

// The item of the diameter's whole part overrides the default colour.
TEST_F(SettingsTest, BarColoursByDiameter) {
  struct Case { double diameter; int colour; };
  const Case cases[] = {{8.0, 4}, {12.9, 6}, {12.0, 6}, {16.0, 3}, {0.5, 3}};
  for (const Case& c : cases) EXPECT_EQ(wap_bar_colour(c.diameter), c.colour) << c.diameter;
  EXPECT_EQ(wap_bar_rgb(8.0), RGB(0, 255, 255));
}

// The host palette: fixed colours, the hue wheel and the greys.
TEST(AciColours, Palette) {
  struct Case { int aci; COLORREF rgb; };
  const Case cases[] = {{1, RGB(255, 0, 0)},     {7, RGB(255, 255, 255)}, {8, RGB(128, 128, 128)},
                        {10, RGB(255, 0, 0)},    {11, RGB(255, 127, 127)}, {12, RGB(204, 0, 0)},
                        {20, RGB(255, 63, 0)},   {60, RGB(191, 255, 0)},  {150, RGB(0, 127, 255)},
                        {250, RGB(51, 51, 51)},  {255, RGB(255, 255, 255)}, {0, RGB(255, 255, 255)},
                        {256, RGB(255, 255, 255)}};
  for (const Case& c : cases) EXPECT_EQ(wap_aci_to_rgb(c.aci), c.rgb) << c.aci;
}

// Without UserDir in the registry the application folder stands in, so no
// path starts at the root; the list stops at the first missing item and a
// missing file is warned about.
TEST_F(SettingsTest, NetFilesWithoutUserDirComeFromTheApplicationFolder) {
  install_.write("NETTEN.INI", "[Net: Q131]\r\nOppLangsWap=131\r\n");
  EXPECT_NE(wap_user_folder()[0], L'\0');
  wchar_t* names = nullptr;
  int32_t count = -1;
  EXPECT_EQ(wap_net_definition_files(&names, &count), 0);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(names, L"NETTEN.INI");
  free(names);
  std::wstring t = fresh();
  EXPECT_FALSE(has(t, L"bestaat niet")) << t;
  double area = 0;
  EXPECT_EQ(zv_get_ini(L"NETTEN.INI", L"Net: Q131", L"OppLangsWap", ZV_T_REAL, &area), 0);
  EXPECT_EQ(area, 131.0);
  zv_free_ini(L"NETTEN.INI");
}

// The registry's UserDir is used when it is there, and it is looked for
// again while it is missing.
TEST_F(SettingsTest, UserDirFromTheRegistry) {
  std::wstring before = wap_user_folder();
  EXPECT_FALSE(before.empty());
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Morvane\\Arvelon\\V34", 0, nullptr, 0,
                            KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const wchar_t* dir = L"D:\\Gebruikers\\Bewex";
  RegSetValueExW(key, L"UserDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(dir),
                 DWORD((wcslen(dir) + 1) * 2));
  RegCloseKey(key);
  EXPECT_STREQ(wap_user_folder(), dir);

  wchar_t* names = nullptr;
  int32_t count = -1;
  EXPECT_EQ(wap_net_definition_files(&names, &count), 0);
  free(names);
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"Waarschuwing: net definitie bestand:D:\\Gebruikers\\Bewex\\NETTEN.INI "
                     L"bestaat niet.")) << t;
  zv_free_ini(L"NETTEN.INI");
}

class LongNetNameTest : public ModuleSession {
 protected:
  std::string iniText() override {
    return "[Netten]\r\nNet_01=NETBIBLIOTHEEK_MET_LANGE_NAAM.INI\r\nNet_02=KORT.INI\r\n";
  }
};

// A library whose name does not fit the 24-character slots is left out
// with a warning (and released), the others are listed.
TEST_F(LongNetNameTest, NamesBeyondTheSlotAreLeftOut) {
  install_.write("NETBIBLIOTHEEK_MET_LANGE_NAAM.INI", "[Net: A]\r\n");
  install_.write("KORT.INI", "[Net: B]\r\n");
  wchar_t* names = nullptr;
  int32_t count = -1;
  EXPECT_EQ(wap_net_definition_files(&names, &count), 0);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(names, L"KORT.INI");
  free(names);
  EXPECT_TRUE(has(fresh(), L"is langer dan 24 tekens"));
  EXPECT_EQ(zv_ini_is_open(L"NETBIBLIOTHEEK_MET_LANGE_NAAM.INI"), 0);
  zv_free_ini(L"KORT.INI");
}

class NoNetsTest : public ModuleSession {
 protected:
  std::string iniText() override { return "[Netten]\r\nNet_01=\r\n"; }
};

TEST_F(NoNetsTest, AnEmptyListGivesOne) {
  wchar_t* names = reinterpret_cast<wchar_t*>(1);
  int32_t count = -1;
  EXPECT_EQ(wap_net_definition_files(&names, &count), 1);
  EXPECT_EQ(names, nullptr);
  EXPECT_EQ(count, 0);
}

class NoIniTest : public ModuleSession {
 protected:
  std::string iniText() override { return ""; }
};

// Without BEWEX.INI every item reads as its schema default, and the
// installed file holds the same values as the schema.
TEST_F(NoIniTest, SchemaDefaultsStandInForAMissingFile) {
  const wchar_t* ini = wap_settings_ini();
  int32_t use = -1, colour = -1;
  double eenheid = 0, cover = 0;
  EXPECT_EQ(zv_get_ini(ini, L"Algemeen", L"GebruikDialoogvensters", ZV_T_SHORT, &use), 0);
  EXPECT_EQ(use, 1);
  EXPECT_EQ(zv_get_ini(ini, L"Algemeen", L"Eenheid", ZV_T_REAL, &eenheid), 0);
  EXPECT_EQ(eenheid, 1.0);
  EXPECT_EQ(zv_get_ini(ini, L"Algemeen", L"DekkingStandaard", ZV_T_REAL, &cover), 0);
  EXPECT_EQ(cover, 25.0);
  EXPECT_EQ(zv_get_ini(ini, L"Kleuren", L"OmbuigKleur", ZV_T_SHORT, &colour), 0);
  EXPECT_EQ(colour, 5);
  // A value outside the schema's range is refused.
  int32_t language = 7;
  EXPECT_EQ(zv_set_ini(ini, L"Algemeen", L"Taal", ZV_T_SHORT, &language), 1);
}

// Every item of the installed settings file that the schema knows reads
// back as its schema default, so the file and the schema tell the same
// story; the sections of a variable kind keep the items of their kind.
TEST_F(NoIniTest, InstalledFileAgreesWithTheSchema) {
  wchar_t path[ZV_INI_PATH_LEN];
  wcscpy(path, (install_.dir() / "INSTALLED.INI").wstring().c_str());
  std::filesystem::copy_file(bewextest::appdir() / "BEWEX.INI", install_.dir() / "INSTALLED.INI");
  wchar_t handle[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(zv_init_ini(path, handle, 200, 2, 0), 0);
  wchar_t** sections = nullptr;
  int nsections = 0;
  ASSERT_EQ(zv_get_ini_rubrieken(handle, &sections, &nsections, nullptr), 0);
  int checked = 0;
  for (int s = 0; s < nsections; ++s) {
    wchar_t** names = nullptr;
    wchar_t** values = nullptr;
    int n = 0;
    if (zv_get_ini_rubriek(handle, sections[s], &names, &values, &n, 0) == 0) {
      bool variable = wcschr(sections[s], L':') != nullptr;
      for (int i = 0; i < n; ++i) {
        wchar_t def[ZV_INI_VALUE_LEN] = L"";
        if (!variable && zv_get_ini_default(handle, sections[s], names[i], ZV_T_STRING, def) == 0) {
          EXPECT_STREQ(def, values[i]) << sections[s] << L" " << names[i];
          ++checked;
        }
        free(names[i]);
        free(values[i]);
      }
      free(names);
      free(values);
    }
    free(sections[s]);
  }
  free(sections);
  EXPECT_GT(checked, 50);
  // A shape keeps its triples; an item its kind does not name is dropped.
  double len[3] = {0, 0, 0};
  EXPECT_EQ(zv_get_ini(handle, L"Vorm: 07_Recht", L"Len_l0", ZV_T_POINT3, len), 0);
  EXPECT_EQ(len[1], 12000.0);
  wchar_t layer[ZV_INI_VALUE_LEN] = L"";
  EXPECT_EQ(zv_get_ini(handle, L"Type: Standaard", L"NetLaag_Stek", ZV_T_STRING, layer), 0);
  EXPECT_STREQ(layer, L"WAPSTIP25");
  zv_free_ini(handle);
}

}  // namespace
