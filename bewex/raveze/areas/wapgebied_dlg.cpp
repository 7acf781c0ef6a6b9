// CWapGebiedDlg, the reinforcement-area dialog (wapgebied_dlg.h).
#include "raveze/areas/wapgebied_dlg.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "platform/wfmt.h"
#include "raveze/raveze_dlg.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_app.h"
#include "win32/crt.h"
#include "zv_appman.h"
#include "zv_catalog.h"

namespace {

// Each entry pairs a control id with a number handed to wap_raveze_dialog_init. This includes the
// optimise check boxes (1237, 1238), the two bar labels (1245, 1246), the side radio buttons
// (1225, 1226), OK and Cancel.
const WapDlgLabel kLabels[] = {{1233, 27}, {1234, 28}, {1235, 29}, {1236, 29}, {1237, 30},
                               {1238, 30}, {1239, 31}, {1240, 31}, {1241, 32}, {1243, 32},
                               {1242, 33}, {1244, 33}, {1245, 34}, {1246, 34}, {1225, 35},
                               {1226, 36}, {IDOK, 1},  {IDCANCEL, 2}};

// The controls of one direction.
struct DirectionIds {
  int section, optimise, spacing, diameter1, diameter2, label;
};
// Index 0 is the main direction and index 1 the distribution direction, which is the `direction`
// argument of ApplyEnabling and ComputeLabel.
const DirectionIds kIds[2] = {
    {IDC_WAP_MAIN_SECTION, IDC_WAP_MAIN_OPTIMISE, IDC_WAP_MAIN_SPACING, IDC_WAP_MAIN_DIAM1,
     IDC_WAP_MAIN_DIAM2, IDC_WAP_MAIN_LABEL},
    {IDC_WAP_DIST_SECTION, IDC_WAP_DIST_OPTIMISE, IDC_WAP_DIST_SPACING, IDC_WAP_DIST_DIAM1,
     IDC_WAP_DIST_DIAM2, IDC_WAP_DIST_LABEL}};

double real_of(CDialog& dlg, int id) {
  CString text;
  dlg.GetDlgItemText(id, text);
  // _wtof yields 0 for empty or non-numeric text, so a blank field counts as 0.
  return _wtof(text);
}

void show_real(CDialog& dlg, int id, const wchar_t* format, double value) {
  wchar_t text[64];
  swprintf_s(text, 64, format, value);
  dlg.SetDlgItemText(id, text);
}

}  // namespace

void wap_wapgebied_label(double spacing, double area, double diameter1, double diameter2,
                         wchar_t* out, size_t size) {
  // A spacing below 1e-6 means the chooser picked nothing, so only message 10/34 is shown.
  if (spacing < 1e-6) {
    // Nothing chosen (no section, or less than the chooser takes).
    zv_get_message(out, size, 10, 34, ZV_T_NONE, nullptr);
    return;
  }
  bool units = std::fabs(wap_raveze_unit() - 1.0) < 1e-9;
  bool pair = diameter2 > 1e-6;
  wchar_t format[256];
  // For example, unit 1.0 with diameter2 0 selects 10/38, which gets three values: diameter 1,
  // spacing and area.
  zv_get_message(format, 10, pair ? (units ? 37 : 173) : (units ? 38 : 174), ZV_T_NONE, nullptr);
  std::wstring text;
  if (pair) {
    const ArvFmtArg args[] = {ArvFmtArg::ofDouble(diameter1), ArvFmtArg::ofDouble(diameter2),
                              ArvFmtArg::ofDouble(spacing), ArvFmtArg::ofDouble(area)};
    text = arv_format_checked(format, args, 4);
  } else {
    const ArvFmtArg args[] = {ArvFmtArg::ofDouble(diameter1), ArvFmtArg::ofDouble(spacing),
                              ArvFmtArg::ofDouble(area)};
    text = arv_format_checked(format, args, 3);
  }
  // A label longer than size minus 1 characters is cut to fit out.
  wcsncpy_s(out, size, text.c_str(), size - 1);
}

// Leaving any of a direction's four edit fields recomputes only that direction's label.
BEGIN_MESSAGE_MAP(CWapGebiedDlg, CDialog)
  ON_EN_KILLFOCUS(IDC_WAP_MAIN_SECTION, OnMainChanged)
  ON_EN_KILLFOCUS(IDC_WAP_MAIN_SPACING, OnMainChanged)
  ON_EN_KILLFOCUS(IDC_WAP_MAIN_DIAM1, OnMainChanged)
  ON_EN_KILLFOCUS(IDC_WAP_MAIN_DIAM2, OnMainChanged)
  ON_EN_KILLFOCUS(IDC_WAP_DIST_SECTION, OnDistributionChanged)
  ON_EN_KILLFOCUS(IDC_WAP_DIST_SPACING, OnDistributionChanged)
  ON_EN_KILLFOCUS(IDC_WAP_DIST_DIAM1, OnDistributionChanged)
  ON_EN_KILLFOCUS(IDC_WAP_DIST_DIAM2, OnDistributionChanged)
  ON_BN_CLICKED(IDC_WAP_MAIN_OPTIMISE, OnMainOptimise)
  ON_BN_CLICKED(IDC_WAP_DIST_OPTIMISE, OnDistributionOptimise)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CWapGebiedDlg::CWapGebiedDlg(CWnd* parent) : CDialog(IDD_WAP_WAPGEBIED, parent) {}

void CWapGebiedDlg::ApplyEnabling(int direction) {
  const DirectionIds& d = kIds[direction];
  // Spacing and diameters are disabled while the check box is off; a missing control is skipped.
  BOOL on = IsDlgButtonChecked(d.optimise) == BST_CHECKED;
  for (int id : {d.spacing, d.diameter1, d.diameter2})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}

// Reads the controls rather than m_area, so the label reflects edits not yet taken by OK. The
// section is cut to WAP_AREA_TEXT_LEN. wap_section_choose may overwrite spacing, area and
// diameters through their pointers, and the label shows those results.
void CWapGebiedDlg::ComputeLabel(int direction) {
  const DirectionIds& d = kIds[direction];
  CString text;
  GetDlgItemText(d.section, text);
  wchar_t section[WAP_AREA_TEXT_LEN];
  wap_area_text_copy(section, text);
  int32_t optimise = IsDlgButtonChecked(d.optimise) == BST_CHECKED ? 1 : 0;
  double spacing = real_of(*this, d.spacing);
  double diameter1 = real_of(*this, d.diameter1);
  double diameter2 = real_of(*this, d.diameter2);
  double area = 0.0;
  wap_section_choose(section, optimise, &spacing, &area, &diameter1, &diameter2);
  wchar_t label[256];
  wap_wapgebied_label(spacing, area, diameter1, diameter2, label, 256);
  SetDlgItemText(d.label, label);
}

BOOL CWapGebiedDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  wap_raveze_dialog_init(*this, 15, kLabels);
  const wchar_t* spacingFormat = wap_wapgebied_spacing_format();
  const wchar_t* sections[2] = {m_area.m_mainSection, m_area.m_distributionSection};
  const int32_t optimise[2] = {m_area.m_mainOptimise, m_area.m_distributionOptimise};
  const double values[2][3] = {
      {m_area.m_mainSpacing, m_area.m_mainDiameter1, m_area.m_mainDiameter2},
      {m_area.m_distributionSpacing, m_area.m_distributionDiameter1, m_area.m_distributionDiameter2}};
  for (int k = 0; k < 2; ++k) {
    const DirectionIds& d = kIds[k];
    // Limiting typed text to WAP_AREA_TEXT_LEN minus 1 keeps it within the area's section field.
    if (CWnd* w = GetDlgItem(d.section)) w->SendMessage(EM_LIMITTEXT, WAP_AREA_TEXT_LEN - 1);
    SetDlgItemText(d.section, sections[k]);
    CheckDlgButton(d.optimise, optimise[k] ? BST_CHECKED : BST_UNCHECKED);
    ApplyEnabling(k);
    show_real(*this, d.spacing, spacingFormat, values[k][0]);
    show_real(*this, d.diameter1, L"%.0lf", values[k][1]);
    show_real(*this, d.diameter2, L"%.0lf", values[k][2]);
  }
  // The labels are computed only after every control is filled, because ComputeLabel reads the
  // controls.
  ComputeLabel(0);
  ComputeLabel(1);
  // Only flags exactly equal to WAP_FLAG_BOTTOM check 1225; any other value checks 1226.
  CheckRadioButton(1225, 1226, m_area.m_flags == WAP_FLAG_BOTTOM ? 1225 : 1226);
  return TRUE;
}

void CWapGebiedDlg::OnMainChanged() { ComputeLabel(0); }
void CWapGebiedDlg::OnDistributionChanged() { ComputeLabel(1); }
void CWapGebiedDlg::OnMainOptimise() {
  // Enabling comes first so the label is computed with the check box state just clicked.
  ApplyEnabling(0);
  ComputeLabel(0);
}
void CWapGebiedDlg::OnDistributionOptimise() {
  ApplyEnabling(1);
  ComputeLabel(1);
}

void CWapGebiedDlg::OnOK() {
  CString text;
  GetDlgItemText(IDC_WAP_MAIN_SECTION, text);
  wap_area_text_copy(m_area.m_mainSection, text);
  GetDlgItemText(IDC_WAP_DIST_SECTION, text);
  wap_area_text_copy(m_area.m_distributionSection, text);
  m_area.m_mainOptimise = IsDlgButtonChecked(IDC_WAP_MAIN_OPTIMISE) == BST_CHECKED ? 1 : 0;
  m_area.m_distributionOptimise = IsDlgButtonChecked(IDC_WAP_DIST_OPTIMISE) == BST_CHECKED ? 1 : 0;
  m_area.m_mainSpacing = real_of(*this, IDC_WAP_MAIN_SPACING);
  m_area.m_mainDiameter1 = real_of(*this, IDC_WAP_MAIN_DIAM1);
  m_area.m_mainDiameter2 = real_of(*this, IDC_WAP_MAIN_DIAM2);
  m_area.m_distributionSpacing = real_of(*this, IDC_WAP_DIST_SPACING);
  m_area.m_distributionDiameter1 = real_of(*this, IDC_WAP_DIST_DIAM1);
  m_area.m_distributionDiameter2 = real_of(*this, IDC_WAP_DIST_DIAM2);
  // 1225 checked means bottom; otherwise top.
  m_area.m_flags = IsDlgButtonChecked(1225) == BST_CHECKED ? WAP_FLAG_BOTTOM : WAP_FLAG_TOP;
  // The base OnOK is called last, so m_area is complete when the dialog ends.
  CDialog::OnOK();
}

BOOL CWapGebiedDlg::OnHelpInfo(HELPINFO* info) {
  // Help is shown only when g_wap_app is set; the message is passed to the base either way.
  if (g_wap_app) zv_app_help(g_wap_app, 0, WAP_HELP_FILE_RAVEZE);
  return CDialog::OnHelpInfo(info);
}
