// The drawing's data record: making, defaults, reading (XData and the older
// attribute form), writing on the carrier, printing, the LISP variables and
// the record's LISP functions. See tek_drawing_data.h.
#include "core/tek_drawing_data.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

#include "arx/acedads.h"
#include "arx/adsdef.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_drawvars.h"
#include "zv_entity.h"
#include "zv_entrec.h"
#include "zv_hostenv.h"
#include "zv_ini.h"
#include "zv_path.h"
#include "zv_savevars.h"
#include "zv_string.h"
#include "zv_values.h"

namespace {

const wchar_t kVariable[] = L"QVADefStruct";

// Every record made and not yet freed, whatever drawing holds it.
struct RecordNode {
  QVADefStruct* record;
  RecordNode* next;
};
RecordNode* g_records = nullptr;

// Messages of a layer file that a drawing names outside its allowed folders,
// and of one that is no layer file.
const int kMsgLayerFileRefused = 123;
const int kMsgLayerFileNotLay = 124;

// True when the two folders (each ending in a separator) are one, read as
// Windows reads them: case-blind, "/" and "\\" alike.
bool same_folder(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    wchar_t x = a[i] == L'/' ? L'\\' : wchar_t(towupper(a[i]));
    wchar_t y = b[i] == L'/' ? L'\\' : wchar_t(towupper(b[i]));
    if (x != y) return false;
  }
  return true;
}

// Finds the layer file a drawing's record names. Drawings travel between
// firms, and this file is opened and rewritten by the layer commands, so
// the record may only name a file beside the drawing or in the application
// folder: a plain file name, looked for in the drawing's folder and then the
// application folder, or a path into one of those two folders (what this
// module itself stores). The name must also have the extension of the layer
// files the module writes (".LAY"): the layer commands rewrite the file, and
// any other file of those folders (the installation's DCL file, its
// settings) would be lost. 0 and the file in found (ZV_PATH_LEN); 1 no such
// file in the allowed folders; 2 the name points elsewhere (a folder part
// of another folder, "..", a device name); 3 the name is no layer file's.
int drawing_layer_file(const wchar_t* stored, wchar_t* found) {
  wchar_t prefix[ZV_PATH_LEN] = L"";
  zv_get_var(L"DWGPREFIX", ZV_T_STRING, prefix);
  const std::wstring folders[2] = {prefix, tek_app_folder()};
  const std::wstring text = stored;
  const size_t cut = text.find_last_of(L"\\/:");
  const std::wstring name = cut == std::wstring::npos ? text : text.substr(cut + 1);
  if (!zv_plain_file_name(name.c_str())) return 2;
  const size_t dot = name.find_last_of(L'.');
  if (dot == std::wstring::npos || _wcsicmp(name.c_str() + dot, L".LAY") != 0) return 3;
  bool allowed = cut == std::wstring::npos;
  for (const std::wstring& folder : folders) {
    if (folder.empty()) continue;
    const bool here = allowed || same_folder(text.substr(0, cut + 1), folder);
    wchar_t path[ZV_PATH_LEN];
    if (!here || zv_path_in_folder(path, folder.c_str(), name.c_str()) != 0) continue;
    if (cut != std::wstring::npos) allowed = true;
    if (_waccess(path, 0) == 0) {
      wcscpy(found, path);
      return 0;
    }
    if (cut != std::wstring::npos) return 1;
  }
  return allowed ? 1 : 2;
}

void forget_record(QVADefStruct* rec) {
  for (RecordNode** link = &g_records; *link; link = &(*link)->next) {
    if ((*link)->record != rec) continue;
    RecordNode* node = *link;
    *link = node->next;
    free(node);
    return;
  }
}
const int kMsgSection = 8;  // printout texts 8/1 .. 8/8


double cdate() {
  double d = 0.0;
  zv_get_var(L"CDATE", ZV_T_REAL, &d);
  return d;
}

// A number from a part of the older STANDAARD text; false when it holds
// no number at all.
bool part_real(const wchar_t* text, double* out) {
  wchar_t* end = nullptr;
  double v = wcstod(text, &end);
  if (end == text) return false;
  *out = v;
  return true;
}

}  // namespace

QVADefStruct* tek_drawing_data() {
  DrawingVariableStore* store = zv_var_store();
  auto* rec = static_cast<QVADefStruct*>(zv_var_get_ptr(store, kVariable));
  if (rec) return rec;
  rec = static_cast<QVADefStruct*>(calloc(1, sizeof(QVADefStruct)));
  if (!rec) return nullptr;
  auto* node = static_cast<RecordNode*>(calloc(1, sizeof(RecordNode)));
  if (!node || zv_var_set_ptr(store, kVariable, rec, 1) != 0) {
    free(node);
    free(rec);
    return nullptr;
  }
  node->record = rec;
  node->next = g_records;
  g_records = node;
  return rec;
}

void tek_drawing_data_free() {
  DrawingVariableStore* store = zv_var_store();
  void* rec = zv_var_get_ptr(store, kVariable);
  if (!rec) return;
  zv_var_delete(store, kVariable, ZV_T_PTR, 1);
  forget_record(static_cast<QVADefStruct*>(rec));
  free(rec);
}

void tek_drawing_data_free_all() {
  // The variables that point at the records go with their stores.
  while (g_records) {
    RecordNode* next = g_records->next;
    free(g_records->record);
    free(g_records);
    g_records = next;
  }
  zv_var_delete_all(zv_var_store(), kVariable, ZV_T_PTR, 1);
}

void tek_drawing_data_defaults() {
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) return;
  rec->workingScale = rec->mainScale = rec->unitFactor = rec->dimScale = 1.0;
  rec->siblingUnits = 0;
  rec->unitIndex = 0;
  tek_copy_cut(rec->unitName, TEK_UNIT_NAME_LEN, L"MM");
  tek_copy_cut(rec->release, TEK_RELEASE_LEN, TEK_RELEASE_TEXT);
  rec->date = cdate();
  rec->dataRead = 0;
  tek_layer_file_default();
}

int tek_drawing_data_read_old_block(const EntityName& carrier) {
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) return 1;
  ZvAttTag* tags = nullptr;
  ZvAttValue* values = nullptr;
  int32_t count = 0;
  int problems = zv_insert_read_attributes(carrier, &tags, &values, &count, nullptr);
  if (problems < 0) problems = -problems;
  for (int32_t i = 0; i < count; ++i) {
    if (wcscasecmp(tags[i], L"RELEASE") == 0) {
      wchar_t release[6];
      tek_copy_cut(release, 6, values[i]);
      tek_copy_cut(rec->release, TEK_RELEASE_LEN, release);
    } else if (wcscasecmp(tags[i], L"STANDAARD") == 0) {
      // Parts separated by ',' or ';': working scale, main scale, unit
      // name, unit factor, unit index. The last part counts with or
      // without a separator behind it.
      wchar_t parts[5][ZV_ATT_VALUE_LEN];
      int taken = 0;
      const wchar_t* p = values[i];
      while (*p && taken < 5) {
        const wchar_t* end = p;
        while (*end && *end != L',' && *end != L';') ++end;
        size_t n = size_t(end - p);
        wmemcpy(parts[taken], p, n);
        parts[taken][n] = L'\0';
        ++taken;
        p = *end ? end + 1 : end;
      }
      double working = 0, main = 0, factor = 0;
      bool ok = taken == 5 && part_real(parts[0], &working) && part_real(parts[1], &main) &&
                part_real(parts[3], &factor);
      if (taken >= 1) part_real(parts[0], &rec->workingScale);
      if (taken >= 2) part_real(parts[1], &rec->mainScale);
      if (taken >= 3) {
        zv_trim(parts[2]);
        tek_copy_cut(rec->unitName, TEK_UNIT_NAME_LEN, parts[2]);
      }
      if (taken >= 4) part_real(parts[3], &rec->unitFactor);
      if (taken >= 5) rec->unitIndex = int32_t(wcstol(parts[4], nullptr, 10));
      if (ok) rec->dimScale = rec->unitFactor * rec->workingScale;
      else ++problems;
    }
  }
  free(tags);
  free(values);
  return problems;
}

int tek_drawing_data_read(const EntityName& carrier) {
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) return 3;
  int failures = 0;
  int result = 3;
  resbuf* items = zv_xdata_get(carrier, TEK_APP_RECORD, 0);
  if (items) {
    if (zv_rb_get(items, 1000, ZV_T_STRING, rec->release, 1, TEK_RELEASE_LEN) != 0) ++failures;
    if (zv_rb_get(items, 1000, ZV_T_STRING, rec->unitName, 2, TEK_UNIT_NAME_LEN) != 0) ++failures;
    // Scales and factors size everything the module draws: a record from
    // another program or a damaged drawing with 0, a negative, NaN or an
    // absurd value is refused item by item (the record keeps what it held)
    // and the carrier is named, so the user can set the drawing up again.
    double* reals[5] = {&rec->workingScale, &rec->mainScale, &rec->unitFactor, &rec->dimScale,
                        &rec->date};
    bool refused = false;
    for (int i = 0; i < 5; ++i) {
      double v = 0;
      if (zv_rb_get(items, 1040, ZV_T_REAL, &v, i + 1) != 0) {
        ++failures;
      } else if (!std::isfinite(v) || (i < 4 && !(v > 1e-9 && v < 1e9))) {
        ++failures;
        refused = true;
      } else {
        *reals[i] = v;
      }
    }
    int32_t unit = 0;
    if (zv_rb_get(items, 1070, ZV_T_SHORT, &unit, 1) != 0) {
      ++failures;
    } else if (unit < 0 || unit > 3) {
      ++failures;
      refused = true;
    } else {
      rec->unitIndex = unit;
    }
    zv_relrb(items);
    if (refused) {
      wchar_t handle[32] = L"";
      EntityRecord(carrier, nullptr).GetString(5, handle);
      zv_print_message(kMsgSection, 116, ZV_T_STRING, handle);
    }

    // The drawing's own layer file when it still exists, whole or not at
    // all: a path that does not fit is no file of this drawing.
    resbuf* layer = zv_xdata_get(carrier, TEK_APP_LAYER, 0);
    wchar_t path[1024] = L"";
    const bool named = layer && zv_rb_get(layer, 1000, ZV_T_STRING, path, 1) == 0 && path[0] &&
                       wcslen(path) < ZV_PATH_LEN;
    zv_relrb(layer);
    wchar_t found[ZV_PATH_LEN] = L"";
    const int where = named ? drawing_layer_file(path, found) : 1;
    if (where == 0) tek_copy_cut(rec->layerFile, ZV_PATH_LEN, found);
    else tek_layer_file_default();
    if (where == 2 || where == 3) {
      wchar_t text[256] = L"";
      zv_read_textline(text, TEK_CFG_MSG, where == 2 ? kMsgLayerFileRefused : kMsgLayerFileNotLay);
      ArvFmtArg args[2] = {ArvFmtArg::ofWStr(path), ArvFmtArg::ofWStr(rec->layerFile)};
      acutPrintf(L"\n%s", arv_format_checked(text, args, 2).c_str());
    }
  } else {
    result = 2;
    failures = tek_drawing_data_read_old_block(carrier);
    if (failures == 0) {
      EntityName same = carrier;
      failures = tek_drawing_data_write(same);
    }
  }
  rec->dataRead = failures == 0 ? 1 : 0;
  return result;
}

int tek_drawing_data_write(EntityName& carrier) {
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) return 1;
  rec->date = cdate();
  if (zv_ename_is_none(carrier)) {
    int made = zv_block_define_empty(TEK_CARRIER_BLOCK, &carrier);
    if (made != 0) {
      zv_ename_set_none(carrier);
      return made;
    }
  }
  int16_t unit = int16_t(rec->unitIndex);
  resbuf* record = acutBuildList(1002, L"{", 1000, TEK_RELEASE_TEXT, 1040, rec->workingScale, 1040,
                                 rec->mainScale, 1040, rec->unitFactor, 1040, rec->dimScale, 1040,
                                 rec->date, 1070, unit, 1000, rec->unitName, 1002, L"}", 0);
  int result = zv_xdata_set(carrier, TEK_APP_RECORD, record, 0);
  zv_relrb(record);
  resbuf* layer = acutBuildList(1000, rec->layerFile, 0);
  result += zv_xdata_set(carrier, TEK_APP_LAYER, layer, 0);
  zv_relrb(layer);
  return result;
}

int tek_drawing_data_store() {
  EntityName carrier;
  if (zv_block_find_insert(TEK_CARRIER_BLOCK, &carrier) != 0) zv_ename_set_none(carrier);
  return tek_drawing_data_write(carrier);
}

void tek_drawing_data_print(int status, const wchar_t* oldRelease) {
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) return;
  if (status == 2) {
    wchar_t text[256] = L"";
    zv_read_textline(text, kMsgSection, 2);
    ArvFmtArg args[2] = {ArvFmtArg::ofWStr(oldRelease ? oldRelease : L""),
                         ArvFmtArg::ofWStr(TEK_RELEASE_TEXT)};
    acutPrintf(L"\n%s", arv_format_checked(text, args, 2).c_str());
  } else {
    int number = status == 3 || status == 4 ? status : 1;
    zv_print_message(kMsgSection, number, ZV_T_STRING, TEK_RELEASE_TEXT);
  }
  acutPrintf(L"\n");
  zv_print_message(kMsgSection, 5, ZV_T_STRING, rec->unitName);
  zv_print_message(kMsgSection, 6, ZV_T_REAL, &rec->mainScale);
  zv_print_message(kMsgSection, 7, ZV_T_REAL, &rec->workingScale);
  wchar_t date[11] = L"";
  zv_cdate_split(date, nullptr, rec->date);
  zv_print_message(kMsgSection, 8, ZV_T_STRING, date);
  acutPrintf(L"\n");
}

int tek_drawing_data_publish() {
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) return 1;
  int32_t unit = rec->unitIndex;
  int sum = 0;
  sum += zv_lisp_put_sym(L"#SCL", ZV_T_REAL, &rec->workingScale);
  sum += zv_lisp_put_sym(L"#HSCL", ZV_T_REAL, &rec->mainScale);
  sum += zv_lisp_put_sym(L"#UVM", ZV_T_REAL, &rec->unitFactor);
  sum += zv_lisp_put_sym(L"#USF", ZV_T_REAL, &rec->dimScale);
  sum += zv_lisp_put_sym(L"#PAC", ZV_T_SHORT, &unit);
  sum += zv_lisp_put_sym(L"#UNA", ZV_T_STRING, rec->unitName);
  return sum;
}

// (c:Qva_Haal_Tekening_Gegevens): the record as a list of release, the
// four scales, date, unit index, sibling flag and unit name.
int tek_lisp_haal_tekening_gegevens() {
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) return acedRetNil();
  resbuf* list = acutBuildList(RTSTR, rec->release, RTREAL, rec->workingScale, RTREAL,
                               rec->mainScale, RTREAL, rec->unitFactor, RTREAL, rec->dimScale,
                               RTREAL, rec->date, RTSHORT, int16_t(rec->unitIndex), RTSHORT,
                               int16_t(rec->siblingUnits), RTSTR, rec->unitName, 0);
  acedRetList(list);
  zv_relrb(list);
  return RTNORM;
}

// (c:qva_Wijzig_Schaal scale): a new working scale for the drawing, written
// on the carrier at once; DIMSCALE follows unless the user keeps it
// ([Algemeen] AlleDimstylenAanpassen 2). Returns (status).
int tek_lisp_wijzig_schaal() {
  int32_t status = 0;
  resbuf* args = acedGetArgs();
  double scale = 0.0;
  QVADefStruct* rec = tek_drawing_data();
  if (!args) {
    zv_debug_print(L"Onvoldoende argumenten meegegeven!\n");
    status = 1;
  } else if ((status = zv_rb_value_checked(args, ZV_T_REAL, &scale)) != 0) {
    // An integer or any other type changes nothing.
  } else if (scale > 0.0 && rec) {
    rec->workingScale = scale;
    rec->dimScale = scale * rec->unitFactor;
    EntityName carrier;
    if (zv_block_find_insert(TEK_CARRIER_BLOCK, &carrier) != 0) zv_ename_set_none(carrier);
    bool made = zv_ename_is_none(carrier);
    int written = tek_drawing_data_write(carrier);
    status = made && zv_ename_is_none(carrier) ? written : 0;

    double current = 0.0;
    zv_get_var(L"DIMSCALE", ZV_T_REAL, &current);
    int32_t all = 0;
    zv_get_ini(tek_cfg_user_ini(), L"Algemeen", L"AlleDimstylenAanpassen", ZV_T_SHORT, &all);
    if (std::abs(current - rec->dimScale) > 1e-6 && all != 2)
      zv_dimvar_set(L"DIMSCALE", ZV_T_REAL, &rec->dimScale);
    tek_cfg_publish_lisp_vars();
    // #SCL and #USF show the new scales at once, not at the next command.
    tek_drawing_data_publish();
  }
  zv_relrb(args);
  int16_t code = int16_t(status);
  resbuf* list = acutBuildList(RTSHORT, code, 0);
  acedRetList(list);
  zv_relrb(list);
  return RTNORM;
}

// (qvasetdmstl): DIMSCALE of every dimension style becomes the record's
// dimension scale, when the drawing's data were read.
int tek_lisp_qvasetdmstl() {
  QVADefStruct* rec = tek_drawing_data();
  if (rec && rec->dataRead) zv_dimvar_set_all(L"DIMSCALE", ZV_T_REAL, &rec->dimScale);
  acedRetVoid();
  return RTNORM;
}
