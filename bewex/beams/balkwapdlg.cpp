// The beam property sheet: its opening (icon, tab titles, the OK and Cancel
// buttons taking the places of Cancel and Apply), the cross-section picture
// every page shows, and what the four pages share.
#include "beams/balkwapdlg.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "mfc/afxcmn.h"
#include "platform/wfmt.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_string.h"

namespace {

// Catalogue section of the sheet's labels and of its messages.
enum { kLabels = 2, kMessages = 12 };

// The record a sheet works on when no memory was left for its own copy.
BeamParameters g_spare_record;

}  // namespace

double wap_text_number(const wchar_t* text) {
  double v = std::wcstod(text, nullptr);
  return std::isfinite(v) ? v : 0.0;
}

// --- The sheet -------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBalkWapDlg, CPropertySheet)

BEGIN_MESSAGE_MAP(CBalkWapDlg, CPropertySheet)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CBalkWapDlg::CBalkWapDlg(LPCTSTR caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage),
      m_rec(static_cast<BeamParameters*>(std::calloc(1, sizeof(BeamParameters)))) {
  // The record is a plain struct of numbers and one text: zeroed memory is
  // its empty state. Without memory the sheet still works on a spare one.
  if (!m_rec) {
    g_spare_record = BeamParameters{};
    m_rec = &g_spare_record;
  }
}

CBalkWapDlg::~CBalkWapDlg() {
  if (m_picture) DeleteObject(m_picture);
  m_picture = nullptr;
  if (m_rec != &g_spare_record) std::free(m_rec);
  m_rec = nullptr;
}

BOOL CBalkWapDlg::OnInitDialog() {
  BOOL result = CPropertySheet::OnInitDialog();
  SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(150)), TRUE);
  wchar_t text[ZV_INI_VALUE_LEN];
  if (CTabCtrl* tabs = GetTabControl()) {
    const int titles[] = {3, 23, 24, 25};
    for (int i = 0; i < 4 && i < tabs->GetItemCount(); ++i) {
      zv_get_message(text, kLabels, titles[i], ZV_T_NONE, nullptr);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      tabs->SetItem(i, &item);
    }
  }
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  CWnd* apply = GetDlgItem(ID_APPLY_NOW);
  if (cancel) {
    zv_get_message(text, kLabels, 1, ZV_T_NONE, nullptr);
    cancel->SetWindowText(text);
  }
  if (apply) {
    zv_get_message(text, kLabels, 2, ZV_T_NONE, nullptr);
    apply->SetWindowText(text);
  }
  // Without Apply, OK and Cancel close up to the right edge.
  if (ok && cancel && apply) {
    RECT rc, ra;
    cancel->GetWindowRect(&rc);
    ScreenToClient(&rc);
    apply->GetWindowRect(&ra);
    ScreenToClient(&ra);
    ok->MoveWindow(&rc);
    cancel->MoveWindow(&ra);
    apply->ShowWindow(SW_HIDE);
  }
  return result;
}

void CBalkWapDlg::PostNcDestroy() {
  if (m_picture) DeleteObject(m_picture);
  m_picture = nullptr;
  CPropertySheet::PostNcDestroy();
}

BOOL CBalkWapDlg::OnHelpInfo(HELPINFO*) {
  wap_show_command_help(nullptr, 0);
  return TRUE;
}

void wap_balk_show_bitmap(CBalkWapDlg* sheet, CWnd* page, int picture) {
  if (!sheet || !page) return;
  if (sheet->m_picture) DeleteObject(sheet->m_picture);
  int pos = sheet->Record()->PositieSponningen;
  wchar_t name[32];
  swprintf(name, 32, L"IDB_BALK_%d", pos);
  sheet->m_picture = LoadBitmapW(AfxGetResourceHandle(), name);
  // Not every rebate has a picture with rectangular stirrups (bit 16):
  // the picture of the rebate alone stands in for it.
  if (!sheet->m_picture && (pos & WAP_REBATE_RECT_STIRRUPS)) {
    swprintf(name, 32, L"IDB_BALK_%d", pos & ~WAP_REBATE_RECT_STIRRUPS);
    sheet->m_picture = LoadBitmapW(AfxGetResourceHandle(), name);
  }
  if (CWnd* w = page->GetDlgItem(picture))
    w->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(sheet->m_picture));
}

// --- What the pages share -------------------------------------------------

bool CBalkPage::FetchRecord() {
  m_sheet = dynamic_cast<CBalkWapDlg*>(GetSheet());
  m_rec = m_sheet ? m_sheet->Record() : nullptr;
  return m_rec != nullptr;
}

void CBalkPage::SetLabel(int id, int number) {
  wchar_t text[ZV_INI_VALUE_LEN];
  zv_get_message(text, kLabels, number, ZV_T_NONE, nullptr);
  SetDlgItemText(id, text);
}

void CBalkPage::ShowReal(int id, double value, const wchar_t* format) { wap_dlg_show_real(this, id, value, format); }

void wap_dlg_show_real(CWnd* dlg, int id, double value, const wchar_t* format) {
  wchar_t text[64];
  swprintf(text, 64, format, value);
  dlg->SetDlgItemText(id, text);
}

double wap_dlg_read_real(const CWnd* dlg, int id) {
  wchar_t text[ZV_INI_VALUE_LEN] = L"";
  dlg->GetDlgItemText(id, text, ZV_INI_VALUE_LEN);
  return wap_text_number(text);
}

bool wap_spacing_list_fits(const wchar_t* list, double room, int section, int number, std::wstring* message) {
  if (!list || !list[0]) return true;
  int32_t count = 0;
  double* values = nullptr;
  if (zv_parse_real_list(list, &count, &values) != 0) return true;
  double sum = 0;
  for (int32_t i = 0; i < count; ++i) sum += values[i];
  std::free(values);
  if (sum <= room) return true;
  wchar_t format[ZV_INI_VALUE_LEN];
  zv_get_message(format, section, number, ZV_T_NONE, nullptr);
  const ArvFmtArg args[] = {ArvFmtArg::ofDouble(sum), ArvFmtArg::ofDouble(room)};
  if (message) *message = arv_format_checked(format, args, 2);
  return false;
}

void CBalkPage::ShowInt(int id, int value) {
  wchar_t text[32];
  swprintf(text, 32, L"%d", value);
  SetDlgItemText(id, text);
}

double CBalkPage::ReadReal(int id) const { return wap_dlg_read_real(this, id); }

int CBalkPage::ReadInt(int id) const {
  wchar_t text[ZV_INI_VALUE_LEN] = L"";
  GetDlgItemText(id, text, ZV_INI_VALUE_LEN);
  long v = std::wcstol(text, nullptr, 10);
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int>(v);
}

void CBalkPage::Enable(int id, bool on) {
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

void CBalkPage::FillFromSettings(int id, const wchar_t* section, const wchar_t* prefix) {
  wap_fill_combo_from_settings(this, id, section, prefix);
}

void wap_fill_combo_from_settings(CWnd* dlg, int id, const wchar_t* section, const wchar_t* prefix) {
  wchar_t* names = nullptr;
  wchar_t* block = nullptr;
  int count = 0;
  if (zv_get_ini_rubriek_block(wap_settings_ini(), section, &names, &block, &count, 1) != 0) return;
  for (int i = 0; i < count; ++i) {
    const wchar_t* name = names + size_t(i) * ZV_INI_BLOCK_NAME_SLOT;
    const wchar_t* value = block + size_t(i) * ZV_INI_BLOCK_VALUE_SLOT;
    if (name[0] == L';') continue;
    if (prefix && wcsncmp(name, prefix, wcslen(prefix)) != 0) continue;
    if (value[0]) dlg->SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value));
  }
  std::free(names);
  std::free(block);
}

BOOL CBalkPage::RefuseText(int id, const wchar_t* text, bool select) {
  wchar_t title[ZV_INI_VALUE_LEN];
  zv_get_message(title, kMessages, 1, ZV_T_NONE, nullptr);
  MessageBox(text, title, MB_OK | MB_ICONEXCLAMATION);
  if (CWnd* w = GetDlgItem(id)) {
    if (select) w->SendMessage(EM_SETSEL, 0, -1);
    GotoDlgCtrl(w);
  }
  return FALSE;
}

BOOL CBalkPage::Refuse(int id, int number, bool select) {
  wchar_t text[ZV_INI_VALUE_LEN];
  zv_get_message(text, kMessages, number, ZV_T_NONE, nullptr);
  return RefuseText(id, text, select);
}

BOOL CBalkPage::ReadStirrupDiameter() {
  double d = ReadReal(IDC_BALK_BEUGELDIA);
  if (!(d > 0)) return Refuse(IDC_BALK_BEUGELDIA, 13, false);
  m_rec->BeugelDiameter = d;
  return TRUE;
}

BOOL CBalkPage::OnHelpInfo(HELPINFO*) {
  wap_show_command_help(nullptr, 0);
  return TRUE;
}
