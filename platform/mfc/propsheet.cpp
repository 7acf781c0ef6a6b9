// Property sheets and pages of the MFC subset, and the file dialog.
//
// The sheet is a dialog laid out here (no template of its own): the active
// page on top, OK, Annuleren and Toepassen below. Pages are child dialogs
// built from their templates when first shown, so a page the user never
// opened is never initialised, applied or checked.
#include "mfc/afxdlgs.h"
#include "platform/codec.h"
#include "platform/session.h"

// Run-time classes: the window classes below them are not told apart.
const CRuntimeClass CPropertyPage::classCPropertyPage = {"CPropertyPage", &CObject::classCObject};
const CRuntimeClass* CPropertyPage::GetRuntimeClass() const { return &classCPropertyPage; }
const CRuntimeClass CPropertySheet::classCPropertySheet = {"CPropertySheet", &CObject::classCObject};
const CRuntimeClass* CPropertySheet::GetRuntimeClass() const { return &classCPropertySheet; }

// --- Pages -------------------------------------------------------------------------

CPropertyPage::CPropertyPage(UINT idTemplate, UINT idCaption) : CDialog(idTemplate), m_idTemplate(idTemplate) {
  if (idCaption) m_strCaption.LoadString(idCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR nameTemplate, UINT idCaption) : CDialog(nameTemplate) {
  if (idCaption) m_strCaption.LoadString(idCaption);
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

void CPropertyPage::SetModified(BOOL changed) {
  m_modified = changed != FALSE;
  if (m_pSheet) m_pSheet->pageChanged();
}

// --- Sheets -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
  ON_COMMAND(IDOK, OnSheetOK)
  ON_COMMAND(IDCANCEL, OnSheetCancel)
  ON_COMMAND(ID_APPLY_NOW, OnSheetApply)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() { m_psh.dwSize = sizeof m_psh; }

CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT startPage)
    : parent_(parent), caption_(caption) {
  m_psh.dwSize = sizeof m_psh;
  m_psh.nStartPage = startPage;
}

CPropertySheet::CPropertySheet(UINT idCaption, CWnd* parent, UINT startPage) : parent_(parent) {
  m_psh.dwSize = sizeof m_psh;
  m_psh.nStartPage = startPage;
  caption_.LoadString(idCaption);
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page) return;
  page->m_pSheet = this;
  pages_.push_back(page);
}

void CPropertySheet::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  CPropertyPage* p = pages_[static_cast<size_t>(index)];
  if (p->m_hWnd) ::DestroyWindow(p->m_hWnd);
  pages_.erase(pages_.begin() + index);
  if (active_ == index) active_ = -1;
  else if (active_ > index) --active_;
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const {
  for (size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i] == page) return static_cast<int>(i);
  return -1;
}

void CPropertySheet::SetTitle(LPCTSTR text, UINT) {
  caption_ = text;
  if (m_hWnd) ::SetWindowTextW(m_hWnd, text);
}

CTabCtrl* CPropertySheet::GetTabControl() {
  HWND h = m_hWnd ? ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL) : nullptr;
  tab_.m_hWnd = h;
  return h ? &tab_ : nullptr;
}

namespace {
const int kMargin = 7, kButtonW = 50, kButtonH = 14, kGap = 4, kTabH = 12;

const arv::DialogTemplate* pageTemplate(HINSTANCE inst, CPropertyPage* p) {
  LPCWSTR n = p->m_lpszTemplateName ? p->m_lpszTemplateName : MAKEINTRESOURCEW(p->m_nIDHelp);
  const arv::DialogTemplate* t = arv::resource_find_dialog(inst, n);
  return t && arv::resource_dialog_usable(*t) ? t : nullptr;
}

void sheetCreated(HWND h, void* ctx) { static_cast<CWnd*>(ctx)->SubclassWindow(h); }
void pageCreated(HWND h, void* ctx) { static_cast<CWnd*>(ctx)->SubclassWindow(h); }

bool sheetPretranslate(HWND dlg, MSG* m, void*) {
  for (HWND h = m->hwnd; h; h = ::GetParent(h)) {
    if (CWnd* w = CWnd::FromHandlePermanent(h))
      if (w->PreTranslateMessage(m)) return true;
    if (h == dlg) break;
  }
  return false;
}

bool sheetScript(HWND, const std::wstring& verb, const std::wstring& args, void* ctx) {
  return static_cast<CPropertySheet*>(ctx)->scriptAction(verb, args);
}
}  // namespace

INT_PTR CPropertySheet::DoModal() {
  inst_ = AfxGetResourceHandle();
  if (pages_.empty()) {
    arv::rt::report(L"property sheet without pages");
    return -1;
  }
  // The sheet is as large as its largest page.
  int cx = 4 * kButtonW, cy = 40;
  for (CPropertyPage* p : pages_) {
    const arv::DialogTemplate* t = pageTemplate(inst_, p);
    if (!t) {
      arv::rt::report(L"property page template " +
                      (p->m_lpszTemplateName ? std::wstring(p->m_lpszTemplateName) : std::to_wstring(p->m_nIDHelp)) +
                      L" not found in the module's resources");
      return -1;
    }
    cx = std::max(cx, t->cx);
    cy = std::max(cy, t->cy);
    if (p->m_strCaption.IsEmpty()) p->m_strCaption = t->caption.c_str();
  }
  cy += kTabH;
  arv::DialogTemplate t;
  t.caption = caption_.str();
  t.cx = cx + 2 * kMargin;
  t.cy = cy + 3 * kMargin + kButtonH;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  struct B { int id; const wchar_t* text; bool show; };
  std::vector<B> buttons = {{IDOK, L"OK", true}, {IDCANCEL, L"Annuleren", true},
                            {ID_APPLY_NOW, L"Toepassen", !(m_psh.dwFlags & PSH_NOAPPLYNOW)},
                            {IDHELP, L"Help", (m_psh.dwFlags & PSH_HASHELP) != 0}};
  {
    arv::DialogItemTemplate tab;
    tab.cls = WC_TABCONTROLW;
    tab.id = AFX_IDC_TAB_CONTROL;
    tab.symbol = L"AFX_IDC_TAB_CONTROL";
    tab.style = WS_CHILD | WS_VISIBLE;
    tab.x = kMargin;
    tab.y = kMargin;
    tab.cx = cx;
    tab.cy = kTabH;
    t.items.push_back(tab);
  }
  int shown = 0;
  for (auto& b : buttons) shown += b.show ? 1 : 0;
  int x = t.cx - kMargin - shown * kButtonW - (shown - 1) * kGap;
  for (auto& b : buttons) {
    if (!b.show) continue;
    arv::DialogItemTemplate it;
    it.cls = L"BUTTON";
    it.text = b.text;
    it.id = b.id;
    it.symbol = b.id == IDOK ? L"IDOK" : b.id == IDCANCEL ? L"IDCANCEL" : b.id == IDHELP ? L"IDHELP" : L"ID_APPLY_NOW";
    it.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (b.id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
               (b.id == ID_APPLY_NOW ? WS_DISABLED : 0);
    it.x = x;
    it.y = t.cy - kMargin - kButtonH;
    it.cx = kButtonW;
    it.cy = kButtonH;
    t.items.push_back(it);
    x += kButtonW + kGap;
  }
  arv::DialogHooks h;
  h.created = &sheetCreated;
  h.pretranslate = &sheetPretranslate;
  h.script = &sheetScript;
  h.ctx = this;
  active_ = -1;
  INT_PTR r = arv::dialog_box_indirect(inst_, t, parent_ ? parent_->m_hWnd : nullptr, &CPropertySheet::SheetDlgProc,
                                       reinterpret_cast<LPARAM>(this), &h);
  active_ = -1;
  for (CPropertyPage* p : pages_) p->m_modified = false;
  return r;
}

INT_PTR CPropertySheet::SheetDlgProc(HWND h, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) {
    CPropertySheet* s = dynamic_cast<CPropertySheet*>(FromHandlePermanent(h));
    if (!s) return TRUE;
    // The tabs exist before the sheet's own initialisation, as on Windows.
    if (CTabCtrl* tab = s->GetTabControl())
      for (int i = 0; i < s->GetPageCount(); ++i) tab->InsertItem(i, s->GetPage(i)->m_strCaption);
    return s->OnInitDialog();
  }
  return FALSE;
}

BOOL CPropertySheet::OnInitDialog() {
  int start = static_cast<int>(m_psh.nStartPage);
  if (start < 0 || start >= GetPageCount()) start = 0;
  SetActivePage(start);
  return FALSE;   // the page has set the focus
}

BOOL CPropertySheet::createPage(int index) {
  CPropertyPage* p = pages_[static_cast<size_t>(index)];
  const arv::DialogTemplate* found = pageTemplate(inst_, p);
  if (!found) return FALSE;
  arv::DialogTemplate t = *found;
  t.style = (t.style & ~(WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_SYSMENU | WS_VISIBLE)) | WS_CHILD | DS_CONTROL;
  t.x = kMargin;
  t.y = kMargin + kTabH;
  if (p->m_strCaption.IsEmpty()) p->m_strCaption = t.caption.c_str();
  arv::DialogHooks h;
  h.created = &pageCreated;
  h.ctx = p;
  HWND w = arv::dialog_create_indirect(inst_, t, m_hWnd, &CDialog::AfxDlgProc, reinterpret_cast<LPARAM>(p), &h);
  return w != nullptr;
}

BOOL CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return FALSE;
  if (index == active_) return TRUE;
  if (!m_hWnd) {
    m_psh.nStartPage = static_cast<UINT>(index);
    return TRUE;
  }
  if (CPropertyPage* cur = GetPage(active_); cur && cur->m_hWnd) {
    if (!cur->OnKillActive()) return FALSE;
    ::ShowWindow(cur->m_hWnd, SW_HIDE);
  }
  CPropertyPage* p = pages_[static_cast<size_t>(index)];
  if (!p->m_hWnd && !createPage(index)) {
    arv::rt::report(L"property page " + std::to_wstring(index) + L" could not be built");
    return FALSE;
  }
  active_ = index;
  if (CTabCtrl* tab = GetTabControl()) tab->SetCurSel(index);
  p->OnSetActive();
  ::ShowWindow(p->m_hWnd, SW_SHOW);
  HWND first = ::GetNextDlgTabItem(p->m_hWnd, nullptr, FALSE);
  if (first) ::SetFocus(first);
  return TRUE;
}

void CPropertySheet::pageChanged() {
  if (!m_hWnd) return;
  bool any = false;
  for (CPropertyPage* p : pages_) any = any || p->m_modified;
  if (HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW)) ::EnableWindow(apply, any);
}

bool CPropertySheet::applyAll() {
  if (CPropertyPage* cur = GetPage(active_); cur && cur->m_hWnd && !cur->OnKillActive()) return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* p = pages_[static_cast<size_t>(i)];
    if (!p->m_hWnd) continue;
    if (!p->OnApply()) {
      // The page that refused is shown; the control it gave the focus
      // (the value concerned) keeps it.
      HWND focus = ::GetFocus();
      SetActivePage(i);
      for (HWND h = focus; h; h = ::GetParent(h))
        if (h == p->m_hWnd) {
          ::SetFocus(focus);
          break;
        }
      return false;
    }
    p->m_modified = false;
  }
  pageChanged();
  return true;
}

void CPropertySheet::OnSheetOK() {
  if (applyAll()) EndDialog(IDOK);
}

void CPropertySheet::OnSheetCancel() {
  for (CPropertyPage* p : pages_)
    if (p->m_hWnd && !p->OnQueryCancel()) return;
  for (CPropertyPage* p : pages_)
    if (p->m_hWnd) p->OnReset();
  EndDialog(IDCANCEL);
}

void CPropertySheet::OnSheetApply() { applyAll(); }

void CPropertySheet::EndDialog(int result) {
  if (m_hWnd) ::EndDialog(m_hWnd, result);
}

void CPropertySheet::PressButton(int button) {
  // PSBTN_OK 1, PSBTN_CANCEL 5, PSBTN_APPLYNOW 4 as Windows numbers them.
  int id = button == 1 ? IDOK : button == 5 ? IDCANCEL : button == 4 ? ID_APPLY_NOW : 0;
  if (id && m_hWnd) ::PostMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

bool CPropertySheet::scriptAction(const std::wstring& verb, const std::wstring& args) {
  if (verb != L"page") return false;
  wchar_t* end = nullptr;
  long n = std::wcstol(args.c_str(), &end, 10);
  if (end == args.c_str() || n < 0 || n >= GetPageCount()) {
    arv::rt::report(L"the sheet has no page " + args);
    return true;
  }
  if (!SetActivePage(static_cast<int>(n))) arv::rt::report(L"the page could not be left");
  return true;
}

// --- File dialog ------------------------------------------------------------------------

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : open_(openFileDialog), file_(MAX_PATH, L'\0'), filter_(filter), defExt_(defExt) {
  m_pParentWnd = parent;
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.Flags = flags;
  m_ofn.lpstrFile = file_.data();
  m_ofn.nMaxFile = static_cast<DWORD>(file_.size());
  m_ofn.lpstrDefExt = defExt ? defExt_.GetString() : nullptr;
  m_ofn.lpstrFilter = filter ? filter_.GetString() : nullptr;
  if (fileName) std::wcsncpy(file_.data(), fileName, file_.size() - 1);
}

INT_PTR CFileDialog::DoModal() {
  std::wstring title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (open_ ? L"Openen" : L"Opslaan als");
  arv::transcript_write(L"[file dialog \"" + title + L"\" " + (m_ofn.lpstrFile ? m_ofn.lpstrFile : L"") +
                        L" filter \"" + filter_.str() + L"\"]\n");
  std::wstring line;
  if (arv::input_at_line_start() && arv::input_peek_line(line)) {
    size_t b = line.find_first_not_of(L" \t");
    if (b != std::wstring::npos && line[b] == L'@') {
      std::wstring cmd = line.substr(b + 1);
      size_t sp = cmd.find(L' ');
      std::wstring verb = arv::fold_lower(sp == std::wstring::npos ? cmd : cmd.substr(0, sp));
      std::wstring name = sp == std::wstring::npos ? L"" : cmd.substr(sp + 1);
      if (verb == L"file" || verb == L"ok" || verb == L"set" || verb == L"cancel") {
        arv::input_next_dialog_line(line);
        arv::transcript_write(L"@" + cmd + L"\n");
        if (verb != L"cancel" && !name.empty()) {
          size_t slash = name.find_last_of(L"\\/");
          size_t dot = name.find_last_of(L'.');
          if (m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt && (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)))
            name += std::wstring(L".") + m_ofn.lpstrDefExt;
          if (!m_ofn.lpstrFile || name.size() + 1 > m_ofn.nMaxFile) {
            arv::rt::report(L"the file name does not fit");
            return IDCANCEL;
          }
          std::wcscpy(m_ofn.lpstrFile, name.c_str());
          arv::transcript_write(L"[file dialog closed: " + name + L"]\n");
          return IDOK;
        }
      }
    }
  }
  arv::transcript_write(L"[file dialog cancelled]\n");
  return IDCANCEL;
}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile ? m_ofn.lpstrFile : L""); }

CString CFileDialog::GetFileName() const {
  CString p = GetPathName();
  int k = std::max(p.ReverseFind(L'\\'), p.ReverseFind(L'/'));
  return p.Mid(k + 1);
}

CString CFileDialog::GetFileExt() const {
  CString n = GetFileName();
  int k = n.ReverseFind(L'.');
  return k < 0 ? CString() : n.Mid(k + 1);
}

CString CFileDialog::GetFileTitle() const {
  CString n = GetFileName();
  int k = n.ReverseFind(L'.');
  return k < 0 ? n : n.Left(k);
}

CString CFileDialog::GetFolderPath() const {
  CString p = GetPathName();
  int k = std::max(p.ReverseFind(L'\\'), p.ReverseFind(L'/'));
  return k < 0 ? CString() : p.Left(k);
}
