// The items of the user settings file with their getters, setters and the
// LISP variables they publish. Each getter names its section, item, default
// and repair rule; the common steps (open, missing -> default written,
// invalid -> repaired, written and announced) live in the helpers at the
// top. See tek_config.h.
#include <cwchar>
#include <cwctype>

#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_config_internal.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_string.h"
#include "zv_types.h"
#include "zv_values.h"

using namespace tekcfg;

namespace {

// How a text item is trimmed and what makes it invalid.
enum class TextRule {
  NotEmpty,       // trimmed to its first word; empty -> default (announced)
  LayerName,      // trimmed; empty -> default (quiet, not written); bad name -> announced, kept
  SymbolName,     // trimmed; empty or bad name -> default (announced)
  DimLayer,       // trimmed; "<CURRENT>" (any case) or a name; else default (announced)
  RightTrimmed,   // trailing blanks removed; empty -> default (announced)
  Quiet,          // trimmed; empty -> default (quiet, not written)
};

void copy_cut(wchar_t* buf, size_t size, const wchar_t* text) {
  size_t n = wcslen(text);
  if (n >= size) n = size - 1;
  wmemcpy(buf, text, n);
  buf[n] = L'\0';
}

// A text item of the user file by its rule, into buf (ZV_INI_VALUE_LEN).
const wchar_t* get_text(wchar_t* buf, const wchar_t* section, const wchar_t* item,
                        const wchar_t* def, TextRule rule) {
  ensure_open();
  if (missing(g_user, section, item)) {
    copy_cut(buf, ZV_INI_VALUE_LEN, def);
    zv_set_ini(g_user, section, item, ZV_T_STRING, buf);
    return buf;
  }
  buf[0] = L'\0';
  zv_get_ini(g_user, section, item, ZV_T_STRING, buf, ZV_INI_VALUE_LEN);
  if (rule == TextRule::RightTrimmed) {
    zv_trim_right(buf);
  } else {
    zv_trim_left(buf);
    zv_cut_at_blank(buf);
  }
  bool reset = false;     // the default replaces the value
  bool quiet = false;     // ... without writing or a message
  bool badName = false;   // the value stays, but the user is told
  switch (rule) {
    case TextRule::NotEmpty:
    case TextRule::RightTrimmed:
      reset = buf[0] == L'\0';
      break;
    case TextRule::LayerName:
      if (!buf[0]) reset = quiet = true;
      else badName = zv_symbol_name_check(buf) != 0;
      break;
    case TextRule::SymbolName:
      reset = !buf[0] || zv_symbol_name_check(buf) != 0;
      break;
    case TextRule::DimLayer:
      reset = !buf[0] || (_wcsicmp(buf, L"<CURRENT>") != 0 && zv_symbol_name_check(buf) != 0);
      break;
    case TextRule::Quiet:
      reset = quiet = buf[0] == L'\0';
      break;
  }
  if (reset) {
    copy_cut(buf, ZV_INI_VALUE_LEN, def);
    if (!quiet) {
      zv_set_ini(g_user, section, item, ZV_T_STRING, buf);
      announce(item);
    }
  } else if (badName) {
    announce(item);
  }
  return buf;
}

// A real item of the user file that must be above 0; repair replaces the
// others.
double get_positive_real(const wchar_t* section, const wchar_t* item, double def, double repair) {
  ensure_open();
  double value = def;
  if (missing(g_user, section, item)) {
    zv_set_ini(g_user, section, item, ZV_T_REAL, &value);
    return value;
  }
  zv_get_ini(g_user, section, item, ZV_T_REAL, &value);
  if (!(value > 0)) {
    value = repair;
    zv_set_ini(g_user, section, item, ZV_T_REAL, &value);
    announce(item);
  }
  return value;
}

int user_short(const wchar_t* section, const wchar_t* item, int def, int (*fix)(int)) {
  ensure_open();
  return get_short(g_user, section, item, def, fix);
}

void set_short(const wchar_t* section, const wchar_t* item, int value) {
  int32_t v = value;
  zv_set_ini(g_user, section, item, ZV_T_SHORT, &v);
}

void set_text(const wchar_t* section, const wchar_t* item, const wchar_t* value) {
  zv_set_ini(g_user, section, item, ZV_T_STRING, value);
}

int fix_screens(int v) { return v < 1 ? 1 : (v > 2 ? 2 : v); }
int fix_minutes(int v) { return v < 0 ? 0 : (v > 120 ? 120 : v); }
int fix_not_negative(int v) { return v < 0 ? 0 : v; }
int fix_dim_block(int v) { return v >= 0 && v <= 2 ? v : 0; }
int fix_dimline(int v) { return v < 0 ? 0 : (v > 2 ? 2 : v); }
int fix_total_distance(int v) { return v == 0 ? 8 : v; }

}  // namespace

int tek_cfg_screen_count() { return user_short(L"Voorkeur", L"AantalBeeldschermen", 1, fix_screens); }
double tek_cfg_text_height() { return get_positive_real(L"Voorkeur", L"AlgTekstHoogte", 25.0, 25.0); }
double tek_cfg_concrete_text_height() {
  return get_positive_real(L"Voorkeur", L"BetonTekstHoogte", 25.0, 25.0);
}
double tek_cfg_steel_text_height() {
  return get_positive_real(L"Voorkeur", L"StaalTekstHoogte", 25.0, 25.0);
}
int tek_cfg_auto_switch_dimstyle() {
  return user_short(L"Voorkeur", L"AutoSwitchDimstyle", 1, fix_flag);
}
int tek_cfg_autosave_minutes() { return user_short(L"Voorkeur", L"AutoSaveTijd", 30, fix_minutes); }
int tek_cfg_double_click_interval() {
  return user_short(L"Voorkeur", L"DubbelklikInterval", 10, fix_not_negative);
}
int tek_cfg_dia_follows_cmddia() {
  return user_short(L"Voorkeur", L"QVADIAVolgtCMDDIA", 0, fix_flag);
}

int tek_cfg_use_dialogs() {
  if (tek_cfg_dia_follows_cmddia() == 1) {
    int32_t cmddia = 1;
    if (zv_get_var(L"CMDDIA", ZV_T_SHORT, &cmddia) == 0) set_short(L"Voorkeur", L"UseDialogs", cmddia);
  }
  return user_short(L"Voorkeur", L"UseDialogs", 1, fix_flag);
}

double tek_cfg_ltscale_factor() {
  return get_positive_real(L"Voorkeur", L"LijntypeSchaalfactor", 1.0, 5.0);
}
void tek_cfg_set_ltscale_factor(double value) {
  zv_set_ini(g_user, L"Voorkeur", L"LijntypeSchaalfactor", ZV_T_REAL, &value);
}
int tek_cfg_dim_block() { return user_short(L"Voorkeur", L"MaatvoeringsBlok", 0, fix_dim_block); }
void tek_cfg_set_dim_block(int value) { set_short(L"Voorkeur", L"MaatvoeringsBlok", value); }

const wchar_t* tek_cfg_next_grid_letter() {
  static wchar_t buf[ZV_INI_VALUE_LEN];
  return get_text(buf, L"Voorkeur", L"VervolgStramienLetter", L"J", TextRule::NotEmpty);
}
const wchar_t* tek_cfg_general_layer() {
  static wchar_t buf[ZV_INI_VALUE_LEN];
  return get_text(buf, L"Voorkeur", L"DefAlgemeneLaag", L"ALG1", TextRule::LayerName);
}
const wchar_t* tek_cfg_concrete_layer() {
  static wchar_t buf[ZV_INI_VALUE_LEN];
  return get_text(buf, L"Voorkeur", L"DefBetonLaag", L"BETKAD", TextRule::LayerName);
}
const wchar_t* tek_cfg_steel_layer() {
  static wchar_t buf[ZV_INI_VALUE_LEN];
  return get_text(buf, L"Voorkeur", L"DefStaalLaag", L"PROF25", TextRule::LayerName);
}
int tek_cfg_convert_dimstyles() {
  ensure_open();
  return tek_cfg_get_flag(g_user, L"Voorkeur", L"ConvertDimstylen", 1);
}

const wchar_t* tek_cfg_active_dimstyle() {
  static wchar_t buf[ZV_INI_VALUE_LEN];
  return get_text(buf, L"Maatvoering", L"ActieveDimstyle", L"ZVDIM", TextRule::SymbolName);
}
void tek_cfg_set_active_dimstyle(const wchar_t* value) {
  set_text(L"Maatvoering", L"ActieveDimstyle", value);
}
int tek_cfg_dimline_type() { return user_short(L"Maatvoering", L"MaatlijnType", 0, fix_dimline); }
void tek_cfg_set_dimline_type(int value) { set_short(L"Maatvoering", L"MaatlijnType", value); }
const wchar_t* tek_cfg_dim_layer() {
  static wchar_t buf[ZV_INI_VALUE_LEN];
  return get_text(buf, L"Maatvoering", L"MaatvoeringsLaag", L"MAAT", TextRule::DimLayer);
}
int tek_cfg_set_dim_layer(const wchar_t* value) {
  return zv_set_ini(g_user, L"Maatvoering", L"MaatvoeringsLaag", ZV_T_STRING, value);
}
int tek_cfg_total_dim_distance() {
  return user_short(L"Maatvoering", L"TotaalmaatAfstand", 8, fix_total_distance);
}
void tek_cfg_set_total_dim_distance(int value) {
  set_short(L"Maatvoering", L"TotaalmaatAfstand", value);
}
int tek_cfg_defpoints_under_dimline() {
  return user_short(L"Maatvoering", L"DefpointsOnderMaatlijn", 0, fix_flag);
}
void tek_cfg_set_defpoints_under_dimline(int value) {
  set_short(L"Maatvoering", L"DefpointsOnderMaatlijn", value);
}

// The standard profiles of the steel commands, one getter each.
#define TEK_PROFILE_GETTER(fn, item, def)                                      \
  const wchar_t* fn() {                                                        \
    static wchar_t buf[ZV_INI_VALUE_LEN];                                      \
    return get_text(buf, L"Staal", item, def, TextRule::RightTrimmed);         \
  }
TEK_PROFILE_GETTER(tek_cfg_std_hea_profile, L"StandaardHEAProfiel", L"HEA100")
TEK_PROFILE_GETTER(tek_cfg_std_heb_profile, L"StandaardHEBProfiel", L"HEB100")
TEK_PROFILE_GETTER(tek_cfg_std_hem_profile, L"StandaardHEMProfiel", L"HEM100")
TEK_PROFILE_GETTER(tek_cfg_std_inp_profile, L"StandaardINPProfiel", L"INP100")
TEK_PROFILE_GETTER(tek_cfg_std_ipe_profile, L"StandaardIPEProfiel", L"IPE100")
TEK_PROFILE_GETTER(tek_cfg_std_unp_profile, L"StandaardUNPProfiel", L"UNP100")
TEK_PROFILE_GETTER(tek_cfg_std_t_profile, L"StandaardTProfiel", L"T70/70/8")
TEK_PROFILE_GETTER(tek_cfg_std_angle_profile, L"StandaardHoekProfiel", L"H70/70/8")
TEK_PROFILE_GETTER(tek_cfg_std_tube_profile, L"StandaardBuisProfiel", L"B108/3.6")
TEK_PROFILE_GETTER(tek_cfg_std_box_profile, L"StandaardKokerProfiel", L"K70/70/5")
#undef TEK_PROFILE_GETTER

int tek_cfg_hatch_profile_section() {
  return user_short(L"Staal", L"ProfielDoorsnedeArceren", 1, fix_flag);
}
void tek_cfg_set_hatch_profile_section(int value) {
  set_short(L"Staal", L"ProfielDoorsnedeArceren", value);
}
const wchar_t* tek_cfg_default_pile() {
  static wchar_t buf[ZV_INI_VALUE_LEN];
  return get_text(buf, L"Palen", L"DefPaalnaam", L"PAAL1", TextRule::Quiet);
}
const wchar_t* tek_cfg_default_sounding() {
  static wchar_t buf[ZV_INI_VALUE_LEN];
  return get_text(buf, L"Palen", L"DefSondering", L"ZVSOND1", TextRule::Quiet);
}
int tek_cfg_show_empty_drawing_message() {
  ensure_open();
  return tek_cfg_get_flag(g_user, L"Algemeen", L"ToonLegeDWGMelding", 1);
}

const wchar_t* tek_cfg_conversion_file() {
  static wchar_t buf[ZV_INI_VALUE_LEN];
  ensure_open();
  if (!missing(g_user, L"Algemeen", L"ConversieBestand")) {
    buf[0] = L'\0';
    zv_get_ini(g_user, L"Algemeen", L"ConversieBestand", ZV_T_STRING, buf, ZV_INI_VALUE_LEN);
    if (buf[0] && _waccess(buf, 0) == 0 && _waccess(buf, 2) == 0) return buf;
    announce(L"ConversieBestand");
  }
  _snwprintf_s(buf, ZV_INI_VALUE_LEN, _TRUNCATE, L"%s%s", tek_app_folder(), L"ZV_CNVRT.CNV");
  zv_set_ini(g_user, L"Algemeen", L"ConversieBestand", ZV_T_STRING, buf);
  return buf;
}
void tek_cfg_set_conversion_file(const wchar_t* value) {
  set_text(L"Algemeen", L"ConversieBestand", value);
}

int tek_cfg_dialog_background() {
  ensure_open();
  int32_t value = 0;
  if (missing(g_user, L"Algemeen", L"DialoogAchtergrondKleur")) return 0;
  zv_get_ini(g_user, L"Algemeen", L"DialoogAchtergrondKleur", ZV_T_SHORT, &value);
  if (value < 0 && value != -15 && value != -18) return 0;
  return value;
}

int tek_cfg_use_dialog(const wchar_t* key) {
  if (tek_cfg_use_dialogs() == 0) return 0;
  int use = user_short(L"Gebruik Dialoogbox", key, 1, fix_flag);
  // A script file stands for a user who cannot answer a dialog.
  int32_t active = 0;
  if (zv_get_var(L"CMDACTIVE", ZV_T_SHORT, &active) == 0 && (active & 4)) return 0;
  return use;
}

void tek_cfg_publish_lisp_vars() {
  auto put_short = [](const wchar_t* sym, int v) {
    int32_t value = v;
    zv_lisp_put_sym(sym, ZV_T_SHORT, &value);
  };
  auto put_real = [](const wchar_t* sym, double v) { zv_lisp_put_sym(sym, ZV_T_REAL, &v); };
  auto put_text = [](const wchar_t* sym, const wchar_t* v) { zv_lisp_put_sym(sym, ZV_T_STRING, v); };
  put_short(L"#SCRN", tek_cfg_screen_count());
  put_text(L"#VERVL", tek_cfg_next_grid_letter());
  put_short(L"#TIME", tek_cfg_autosave_minutes());
  put_text(L"#HPR", tek_cfg_std_hea_profile());
  put_text(L"#IPR", tek_cfg_std_ipe_profile());
  put_text(L"#UPR", tek_cfg_std_unp_profile());
  put_text(L"#TPR", tek_cfg_std_t_profile());
  put_text(L"#HKPR", tek_cfg_std_angle_profile());
  put_text(L"#BPR", tek_cfg_std_tube_profile());
  put_text(L"#KPR", tek_cfg_std_box_profile());
  put_text(L"#BLK", tek_cfg_blok_dir());
  put_text(L"#SUP", tek_cfg_sup_dir());
  put_text(L"#USERF", tek_cfg_user_dir());
  put_real(L"#LTSC", tek_cfg_ltscale_factor());
  put_real(L"#THALG", tek_cfg_text_height());
  put_real(L"#THBET", tek_cfg_concrete_text_height());
  put_real(L"#THSTL", tek_cfg_steel_text_height());
  put_text(L"#LGALG", tek_cfg_general_layer());
  put_text(L"#LGBET", tek_cfg_concrete_layer());
  put_text(L"#LGSTL", tek_cfg_steel_layer());
  static const wchar_t* const kMarks[3] = {L"BOL", L"SCHRAP", L"CIRKEL"};
  put_text(L"#MPNT", kMarks[tek_cfg_dim_block()]);
}
