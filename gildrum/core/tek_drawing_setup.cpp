// The set-up of a drawing's unit and scales and its LISP entries
// (c:ykconnect, qvasettekdata). See tek_setup.h.
#include <cmath>
#include <cwchar>
#include <cwctype>

#include "arx/acedads.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "core/tek_setup.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_hostenv.h"
#include "zv_ini.h"
#include "zv_savevars.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

// One row per supported unit: code is the TEK_UNIT_ value, index goes to the record's unitIndex,
// factor multiplies a scale into DIMSCALE, and name is the unit text.
struct UnitRow {
  int code;
  int index;
  double factor;
  const wchar_t* name;
};
// Each row's index equals its position, because tek_lisp_qvasettekdata reads
// kUnits[rec->unitIndex] directly.
const UnitRow kUnits[4] = {{TEK_UNIT_MM, 0, 1.0, L"MM"},
                           {TEK_UNIT_CM, 1, 0.1, L"CM"},
                           {TEK_UNIT_DM, 2, 0.01, L"DM"},
                           {TEK_UNIT_M, 3, 0.001, L"M"}};

// A code matching no row falls back to the millimetre row, so callers always get a usable factor.
const UnitRow& unit_of_code(int code) {
  for (const UnitRow& u : kUnits)
    if (u.code == code) return u;
  return kUnits[0];
}

bool sibling_loaded() { return tek_sibling_loaded() == 1; }

// (name) through the host; its short result into *value. False when the
// call fails or answers something else.
bool invoke_short(const wchar_t* name, int* value) {
  // The argument list and any result list are both released here; the result may be null when the
  // call fails.
  resbuf* args = acutBuildList(RTSTR, name, 0);
  resbuf* result = nullptr;
  int rc = acedInvoke(args, &result);
  acutRelRb(args);
  bool ok = rc == RTNORM && result && result->restype == RTSHORT;
  if (ok) *value = result->resval.rint;
  acutRelRb(result);
  return ok;
}

double dimscale() {
  double d = 0.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &d);
  return d;
}

void set_current_dimscale(double value) { zv_dimvar_set(L"DIMSCALE", ZV_T_REAL, &value); }

// The drawing's file: DWGPREFIX + DWGNAME.
void drawing_file(wchar_t* path, size_t size, wchar_t* bare, size_t bareSize) {
  // bare gets DWGNAME without its last extension, so "a.b.dwg" gives "a.b", which is published as
  // #DWG.
  wchar_t prefix[ZV_PATH_LEN] = L"";
  wchar_t name[ZV_PATH_LEN] = L"";
  zv_get_var(L"DWGPREFIX", ZV_T_STRING, prefix);
  zv_get_var(L"DWGNAME", ZV_T_STRING, name);
  _snwprintf_s(path, size, _TRUNCATE, L"%s%s", prefix, name);
  tek_copy_cut(bare, bareSize, name);
  wchar_t* dot = wcsrchr(bare, L'.');
  if (dot) *dot = L'\0';
}

// The unit of [Voorkeur] Eenheden of the shared settings ("MM" when
// missing): C... centimetre, D... decimetre, ME... metre, else millimetre.
int shared_unit_code() {
  wchar_t text[ZV_INI_VALUE_LEN] = L"MM";
  zv_get_ini(tek_cfg_general_ini(), L"Voorkeur", L"Eenheden", ZV_T_STRING, text);
  // Only the first one or two letters count, case-insensitively: "mm" gives MM, "Meter" gives M,
  // and "Dm" gives DM.
  wchar_t first = wchar_t(towupper(text[0]));
  if (first == L'C') return TEK_UNIT_CM;
  if (first == L'D') return TEK_UNIT_DM;
  if (first == L'M' && towupper(text[1]) == L'E') return TEK_UNIT_M;
  return TEK_UNIT_MM;
}

// Line feed, a message of section 8, the usage text of qvasettekdata.
void usage(int message) {
  acutPrintf(L"\n");
  zv_print_message(8, message, ZV_T_NONE, nullptr);
  zv_print_message(8, 104, ZV_T_NONE, nullptr);
}

}  // namespace

int tek_sibling_loaded() {
  // The value is 1 when any one of the three named modules is loaded, else 0.
  return zv_arx_is_loaded(L"KELDA") || zv_arx_is_loaded(L"RUVIZIDE") || zv_arx_is_loaded(L"DORMA")
             ? 1
             : 0;
}

// This copies index, factor and name into the drawing record; it does nothing when there is no
// record.
void tek_unit_from_code(int code) {
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) return;
  const UnitRow& u = unit_of_code(code);
  rec->unitIndex = u.index;
  rec->unitFactor = u.factor;
  tek_copy_cut(rec->unitName, TEK_UNIT_NAME_LEN, u.name);
}

int tek_sibling_sets_units() {
  int code = 0;
  // The result is 1 only when a sibling is loaded and YKUNIT answers a non-zero short.
  return sibling_loaded() && invoke_short(L"YKUNIT", &code) && code != 0 ? 1 : 0;
}

// Mode 0 asks the sibling for unit and scale through YKUNIT and YKSCALE; the LISP entries pass
// mode 1 together with their own scale and code.
int tek_drawing_setup(int mode, double scale, int code) {
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) return 0;
  tek_drawing_data_defaults();

  wchar_t file[ZV_PATH_LEN];
  wchar_t bare[ZV_PATH_LEN];
  drawing_file(file, ZV_PATH_LEN, bare, ZV_PATH_LEN);
  // A drawing with no file on disk yet counts as new.
  bool isNew = _waccess(file, 0) != 0;
  zv_lisp_put_sym(L"#DWG", ZV_T_STRING, bare);

  EntityName carrier;
  bool hasCarrier = zv_block_find_insert(TEK_CARRIER_BLOCK, &carrier) == 0;
  if (!hasCarrier) zv_ename_set_none(carrier);
  int status;
  int changes = 0;
  wchar_t wanted[TEK_UNIT_NAME_LEN] = L"MM";
  if (hasCarrier) {
    status = tek_drawing_data_read(carrier);
    // Only a drawing already on disk keeps its stored unit name as the wanted one; a new drawing
    // starts from "MM".
    if (!isNew) tek_copy_cut(wanted, TEK_UNIT_NAME_LEN, rec->unitName);
  } else {
    // Without a carrier, status is 1 for a new drawing and 4 otherwise, and changes is forced so
    // that the data gets written.
    status = isNew ? 1 : 4;
    changes = 1;
  }
  wchar_t releaseRead[TEK_RELEASE_LEN];
  tek_copy_cut(releaseRead, TEK_RELEASE_LEN, rec->release);

  tek_layer_file_open();
  int32_t all = 0;
  // With a value of 1, every dimension style is adapted; with 2, DIMSCALE is left untouched at the
  // end.
  zv_get_ini(tek_cfg_user_ini(), L"Algemeen", L"AlleDimstylenAanpassen", ZV_T_SHORT, &all);

  // A sibling application of the maker decides units and scale.
  bool oldHost = zv_acad_version(nullptr) >= 132 && zv_acad_version(nullptr) <= 151;
  bool siblingSteps = false;
  rec->siblingUnits = sibling_loaded() ? 1 : 0;
  // On host versions 132 to 151 with mode 0, the sibling is left to handle its units itself.
  if (rec->siblingUnits && !(oldHost && mode == 0)) {
    int unit = code;
    if (mode == 0 && !invoke_short(L"YKUNIT", &unit)) unit = TEK_UNIT_MM;
    // A unit code of 0 means the sibling does not set units, so the drawing falls back to its own
    // handling.
    if (unit == 0) {
      rec->siblingUnits = 0;
    } else {
      tek_unit_from_code(unit);
      tek_copy_cut(wanted, TEK_UNIT_NAME_LEN, unit_of_code(unit).name);
      siblingSteps = true;
    }
  }

  bool adaptAll = false;
  if (siblingSteps) {
    // d is the current DIMSCALE in drawing units, so DIMSCALE 5 with centimetres (factor 0.1)
    // gives 50.
    double d = dimscale() / rec->unitFactor;
    double s = scale;
    int ykscale = 0;
    if (mode == 0) s = invoke_short(L"YKSCALE", &ykscale) ? double(ykscale) : 0.0;
    if (s > 0.0) {
      d = s * rec->unitFactor;
      if (all == 1) {
        adaptAll = true;
        set_current_dimscale(d);
      }
    }
    // When no scale is given, the stored main scale is used if data was read; otherwise d is used.
    if (s < 1e-6) s = rec->dataRead ? rec->mainScale : d;
    // Scales below 1 are ignored, and a change is counted only when the scale differs by more than
    // 1e-6.
    if (s >= 1.0 && std::fabs(s - rec->mainScale) > 1e-6) {
      rec->workingScale = rec->mainScale = s;
      ++changes;
    }
    if (wcscmp(rec->unitName, wanted) != 0) {
      tek_copy_cut(rec->unitName, TEK_UNIT_NAME_LEN, wanted);
      ++changes;
    }
    // For example, a scale of 50 in centimetres gives a DIMSCALE of 50 × 0.1 = 5.
    rec->dimScale = rec->workingScale * rec->unitFactor;
    if (std::fabs(d - rec->workingScale) > 1e-6 && all != 2) set_current_dimscale(rec->dimScale);
  } else if (!rec->siblingUnits) {
    double d = dimscale();
    if (hasCarrier) {
      d /= rec->unitFactor;
      // When main and working scale agree, all styles are adapted only if DIMSCALE has drifted
      // from the scale; otherwise the stored DIMSCALE is put back.
      if (std::fabs(rec->mainScale - rec->workingScale) <= 1e-6) {
        adaptAll = std::fabs(rec->workingScale - d) > 1e-6 && all == 1;
      } else {
        adaptAll = all == 1 && isNew;
        set_current_dimscale(rec->dimScale);
      }
    } else {
      // Without a carrier, the unit comes from the shared settings; a new drawing takes [Voorkeur]
      // Schalen, while an existing one takes its current DIMSCALE converted into units.
      tek_unit_from_code(shared_unit_code());
      d = dimscale() / rec->unitFactor;
      if (isNew) {
        zv_get_ini(tek_cfg_general_ini(), L"Voorkeur", L"Schalen", ZV_T_REAL, &d);
        adaptAll = all == 1;
      }
      rec->workingScale = rec->mainScale = d;
      rec->dimScale = d * rec->unitFactor;
      if (isNew) set_current_dimscale(rec->dimScale);
      ++changes;
    }
  }

  tek_drawing_data_print(status, releaseRead);
  if (rec->dataRead) tek_copy_cut(rec->release, TEK_RELEASE_LEN, TEK_RELEASE_TEXT);
  if (changes) tek_drawing_data_write(carrier);

  // Publishing is skipped in the same case where the sibling was left alone.
  if (!(oldHost && mode == 0 && rec->siblingUnits)) {
    tek_drawing_data_publish();
    tek_cfg_publish_lisp_vars();
    zv_lisp_put_sym(L"#BLK", ZV_T_STRING, tek_cfg_blok_dir());
  }
  if (isNew) {
    // LTSCALE is set only for new drawings, and only when the product is positive.
    double ltscale = tek_cfg_ltscale_factor() * rec->dimScale;
    if (ltscale > 0.0) zv_set_var(L"LTSCALE", ZV_T_REAL, &ltscale);
  }
  if (zv_arx_is_loaded(L"VUREZIVI")) {
    // The viewer module gets the working scale; its answer is ignored.
    resbuf* args = acutBuildList(RTSTR, L"c:qvb_wijzig_schaal", RTREAL, rec->workingScale, 0);
    resbuf* result = nullptr;
    acedInvoke(args, &result);
    acutRelRb(args);
    acutRelRb(result);
  }
  if (adaptAll) zv_dimvar_set_all(L"DIMSCALE", ZV_T_REAL, &rec->dimScale);
  else if (all != 2) set_current_dimscale(rec->dimScale);
  return 0;
}

// (c:ykconnect scale [code]): the sibling's scale and unit code.
int tek_lisp_ykconnect() {
  // The scale may be a real or a short, and the code a short, a long or a finite real under 1e9 in
  // magnitude, truncated. Missing values leave scale 0, which falls back to the stored or current
  // scale, and millimetres.
  resbuf* args = acedGetArgs();
  double scale = 0.0;
  int code = TEK_UNIT_MM;
  if (args) {
    if (args->restype == RTREAL) scale = args->resval.rreal;
    else if (args->restype == RTSHORT) scale = args->resval.rint;
    resbuf* second = args->rbnext;
    if (second && second->restype == RTSHORT) code = second->resval.rint;
    else if (second && second->restype == RTLONG) code = int(second->resval.rlong);
    else if (second && second->restype == RTREAL && std::isfinite(second->resval.rreal) &&
             std::fabs(second->resval.rreal) < 1e9)
      code = int(second->resval.rreal);
  }
  acutRelRb(args);
  // System variables are zeroed only around the set-up and are restored before returning.
  tek_sysvars_save_zero();
  tek_drawing_setup(1, scale, code);
  tek_sysvars_restore();
  acedRetNil();
  return RTNORM;
}

// (qvasettekdata scale [unit name]): the drawing's scale and unit from a
// LISP program; nothing on success, else 1 (no scale) or -1 (bad unit).
int tek_lisp_qvasettekdata() {
  QVADefStruct* rec = tek_drawing_data();
  resbuf* args = acedGetArgs();
  // Without a unit argument, the record's current unit is kept; an index outside 0 to 3 counts as
  // millimetres.
  int code = rec ? kUnits[rec->unitIndex >= 0 && rec->unitIndex <= 3 ? rec->unitIndex : 0].code
                 : TEK_UNIT_MM;
  double scale = 0.0;
  if (!args || (args->restype != RTREAL && args->restype != RTSHORT)) {
    usage(11);
    acutRelRb(args);
    return acedRetInt(1);
  }
  scale = args->restype == RTREAL ? args->resval.rreal : double(args->resval.rint);
  if (resbuf* unit = args->rbnext) {
    if (unit->restype != RTSTR) {
      usage(10);
      acutRelRb(args);
      return acedRetInt(-1);
    }
    int found = 0;
    // Unit names match case-insensitively against the names in kUnits.
    for (const UnitRow& u : kUnits)
      if (wcscasecmp(unit->resval.rstring, u.name) == 0) found = u.code;
    if (!found) {
      zv_print_message(8, 105, ZV_T_STRING, unit->resval.rstring);
      acutRelRb(args);
      return acedRetInt(-1);
    }
    code = found;
  }
  acutRelRb(args);
  // The record is filled in and stored before the set-up runs.
  if (rec) {
    tek_unit_from_code(code);
    rec->workingScale = rec->mainScale = scale;
    rec->dimScale = scale * rec->unitFactor;
  }
  tek_sysvars_save_zero();
  tek_drawing_data_store();
  tek_drawing_setup(1, scale, code);
  // After the set-up, every dimension style gets the new DIMSCALE whenever data was read, whatever
  // AlleDimstylenAanpassen says.
  if (rec && rec->dataRead) zv_dimvar_set_all(L"DIMSCALE", ZV_T_REAL, &rec->dimScale);
  // The LISP result is set before the system variables are restored.
  acedRetVoid();
  tek_sysvars_restore();
  return RTNORM;
}
