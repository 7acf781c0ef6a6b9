// CDrawingFrame: the sheet command's choice of format, scale and unit. See
// tek_drawing_frame.h.
#include "core/tek_drawing_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_pickers.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_string.h"
#include "zv_types.h"

BEGIN_MESSAGE_MAP(CDrawingFrame, CDialog)
  ON_BN_CLICKED(IDC_FRAME_HELP, OnHelp)
END_MESSAGE_MAP()

CDrawingFrame::CDrawingFrame(CWnd* parent) : CDialog(IDD_TEK_DRAWING_FRAME, parent) {}

void CDrawingFrame::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_FRAME_SCALE_LABEL, m_scaleLabel);
  DDX_Control(dx, IDC_FRAME_SCALES, m_scales);
  DDX_Control(dx, IDC_FRAME_FORMATS, m_formats);
  DDX_Control(dx, IDC_FRAME_UNITS, m_units);
  DDX_Check(dx, IDC_FRAME_LTSCALE, useLtScale);
}

// Puts text number `number` of message section 8 on the control; ZV_T_NONE means the text takes no
// argument.
void CDrawingFrame::SetItemTextFromMessage(int id, int number) {
  wchar_t text[ZV_INI_VALUE_LEN] = L"";
  zv_get_message(text, 8, number, ZV_T_NONE, nullptr);
  SetDlgItemText(id, text);
}

BOOL CDrawingFrame::OnInitDialog() {
  CDialog::OnInitDialog();
  wchar_t caption[ZV_INI_VALUE_LEN] = L"";
  zv_get_message(caption, 3, 10, ZV_T_STRING, tek_host_release_name);
  SetWindowText(caption);
  SetItemTextFromMessage(IDC_FRAME_SCALE_LABEL, 109);
  SetItemTextFromMessage(IDC_FRAME_FORMAT_LABEL, 110);
  SetItemTextFromMessage(IDC_FRAME_UNIT_LABEL, 111);
  SetItemTextFromMessage(IDC_FRAME_LTSCALE, 112);
  SetItemTextFromMessage(IDCANCEL, 113);
  SetItemTextFromMessage(IDC_FRAME_HELP, 114);
  FillScales();
  FillFormats();
  FillUnits();
  // CDialog::OnInitDialog has already exchanged data with the old useLtScale, so the flag read
  // from [Voorkeur] UseLijntypeSchaalfactor is put on the check box directly.
  useLtScale = tek_cfg_get_flag(tek_cfg_user_ini(), L"Voorkeur", L"UseLijntypeSchaalfactor", 1);
  CheckDlgButton(IDC_FRAME_LTSCALE, useLtScale ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// The scales ascending by their whole parts; each line keeps its value as
// item data (an index into scales), so the choice never depends on how the
// settings name their items.
void CDrawingFrame::FillScales() {
  double* values = nullptr;
  int n = 0;
  tek_cfg_scales_list(&values, &n);
  // A negative count from the settings is taken as an empty list.
  scales.assign(values, values + (n > 0 ? n : 0));
  free(values);
  // Orders by whole part only, and the stable sort keeps the settings' order among equal whole
  // parts: {50, 2.5, 2} becomes {2.5, 2, 50}.
  std::stable_sort(scales.begin(), scales.end(),
                   [](double a, double b) { return std::trunc(a) < std::trunc(b); });
  m_scales.ResetContent();
  double preferred = 1.0;
  zv_get_ini(tek_cfg_general_ini(), L"Voorkeur", L"Schalen", ZV_T_REAL, &preferred);
  wchar_t wanted[64];
  // Scales are matched by their printed text, so a preferred 100 selects the first line that
  // prints as "1:100", which 99.6 would also do.
  _snwprintf_s(wanted, 64, _TRUNCATE, L"1:%.0lf", preferred);
  int chosen = -1;
  for (size_t i = 0; i < scales.size(); ++i) {
    wchar_t line[64];
    _snwprintf_s(line, 64, _TRUNCATE, L"1:%.0lf", scales[i]);
    int row = m_scales.AddString(line);
    // A combo box that sorts its lines places "1:100" before "1:20", so the row can differ from i;
    // OnOK reads the scale back through this index.
    m_scales.SetItemData(row, DWORD_PTR(i));
    if (chosen < 0 && wcscmp(line, wanted) == 0) chosen = row;
  }
  // When the preferred scale is not listed, the first line is chosen.
  if (chosen < 0 && !scales.empty()) chosen = 0;
  if (chosen >= 0) m_scales.SetCurSel(chosen);
}

void CDrawingFrame::FillFormats() {
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int n = 0;
  tek_cfg_formats_list(&names, &values, &n);
  wchar_t preferred[ZV_INI_VALUE_LEN] = L"";
  zv_get_ini(tek_cfg_general_ini(), L"Voorkeur", L"Formaten", ZV_T_STRING, preferred);
  m_formats.ResetContent();
  // The first format is the fallback; a later line with the same name as the preference wins over
  // an earlier one.
  int chosen = n > 0 ? 0 : -1;
  for (int i = 0; i < n; ++i) {
    int row = m_formats.AddString(names[i]);
    if (wcscmp(names[i], preferred) == 0) chosen = row;
  }
  if (chosen >= 0) m_formats.SetCurSel(chosen);
  zv_fields_free(names, values, n);
}

void CDrawingFrame::FillUnits() {
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int n = 0;
  tek_cfg_units_list(&names, &values, &n);
  wchar_t preferred[ZV_INI_VALUE_LEN] = L"MM";
  zv_get_ini(tek_cfg_general_ini(), L"Voorkeur", L"Eenheden", ZV_T_STRING, preferred);
  m_units.ResetContent();
  for (int i = 0; i < n; ++i) m_units.AddString(names[i]);
  // The search starts from -1, so the whole list is searched, and it ignores case.
  int chosen = m_units.FindStringExact(-1, preferred);
  if (chosen < 0 && n > 0) chosen = 0;
  if (chosen >= 0) m_units.SetCurSel(chosen);
  zv_fields_free(names, values, n);
}

void CDrawingFrame::OnOK() {
  // CDialog::OnOK runs UpdateData(TRUE), which stores the check box in useLtScale, and then ends
  // the dialog; the combo boxes can still be read until this method returns.
  CDialog::OnOK();
  const wchar_t* shared = tek_cfg_general_ini();
  CString name;
  tek_list_selected_text(&m_formats, name);
  wchar_t value[ZV_INI_VALUE_LEN] = L"";
  zv_get_ini(shared, L"Formaten", name, ZV_T_STRING, value);
  // A format value such as "420,297" gives width 420 and height 297; without a comma only width is
  // set, to TEK_FORMAT_NO_SIZE, and height keeps what it held.
  if (wchar_t* comma = wcschr(value, L',')) {
    *comma = L'\0';
    width = wcstod(value, nullptr);
    height = wcstod(comma + 1, nullptr);
  } else {
    width = TEK_FORMAT_NO_SIZE;
  }
  int row = m_scales.GetCurSel();
  // With no selection or an index outside the list, scale keeps its earlier value.
  if (row >= 0) {
    size_t index = size_t(m_scales.GetItemData(row));
    if (index < scales.size()) scale = scales[index];
  }
  CString unitName;
  tek_combo_selected_text(&m_units, unitName);
  wchar_t unitValue[ZV_INI_VALUE_LEN] = L"MM";
  // "MM" stays when [Formaten]'s sibling section Eenheden has no entry for the chosen name.
  zv_get_ini(shared, L"Eenheden", unitName, ZV_T_STRING, unitValue);
  unit = unitValue;
}

void CDrawingFrame::OnHelp() { tek_dialog_help(); }
