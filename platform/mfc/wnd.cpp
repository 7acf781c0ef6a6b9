// CWnd and CDialog of the MFC subset: the handle map, message dispatch
// through message maps (with notifications reflected to the controls that
// sent them), module resource selection and message boxes.
//
// A CWnd that subclassed its window gets every message through AfxWndProc:
// its message map first (most derived class first), then the window's
// previous procedure. Windows without an object get a temporary CWnd from
// FromHandle, which lives until the window goes, as in MFC.
#include <dlfcn.h>

#include <cstring>
#include <map>

#include "mfc/afxwin.h"
#include "platform/session.h"

const CRuntimeClass CObject::classCObject = {"CObject", nullptr};

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

namespace {

struct MfcState {
  std::map<HWND, CWnd*> permanent;
  std::map<HWND, std::unique_ptr<CWnd>> temporary;
  struct Current {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
  };
  std::vector<Current> current;   // messages being handled (for Default)
  HINSTANCE resource = nullptr;
  std::map<HINSTANCE, std::unique_ptr<AFX_MODULE_STATE>> modules;
  std::wstring appTitle = L"cadhost";
  bool listening = false;
};

MfcState& ms() {
  static MfcState s;
  return s;
}

void onWindowGone(HWND h) {
  auto& s = ms();
  s.temporary.erase(h);
  auto it = s.permanent.find(h);
  if (it != s.permanent.end()) {
    it->second->m_hWnd = nullptr;
    s.permanent.erase(it);
  }
}

void listen() {
  if (ms().listening) return;
  ms().listening = true;
  arv::rt::add_destroy_listener(&onWindowGone);
}

AFX_MODULE_STATE* stateOf(HINSTANCE inst) {
  auto& m = ms().modules[inst];
  if (!m) m = std::make_unique<AFX_MODULE_STATE>(AFX_MODULE_STATE{inst, inst});
  return m.get();
}

}  // namespace

// --- Module state ---------------------------------------------------------------

__attribute__((noinline)) AFX_MODULE_STATE* AfxGetStaticModuleState() {
  return stateOf(arv::resource_module_of(__builtin_return_address(0)));
}

__attribute__((noinline)) AFX_MODULE_STATE* AfxGetModuleState() {
  return stateOf(arv::resource_module_of(__builtin_return_address(0)));
}

HINSTANCE AfxGetResourceHandle() { return ms().resource; }
void AfxSetResourceHandle(HINSTANCE inst) { ms().resource = inst; }

__attribute__((noinline)) HINSTANCE AfxGetInstanceHandle() {
  return arv::resource_module_of(__builtin_return_address(0));
}

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : previous_(ms().resource) {
  if (state) ms().resource = state->m_hCurrentResourceHandle;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() { ms().resource = previous_; }

__attribute__((noinline)) CAcModuleResourceOverride::CAcModuleResourceOverride() : previous_(ms().resource) {
  ms().resource = arv::resource_module_of(__builtin_return_address(0));
}

CAcModuleResourceOverride::CAcModuleResourceOverride(HINSTANCE inst) : previous_(ms().resource) {
  ms().resource = inst;
}

CAcModuleResourceOverride::~CAcModuleResourceOverride() { ms().resource = previous_; }

// --- Message boxes -----------------------------------------------------------------

void arv::afx_set_app_title(const std::wstring& title) { ms().appTitle = title; }

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
  return ::MessageBoxW(arv::dialog_active(), text, ms().appTitle.c_str(), type);
}

int AfxMessageBox(UINT idPrompt, UINT type, UINT helpId) {
  std::wstring t;
  if (!arv::resource_find_string(AfxGetResourceHandle(), idPrompt, t))
    t = L"(tekst " + std::to_wstring(idPrompt) + L" ontbreekt)";
  return AfxMessageBox(t.c_str(), type, helpId);
}

// --- CWnd -----------------------------------------------------------------------------

CWnd::~CWnd() {
  if (m_hWnd) {
    // The object goes first: its window must not call it any more.
    if (m_pfnSuper) ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    ms().permanent.erase(m_hWnd);
    m_hWnd = nullptr;
  }
}

CWnd* CWnd::FromHandlePermanent(HWND h) {
  auto it = ms().permanent.find(h);
  return it == ms().permanent.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND h) {
  if (!h || !::IsWindow(h)) return nullptr;
  if (CWnd* p = FromHandlePermanent(h)) return p;
  listen();
  auto& t = ms().temporary[h];
  if (!t) {
    t = std::make_unique<CWnd>();
    t->m_hWnd = h;
  }
  return t.get();
}

BOOL CWnd::Attach(HWND h) {
  if (!h || m_hWnd || FromHandlePermanent(h)) return FALSE;
  listen();
  m_hWnd = h;
  ms().permanent[h] = this;
  if (auto it = ms().temporary.find(h); it != ms().temporary.end()) {
    it->second->m_hWnd = nullptr;
    ms().temporary.erase(it);
  }
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) ms().permanent.erase(h);
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND h) {
  if (!::IsWindow(h) || !Attach(h)) return FALSE;
  PreSubclassWindow();
  m_pfnSuper = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::AfxWndProc)));
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() {
  if (m_hWnd && m_pfnSuper) ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

namespace {
void attachCreating(HWND h, void* ctx) {
  CWnd* w = static_cast<CWnd*>(ctx);
  w->SubclassWindow(h);
}
}  // namespace

BOOL CWnd::Create(LPCTSTR cls, LPCTSTR name, DWORD style, const RECT& r, CWnd* parent, UINT id, void*) {
  return CreateEx(0, cls, name, style | WS_CHILD, r, parent, id);
}

BOOL CWnd::CreateEx(DWORD ex, LPCTSTR cls, LPCTSTR name, DWORD style, const RECT& r, CWnd* parent, UINT id,
                    LPVOID param) {
  arv::rt::set_create_hook(&attachCreating, this);
  HWND h = ::CreateWindowExW(ex, cls, name, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             parent ? parent->m_hWnd : nullptr,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), AfxGetResourceHandle(), param);
  arv::rt::set_create_hook(nullptr, nullptr);
  return h && m_hWnd == h;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::AfxWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  CWnd* w = FromHandlePermanent(h);
  if (!w) return arv::rt::default_proc(h, msg, wp, lp);
  LRESULT r = w->WindowProc(msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    // The window is gone for the object: detach, then let it clean up.
    if (FromHandlePermanent(h) == w) {
      if (w->m_pfnSuper) ::SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(w->m_pfnSuper));
      w->m_pfnSuper = nullptr;
      w->Detach();
      w->PostNcDestroy();
    }
  }
  return r;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  ms().current.push_back({msg, wp, lp});
  LRESULT r = 0;
  if (!OnWndMsg(msg, wp, lp, &r)) r = DefWindowProc(msg, wp, lp);
  ms().current.pop_back();
  return r;
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (!m_hWnd) return 0;
  return ::CallWindowProcW(m_pfnSuper, m_hWnd, msg, wp, lp);
}

LRESULT CWnd::Default() {
  if (ms().current.empty()) return 0;
  auto c = ms().current.back();
  return DefWindowProc(c.msg, c.wp, c.lp);
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
  static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

namespace {
// A map entry's handler as the type its signature code names (the entry
// stores every handler in one pointer-to-member type).
template <typename T>
T pmfAs(AFX_PMSG p) {
  static_assert(sizeof(T) == sizeof(AFX_PMSG));
  T t;
  std::memcpy(&t, &p, sizeof t);
  return t;
}
}  // namespace

// Finds the entry for (msg, code, id) in the class's maps and calls it.
bool CWnd::dispatchMap(UINT msg, UINT code, UINT id, WPARAM wp, LPARAM lp, LRESULT* result) {
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
      if (e->nMessage != msg) continue;
      bool command = msg == WM_COMMAND || msg == WM_NOTIFY;
      if (command && (e->nCode != code || id < e->nID || id > e->nLastID)) continue;
      if ((msg == WM_COMMAND + WM_REFLECT_BASE || msg == WM_NOTIFY + WM_REFLECT_BASE) && e->nCode != code) continue;
      CCmdTarget* self = this;
      LRESULT r = 0;
      switch (e->nSig) {
        case AfxSig_vv: (self->*e->pfn)(); break;
        case AfxSig_vw: (self->*pmfAs<void (CCmdTarget::*)(UINT)>(e->pfn))(id); break;
        case AfxSig_vNMHDRpl: {
          LRESULT nr = 0;
          (self->*pmfAs<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(e->pfn))(reinterpret_cast<NMHDR*>(lp), &nr);
          r = nr;
          break;
        }
        case AfxSig_vwNMHDRpl: {
          LRESULT nr = 0;
          (self->*pmfAs<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(e->pfn))(id, reinterpret_cast<NMHDR*>(lp), &nr);
          r = nr;
          break;
        }
        case AfxSig_bHELPINFO:
          r = (self->*pmfAs<BOOL (CCmdTarget::*)(HELPINFO*)>(e->pfn))(reinterpret_cast<HELPINFO*>(lp));
          break;
        case AfxSig_vt: (self->*pmfAs<void (CCmdTarget::*)(UINT_PTR)>(e->pfn))(static_cast<UINT_PTR>(wp)); break;
        case AfxSig_is:
          r = (self->*pmfAs<int (CCmdTarget::*)(LPCREATESTRUCT)>(e->pfn))(reinterpret_cast<LPCREATESTRUCT>(lp));
          break;
        case AfxSig_vwwScroll: {
          CScrollBar* bar = reinterpret_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lp)));
          (self->*pmfAs<void (CCmdTarget::*)(UINT, UINT, CScrollBar*)>(e->pfn))(LOWORD(wp), HIWORD(wp), bar);
          break;
        }
        case AfxSig_vbw: (self->*pmfAs<void (CCmdTarget::*)(BOOL, UINT)>(e->pfn))(static_cast<BOOL>(wp), static_cast<UINT>(lp)); break;
        case AfxSig_lwl: r = (self->*pmfAs<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(e->pfn))(wp, lp); break;
        case AfxSig_vW: (self->*pmfAs<void (CCmdTarget::*)(CWnd*)>(e->pfn))(FromHandle(reinterpret_cast<HWND>(wp))); break;
        case AfxSig_vwii: (self->*pmfAs<void (CCmdTarget::*)(UINT, int, int)>(e->pfn))(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)); break;
        default: continue;
      }
      if (result) *result = r;
      return true;
    }
  }
  return false;
}

BOOL CWnd::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  if (msg == WM_COMMAND) {
    if (OnCommand(wp, lp)) { if (result) *result = 0; return TRUE; }
    return FALSE;
  }
  if (msg == WM_NOTIFY) {
    LRESULT r = 0;
    if (OnNotify(wp, lp, &r)) { if (result) *result = r; return TRUE; }
    return FALSE;
  }
  return dispatchMap(msg, 0, 0, wp, lp, result) ? TRUE : FALSE;
}

BOOL CWnd::OnCommand(WPARAM wp, LPARAM lp) {
  HWND ctl = reinterpret_cast<HWND>(lp);
  if (ctl) {
    // The control that sent it may handle it itself (reflection).
    if (CWnd* child = FromHandlePermanent(ctl); child && child != this) {
      LRESULT r = 0;
      if (child->OnChildNotify(WM_COMMAND, wp, lp, &r)) return TRUE;
    }
  }
  LRESULT r = 0;
  return dispatchMap(WM_COMMAND, HIWORD(wp), LOWORD(wp), wp, lp, &r) ? TRUE : FALSE;
}

BOOL CWnd::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
  NMHDR* hdr = reinterpret_cast<NMHDR*>(lp);
  if (!hdr) return FALSE;
  if (CWnd* child = FromHandlePermanent(hdr->hwndFrom); child && child != this) {
    if (child->OnChildNotify(WM_NOTIFY, wp, lp, result)) return TRUE;
  }
  return dispatchMap(WM_NOTIFY, hdr->code, static_cast<UINT>(hdr->idFrom), wp, lp, result) ? TRUE : FALSE;
}

BOOL CWnd::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  if (msg == WM_NOTIFY) {
    NMHDR* hdr = reinterpret_cast<NMHDR*>(lp);
    return dispatchMap(WM_NOTIFY + WM_REFLECT_BASE, hdr->code, 0, wp, lp, result) ? TRUE : FALSE;
  }
  if (msg == WM_COMMAND) return dispatchMap(WM_COMMAND + WM_REFLECT_BASE, HIWORD(wp), 0, wp, lp, result) ? TRUE : FALSE;
  return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

namespace {
// A failed exchange, caught by UpdateData.
struct DataExchangeFailure {};
}  // namespace

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_idLastControl) {
    ::SetFocus(m_idLastControl);
    if (m_bEditLastControl) ::SendMessageW(m_idLastControl, EM_SETSEL, 0, -1);
  }
  throw DataExchangeFailure{};
}

HWND CDataExchange::PrepareCtrl(int id) {
  HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  m_idLastControl = h;
  m_bEditLastControl = FALSE;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND h = PrepareCtrl(id);
  m_bEditLastControl = TRUE;
  return h;
}

BOOL CWnd::UpdateData(BOOL save) {
  CDataExchange dx(this, save);
  try {
    DoDataExchange(&dx);
  } catch (const DataExchangeFailure&) {
    return FALSE;
  }
  return TRUE;
}

void CWnd::GetWindowText(CString& out) const {
  int n = ::GetWindowTextLengthW(m_hWnd);
  std::wstring t(static_cast<size_t>(n) + 1, L'\0');
  ::GetWindowTextW(m_hWnd, t.data(), n + 1);
  t.resize(std::wcslen(t.c_str()));
  out = t.c_str();
}

int CWnd::GetDlgItemText(int id, CString& out) const {
  CWnd* c = GetDlgItem(id);
  if (!c) { out.Empty(); return 0; }
  c->GetWindowText(out);
  return out.GetLength();
}

int CWnd::GetCheckedRadioButton(int first, int last) const {
  for (int id = first; id <= last; ++id)
    if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
  return 0;
}

void CWnd::ScreenToClient(LPRECT r) const {
  POINT a{r->left, r->top}, b{r->right, r->bottom};
  ::ScreenToClient(m_hWnd, &a);
  ::ScreenToClient(m_hWnd, &b);
  *r = {a.x, a.y, b.x, b.y};
}

void CWnd::ClientToScreen(LPRECT r) const {
  POINT a{r->left, r->top}, b{r->right, r->bottom};
  ::ClientToScreen(m_hWnd, &a);
  ::ClientToScreen(m_hWnd, &b);
  *r = {a.x, a.y, b.x, b.y};
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  DWORD s = GetStyle();
  DWORD n = (s & ~remove) | add;
  if (n == s) return FALSE;
  ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(n));
  return TRUE;
}

HICON CWnd::SetIcon(HICON icon, BOOL big) {
  return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

void CWnd::OnPaint() { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }

void CListBox::GetText(int i, CString& out) const {
  int n = GetTextLen(i);
  if (n < 0) { out.Empty(); return; }
  std::wstring t(static_cast<size_t>(n) + 1, L'\0');
  SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()));
  out = t.c_str();
}

void CComboBox::GetLBText(int i, CString& out) const {
  int n = GetLBTextLen(i);
  if (n < 0) { out.Empty(); return; }
  std::wstring t(static_cast<size_t>(n) + 1, L'\0');
  SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()));
  out = t.c_str();
}

// --- CDialog ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, HandleOK)
  ON_COMMAND(IDCANCEL, HandleCancel)
END_MESSAGE_MAP()

namespace {
void dialogCreated(HWND h, void* ctx) { static_cast<CWnd*>(ctx)->SubclassWindow(h); }

// Offers a key to the objects from the focused window up to the dialog, as
// MFC's pretranslation walk does.
bool dialogPretranslate(HWND dlg, MSG* m, void*) {
  for (HWND h = m->hwnd; h; h = ::GetParent(h)) {
    if (CWnd* w = CWnd::FromHandlePermanent(h))
      if (w->PreTranslateMessage(m)) return true;
    if (h == dlg) break;
  }
  return false;
}
}  // namespace

arv::DialogHooks CDialog::hooks() {
  arv::DialogHooks h;
  h.created = &dialogCreated;
  h.pretranslate = &dialogPretranslate;
  h.ctx = this;
  return h;
}

INT_PTR CDialog::AfxDlgProc(HWND h, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) {
    CDialog* d = dynamic_cast<CDialog*>(FromHandlePermanent(h));
    return d ? d->OnInitDialog() : TRUE;
  }
  return FALSE;
}

namespace {
const arv::DialogTemplate* findTemplate(HINSTANCE inst, LPCTSTR name, UINT id) {
  LPCWSTR n = name ? name : MAKEINTRESOURCEW(id);
  const arv::DialogTemplate* t = arv::resource_find_dialog(inst, n);
  if (!t) {
    std::wstring what = name ? std::wstring(name) : std::to_wstring(id);
    if (!inst) arv::rt::report(L"dialog " + what + L": no module resources selected");
    else arv::rt::report(L"dialog template " + what + L" not found in the module's resources");
  }
  return t && arv::resource_dialog_usable(*t) ? t : nullptr;
}
}  // namespace

INT_PTR CDialog::DoModal() {
  listen();
  HINSTANCE inst = AfxGetResourceHandle();
  const arv::DialogTemplate* t = findTemplate(inst, m_lpszTemplateName, m_nIDHelp);
  if (!t) return -1;
  arv::DialogTemplate copy = *t;
  arv::DialogHooks h = hooks();
  return arv::dialog_box_indirect(inst, copy, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, &CDialog::AfxDlgProc,
                                  reinterpret_cast<LPARAM>(this), &h);
}

BOOL CDialog::Create(UINT id, CWnd* parent) {
  listen();
  m_nIDHelp = id;
  m_pParentWnd = parent;
  HINSTANCE inst = AfxGetResourceHandle();
  const arv::DialogTemplate* t = findTemplate(inst, nullptr, id);
  if (!t) return FALSE;
  arv::DialogTemplate copy = *t;
  copy.style |= WS_VISIBLE;
  arv::DialogHooks h = hooks();
  HWND w = arv::dialog_create_indirect(inst, copy, parent ? parent->m_hWnd : nullptr, &CDialog::AfxDlgProc,
                                       reinterpret_cast<LPARAM>(this), &h);
  return w != nullptr;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG*) { return FALSE; }

void CDialog::GotoDlgCtrl(CWnd* ctl) {
  if (!ctl) return;
  ::SetFocus(ctl->m_hWnd);
  if (arv::rt::is_class(ctl->m_hWnd, L"EDIT")) ::SendMessageW(ctl->m_hWnd, EM_SETSEL, 0, -1);
}
