// CProjDataDlg: the dialog of qvwtekgeg in which the user edits the
// drawing's project data (template 151). The caller loads the record into
// m_data before DoModal and saves it after IDOK; Cancel leaves the record
// as loaded.
#pragma once
#include "mfc/afxwin.h"
#include "raveze/wap_projdata.h"

// Template and control ids of the project data dialog.
enum {
  IDD_WAP_PROJDATA = 151,
  IDC_PROJDATA_PROJECT = 1203,
  IDC_PROJDATA_PRODUCTION = 1204,
  IDC_PROJDATA_DESCRIPTION = 1205,
  IDC_PROJDATA_PART = 1206,
  IDC_PROJDATA_DRAWING = 1207,
  IDC_PROJDATA_MAX_LENGTH = 1208,
  IDC_PROJDATA_MAX_WEIGHT = 1209,
  IDC_PROJDATA_FULL_AUTO = 1266,
  IDC_PROJDATA_HALF_AUTO = 1267,
  IDC_PROJDATA_SKEW = 1268,
};

class CProjDataDlg : public CDialog {
 public:
  explicit CProjDataDlg(CWnd* parent = nullptr);

  CProjData m_data;  // the record shown and, after OK, edited

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // Takes the controls into m_data: numbers as the integer value of their
  // texts, the texts cut to PROJDATA_INPUT_LEN characters, the limits as
  // reals; then closes with OK.
  void OnOK() override;
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()
};
