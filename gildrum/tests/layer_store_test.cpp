// The command-layer store: layers by role key and by text height, the
// choice of a drawing's layer configuration file, its sharing between
// drawings, the migration's text classes and the reload dialog.
#include <cstring>
#include <map>

#include "gildrum_fixture.h"
#include "zv_entity.h"
#include "zv_ini.h"
#include "zv_types.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

std::wstring layer_of(const wchar_t* key) {
  wchar_t layer[TEK_LAYER_LEN] = L"?";
  tek_layer_for_command(layer, key);
  return layer;
}

std::wstring text_layer(double height) {
  wchar_t layer[TEK_LAYER_LEN] = L"?";
  tek_text_layer_for_height(layer, height);
  return layer;
}

std::wstring item(const wchar_t* section, const wchar_t* name) {
  wchar_t v[ZV_INI_VALUE_LEN] = L"(ontbreekt)";
  zv_get_ini(tek_layer_file_handle(), section, name, ZV_T_STRING, v);
  return v;
}

void set_item(const wchar_t* section, const wchar_t* name, const wchar_t* value) {
  zv_set_ini(tek_layer_file_handle(), section, name, ZV_T_STRING, value);
}

void set_clayer(const wchar_t* layer) {
  zv_layer_make(layer);
  zv_set_var(L"CLAYER", ZV_T_STRING, layer);
}

// Gives the current drawing this layer file and opens it for the drawing.
void use_file(const wchar_t* path) {
  QVADefStruct* rec = tek_drawing_data();
  wcscpy(rec->layerFile, path);
  tek_layer_file_init();
}

class LayerStore : public GildrumSession {};

TEST_F(LayerStore, RoleKeysGiveDefaultsAndFillTheFile) {
  struct Case {
    const wchar_t* key;
    const wchar_t* stored;  // set in the file first; null: missing
    const wchar_t* layer;
  } cases[] = {
      {L"PaalBlock", nullptr, L"PALOMT"},
      {L"paalblock", nullptr, L"PALOMT"},          // keys are case-blind
      {L"BoutpatroonBlock", nullptr, L"25"},
      {L"Stortnaad", nullptr, L"<CURRENT>"},       // handed out as it stands
      {L"StramienLijn", L"  ALG1 en meer", L"ALG1"},  // leading blanks, first word
      {L"OmtrekLijn", L"<CURRENT>", L"<CURRENT>"},
      {L"TekstLaag3", nullptr, L"TXT25"},          // class 3 of width 10: height 25
      {L"TekstLaag1", nullptr, L"TXT5"},
      {L"TekstLaagX", nullptr, L"TXT-5"},          // class 0: height -5
  };
  for (const Case& c : cases) {
    if (c.stored) set_item(TEK_LAYER_SECTION, c.key, c.stored);
    EXPECT_EQ(layer_of(c.key), c.layer) << c.key;
  }
  // Every default read is now in the file's copy, under the key as asked.
  EXPECT_EQ(item(TEK_LAYER_SECTION, L"PaalBlock"), L"PALOMT");
  EXPECT_EQ(item(TEK_LAYER_SECTION, L"TekstLaag3"), L"TXT25");
  EXPECT_EQ(item(TEK_LAYER_SECTION, L"StramienLijn"), L"  ALG1 en meer");
  // Nothing reached the disk.
  EXPECT_FALSE(install_.exists("QVALAYER.LAY"));
  EXPECT_EQ(std::wstring(tek_default_layers[TEK_DEFAULT_LAYERS].key), L"");
  EXPECT_EQ(std::wstring(tek_default_layers[TEK_DEFAULT_LAYERS - 1].key), L"OpenHatchArcering");
}

// Every role key of the table belongs to exactly one command group; the
// groups name no key the table lacks but BalktekMaatlijnen (the current
// layer by the rule for unknown keys).
TEST(LayerGroups, CoverTheDefaultTable) {
  std::map<std::wstring, int> seen;
  for (const TekLayerGroup& g : tek_layer_groups) {
    EXPECT_TRUE(g.name[0]);
    for (const wchar_t* key : g.keys)
      if (key) ++seen[key];
  }
  for (int i = 0; i < TEK_DEFAULT_LAYERS; ++i)
    EXPECT_EQ(seen[tek_default_layers[i].key], 1) << tek_default_layers[i].key;
  EXPECT_EQ(seen.size(), size_t(TEK_DEFAULT_LAYERS + 1));
  EXPECT_EQ(seen[L"BalktekMaatlijnen"], 1);
  EXPECT_EQ(std::wstring(tek_layer_groups[6].keys[5]), L"ProfLeglijn");
}

TEST_F(LayerStore, UnknownKeysTakeTheCurrentLayerOnce) {
  EXPECT_EQ(layer_of(L"BalktekMaatlijnen"), L"0");
  EXPECT_EQ(item(TEK_LAYER_SECTION, L"BalktekMaatlijnen"), L"0");
  set_clayer(L"ANDERS");
  EXPECT_EQ(layer_of(L"BalktekMaatlijnen"), L"0");
  EXPECT_EQ(layer_of(L"NieuweSleutel"), L"ANDERS");
}

TEST_F(LayerStore, TextKeysFollowTheInterval) {
  set_item(TEK_TEXT_LAYER_SECTION, L"TekstLaagInterval", L"5");
  EXPECT_EQ(layer_of(L"TekstLaag3"), L"TXT15");  // odd width: 3 * 5
  set_item(TEK_TEXT_LAYER_SECTION, L"TekstLaagInterval", L"4");
  EXPECT_EQ(layer_of(L"TekstLaag2"), L"TXT6");  // even width: 4 + 2
  set_item(TEK_TEXT_LAYER_SECTION, L"TekstHoogte7", L"70");
  EXPECT_EQ(layer_of(L"TekstLaag7"), L"TXT70");
  // A width typed far too large in the file: a name, no overflow.
  set_item(TEK_TEXT_LAYER_SECTION, L"TekstLaagInterval", L"2000000000");
  EXPECT_FALSE(layer_of(L"TekstLaag3").empty());
  EXPECT_FALSE(layer_of(L"TekstLaag-2147483648").empty());
}

TEST_F(LayerStore, TextLayersByHeight) {
  struct Case {
    double height;
    const wchar_t* layer;
  } plain[] = {{0, L"TXT0"},     {0.5, L"TXT0"},   {3.5, L"TXT3"},   {10, L"TXT10"},
               {10.5, L"TXT10"}, {11, L"TXT11"},   {25, L"TXT25"},   {35, L"TXT35"}};
  for (const Case& c : plain) EXPECT_EQ(text_layer(c.height), c.layer) << c.height;
  // The interval and prefix were written back; no class item was.
  EXPECT_EQ(item(TEK_TEXT_LAYER_SECTION, L"TekstLaagInterval"), L"10");
  EXPECT_EQ(item(TEK_TEXT_LAYER_SECTION, L"TekstLaagFormat"), L"TXT");
  EXPECT_EQ(item(TEK_TEXT_LAYER_SECTION, L"TekstHoogte1"), L"(ontbreekt)");

  // Class items: class 1 holds 0 to 10.5, class 2 from 11 on.
  set_item(TEK_TEXT_LAYER_SECTION, L"TekstHoogte1", L"7");
  set_item(TEK_TEXT_LAYER_SECTION, L"TekstHoogte2", L"15");
  set_item(TEK_TEXT_LAYER_SECTION, L"TekstHoogte3", L"25");
  Case classes[] = {{0, L"TXT7"},   {0.5, L"TXT7"},   {10, L"TXT7"},   {10.5, L"TXT7"},
                    {11, L"TXT15"}, {21, L"TXT25"},   {30.9, L"TXT25"}, {35, L"TXT35"}};
  for (const Case& c : classes) EXPECT_EQ(text_layer(c.height), c.layer) << c.height;

  // Width 5: 6 to 10 is class 2.
  set_item(TEK_TEXT_LAYER_SECTION, L"TekstLaagInterval", L"5");
  EXPECT_EQ(text_layer(10), L"TXT15");
  EXPECT_EQ(text_layer(11), L"TXT25");
  // A width of 0 or less in the file counts as 10 and divides nothing.
  for (const wchar_t* bad : {L"0", L"-3"}) {
    set_item(TEK_TEXT_LAYER_SECTION, L"TekstLaagInterval", bad);
    EXPECT_EQ(text_layer(11), L"TXT15") << bad;
  }
  // The prefix is trimmed.
  set_item(TEK_TEXT_LAYER_SECTION, L"TekstLaagFormat", L"  TK");
  EXPECT_EQ(text_layer(35), L"TK35");
}

// The drawing's file: the saved path, then the setting, then QVALAYER.LAY.
class LayerFileChoice : public GildrumSession {};

TEST_F(LayerFileChoice, SettingThenApplicationFolder) {
  const wchar_t* general = tek_cfg_general_ini();
  EXPECT_EQ(std::wstring(tek_layer_file_default()), L"D:\\QVALAYER.LAY");
  // A setting naming a missing file is passed over, and not written back.
  zv_set_ini(general, L"Algemeen", L"DefLaagConfiguratieBestand", ZV_T_STRING, L"D:\\LAGEN\\X.LAY");
  EXPECT_EQ(std::wstring(tek_layer_file_default()), L"D:\\QVALAYER.LAY");
  fs::create_directories(install_.dir() / "LAGEN");
  install_.write("LAGEN/X.LAY", "[CommandoLagen]\r\nPaalBlock=PALEN\r\n");
  EXPECT_EQ(std::wstring(tek_layer_file_default()), L"D:\\LAGEN\\X.LAY");
  EXPECT_EQ(layer_of(L"PaalBlock"), L"PALEN");
  // Long names and paths are taken whole.
  std::string folder = "LAGEN/" + std::string(120, 'M');
  fs::create_directories(install_.dir() / folder);
  install_.write(folder + "/EEN_HEEL_LANGE_NAAM_VOOR_DE_LAGEN.LAY",
                 "[CommandoLagen]\r\nPaalBlock=LANG\r\n");
  std::wstring longName = L"D:\\LAGEN\\" + std::wstring(120, L'M') +
                          L"\\EEN_HEEL_LANGE_NAAM_VOOR_DE_LAGEN.LAY";
  zv_set_ini(general, L"Algemeen", L"DefLaagConfiguratieBestand", ZV_T_STRING, longName.c_str());
  EXPECT_EQ(std::wstring(tek_layer_file_default()), longName);
  EXPECT_EQ(std::wstring(tek_layer_file_open()), L"EEN_HEEL_LANGE_NAAM_VOOR_DE_LAGEN.LAY");
  EXPECT_EQ(layer_of(L"PaalBlock"), L"LANG");
  // The drawing holds one file: the one it named before is freed.
  EXPECT_FALSE(zv_ini_is_open(L"X.LAY"));
  // A setting too long for a path is refused, never cut to another name.
  std::wstring longPath = L"D:\\" + std::wstring(300, L'A') + L".LAY";
  zv_set_ini(general, L"Algemeen", L"DefLaagConfiguratieBestand", ZV_T_STRING, longPath.c_str());
  fresh();
  EXPECT_EQ(std::wstring(tek_layer_file_default()), L"D:\\QVALAYER.LAY");
  EXPECT_TRUE(has(fresh(), L"Laagconfiguratiebestand niet gebruikt, de naam is te lang"));
  // An existing file whose path fits a path but not the drawing's record
  // (256 to 259 characters) is refused the same way.
  for (size_t length : {size_t(255), size_t(256), size_t(259)}) {
    std::string name = std::string(length - 130 - 4, 'N') + ".LAY";
    install_.write(folder + "/" + name, "[CommandoLagen]\r\nPaalBlock=GRENS\r\n");
    std::wstring path = L"D:\\LAGEN\\" + std::wstring(120, L'M') + L"\\" + std::wstring(name.begin(), name.end());
    ASSERT_EQ(path.size(), length);
    zv_set_ini(general, L"Algemeen", L"DefLaagConfiguratieBestand", ZV_T_STRING, path.c_str());
    fresh();
    EXPECT_EQ(std::wstring(tek_layer_file_default()), length <= 255 ? path : L"D:\\QVALAYER.LAY") << length;
    EXPECT_EQ(has(fresh(), L"de naam is te lang"), length > 255) << length;
  }
}

// Two drawings naming one file share it; two files of one name in two
// folders stay two files.
class LayerFileSharing : public GildrumSession {};

TEST_F(LayerFileSharing, OneFileTwoDrawings) {
  AcApDocument* first = curDoc();
  use_file(L"D:\\QVALAYER.LAY");
  std::wstring handle = tek_layer_file_open();
  EXPECT_EQ(layer_of(L"PaalBlock"), L"PALOMT");
  AcApDocument* second = arv::host_new_drawing();
  use_file(L"d:\\qvalayer.lay");
  EXPECT_EQ(std::wstring(tek_layer_file_open()), handle);
  // The second drawing sees what the first one wrote.
  EXPECT_EQ(item(TEK_LAYER_SECTION, L"PaalBlock"), L"PALOMT");
  arv::host_close_drawing(first);
  EXPECT_TRUE(zv_ini_is_open(handle.c_str()));
  arv::host_close_drawing(second);
  EXPECT_FALSE(zv_ini_is_open(handle.c_str()));
  EXPECT_FALSE(install_.exists("QVALAYER.LAY"));  // freed without writing
}

TEST_F(LayerFileSharing, SameNameInTwoFoldersStaysTwoFiles) {
  for (const char* f : {"A", "B"}) fs::create_directories(install_.dir() / f);
  install_.write("A/QVALAYER.LAY", "[CommandoLagen]\r\nPaalBlock=PAAL_A\r\n");
  install_.write("B/QVALAYER.LAY", "[CommandoLagen]\r\nPaalBlock=PAAL_B\r\n");
  AcApDocument* first = curDoc();
  use_file(L"D:\\A\\QVALAYER.LAY");
  std::wstring handleA = tek_layer_file_open();
  AcApDocument* second = arv::host_new_drawing();
  use_file(L"D:\\B\\QVALAYER.LAY");
  std::wstring handleB = tek_layer_file_open();
  EXPECT_NE(handleA, handleB);
  EXPECT_EQ(layer_of(L"PaalBlock"), L"PAAL_B");
  acDocManager->setCurDocument(first);
  EXPECT_EQ(layer_of(L"PaalBlock"), L"PAAL_A");
  // Releasing the first leaves the second its file.
  arv::host_close_drawing(first);
  EXPECT_FALSE(zv_ini_is_open(handleA.c_str()));
  EXPECT_TRUE(zv_ini_is_open(handleB.c_str()));
  EXPECT_EQ(curDoc(), second);
  EXPECT_EQ(layer_of(L"PaalBlock"), L"PAAL_B");
}

TEST_F(LayerFileSharing, ADrawingWithoutItsFileNeverWritesAnothers) {
  fs::create_directories(install_.dir() / "A");
  install_.write("A/QVALAYER.LAY", "[CommandoLagen]\r\nPaalBlock=PAAL_A\r\n");
  use_file(L"D:\\A\\QVALAYER.LAY");
  std::wstring handleA = tek_layer_file_open();
  // A new drawing that opened nothing yet works on its own default file.
  arv::host_new_drawing();
  EXPECT_EQ(layer_of(L"PaalBlock"), L"PALOMT");
  EXPECT_EQ(layer_of(L"WijzPijlTekst"), L"TXT35");
  wchar_t v[ZV_INI_VALUE_LEN] = L"(ontbreekt)";
  zv_get_ini(handleA.c_str(), TEK_LAYER_SECTION, L"WijzPijlTekst", ZV_T_STRING, v);
  EXPECT_EQ(std::wstring(v), L"(ontbreekt)");
  EXPECT_EQ(std::wstring(tek_drawing_data()->layerFile), L"D:\\QVALAYER.LAY");
}

TEST_F(LayerFileSharing, SaveWritesAndKeepsTheFileOpen) {
  EXPECT_EQ(layer_of(L"PaalBlock"), L"PALOMT");
  EXPECT_EQ(tek_layer_file_save(), 0);
  EXPECT_TRUE(has(install_.read("QVALAYER.LAY"), std::string("PaalBlock=PALOMT\r\n")));
  EXPECT_TRUE(zv_ini_is_open(tek_layer_file_handle()));
}

// An old shared file: the drawing's layer file gets text classes 5 to 10,
// on disk at once; classes it has keep their heights.
class OldSharedFileTextClasses : public GildrumSession {
 protected:
  void prepare() override {
    install_.write("GILDRUM.INI", "[Eenheden]\r\nmm,1\r\n");
    install_.write("QVALAYER.LAY", "[TekstLaagInstellingen]\r\nTekstHoogte6=60\r\n");
  }
};

TEST_F(OldSharedFileTextClasses, ClassesFiveToTenAreAdded) {
  tek_cfg_general_ini();
  std::string file = install_.read("QVALAYER.LAY");
  for (const char* line : {"TekstHoogte5=50\r\n", "TekstHoogte6=60\r\n", "TekstHoogte7=70\r\n",
                           "TekstHoogte10=70\r\n"})
    EXPECT_TRUE(has(file, std::string(line))) << line << file;
  EXPECT_EQ(text_layer(45), L"TXT50");
  EXPECT_EQ(text_layer(55), L"TXT60");
}

// qvareinitcfg reads the ticked files again; Cancel reads nothing.
class ReinitDialog : public GildrumSession {};

TEST_F(ReinitDialog, TickedFilesAreReadAgain) {
  int32_t minutes = 77;
  zv_set_ini(tek_cfg_user_ini(), L"Voorkeur", L"AutoSaveTijd", ZV_T_SHORT, &minutes);
  set_item(TEK_LAYER_SECTION, L"PaalBlock", L"IN_GEHEUGEN");
  std::wstring t = run(L"qvareinitcfg\n@check 2_toggle 1\n@cancel\n");
  EXPECT_TRUE(has(t, L"Instellingen opnieuw inlezen - Arvelon")) << std::string(t.begin(), t.end());
  EXPECT_EQ(tek_cfg_autosave_minutes(), 77);
  run(L"qvareinitcfg\n@check 2_toggle 1\n@check 3_toggle 1\n@ok\n");
  EXPECT_EQ(tek_cfg_autosave_minutes(), 30);
  EXPECT_EQ(layer_of(L"PaalBlock"), L"PALOMT");
}

}  // namespace
