// CStaafMerk: the bar-mark dialog of qvwstfmerk. It shows the numbering
// settings of [StaafMerken] and the list of marks with their shape numbers;
// the user selects rows, clears their marks or assigns marks to them
// ("Merk(en) toekennen": equal shapes share a mark, a new shape gets the next
// free mark, registered at once) and may close it to select in the drawing
// (answer WAP_MERK_PICK), after which the command opens it again.
#include <cwchar>
#include <string>

#include "bars/wap_check.h"
#include "bars/wap_merk.h"
#include "platform/wfmt.h"
#include "shell/wap_app.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_msgbox.h"

namespace {

// A column of the list: its title message (section 6), format and width.
struct Column {
  int message;
  int format;
  int width;
};
const Column kColumns[6] = {{43, LVCFMT_CENTER, 35},  {44, LVCFMT_LEFT, 106},
                            {45, LVCFMT_CENTER, 100}, {46, LVCFMT_CENTER, 45},
                            {47, LVCFMT_CENTER, 55},  {48, LVCFMT_RIGHT, 50}};

}  // namespace

BEGIN_MESSAGE_MAP(CStaafMerk, CDialog)
  ON_BN_CLICKED(IDC_SMK_DIGITS, OnType)
  ON_BN_CLICKED(IDC_SMK_LETTERS, OnType)
  ON_BN_CLICKED(IDC_SMK_UPDATE, OnUpdate)
  ON_NOTIFY(NM_CLICK, IDC_SMK_LIST, OnListClick)
  ON_NOTIFY(NM_CUSTOMDRAW, IDC_SMK_LIST, OnListClick)
  ON_BN_CLICKED(IDC_SMK_SELECT_ALL, OnSelectAll)
  ON_BN_CLICKED(IDC_SMK_SAME_KEYS, OnSameKeys)
  ON_BN_CLICKED(IDC_SMK_SAME_MARKS, OnSameMarks)
  ON_BN_CLICKED(IDC_SMK_CLEAR, OnClear)
  ON_BN_CLICKED(IDC_SMK_SELECT_DRAWING, OnSelectDrawing)
  ON_BN_CLICKED(IDC_SMK_ASSIGN, OnAssign)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CStaafMerk::CStaafMerk(CWnd* parent)
    : CDialog(IDD_WAP_STAAFMERK, parent), settings(wap_merk_settings_default()) {}

void CStaafMerk::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_SMK_EXEC, m_exec);
  DDX_Control(dx, IDC_SMK_INTERVAL_SPIN, m_intervalSpin);
  DDX_Control(dx, IDC_SMK_EXEC_SPIN, m_execSpin);
  DDX_Control(dx, IDC_SMK_LIST, m_list);
}

BOOL CStaafMerk::OnInitDialog() {
  CDialog::OnInitDialog();
  wchar_t caption[ZV_INI_VALUE_LEN];
  wap_dialog_text(21, caption);
  SetWindowText(caption);
  SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(150)), TRUE);
  if (firstOpen) {
    WapProjFile f;
    if (wap_projdata_open(&f) == 0 || f.result == -1) {
      wap_merk_settings_read(f.handle, &settings);
      wap_projdata_close(&f, 0);
    }
    firstOpen = 0;
  }
  CheckRadioButton(IDC_SMK_DIGITS, IDC_SMK_LETTERS, settings.typeMerk ? IDC_SMK_LETTERS : IDC_SMK_DIGITS);
  ShowBegin();
  SetDlgItemText(IDC_SMK_PREFIX, settings.prefix);
  SetDlgItemText(IDC_SMK_SUFFIX, settings.suffix);
  m_intervalSpin.SetBuddy(GetDlgItem(IDC_SMK_INTERVAL));
  m_intervalSpin.SetRange(0, 9);
  m_intervalSpin.SetPos(settings.interval);
  SetDlgItemInt(IDC_SMK_INTERVAL, UINT(settings.interval), TRUE);
  m_execSpin.SetBuddy(&m_exec);
  m_execSpin.SetRange(0, 99);
  m_execSpin.SetPos(1);
  SetDlgItemInt(IDC_SMK_EXEC, 1, FALSE);
  CheckDlgButton(IDC_SMK_UPDATE, settings.updateUitvoeren ? BST_CHECKED : BST_UNCHECKED);
  OnUpdate();

  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  for (int c = 0; c < 6; ++c) {
    wchar_t title[ZV_INI_VALUE_LEN] = L"";
    zv_get_message(title, 6, kColumns[c].message, ZV_T_NONE, nullptr);
    m_list.InsertColumn(c, title, kColumns[c].format, kColumns[c].width);
  }
  for (int32_t i = 0; i < itemCount; ++i) {
    const MarkListItem& it = items[i];
    const int row = m_list.InsertItem(i, arv_format(L"%d", i + 1).c_str());
    m_list.SetItemText(row, 1, it.MERK);
    m_list.SetItemText(row, 2, arv_format(L"%d", it.shapeNumber).c_str());
    m_list.SetItemText(row, 3, arv_format(L"%d", it.AANTAL).c_str());
    m_list.SetItemText(row, 4, arv_format(L"%.1lf", it.DIAMETER).c_str());
    m_list.SetItemText(row, 5, arv_format(L"%.0lf", it.LENGTE).c_str());
    if (carriesSelection && it.listed) m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  }
  GetDlgItem(IDC_SMK_SAME_KEYS)->EnableWindow(FALSE);
  GetDlgItem(IDC_SMK_SAME_MARKS)->EnableWindow(FALSE);
  EnableButtons();
  if (carriesSelection) {
    m_list.SetFocus();
    return FALSE;
  }
  return TRUE;
}

void CStaafMerk::ShowBegin() {
  SetDlgItemText(IDC_SMK_BEGIN, settings.typeMerk ? settings.beginLetters : settings.beginCijfers);
}

void CStaafMerk::EnableButtons() {
  const BOOL any = m_list.GetSelectedCount() > 0;
  GetDlgItem(IDC_SMK_ASSIGN)->EnableWindow(any);
  GetDlgItem(IDC_SMK_CLEAR)->EnableWindow(any);
}

// The radio buttons: "Begin" shows the counter of the chosen type; the
// counter shown so far is kept for its own type.
void CStaafMerk::OnType() {
  wchar_t begin[WAP_MERK_PART_LEN * 4] = L"";
  GetDlgItemText(IDC_SMK_BEGIN, begin, int(std::size(begin)));
  wchar_t* old = settings.typeMerk ? settings.beginLetters : settings.beginCijfers;
  std::wcsncpy(old, begin, WAP_MERK_PART_LEN - 1);
  old[WAP_MERK_PART_LEN - 1] = L'\0';
  settings.typeMerk = IsDlgButtonChecked(IDC_SMK_LETTERS) == BST_CHECKED ? 1 : 0;
  ShowBegin();
}

void CStaafMerk::OnUpdate() {
  settings.updateUitvoeren = IsDlgButtonChecked(IDC_SMK_UPDATE) == BST_CHECKED ? 1 : 0;
  for (int id : {IDC_SMK_EXEC_LABEL, IDC_SMK_EXEC, IDC_SMK_EXEC_SPIN})
    GetDlgItem(id)->EnableWindow(settings.updateUitvoeren ? TRUE : FALSE);
}

void CStaafMerk::OnListClick(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  const UINT selected = m_list.GetSelectedCount();
  if (selected == 1) {
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0 && row < itemCount) {
      m_execSpin.SetPos(items[row].UITVOER);
      SetDlgItemInt(IDC_SMK_EXEC, UINT(items[row].UITVOER), FALSE);
    }
  }
  GetDlgItem(IDC_SMK_SAME_KEYS)->EnableWindow(selected == 1);
  GetDlgItem(IDC_SMK_SAME_MARKS)->EnableWindow(selected == 1);
  EnableButtons();
}

void CStaafMerk::OnSelectAll() {
  for (int row = 0; row < itemCount; ++row) m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  m_list.SetFocus();
  EnableButtons();
}

void CStaafMerk::SelectSame(bool byKey) {
  const int first = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (first < 0 || first >= itemCount) return;
  int n = 0;
  for (int row = 0; row < itemCount; ++row) {
    const bool same = byKey ? wcscasecmp(items[row].key, items[first].key) == 0
                            : wcscasecmp(items[row].MERK, items[first].MERK) == 0;
    if (!same) continue;
    m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    ++n;
  }
  if (n > 1) {
    GetDlgItem(IDC_SMK_SAME_KEYS)->EnableWindow(FALSE);
    GetDlgItem(IDC_SMK_SAME_MARKS)->EnableWindow(FALSE);
  }
  EnableButtons();
}

void CStaafMerk::OnSameKeys() { SelectSame(true); }
void CStaafMerk::OnSameMarks() { SelectSame(false); }

void CStaafMerk::OnClear() {
  for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0 && row < itemCount;
       row = m_list.GetNextItem(row, LVNI_SELECTED)) {
    items[row].MERK[0] = L'\0';
    items[row].changed = 1;
    m_list.SetItemText(row, 1, L"");
  }
}

void CStaafMerk::OnSelectDrawing() {
  int listed = 0;
  for (int row = 0; row < itemCount; ++row) {
    items[row].listed = (m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) ? 1 : 0;
    listed += items[row].listed;
  }
  carriesSelection = listed > 0 ? 1 : 0;
  EndDialog(WAP_MERK_PICK);
}

int CStaafMerk::SaveSettings(int write) {
  MarkNumberingSettings s = settings;
  s.typeMerk = IsDlgButtonChecked(IDC_SMK_LETTERS) == BST_CHECKED ? 1 : 0;
  // Texts longer than the settings hold are refused, not cut.
  wchar_t text[256];
  const struct {
    int id;
    wchar_t* to;
  } fields[] = {{IDC_SMK_PREFIX, s.prefix},
                {IDC_SMK_SUFFIX, s.suffix},
                {IDC_SMK_BEGIN, s.typeMerk ? s.beginLetters : s.beginCijfers}};
  for (const auto& f : fields) {
    GetDlgItemText(f.id, text, int(std::size(text)));
    if (std::wcslen(text) > WAP_MERK_PART_LEN - 1) {
      zv_ads_message(ZV_MB_OK, 6, 68, ZV_T_NONE, nullptr, 0, 0, nullptr, 0, 0, nullptr, 0);
      return 1;
    }
    std::wcscpy(f.to, text);
  }
  BOOL ok = FALSE;
  s.interval = int32_t(GetDlgItemInt(IDC_SMK_INTERVAL, &ok, TRUE));
  if (!ok) s.interval = 0;
  if (const int why = wap_merk_settings_refusal(s)) {
    zv_ads_message(ZV_MB_OK, 6, why, ZV_T_NONE, nullptr, 0, 0, nullptr, 0, 0, nullptr, 0);
    return 1;
  }
  settings = s;
  if (write) {
    WapProjFile f;
    const int rc = wap_projdata_open(&f);
    if (rc == 0 || rc == -1) {
      wap_merk_settings_write(f.handle, settings);
      wap_projdata_close(&f, 1);
    }
  }
  return 0;
}

void CStaafMerk::OnAssign() {
  if (SaveSettings(0) != 0) return;
  WapProjFile f;
  const int rc = wap_projdata_open(&f);
  if (rc != 0 && rc != -1) return;
  int32_t executions = 1;
  if (settings.updateUitvoeren) {
    BOOL ok = FALSE;
    executions = int32_t(GetDlgItemInt(IDC_SMK_EXEC, &ok, FALSE));
    if (!ok || executions < 1) executions = 1;
  }
  for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0 && row < itemCount;
       row = m_list.GetNextItem(row, LVNI_SELECTED)) {
    MarkListItem& it = items[row];
    if (!it.MERK[0]) {
      for (int e = 0; e < row; ++e)
        if (items[e].shapeNumber == it.shapeNumber && items[e].MERK[0]) {
          std::wcscpy(it.MERK, items[e].MERK);
          break;
        }
      if (!it.MERK[0]) {
        wchar_t mark[WAP_MERK_LEN];
        if (wap_merk_next_free(f.handle, &settings, mark, it.key) != 0) break;
        std::wcscpy(it.MERK, mark);
        ShowBegin();
      }
      m_list.SetItemText(row, 1, it.MERK);
      it.changed = 1;
    }
    if (settings.updateUitvoeren) {
      it.UITVOER = executions;
      it.changed = 1;
    }
  }
  wap_projdata_close(&f, 1);
}

void CStaafMerk::OnOK() {
  if (SaveSettings(1) != 0) return;
  CDialog::OnOK();
}

BOOL CStaafMerk::OnHelpInfo(HELPINFO*) {
  wap_show_command_help(nullptr, 0);
  return TRUE;
}
