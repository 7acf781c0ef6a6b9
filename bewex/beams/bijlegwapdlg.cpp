// CBijlegWap: texts by the direction of the reinforcement, the radios of
// kind and fixed point, the value lists and the checks of OK.
#include "beams/bijlegwapdlg.h"

#include <cmath>
#include <cwchar>

#include "beams/balkwapdlg.h"
#include "shell/wap_app.h"
#include "zv_catalog.h"
#include "zv_ini.h"

namespace {

enum {
  kTexts = 14,
  MSG_TITLE = 18,
  MSG_AANTAL = 19,
  MSG_DIAMETER = 20,
  MSG_HOH = 21,
  kCaption = 22,
};

const double kPi = 3.14159265358979323846;

}  // namespace

BEGIN_MESSAGE_MAP(CBijlegWap, CDialog)
  ON_WM_HELPINFO()
  ON_BN_CLICKED(IDC_BIJLEG_TOP, OnTypeClicked)
  ON_BN_CLICKED(IDC_BIJLEG_BOTTOM, OnTypeClicked)
  ON_BN_CLICKED(IDC_BIJLEG_DOTS, OnTypeClicked)
END_MESSAGE_MAP()

void CBijlegWap::DoDataExchange(CDataExchange* dx) { CDialog::DoDataExchange(dx); }

void CBijlegWap::SetLabel(int id, int number) {
  wchar_t text[ZV_INI_VALUE_LEN];
  zv_get_message(text, kTexts, number, ZV_T_NONE, nullptr);
  SetDlgItemText(id, text);
}

BOOL CBijlegWap::OnInitDialog() {
  CDialog::OnInitDialog();
  SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(150)), TRUE);
  wchar_t caption[ZV_INI_VALUE_LEN];
  wap_dialog_text(kCaption, caption);
  SetWindowText(caption);
  AdditionalBarParameters& r = g_wap_bijleg;
  SetLabel(1431, 1);
  // The direction folded into [0, pi): the labels name the sides as they
  // lie for a bar along it.
  r.t = std::fmod(r.t, kPi);
  if (r.t < 0) r.t += kPi;
  const double a = wap_omslag_limit();
  const bool along = r.t >= kPi - a && r.t <= a;
  SetLabel(IDC_BIJLEG_TOP, along ? 2 : 5);
  SetLabel(IDC_BIJLEG_BOTTOM, along ? 3 : 6);
  SetLabel(IDC_BIJLEG_START, along ? 7 : 10);
  SetLabel(IDC_BIJLEG_END, along ? 9 : 11);
  const struct { int id, number; } labels[] = {{1219, 4},  {1434, 12}, {1076, 8},  {1355, 13},
                                                {1358, 14}, {1359, 15}, {1324, 16}, {1336, 17}};
  for (const auto& l : labels) SetLabel(l.id, l.number);
  const int type = r.WapeningsType == WAP_BIJLEG_TOP      ? IDC_BIJLEG_TOP
                   : r.WapeningsType == WAP_BIJLEG_BOTTOM ? IDC_BIJLEG_BOTTOM
                                                          : IDC_BIJLEG_DOTS;
  // The radios' ids are not in one range: each is set on its own.
  for (int id : {IDC_BIJLEG_TOP, IDC_BIJLEG_BOTTOM, IDC_BIJLEG_DOTS}) CheckDlgButton(id, id == type ? BST_CHECKED : BST_UNCHECKED);
  if (CWnd* w = GetDlgItem(IDC_BIJLEG_HOH)) w->EnableWindow(type == IDC_BIJLEG_DOTS ? TRUE : FALSE);
  const int align = r.Uitlijning == WAP_ALIGN_START    ? IDC_BIJLEG_START
                    : r.Uitlijning == WAP_ALIGN_MIDDLE ? IDC_BIJLEG_MIDDLE
                                                       : IDC_BIJLEG_END;
  for (int id : {IDC_BIJLEG_START, IDC_BIJLEG_MIDDLE, IDC_BIJLEG_END})
    CheckDlgButton(id, id == align ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessage(IDC_BIJLEG_AANTAL, CB_RESETCONTENT);
  for (int i = 1; i <= 10; ++i) {
    wchar_t n[8];
    swprintf(n, 8, L"%d", i);
    SendDlgItemMessage(IDC_BIJLEG_AANTAL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n));
  }
  wchar_t count[16];
  swprintf(count, 16, L"%d", r.AantalStaven);
  SetDlgItemText(IDC_BIJLEG_AANTAL, count);
  SendDlgItemMessage(IDC_BIJLEG_DIAMETER, CB_RESETCONTENT);
  wap_fill_combo_from_settings(this, IDC_BIJLEG_DIAMETER, L"Diameter", nullptr);
  wap_dlg_show_real(this, IDC_BIJLEG_DIAMETER, r.StaafDiameter, L"%.0lf");
  wap_dlg_show_real(this, IDC_BIJLEG_LENGTE, r.Lengte, L"%.0lf");
  SendDlgItemMessage(IDC_BIJLEG_HOH, CB_RESETCONTENT);
  wap_fill_combo_from_settings(this, IDC_BIJLEG_HOH, L"HOHafstand", L"Hoh_");
  wap_dlg_show_real(this, IDC_BIJLEG_HOH, r.HohAfstand, L"%.0lf");
  return TRUE;
}

void CBijlegWap::OnTypeClicked() {
  const bool dots = IsDlgButtonChecked(IDC_BIJLEG_DOTS) == BST_CHECKED;
  g_wap_bijleg.WapeningsType = IsDlgButtonChecked(IDC_BIJLEG_TOP) == BST_CHECKED      ? WAP_BIJLEG_TOP
                               : IsDlgButtonChecked(IDC_BIJLEG_BOTTOM) == BST_CHECKED ? WAP_BIJLEG_BOTTOM
                                                                                      : WAP_BIJLEG_DOTS;
  if (CWnd* w = GetDlgItem(IDC_BIJLEG_HOH)) w->EnableWindow(dots ? TRUE : FALSE);
  if (CWnd* w = GetDlgItem(IDC_BIJLEG_AANTAL)) w->EnableWindow(dots ? FALSE : TRUE);
}

BOOL CBijlegWap::OnHelpInfo(HELPINFO*) {
  wap_show_command_help(nullptr, 0);
  return TRUE;
}

void CBijlegWap::Refuse(int id, int number) {
  wchar_t text[ZV_INI_VALUE_LEN], title[ZV_INI_VALUE_LEN];
  zv_get_message(text, kTexts, number, ZV_T_NONE, nullptr);
  zv_get_message(title, kTexts, MSG_TITLE, ZV_T_NONE, nullptr);
  MessageBox(text, title, MB_OK);
  if (CWnd* w = GetDlgItem(id)) GotoDlgCtrl(w);
}

void CBijlegWap::OnOK() {
  AdditionalBarParameters& r = g_wap_bijleg;
  r.WapeningsType = IsDlgButtonChecked(IDC_BIJLEG_TOP) == BST_CHECKED      ? WAP_BIJLEG_TOP
                    : IsDlgButtonChecked(IDC_BIJLEG_BOTTOM) == BST_CHECKED ? WAP_BIJLEG_BOTTOM
                                                                           : WAP_BIJLEG_DOTS;
  r.Uitlijning = IsDlgButtonChecked(IDC_BIJLEG_START) == BST_CHECKED    ? WAP_ALIGN_START
                 : IsDlgButtonChecked(IDC_BIJLEG_MIDDLE) == BST_CHECKED ? WAP_ALIGN_MIDDLE
                                                                        : WAP_ALIGN_END;
  const double count = wap_dlg_read_real(this, IDC_BIJLEG_AANTAL);
  r.AantalStaven = count > 32767 ? 32767 : count < -32768 ? -32768 : int32_t(count);
  if (r.AantalStaven < 1) return Refuse(IDC_BIJLEG_AANTAL, MSG_AANTAL);
  r.StaafDiameter = wap_dlg_read_real(this, IDC_BIJLEG_DIAMETER);
  if (r.StaafDiameter < 0) return Refuse(IDC_BIJLEG_DIAMETER, MSG_DIAMETER);
  r.Lengte = wap_dlg_read_real(this, IDC_BIJLEG_LENGTE);
  if (r.WapeningsType == WAP_BIJLEG_DOTS) {
    r.HohAfstand = wap_dlg_read_real(this, IDC_BIJLEG_HOH);
    if (!(r.HohAfstand > 0)) return Refuse(IDC_BIJLEG_HOH, MSG_HOH);
  }
  CDialog::OnOK();
}
