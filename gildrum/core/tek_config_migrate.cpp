// Conversion of settings files of the older layout, run once when the store
// opens: the user file's single section START with fixed-width upper-case
// keys (1001), and the shared file's list sections of bare "name,value"
// lines (1002). See tek_config.h.
#include <cwchar>
#include <cwctype>

#include "core/tek_config.h"
#include "core/tek_config_internal.h"
#include "core/tek_layers.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_string.h"
#include "zv_types.h"
#include "zv_values.h"

using namespace tekcfg;

namespace {

// Where one old key of START goes.
struct OldKey {
  const wchar_t* oldName;   // upper case, padded with blanks to 21 in the file
  const wchar_t* section;   // new section
  const wchar_t* item;      // new item
  int type;                 // ZV_T_REAL, ZV_T_SHORT or ZV_T_STRING
};

const OldKey kOldKeys[] = {
    {L"VRVLGSTRAMLETTER", L"Voorkeur", L"VervolgStramienLetter", ZV_T_STRING},
    {L"LTSCALEFAKTOR", L"Voorkeur", L"LijntypeSchaalfactor", ZV_T_REAL},
    {L"DBBLKLIKINTERVAL", L"Voorkeur", L"DubbelklikInterval", ZV_T_SHORT},
    {L"AANTALBEELDSCHERMEN", L"Voorkeur", L"AantalBeeldschermen", ZV_T_SHORT},
    {L"AUTOSAVETIJD", L"Voorkeur", L"AutoSaveTijd", ZV_T_SHORT},
    {L"DEF_BLOK_DIR", L"Algemeen", L"BlokDir", ZV_T_STRING},
    {L"DEF_SUP_DIR", L"Algemeen", L"SupDir", ZV_T_STRING},
    {L"DEF_USER_DIR", L"Algemeen", L"UserDir", ZV_T_STRING},
    {L"DEFALGTXTHOOGTE", L"Voorkeur", L"AlgTekstHoogte", ZV_T_REAL},
    {L"DEFBETONTXTHOOGTE", L"Voorkeur", L"BetonTekstHoogte", ZV_T_REAL},
    {L"DEFSTAALTXTHOOGTE", L"Voorkeur", L"StaalTekstHoogte", ZV_T_REAL},
    {L"DEF_ALG_LAYER", L"Voorkeur", L"DefAlgemeneLaag", ZV_T_STRING},
    {L"DEF_BETON_LAYER", L"Voorkeur", L"DefBetonLaag", ZV_T_STRING},
    {L"DEF_STAAL_LAYER", L"Voorkeur", L"DefStaalLaag", ZV_T_STRING},
    {L"DEFMTLNBLOCK", L"Voorkeur", L"MaatvoeringsBlok", ZV_T_SHORT},
    {L"AUTOSWITCHDIMSTYLE", L"Voorkeur", L"AutoSwitchDimstyle", ZV_T_SHORT},
    {L"MAATLIJNTYPE", L"Maatvoering", L"MaatlijnType", ZV_T_SHORT},
    {L"ACTIVEDIMSTYLE", L"Maatvoering", L"ActieveDimstyle", ZV_T_STRING},
    {L"MAATLAAG", L"Maatvoering", L"MaatvoeringsLaag", ZV_T_STRING},
    {L"TOTMAATAFSTAND", L"Maatvoering", L"TotaalmaatAfstand", ZV_T_SHORT},
    {L"MOVEDEFPOINTS", L"Maatvoering", L"DefpointsOnderMaatlijn", ZV_T_SHORT},
    {L"DEF_H_PROFIEL", L"Staal", L"StandaardHEAProfiel", ZV_T_STRING},
    {L"DEF_I_PROFIEL", L"Staal", L"StandaardIPEProfiel", ZV_T_STRING},
    {L"DEF_U_PROFIEL", L"Staal", L"StandaardUNPProfiel", ZV_T_STRING},
    {L"DEF_T_PROFIEL", L"Staal", L"StandaardTProfiel", ZV_T_STRING},
    {L"DEF_L_PROFIEL", L"Staal", L"StandaardHoekProfiel", ZV_T_STRING},
    {L"DEF_B_PROFIEL", L"Staal", L"StandaardBuisProfiel", ZV_T_STRING},
    {L"DEF_K_PROFIEL", L"Staal", L"StandaardKokerProfiel", ZV_T_STRING},
    {L"DRAWPROFHATCH", L"Staal", L"ProfielDoorsnedeArceren", ZV_T_SHORT},
};

// Trailing line ends, blanks and tabs and leading blanks removed.
void trim_old_value(wchar_t* text) {
  size_t n = wcslen(text);
  while (n > 0 && (text[n - 1] == L'\n' || text[n - 1] == L'\r' || text[n - 1] == L' ' ||
                   text[n - 1] == L'\t'))
    text[--n] = L'\0';
  zv_trim_left(text);
}

// The name of the START item that is oldName padded to 21 characters (the
// old files wrote the padding; a file without it is found as well).
bool find_old_item(const wchar_t* section, const wchar_t* oldName, wchar_t* value) {
  wchar_t padded[32];
  _snwprintf_s(padded, 32, _TRUNCATE, L"%-21s", oldName);
  value[0] = L'\0';
  if (zv_get_ini(g_user, section, padded, ZV_T_STRING, value, ZV_INI_VALUE_LEN) == 0) return true;
  return zv_get_ini(g_user, section, oldName, ZV_T_STRING, value, ZV_INI_VALUE_LEN) == 0;
}

int migrate_user_file() {
  wchar_t section[ZV_NAME_LEN] = L"Start";
  zv_get_ini_rubriek_name(g_user, section);
  for (const OldKey& k : kOldKeys) {
    wchar_t value[ZV_INI_VALUE_LEN];
    bool found = find_old_item(section, k.oldName, value);
    bool folder = k.type == ZV_T_STRING && wcscmp(k.section, L"Algemeen") == 0;
    if (!found) {
      // The folders are always written: the current folder stands in.
      if (folder) {
        const wchar_t* current = wcscmp(k.item, L"BlokDir") == 0  ? tek_cfg_blok_dir()
                                 : wcscmp(k.item, L"SupDir") == 0 ? tek_cfg_sup_dir()
                                                                  : tek_cfg_user_dir();
        zv_set_ini(g_user, k.section, k.item, ZV_T_STRING, current);
      }
      continue;
    }
    trim_old_value(value);
    if (k.type == ZV_T_REAL) {
      double d = _wtof(value);
      zv_set_ini(g_user, k.section, k.item, ZV_T_REAL, &d);
    } else if (k.type == ZV_T_SHORT) {
      int32_t s = _wtoi(value);
      zv_set_ini(g_user, k.section, k.item, ZV_T_SHORT, &s);
    } else {
      if (wcscmp(k.item, L"VervolgStramienLetter") == 0) {
        zv_cut_at_blank(value);
        zv_lisp_put_sym(L"#VERVL", ZV_T_STRING, value);
      }
      zv_set_ini(g_user, k.section, k.item, ZV_T_STRING, value);
    }
    if (k.type == ZV_T_SHORT && wcscmp(k.item, L"AutoSaveTijd") == 0) {
      int32_t minutes = _wtoi(value);
      zv_lisp_put_sym(L"#TIME", ZV_T_SHORT, &minutes);
    }
  }
  zv_del_ini_rubriek(g_user, section);
  zv_write_ini(g_user, 1);
  double version = 1.0;
  zv_set_ini(g_user, L"Algemeen", L"VersieNr", ZV_T_REAL, &version);
  return 0;
}

// Rewrites one list section of the shared file: every old "name,value" line
// (read as an item whose name or value holds the ",") becomes name=value.
void migrate_section(const wchar_t* section) {
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  if (zv_get_ini_rubriek(g_general, section, &names, &values, &count, 0) != 0) return;
  for (int i = 0; i < count; ++i) zv_del_ini(g_general, section, names[i]);
  bool upperFirst = wcscmp(section, L"Eenheden") == 0 || wcscmp(section, L"Voorkeur") == 0;
  for (int i = 0; i < count; ++i) {
    // An old line without "=" is all name; with one (a value holding a
    // ",") the line is put together again before it is split at its ",".
    wchar_t line[2 * ZV_INI_VALUE_LEN];
    if (values[i][0]) _snwprintf_s(line, 2 * ZV_INI_VALUE_LEN, _TRUNCATE, L"%s=%s", names[i], values[i]);
    else _snwprintf_s(line, 2 * ZV_INI_VALUE_LEN, _TRUNCATE, L"%s", names[i]);
    wchar_t* comma = wcschr(line, L',');
    if (!comma || comma == line) continue;
    *comma = L'\0';
    wchar_t* value = comma + 1;
    zv_trim(value);
    if (upperFirst) line[0] = static_cast<wchar_t>(towupper(line[0]));
    if (wcscmp(section, L"Voorkeur") == 0) {
      wchar_t* colon = wcschr(value, L':');
      if (colon) value = colon + 1;
    }
    zv_set_ini(g_general, section, line, ZV_T_STRING, value);
  }
  zv_fields_free(names, values, count);
}

}  // namespace

int tek_cfg_migrate_old_ini(int mode) {
  if (mode == 1001) return migrate_user_file();
  if (mode != 1002) return 1;
  static const wchar_t* const kSections[4] = {L"Schalen", L"Eenheden", L"Formaten", L"Voorkeur"};
  for (const wchar_t* s : kSections) migrate_section(s);
  // The old layout knew no text-size classes above 4: the drawing's layer
  // file gets the classes 5 to 10 it lacks, on disk at once.
  const wchar_t* layers = tek_layer_file_open();
  if (layers[0]) {
    bool added = false;
    for (int32_t cls = 5; cls <= 10; ++cls) {
      wchar_t item[40];
      _snwprintf_s(item, 40, _TRUNCATE, L"TekstHoogte%d", cls);
      if (zv_ini_use_default(layers, TEK_TEXT_LAYER_SECTION, item, -1) >= 0) continue;
      int32_t height = cls <= 6 ? 50 : 70;
      zv_set_ini(layers, TEK_TEXT_LAYER_SECTION, item, ZV_T_LONG, &height);
      added = true;
    }
    if (added) zv_write_ini(layers, 1);
  }
  wchar_t start[ZV_NAME_LEN] = L"START";
  if (zv_get_ini_rubriek_name(g_general, start) == 0) zv_del_ini_rubriek(g_general, start);
  double version = 1.0;
  zv_set_ini(g_general, L"Algemeen", L"VersieNr", ZV_T_REAL, &version);
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  int rc = zv_get_ini_rubriek(g_general, L"Voorkeur", &names, &values, &count, 0);
  zv_fields_free(names, values, count);
  return rc;
}
