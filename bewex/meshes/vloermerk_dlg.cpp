// CVloerMerk and the module's floor-mark values (vloermerk_dlg.h).
#include "meshes/vloermerk_dlg.h"

#include <cwchar>

#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_appman.h"
#include "zv_ini.h"

// The module's values start as an empty mark, thickness 100, level "Peil" and loaded false;
// load_values replaces them from the settings file the first time the dialog opens.
FloorMarkValues g_wap_floor_mark = {L"", 100, L"Peil", false};

// Resets loaded to false as well, so the next OnInitDialog reads the settings file again rather
// than keeping values typed earlier.
void wap_floor_mark_forget() { g_wap_floor_mark = {L"", 100, L"Peil", false}; }

namespace {

// Caption number of the dialog (section 3).
enum { kMsgCaption = 8 };

// The control's text cut to the field.
void take_text(CDialog& dlg, int id, wchar_t (&out)[WAP_FLOOR_TEXT_MAX + 1]) {
  CString text;
  dlg.GetDlgItemText(id, text);
  // Copies at most 31 characters and always terminates, so a longer control text is cut rather
  // than refused.
  wcsncpy_s(out, WAP_FLOOR_TEXT_MAX + 1, static_cast<const wchar_t*>(text), WAP_FLOOR_TEXT_MAX);
}

// The settings file's values, once after the module was loaded; a missing
// item keeps the initial value.
void load_values() {
  FloorMarkValues& v = g_wap_floor_mark;
  // Set before any read, so a settings file without these items is not asked again until
  // wap_floor_mark_forget.
  if (v.loaded) return;
  v.loaded = true;
  const wchar_t* ini = wap_settings_ini();
  wchar_t text[ZV_NAME_LEN];
  // The buffer holds the current mark beforehand; only a return of 0 copies the read text back,
  // cut to 31 characters, since text is ZV_NAME_LEN wide.
  wcscpy(text, v.mark);
  if (zv_get_ini(ini, L"Netten", L"StandaardVloermerk", ZV_T_STRING, text) == 0)
    wcsncpy_s(v.mark, WAP_FLOOR_TEXT_MAX + 1, text, WAP_FLOOR_TEXT_MAX);
  // Read into a local, so a failed read leaves the module's thickness as it was.
  int32_t thickness = v.thickness;
  if (zv_get_ini(ini, L"Netten", L"StandaardVloerdikte", ZV_T_SHORT, &thickness) == 0) v.thickness = thickness;
  wcscpy(text, v.level);
  if (zv_get_ini(ini, L"Netten", L"StandaardVloerPeil", ZV_T_STRING, text) == 0)
    wcsncpy_s(v.level, WAP_FLOOR_TEXT_MAX + 1, text, WAP_FLOOR_TEXT_MAX);
}

}  // namespace

BEGIN_MESSAGE_MAP(CVloerMerk, CDialog)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CVloerMerk::CVloerMerk(CWnd* parent) : CDialog(IDD_WAP_VLOERMERK, parent), m_thickness(100) {
  // Both texts stay empty until OnInitDialog copies the module's values in.
  m_level[0] = 0;
  m_mark[0] = 0;
}

CVloerMerk::~CVloerMerk() = default;

// No values are exchanged here; OnInitDialog and OnOK set and read the three controls themselves.
void CVloerMerk::DoDataExchange(CDataExchange* dx) { CDialog::DoDataExchange(dx); }

BOOL CVloerMerk::OnInitDialog() {
  CDialog::OnInitDialog();
  wchar_t caption[256];
  wap_dialog_text(kMsgCaption, caption);
  SetWindowText(caption);
  SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(150)), TRUE);
  // Loaded before the copy below, so the first open shows the settings file's values and later
  // opens show the values last confirmed.
  load_values();
  wcscpy(m_mark, g_wap_floor_mark.mark);
  m_thickness = g_wap_floor_mark.thickness;
  wcscpy(m_level, g_wap_floor_mark.level);
  SetDlgItemText(IDC_VLOERMERK_MARK, m_mark);
  wchar_t number[32];
  swprintf(number, 32, L"%d", m_thickness);
  SetDlgItemText(IDC_VLOERMERK_THICKNESS, number);
  SetDlgItemText(IDC_VLOERMERK_LEVEL, m_level);
  return TRUE;
}

void CVloerMerk::OnOK() {
  FloorMarkValues& v = g_wap_floor_mark;
  take_text(*this, IDC_VLOERMERK_MARK, v.mark);
  take_text(*this, IDC_VLOERMERK_LEVEL, v.level);
  CString text;
  GetDlgItemText(IDC_VLOERMERK_THICKNESS, text);
  // _wtoi reads leading digits only: "12cm" gives 12, "abc" or an empty field gives 0.
  v.thickness = _wtoi(text);
  // The members mirror the values just stored, so after IDOK the caller reads the same data the
  // module now keeps.
  wcscpy(m_mark, v.mark);
  m_thickness = v.thickness;
  wcscpy(m_level, v.level);
  CDialog::OnOK();
}

BOOL CVloerMerk::OnHelpInfo(HELPINFO* info) {
  // Help is only opened while the application handle exists; the base handler runs either way.
  if (g_wap_app) zv_app_help(g_wap_app, 0, WAP_HELP_FILE_BEWEX);
  return CDialog::OnHelpInfo(info);
}
