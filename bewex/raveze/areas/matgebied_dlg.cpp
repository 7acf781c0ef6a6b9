// CMatDlg, the roll-mat area dialog (matgebied_dlg.h).
#include "raveze/areas/matgebied_dlg.h"

#include <cstdlib>
#include <cwchar>

#include "raveze/areas/wap_leggebied.h"
#include "raveze/raveze_dlg.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_appman.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_string.h"

namespace {

// Pairs each control id with the message number of its label, applied by wap_raveze_dialog_init.
const WapDlgLabel kLabels[] = {{1262, 40},        {1263, 41},          {1264, 42},
                               {1265, 43},        {IDC_MAT_FROM_LEFT, 44},
                               {IDC_MAT_ROLL_EITHER, 45}, {IDC_MAT_TOP_MAIN, 46},
                               {IDC_MAT_BOTTOM_MAIN, 47}, {IDC_MAT_TOP_DIST, 48},
                               {IDC_MAT_BOTTOM_DIST, 49}, {IDOK, 1}, {IDCANCEL, 2}};

// The radio buttons and the flags they stand for.
struct Radio {
  int id;
  uint32_t flags;
};
// These flags must be the same values OnOK stores, since OnInitDialog checks the radio whose flags
// equal m_area.m_flags exactly; a value matching none leaves all four unchecked.
const Radio kRadios[] = {{IDC_MAT_TOP_MAIN, 6}, {IDC_MAT_TOP_DIST, 10},
                         {IDC_MAT_BOTTOM_MAIN, 5}, {IDC_MAT_BOTTOM_DIST, 9}};

// A text item of [RAVEZE Detailtekening] into out (size characters).
void detail_item(const wchar_t* item, wchar_t* out, size_t size) {
  // Emptied first, so out holds "" when neither the settings file nor the default gives the item.
  out[0] = L'\0';
  // The settings file's value wins; only a failed read falls back to zv_get_ini_default.
  if (zv_get_ini(wap_settings_ini(), L"RAVEZE Detailtekening", item, ZV_T_STRING, out, size) != 0)
    zv_get_ini_default(wap_settings_ini(), L"RAVEZE Detailtekening", item, ZV_T_STRING, out,
                       size);
}

double setting_real(const wchar_t* item) {
  // Preset to 0.0, which is returned when the item cannot be read, since the read's result is not
  // checked.
  double v = 0.0;
  zv_get_ini(wap_settings_ini(), L"RAVEZE Parameters", item, ZV_T_REAL, &v);
  return v;
}

}  // namespace

void wap_mat_name_build(int32_t unique, int32_t number, uint32_t flags, int32_t mainLayer,
                        int32_t distributionLayer, const wchar_t* storey, double project,
                        double production, wchar_t* out) {
  wchar_t text[121] = L"";
  detail_item(L"MatNaamFormaat", text, 121);
  // Each placeholder found in the format is replaced in turn; a format without it is left
  // unchanged there.
  zv_template_put_int(text, L"<VOLGNUM>", unique, nullptr);
  zv_template_put_int(text, L"<MERKNUM>", number, nullptr);
  wchar_t position[ZV_INI_VALUE_LEN] = L"";
  // The WAP_FLAG_TOP bit alone chooses the suffix item; every other flags value takes the bottom
  // suffix.
  detail_item(flags & WAP_FLAG_TOP ? L"BovenWapSuffix" : L"OnderWapSuffix", position,
              ZV_INI_VALUE_LEN);
  zv_trim(position);
  zv_template_put(text, L"<WAPPOSITIE>", position, 0, nullptr);
  // The WAP_FLAG_MAIN bit chooses the main layer; without it the distribution layer is put in.
  zv_template_put_int(text, L"<WAPLAAG>", flags & WAP_FLAG_MAIN ? mainLayer : distributionLayer,
                      nullptr);
  zv_template_put(text, L"<VERDIEPING>", storey, 0, nullptr);
  // Rounded with no decimals: a project number of 1234.6 is written as "1235".
  zv_template_put_real(text, L"<PROJNUM>", project, L"%.0lf");
  zv_template_put_real(text, L"<PRODNUM>", production, L"%.0lf");
  // The result is cut to 16 characters whatever the format yields, so a 20-character name keeps
  // only its first 16.
  text[16] = L'\0';
  wap_area_text_copy(out, text);
}

BEGIN_MESSAGE_MAP(CMatDlg, CDialog)
  ON_EN_KILLFOCUS(IDC_MAT_UNIQUE, OnNumberChanged)
  ON_EN_KILLFOCUS(IDC_MAT_NUMBER, OnNumberChanged)
  ON_BN_CLICKED(IDC_MAT_TOP_MAIN, OnTopChosen)
  ON_BN_CLICKED(IDC_MAT_TOP_DIST, OnTopChosen)
  ON_BN_CLICKED(IDC_MAT_BOTTOM_MAIN, OnBottomChosen)
  ON_BN_CLICKED(IDC_MAT_BOTTOM_DIST, OnBottomChosen)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CMatDlg::CMatDlg(CWnd* parent)
    : CDialog(IDD_WAP_MATGEBIED, parent),
      m_reference{},
      m_storey{},
      m_mainLayer(0),
      m_distributionLayer(0),
      m_projectNumber(0),
      m_productionNumber(0),
      m_new(0) {}

void CMatDlg::TakeLayingArea(const CLegGebied& laying) {
  m_mainLayer = laying.m_mainLayer;
  m_distributionLayer = laying.m_distributionLayer;
  // At most 11 characters plus the terminator fit m_storey[12].
  wcsncpy_s(m_storey, 12, laying.m_storey, 11);
}

BOOL CMatDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  wap_raveze_dialog_init(*this, 11, kLabels);
  // A new mat gets its proposed numbers before they are shown; an edited mat keeps its own.
  if (m_new) wap_mat_next_numbers(&m_area.m_uniqueNumber, &m_area.m_number);
  wchar_t text[64];
  swprintf_s(text, 64, L"%d", m_area.m_uniqueNumber);
  SetDlgItemText(IDC_MAT_UNIQUE, text);
  swprintf_s(text, 64, L"%d", m_area.m_number);
  SetDlgItemText(IDC_MAT_NUMBER, text);
  SetDlgItemText(IDC_MAT_NAME, m_area.m_name);
  swprintf_s(text, 64, wap_mat_offset_format(), m_area.m_offset);
  SetDlgItemText(IDC_MAT_OFFSET, text);
  CheckDlgButton(IDC_MAT_FROM_LEFT, m_area.m_offsetFromLeft ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_MAT_ROLL_EITHER, m_area.m_rollIndependent ? BST_CHECKED : BST_UNCHECKED);
  // Exactly one radio is checked only when m_flags equals one of the four table values.
  for (const Radio& r : kRadios)
    CheckDlgButton(r.id, r.flags == m_area.m_flags ? BST_CHECKED : BST_UNCHECKED);
  // A new mat's name is built from the proposed numbers; an edited mat shows its stored name until
  // a number or side changes.
  if (m_new) OnNumberChanged();
  return TRUE;
}

void CMatDlg::OnNumberChanged() {
  CString text;
  GetDlgItemText(IDC_MAT_UNIQUE, text);
  int32_t unique = _wtoi(text);
  GetDlgItemText(IDC_MAT_NUMBER, text);
  int32_t number = _wtoi(text);
  // Built from the controls, not m_area: the last checked radio in table order wins, and none
  // checked gives 0.
  uint32_t flags = 0;
  for (const Radio& r : kRadios)
    if (IsDlgButtonChecked(r.id) == BST_CHECKED) flags = r.flags;
  wchar_t name[WAP_AREA_TEXT_LEN];
  wap_mat_name_build(unique, number, flags, m_mainLayer, m_distributionLayer, m_storey,
                     m_projectNumber, m_productionNumber, name);
  SetDlgItemText(IDC_MAT_NAME, name);
}

void CMatDlg::SideChosen(uint32_t side) {
  // Clears only the top and bottom bits and sets the chosen one, so the direction bit is kept.
  m_area.m_flags = (m_area.m_flags & ~uint32_t(WAP_FLAG_TOP | WAP_FLAG_BOTTOM)) | side;
  CLegGebied laying;
  // The layers and storey are replaced only when the lookup succeeds; otherwise the previous
  // laying area's values stay and the name uses them.
  if (wap_mat_laying_area_layer(&m_area, &laying, m_reference, 1)) TakeLayingArea(laying);
  OnNumberChanged();
}

void CMatDlg::OnTopChosen() { SideChosen(WAP_FLAG_TOP); }
void CMatDlg::OnBottomChosen() { SideChosen(WAP_FLAG_BOTTOM); }

void CMatDlg::OnOK() {
  CString text;
  GetDlgItemText(IDC_MAT_OFFSET, text);
  double offset = _wtof(text);
  double unit = wap_raveze_unit();
  // Both bounds scale with the unit: Min_Overstek 25, Band_hoh 150 and unit 1 give the range 25 to
  // 125; unreadable items give 0 for both.
  double minimum = setting_real(L"Min_Overstek") * unit;
  double maximum = setting_real(L"Band_hoh") * unit - minimum;
  if (offset < minimum || offset > maximum) {
    wchar_t line[3][ZV_MB_MSG_LEN];
    zv_get_message(line[0], 10, 160, ZV_T_NONE, nullptr);
    zv_get_message(line[1], 10, 161, ZV_T_REAL, &minimum);
    zv_get_message(line[2], 10, 162, ZV_T_REAL, &maximum);
    // Any answer other than RTNORM counts as going back.
    if (zv_message_box(ZV_MB_OKCANCEL, line[0], line[1], line[2], MB_ICONINFORMATION) != RTNORM) {
      // The user goes back to the offset rather than accept the change.
      CWnd* edit = GetDlgItem(IDC_MAT_OFFSET);
      GotoDlgCtrl(edit);
      if (edit) edit->SendMessage(EM_SETSEL, 0, -1);
      return;
    }
    // With the range 25 to 125, an offset of 140 is stored as 125 and 10 as 25.
    if (offset < minimum) offset = minimum;
    if (offset > maximum) offset = maximum;
  }
  // Rebuilt from the current controls before the name is read, so a name typed into the name field
  // is always replaced by the built one.
  OnNumberChanged();
  GetDlgItemText(IDC_MAT_UNIQUE, text);
  m_area.m_uniqueNumber = _wtoi(text);
  GetDlgItemText(IDC_MAT_NUMBER, text);
  m_area.m_number = _wtoi(text);
  GetDlgItemText(IDC_MAT_NAME, text);
  wap_area_text_copy(m_area.m_name, text);
  m_area.m_offset = offset;
  m_area.m_offsetFromLeft = IsDlgButtonChecked(IDC_MAT_FROM_LEFT) == BST_CHECKED ? 1 : 0;
  m_area.m_rollIndependent = IsDlgButtonChecked(IDC_MAT_ROLL_EITHER) == BST_CHECKED ? 1 : 0;
  // Falls through to 9 when none of the first three radios is checked, including when none at all
  // is.
  m_area.m_flags = IsDlgButtonChecked(IDC_MAT_TOP_MAIN) == BST_CHECKED     ? 6u
                   : IsDlgButtonChecked(IDC_MAT_TOP_DIST) == BST_CHECKED   ? 10u
                   : IsDlgButtonChecked(IDC_MAT_BOTTOM_MAIN) == BST_CHECKED ? 5u
                                                                           : 9u;
  CDialog::OnOK();
}

BOOL CMatDlg::OnHelpInfo(HELPINFO* info) {
  // Help only while the application handle exists; the base handler runs either way.
  if (g_wap_app) zv_app_help(g_wap_app, 0, WAP_HELP_FILE_RAVEZE);
  return CDialog::OnHelpInfo(info);
}
