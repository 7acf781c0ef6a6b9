// CBalkDoorsnede, the cross-section page of the beam sheet: width, height,
// covers and rebates, with the cross-section picture of the rebates.
//
// The rebate buttons rebuild PositieSponningen every time the page opens;
// bit 16 (rectangular stirrups) belongs to the stirrups page and is kept, so
// a choice made in an earlier run is not lost when the stirrups page is not
// opened in this one.
#include "beams/balkwapdlg.h"

IMPLEMENT_DYNCREATE(CBalkDoorsnede, CPropertyPage)

BEGIN_MESSAGE_MAP(CBalkDoorsnede, CPropertyPage)
  ON_BN_CLICKED(IDC_BALK_DEKGELIJK, OnDekkingGelijk)
  ON_BN_CLICKED(IDC_BALK_SPGEEN, OnAantalSponningen)
  ON_BN_CLICKED(IDC_BALK_SPEEN, OnAantalSponningen)
  ON_BN_CLICKED(IDC_BALK_SPTWEE, OnAantalSponningen)
  ON_BN_CLICKED(IDC_BALK_SPBOVEN, OnBoven)
  ON_BN_CLICKED(IDC_BALK_SPONDER, OnOnder)
  ON_BN_CLICKED(IDC_BALK_SPLINKS, OnLinksRechts)
  ON_BN_CLICKED(IDC_BALK_SPRECHTS, OnLinksRechts)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

namespace {
const int kSideBits = WAP_REBATE_LEFT | WAP_REBATE_RIGHT;

// The number of side bits (4 and 8) set.
int side_count(int pos) { return ((pos & WAP_REBATE_LEFT) ? 1 : 0) + ((pos & WAP_REBATE_RIGHT) ? 1 : 0); }
}  // namespace

void CBalkDoorsnede::DoDataExchange(CDataExchange* dx) { CPropertyPage::DoDataExchange(dx); }

BOOL CBalkDoorsnede::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (!FetchRecord()) return TRUE;
  const struct { int id, number; } labels[] = {
      {1343, 4},  {1344, 5},  {1345, 6},  {1403, 7},  {1325, 8},  {1346, 9},  {1347, 10},
      {1349, 12}, {1350, 13}, {1351, 14}, {1352, 15}, {1353, 16}, {1354, 17}, {1412, 18},
      {1413, 19}, {1402, 20}, {1414, 21}, {1415, 22}, {1401, 8},  {1400, 8}};
  for (const auto& l : labels) SetLabel(l.id, l.number);

  ShowReal(IDC_BALK_BREEDTE, m_rec->BalkBreedte, L"%.1lf");
  ShowReal(IDC_BALK_HOOGTE, m_rec->BalkHoogte, L"%.1lf");
  CheckDlgButton(IDC_BALK_DEKGELIJK, m_rec->DekkingGelijk ? BST_CHECKED : BST_UNCHECKED);
  ShowReal(IDC_BALK_DEKBOVEN, m_rec->DekkingBoven, L"%.0lf");
  ShowReal(IDC_BALK_DEKONDER, m_rec->DekkingOnder, L"%.0lf");
  ShowReal(IDC_BALK_DEKZIJ, m_rec->DekkingZijkant, L"%.0lf");
  OnDekkingGelijk();

  int pos = m_rec->PositieSponningen;
  m_rec->AantalSponningen = side_count(pos);
  CheckRadioButton(IDC_BALK_SPGEEN, IDC_BALK_SPTWEE, IDC_BALK_SPGEEN + m_rec->AantalSponningen);
  CheckRadioButton(IDC_BALK_SPBOVEN, IDC_BALK_SPONDER,
                   (pos & WAP_REBATE_BOTTOM) ? IDC_BALK_SPONDER : IDC_BALK_SPBOVEN);
  bool left = (pos & WAP_REBATE_LEFT) || !(pos & kSideBits);
  CheckRadioButton(IDC_BALK_SPLINKS, IDC_BALK_SPRECHTS, left ? IDC_BALK_SPLINKS : IDC_BALK_SPRECHTS);
  ShowReal(IDC_BALK_SPDIEPTE, m_rec->SponningDiepte, L"%.0lf");
  ShowReal(IDC_BALK_SPBREEDTEL, m_rec->SponningBreedteLinks, L"%.0lf");
  ShowReal(IDC_BALK_SPBREEDTER, m_rec->SponningBreedteRechts, L"%.0lf");
  OnAantalSponningen();
  return TRUE;
}

void CBalkDoorsnede::OnDekkingGelijk() {
  m_rec->DekkingGelijk = IsDlgButtonChecked(IDC_BALK_DEKGELIJK) == BST_CHECKED ? 1 : 0;
  bool equal = m_rec->DekkingGelijk != 0;
  SetLabel(1348, equal ? 55 : 11);
  for (int id : {1349, int(IDC_BALK_DEKONDER), 1350, int(IDC_BALK_DEKZIJ)}) Enable(id, !equal);
}

void CBalkDoorsnede::OnAantalSponningen() {
  int n = IsDlgButtonChecked(IDC_BALK_SPGEEN) ? 0 : IsDlgButtonChecked(IDC_BALK_SPEEN) ? 1 : 2;
  m_rec->AantalSponningen = n;
  if (n == 0) {
    for (int id : {int(IDC_BALK_SPLINKS), int(IDC_BALK_SPRECHTS), int(IDC_BALK_SPBREEDTEL), int(IDC_BALK_SPBREEDTER), 1401, 1400})
      Enable(id, false);
  } else if (n == 1) {
    Enable(IDC_BALK_SPLINKS, true);
    Enable(IDC_BALK_SPRECHTS, true);
    OnLinksRechts();
  } else {
    Enable(IDC_BALK_SPLINKS, false);
    Enable(IDC_BALK_SPRECHTS, false);
    for (int id : {int(IDC_BALK_SPBREEDTEL), int(IDC_BALK_SPBREEDTER), 1401, 1400}) Enable(id, true);
  }
  for (int id : {int(IDC_BALK_SPBOVEN), int(IDC_BALK_SPONDER), int(IDC_BALK_SPDIEPTE), 1402}) Enable(id, n != 0);

  int pos = 0;
  if (n != 0) {
    pos = IsDlgButtonChecked(IDC_BALK_SPBOVEN) ? WAP_REBATE_TOP : WAP_REBATE_BOTTOM;
    if (n == 1) pos |= IsDlgButtonChecked(IDC_BALK_SPLINKS) ? WAP_REBATE_LEFT : WAP_REBATE_RIGHT;
    else pos |= kSideBits;
  }
  m_rec->PositieSponningen = pos | (m_rec->PositieSponningen & WAP_REBATE_RECT_STIRRUPS);
  ShowPicture();
}

void CBalkDoorsnede::OnBoven() {
  if (!IsDlgButtonChecked(IDC_BALK_SPBOVEN)) return;
  m_rec->PositieSponningen = (m_rec->PositieSponningen | WAP_REBATE_TOP) & ~WAP_REBATE_BOTTOM;
  ShowPicture();
}

void CBalkDoorsnede::OnOnder() {
  if (!IsDlgButtonChecked(IDC_BALK_SPONDER)) return;
  m_rec->PositieSponningen = (m_rec->PositieSponningen | WAP_REBATE_BOTTOM) & ~WAP_REBATE_TOP;
  ShowPicture();
}

void CBalkDoorsnede::OnLinksRechts() {
  bool left = IsDlgButtonChecked(IDC_BALK_SPLINKS) == BST_CHECKED;
  int pos = m_rec->PositieSponningen & ~kSideBits;
  m_rec->PositieSponningen = pos | (left ? WAP_REBATE_LEFT : WAP_REBATE_RIGHT);
  Enable(1401, left);
  Enable(IDC_BALK_SPBREEDTEL, left);
  Enable(1400, !left);
  Enable(IDC_BALK_SPBREEDTER, !left);
  ShowPicture();
}

BOOL CBalkDoorsnede::OnSetActive() {
  if (m_rec) ShowPicture();
  return CPropertyPage::OnSetActive();
}

BOOL CBalkDoorsnede::OnApply() {
  if (!m_rec) return CPropertyPage::OnApply();
  struct Check { int id; double* field; int message; };
  const Check sizes[] = {{IDC_BALK_BREEDTE, &m_rec->BalkBreedte, 2},
                         {IDC_BALK_HOOGTE, &m_rec->BalkHoogte, 3},
                         {IDC_BALK_DEKBOVEN, &m_rec->DekkingBoven, 4}};
  for (const Check& c : sizes) {
    *c.field = ReadReal(c.id);
    if (!(*c.field > 0)) return Refuse(c.id, c.message);
  }
  // With equal covers the other two are not read and keep their values.
  if (!m_rec->DekkingGelijk) {
    for (const Check& c : {Check{IDC_BALK_DEKONDER, &m_rec->DekkingOnder, 4},
                           Check{IDC_BALK_DEKZIJ, &m_rec->DekkingZijkant, 4}}) {
      *c.field = ReadReal(c.id);
      if (!(*c.field > 0)) return Refuse(c.id, c.message);
    }
  }
  int pos = m_rec->PositieSponningen;
  if (m_rec->AantalSponningen == 1) {
    int sides = side_count(pos);
    if (sides == 0) return Refuse(IDC_BALK_SPLINKS, 7, false);
    if (sides == 2) return Refuse(IDC_BALK_SPLINKS, 8, false);
  }
  if (m_rec->AantalSponningen != 0) {
    m_rec->SponningDiepte = ReadReal(IDC_BALK_SPDIEPTE);
    if (!(m_rec->SponningDiepte > 0)) return Refuse(IDC_BALK_SPDIEPTE, 5);
  }
  if (pos & WAP_REBATE_LEFT) {
    m_rec->SponningBreedteLinks = ReadReal(IDC_BALK_SPBREEDTEL);
    if (!(m_rec->SponningBreedteLinks > 0)) return Refuse(IDC_BALK_SPBREEDTEL, 6);
  }
  if (pos & WAP_REBATE_RIGHT) {
    m_rec->SponningBreedteRechts = ReadReal(IDC_BALK_SPBREEDTER);
    if (!(m_rec->SponningBreedteRechts > 0)) return Refuse(IDC_BALK_SPBREEDTER, 6);
  }
  return CPropertyPage::OnApply();
}
