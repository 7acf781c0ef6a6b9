// CSparDlg, the opening-area dialog (spar_dlg.h).
#include "raveze/areas/spar_dlg.h"

#include <cstdlib>
#include <cwchar>

#include "raveze/raveze_dlg.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_appman.h"
#include "zv_ini.h"
#include "zv_string.h"

// Four slots of control ids. Slots 1 and 3 are the bottom ones, which OnEnabling and OnOK treat
// apart, and OnOK pairs each of them with the slot before it.
const CSparDlg::SlotIds CSparDlg::kSlots[WAP_SLOTS] = {{1276, 1280, 1288, 1289, 1028},
                                                       {1278, 1282, 1032, 1033, 1034},
                                                       {1277, 1281, 1029, 1030, 1031},
                                                       {1279, 1283, 1035, 1036, 1037}};

namespace {

// Control ids paired with numbers, handed with 14 to wap_raveze_dialog_init.
const WapDlgLabel kLabels[] = {{1291, 89}, {1276, 84}, {1280, 86}, {1284, 88}, {1277, 85},
                               {1281, 87}, {1285, 88}, {1292, 90}, {1278, 84}, {1282, 86},
                               {1286, 88}, {1279, 85}, {1283, 87}, {1287, 88}, {1290, 82},
                               {IDOK, 1},  {IDCANCEL, 2}};

void add_fields(CComboBox* box, const wchar_t* section, const wchar_t* item) {
  wchar_t text[ZV_INI_VALUE_LEN] = L"";
  // A missing item adds nothing. Otherwise the comma list is split and each nonempty part is
  // added, e.g. "8,,10" adds 8 and 10.
  if (zv_get_ini(wap_settings_ini(), section, item, ZV_T_STRING, text) != 0) return;
  wchar_t** parts = nullptr;
  int32_t n = 0;
  zv_split_list(&parts, &n, text, L",");
  for (int32_t i = 0; i < n; ++i)
    if (parts[i][0]) box->AddString(parts[i]);
  zv_strings_free(parts, n);
}

// The spacings of [HOHafstand] (its Hoh_ items; the section also holds the
// bar commands' rounding steps).
void add_spacings(CComboBox* box) {
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  // A section that can't be read adds nothing.
  if (zv_get_ini_rubriek(wap_settings_ini(), L"HOHafstand", &names, &values, &count, 0) != 0) return;
  for (int i = 0; i < count; ++i) {
    if (wcsncmp(names[i], L"Hoh_", 4) == 0 && values[i] && values[i][0]) box->AddString(values[i]);
    // Every name and value is freed, whether or not it was added.
    std::free(names[i]);
    std::free(values[i]);
  }
  std::free(names);
  std::free(values);
}

double real_of(CDialog& dlg, int id) {
  CString text;
  dlg.GetDlgItemText(id, text);
  // Text that isn't a number reads as 0.
  return _wtof(text);
}

}  // namespace

// Only the equal box and the four trimmer boxes change the enabling; the interrupt boxes don't.
BEGIN_MESSAGE_MAP(CSparDlg, CDialog)
  ON_BN_CLICKED(IDC_SPAR_EQUAL, OnEnabling)
  ON_BN_CLICKED(1280, OnEnabling)
  ON_BN_CLICKED(1281, OnEnabling)
  ON_BN_CLICKED(1282, OnEnabling)
  ON_BN_CLICKED(1283, OnEnabling)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CSparDlg::CSparDlg(CWnd* parent) : CDialog(IDD_WAP_SPARING, parent) {}

void CSparDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  for (int s = 0; s < WAP_SLOTS; ++s) {
    DDX_Control(dx, kSlots[s].count, m_counts[s]);
    DDX_Control(dx, kSlots[s].diameter, m_diameters[s]);
    DDX_Control(dx, kSlots[s].spacing, m_spacings[s]);
  }
}

BOOL CSparDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  wap_raveze_dialog_init(*this, 14, kLabels);
  for (int s = 0; s < WAP_SLOTS; ++s) {
    const SlotIds& ids = kSlots[s];
    CheckDlgButton(ids.interrupt, m_area.m_interrupt[s] ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(ids.trimmer, m_area.m_trimmer[s] ? BST_CHECKED : BST_UNCHECKED);
    wchar_t text[64];
    for (CComboBox* box : {&m_counts[s], &m_diameters[s], &m_spacings[s]})
      box->LimitText(WAP_AREA_TEXT_LEN - 1);
    // The count list offers 1 to 3, but the area's own count is shown as typed text, so e.g. a
    // count of 4 stays 4.
    for (const wchar_t* n : {L"1", L"2", L"3"}) m_counts[s].AddString(n);
    swprintf_s(text, 64, L"%d", m_area.m_count[s]);
    m_counts[s].SetWindowText(text);
    // A diameter list opens on its first entry, not on the area's value.
    add_fields(&m_diameters[s], L"RAVEZE Parameters", L"DiameterRol");
    // Both lists are appended to the same combo, rolled-mat diameters first.
    add_fields(&m_diameters[s], L"RAVEZE Parameters", L"DiameterStf");
    m_diameters[s].SetCurSel(0);
    add_spacings(&m_spacings[s]);
    // The spacing shows without decimals, e.g. 150.4 shows as 150.
    swprintf_s(text, 64, L"%.0lf", m_area.m_spacing[s]);
    m_spacings[s].SetWindowText(text);
  }
  CheckDlgButton(IDC_SPAR_EQUAL, m_area.m_topEqualsBottom ? BST_CHECKED : BST_UNCHECKED);
  // Called once here so that the enabled controls match the boxes just set.
  OnEnabling();
  return TRUE;
}

void CSparDlg::OnEnabling() {
  // apart is true while the equal box is off.
  const bool apart = IsDlgButtonChecked(IDC_SPAR_EQUAL) != BST_CHECKED;
  static const int kBottom[] = {IDC_SPAR_BOTTOM_GROUP, 1278, 1279, 1282, 1283, 1286, 1287};
  for (int id : kBottom)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(apart);
  for (int s = 0; s < WAP_SLOTS; ++s) {
    const SlotIds& ids = kSlots[s];
    const bool bottom = s == 1 || s == 3;
    // E.g. with the equal box on, slot 1 keeps its combos off even with its trimmer box on, while
    // slot 0 with its trimmer box on enables them.
    const bool on = IsDlgButtonChecked(ids.trimmer) == BST_CHECKED && (!bottom || apart);
    for (int id : {ids.count, ids.diameter, ids.spacing})
      if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
  }
}

void CSparDlg::ReadSlot(int s) {
  const SlotIds& ids = kSlots[s];
  // Each check box becomes 1 or 0 in the area.
  m_area.m_interrupt[s] = IsDlgButtonChecked(ids.interrupt) == BST_CHECKED ? 1 : 0;
  m_area.m_trimmer[s] = IsDlgButtonChecked(ids.trimmer) == BST_CHECKED ? 1 : 0;
  CString text;
  GetDlgItemText(ids.count, text);
  // E.g. "2" gives 2; text that isn't a number gives 0.
  m_area.m_count[s] = _wtoi(text);
  m_area.m_diameter[s] = real_of(*this, ids.diameter);
  m_area.m_spacing[s] = real_of(*this, ids.spacing);
}

void CSparDlg::OnOK() {
  // The top slots are always read, whatever the equal box says.
  ReadSlot(0);
  ReadSlot(2);
  m_area.m_topEqualsBottom = IsDlgButtonChecked(IDC_SPAR_EQUAL) == BST_CHECKED ? 1 : 0;
  if (m_area.m_topEqualsBottom) {
    // Slot 0 copies to slot 1 and slot 2 to slot 3, interrupt and trimmer choices included, so
    // whatever the disabled bottom controls still hold is ignored.
    for (int top : {0, 2}) {
      int bottom = top + 1;
      m_area.m_interrupt[bottom] = m_area.m_interrupt[top];
      m_area.m_trimmer[bottom] = m_area.m_trimmer[top];
      m_area.m_count[bottom] = m_area.m_count[top];
      m_area.m_diameter[bottom] = m_area.m_diameter[top];
      m_area.m_spacing[bottom] = m_area.m_spacing[top];
    }
  } else {
    ReadSlot(1);
    ReadSlot(3);
  }
  // The base OnOK closes the dialog with IDOK once m_area holds the values.
  CDialog::OnOK();
}

BOOL CSparDlg::OnHelpInfo(HELPINFO* info) {
  // Help opens only while the application object exists; the base handler runs in either case.
  if (g_wap_app) zv_app_help(g_wap_app, 0, WAP_HELP_FILE_RAVEZE);
  return CDialog::OnHelpInfo(info);
}
