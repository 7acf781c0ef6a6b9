// CBalkBeugels, the stirrups page of the beam sheet: diameter, main spacing
// and list of spacings, lap, least distances from the ends and how the
// stirrups are drawn.
#include "beams/balkwapdlg.h"

#include <cstdlib>
#include <cwchar>

#include "zv_ini.h"
#include "zv_catalog.h"
#include "zv_string.h"

IMPLEMENT_DYNCREATE(CBalkBeugels, CPropertyPage)

BEGIN_MESSAGE_MAP(CBalkBeugels, CPropertyPage)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

void CBalkBeugels::DoDataExchange(CDataExchange* dx) { CPropertyPage::DoDataExchange(dx); }

BOOL CBalkBeugels::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (!FetchRecord()) return TRUE;
  const struct { int id, number; } labels[] = {
      {1343, 4},  {1329, 45}, {1334, 46}, {1330, 47}, {1341, 48}, {1342, 49}, {1331, 50}, {1332, 51},
      {1333, 52}, {1335, 34}, {1344, 56}, {1336, 53}, {1337, 54}};
  for (const auto& l : labels) SetLabel(l.id, l.number);
  ShowReal(IDC_BALK_AFSTLINKS, m_rec->MinBeugelAfstLinks, L"%.0lf");
  ShowReal(IDC_BALK_AFSTRECHTS, m_rec->MinBeugelAfstRechts, L"%.0lf");
  CheckDlgButton(IDC_BALK_UITGEKLAPT, m_rec->BeugelsUitgeklapt ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_BALK_ALLEBEUGELS, m_rec->AlleBeugelsTekenen ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_BALK_RECHTHOEKIG, m_rec->BeugelRechthoekig ? BST_CHECKED : BST_UNCHECKED);
  ResetCombo(IDC_BALK_BEUGELDIA);
  FillFromSettings(IDC_BALK_BEUGELDIA, L"Diameter", nullptr);
  ShowReal(IDC_BALK_BEUGELDIA, m_rec->BeugelDiameter, L"%.0lf");
  // [HOHafstand] also holds the rounding steps of the bar commands; only
  // the "Hoh_" items are spacings.
  ResetCombo(IDC_BALK_HOOFDHOH);
  FillFromSettings(IDC_BALK_HOOFDHOH, L"HOHafstand", L"Hoh_");
  ShowReal(IDC_BALK_HOOFDHOH, m_rec->HoofdBeugelHoh, L"%.0lf");
  SendDlgItemMessage(IDC_BALK_HOHLIJST, EM_LIMITTEXT, WAP_BEUGEL_HOH_LEN - 1);
  SetDlgItemText(IDC_BALK_HOHLIJST, m_rec->BeugelHoh);
  ShowReal(IDC_BALK_LASLENGTE, m_rec->BeugelLasLengte, L"%.0lf");
  return TRUE;
}

BOOL CBalkBeugels::OnSetActive() {
  if (m_rec) {
    ShowReal(IDC_BALK_BEUGELDIA, m_rec->BeugelDiameter, L"%.0lf");
    ShowPicture();
  }
  return CPropertyPage::OnSetActive();
}

BOOL CBalkBeugels::OnKillActive() {
  if (m_rec && !ReadStirrupDiameter()) return FALSE;
  return CPropertyPage::OnKillActive();
}

BOOL CBalkBeugels::OnApply() {
  if (!m_rec) return CPropertyPage::OnApply();
  m_rec->MinBeugelAfstLinks = ReadReal(IDC_BALK_AFSTLINKS);
  if (m_rec->MinBeugelAfstLinks < 0) return Refuse(IDC_BALK_AFSTLINKS, 12);
  m_rec->MinBeugelAfstRechts = ReadReal(IDC_BALK_AFSTRECHTS);
  if (m_rec->MinBeugelAfstRechts < 0) return Refuse(IDC_BALK_AFSTRECHTS, 12);

  m_rec->BeugelsUitgeklapt = IsDlgButtonChecked(IDC_BALK_UITGEKLAPT) == BST_CHECKED ? 1 : 0;
  m_rec->AlleBeugelsTekenen = IsDlgButtonChecked(IDC_BALK_ALLEBEUGELS) == BST_CHECKED ? 1 : 0;
  m_rec->BeugelRechthoekig = IsDlgButtonChecked(IDC_BALK_RECHTHOEKIG) == BST_CHECKED ? 1 : 0;
  if (m_rec->BeugelRechthoekig) m_rec->PositieSponningen |= WAP_REBATE_RECT_STIRRUPS;
  else m_rec->PositieSponningen &= ~WAP_REBATE_RECT_STIRRUPS;
  if (!ReadStirrupDiameter()) return FALSE;

  m_rec->HoofdBeugelHoh = ReadReal(IDC_BALK_HOOFDHOH);
  if (!(m_rec->HoofdBeugelHoh > 0)) return Refuse(IDC_BALK_HOOFDHOH, 14);

  // The list is cut to its field; the edit already takes no more.
  wchar_t list[WAP_BEUGEL_HOH_LEN] = L"";
  GetDlgItemText(IDC_BALK_HOHLIJST, list, WAP_BEUGEL_HOH_LEN);
  wcsncpy(m_rec->BeugelHoh, list, WAP_BEUGEL_HOH_LEN - 1);
  m_rec->BeugelHoh[WAP_BEUGEL_HOH_LEN - 1] = L'\0';
  std::wstring refusal;
  if (!wap_spacing_list_fits(list, wap_balk_stirrup_length(*m_rec), 12, 36, &refusal))
    return RefuseText(IDC_BALK_HOHLIJST, refusal.c_str(), true);
  m_rec->BeugelLasLengte = ReadReal(IDC_BALK_LASLENGTE);
  if (!(m_rec->BeugelLasLengte > 0)) return Refuse(IDC_BALK_LASLENGTE, 12);
  return CPropertyPage::OnApply();
}
