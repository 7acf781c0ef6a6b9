// CLegGebiedDlg, the laying-area dialog (leggebied_dlg.h).
#include "raveze/areas/leggebied_dlg.h"

#include <cstdlib>
#include <cwchar>

#include "raveze/raveze_dlg.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_appman.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_string.h"

namespace {

// Labels (message 10/n) of the controls.
const WapDlgLabel kLabels[] = {{1216, 10}, {1217, 11}, {1218, 12}, {1219, 13}, {1220, 14},
                         {1221, 15}, {1222, 16}, {1223, 17}, {1224, 18}, {IDC_AREA_BOTTOM, 19},
                         {IDC_AREA_TOP, 20},     {IDOK, 1},  {IDCANCEL, 2}};
// The choice lists and the [RAVEZE] items they offer.
struct Choice {
  // The combo box control id.
  int id;
  // The [RAVEZE] key whose comma-separated value fills that list.
  const wchar_t* item;
};
// The order matters: index 0 concrete, 1 steel, 2 environment must match m_choices and the values
// array in OnInitDialog.
const Choice kChoices[] = {{IDC_LEG_CONCRETE, L"BetonKwaliteit"},
                           {IDC_LEG_STEEL, L"StaalKwaliteit"},
                           {IDC_LEG_ENVIRONMENT, L"MilieuKlasse"}};
// Edit controls whose text length OnInitDialog limits to fit the area's text fields.
const int kEdits[] = {IDC_LEG_STOREY, IDC_LEG_THICKNESS, IDC_LEG_LEVEL};

// The control's text into an area field, cut to 80 characters.
void take_text(CDialog& dlg, int id, wchar_t* field) {
  CString text;
  dlg.GetDlgItemText(id, text);
  wap_area_text_copy(field, text);
}

// Fills a choice list from its [RAVEZE] item and selects the entry equal
// to value without regard to case (the first when none is).
void fill_choices(CComboBox* list, const wchar_t* item, const wchar_t* value) {
  list->ResetContent();
  wchar_t text[ZV_INI_VALUE_LEN] = L"";
  // A missing item leaves the list empty and returns before any selection is made.
  if (zv_get_ini(wap_settings_ini(), L"RAVEZE", item, ZV_T_STRING, text) != 0) return;
  wchar_t** parts = nullptr;
  int32_t n = 0;
  // The item is split on commas; for example "C20/25,C30/37" gives two entries in that order.
  zv_split_list(&parts, &n, text, L",");
  for (int32_t i = 0; i < n; ++i) list->AddString(parts[i]);
  // The split strings are freed once added; the list keeps its own copies of the texts.
  zv_strings_free(parts, n);
  // An empty value skips the search; -1 searches the whole list from the start, without regard to
  // case.
  int at = value[0] ? list->FindStringExact(-1, value) : CB_ERR;
  list->SetCurSel(at == CB_ERR ? 0 : at);
}

}  // namespace

BEGIN_MESSAGE_MAP(CLegGebiedDlg, CDialog)
  ON_CBN_SELENDOK(IDC_LEG_MAIN_LAYER, OnSelendokMainLayer)
  ON_CBN_SELENDOK(IDC_LEG_DISTRIBUTION_LAYER, OnSelendokDistributionLayer)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CLegGebiedDlg::CLegGebiedDlg(CWnd* parent) : CDialog(IDD_WAP_LEGGEBIED, parent) {}

void CLegGebiedDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_LEG_MAIN_LAYER, m_mainList);
  DDX_Control(dx, IDC_LEG_DISTRIBUTION_LAYER, m_distributionList);
  // Binds m_choices[i] to the control of kChoices[i], which keeps the two arrays in the same
  // order.
  for (size_t i = 0; i < 3; ++i) DDX_Control(dx, kChoices[i].id, m_choices[i]);
  DDX_Control(dx, IDC_LEG_DIRECTION_SPIN, m_spin);
}

// For example, without 2 and value 3 gives entries "1", "3", "4" with "3" selected; value 2 (the
// excluded one) or any value outside 1 to 4 selects "1".
void CLegGebiedDlg::FillLayers(CComboBox& list, int32_t without, int32_t value) {
  list.ResetContent();
  // Layers are numbered 1 to 4 only.
  for (int32_t n = 1; n <= 4; ++n) {
    if (n == without) continue;
    wchar_t text[8];
    swprintf_s(text, 8, L"%d", n);
    list.AddString(text);
  }
  wchar_t want[16];
  swprintf_s(want, 16, L"%d", value);
  int at = list.FindStringExact(-1, want);
  list.SetCurSel(at == CB_ERR ? 0 : at);
}

BOOL CLegGebiedDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  wap_raveze_dialog_init(*this, 12, kLabels);
  // Limited to one less than WAP_AREA_TEXT_LEN so typed text plus terminator fits the area's
  // fields.
  for (CComboBox& list : m_choices) list.LimitText(WAP_AREA_TEXT_LEN - 1);
  for (int id : kEdits)
    if (CWnd* w = GetDlgItem(id)) w->SendMessage(EM_LIMITTEXT, WPARAM(WAP_AREA_TEXT_LEN - 1));
  // Each list leaves out the other list's layer, so the two lists never offer the same number at
  // the same time.
  FillLayers(m_mainList, m_area.m_distributionLayer, m_area.m_mainLayer);
  FillLayers(m_distributionList, m_area.m_mainLayer, m_area.m_distributionLayer);

  // The direction in degrees; the arrows keep to 0 .. 360 in steps of 15.
  m_spin.SetBuddy(GetDlgItem(IDC_LEG_DIRECTION));
  m_spin.SetRange32(0, 360);
  // int() truncates: a direction of 37.8 puts the spin at 37, while the edit below shows the
  // rounded "38".
  m_spin.SetPos32(int(m_area.m_mainDirection));
  UDACCEL accel{1, 15};
  m_spin.SetAccel(1, &accel);
  wchar_t direction[64];
  swprintf_s(direction, 64, L"%.0lf", m_area.m_mainDirection);
  SetDlgItemText(IDC_LEG_DIRECTION, direction);

  const wchar_t* values[] = {m_area.m_concreteGrade, m_area.m_steelGrade,
                             m_area.m_environmentClass};
  for (size_t i = 0; i < 3; ++i) fill_choices(&m_choices[i], kChoices[i].item, values[i]);
  SetDlgItemText(IDC_LEG_STOREY, m_area.m_storey);
  SetDlgItemText(IDC_LEG_THICKNESS, m_area.m_floorThickness);
  SetDlgItemText(IDC_LEG_LEVEL, m_area.m_floorLevel);
  // Only flags exactly equal to WAP_FLAG_TOP select the top button; any other value shows bottom.
  CheckRadioButton(IDC_AREA_BOTTOM, IDC_AREA_TOP,
                   m_area.m_flags == WAP_FLAG_TOP ? IDC_AREA_TOP : IDC_AREA_BOTTOM);
  return TRUE;
}

void CLegGebiedDlg::OnSelendokMainLayer() {
  CString text;
  GetDlgItemText(IDC_LEG_MAIN_LAYER, text);
  // _wtoi of the list text; the distribution list is then rebuilt without this layer, keeping its
  // own value selected when still listed.
  m_area.m_mainLayer = _wtoi(text);
  FillLayers(m_distributionList, m_area.m_mainLayer, m_area.m_distributionLayer);
}

void CLegGebiedDlg::OnSelendokDistributionLayer() {
  CString text;
  GetDlgItemText(IDC_LEG_DISTRIBUTION_LAYER, text);
  // Same as the main list, the other way round.
  m_area.m_distributionLayer = _wtoi(text);
  FillLayers(m_mainList, m_area.m_distributionLayer, m_area.m_mainLayer);
}

void CLegGebiedDlg::OnOK() {
  CString text;
  GetDlgItemText(IDC_LEG_MAIN_LAYER, text);
  int32_t main = _wtoi(text);
  GetDlgItemText(IDC_LEG_DISTRIBUTION_LAYER, text);
  int32_t distribution = _wtoi(text);
  // Adjacent means one apart: 2 and 3 pass, 1 and 3 do not.
  bool adjacent = std::abs(main - distribution) == 1;
  // Only the layers depend on this test; every other field below is taken into m_area even when
  // the dialog then stays open.
  if (adjacent) {
    m_area.m_mainLayer = main;
    m_area.m_distributionLayer = distribution;
  }
  GetDlgItemText(IDC_LEG_DIRECTION, text);
  // _wtof of the edit text; the spin range bounds the arrows only, so a typed 400 or -15 is kept
  // as typed.
  m_area.m_mainDirection = _wtof(text);
  take_text(*this, IDC_LEG_CONCRETE, m_area.m_concreteGrade);
  take_text(*this, IDC_LEG_STEEL, m_area.m_steelGrade);
  take_text(*this, IDC_LEG_ENVIRONMENT, m_area.m_environmentClass);
  take_text(*this, IDC_LEG_STOREY, m_area.m_storey);
  take_text(*this, IDC_LEG_THICKNESS, m_area.m_floorThickness);
  take_text(*this, IDC_LEG_LEVEL, m_area.m_floorLevel);
  // Anything other than the top button checked, including none, gives WAP_FLAG_BOTTOM.
  m_area.m_flags = IsDlgButtonChecked(IDC_AREA_TOP) == BST_CHECKED ? WAP_FLAG_TOP : WAP_FLAG_BOTTOM;
  if (!adjacent) {
    zv_ads_message(ZV_MB_OK, 10, 51, ZV_T_NONE, nullptr, 9, ZV_T_NONE, nullptr, 0, ZV_T_NONE,
                   nullptr, MB_ICONWARNING);
    // Returning without CDialog::OnOK keeps the dialog open for another try.
    GotoDlgCtrl(GetDlgItem(IDC_LEG_MAIN_LAYER));
    return;
  }
  CDialog::OnOK();
}

BOOL CLegGebiedDlg::OnHelpInfo(HELPINFO* info) {
  if (g_wap_app) zv_app_help(g_wap_app, 0, WAP_HELP_FILE_RAVEZE);
  return CDialog::OnHelpInfo(info);
}
