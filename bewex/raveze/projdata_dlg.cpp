// CProjDataDlg, the project data dialog (projdata_dlg.h).
#include "raveze/projdata_dlg.h"

#include <cwchar>

#include "platform/wfmt.h"
#include "raveze/raveze_dlg.h"
#include "shell/wap_app.h"
#include "win32/crt.h"
#include "zv_appman.h"
#include "zv_catalog.h"

namespace {

// Static texts (message 10/n) and the edit limits of the dialog.
const WapDlgLabel kLabels[] = {{1269, 66}, {1270, 67}, {1271, 68},   {1272, 69},
                         {1273, 70}, {1321, 172}, {1266, 71}, {1267, 72},
                         {1268, 73}, {1274, 74}, {1275, 75},   {IDOK, 1}, {IDCANCEL, 2}};
const WapDlgLabel kLimits[] = {{IDC_PROJDATA_PROJECT, 10},
                         {IDC_PROJDATA_PRODUCTION, 10},
                         {IDC_PROJDATA_DRAWING, 81},
                         {IDC_PROJDATA_DESCRIPTION, 255},
                         {IDC_PROJDATA_PART, 255}};

void show_number(CDialog& dlg, int id, double value) {
  wchar_t text[64];
  swprintf_s(text, 64, L"%.0lf", value);
  dlg.SetDlgItemText(id, text);
}

// The control's text cut to PROJDATA_INPUT_LEN characters.
void take_text(CDialog& dlg, int id, wchar_t* out, size_t size) {
  CString text;
  dlg.GetDlgItemText(id, text);
  size_t n = size - 1 < size_t(PROJDATA_INPUT_LEN) ? size - 1 : size_t(PROJDATA_INPUT_LEN);
  wcsncpy_s(out, size, static_cast<const wchar_t*>(text), n);
}

// The integer value of the control's text, as a number of any size that
// fits the edit (the fraction of "12.7" is dropped).
double take_integer(CDialog& dlg, int id) {
  CString text;
  dlg.GetDlgItemText(id, text);
  return double(_wtoi64(text));
}

double take_real(CDialog& dlg, int id) {
  CString text;
  dlg.GetDlgItemText(id, text);
  return _wtof(text);
}

}  // namespace

BEGIN_MESSAGE_MAP(CProjDataDlg, CDialog)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CProjDataDlg::CProjDataDlg(CWnd* parent) : CDialog(IDD_WAP_PROJDATA, parent) {}

void CProjDataDlg::DoDataExchange(CDataExchange* dx) { CDialog::DoDataExchange(dx); }

BOOL CProjDataDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  wap_raveze_dialog_init(*this, 13, kLabels);
  for (const WapDlgLabel& l : kLimits)
    if (CWnd* edit = GetDlgItem(l.id)) edit->SendMessage(EM_LIMITTEXT, WPARAM(l.number));
  show_number(*this, IDC_PROJDATA_PROJECT, m_data.m_projectNumber);
  show_number(*this, IDC_PROJDATA_PRODUCTION, m_data.m_productionNumber);
  SetDlgItemText(IDC_PROJDATA_DRAWING, m_data.m_drawingNumber);
  SetDlgItemText(IDC_PROJDATA_DESCRIPTION, m_data.m_description);
  SetDlgItemText(IDC_PROJDATA_PART, m_data.m_part);
  CheckRadioButton(IDC_PROJDATA_FULL_AUTO, IDC_PROJDATA_HALF_AUTO,
                   m_data.m_machineKind == 1 ? IDC_PROJDATA_FULL_AUTO : IDC_PROJDATA_HALF_AUTO);
  CheckDlgButton(IDC_PROJDATA_SKEW, m_data.m_skewReduction ? BST_CHECKED : BST_UNCHECKED);
  show_number(*this, IDC_PROJDATA_MAX_LENGTH, m_data.m_maxBarLength);
  show_number(*this, IDC_PROJDATA_MAX_WEIGHT, m_data.m_maxWeight);
  return TRUE;
}

void CProjDataDlg::OnOK() {
  m_data.m_projectNumber = take_integer(*this, IDC_PROJDATA_PROJECT);
  m_data.m_productionNumber = take_integer(*this, IDC_PROJDATA_PRODUCTION);
  take_text(*this, IDC_PROJDATA_DRAWING, m_data.m_drawingNumber, PROJDATA_DRAWING_LEN);
  take_text(*this, IDC_PROJDATA_DESCRIPTION, m_data.m_description, PROJDATA_TEXT_LEN);
  take_text(*this, IDC_PROJDATA_PART, m_data.m_part, PROJDATA_TEXT_LEN);
  m_data.m_machineKind = IsDlgButtonChecked(IDC_PROJDATA_FULL_AUTO) == BST_CHECKED ? 1 : 2;
  m_data.m_skewReduction = IsDlgButtonChecked(IDC_PROJDATA_SKEW) == BST_CHECKED ? 1 : 0;
  m_data.m_maxBarLength = take_real(*this, IDC_PROJDATA_MAX_LENGTH);
  m_data.m_maxWeight = take_real(*this, IDC_PROJDATA_MAX_WEIGHT);
  CDialog::OnOK();
}

BOOL CProjDataDlg::OnHelpInfo(HELPINFO* info) {
  if (g_wap_app) zv_app_help(g_wap_app, 0, WAP_HELP_FILE_RAVEZE);
  return CDialog::OnHelpInfo(info);
}
