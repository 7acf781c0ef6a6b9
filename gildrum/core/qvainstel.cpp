// qvainstel: prepares a drawing for drafting in the DCL dialog qva_instel.
// The user picks the scale, the unit, the line-type scale factor and the
// dimension-point block; on OK the record is written, DIMSCALE and LTSCALE
// follow, a prototype drawing is inserted exploded, the text style
// "ZVFONT40" and the block MTPUNT are made, and, when asked, the system and
// dimension variables of the shared settings are set.
//
// The variable tables below are the defaults: each item is read from
// [Systeemvariabelen] or [Dimensioneringsvariabelen] of the shared file
// and written there when missing, so the file shows what a drawing gets.
// A value the host refuses (a real for a whole-number variable) is skipped.
#include <cmath>
#include <cwchar>
#include <cwctype>

#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_dimstyles.h"
#include "core/tek_drawing_data.h"
#include "core/tek_scales.h"
#include "core/tek_setup.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "win32/files.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_dcllist.h"
#include "zv_dlghelp.h"
#include "zv_getvalue.h"
#include "zv_hostenv.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_progress.h"
#include "zv_savevars.h"
#include "zv_string.h"
#include "zv_text.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_instel";
const wchar_t kSysSection[] = L"Systeemvariabelen";
const wchar_t kDimSection[] = L"Dimensioneringsvariabelen";

int g_pos_x = -1;  // where the dialog was last closed with OK in this run
int g_pos_y = -1;

// One variable of the tables: name, type and default (a point's default
// in x, y, z).
struct VarDefault {
  const wchar_t* name;
  int type;  // ZV_T_SHORT, ZV_T_REAL, ZV_T_POINT2 or ZV_T_POINT3
  double value[3];
};

const VarDefault kSysVars[] = {
    {L"BLIPMODE", ZV_T_SHORT, {0}},     {L"CMDECHO", ZV_T_SHORT, {0}},
    {L"EXPERT", ZV_T_SHORT, {0}},       {L"FILLETRAD", ZV_T_SHORT, {0}},
    {L"GRIDMODE", ZV_T_SHORT, {0}},     {L"LIMCHECK", ZV_T_SHORT, {0}},
    {L"LUPREC", ZV_T_SHORT, {0}},       {L"MENUECHO", ZV_T_SHORT, {0}},
    {L"MIRRTEXT", ZV_T_SHORT, {0}},     {L"OSMODE", ZV_T_SHORT, {0}},
    {L"PDMODE", ZV_T_SHORT, {0}},       {L"QTEXTMODE", ZV_T_SHORT, {0}},
    {L"SKPOLY", ZV_T_SHORT, {0}},       {L"SNAPANG", ZV_T_SHORT, {0}},
    {L"SNAPMODE", ZV_T_SHORT, {0}},     {L"SNAPSTYL", ZV_T_SHORT, {0}},
    {L"SNAPISOPAIR", ZV_T_SHORT, {0}},  {L"SPLFRAME", ZV_T_SHORT, {0}},
    {L"TEXTEVAL", ZV_T_SHORT, {0}},     {L"FILLMODE", ZV_T_SHORT, {1}},
    {L"HIGHLIGHT", ZV_T_SHORT, {1}},    {L"ORTHOMODE", ZV_T_SHORT, {1}},
    {L"COORDS", ZV_T_SHORT, {2}},       {L"DRAGMODE", ZV_T_SHORT, {2}},
    {L"LUNITS", ZV_T_SHORT, {2}},       {L"PICKBOX", ZV_T_SHORT, {5}},
    {L"SPLINESEGS", ZV_T_SHORT, {8}},   {L"APERTURE", ZV_T_SHORT, {10}},
    {L"DRAGP1", ZV_T_SHORT, {10}},      {L"DRAGP2", ZV_T_SHORT, {25}},
    {L"SORTENTS", ZV_T_SHORT, {97}},    {L"ELEVATION", ZV_T_REAL, {0}},
    {L"THICKNESS", ZV_T_REAL, {0}},     {L"TRACEWID", ZV_T_REAL, {0}},
    {L"SKETCHINC", ZV_T_REAL, {0.1}},   {L"TEXTSIZE", ZV_T_REAL, {0.2}},
    {L"GRIDUNIT", ZV_T_POINT2, {0, 0}}, {L"SNAPBASE", ZV_T_POINT2, {0, 0}},
    {L"SNAPUNIT", ZV_T_POINT2, {10, 10}}, {L"INSBASE", ZV_T_POINT3, {0, 0, 0}},
    {L"LASTPOINT", ZV_T_POINT3, {0, 0, 0}},
};

const VarDefault kDimShorts[] = {
    {L"DIMALT", ZV_T_SHORT, {0}}, {L"DIMLIM", ZV_T_SHORT, {0}},   {L"DIMSE1", ZV_T_SHORT, {0}},
    {L"DIMSE2", ZV_T_SHORT, {0}}, {L"DIMSHO", ZV_T_SHORT, {0}},   {L"DIMTOH", ZV_T_SHORT, {0}},
    {L"DIMTOL", ZV_T_SHORT, {0}}, {L"DIMASO", ZV_T_SHORT, {1}},   {L"DIMASSOC", ZV_T_SHORT, {1}},
    {L"DIMTAD", ZV_T_SHORT, {1}}, {L"DIMTIH", ZV_T_SHORT, {1}},   {L"DIMALTD", ZV_T_SHORT, {2}},
    {L"DIMTIX", ZV_T_SHORT, {0}},
};

const VarDefault kDimReals[] = {
    {L"DIMDLE", ZV_T_REAL, {0}},    {L"DIMEXE", ZV_T_REAL, {0}},   {L"DIMRND", ZV_T_REAL, {0}},
    {L"DIMTM", ZV_T_REAL, {0}},     {L"DIMTP", ZV_T_REAL, {0}},    {L"DIMTSZ", ZV_T_REAL, {0}},
    {L"DIMASZ", ZV_T_REAL, {1.0}},  {L"DIMLFAC", ZV_T_REAL, {1.0}}, {L"DIMCEN", ZV_T_REAL, {2.0}},
    {L"DIMTXT", ZV_T_REAL, {2.5}},  {L"DIMZIN", ZV_T_REAL, {2.5}}, {L"DIMEXO", ZV_T_REAL, {5.0}},
    {L"DIMDLI", ZV_T_REAL, {10.0}}, {L"DIMALTF", ZV_T_REAL, {25.4}},
};

// Dimension-point block drawings by MaatvoeringsBlok. Block drawings of an
// installation are DXF files here, as everywhere the toolkit looks for one.
const wchar_t* const kDimBlocks[3] = {L"BOL", L"SCHRAP", L"CIRKEL"};
const wchar_t kDrawingExt[] = L"DXF";

// Reads the variable's value from the section of the shared file (the
// default written there when missing) and, unless apply is false, sets it;
// a refusal is skipped.
// BLIPMODE and CMDECHO go through the command frame's saved records, so
// the frame still restores their values of before the command.
void apply_variable(const wchar_t* section, const VarDefault& v, bool apply = true) {
  const wchar_t* ini = tek_cfg_general_ini();
  if (v.type == ZV_T_SHORT) {
    int32_t value = int32_t(v.value[0]);
    if (zv_get_ini(ini, section, v.name, ZV_T_SHORT, &value) != 0)
      zv_set_ini(ini, section, v.name, ZV_T_SHORT, &value);
    if (!apply) return;
    if (wcscmp(v.name, L"BLIPMODE") == 0) tek_sysvar_save_set(1, value);
    else if (wcscmp(v.name, L"CMDECHO") == 0) tek_sysvar_save_set(0, value);
    else zv_set_var(v.name, ZV_T_SHORT, &value);
    return;
  }
  double value[3] = {v.value[0], v.value[1], v.value[2]};
  if (zv_get_ini(ini, section, v.name, v.type, value) != 0)
    zv_set_ini(ini, section, v.name, v.type, value);
  if (apply) zv_set_var(v.name, v.type, value);
}

void set_system_variables() {
  for (const VarDefault& v : kSysVars) apply_variable(kSysSection, v);
}

// The dimension variables of the settings, saved as the dimension style
// [Instel] InstelDimstyle (created or overwritten).
void set_dimension_variables() {
  wchar_t style[ZV_INI_VALUE_LEN] = L"ZVDIM";
  const wchar_t* user = tek_cfg_user_ini();
  if (zv_get_ini(user, L"Instel", L"InstelDimstyle", ZV_T_STRING, style) == 0 &&
      zv_symbol_name_check(style) != 0) {
    tek_copy_cut(style, ZV_INI_VALUE_LEN, L"ZVDIM");
    zv_set_ini(user, L"Instel", L"InstelDimstyle", ZV_T_STRING, style);
  }
  if (!style[0]) tek_copy_cut(style, ZV_INI_VALUE_LEN, L"ZVDIM");
  resbuf* found = acdbTblSearch(L"DIMSTYLE", style, 0);
  if (found) {
    acutRelRb(found);
    acedCommandS(RTSTR, L"_.DIM", RTSTR, L"_RESTORE", RTSTR, style, RTSTR, L"_EXIT", RTNONE);
  }
  int release = zv_acad_version(nullptr);
  bool assocHost = release == 139 || release == 140;
  // DIMASSOC takes over from DIMASO only on the two hosts that know it
  // under that meaning; both stay in the settings.
  for (const VarDefault& v : kDimShorts) {
    bool skip = wcscmp(v.name, assocHost ? L"DIMASO" : L"DIMASSOC") == 0;
    apply_variable(kDimSection, v, !skip);
  }
  for (const VarDefault& v : kDimReals) apply_variable(kDimSection, v);
  tek_dimstyle_save_as(style);
}

// The prototype drawing, inserted exploded at the origin. A sibling
// application's prototype is inserted from a copy in the temporary folder
// (named as a drawing: its last character made 'G'), so its own file is
// never renamed and stays usable by everyone while this runs.
void insert_prototype() {
  wchar_t path[ZV_PATH_LEN] = L"";
  wchar_t copy[ZV_PATH_LEN] = L"";
  if (tek_sibling_loaded()) {
    resbuf* args = acutBuildList(RTSTR, L"YKPROTOTYPE", 0);
    resbuf* result = nullptr;
    if (acedInvoke(args, &result) == RTNORM && result && result->restype == RTSTR &&
        result->resval.rstring && result->resval.rstring[0] && _waccess(result->resval.rstring, 0) == 0) {
      wchar_t temp[ZV_PATH_LEN] = L"";
      GetTempPathW(ZV_PATH_LEN, temp);
      wchar_t* name = zv_file_part(result->resval.rstring);
      if (name && name[0]) {
        _snwprintf_s(copy, ZV_PATH_LEN, _TRUNCATE, L"%s%s", temp, name);
        copy[wcslen(copy) - 1] = L'G';
        if (CopyFileW(result->resval.rstring, copy, FALSE)) tek_copy_cut(path, ZV_PATH_LEN, copy);
        else copy[0] = L'\0';
      }
      free(name);
    }
    acutRelRb(args);
    acutRelRb(result);
  }
  if (!path[0]) {
    wchar_t named[ZV_INI_VALUE_LEN] = L"";
    if (zv_get_ini(tek_cfg_general_ini(), L"Instel", L"InstelPrototypeTekening", ZV_T_STRING, named) == 0) {
      if (!named[0] || zv_find_block_file(named, L"DWT", path, 1) != 0) {
        path[0] = L'\0';
        zv_ads_message(ZV_MB_OK, 8, 43, ZV_T_NONE, nullptr, 106, ZV_T_STRING, named, 79, ZV_T_NONE,
                       nullptr, 0);
      }
    } else if (zv_find_block_file(L"ZVQVAD", kDrawingExt, path, 1) != 0) {
      path[0] = L'\0';
    }
  }
  if (path[0]) {
    wchar_t star[ZV_PATH_LEN + 1];
    _snwprintf_s(star, ZV_PATH_LEN + 1, _TRUNCATE, L"*%s", path);
    acedCommandS(RTSTR, L"_.INSERT", RTSTR, star, RTSTR, L"0,0,0", RTSTR, L"", RTSTR, L"", RTNONE);
  }
  if (copy[0]) DeleteFileW(copy);
}

// --- the dialog -------------------------------------------------------------

struct InstelState {
  double scale = 100.0;             // the chosen scale
  wchar_t unit[ZV_INI_VALUE_LEN];   // the value of the chosen [Eenheden] item
  wchar_t** unitNames = nullptr;    // [Eenheden] names and values, list order
  wchar_t** unitValues = nullptr;
  int unitCount = 0;
};
InstelState* g_state = nullptr;

void on_scale_list(ads_callback_packet*) {}

void on_accept(ads_callback_packet* p) {
  ads_hdlg dlg = p->dialog;
  double factor = 0.0;
  if (zv_tile_get_checked(dlg, L"ltscale_faktor", ZV_T_REAL, ZV_RULE_POSITIVE, &factor) != 0) {
    zv_ads_message(ZV_MB_OK, 8, 43, ZV_T_NONE, nullptr, 44, ZV_T_NONE, nullptr, 45, ZV_T_NONE,
                   nullptr, 0);
    ads_mode_tile(dlg, L"ltscale_faktor", MODE_SETFOCUS);
    return;
  }
  tek_cfg_set_ltscale_factor(factor);
  QVADefStruct* rec = tek_drawing_data();
  double scale = rec->mainScale;
  if (zv_list_get_selected(dlg, L"scl", &scale) == 0) g_state->scale = scale;
  rec->mainScale = rec->workingScale = g_state->scale;
  int unit = zv_tile_get_index(dlg, L"units");
  if (unit >= 0 && unit < g_state->unitCount)
    tek_copy_cut(rec->unitName, TEK_UNIT_NAME_LEN, g_state->unitValues[unit]);
  wchar_t text[8] = L"0";
  ads_get_tile(dlg, L"mtpunt_blk", text, 8);
  tek_cfg_set_dim_block(_wtoi(text));
  ads_get_tile(dlg, L"sysvars", text, 8);
  int32_t sysvars = _wtoi(text) == 1 ? 1 : 0;
  ads_get_tile(dlg, L"dimvars", text, 8);
  int32_t dimvars = _wtoi(text) == 1 ? 1 : 0;
  if (sysvars) set_system_variables();
  zv_set_ini(tek_cfg_user_ini(), L"Instel", L"InstelSetSysteemVariabelen", ZV_T_SHORT, &sysvars);
  zv_set_ini(tek_cfg_user_ini(), L"Instel", L"InstelSetDimVariabelen", ZV_T_SHORT, &dimvars);
  ads_done_positioned_dialog(dlg, DLGOK, &g_pos_x, &g_pos_y);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// Fills the tiles (see qvainstel). Answers nothing; the lists stay with the
// dialog until it ends.
void dialog_setup(ads_hdlg dlg, InstelState& st) {
  QVADefStruct* rec = tek_drawing_data();
  const wchar_t* shared = tek_cfg_general_ini();
  const wchar_t* user = tek_cfg_user_ini();
  zv_dcl_label(dlg, 3, 8, tek_host_release_name);
  int useDrawing = tek_cfg_get_flag(user, L"Instel", L"GebruikTekeningDefaults", 0);

  double preferred = 100.0;
  zv_get_ini(shared, L"Voorkeur", L"Schalen", ZV_T_REAL, &preferred);
  zv_set_ini(shared, L"Voorkeur", L"Schalen", ZV_T_REAL, &preferred);
  if (useDrawing) preferred = rec->mainScale;
  tek_scale_list_fill(dlg, L"scl", preferred);

  wchar_t preferredUnit[ZV_INI_VALUE_LEN] = L"Millimeter";
  zv_get_ini(shared, L"Voorkeur", L"Eenheden", ZV_T_STRING, preferredUnit);
  zv_set_ini(shared, L"Voorkeur", L"Eenheden", ZV_T_STRING, preferredUnit);
  tek_cfg_units_list(&st.unitNames, &st.unitValues, &st.unitCount);
  zv_list_create(dlg, L"units", ZV_T_STRING, L"%s", 0);
  int chosen = 0;
  for (int i = 0; i < st.unitCount; ++i) {
    zv_list_add(st.unitNames[i]);
    bool match = useDrawing ? wcscasecmp(st.unitValues[i], rec->unitName) == 0
                            : wcscasecmp(st.unitNames[i], preferredUnit) == 0;
    if (match) chosen = i;
  }
  zv_list_show();
  wchar_t index[16];
  _snwprintf_s(index, 16, _TRUNCATE, L"%d", chosen);
  if (st.unitCount > 0) ads_set_tile(dlg, L"units", index);

  double factor = tek_cfg_ltscale_factor();
  if (useDrawing && rec->dimScale > 0.0) {
    double lt = 1.0;
    zv_get_var(L"LTSCALE", ZV_T_REAL, &lt);
    factor = lt / rec->dimScale;
  }
  zv_tile_set_real(dlg, L"ltscale_faktor", L"%.1lf", factor);

  ads_start_list(dlg, L"mtpunt_blk", LIST_NEW, 0);
  for (const wchar_t* b : {L"Bol", L"Schrap", L"Cirkel"}) ads_add_list(b);
  ads_end_list();
  int block = tek_cfg_dim_block();
  _snwprintf_s(index, 16, _TRUNCATE, L"%d", block >= 0 && block <= 2 ? block : 0);
  ads_set_tile(dlg, L"mtpunt_blk", index);
  ads_set_tile(dlg, L"sysvars",
               tek_cfg_get_flag(user, L"Instel", L"InstelSetSysteemVariabelen", 1) ? L"1" : L"0");
  ads_set_tile(dlg, L"dimvars",
               tek_cfg_get_flag(user, L"Instel", L"InstelSetDimVariabelen", 1) ? L"1" : L"0");

  ads_action_tile(dlg, L"scl", on_scale_list);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
}

// The unit of a unit name: C centimetre, D decimetre, "M" alone metre,
// another M... millimetre; other letters keep the record's unit.
void unit_from_name(QVADefStruct* rec) {
  switch (towupper(rec->unitName[0])) {
    case L'C': tek_unit_from_code(TEK_UNIT_CM); break;
    case L'D': tek_unit_from_code(TEK_UNIT_DM); break;
    case L'M': tek_unit_from_code(rec->unitName[1] == L'\0' ? TEK_UNIT_M : TEK_UNIT_MM); break;
    default: break;
  }
}

// Everything after OK (see the file comment).
void apply_setup() {
  QVADefStruct* rec = tek_drawing_data();
  unit_from_name(rec);
  rec->dimScale = rec->unitFactor * rec->workingScale;
  tek_drawing_data_store();
  int32_t all = 0;
  zv_get_ini(tek_cfg_user_ini(), L"Algemeen", L"AlleDimstylenAanpassen", ZV_T_SHORT, &all);
  if (all != 2) zv_dimvar_set(L"DIMSCALE", ZV_T_REAL, &rec->dimScale);
  double lt = tek_cfg_ltscale_factor() * rec->dimScale;
  zv_set_var(L"LTSCALE", ZV_T_REAL, &lt);
  tek_drawing_setup(0, 0.0, 0);
  rec = tek_drawing_data();
  if (all == 1) zv_dimvar_set_all(L"DIMSCALE", ZV_T_REAL, &rec->dimScale);

  insert_prototype();

  const wchar_t* user = tek_cfg_user_ini();
  if (tek_cfg_get_flag(user, L"Instel", L"InstelMenuAanpassen", 0) == 1) {
    wchar_t menu[ZV_INI_VALUE_LEN] = L"";
    zv_get_ini(tek_cfg_general_ini(), L"Instel", L"InstelMenuNaam", ZV_T_STRING, menu);
    if (!menu[0]) _snwprintf_s(menu, ZV_INI_VALUE_LEN, _TRUNCATE, L"%s%s", tek_cfg_sup_dir(), L"ZVQVAD");
    acedCommandS(RTSTR, L"_.MENU", RTSTR, menu, RTNONE);
  }

  zv_save_sysvar(L"REGENMODE", 0);
  resbuf* style = acdbTblSearch(L"STYLE", L"ZVFONT40", 0);
  if (style) acutRelRb(style);
  else zv_textstyle_create(L"ZVFONT40");
  zv_restore_sysvar(L"REGENMODE");

  int block = tek_cfg_dim_block();
  wchar_t path[ZV_PATH_LEN] = L"";
  if (zv_find_block_file(kDimBlocks[block >= 0 && block <= 2 ? block : 0], kDrawingExt, path, 1) == 0) {
    wchar_t define[ZV_PATH_LEN + 8];
    _snwprintf_s(define, ZV_PATH_LEN + 8, _TRUNCATE, L"MTPUNT=%s", path);
    zv_block_ensure(define);
  }
  if (tek_cfg_get_flag(user, L"Instel", L"InstelSetSysteemVariabelen", 1) == 1) set_system_variables();
  if (tek_cfg_get_flag(user, L"Instel", L"InstelSetDimVariabelen", 1) == 1) set_dimension_variables();
  if (tek_cfg_auto_switch_dimstyle() == 1) tek_dimstyle_set_scale();
}

}  // namespace

// Row 90. Cancel leaves the record as it was before the command.
int tek_cmd_qvainstel() {
  TekCommandScope scope;
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) {
    acedRetVoid();
    return 0;
  }
  const QVADefStruct before = *rec;
  tek_drawing_data_defaults();
  EntityName carrier;
  if (zv_block_find_insert(TEK_CARRIER_BLOCK, &carrier) == 0) tek_drawing_data_read(carrier);

  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_pos_x, g_pos_y, &dlg) != RTNORM || !dlg) {
    *rec = before;
    tek_dialog_failed(kDialog);
    acedRetVoid();
    return 0;
  }
  tek_dcl_hdlg = dlg;
  if (tek_sibling_sets_units() == 1)
    zv_ads_message(ZV_MB_OK, 8, 87, ZV_T_NONE, nullptr, 107, ZV_T_NONE, nullptr, 108, ZV_T_NONE,
                   nullptr, 0);
  InstelState st;
  st.unit[0] = L'\0';
  g_state = &st;
  dialog_setup(dlg, st);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  zv_list_free_dialog(dlg);
  zv_fields_free(st.unitNames, st.unitValues, st.unitCount);
  g_state = nullptr;
  if (status == DLGOK) apply_setup();
  else *tek_drawing_data() = before;
  acedRetVoid();
  return 0;
}
