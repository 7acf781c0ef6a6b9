// The dialog CStfMerken of qvwstaafaan: diameter, spacing, count, symbol
// number, symbol position and executions for the selected marks. Every
// field starts at the unchanged text (message 6/37); the kind of the
// selection's first mark disables what such marks do not have. OK fills
// g_wap_bar_change, -1 (position 3) for a field left unchanged.
#include <cwchar>
#include <string>

#include "bars/staafmaak.h"
#include "bars/wap_modify.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_msgbox.h"

namespace {

// Messages (section 6): the unchanged text, the count a distributed bar
// needs.
enum { MSG_UNCHANGED = 37, MSG_COUNT_TOO_LOW = 92 };

std::wstring unchanged_text() {
  wchar_t text[64] = L"";
  zv_get_message(text, 6, MSG_UNCHANGED, ZV_T_NONE, nullptr);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CStfMerken, CDialog)
  ON_WM_HELPINFO()
  ON_BN_CLICKED(IDHELP, OnHelp)
  ON_EN_CHANGE(IDC_SMA_COUNT, OnChangeField)
  ON_EN_CHANGE(IDC_SMA_SYMBOL, OnChangeField)
  ON_EN_CHANGE(IDC_SMA_EXEC, OnChangeField)
END_MESSAGE_MAP()

CStfMerken::CStfMerken(CWnd* parent) : CDialog(IDD_WAP_STFMERKEN, parent) {}

void CStfMerken::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_SMA_POSITIONS, m_positions);
  DDX_Control(dx, IDC_SMA_SPACINGS, m_spacings);
  DDX_Control(dx, IDC_SMA_DIAMETERS, m_diameters);
  DDX_Control(dx, IDC_SMA_COUNT_SPIN, m_countSpin);
  DDX_Control(dx, IDC_SMA_SYMBOL_SPIN, m_symbolSpin);
  DDX_Control(dx, IDC_SMA_EXEC_SPIN, m_execSpin);
}

BOOL CStfMerken::OnInitDialog() {
  CDialog::OnInitDialog();
  wchar_t caption[ZV_INI_VALUE_LEN];
  wap_dialog_text(6, caption);
  SetWindowText(caption);
  SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(150)), TRUE);
  const std::wstring same = unchanged_text();
  guard_ = true;
  m_execSpin.SetBuddy(GetDlgItem(IDC_SMA_EXEC));
  m_execSpin.SetRange32(-1, 99);
  m_execSpin.SetPos32(-1);
  m_diameters.ResetContent();
  wap_for_ini_values(L"Diameter", nullptr, [this](const wchar_t* v) { m_diameters.AddString(v); });
  m_diameters.SetCurSel(m_diameters.AddString(same.c_str()));
  m_spacings.ResetContent();
  wap_for_ini_values(L"HOHafstand", L"Hoh_", [this](const wchar_t* v) { m_spacings.AddString(v); });
  m_spacings.AddString(L"0");
  m_spacings.SetCurSel(m_spacings.AddString(same.c_str()));
  m_symbolSpin.SetBuddy(GetDlgItem(IDC_SMA_SYMBOL));
  m_symbolSpin.SetRange32(-1, 4);
  m_symbolSpin.SetPos32(-1);
  m_countSpin.SetBuddy(GetDlgItem(IDC_SMA_COUNT));
  m_countSpin.SetRange32(-1, 200);
  m_countSpin.SetPos32(-1);
  m_positions.ResetContent();
  for (int n : {10, 11, 12}) {
    wchar_t text[128];
    zv_get_message(text, 6, n, ZV_T_NONE, nullptr);
    m_positions.AddString(text);
  }
  m_positions.AddString(same.c_str());
  m_positions.SetCurSel(g_wap_bar_change.position);
  for (int id : {IDC_SMA_COUNT, IDC_SMA_SYMBOL, IDC_SMA_EXEC}) SetDlgItemText(id, same.c_str());
  guard_ = false;
  auto disable = [this](std::initializer_list<int> ids) {
    for (int id : ids)
      if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
  };
  if (kind == WAP_MERK_SINGLE)
    disable({IDC_SMA_SPACINGS, IDC_SMA_SPACING_LABEL, IDC_SMA_COUNT_SPIN, IDC_SMA_COUNT, IDC_SMA_COUNT_LABEL});
  if (kind == WAP_MERK_BEAM || kind == WAP_MERK_COLUMN)
    disable({IDC_SMA_SPACINGS, IDC_SMA_SPACING_LABEL, IDC_SMA_SYMBOL_SPIN, IDC_SMA_SYMBOL,
             IDC_SMA_SYMBOL_LABEL, IDC_SMA_POSITIONS, IDC_SMA_POSITION_LABEL});
  if (kind == WAP_MERK_STIRRUP)
    disable({IDC_SMA_SYMBOL_SPIN, IDC_SMA_SYMBOL, IDC_SMA_SYMBOL_LABEL, IDC_SMA_POSITIONS,
             IDC_SMA_POSITION_LABEL});
  return TRUE;
}

void CStfMerken::OnChangeField() {
  if (guard_) return;
  const std::wstring same = unchanged_text();
  guard_ = true;
  for (int id : {IDC_SMA_COUNT, IDC_SMA_SYMBOL, IDC_SMA_EXEC}) {
    wchar_t text[51] = L"";
    GetDlgItemText(id, text, 51);
    if (std::wcstol(text, nullptr, 10) == -1) SetDlgItemText(id, same.c_str());
  }
  guard_ = false;
}

int32_t CStfMerken::FieldValue(int id, bool combo) const {
  wchar_t text[51] = L"";
  GetDlgItemText(id, text, 51);
  const std::wstring same = unchanged_text();
  const bool unchanged = combo ? same == text : wcscasecmp(same.c_str(), text) == 0;
  return unchanged ? -1 : int32_t(std::wcstol(text, nullptr, 10));
}

void CStfMerken::OnOK() {
  BarDataChange c;
  c.executions = FieldValue(IDC_SMA_EXEC, false);
  c.diameter = FieldValue(IDC_SMA_DIAMETERS, true);
  c.count = FieldValue(IDC_SMA_COUNT, false);
  c.spacing = FieldValue(IDC_SMA_SPACINGS, true);
  c.symbolNumber = FieldValue(IDC_SMA_SYMBOL, false);
  c.position = m_positions.GetCurSel();
  if (c.position < 0) c.position = 3;
  // A distributed bar set needs two bars to have a spacing between them.
  if ((kind == WAP_MERK_DISTRIBUTED || anyDistributed) && c.count != -1 && c.count < 2) {
    zv_ads_message(ZV_MB_OK, 6, MSG_COUNT_TOO_LOW, ZV_T_NONE, nullptr, 0, 0, nullptr, 0, 0, nullptr, 0);
    GotoDlgCtrl(GetDlgItem(IDC_SMA_COUNT));
    return;
  }
  g_wap_bar_change = c;
  CDialog::OnOK();
}

BOOL CStfMerken::OnHelpInfo(HELPINFO*) {
  wap_show_command_help(nullptr, 0);
  return TRUE;
}

void CStfMerken::OnHelp() { wap_show_command_help(nullptr, 0); }
