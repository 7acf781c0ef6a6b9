// The getters of the drafting module's settings: every user item missing,
// valid and invalid (what is returned, what the file holds afterwards and
// whether message 6/49 names the item), and the shared settings' rules.
#include <cmath>
#include <functional>

#include "gildrum_fixture.h"
#include "platform/paths.h"
#include "platform/wfmt.h"
#include "win32/registry.h"
#include "zv_ini.h"
#include "zv_string.h"
#include "zv_types.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

using Getter = std::function<std::wstring()>;

Getter S(int (*fn)()) {
  return [fn] { return std::to_wstring(fn()); };
}
Getter R(double (*fn)()) {
  return [fn] { return arv_format(L"%g", fn()); };
}
Getter T(const wchar_t* (*fn)()) {
  return [fn] { return std::wstring(fn()); };
}

struct ItemCase {
  const wchar_t* section;
  const wchar_t* item;
  Getter get;
  const wchar_t* input;   // text put into the file; null: the item is missing
  const wchar_t* result;  // what the getter answers
  const wchar_t* stored;  // the item's text afterwards
  bool announced;         // message 6/49 names the item
};

class UserItems : public GildrumSession {};

TEST_F(UserItems, MissingValidAndInvalidValues) {
  const ItemCase cases[] = {
      {L"Voorkeur", L"AantalBeeldschermen", S(tek_cfg_screen_count), nullptr, L"1", L"1", false},
      {L"Voorkeur", L"AantalBeeldschermen", S(tek_cfg_screen_count), L"2", L"2", L"2", false},
      {L"Voorkeur", L"AantalBeeldschermen", S(tek_cfg_screen_count), L"5", L"2", L"2", true},
      {L"Voorkeur", L"AantalBeeldschermen", S(tek_cfg_screen_count), L"0", L"1", L"1", true},
      {L"Voorkeur", L"AlgTekstHoogte", R(tek_cfg_text_height), nullptr, L"25", L"25.000000", false},
      {L"Voorkeur", L"AlgTekstHoogte", R(tek_cfg_text_height), L"18", L"18", L"18", false},
      {L"Voorkeur", L"AlgTekstHoogte", R(tek_cfg_text_height), L"-1", L"25", L"25.000000", true},
      {L"Voorkeur", L"BetonTekstHoogte", R(tek_cfg_concrete_text_height), L"0", L"25", L"25.000000", true},
      {L"Voorkeur", L"StaalTekstHoogte", R(tek_cfg_steel_text_height), nullptr, L"25", L"25.000000", false},
      {L"Voorkeur", L"StaalTekstHoogte", R(tek_cfg_steel_text_height), L"0", L"25", L"25.000000", true},
      {L"Voorkeur", L"AutoSwitchDimstyle", S(tek_cfg_auto_switch_dimstyle), nullptr, L"1", L"1", false},
      {L"Voorkeur", L"AutoSwitchDimstyle", S(tek_cfg_auto_switch_dimstyle), L"4", L"1", L"1", true},
      {L"Voorkeur", L"AutoSaveTijd", S(tek_cfg_autosave_minutes), nullptr, L"30", L"30", false},
      {L"Voorkeur", L"AutoSaveTijd", S(tek_cfg_autosave_minutes), L"45", L"45", L"45", false},
      {L"Voorkeur", L"AutoSaveTijd", S(tek_cfg_autosave_minutes), L"500", L"120", L"120", true},
      {L"Voorkeur", L"AutoSaveTijd", S(tek_cfg_autosave_minutes), L"-5", L"0", L"0", true},
      {L"Voorkeur", L"DubbelklikInterval", S(tek_cfg_double_click_interval), nullptr, L"10", L"10", false},
      {L"Voorkeur", L"DubbelklikInterval", S(tek_cfg_double_click_interval), L"-3", L"0", L"0", true},
      {L"Voorkeur", L"QVADIAVolgtCMDDIA", S(tek_cfg_dia_follows_cmddia), nullptr, L"0", L"0", false},
      {L"Voorkeur", L"QVADIAVolgtCMDDIA", S(tek_cfg_dia_follows_cmddia), L"-2", L"0", L"0", true},
      {L"Voorkeur", L"UseDialogs", S(tek_cfg_use_dialogs), nullptr, L"1", L"1", false},
      {L"Voorkeur", L"UseDialogs", S(tek_cfg_use_dialogs), L"3", L"1", L"1", true},
      {L"Voorkeur", L"LijntypeSchaalfactor", R(tek_cfg_ltscale_factor), nullptr, L"1", L"1.000000", false},
      {L"Voorkeur", L"LijntypeSchaalfactor", R(tek_cfg_ltscale_factor), L"2.5", L"2.5", L"2.5", false},
      {L"Voorkeur", L"LijntypeSchaalfactor", R(tek_cfg_ltscale_factor), L"0", L"5", L"5.000000", true},
      {L"Voorkeur", L"MaatvoeringsBlok", S(tek_cfg_dim_block), nullptr, L"0", L"0", false},
      {L"Voorkeur", L"MaatvoeringsBlok", S(tek_cfg_dim_block), L"2", L"2", L"2", false},
      {L"Voorkeur", L"MaatvoeringsBlok", S(tek_cfg_dim_block), L"3", L"0", L"0", true},
      {L"Voorkeur", L"VervolgStramienLetter", T(tek_cfg_next_grid_letter), nullptr, L"J", L"J", false},
      {L"Voorkeur", L"VervolgStramienLetter", T(tek_cfg_next_grid_letter), L"  L M", L"L", L"  L M", false},
      {L"Voorkeur", L"VervolgStramienLetter", T(tek_cfg_next_grid_letter), L"  ", L"J", L"J", true},
      {L"Voorkeur", L"DefAlgemeneLaag", T(tek_cfg_general_layer), nullptr, L"ALG1", L"ALG1", false},
      {L"Voorkeur", L"DefAlgemeneLaag", T(tek_cfg_general_layer), L"", L"ALG1", L"", false},
      {L"Voorkeur", L"DefBetonLaag", T(tek_cfg_concrete_layer), L"BET#1", L"BET#1", L"BET#1", false},
      {L"Voorkeur", L"DefBetonLaag", T(tek_cfg_concrete_layer), L"BET?1", L"BET?1", L"BET?1", true},
      {L"Voorkeur", L"DefStaalLaag", T(tek_cfg_steel_layer), nullptr, L"PROF25", L"PROF25", false},
      {L"Voorkeur", L"ConvertDimstylen", S(tek_cfg_convert_dimstyles), L"2", L"1", L"1", true},
      {L"Maatvoering", L"ActieveDimstyle", T(tek_cfg_active_dimstyle), nullptr, L"ZVDIM", L"ZVDIM", false},
      {L"Maatvoering", L"ActieveDimstyle", T(tek_cfg_active_dimstyle), L"MIJN-50", L"MIJN-50", L"MIJN-50", false},
      {L"Maatvoering", L"ActieveDimstyle", T(tek_cfg_active_dimstyle), L"A?B", L"ZVDIM", L"ZVDIM", true},
      {L"Maatvoering", L"MaatlijnType", S(tek_cfg_dimline_type), L"3", L"2", L"2", true},
      {L"Maatvoering", L"MaatlijnType", S(tek_cfg_dimline_type), L"-1", L"0", L"0", true},
      {L"Maatvoering", L"MaatvoeringsLaag", T(tek_cfg_dim_layer), nullptr, L"MAAT", L"MAAT", false},
      {L"Maatvoering", L"MaatvoeringsLaag", T(tek_cfg_dim_layer), L"<current>", L"<current>", L"<current>", false},
      {L"Maatvoering", L"MaatvoeringsLaag", T(tek_cfg_dim_layer), L"MA AT", L"MA", L"MA AT", false},
      {L"Maatvoering", L"MaatvoeringsLaag", T(tek_cfg_dim_layer), L"MA?T", L"MAAT", L"MAAT", true},
      {L"Maatvoering", L"TotaalmaatAfstand", S(tek_cfg_total_dim_distance), nullptr, L"8", L"8", false},
      {L"Maatvoering", L"TotaalmaatAfstand", S(tek_cfg_total_dim_distance), L"-3", L"-3", L"-3", false},
      {L"Maatvoering", L"TotaalmaatAfstand", S(tek_cfg_total_dim_distance), L"0", L"8", L"8", true},
      {L"Maatvoering", L"DefpointsOnderMaatlijn", S(tek_cfg_defpoints_under_dimline), L"9", L"1", L"1", true},
      {L"Staal", L"StandaardHEAProfiel", T(tek_cfg_std_hea_profile), nullptr, L"HEA100", L"HEA100", false},
      {L"Staal", L"StandaardIPEProfiel", T(tek_cfg_std_ipe_profile), L"  IPE 80  ", L"  IPE 80", L"  IPE 80  ", false},
      {L"Staal", L"StandaardBuisProfiel", T(tek_cfg_std_tube_profile), L"   ", L"B108/3.6", L"B108/3.6", true},
      {L"Staal", L"StandaardHEBProfiel", T(tek_cfg_std_heb_profile), nullptr, L"HEB100", L"HEB100", false},
      {L"Staal", L"StandaardHEMProfiel", T(tek_cfg_std_hem_profile), nullptr, L"HEM100", L"HEM100", false},
      {L"Staal", L"StandaardINPProfiel", T(tek_cfg_std_inp_profile), nullptr, L"INP100", L"INP100", false},
      {L"Staal", L"StandaardUNPProfiel", T(tek_cfg_std_unp_profile), nullptr, L"UNP100", L"UNP100", false},
      {L"Staal", L"StandaardTProfiel", T(tek_cfg_std_t_profile), nullptr, L"T70/70/8", L"T70/70/8", false},
      {L"Staal", L"StandaardHoekProfiel", T(tek_cfg_std_angle_profile), nullptr, L"H70/70/8", L"H70/70/8", false},
      {L"Staal", L"StandaardKokerProfiel", T(tek_cfg_std_box_profile), nullptr, L"K70/70/5", L"K70/70/5", false},
      {L"Staal", L"ProfielDoorsnedeArceren", S(tek_cfg_hatch_profile_section), L"-4", L"0", L"0", true},
      {L"Palen", L"DefPaalnaam", T(tek_cfg_default_pile), nullptr, L"PAAL1", L"PAAL1", false},
      {L"Palen", L"DefPaalnaam", T(tek_cfg_default_pile), L"", L"PAAL1", L"", false},
      {L"Palen", L"DefPaalnaam", T(tek_cfg_default_pile), L" P2 x", L"P2", L" P2 x", false},
      {L"Palen", L"DefSondering", T(tek_cfg_default_sounding), nullptr, L"ZVSOND1", L"ZVSOND1", false},
      {L"Algemeen", L"ToonLegeDWGMelding", S(tek_cfg_show_empty_drawing_message), L"5", L"1", L"1", true},
  };
  const wchar_t* ini = tek_cfg_user_ini();
  fresh();
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(std::wstring(c.item) + L" = " + (c.input ? c.input : L"(missing)"));
    zv_del_ini(ini, c.section, c.item);
    if (c.input) zv_set_ini(ini, c.section, c.item, ZV_T_STRING, c.input);
    EXPECT_EQ(c.get(), c.result);
    wchar_t stored[ZV_INI_VALUE_LEN] = L"";
    EXPECT_EQ(zv_ini_use_default(ini, c.section, c.item, -1), 0) << "the item is in the file";
    zv_get_ini(ini, c.section, c.item, ZV_T_STRING, stored);
    EXPECT_EQ(std::wstring(stored), c.stored);
    EXPECT_EQ(has(fresh(), repaired(c.item)), c.announced);
  }
}

// Every item the getters know has its entry in the schemas (type, default
// and the description the settings editor shows).
TEST_F(UserItems, SchemasListEveryItem) {
  struct Entry {
    const wchar_t* section;
    const wchar_t* items;  // comma-separated
  };
  const Entry user[] = {
      {L"Voorkeur",
       L"Taal,AantalBeeldschermen,AlgTekstHoogte,BetonTekstHoogte,StaalTekstHoogte,"
       L"AutoSwitchDimstyle,AutoSaveTijd,DubbelklikInterval,QVADIAVolgtCMDDIA,UseDialogs,"
       L"LijntypeSchaalfactor,MaatvoeringsBlok,VervolgStramienLetter,DefAlgemeneLaag,"
       L"DefBetonLaag,DefStaalLaag,ConvertDimstylen"},
      {L"Maatvoering",
       L"ActieveDimstyle,MaatlijnType,MaatvoeringsLaag,TotaalmaatAfstand,DefpointsOnderMaatlijn"},
      {L"Staal",
       L"StandaardHEAProfiel,StandaardHEBProfiel,StandaardHEMProfiel,StandaardINPProfiel,"
       L"StandaardIPEProfiel,StandaardUNPProfiel,StandaardTProfiel,StandaardHoekProfiel,"
       L"StandaardBuisProfiel,StandaardKokerProfiel,ProfielDoorsnedeArceren"},
      {L"Palen", L"DefPaalnaam,DefSondering"},
      {L"Algemeen",
       L"VersieNr,BlokDir,SupDir,UserDir,ConversieBestand,DialoogAchtergrondKleur,DCLFileNaam,"
       L"ToonLegeDWGMelding,AlleDimstylenAanpassen"},
  };
  const Entry shared[] = {
      {L"Algemeen", L"VersieNr,NetwerkInstallatie,TekstOmslagHoek"},
      {L"Voorkeur", L"DefLagenSchermmenu,DefMalmaatSchermmenu,Eenheden,Schalen"},
  };
  auto check = [](const wchar_t* handle, const Entry* entries, size_t n) {
    for (size_t e = 0; e < n; ++e) {
      std::wstring list = entries[e].items;
      size_t b = 0;
      while (b < list.size()) {
        size_t c = list.find(L',', b);
        std::wstring item = list.substr(b, c == std::wstring::npos ? std::wstring::npos : c - b);
        wchar_t text[ZV_INI_VALUE_LEN];
        EXPECT_EQ(zv_get_ini_description(handle, entries[e].section, item.c_str(), text), 0)
            << std::string(item.begin(), item.end());
        b = c == std::wstring::npos ? list.size() : c + 1;
      }
    }
  };
  check(tek_cfg_user_ini(), user, sizeof user / sizeof user[0]);
  check(tek_cfg_general_ini(), shared, sizeof shared / sizeof shared[0]);
}

// The publisher reads by the getters' rules: BET?1 is announced and kept.
TEST_F(UserItems, PublisherSetsLispVariablesAsRead) {
  const wchar_t* ini = tek_cfg_user_ini();
  zv_set_ini(ini, L"Voorkeur", L"DefBetonLaag", ZV_T_STRING, L"BET?1");
  zv_set_ini(ini, L"Voorkeur", L"MaatvoeringsBlok", ZV_T_STRING, L"1");
  zv_set_ini(ini, L"Voorkeur", L"AutoSaveTijd", ZV_T_STRING, L"500");
  fresh();
  tek_cfg_publish_lisp_vars();
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, repaired(L"DefBetonLaag")));
  EXPECT_TRUE(has(t, repaired(L"AutoSaveTijd")));
  wchar_t text[ZV_INI_VALUE_LEN] = L"";
  zv_lisp_get_sym(L"#LGBET", ZV_T_STRING, text);
  EXPECT_EQ(std::wstring(text), L"BET?1");
  zv_lisp_get_sym(L"#MPNT", ZV_T_STRING, text);
  EXPECT_EQ(std::wstring(text), L"SCHRAP");
  int32_t minutes = 0;
  zv_lisp_get_sym(L"#TIME", ZV_T_SHORT, &minutes);
  EXPECT_EQ(minutes, 120);
  double lt = 0;
  zv_lisp_get_sym(L"#LTSC", ZV_T_REAL, &lt);
  EXPECT_EQ(lt, 1.0);
  zv_lisp_get_sym(L"#USERF", ZV_T_STRING, text);
  EXPECT_EQ(std::wstring(text), tek_cfg_user_dir());
}

// Dialogs: a missing dialog key is added with 1; a script file run by the
// host's SCRIPT command makes every command ask on the command line, typed
// (queued) input does not; following CMDDIA rewrites UseDialogs each time.
TEST_F(UserItems, UseDialogFollowsScriptFilesAndCmddia) {
  const wchar_t* ini = tek_cfg_user_ini();
  EXPECT_EQ(tek_cfg_use_dialog(L"qvauser"), 1);
  int32_t v = -1;
  EXPECT_EQ(zv_get_ini(ini, L"Gebruik Dialoogbox", L"qvauser", ZV_T_SHORT, &v), 0);
  EXPECT_EQ(v, 1);
  arv::host_script_begin();
  EXPECT_EQ(tek_cfg_use_dialog(L"qvauser"), 0);
  arv::host_script_end();
  EXPECT_EQ(tek_cfg_use_dialog(L"qvauser"), 1);

  zv_set_ini(ini, L"Gebruik Dialoogbox", L"qvatekst", ZV_T_STRING, L"0");
  EXPECT_EQ(tek_cfg_use_dialog(L"qvatekst"), 0);

  zv_set_ini(ini, L"Voorkeur", L"QVADIAVolgtCMDDIA", ZV_T_STRING, L"1");
  run(L"CMDDIA\n0\n");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(tek_cfg_use_dialog(L"qvauser"), 0);
    zv_get_ini(ini, L"Voorkeur", L"UseDialogs", ZV_T_SHORT, &v);
    EXPECT_EQ(v, 0);
    zv_set_ini(ini, L"Voorkeur", L"UseDialogs", ZV_T_STRING, L"1");
  }
  run(L"CMDDIA\n1\n");
  EXPECT_EQ(tek_cfg_use_dialog(L"qvauser"), 1);
}

// A conversion table must exist and be writable; otherwise the
// installation's own is named (announced only when another was given).
TEST_F(UserItems, ConversionFileAndDialogBackground) {
  const wchar_t* ini = tek_cfg_user_ini();
  std::wstring own = std::wstring(tek_app_folder()) + L"ZV_CNVRT.CNV";
  fresh();
  EXPECT_EQ(std::wstring(tek_cfg_conversion_file()), own);
  EXPECT_FALSE(has(fresh(), repaired(L"ConversieBestand")));
  install_.write("EIGEN.CNV", "[Lagen]\r\n");
  std::wstring mine = std::wstring(tek_app_folder()) + L"EIGEN.CNV";
  tek_cfg_set_conversion_file(mine.c_str());
  EXPECT_EQ(std::wstring(tek_cfg_conversion_file()), mine);
  tek_cfg_set_conversion_file(L"C:\\NERGENS\\WEG.CNV");
  EXPECT_EQ(std::wstring(tek_cfg_conversion_file()), own);
  EXPECT_TRUE(has(fresh(), repaired(L"ConversieBestand")));

  struct { const wchar_t* input; int colour; } colours[] = {
      {nullptr, 0}, {L"7", 7}, {L"-15", -15}, {L"-18", -18}, {L"-3", 0}};
  for (const auto& c : colours) {
    zv_del_ini(ini, L"Algemeen", L"DialoogAchtergrondKleur");
    if (c.input) zv_set_ini(ini, L"Algemeen", L"DialoogAchtergrondKleur", ZV_T_STRING, c.input);
    EXPECT_EQ(tek_cfg_dialog_background(), c.colour);
    if (!c.input) {
      EXPECT_NE(zv_ini_use_default(ini, L"Algemeen", L"DialoogAchtergrondKleur", -1), 0);
    }
  }
}

// The marker files in C:\ switch the INI trace on when the store opens.
TEST_F(UserItems, DebugLevelFromMarkerFiles) {
  fs::path root = install_.dir() / "root";
  fs::create_directories(root / "c");
  std::ofstream(root / "c" / "QVADEBUG.002") << "";
  arv::set_drive_root(root.string());
  tek_cfg_user_ini();
  EXPECT_EQ(tek_cfg_debug_level(), 2);
  arv::set_drive_root("");
}

class SharedItems : public GildrumSession {
 protected:
  void prepare() override {
    install_.write("GILDRUM.INI",
                   "[Algemeen]\r\nNetwerkInstallatie=7\r\nTekstOmslagHoek=-90\r\n"
                   "[Voorkeur]\r\nDefLagenSchermmenu=  MIJNMENU extra\r\nDefMalmaatSchermmenu=A?B\r\n"
                   "[Formaten]\r\n");
  }
};

TEST_F(SharedItems, NetworkFlagAnglesAndScreenMenus) {
  const wchar_t* ini = tek_cfg_general_ini();
  fresh();
  // 7 is replaced by the drive test (the installation is on D:) silently.
  EXPECT_EQ(tek_cfg_network_install(), 0);
  int32_t v = -1;
  zv_get_ini(ini, L"Algemeen", L"NetwerkInstallatie", ZV_T_SHORT, &v);
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(has(fresh(), repaired(L"NetwerkInstallatie")));

  EXPECT_NEAR(tek_cfg_text_flip_angle(), M_PI / 2, 1e-12);
  zv_set_ini(ini, L"Algemeen", L"TekstOmslagHoek", ZV_T_STRING, L"540");
  EXPECT_NEAR(tek_cfg_text_flip_angle(), 0.0, 1e-12);
  zv_del_ini(ini, L"Algemeen", L"TekstOmslagHoek");
  EXPECT_NEAR(tek_cfg_text_flip_angle(), M_PI / 2, 1e-12);
  double written = 0;
  EXPECT_EQ(zv_get_ini(ini, L"Algemeen", L"TekstOmslagHoek", ZV_T_REAL, &written), 0);
  EXPECT_EQ(written, 90.0);
  // With 90 degrees a text at 120 degrees is drawn at -60.
  EXPECT_NEAR(tek_text_readable_angle(120 * M_PI / 180), -60 * M_PI / 180, 1e-12);
  EXPECT_NEAR(tek_text_readable_angle(-30 * M_PI / 180), -30 * M_PI / 180, 1e-12);
  EXPECT_NEAR(tek_text_readable_angle(45 * M_PI / 180), 45 * M_PI / 180, 1e-12);

  fresh();
  EXPECT_EQ(std::wstring(tek_cfg_layer_screen_menu()), L"S=ARVM.MIJNMENU");
  EXPECT_EQ(std::wstring(tek_cfg_marker_screen_menu()), L"S=ARVM.ZVMALMT");
  std::wstring t = fresh();
  EXPECT_FALSE(has(t, repaired(L"DefLagenSchermmenu")));
  EXPECT_TRUE(has(t, repaired(L"DefMalmaatSchermmenu")));
}

// An empty list section is filled from the catalogue and read back in the
// same call; an existing one is read as it stands.
TEST_F(SharedItems, ListSectionsFromCatalogue) {
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  ASSERT_EQ(tek_cfg_formats_list(&names, &values, &count), 0);
  ASSERT_EQ(count, 10);
  EXPECT_EQ(std::wstring(names[0]), L"A0");
  EXPECT_EQ(std::wstring(values[4]), L"297,210");
  EXPECT_EQ(std::wstring(names[9]), L"A4 staand");
  zv_fields_free(names, values, count);
  ASSERT_EQ(tek_cfg_units_list(&names, &values, &count), 0);
  EXPECT_EQ(count, 3);
  zv_fields_free(names, values, count);
  double* scales = nullptr;
  ASSERT_EQ(tek_cfg_scales_list(&scales, &count), 0);
  ASSERT_EQ(count, 12);
  EXPECT_EQ(scales[0], 1.0);
  EXPECT_EQ(scales[11], 1000.0);
  free(scales);
}

// The maker's registry from a fixture file: the user's value first, then the
// machine's; a missing value or key of the machine is shown in a message
// box (error icon for a value, warning icon for a key).
TEST_F(SharedItems, RegistryFolders) {
  const char* src = std::getenv("ARV_SOURCE");
  ASSERT_NE(src, nullptr);
  std::wstring err;
  ASSERT_TRUE(arv::registry_load(std::string(src) + "/gildrum/tests/fixtures/morvane.reg", &err))
      << std::string(err.begin(), err.end());
  wchar_t folder[81];
  fresh();
  EXPECT_EQ(tek_cfg_registry_folder(L"UserDir", folder), 0);
  EXPECT_EQ(std::wstring(folder), L"D:\\ZV\\USER\\");
  EXPECT_EQ(fresh().find(L"message box"), std::wstring::npos);

  EXPECT_NE(tek_cfg_registry_folder(L"SupDir", folder), 0);
  EXPECT_EQ(folder[0], L'\0');
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"Waarde 'SupDir' is niet aanwezig!")) << std::string(t.begin(), t.end());
  EXPECT_TRUE(has(t, L"(stop)"));
  // BlokDir is read from "Arvelon Plus" only, which nobody made.
  EXPECT_NE(tek_cfg_registry_folder(L"BlokDir", folder), 0);
  t = fresh();
  EXPECT_TRUE(has(t, L"Arvelon Plus\\V34'")) << std::string(t.begin(), t.end());
  EXPECT_TRUE(has(t, L"Kon niet geopend worden!"));
  EXPECT_TRUE(has(t, L"(exclamation)"));
  arv::registry_clear();
}

// On F: without a network installation the shared settings are read from
// and written to the user's own copy beside the module.
class NetworkDrive : public GildrumSession {
 protected:
  char drive() override { return 'F'; }
  void prepare() override {
    install_.write("GILDRUM.INI", "[Algemeen]\r\nNetwerkInstallatie=0\r\nTekstOmslagHoek=45\r\n");
    // The store gives the private copy its ".INI".
    install_.write("GILDRUM.JAN.INI", "[Algemeen]\r\nTekstOmslagHoek=30\r\n");
  }
};

TEST_F(NetworkDrive, PrivateSharedFilePerUser) {
  tek_cfg_general_ini();  // the flip angle alone does not open the store
  EXPECT_EQ(tek_cfg_on_network_drive(), 1);
  EXPECT_EQ(std::wstring(tek_app_folder()), L"F:\\");
  EXPECT_NEAR(tek_cfg_text_flip_angle(), 30 * M_PI / 180, 1e-12);
  zv_set_ini(tek_cfg_general_ini(), L"Algemeen", L"TekstOmslagHoek", ZV_T_STRING, L"60");
  endHost();
  std::string own = install_.read("GILDRUM.JAN.INI");
  EXPECT_TRUE(has(own, std::string("TekstOmslagHoek=60")));
  // The copy keeps saying it is no network installation, so the next run
  // reads and writes it again.
  EXPECT_TRUE(has(own, std::string("NetwerkInstallatie=0")));
  EXPECT_TRUE(has(install_.read("GILDRUM.INI"), std::string("TekstOmslagHoek=45")));
}

// A network installation on F:, the shared file not changed by a level-3
// user at the host's end.
class NetworkInstall : public GildrumSession {
 protected:
  char drive() override { return 'F'; }
  void prepare() override {
    install_.write("GILDRUM.INI",
                   "[Algemeen]\r\nNetwerkInstallatie=1\r\nTekstOmslagHoek=45\r\n[Users]\r\nJAN=3\r\n");
  }
};

TEST_F(NetworkInstall, OnlyLevelFiveWritesSharedFile) {
  EXPECT_EQ(tek_cfg_network_install(), 1);
  zv_set_ini(tek_cfg_general_ini(), L"Algemeen", L"TekstOmslagHoek", ZV_T_STRING, L"60");
  endHost();
  std::string shared = install_.read("GILDRUM.INI");
  EXPECT_TRUE(has(shared, std::string("TekstOmslagHoek=45")));
  EXPECT_FALSE(install_.exists("GILDRUM.JAN.INI"));
  EXPECT_TRUE(install_.exists(kUserFile));
}

}  // namespace
