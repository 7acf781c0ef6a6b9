// CBalkEinden, the beam-ends page of the beam sheet: a nose at either end
// and how the top and bottom bars end (a hook of one or two segments, or a
// straight starter bar), with a picture of each end.
#include "beams/balkwapdlg.h"

IMPLEMENT_DYNCREATE(CBalkEinden, CPropertyPage)

BEGIN_MESSAGE_MAP(CBalkEinden, CPropertyPage)
  ON_BN_CLICKED(IDC_BALK_NEUSL0, OnNeusLinks)
  ON_BN_CLICKED(IDC_BALK_NEUSL1, OnNeusLinks)
  ON_BN_CLICKED(IDC_BALK_NEUSL2, OnNeusLinks)
  ON_BN_CLICKED(IDC_BALK_NEUSR0, OnNeusRechts)
  ON_BN_CLICKED(IDC_BALK_NEUSR1, OnNeusRechts)
  ON_BN_CLICKED(IDC_BALK_NEUSR2, OnNeusRechts)
  ON_BN_CLICKED(IDC_BALK_STEKBL, OnStekBovenLinks)
  ON_BN_CLICKED(IDC_BALK_STEKOL, OnStekOnderLinks)
  ON_BN_CLICKED(IDC_BALK_STEKBR, OnStekBovenRechts)
  ON_BN_CLICKED(IDC_BALK_STEKOR, OnStekOnderRechts)
  ON_EN_KILLFOCUS(IDC_BALK_S1BL, OnSegm1BovenLinks)
  ON_EN_KILLFOCUS(IDC_BALK_S1OL, OnSegm1OnderLinks)
  ON_EN_KILLFOCUS(IDC_BALK_S1BR, OnSegm1BovenRechts)
  ON_EN_KILLFOCUS(IDC_BALK_S1OR, OnSegm1OnderRechts)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CBalkEinden::~CBalkEinden() {
  if (m_left) DeleteObject(m_left);
  if (m_right) DeleteObject(m_right);
}

void CBalkEinden::DoDataExchange(CDataExchange* dx) { CPropertyPage::DoDataExchange(dx); }

void CBalkEinden::PostNcDestroy() {
  if (m_left) DeleteObject(m_left);
  if (m_right) DeleteObject(m_right);
  m_left = m_right = nullptr;
  CPropertyPage::PostNcDestroy();
}

BOOL CBalkEinden::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (!FetchRecord()) return TRUE;
  const struct { int id, number; } labels[] = {
      {1341, 37}, {1342, 38}, {IDC_BALK_NEUSL0, 39}, {IDC_BALK_NEUSL1, 40}, {IDC_BALK_NEUSL2, 41},
      {IDC_BALK_NEUSR0, 39}, {IDC_BALK_NEUSR1, 40}, {IDC_BALK_NEUSR2, 41}, {1374, 8}, {1375, 8},
      {1376, 9}, {1377, 9}, {1382, 30}, {1383, 30}, {1384, 32}, {1385, 32}, {1386, 42}, {1388, 42},
      {1405, 42}, {1407, 42}, {1387, 43}, {1389, 43}, {1406, 43}, {1408, 43},
      {IDC_BALK_STEKBL, 44}, {IDC_BALK_STEKOL, 44}, {IDC_BALK_STEKBR, 44}, {IDC_BALK_STEKOR, 44}};
  for (const auto& l : labels) SetLabel(l.id, l.number);

  int left = m_rec->PosNeusLinks;
  CheckRadioButton(IDC_BALK_NEUSL0, IDC_BALK_NEUSL2,
                   left == 1 ? IDC_BALK_NEUSL1 : left == 2 ? IDC_BALK_NEUSL2 : IDC_BALK_NEUSL0);
  ShowEndBitmaps();
  const struct { int id; double BeamParameters::*f; } lengths[] = {
      {IDC_BALK_NEUSBL, &BeamParameters::NeusBreedteLinks}, {IDC_BALK_NEUSHL, &BeamParameters::NeusHoogteLinks},
      {IDC_BALK_S1BL, &BeamParameters::LengteSegm1BovenLinks}, {IDC_BALK_S2BL, &BeamParameters::LengteSegm2BovenLinks},
      {IDC_BALK_S1OL, &BeamParameters::LengteSegm1OnderLinks}, {IDC_BALK_S2OL, &BeamParameters::LengteSegm2OnderLinks},
      {IDC_BALK_NEUSBR, &BeamParameters::NeusBreedteRechts}, {IDC_BALK_NEUSHR, &BeamParameters::NeusHoogteRechts},
      {IDC_BALK_S1BR, &BeamParameters::LengteSegm1BovenRechts}, {IDC_BALK_S2BR, &BeamParameters::LengteSegm2BovenRechts},
      {IDC_BALK_S1OR, &BeamParameters::LengteSegm1OnderRechts}, {IDC_BALK_S2OR, &BeamParameters::LengteSegm2OnderRechts}};
  for (const auto& l : lengths) ShowReal(l.id, m_rec->*l.f, L"%.0lf");
  CheckDlgButton(IDC_BALK_STEKBL, m_rec->StekBovenLinks ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_BALK_STEKOL, m_rec->StekOnderLinks ? BST_CHECKED : BST_UNCHECKED);
  int right = m_rec->PosNeusRechts;
  CheckRadioButton(IDC_BALK_NEUSR0, IDC_BALK_NEUSR2,
                   right == 0 ? IDC_BALK_NEUSR0 : right == 1 ? IDC_BALK_NEUSR1 : IDC_BALK_NEUSR2);
  CheckDlgButton(IDC_BALK_STEKBR, m_rec->StekBovenRechts ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_BALK_STEKOR, m_rec->StekOnderRechts ? BST_CHECKED : BST_UNCHECKED);

  OnNeusLinks();
  OnNeusRechts();
  OnStekBovenLinks();
  OnStekOnderLinks();
  OnStekBovenRechts();
  OnStekOnderRechts();
  return TRUE;
}

void CBalkEinden::ShowEndBitmaps() {
  // Left: nose 184 / 185, starter bar 189, plain 183; right 187 / 188, 190, 186.
  const BeamParameters& r = *m_rec;
  struct End { int nose; bool stek; int plain, top, bottom, starter; HBITMAP* slot; int control; };
  End ends[] = {{r.PosNeusLinks, r.StekBovenLinks || r.StekOnderLinks, 183, 184, 185, 189, &m_left,
                 IDC_BALK_PICLINKS},
                {r.PosNeusRechts, r.StekBovenRechts || r.StekOnderRechts, 186, 187, 188, 190, &m_right,
                 IDC_BALK_PICRECHTS}};
  for (End& e : ends) {
    int id = e.nose == WAP_NOSE_TOP ? e.top : e.nose == WAP_NOSE_BOTTOM ? e.bottom : e.stek ? e.starter : e.plain;
    if (*e.slot) DeleteObject(*e.slot);
    *e.slot = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
    if (CWnd* w = GetDlgItem(e.control))
      w->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(*e.slot));
  }
}

void CBalkEinden::NoseChanged(int first, int32_t* pos, int width, int height, int stekTop, int stekBottom) {
  *pos = IsDlgButtonChecked(first) ? 0 : IsDlgButtonChecked(first + 1) ? 1 : 2;
  bool nose = *pos != WAP_NOSE_NONE;
  Enable(width, nose);
  Enable(height, nose);
  Enable(stekTop, !nose);
  Enable(stekBottom, !nose);
  ShowEndBitmaps();
}

void CBalkEinden::OnNeusLinks() {
  NoseChanged(IDC_BALK_NEUSL0, &m_rec->PosNeusLinks, IDC_BALK_NEUSBL, IDC_BALK_NEUSHL, IDC_BALK_STEKBL,
              IDC_BALK_STEKOL);
}

void CBalkEinden::OnNeusRechts() {
  NoseChanged(IDC_BALK_NEUSR0, &m_rec->PosNeusRechts, IDC_BALK_NEUSBR, IDC_BALK_NEUSHR, IDC_BALK_STEKBR,
              IDC_BALK_STEKOR);
}

void CBalkEinden::StekChanged(int box, int32_t* flag, int segm2, double segm1, int nose1, int nose2) {
  *flag = IsDlgButtonChecked(box) == BST_CHECKED ? 1 : 0;
  Enable(segm2, !*flag && segm1 > 0);
  Enable(nose1, !*flag);
  Enable(nose2, !*flag);
  ShowEndBitmaps();
}

void CBalkEinden::OnStekBovenLinks() {
  StekChanged(IDC_BALK_STEKBL, &m_rec->StekBovenLinks, IDC_BALK_S2BL, m_rec->LengteSegm1BovenLinks,
              IDC_BALK_NEUSL1, IDC_BALK_NEUSL2);
}

void CBalkEinden::OnStekOnderLinks() {
  StekChanged(IDC_BALK_STEKOL, &m_rec->StekOnderLinks, IDC_BALK_S2OL, m_rec->LengteSegm1OnderLinks,
              IDC_BALK_NEUSL1, IDC_BALK_NEUSL2);
}

void CBalkEinden::OnStekBovenRechts() {
  StekChanged(IDC_BALK_STEKBR, &m_rec->StekBovenRechts, IDC_BALK_S2BR, m_rec->LengteSegm1BovenRechts,
              IDC_BALK_NEUSR1, IDC_BALK_NEUSR2);
}

void CBalkEinden::OnStekOnderRechts() {
  StekChanged(IDC_BALK_STEKOR, &m_rec->StekOnderRechts, IDC_BALK_S2OR, m_rec->LengteSegm1OnderRechts,
              IDC_BALK_NEUSR1, IDC_BALK_NEUSR2);
}

void CBalkEinden::OnSegm1BovenLinks() {
  m_rec->LengteSegm1BovenLinks = ReadReal(IDC_BALK_S1BL);
  OnStekBovenLinks();
}

void CBalkEinden::OnSegm1OnderLinks() {
  m_rec->LengteSegm1OnderLinks = ReadReal(IDC_BALK_S1OL);
  OnStekOnderLinks();
}

void CBalkEinden::OnSegm1BovenRechts() {
  m_rec->LengteSegm1BovenRechts = ReadReal(IDC_BALK_S1BR);
  OnStekBovenRechts();
}

void CBalkEinden::OnSegm1OnderRechts() {
  m_rec->LengteSegm1OnderRechts = ReadReal(IDC_BALK_S1OR);
  OnStekOnderRechts();
}

BOOL CBalkEinden::OnApply() {
  if (!m_rec) return CPropertyPage::OnApply();
  struct Check { int id; double* field; bool read; bool strict; int message; };
  bool left = m_rec->PosNeusLinks != WAP_NOSE_NONE, right = m_rec->PosNeusRechts != WAP_NOSE_NONE;
  const Check checks[] = {
      {IDC_BALK_NEUSBL, &m_rec->NeusBreedteLinks, left, true, 9},
      {IDC_BALK_NEUSHL, &m_rec->NeusHoogteLinks, left, true, 10},
      {IDC_BALK_NEUSBR, &m_rec->NeusBreedteRechts, right, true, 9},
      {IDC_BALK_NEUSHR, &m_rec->NeusHoogteRechts, right, true, 10},
      {IDC_BALK_S2BL, &m_rec->LengteSegm2BovenLinks, true, false, 11},
      {IDC_BALK_S2OL, &m_rec->LengteSegm2OnderLinks, true, false, 11},
      {IDC_BALK_S2BR, &m_rec->LengteSegm2BovenRechts, true, false, 11},
      {IDC_BALK_S2OR, &m_rec->LengteSegm2OnderRechts, true, false, 11}};
  for (const Check& c : checks) {
    if (!c.read) continue;
    *c.field = ReadReal(c.id);
    // Noses must be above 0; a second segment may be 0 but not negative.
    if (c.strict ? !(*c.field > 0) : *c.field < 0) return Refuse(c.id, c.message);
  }
  return CPropertyPage::OnApply();
}
