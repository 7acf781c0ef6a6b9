// CVrachtDlg, the load dialog of qvwvrind (vracht_dlg.h).
#include "raveze/vracht_dlg.h"

#include <cwchar>

#include "raveze/raveze_dlg.h"
#include "shell/wap_app.h"
#include "win32/crt.h"
#include "zv_catalog.h"

namespace {

// This value is shared by every CVrachtDlg of the module, and OnOK overwrites it on each
// confirmation, new or existing load alike.
wchar_t g_last[WAP_LOAD_TEXT_LEN] = L"";  // proposal for the next new load

// Labels of section 2.
const WapDlgLabel kLabels[] = {{1454, 60}, {1455, 61}, {1456, 62}, {IDCANCEL, 1}};

}  // namespace

const wchar_t* wap_vracht_last_number() { return g_last; }
void wap_vracht_forget() { g_last[0] = L'\0'; }

BEGIN_MESSAGE_MAP(CVrachtDlg, CDialog)
END_MESSAGE_MAP()

CVrachtDlg::CVrachtDlg(CWnd* parent)
    : CDialog(IDD_WAP_VRACHT, parent), m_showFrames(1), m_mode(WAP_LOAD_NEW), m_batchId{}, m_loadNumber{} {}

BOOL CVrachtDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Caption 23 and labels from section 2, not the default section 10.
  wap_raveze_dialog_init(*this, 23, kLabels, 2);
  // Typing is limited to 80 characters, the room OnOK copies into m_loadNumber and g_last.
  if (CWnd* number = GetDlgItem(IDC_VRACHT_NUMBER)) number->SendMessage(EM_LIMITTEXT, WAP_LOAD_TEXT_LEN - 1);
  if (CWnd* batch = GetDlgItem(IDC_VRACHT_BATCH)) batch->SendMessage(EM_SETREADONLY, TRUE);
  if (m_mode == WAP_LOAD_EXISTING) {
    SetDlgItemText(IDC_VRACHT_NUMBER, m_loadNumber);
    SetDlgItemText(IDC_VRACHT_BATCH, m_batchId);
  } else {
    SetDlgItemText(IDC_VRACHT_NUMBER, g_last);
    // A new load has no batch yet and shows two dashes.
    SetDlgItemText(IDC_VRACHT_BATCH, L"--");
  }
  // The box is checked to hide, so it is the inverse of m_showFrames.
  CheckDlgButton(IDC_VRACHT_HIDE, m_showFrames ? BST_UNCHECKED : BST_CHECKED);
  GotoDlgCtrl(GetDlgItem(IDC_VRACHT_NUMBER));
  return FALSE;  // the focus was set here
}

void CVrachtDlg::OnOK() {
  CString text;
  GetDlgItemText(IDC_VRACHT_NUMBER, text);
  wcsncpy_s(m_loadNumber, WAP_LOAD_TEXT_LEN, text, WAP_LOAD_TEXT_LEN - 1);
  wcsncpy_s(g_last, WAP_LOAD_TEXT_LEN, m_loadNumber, WAP_LOAD_TEXT_LEN - 1);
  m_showFrames = IsDlgButtonChecked(IDC_VRACHT_HIDE) == BST_CHECKED ? 0 : 1;
  // No data exchange is defined here, so CDialog::OnOK only closes with IDOK.
  CDialog::OnOK();
}
