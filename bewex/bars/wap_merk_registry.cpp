// The project file PROJDATA.INI of the drawing's folder as the bar
// commands open it, and the pruning of the drawing's mark registries: the
// bar-mark registry "Tekening: <DWGNAME>" and the mesh-mark registry
// "NetMerkNamen: <DWGNAME>" / "NetMerkIDs: <DWGNAME>" lose every mark that
// no block of the drawing carries any more.
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "bars/wap_check.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_select.h"
#include "zv_values.h"

int wap_projdata_open(WapProjFile* f, int mustExist) {
  f->handle[0] = L'\0';
  f->opened = 0;
  wchar_t prefix[ZV_INI_PATH_LEN] = L"";
  zv_get_var(L"DWGPREFIX", ZV_T_STRING, prefix);
  wchar_t path[ZV_INI_PATH_LEN] = L"";
  if (swprintf(path, ZV_INI_PATH_LEN, L"%lsPROJDATA.INI", prefix) < 0) return f->result = 1;
  if (mustExist) {
    // A file open already counts as there even before its first write.
    wchar_t probe[ZV_INI_PATH_LEN];
    std::wcscpy(probe, path);
    wchar_t handle[ZV_INI_HANDLE_LEN] = L"";
    zv_ini_handle_name(probe, handle);
    if (!zv_ini_is_open(handle) && _waccess(path, 0) != 0) return f->result = 1;
  }
  f->result = zv_init_ini(path, f->handle, 0, 1, 0);
  f->opened = f->result == 0 ? 1 : 0;
  return f->result;
}

int wap_projdata_close(WapProjFile* f, int write) {
  int rc = 0;
  if (f->result != 0 && f->result != -1) return 0;
  if (write) rc = zv_write_ini(f->handle, f->opened ? 2 : 1);
  else if (f->opened) zv_free_ini(f->handle);
  f->opened = 0;
  f->result = 1;
  return rc;
}

namespace {

// The distinct non-empty values of the attribute on every insert of the
// blocks, case-blind, 80 characters each. *blocks gets the number of
// inserts found.
std::vector<std::wstring> carried_marks(const wchar_t* blocks, const wchar_t* tag, int* found) {
  std::vector<std::wstring> marks;
  *found = 0;
  resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, blocks, 0);
  ads_name ss;
  const int rc = acedSSGet(L"X", nullptr, nullptr, filter, ss);
  acutRelRb(filter);
  if (rc != RTNORM) return marks;
  int32_t n = 0;
  acedSSLength(ss, &n);
  *found = n;
  for (int32_t i = 0; i < n; ++i) {
    ads_name en;
    if (acedSSName(ss, i, en) != RTNORM) continue;
    EntityName ins;
    zv_ename_from_ads(ins, en);
    EntityRecord rec(ins, nullptr);
    wchar_t value[ZV_ATT_VALUE_LEN] = L"";
    if (rec.GetAttribute(tag, value) != 0 || !value[0]) continue;
    value[80] = L'\0';
    bool known = false;
    for (const std::wstring& m : marks) known = known || wcscasecmp(m.c_str(), value) == 0;
    if (!known) marks.push_back(value);
  }
  acedSSFree(ss);
  return marks;
}

bool carried(const std::vector<std::wstring>& marks, const wchar_t* mark) {
  for (const std::wstring& m : marks)
    if (wcscasecmp(m.c_str(), mark) == 0) return true;
  return false;
}

// Deletes the items of the section whose name (byValue 0) or value
// (byValue 1) is no carried mark.
void prune_section(const wchar_t* handle, const wchar_t* section,
                   const std::vector<std::wstring>& marks, int byValue) {
  wchar_t* names = nullptr;
  wchar_t* values = nullptr;
  int n = 0;
  if (zv_get_ini_rubriek_block(handle, section, &names, &values, &n, 0) != 0) return;
  std::vector<std::wstring> gone;
  for (int i = 0; i < n; ++i) {
    const wchar_t* name = names + size_t(i) * ZV_INI_BLOCK_NAME_SLOT;
    const wchar_t* value = values + size_t(i) * ZV_INI_BLOCK_VALUE_SLOT;
    if (!carried(marks, byValue ? value : name)) gone.push_back(name);
  }
  std::free(names);
  std::free(values);
  for (const std::wstring& item : gone) zv_del_ini(handle, section, item.c_str());
}

std::wstring section_of(const wchar_t* format) {
  wchar_t drawing[ZV_INI_PATH_LEN] = L"";
  zv_get_var(L"DWGNAME", ZV_T_STRING, drawing);
  return arv_format(format, drawing);
}

}  // namespace

int wap_prune_mark_registry(uint32_t flags) {
  int result = 0, bars = 0, nets = 0;
  if (flags & WAP_CHECK_PRUNE_BARS) {
    const std::vector<std::wstring> marks = carried_marks(L"QVWSTFMK,QVWSTFMK2", L"MERK", &bars);
    WapProjFile f;
    // No project file: there is no registry to prune, and none is made.
    result = wap_projdata_open(&f, 1);
    if (result == 0 || result == -1) {
      prune_section(f.handle, section_of(L"Tekening: %s").c_str(), marks, 0);
      wap_projdata_close(&f, 1);
    }
  }
  if (flags & WAP_CHECK_PRUNE_NETS) {
    const std::vector<std::wstring> marks = carried_marks(L"QVWNETDEF", L"MERKNAAM", &nets);
    WapProjFile f;
    result = wap_projdata_open(&f, 1);
    if (result == 0 || result == -1) {
      prune_section(f.handle, section_of(L"NetMerkNamen: %s").c_str(), marks, 0);
      prune_section(f.handle, section_of(L"NetMerkIDs: %s").c_str(), marks, 1);
      wap_projdata_close(&f, 1);
    }
  }
  if (!(flags & WAP_CHECK_SILENT)) {
    wchar_t text[256] = L"";
    if (bars >= 1 && nets == 0) {
      const int32_t b = bars;
      zv_get_message(text, 8, 14, ZV_T_LONG, &b);
    } else if (bars == 0 && nets >= 1) {
      const int32_t n = nets;
      zv_get_message(text, 8, 15, ZV_T_LONG, &n);
    } else if (bars >= 1 && nets >= 1) {
      wchar_t format[256] = L"";
      zv_get_message(format, 8, 16, ZV_T_NONE, nullptr);
      const ArvFmtArg args[2] = {ArvFmtArg::ofInt(bars), ArvFmtArg::ofInt(nets)};
      std::wcsncpy(text, arv_format_checked(format, args, 2).c_str(), 255);
      text[255] = L'\0';
    } else {
      zv_get_message(text, 8, 17, ZV_T_NONE, nullptr);
    }
    acutPrintf(L"\n%ls", text);
  }
  return result;
}
