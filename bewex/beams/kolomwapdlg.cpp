// CKolomWap, the column dialog: its texts, the shape and symmetry radios
// with their picture, the one-shot timer that refreshes the picture after
// opening, and the field checks of OK.
#include "beams/kolomwapdlg.h"

#include <cstdlib>
#include <cwchar>

#include "beams/balkwapdlg.h"
#include "shell/wap_app.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_string.h"
#include "zv_values.h"

namespace {

// Catalogue section of the dialog's labels and messages.
enum {
  kTexts = 13,
  MSG_TITLE = 1,
  MSG_LENGTE = 19,
  MSG_BREEDTE = 20,
  MSG_DIAMETER_ROND = 21,
  MSG_STAAFDIAMETER = 22,
  MSG_BEUGELDIAMETER = 27,
  MSG_HOOFDHOH = 28,
  MSG_HOH_SOM = 29,
  MSG_LASLENGTE = 30,
  MSG_AANTAL_VERDELING = 32,
  MSG_AANTAL_TWEE = 33,
  MSG_AANTAL_VIER = 34,
  MSG_AANTAL = 35,
  MSG_DEKKING = 36,
};

// Dialog text of the caption.
enum { kCaption = 20 };

}  // namespace

BEGIN_MESSAGE_MAP(CKolomWap, CDialog)
  ON_WM_HELPINFO()
  ON_BN_CLICKED(IDC_KOLOM_RECHTHOEKIG, UpdateVorm)
  ON_BN_CLICKED(IDC_KOLOM_ROND, UpdateVorm)
  ON_BN_CLICKED(IDC_KOLOM_SYM4, OnSymmetrieClicked)
  ON_BN_CLICKED(IDC_KOLOM_SYM8, OnSymmetrieClicked)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CKolomWap::~CKolomWap() {
  // The destructor and PostNcDestroy both free the picture and null the handle, so whichever runs
  // second finds nothing left to delete.
  if (m_bitmap) DeleteObject(m_bitmap);
  m_bitmap = nullptr;
}

// No member is bound here: OnInitDialog writes every control and OnOK reads each one by hand.
void CKolomWap::DoDataExchange(CDataExchange* dx) { CDialog::DoDataExchange(dx); }

void CKolomWap::PostNcDestroy() {
  if (m_bitmap) DeleteObject(m_bitmap);
  m_bitmap = nullptr;
  CDialog::PostNcDestroy();
}

// Fetches text number from catalogue section 13 and puts it on the control.
void CKolomWap::SetLabel(int id, int number) {
  wchar_t text[ZV_INI_VALUE_LEN];
  zv_get_message(text, kTexts, number, ZV_T_NONE, nullptr);
  SetDlgItemText(id, text);
}

// The "%.0lf" format shows whole numbers only, so a stored 12.6 appears as 13 and is read back as
// 13 on OK.
void CKolomWap::ShowReal(int id, double value) { wap_dlg_show_real(this, id, value, L"%.0lf"); }

double CKolomWap::ReadReal(int id) const { return wap_dlg_read_real(this, id); }

void CKolomWap::InitTexts() {
  wchar_t caption[ZV_INI_VALUE_LEN];
  wap_dialog_text(kCaption, caption);
  SetWindowText(caption);
  // Pairs of control id and message number. 1324 is the length label: it starts with 6 here, and
  // UpdateVorm then turns it to 7 for a round section.
  const struct { int id, number; } labels[] = {
      {1426, 2},  {1427, 3},  {1421, 4},  {1422, 5},  {1324, 6},  {1325, 8},  {1233, 9},
      {1428, 10}, {1423, 11}, {1424, 12}, {1359, 7},  {1358, 13}, {1429, 14}, {1345, 15},
      {1335, 7},  {1336, 16}, {1337, 17}, {1338, 18}, {1333, 31}};
  for (const auto& l : labels) SetLabel(l.id, l.number);
}

// The previous bitmap is deleted before the next one is loaded, so only the one shown is held, in
// m_bitmap.
void CKolomWap::ShowPicture(int id) {
  if (m_bitmap) DeleteObject(m_bitmap);
  m_bitmap = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
  if (CWnd* w = GetDlgItem(IDC_KOLOM_PICTURE))
    w->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_bitmap));
}

// The shape goes straight into m_rec. A round section shows the round picture, and a rectangular
// one the picture of the checked symmetry radio.
void CKolomWap::UpdateVorm() {
  const bool rect = IsDlgButtonChecked(IDC_KOLOM_RECHTHOEKIG) == BST_CHECKED;
  m_rec.DoorsnedeVorm = rect ? WAP_KOLOM_RECHTHOEKIG : WAP_KOLOM_ROND;
  SetLabel(IDC_KOLOM_LENGTE_LABEL, rect ? 6 : 7);
  if (!rect) ShowPicture(IDB_KOLOM_ROND);
  else ShowPicture(IsDlgButtonChecked(IDC_KOLOM_SYM4) == BST_CHECKED ? IDB_KOLOM_SYM4 : IDB_KOLOM_SYM8);
  // Width and symmetry controls are disabled for a round section, so OnSymmetrieClicked can only
  // run while the section is rectangular.
  for (int id : {IDC_KOLOM_BREEDTE_LABEL, IDC_KOLOM_BREEDTE, IDC_KOLOM_SYM_LABEL, IDC_KOLOM_SYM4, IDC_KOLOM_SYM8})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(rect ? TRUE : FALSE);
}

void CKolomWap::OnSymmetrieClicked() {
  const bool four = IsDlgButtonChecked(IDC_KOLOM_SYM4) == BST_CHECKED;
  m_rec.WapSymmetrieType = four ? 4 : 8;
  ShowPicture(four ? IDB_KOLOM_SYM4 : IDB_KOLOM_SYM8);
}

// The timer is killed before the refresh so it fires only once; other timer ids go straight to the
// base class.
void CKolomWap::OnTimer(UINT_PTR id) {
  if (id == KOLOM_TIMER_ID) {
    KillTimer(KOLOM_TIMER_ID);
    UpdateVorm();
  }
  CDialog::OnTimer(id);
}

BOOL CKolomWap::OnInitDialog() {
  CDialog::OnInitDialog();
  SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(150)), TRUE);
  InitTexts();
  // Any shape other than rectangular checks the round radio, and below, any symmetry other than 4
  // checks the 8 radio. UpdateVorm must run after both, since it reads the radios.
  CheckRadioButton(IDC_KOLOM_RECHTHOEKIG, IDC_KOLOM_ROND,
                   m_rec.DoorsnedeVorm == WAP_KOLOM_RECHTHOEKIG ? IDC_KOLOM_RECHTHOEKIG : IDC_KOLOM_ROND);
  ShowReal(IDC_KOLOM_LENGTE, m_rec.DrsnLengte);
  ShowReal(IDC_KOLOM_BREEDTE, m_rec.DrsnBreedte);
  CheckRadioButton(IDC_KOLOM_SYM4, IDC_KOLOM_SYM8, m_rec.WapSymmetrieType == 4 ? IDC_KOLOM_SYM4 : IDC_KOLOM_SYM8);
  UpdateVorm();
  wap_fill_combo_from_settings(this, IDC_KOLOM_DIAMETER, L"Diameter", nullptr);
  wap_fill_combo_from_settings(this, IDC_KOLOM_BEUGELDIA, L"Diameter", nullptr);
  ShowReal(IDC_KOLOM_DIAMETER, m_rec.WapDiameter);
  wchar_t count[32];
  swprintf(count, 32, L"%d", m_rec.WapAantal);
  SetDlgItemText(IDC_KOLOM_AANTAL, count);
  ShowReal(IDC_KOLOM_DEKKING, m_rec.Dekking);
  ShowReal(IDC_KOLOM_BEUGELDIA, m_rec.BeugelDiameter);
  // The list is emptied first so the "Hoh_" items are not added a second time.
  SendDlgItemMessage(IDC_KOLOM_HOOFDHOH, CB_RESETCONTENT);
  // [HOHafstand] also holds the bar commands' rounding steps; only the
  // "Hoh_" items are spacings.
  wap_fill_combo_from_settings(this, IDC_KOLOM_HOOFDHOH, L"HOHafstand", L"Hoh_");
  ShowReal(IDC_KOLOM_HOOFDHOH, m_rec.HoofdHohAfstand);
  // The limit leaves room for the terminator in HohAfstanden, which OnOK fills from this edit.
  SendDlgItemMessage(IDC_KOLOM_HOHLIJST, EM_LIMITTEXT, WAP_KOLOM_HOH_LEN - 1);
  SetDlgItemText(IDC_KOLOM_HOHLIJST, m_rec.HohAfstanden);
  ShowReal(IDC_KOLOM_LASLENGTE, m_rec.BeugelLasLengte);
  CheckDlgButton(IDC_KOLOM_ALLEBEUGELS, m_rec.AlleBeugelsTekenen ? BST_CHECKED : BST_UNCHECKED);
  if (CWnd* w = GetDlgItem(IDC_KOLOM_LENGTE)) {
    w->SendMessage(EM_SETSEL, 0, -1);
    GotoDlgCtrl(w);
  }
  // Started last, so the refresh happens after the dialog and its focus are fully set up.
  SetTimer(KOLOM_TIMER_ID, KOLOM_TIMER_MS);
  return FALSE;  // the focus was set here
}

BOOL CKolomWap::OnHelpInfo(HELPINFO*) {
  wap_show_command_help(nullptr, 0);
  // TRUE marks F1 as handled, so it goes no further.
  return TRUE;
}

void CKolomWap::RefuseText(int id, const wchar_t* text) {
  wchar_t title[ZV_INI_VALUE_LEN];
  zv_get_message(title, kTexts, MSG_TITLE, ZV_T_NONE, nullptr);
  MessageBox(text, title, MB_OK);
  // Every refusal uses caption 13/1, and after the box the refused control gets the focus.
  if (CWnd* w = GetDlgItem(id)) {
    // Edits get their whole text selected; the combo boxes only the focus.
    const bool combo = id == IDC_KOLOM_DIAMETER || id == IDC_KOLOM_BEUGELDIA || id == IDC_KOLOM_HOOFDHOH;
    if (!combo) w->SendMessage(EM_SETSEL, 0, -1);
    GotoDlgCtrl(w);
  }
}

void CKolomWap::Refuse(int id, int number) {
  wchar_t text[ZV_INI_VALUE_LEN];
  zv_get_message(text, kTexts, number, ZV_T_NONE, nullptr);
  RefuseText(id, text);
}

// The checks run in order, and each accepted value is written into m_rec at once. A later refusal
// leaves the earlier fields already changed in m_rec while the dialog stays open.
void CKolomWap::OnOK() {
  ColumnParameters& r = m_rec;
  const bool rect = IsDlgButtonChecked(IDC_KOLOM_RECHTHOEKIG) == BST_CHECKED;
  const double length = ReadReal(IDC_KOLOM_LENGTE);
  // For a round section the length field holds the diameter, hence the other message; 40 is
  // refused in either case.
  if (length < 50) return Refuse(IDC_KOLOM_LENGTE, rect ? MSG_LENGTE : MSG_DIAMETER_ROND);
  r.DrsnLengte = length;
  // A round section keeps its earlier width and symmetry in m_rec untouched.
  if (rect) {
    const double width = ReadReal(IDC_KOLOM_BREEDTE);
    if (width < 50) return Refuse(IDC_KOLOM_BREEDTE, MSG_BREEDTE);
    r.DrsnBreedte = width;
    r.WapSymmetrieType = IsDlgButtonChecked(IDC_KOLOM_SYM4) == BST_CHECKED ? 4 : 8;
  }
  const double d = ReadReal(IDC_KOLOM_DIAMETER);
  // Both ends count as valid: 6 and 32 pass, 5.9 is refused.
  if (d < 6 || d > 32) return Refuse(IDC_KOLOM_DIAMETER, MSG_STAAFDIAMETER);
  r.WapDiameter = d;
  wchar_t text[ZV_INI_VALUE_LEN] = L"";
  GetDlgItemText(IDC_KOLOM_AANTAL, text, ZV_INI_VALUE_LEN);
  const long count = std::wcstol(text, nullptr, 10);
  // The count is clamped to the 16-bit range, so "100000" becomes 32767. Text that is no number
  // gives 0, which the next line refuses.
  r.WapAantal = count > 32767 ? 32767 : count < -32768 ? -32768 : int32_t(count);
  if (r.WapAantal < 1) return Refuse(IDC_KOLOM_AANTAL, MSG_AANTAL);
  if (rect) {
    const bool eight = r.WapSymmetrieType == 8;
    // With symmetry 8 the count must be a multiple of 4; with 4 it must be even, and at least 4
    // either way. Thus 6 fails with 8 and passes with 4.
    const bool fits = eight ? r.WapAantal >= 4 && r.WapAantal % 4 == 0 : r.WapAantal >= 4 && r.WapAantal % 2 == 0;
    if (!fits) {
      zv_ads_message(ZV_MB_OK, kTexts, MSG_TITLE, ZV_T_NONE, nullptr, MSG_AANTAL_VERDELING, ZV_T_NONE, nullptr,
                     eight ? MSG_AANTAL_VIER : MSG_AANTAL_TWEE, ZV_T_NONE, nullptr, 0);
      if (CWnd* w = GetDlgItem(IDC_KOLOM_AANTAL)) {
        w->SendMessage(EM_SETSEL, 0, -1);
        GotoDlgCtrl(w);
      }
      return;
    }
  }
  r.Dekking = ReadReal(IDC_KOLOM_DEKKING);
  if (r.Dekking < 5) return Refuse(IDC_KOLOM_DEKKING, MSG_DEKKING);
  r.BeugelDiameter = ReadReal(IDC_KOLOM_BEUGELDIA);
  // Written as !(x > 0) so a NaN is refused as well as zero or a negative value.
  if (!(r.BeugelDiameter > 0)) return Refuse(IDC_KOLOM_BEUGELDIA, MSG_BEUGELDIAMETER);
  r.HoofdHohAfstand = ReadReal(IDC_KOLOM_HOOFDHOH);
  if (!(r.HoofdHohAfstand > 0)) return Refuse(IDC_KOLOM_HOOFDHOH, MSG_HOOFDHOH);
  wchar_t list[WAP_KOLOM_HOH_LEN] = L"";
  GetDlgItemText(IDC_KOLOM_HOHLIJST, list, WAP_KOLOM_HOH_LEN);
  // The list is stored truncated and terminated before it is checked, so a refused list still
  // reaches m_rec.
  wcsncpy(r.HohAfstanden, list, WAP_KOLOM_HOH_LEN - 1);
  r.HohAfstanden[WAP_KOLOM_HOH_LEN - 1] = L'\0';
  std::wstring refusal;
  // The room is the column's height less the cover at both ends: with a height of 3000 and a cover
  // of 30, the spacings are checked against 2940.
  if (!wap_spacing_list_fits(list, (r.p1.y - r.p0.y) - 2 * r.Dekking, kTexts, MSG_HOH_SOM, &refusal))
    return RefuseText(IDC_KOLOM_HOHLIJST, refusal.c_str());
  r.BeugelLasLengte = ReadReal(IDC_KOLOM_LASLENGTE);
  if (!(r.BeugelLasLengte > 0)) return Refuse(IDC_KOLOM_LASLENGTE, MSG_LASLENGTE);
  r.AlleBeugelsTekenen = IsDlgButtonChecked(IDC_KOLOM_ALLEBEUGELS) == BST_CHECKED ? 1 : 0;
  // The dialog closes only here, after every field has passed.
  CDialog::OnOK();
}
