// CWapLib: the library dialog of qvwwaplib (template 171). It lists the
// entries of the open project file, takes a name typed or chosen, and ends
// with the action the user asked for; the command does the work:
//
//   CWapLib dlg;
//   wcscpy(dlg.m_handle, handle);     // the open PROJDATA.INI
//   dlg.m_position = index;           // [Wapeningsbibliotheek] Index
//   switch (dlg.DoModal()) {
//     case IDOK: insert dlg.m_name ...            // "Invoegen"
//     case IDC_WAPLIB_STORE: store dlg.m_name ... // "Opnemen", then again
//     default: end                                 // "Einde"
//   }
//
// Removing an entry happens in the dialog itself, after a question.
#pragma once
#include <cstdint>

#include "reinforcement/wap_lib.h"
#include "mfc/afxwin.h"
#include "zv_ini.h"

// Template and control ids of the library dialog.
enum {
  IDD_WAP_LIB = 171,
  IDC_WAPLIB_LIST = 1213,
  IDC_WAPLIB_NAME = 1416,
  IDC_WAPLIB_LIST_LABEL = 1417,
  IDC_WAPLIB_NAME_LABEL = 1418,
  IDC_WAPLIB_STORE = 1116,
  IDC_WAPLIB_REMOVE = 3,
};

class CWapLib : public CDialog {
 public:
  explicit CWapLib(CWnd* parent = nullptr);
  ~CWapLib() override;

  wchar_t m_name[WAP_LIB_NAME_LEN];      // the entry name typed or chosen
  int32_t m_position;                    // list position of the chosen entry
  wchar_t m_handle[ZV_INI_HANDLE_LEN];   // the open PROJDATA.INI
  CEdit m_nameField;
  CListBox m_list;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // Caption, texts and the entries of the file; the entry at the list
  // position selected and its name shown. TRUE.
  BOOL OnInitDialog() override;
  // "Invoegen": ends with IDOK when the entry exists, otherwise says so.
  void OnOK() override;
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  // "Opnemen": ends with IDC_WAPLIB_STORE, after asking whether an entry of
  // that name is to be replaced.
  afx_msg void OnOpnemen();
  afx_msg void OnSelchangeLijst();
  // "Verwijderen": removes the entry after a question; the dialog stays.
  afx_msg void OnVerwijderen();
  DECLARE_MESSAGE_MAP()

 private:
  // Reads the name field into m_name. True when the name can be used;
  // otherwise the user was told and the field is selected.
  bool TakeName();
  // Selects the whole name field and gives it the focus.
  void FocusName();
  // Enables or disables the list, "Invoegen" and "Verwijderen".
  void EnableEntries(bool on);
};
