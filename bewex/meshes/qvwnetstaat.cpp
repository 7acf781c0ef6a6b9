// qvwnetstaat: the schedule command. An output definition (.XTR) chooses
// one of five outputs: the bending schedule of the bar marks, the net
// schedule, the rebuild of converted bar records, or the bar or net
// export to a .cdf file. The command finds the definition, selects the
// marks (everything matching when the user selects nothing), asks the
// insertion point or the export file and starts the output; the outputs
// report their own failures.
#include <cstdlib>
#include <cwchar>
#include <string>

#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/lispapi.h"
#include "bars/wap_check.h"
#include "meshes/bending_schedule.h"
#include "meshes/net_schedule.h"
#include "meshes/output_definition.h"
#include "meshes/schedule_export.h"
#include "mfc/afxdlgs.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "win32/files.h"
#include "zv_catalog.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_select.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

// Catalogue texts of the command (section 7).
enum { kMsgTitle = 1, kMsgChoose = 34, kMsgUnknown = 35, kMsgKinds = 36, kMsgNetsSelect = 37, kMsgNetsPoint = 38 };

bool file_exists(const std::wstring& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// The definition named by the command's first argument, when that is a
// string naming an existing file.
std::wstring from_arguments() {
  resbuf* args = acedGetArgs();
  std::wstring path;
  if (args && args->restype == RTSTR && args->resval.rstring && file_exists(args->resval.rstring))
    path = args->resval.rstring;
  acutRelRb(args);
  return path;
}

// The definition the user picks in the host's file dialog, looked for in
// the module's folder when typed without a folder; empty when cancelled.
std::wstring from_dialog() {
  wchar_t* folder = zv_module_folder(L"bewex", 1);
  std::wstring dir = folder ? folder : L"";
  free(folder);
  std::wstring start = dir;
  if (!start.empty() && (start.back() == L'\\' || start.back() == L'/')) start.pop_back();
  wchar_t title[ZV_PROMPT_LEN] = L"";
  zv_get_message(title, 7, kMsgChoose, ZV_T_NONE, nullptr);
  resbuf chosen{};
  if (acedGetFileD(title, start.c_str(), L"XTR", 26, &chosen) != RTNORM || chosen.restype != RTSTR) return L"";
  std::wstring name = chosen.resval.rstring ? chosen.resval.rstring : L"";
  free(chosen.resval.rstring);
  if (name.find_first_of(L"\\/:") == std::wstring::npos) name = dir + name;
  return name;
}

// The selection of the kind's marks, or the whole drawing's when the user
// selects nothing. False when the selection was cancelled.
bool select_marks(ScheduleKind kind, EntityName* ss, int32_t* count) {
  const bool bars = kind == WAP_SCHEDULE_BARS || kind == WAP_SCHEDULE_BARS_CDF;
  int prompt = WAP_EXPORT_MSG_NETS_SELECT;
  if (kind == WAP_SCHEDULE_BARS) prompt = WAP_BSCHED_MSG_SELECT;
  else if (kind == WAP_SCHEDULE_BARS_CDF) prompt = WAP_EXPORT_MSG_BARS_SELECT;
  else if (kind == WAP_SCHEDULE_NETS) prompt = kMsgNetsSelect;
  acutPrintf(L"\n");
  zv_print_message(bars ? 6 : 7, prompt, ZV_T_NONE, nullptr);
  const wchar_t* blocks = bars ? L"QVWSTFMK,QVWSTFMK2" : L"QVWNETDEF";
  int32_t rc = zv_ssget_inserts(nullptr, blocks, nullptr, nullptr, ss, count);
  if (rc == 1) rc = zv_ssget_inserts(L"X", blocks, nullptr, nullptr, ss, count);
  return rc == 0;
}

// The insertion point of a drawn schedule, as given in the UCS: the
// schedule is laid out in world terms from it and then carried into the
// UCS (zv_ucs_piece_begin), so that it stands upright in a turned UCS.
bool ask_point(int section, int message, Point3* at) {
  wchar_t prompt[ZV_PROMPT_LEN] = L"";
  zv_get_message(prompt, section, message, ZV_T_NONE, nullptr);
  acutPrintf(L"\n");
  return zv_getpoint(nullptr, prompt, at, 0, nullptr, nullptr) == RTNORM;
}

// The export file from the save dialog; empty when cancelled.
std::wstring ask_export_path() {
  CFileDialog dlg(FALSE, L"cdf", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  L"Export bestanden (*.cdf)|*.cdf||");
  if (dlg.DoModal() != IDOK) return L"";
  return dlg.GetPathName().str();
}

void run(const OutputDefinition& def) {
  if (def.kind == WAP_SCHEDULE_QVVCONVERT) {
    if (wap_auto_check_enabled(2)) wap_check_reinforcement(WAP_CHECK_BARS | WAP_CHECK_SILENT);
    wap_convert_qvv_bars();
    return;
  }
  EntityName ss{};
  int32_t count = 0;
  if (!select_marks(def.kind, &ss, &count)) return;
  Point3 at{};
  std::wstring path;
  switch (def.kind) {
    case WAP_SCHEDULE_BARS:
      if (ask_point(6, WAP_BSCHED_MSG_POINT, &at)) {
        ZvUcsPiece piece;
        zv_ucs_piece_begin(&piece);
        wap_bending_schedule(def, ss, count, &at);
        zv_ucs_piece_end(&piece);
      }
      break;
    case WAP_SCHEDULE_NETS:
      if (ask_point(7, kMsgNetsPoint, &at)) {
        if (wap_auto_check_enabled(2)) wap_check_reinforcement(WAP_CHECK_NETS | WAP_CHECK_BOX);
        ZvUcsPiece piece;
        zv_ucs_piece_begin(&piece);
        wap_net_schedule(def, &ss, count, &at);
        zv_ucs_piece_end(&piece);
      }
      break;
    case WAP_SCHEDULE_BARS_CDF:
      path = ask_export_path();
      if (!path.empty()) wap_export_bars_cdf(def, ss, count, path.c_str());
      break;
    case WAP_SCHEDULE_NETS_CDF:
      path = ask_export_path();
      if (!path.empty()) {
        if (wap_auto_check_enabled(2)) wap_check_reinforcement(WAP_CHECK_NETS | WAP_CHECK_BOX);
        wap_export_nets_cdf(def, &ss, count, path.c_str());
      }
      break;
    default: break;
  }
  acedSSFree(ss.w);
}

}  // namespace

int qvwnetstaat() {
  CAcModuleResourceOverride resources;
  CZvCommandScope scope;
  WapUnlockedLayers unlocked;
  std::wstring path = from_arguments();
  if (path.empty()) path = from_dialog();
  OutputDefinition def;
  if (!path.empty() && wap_output_definition_read(path.c_str(), &def) == 0) {
    if (def.kind == WAP_SCHEDULE_UNKNOWN) {
      const wchar_t* text = def.kindText[0] ? def.kindText : L"--";
      zv_ads_message(ZV_MB_OK, 7, kMsgTitle, ZV_T_NONE, nullptr, kMsgUnknown, ZV_T_STRING, text, kMsgKinds,
                     ZV_T_NONE, nullptr, 0);
    } else {
      run(def);
    }
  }
  acedRetVoid();
  return 0;
}
