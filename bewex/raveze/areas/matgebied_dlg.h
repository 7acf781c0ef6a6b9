// CMatDlg: the dialog in which the user sets a roll-mat area's numbers,
// first-band offset, the two switches and its side and direction (template
// 158). The caller fills m_area, the reference point, the laying area's
// layer numbers and storey and the project numbers before DoModal and takes
// m_area back after IDOK; Cancel leaves m_area as assigned.
#pragma once
#include <cstdint>

#include "mfc/afxwin.h"
#include "raveze/areas/wap_matgebied.h"

// Template and control ids of the mat dialog.
enum {
  IDD_WAP_MATGEBIED = 158,
  IDC_MAT_UNIQUE = 1254,
  IDC_MAT_NUMBER = 1255,
  IDC_MAT_NAME = 1256,
  IDC_MAT_OFFSET = 1257,
  IDC_MAT_FROM_LEFT = 1258,
  IDC_MAT_ROLL_EITHER = 1259,
  IDC_MAT_TOP_MAIN = 1260,
  IDC_MAT_BOTTOM_MAIN = 1216,
  IDC_MAT_TOP_DIST = 1261,
  IDC_MAT_BOTTOM_DIST = 1217,
};

class CMatDlg : public CDialog {
 public:
  explicit CMatDlg(CWnd* parent = nullptr);

  Point3 m_reference;           // where the mat's laying area is looked up
  CMatGebied m_area;            // the mat shown and, after OK, edited
  wchar_t m_storey[12];         // storey of the laying area, cut to 11
  int32_t m_mainLayer;          // main layer number of the laying area
  int32_t m_distributionLayer;  // distribution layer number of the laying area
  double m_projectNumber;       // of the drawing's project data
  double m_productionNumber;
  int32_t m_new;                // 1 for a new mat (numbers proposed), 0 edit

  // Takes the laying area's layer numbers and storey (cut to 11).
  void TakeLayingArea(const CLegGebied& laying);

 protected:
  BOOL OnInitDialog() override;
  // Takes the controls into m_area. An offset outside [Min_Overstek,
  // Band_hoh - Min_Overstek] x Eenheid asks OK or Cancel (10/160 .. 10/162):
  // OK clamps it and closes, Cancel keeps the dialog open with the offset
  // selected.
  void OnOK() override;
  afx_msg void OnNumberChanged();
  afx_msg void OnTopChosen();
  afx_msg void OnBottomChosen();
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()

 private:
  // Looks up the laying area of the flags' side under the reference point
  // (with report) and takes its layers and storey when found; then
  // rebuilds the name.
  void SideChosen(uint32_t flags);
};

// Builds the mat's name from [RAVEZE Detailtekening] MatNaamFormaat: the
// placeholders <VOLGNUM> (unique number), <MERKNUM> (number), <WAPPOSITIE>
// (BovenWapSuffix or OnderWapSuffix, trimmed), <WAPLAAG> (the main or
// distribution layer number by the direction), <VERDIEPING>, <PROJNUM> and
// <PRODNUM> ("%.0lf"), cut to 16 characters, into out (WAP_AREA_TEXT_LEN).
void wap_mat_name_build(int32_t unique, int32_t number, uint32_t flags, int32_t mainLayer,
                        int32_t distributionLayer, const wchar_t* storey, double project,
                        double production, wchar_t* out);
