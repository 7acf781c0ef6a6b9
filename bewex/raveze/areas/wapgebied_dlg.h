// CWapGebiedDlg: the dialog of a reinforcement area (template 152). For
// each direction it shows the section text, the optimisation preference
// with spacing and diameters, and, live, the bars the section catalogue
// chooses for them. The caller assigns the area into m_area before DoModal
// and takes it back after IDOK.
#pragma once
#include "mfc/afxwin.h"
#include "raveze/areas/wap_wapgebied.h"

enum {
  IDD_WAP_WAPGEBIED = 152,
  IDC_WAP_MAIN_SECTION = 1247,
  IDC_WAP_DIST_SECTION = 1248,
  IDC_WAP_MAIN_OPTIMISE = 1237,
  IDC_WAP_DIST_OPTIMISE = 1238,
  IDC_WAP_MAIN_SPACING = 1249,
  IDC_WAP_DIST_SPACING = 1250,
  IDC_WAP_MAIN_DIAM1 = 1251,
  IDC_WAP_DIST_DIAM1 = 1253,
  IDC_WAP_MAIN_DIAM2 = 1252,
  IDC_WAP_DIST_DIAM2 = 1210,
  IDC_WAP_MAIN_LABEL = 1245,
  IDC_WAP_DIST_LABEL = 1246,
};

class CWapGebiedDlg : public CDialog {
 public:
  explicit CWapGebiedDlg(CWnd* parent = nullptr);

  CWapGebied m_area;  // the area shown and, after OK, edited

  // The label of a direction (0 main, 1 distribution): the chooser's bars
  // for the section text and the preference as the controls show them.
  void ComputeLabel(int direction);

 protected:
  BOOL OnInitDialog() override;
  // Takes the controls into m_area (texts cut to 80 characters) and
  // closes with OK.
  void OnOK() override;
  afx_msg void OnMainChanged();
  afx_msg void OnDistributionChanged();
  afx_msg void OnMainOptimise();
  afx_msg void OnDistributionOptimise();
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()

 private:
  // Enables a direction's spacing and diameters while its check box is on.
  void ApplyEnabling(int direction);
};

// The bar label for a chooser's result: message 10/37 (10/173 in other
// units) with diameter 1, diameter 2, spacing and area when there is a
// second diameter, else 10/38 (10/174) with diameter 1, spacing and area;
// message 10/34 when no spacing was chosen.
void wap_wapgebied_label(double spacing, double area, double diameter1, double diameter2,
                         wchar_t* out, size_t size);
