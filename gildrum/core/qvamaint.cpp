// The maintenance commands: qvadebugmode (the INI trace and a mode that
// moves both settings files aside), qvainfo (the about box), qvaver (the
// release and the module file's date), qvaclean (surplus record carriers
// and empty texts) and the developer tests qvatest .. qvatest5.
//
// Debug level 1 keeps the user's settings safe while the support desk
// works with defaults: both settings files are written as copies "C:/NAME"
// and emptied; leaving level 1 writes the copies back to their places.
// Level 2 appends every INI access to "C:/QVADEBUG.002". The marker files
// "C:/QVADEBUG.001" and "C:/QVADEBUG.002" carry the level to the next run.
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <cstring>
#include <cwchar>

#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "core/tek_maint.h"
#include "mfc/afxwin.h"
#include "platform/wfmt.h"
#include "win32/aboutlib.h"
#include "win32/crt.h"
#include "win32/files.h"
#include "win32/lowio.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_entity.h"
#include "zv_extents.h"
#include "zv_ini.h"
#include "zv_inieditor.h"
#include "zv_pline.h"
#include "zv_progress.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

const wchar_t kMarker1[] = L"C:/QVADEBUG.001";
const wchar_t kMarker2[] = L"C:/QVADEBUG.002";

// An empty marker file.
void touch(const wchar_t* path) {
  if (FILE* f = _wfopen(path, L"ab")) fclose(f);
}

// "C:/NAME" for the file of an open settings handle.
void copy_path(const wchar_t* handle, wchar_t* real, wchar_t* copy) {
  real[0] = copy[0] = L'\0';
  zv_get_full_ini_name(real, handle);
  const wchar_t* name = real;
  for (const wchar_t* c = real; *c; ++c)
    if (*c == L'\\' || *c == L'/' || *c == L':') name = c + 1;
  _snwprintf_s(copy, ZV_PATH_LEN, _TRUNCATE, L"C:/%s", name);
}

// Entering level 1 for one settings file: the store written to its file,
// the file kept as the copy, and the store opened again on an empty file.
// (Byte copies, so a file whose name does not end in ".INI" keeps its name.)
void settings_aside(const wchar_t* handle, int schema) {
  wchar_t real[ZV_PATH_LEN], copy[ZV_PATH_LEN];
  copy_path(handle, real, copy);
  wchar_t name[ZV_INI_HANDLE_LEN];
  tek_copy_cut(name, ZV_INI_HANDLE_LEN, handle);
  zv_set_ini_changed(name, 1);
  if (zv_write_ini(name, 1) != 0 || !CopyFileW(real, copy, FALSE)) return;
  zv_free_ini(name);
  DeleteFileW(real);
  zv_init_ini(real, name, schema, TEK_CFG_SCHEMA_LINES, 0);
}

// Leaving level 1 for one settings file: the session's store dropped, the
// copy put back in the file's place and read again under the same handle.
void settings_back(const wchar_t* handle, int schema) {
  wchar_t real[ZV_PATH_LEN], copy[ZV_PATH_LEN];
  copy_path(handle, real, copy);
  if (_waccess(copy, 0) != 0) return;
  wchar_t name[ZV_INI_HANDLE_LEN];
  tek_copy_cut(name, ZV_INI_HANDLE_LEN, handle);
  zv_free_ini(name);
  if (CopyFileW(copy, real, FALSE)) DeleteFileW(copy);
  zv_init_ini(real, name, schema, TEK_CFG_SCHEMA_LINES, 0);
}

// Every insert of the block, or every TEXT when block is null, as a set.
bool select_all(const wchar_t* block, EntityName* ss, int32_t* count) {
  resbuf* filter = block ? acutBuildList(RTDXF0, L"INSERT", 2, block, 0)
                         : acutBuildList(RTDXF0, L"TEXT", 0);
  bool found = zv_ssget(L"X", nullptr, nullptr, filter, ss, count) == 0;
  acutRelRb(filter);
  return found;
}

// Deletes the members of the list with the spinner running; the count.
int erase_spinning(const std::vector<EntityName>& doomed) {
  zv_spinner_init(10);
  int n = 0;
  for (const EntityName& e : doomed) {
    if (acdbEntDel(e.w) == RTNORM) ++n;
    zv_spinner_step(n);
  }
  tek_spinner_clear();
  acutPrintf(L"\n");
  return n;
}

// A message of section 4 used as a format with an integer and a text.
void print_count(int number, int count, const wchar_t* name) {
  wchar_t format[ZV_INI_VALUE_LEN] = L"";
  zv_read_textline(format, 4, number);
  ArvFmtArg args[2] = {ArvFmtArg::ofInt(count), ArvFmtArg::ofWStr(name)};
  acutPrintf(L"%s\n", arv_format_checked(format, args, 2).c_str());
}

// An ANSI copy of a wide text, cut to the buffer.
void to_ansi(const wchar_t* text, char* out, int size) {
  int n = WideCharToMultiByte(CP_ACP, 0, text, -1, out, size, nullptr, nullptr);
  out[n > 0 ? n - 1 : 0] = '\0';
}

}  // namespace

// Row 177.
int tek_cmd_qvadebugmode() {
  TekCommandScope scope;
  int current = tek_cfg_debug_level();
  int level = current;
  for (;;) {
    wchar_t prompt[ZV_INI_VALUE_LEN];
    int32_t shown = current;
    zv_get_message(prompt, 4, 41, ZV_T_SHORT, &shown);
    int value = current;
    int rc = acedGetInt(prompt, &value);
    if (rc == RTNONE) value = current;
    else if (rc != RTNORM) {
      acedRetVoid();
      return 0;
    }
    if (value >= 0 && value <= 2) {
      level = value;
      break;
    }
    zv_print_message(4, 4, ZV_T_NONE, nullptr);
  }
  if (level == current) {
    acedRetVoid();
    return 0;
  }
  if (current == 2) {
    _wunlink(kMarker2);
    zv_set_trace_file(L"");
  }
  if (current == 1) {
    _wunlink(kMarker1);
    settings_back(tek_cfg_general_ini(), TEK_CFG_SHARED_SCHEMA);
    settings_back(tek_cfg_user_ini(), TEK_CFG_USER_SCHEMA);
  }
  if (level == 1) {
    settings_aside(tek_cfg_general_ini(), TEK_CFG_SHARED_SCHEMA);
    settings_aside(tek_cfg_user_ini(), TEK_CFG_USER_SCHEMA);
    touch(kMarker1);
    for (const wchar_t* item : {L"BlokDir", L"SupDir", L"UserDir"}) {
      wchar_t folder[81] = L"";
      if (tek_cfg_registry_folder(item, folder) == 0 && folder[0])
        zv_set_ini(tek_cfg_user_ini(), L"Algemeen", item, ZV_T_STRING, folder);
    }
  }
  if (level == 2) {
    touch(kMarker2);
    zv_set_trace_file(kMarker2);
  }
  tek_cfg_set_debug_level(level);
  acedRetVoid();
  return 0;
}

// Row 67: the maker's about box with the module's texts and icon.
int tek_cmd_qvainfo() {
  TekCommandScope scope;
  CAcModuleResourceOverride resources;
  char help[32], title[128], subtitle[128], version[16];
  wchar_t text[ZV_INI_VALUE_LEN];
  _snwprintf_s(text, ZV_INI_VALUE_LEN, _TRUNCATE, L"%s.hlp", L"GILDRUM");
  to_ansi(text, help, sizeof help);
  zv_get_message(text, 2, 6, ZV_T_NONE, nullptr);
  to_ansi(text, title, sizeof title);
  zv_get_message(text, 2, 7, ZV_T_NONE, nullptr);
  to_ansi(text, subtitle, sizeof subtitle);
  to_ansi(TEK_RELEASE_TEXT, version, sizeof version);
  AboutInfo info;
  std::memset(&info, 0, sizeof info);
  const int32_t numbers[6] = {0, 2020, 5, -1, 2000, 0};
  std::memcpy(info.number, numbers, sizeof numbers);
  info.helpFile = help;
  info.title = title;
  info.subtitle = subtitle;
  info.version = version;
  info.notice = nullptr;
  info.icon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(103));
  ShowDlgAbout(tek_app_module, tek_app_module, info);
  acedRetVoid();
  return 0;
}

// Row 176: nothing when the module file beside the installation cannot be
// read.
int tek_cmd_qvaver() {
  TekCommandScope scope;
  wchar_t path[ZV_PATH_LEN];
  tek_copy_cut(path, ZV_PATH_LEN, tek_app_file_path(L"ARX"));
  struct _stat st;
  FILE* f = _wfopen(path, L"rb");
  if (f && _wstat(path, &st) == 0) {
    int64_t when = st.st_mtime;
    const wchar_t* date = _wctime(&when);
    wchar_t format[ZV_INI_VALUE_LEN] = L"";
    zv_read_textline(format, 4, 40);
    ArvFmtArg args[3] = {ArvFmtArg::ofWStr(tek_host_release_name),
                         ArvFmtArg::ofWStr(TEK_RELEASE_TEXT), ArvFmtArg::ofWStr(date ? date : L"")};
    acutPrintf(L"\n%s\n", arv_format_checked(format, args, 3).c_str());
  }
  if (f) fclose(f);
  acedRetVoid();
  return 0;
}

// Row 88. Of the record carriers the one the record is read from and
// written to stays (the toolkit's lookup decides which), so the data in use
// are never deleted.
int tek_cmd_qvaclean() {
  TekCommandScope scope;
  for (const wchar_t* block : {TEK_CARRIER_BLOCK, L"QVALAYER", L"QVA_DIMSTYLE"}) {
    EntityName ss;
    int32_t count = 0;
    if (!select_all(block, &ss, &count)) continue;
    bool carrier = wcscmp(block, TEK_CARRIER_BLOCK) == 0;
    EntityName keep;
    zv_ename_set_none(keep);
    if (carrier && zv_block_find_insert(block, &keep) != 0) zv_ename_set_none(keep);
    std::vector<EntityName> doomed;
    for (int32_t i = 0; i < count; ++i) {
      EntityName e;
      if (acedSSName(ss.w, i, e.w) != RTNORM) continue;
      if (carrier && e.w[0] == keep.w[0] && e.w[1] == keep.w[1]) continue;
      doomed.push_back(e);
    }
    acedSSFree(ss.w);
    if (carrier && (count < 2 || doomed.size() == size_t(count))) continue;
    if (doomed.empty()) continue;
    zv_print_message(4, 37, ZV_T_STRING, block);
    int n = erase_spinning(doomed);
    if (n == 1) zv_print_message(4, 33, ZV_T_STRING, block);
    else if (n > 1) print_count(34, n, block);
  }
  EntityName ss;
  int32_t count = 0;
  std::vector<EntityName> empty;
  if (select_all(nullptr, &ss, &count)) {
    for (int32_t i = 0; i < count; ++i) {
      EntityName e;
      if (acedSSName(ss.w, i, e.w) != RTNORM) continue;
      resbuf* l = acdbEntGet(e.w);
      wchar_t text[8] = L"x";
      zv_rb_get(l, 1, ZV_T_STRING, text, 1);
      acutRelRb(l);
      if (!text[0]) empty.push_back(e);
    }
    acedSSFree(ss.w);
  }
  if (!empty.empty()) {
    int32_t n = erase_spinning(empty);
    if (n == 1) zv_print_message(4, 35, ZV_T_NONE, nullptr);
    else if (n > 1) zv_print_message(4, 36, ZV_T_LONG, &n);
  }
  acedRetVoid();
  return 0;
}

// --- developer tests (rows 0 to 5, without the command frame) --------------------

// qvatest: the developer test layer current, then layer "0".
int tek_cmd_qvatest() {
  zv_layer_set_current(L"QVATEST", 1, L"dot", 0);
  zv_layer_set_current(L"0", 0, nullptr, 0);
  acedRetVoid();
  return 0;
}

// qvatest1: every dimension style to the debug log; its scale asked again.
int tek_cmd_qvatest1() {
  for (resbuf* r = acdbTblNext(L"DIMSTYLE", 1); r; r = acdbTblNext(L"DIMSTYLE", 0)) {
    wchar_t name[ZV_NAME_LEN] = L"";
    double scale = 1.0;
    zv_rb_get(r, 2, ZV_T_STRING, name, 1);
    zv_rb_get(r, 40, ZV_T_REAL, &scale, 1);
    zv_debug_print(L"\n\nDimstyle : %s, schaal 1:%.1lf\n", name, scale);
    zv_rb_dump(r);
    acutRelRb(r);
    wchar_t prompt[ZV_INI_VALUE_LEN];
    _snwprintf_s(prompt, ZV_INI_VALUE_LEN, _TRUNCATE, L"Geef nieuwe schaal <%.1lf> : ", scale);
    double value = scale;
    if (acedGetReal(prompt, &value) != RTNORM) continue;
    resbuf* style = acdbTblSearch(L"DIMSTYLE", name, 1);
    resbuf* owner = nullptr;
    for (resbuf* g = style; g; g = g->rbnext)
      if (g->restype == -1) owner = g;
    if (owner) {
      zv_rb_set(style, 40, ZV_T_REAL, &value, 1);
      acdbEntMod(style);
    }
    acutRelRb(style);
  }
  acedRetVoid();
  return 0;
}

// qvatest2: the sizes of a picked polyline's extents, from its corners and
// as a size vector.
int tek_cmd_qvatest2() {
  EntityName e;
  Point3 pt{0, 0, 0};
  Point3* points = nullptr;
  int32_t n = 0;
  if (zv_entsel(L"\nSelecteer een polylijn: ", &e, &pt, nullptr) == 0 &&
      zv_pline_vertices(e, &points, &n) == 0 && n > 0) {
    zv_bounds_reset();
    for (int32_t i = 0; i < n; ++i) zv_bounds_add(points[i]);
    const Point3 size{zv_bounds_max(0) - zv_bounds_min(0), zv_bounds_max(1) - zv_bounds_min(1),
                      zv_bounds_max(2) - zv_bounds_min(2)};
    for (int k = 0; k < 2; ++k)
      acutPrintf(L"Size X = %.3lf - Size Y = %.3lf = Size Z = %.3lf\n", size.x, size.y, size.z);
  }
  free(points);
  acedRetVoid();
  return 0;
}

// qvatest3: attribute "Test" of a picked insert becomes "TESTVAL".
int tek_cmd_qvatest3() {
  EntityName e;
  Point3 pt{0, 0, 0};
  if (zv_entsel(L"\nSelecteer blok: ", &e, &pt, nullptr) == 0) {
    ZvAttTag tag;
    ZvAttValue value;
    tek_copy_cut(tag, ZV_ATT_TAG_LEN, L"Test");
    tek_copy_cut(value, ZV_ATT_VALUE_LEN, L"TESTVAL");
    zv_insert_write_attributes(e, 1, &tag, &value);
  }
  acedRetVoid();
  return 0;
}

int tek_cmd_qvatest4() {
  acedRetVoid();
  return 0;
}

// qvatest5: the INI editor on TEST.INI, then two points written and the
// store printed and dropped.
int tek_cmd_qvatest5() {
  zv_edit_ini(L"TEST.INI", 82, 2, 0, nullptr);
  wchar_t handle[ZV_INI_HANDLE_LEN] = L"";
  if (zv_init_ini(L"TEST.INI", handle, 0, 0, 0) == 0) {
    const double p3[3] = {500, 1, 2};
    const double p2[2] = {500, 1};
    zv_set_ini(handle, L"Test", L"SparAfmX", ZV_T_POINT3, p3);
    zv_set_ini(handle, L"Test", L"TestPt", ZV_T_POINT2, p2);
    zv_toon_ini(handle);
    zv_free_ini(handle);
  }
  acedRetVoid();
  return 0;
}
