// CWapLib, the library dialog of qvwwaplib (wap_lib_dlg.h).
#include "reinforcement/wap_lib_dlg.h"

#include <cwchar>

#include "shell/wap_app.h"
#include "win32/crt.h"
#include "zv_appman.h"
#include "zv_catalog.h"
#include "zv_msgbox.h"
#include "zv_string.h"

namespace {

// Catalogue section of the library's texts, and its numbers.
enum {
  kTexts = 12,
  kMsgHead = 47,        // first line of the library's message boxes
  kMsgNoName = 15,
  kMsgReplace = 16,
  kMsgChooseListed = 17,
  kMsgNotFound = 18,
  kMsgRemove = 22,
  kMsgRemoveCaption = 23,
  kMsgListLabel = 24,   // 24..29: the labels and buttons
  kMsgReplaceCaption = 42,
  kMsgBadName = 55,
  kDialogCaption = 19,  // section 3
};

// Message text of section 12, formatted with the name when given.
void text(int number, const wchar_t* name, wchar_t (&out)[ZV_MB_MSG_LEN * 2]) {
  // The type flag tells the formatter whether a string follows, so a null name asks for the text
  // without a parameter.
  zv_get_message(out, kTexts, number, name ? ZV_T_STRING : ZV_T_NONE, name);
}

}  // namespace

BEGIN_MESSAGE_MAP(CWapLib, CDialog)
  ON_WM_HELPINFO()
  ON_BN_CLICKED(IDC_WAPLIB_STORE, OnOpnemen)
  ON_LBN_SELCHANGE(IDC_WAPLIB_LIST, OnSelchangeLijst)
  ON_BN_CLICKED(IDC_WAPLIB_REMOVE, OnVerwijderen)
END_MESSAGE_MAP()

CWapLib::CWapLib(CWnd* parent) : CDialog(IDD_WAP_LIB, parent), m_position(0) {
  // Both strings start empty. The command writes the open file into m_handle and the stored Index
  // into m_position before DoModal; position 0 selects the first listed entry.
  m_name[0] = L'\0';
  m_handle[0] = L'\0';
}

CWapLib::~CWapLib() = default;

void CWapLib::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_WAPLIB_NAME, m_nameField);
  DDX_Control(dx, IDC_WAPLIB_LIST, m_list);
}

BOOL CWapLib::OnInitDialog() {
  CDialog::OnInitDialog();
  SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(150)), TRUE);
  wchar_t caption[256];
  wap_dialog_text(kDialogCaption, caption);
  SetWindowText(caption);
  // The order matches texts 24 to 29: the list label gets 24, the name label 25, Opnemen 26, IDOK
  // 27, Verwijderen 28 and IDCANCEL 29.
  const int ids[] = {IDC_WAPLIB_LIST_LABEL, IDC_WAPLIB_NAME_LABEL, IDC_WAPLIB_STORE, IDOK,
                     IDC_WAPLIB_REMOVE, IDCANCEL};
  for (int i = 0; i < 6; ++i) {
    wchar_t label[ZV_MB_MSG_LEN * 2];
    text(kMsgListLabel + i, nullptr, label);
    SetDlgItemText(ids[i], label);
  }

  m_list.ResetContent();
  std::vector<std::wstring> names;
  // When the file is not open, the list stays empty and only the list, Invoegen and Verwijderen
  // are disabled, so Opnemen can still be pressed.
  if (wap_lib_entry_names(m_handle, &names) == 1) {
    EnableEntries(false);
  } else {
    for (const std::wstring& name : names) m_list.AddString(name.c_str());
    // SetCurSel returns LB_ERR when the stored position is past the end, for example an Index of 5
    // with three entries left; then nothing is selected and the name field stays empty.
    if (m_list.SetCurSel(m_position) != LB_ERR) {
      CString chosen;
      m_list.GetText(m_position, chosen);
      SetDlgItemText(IDC_WAPLIB_NAME, chosen);
    }
  }
  // The field takes at most 80 characters, one fewer than m_name holds, so TakeName's copy always
  // fits with its terminator; the 70-character limit is checked later by wap_lib_check_name.
  m_nameField.LimitText(WAP_LIB_NAME_LEN - 1);
  return TRUE;
}

void CWapLib::EnableEntries(bool on) {
  m_list.EnableWindow(on ? TRUE : FALSE);
  if (CWnd* w = GetDlgItem(IDOK)) w->EnableWindow(on ? TRUE : FALSE);
  if (CWnd* w = GetDlgItem(IDC_WAPLIB_REMOVE)) w->EnableWindow(on ? TRUE : FALSE);
}

void CWapLib::FocusName() {
  m_nameField.SetSel(0, -1);
  GotoDlgCtrl(&m_nameField);
}

bool CWapLib::TakeName() {
  CString typed;
  GetDlgItemText(IDC_WAPLIB_NAME, typed);
  // The copy is cut at 80 characters and always terminated, and the check then trims m_name in
  // place, so a refused name is shown trimmed in the message.
  wcsncpy_s(m_name, WAP_LIB_NAME_LEN, static_cast<const wchar_t*>(typed), WAP_LIB_NAME_LEN - 1);
  switch (wap_lib_check_name(m_name)) {
    case 0:
      return true;
    case 1:
      zv_ads_message(ZV_MB_OK, kTexts, kMsgHead, ZV_T_NONE, nullptr, kMsgNoName, ZV_T_NONE,
                     nullptr, 0, ZV_T_NONE, nullptr, 0);
      break;
    default:
      zv_ads_message(ZV_MB_OK, kTexts, kMsgHead, ZV_T_NONE, nullptr, kMsgBadName, ZV_T_STRING,
                     m_name, 0, ZV_T_NONE, nullptr, 0);
      break;
  }
  FocusName();
  return false;
}

void CWapLib::OnOK() {
  if (!TakeName()) return;
  // The list row of an existing entry becomes m_position, so the command can keep it as the next
  // Index; a name missing from the list keeps the old position.
  if (wap_lib_entry_exists(m_handle, m_name)) {
    const int at = m_list.FindStringExact(-1, m_name);
    if (at != LB_ERR) m_position = at;
    EndDialog(IDOK);
    return;
  }
  zv_ads_message(ZV_MB_OK, kTexts, kMsgHead, ZV_T_NONE, nullptr, kMsgNotFound, ZV_T_STRING, m_name,
                 kMsgChooseListed, ZV_T_NONE, nullptr, 0);
  FocusName();
}

void CWapLib::OnOpnemen() {
  if (!TakeName()) return;
  if (wap_lib_entry_exists(m_handle, m_name)) {
    wchar_t question[ZV_MB_MSG_LEN * 2], caption[ZV_MB_MSG_LEN * 2];
    text(kMsgReplace, m_name, question);
    text(kMsgReplaceCaption, nullptr, caption);
    // Any answer but Yes leaves the dialog open with the name selected, and the stored entry is
    // not touched.
    if (MessageBox(question, caption, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
      FocusName();
      return;
    }
    // The old entry is replaced by the store once the new one is complete;
    // a selection given up keeps it.
    const int at = m_list.FindStringExact(-1, m_name);
    if (at != LB_ERR) m_position = at;
  } else {
    // A new entry is written after the existing ones, so its row will be the current count: with
    // four entries it becomes row 4.
    m_position = m_list.GetCount();
  }
  // The dialog result is a control id, which lets the command tell storing apart from inserting
  // (IDOK) and ending.
  EndDialog(IDC_WAPLIB_STORE);
}

void CWapLib::OnSelchangeLijst() {
  const int at = m_list.GetCurSel();
  if (at == LB_ERR) return;
  CString chosen;
  m_list.GetText(at, chosen);
  SetDlgItemText(IDC_WAPLIB_NAME, chosen);
  m_position = at;
}

void CWapLib::OnVerwijderen() {
  if (!TakeName()) return;
  wchar_t section[WAP_LIB_NAME_LEN + 16];
  // The buffer holds WAP_LIB_NAME_LEN + 16 = 97 characters, more than the header asks for.
  wap_lib_section(m_name, section, sizeof section / sizeof *section);
  if (!wap_lib_entry_exists(m_handle, m_name)) {
    zv_ads_message(ZV_MB_OK, kTexts, kMsgNotFound, ZV_T_STRING, m_name, kMsgChooseListed,
                   ZV_T_NONE, nullptr, 0, ZV_T_NONE, nullptr, 0);
    FocusName();
    return;
  }
  wchar_t question[ZV_MB_MSG_LEN * 2], caption[ZV_MB_MSG_LEN * 2];
  text(kMsgRemove, m_name, question);
  text(kMsgRemoveCaption, nullptr, caption);
  if (MessageBox(question, caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The row is looked up before the section is deleted, and the section goes from the file even
  // when the list has no such row.
  const int at = m_list.FindStringExact(-1, m_name);
  zv_del_ini_rubriek(m_handle, section);
  if (at == LB_ERR) return;
  m_list.DeleteString(at);
  const int count = m_list.GetCount();
  if (count == 0) {
    SetDlgItemText(IDC_WAPLIB_NAME, L"");
    m_position = 0;
    EnableEntries(false);
    return;
  }
  // After row 2 of three is deleted, count is 2 and at is 2, so row 1, the new last row, is
  // selected; otherwise the row that moved up into the freed place is selected.
  const int next = at < count ? at : count - 1;
  m_list.SetCurSel(next);
  // Called directly because selecting a row from code raises no change notification; it copies the
  // name into the field and updates m_position.
  OnSelchangeLijst();
}

BOOL CWapLib::OnHelpInfo(HELPINFO* info) {
  // Help is shown only while the application object exists; the base handler runs either way.
  if (g_wap_app) zv_app_help(g_wap_app, 0, WAP_HELP_FILE_BEWEX);
  return CDialog::OnHelpInfo(info);
}
