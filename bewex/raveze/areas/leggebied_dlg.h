// CLegGebiedDlg: the dialog in which the user sets a laying area's layers,
// main direction, materials and side (template 153). The caller assigns
// the area into m_area before DoModal and takes it back after IDOK; Cancel
// leaves m_area as assigned.
#pragma once
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
#include "raveze/areas/wap_leggebied.h"

// Template and control ids of the laying-area dialog.
enum {
  IDD_WAP_LEGGEBIED = 153,
  IDC_LEG_MAIN_LAYER = 1227,
  IDC_LEG_DISTRIBUTION_LAYER = 1228,
  IDC_LEG_DIRECTION = 1229,
  IDC_LEG_DIRECTION_SPIN = 1038,
  IDC_LEG_CONCRETE = 1230,
  IDC_LEG_STEEL = 1231,
  IDC_LEG_ENVIRONMENT = 1232,
  IDC_LEG_STOREY = 1211,
  IDC_LEG_THICKNESS = 1212,
  IDC_LEG_LEVEL = 1213,
  IDC_AREA_BOTTOM = 1225,
  IDC_AREA_TOP = 1226,
};

class CLegGebiedDlg : public CDialog {
 public:
  explicit CLegGebiedDlg(CWnd* parent = nullptr);

  CLegGebied m_area;  // the area shown and, after OK, edited

 protected:
  // Binds the lists and the up-down control; no values are exchanged.
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // Takes the controls into m_area. Main and distribution layers that are
  // not adjacent are refused (message box 10/51 + 10/9, focus to the main
  // layer list) and the dialog stays open.
  void OnOK() override;
  // The chosen layer becomes the area's; the other list is filled again
  // without it.
  afx_msg void OnSelendokMainLayer();
  afx_msg void OnSelendokDistributionLayer();
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()

 private:
  CComboBox m_mainList, m_distributionList;
  CComboBox m_choices[3];  // concrete, steel, environment
  CSpinButtonCtrl m_spin;
  // Fills a layer list with 1 to 4 without `without`, selecting `value`
  // (the first entry when it is not listed).
  void FillLayers(CComboBox& list, int32_t without, int32_t value);
};
