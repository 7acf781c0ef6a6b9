// Device contexts of the MFC subset: CDC with object selection, and the
// paint and client contexts that bracket a window's drawing.
//
// SelectObject returns the object that was selected before: the C++ object
// that selected it when there was one, else a wrapper the CDC keeps (and
// never lets delete the handle) until it is destroyed, as MFC's temporary
// objects are.
#include "mfc/afxwin.h"

CDC::~CDC() {
  for (auto& t : temps_) t->Detach();
  if (m_hDC) ::DeleteDC(Detach());
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  BOOL ok = ::DeleteDC(m_hDC);
  m_hDC = m_hAttribDC = nullptr;
  return ok;
}

CGdiObject* CDC::selectHandle(HGDIOBJ h, CGdiObject* by, CGdiObject* (*make)()) {
  HGDIOBJ old = ::SelectObject(m_hDC, h);
  if (by) {
    auto it = std::find_if(selectedBy_.begin(), selectedBy_.end(), [&](auto& p) { return p.first == h; });
    if (it == selectedBy_.end()) selectedBy_.emplace_back(h, by);
    else it->second = by;
  }
  if (!old) return nullptr;
  for (auto& p : selectedBy_)
    if (p.first == old) return p.second;
  std::unique_ptr<CGdiObject> wrap(make());
  wrap->Attach(old);
  temps_.push_back(std::move(wrap));
  return temps_.back().get();
}

// The wrapper handed out for an object selected without a C++ object is of
// the slot's class, so callers may use it as such.
namespace {
template <typename T>
CGdiObject* makeWrapper() { return new T; }
}  // namespace

CPen* CDC::SelectObject(CPen* p) { return static_cast<CPen*>(selectHandle(p ? p->m_hObject : nullptr, p, &makeWrapper<CPen>)); }
CBrush* CDC::SelectObject(CBrush* b) { return static_cast<CBrush*>(selectHandle(b ? b->m_hObject : nullptr, b, &makeWrapper<CBrush>)); }
CFont* CDC::SelectObject(CFont* f) { return static_cast<CFont*>(selectHandle(f ? f->m_hObject : nullptr, f, &makeWrapper<CFont>)); }
CBitmap* CDC::SelectObject(CBitmap* b) { return static_cast<CBitmap*>(selectHandle(b ? b->m_hObject : nullptr, b, &makeWrapper<CBitmap>)); }
CGdiObject* CDC::SelectStockObject(int which) { return selectHandle(::GetStockObject(which), nullptr, &makeWrapper<CGdiObject>); }

void CDC::FillSolidRect(LPCRECT r, COLORREF c) {
  HBRUSH b = ::CreateSolidBrush(c);
  ::FillRect(m_hDC, r, b);
  ::DeleteObject(b);
}

BOOL CFont::CreatePointFont(int tenths, LPCTSTR face, CDC* dc) {
  int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
  LOGFONTW lf{};
  lf.lfHeight = -((tenths * dpi + 360) / 720);
  lf.lfWeight = FW_NORMAL;
  if (face) std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int cx, int cy) {
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, cx, cy));
}

CDC* CWnd::GetDC() {
  HDC h = ::GetDC(m_hWnd);
  if (!h) return nullptr;
  CDC* dc = new CDC;
  dc->Attach(h);
  return dc;
}

int CWnd::ReleaseDC(CDC* dc) {
  if (!dc) return 0;
  int r = ::ReleaseDC(m_hWnd, dc->Detach());
  delete dc;
  return r;
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  Detach();
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
