// CBalkWapening, the main-bars page of the beam sheet: number and diameter
// of the top, flank, bottom and rebate bars, the stirrup diameter and the
// flank rows.
#include "beams/balkwapdlg.h"

IMPLEMENT_DYNCREATE(CBalkWapening, CPropertyPage)

BEGIN_MESSAGE_MAP(CBalkWapening, CPropertyPage)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

namespace {

// The count and diameter combo boxes with their fields.
struct BarRow {
  int count;                        // count combo
  int diameter;                     // diameter combo
  int32_t BeamParameters::*n;       // count field
  double BeamParameters::*d;        // diameter field
};
const BarRow kRows[] = {
    {IDC_BALK_AANTBOVEN, IDC_BALK_DIABOVEN, &BeamParameters::AantalBovenWap, &BeamParameters::DiameterBovenWap},
    {IDC_BALK_AANTFLANK, IDC_BALK_DIAFLANK, &BeamParameters::AantalFlankWap, &BeamParameters::DiameterFlankWap},
    {IDC_BALK_AANTONDER, IDC_BALK_DIAONDER, &BeamParameters::AantalOnderWap, &BeamParameters::DiameterOnderWap},
    {IDC_BALK_AANTSPON, IDC_BALK_DIASPON, &BeamParameters::AantalSponningWap, &BeamParameters::DiameterSponningWap},
};

}  // namespace

void CBalkWapening::DoDataExchange(CDataExchange* dx) { CPropertyPage::DoDataExchange(dx); }

BOOL CBalkWapening::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (!FetchRecord()) return TRUE;
  const struct { int id, number; } labels[] = {
      {1343, 4},  {1355, 26}, {1404, 27}, {1358, 28}, {1359, 29}, {1291, 30},
      {1356, 31}, {1292, 32}, {1357, 33}, {1335, 34}, {1362, 35}, {1363, 36}};
  for (const auto& l : labels) SetLabel(l.id, l.number);
  for (const BarRow& r : kRows) {
    ResetCombo(r.count);
    ResetCombo(r.diameter);
  }
  ResetCombo(IDC_BALK_BEUGELDIA);
  for (int id : {int(IDC_BALK_DIABOVEN), int(IDC_BALK_DIAONDER), int(IDC_BALK_DIAFLANK), int(IDC_BALK_DIASPON), int(IDC_BALK_BEUGELDIA)})
    FillFromSettings(id, L"Diameter", nullptr);
  for (int id : {int(IDC_BALK_AANTBOVEN), int(IDC_BALK_AANTONDER), int(IDC_BALK_AANTSPON)}) {
    for (const wchar_t* t : {L"0", L"1", L"2", L"3", L"4", L"5"}) AddComboText(id, t);
  }
  AddComboText(IDC_BALK_AANTFLANK, L"0");
  AddComboText(IDC_BALK_AANTFLANK, L"2");

  for (const BarRow& r : kRows) {
    ShowInt(r.count, m_rec->*r.n);
    ShowReal(r.diameter, m_rec->*r.d, L"%.0lf");
  }
  ShowReal(IDC_BALK_BEUGELDIA, m_rec->BeugelDiameter, L"%.0lf");
  ShowInt(IDC_BALK_FLANKRIJEN, m_rec->AantalFlankStavenVerticaal);
  ShowReal(IDC_BALK_FLANKPOS, m_rec->PositieEersteFlankstaaf, L"%.0lf");
  return TRUE;
}

BOOL CBalkWapening::OnSetActive() {
  if (m_rec) {
    ShowReal(IDC_BALK_BEUGELDIA, m_rec->BeugelDiameter, L"%.0lf");
    // Bit 16 (rectangular stirrups) is no rebate.
    bool rebate = (m_rec->PositieSponningen & ~WAP_REBATE_RECT_STIRRUPS) != 0;
    for (int id : {1357, int(IDC_BALK_AANTSPON), int(IDC_BALK_DIASPON)}) Enable(id, rebate);
    ShowPicture();
  }
  return CPropertyPage::OnSetActive();
}

BOOL CBalkWapening::OnKillActive() {
  if (m_rec && !ReadStirrupDiameter()) return FALSE;
  return CPropertyPage::OnKillActive();
}

BOOL CBalkWapening::OnApply() {
  if (!m_rec) return CPropertyPage::OnApply();
  for (const BarRow& r : kRows) {
    m_rec->*r.n = ReadInt(r.count);
    m_rec->*r.d = ReadReal(r.diameter);
  }
  m_rec->BeugelDiameter = ReadReal(IDC_BALK_BEUGELDIA);
  m_rec->PositieEersteFlankstaaf = ReadReal(IDC_BALK_FLANKPOS);
  int rows = ReadInt(IDC_BALK_FLANKRIJEN);
  m_rec->AantalFlankStavenVerticaal = rows < 0 ? 0 : rows;
  return CPropertyPage::OnApply();
}
