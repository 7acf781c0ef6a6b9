// The MFC subset of the stand-in platform: strings, windows, message maps,
// dialogs with data exchange, the standard controls, device contexts, and
// module resource selection.
//
// The classes sit on the Win32 stand-in (win32/winuser.h): a CWnd is
// attached to a window of the dialog runtime and, when subclassed, gets its
// messages first through its message map, the rest going to the window's
// default procedure. Modules write their dialogs exactly as for MFC:
// DECLARE_MESSAGE_MAP in the class, BEGIN_MESSAGE_MAP ... END_MESSAGE_MAP with
// the ON_ macros in the .cpp, DoDataExchange with DDX_/DDV_ routines,
// DoModal. The dialog template comes from the resource instance selected
// with AfxSetResourceHandle, AFX_MANAGE_STATE or CAcModuleResourceOverride.
#pragma once
#include <algorithm>
#include <cassert>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "win32/commctrl.h"
#include "win32/gdi.h"
#include "win32/resources.h"
#include "win32/winuser.h"

#define afx_msg
#define AFXAPI
#define AFX_CDECL
#define AFX_MSG_CALL
#ifndef ASSERT
#define ASSERT(f) assert(f)
#endif
#ifndef VERIFY
#define VERIFY(f) ((void)(f))
#endif
#define ASSERT_VALID(p) ((void)0)
#define TRACE(...) ((void)0)
#define TRACE0(s) ((void)0)
typedef const wchar_t* LPCTSTR;
typedef wchar_t* LPTSTR;
struct __POSITION {};
typedef int* LPINT;
typedef const RECT* LPCRECT;
typedef __POSITION* POSITION;

class CWnd;
class CDC;
class CDataExchange;

// --- CString ---------------------------------------------------------------------

// A wide string with the members the modules use. Format goes through the
// platform's formatter (Windows printf rules). GetBuffer/ReleaseBuffer hand
// out a writable buffer of at least the asked length.
class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) = default;
  CString(const wchar_t* s) : s_(s ? s : L"") {}
  CString(const wchar_t* s, int n) : s_(s ? std::wstring(s, static_cast<size_t>(std::max(0, n))) : L"") {}
  CString(const std::wstring& s) : s_(s) {}
  explicit CString(wchar_t ch, int repeat = 1) : s_(static_cast<size_t>(std::max(0, repeat)), ch) {}
  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) = default;
  CString& operator=(const wchar_t* s) { s_ = s ? s : L""; return *this; }
  CString& operator=(wchar_t ch) { s_.assign(1, ch); return *this; }

  operator LPCWSTR() const { return s_.c_str(); }
  LPCWSTR GetString() const { return s_.c_str(); }
  const std::wstring& str() const { return s_; }
  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  wchar_t GetAt(int i) const { return (i >= 0 && i < GetLength()) ? s_[static_cast<size_t>(i)] : L'\0'; }
  wchar_t operator[](int i) const { return GetAt(i); }
  void SetAt(int i, wchar_t ch) { if (i >= 0 && i < GetLength()) s_[static_cast<size_t>(i)] = ch; }

  CString& operator+=(const CString& o) { s_ += o.s_; return *this; }
  CString& operator+=(const wchar_t* o) { if (o) s_ += o; return *this; }
  CString& operator+=(wchar_t ch) { s_ += ch; return *this; }
  void Append(const wchar_t* o) { if (o) s_ += o; }
  void AppendChar(wchar_t ch) { s_ += ch; }
  friend CString operator+(const CString& a, const CString& b) { return CString(a.s_ + b.s_); }
  friend CString operator+(const CString& a, const wchar_t* b) { return CString(a.s_ + (b ? b : L"")); }
  friend CString operator+(const wchar_t* a, const CString& b) { return CString((a ? a : L"") + b.s_); }
  friend CString operator+(const CString& a, wchar_t b) { return CString(a.s_ + b); }
  friend bool operator==(const CString& a, const CString& b) { return a.s_ == b.s_; }
  friend bool operator==(const CString& a, const wchar_t* b) { return a.s_ == (b ? b : L""); }
  friend bool operator==(const wchar_t* a, const CString& b) { return b == a; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.s_ < b.s_; }

  // Formats with the platform's formatter; the old text is replaced.
  void Format(const wchar_t* fmt, ...);
  void FormatV(const wchar_t* fmt, va_list ap);
  void AppendFormat(const wchar_t* fmt, ...);
  // Loads a string-table text from the current resource instance; false
  // (and the text unchanged) when missing.
  BOOL LoadString(UINT id);

  int Compare(const wchar_t* o) const;
  int CompareNoCase(const wchar_t* o) const;
  CString Left(int n) const;
  CString Right(int n) const;
  CString Mid(int first) const;
  CString Mid(int first, int n) const;
  CString SpanIncluding(const wchar_t* set) const;
  CString SpanExcluding(const wchar_t* set) const;
  int Find(wchar_t ch, int start = 0) const;
  int Find(const wchar_t* sub, int start = 0) const;
  int ReverseFind(wchar_t ch) const;
  int FindOneOf(const wchar_t* set) const;
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  CString& Trim();
  CString& Trim(wchar_t ch);
  CString& Trim(const wchar_t* set);
  CString& TrimLeft();
  CString& TrimLeft(wchar_t ch);
  CString& TrimLeft(const wchar_t* set);
  CString& TrimRight();
  CString& TrimRight(wchar_t ch);
  CString& TrimRight(const wchar_t* set);
  int Replace(wchar_t from, wchar_t to);
  int Replace(const wchar_t* from, const wchar_t* to);
  int Remove(wchar_t ch);
  int Insert(int at, wchar_t ch);
  int Insert(int at, const wchar_t* s);
  int Delete(int at, int n = 1);
  CString Tokenize(const wchar_t* delims, int& start) const;

  // A writable buffer of at least minLength characters (plus the end mark);
  // ReleaseBuffer takes the text up to newLength or the first zero.
  wchar_t* GetBuffer(int minLength = 0);
  wchar_t* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

 private:
  std::wstring s_;
  std::vector<wchar_t> buf_;   // the buffer GetBuffer handed out
  bool bufOut_ = false;
};

// --- Collections ------------------------------------------------------------------

class CStringArray {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(v_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return v_.empty(); }
  INT_PTR Add(const CString& s) { v_.push_back(s); return GetSize() - 1; }
  const CString& GetAt(INT_PTR i) const { return v_.at(static_cast<size_t>(i)); }
  CString& ElementAt(INT_PTR i) { return v_.at(static_cast<size_t>(i)); }
  CString& operator[](INT_PTR i) { return v_.at(static_cast<size_t>(i)); }
  const CString& operator[](INT_PTR i) const { return v_.at(static_cast<size_t>(i)); }
  void SetAt(INT_PTR i, const CString& s) { v_.at(static_cast<size_t>(i)) = s; }
  void SetAtGrow(INT_PTR i, const CString& s) { if (i >= GetSize()) v_.resize(static_cast<size_t>(i) + 1); v_[static_cast<size_t>(i)] = s; }
  void SetSize(INT_PTR n) { v_.resize(static_cast<size_t>(std::max<INT_PTR>(0, n))); }
  void InsertAt(INT_PTR i, const CString& s) { v_.insert(v_.begin() + std::clamp<INT_PTR>(i, 0, GetSize()), s); }
  void RemoveAt(INT_PTR i, INT_PTR n = 1) {
    if (i < 0 || i >= GetSize()) return;
    v_.erase(v_.begin() + i, v_.begin() + std::min(GetSize(), i + n));
  }
  void RemoveAll() { v_.clear(); }
  INT_PTR Append(const CStringArray& o) { INT_PTR at = GetSize(); v_.insert(v_.end(), o.v_.begin(), o.v_.end()); return at; }
  void Copy(const CStringArray& o) { v_ = o.v_; }

 private:
  std::vector<CString> v_;
};

// --- Geometry ------------------------------------------------------------------------

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x_, int y_) : POINT{x_, y_} {}
  CPoint(POINT p) : POINT(p) {}
  bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const CPoint& o) const { return !(*this == o); }
  CPoint operator+(const CPoint& o) const { return CPoint(x + o.x, y + o.y); }
  CPoint operator-(const CPoint& o) const { return CPoint(x - o.x, y - o.y); }
  void Offset(int dx, int dy) { x += dx; y += dy; }
};

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int cx_, int cy_) : SIZE{cx_, cy_} {}
  CSize(SIZE s) : SIZE(s) {}
};

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
  operator LPRECT() { return this; }
  operator const RECT*() const { return this; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
  bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
  void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  void NormalizeRect() { if (left > right) std::swap(left, right); if (top > bottom) std::swap(top, bottom); }
  bool operator==(const CRect& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
};

// --- Objects, command targets and message maps -----------------------------------

class CObject;
struct CRuntimeClass {
  const char* m_lpszClassName;
  const CRuntimeClass* m_pBaseClass;
  bool IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
      if (c == base) return true;
    return false;
  }
};
#define RUNTIME_CLASS(cls) (&cls::class##cls)
#define DECLARE_DYNAMIC(cls) \
 public: \
  static const CRuntimeClass class##cls; \
  const CRuntimeClass* GetRuntimeClass() const override;
#define DECLARE_DYNCREATE(cls) DECLARE_DYNAMIC(cls)
#define IMPLEMENT_DYNAMIC(cls, base) \
  const CRuntimeClass cls::class##cls = {#cls, RUNTIME_CLASS(base)}; \
  const CRuntimeClass* cls::GetRuntimeClass() const { return &cls::class##cls; }
#define IMPLEMENT_DYNCREATE(cls, base) IMPLEMENT_DYNAMIC(cls, base)

class CObject {
 public:
  static const CRuntimeClass classCObject;
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
  bool IsKindOf(const CRuntimeClass* c) const { return GetRuntimeClass()->IsDerivedFrom(c); }
};

class CCmdTarget;
typedef void (CCmdTarget::*AFX_PMSG)();

// Handler signatures of message-map entries.
enum AfxSig : UINT_PTR {
  AfxSig_end = 0,
  AfxSig_vv,         // void ()
  AfxSig_vw,         // void (UINT id)            ON_CONTROL_RANGE, ON_COMMAND_RANGE
  AfxSig_vNMHDRpl,   // void (NMHDR*, LRESULT*)  ON_NOTIFY, ON_NOTIFY_REFLECT
  AfxSig_vwNMHDRpl,  // void (UINT, NMHDR*, LRESULT*) ON_NOTIFY_RANGE
  AfxSig_bHELPINFO,  // BOOL (HELPINFO*)          ON_WM_HELPINFO
  AfxSig_vt,         // void (UINT_PTR)           ON_WM_TIMER
  AfxSig_is,         // int (LPCREATESTRUCT)      ON_WM_CREATE
  AfxSig_vwwScroll,  // void (UINT, UINT, CScrollBar*) ON_WM_HSCROLL/VSCROLL
  AfxSig_vbw,        // void (BOOL, UINT)         ON_WM_SHOWWINDOW
  AfxSig_lwl,        // LRESULT (WPARAM, LPARAM)  ON_MESSAGE
  AfxSig_vW,         // void (CWnd*)              ON_WM_SETFOCUS/KILLFOCUS
  AfxSig_vwii,       // void (UINT, int, int)     ON_WM_SIZE
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;   // window message (WM_COMMAND, WM_NOTIFY, reflected + WM_REFLECT_BASE)
  UINT nCode;      // notification code
  UINT nID;        // first control id
  UINT nLastID;    // last control id
  UINT_PTR nSig;   // AfxSig
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define WM_REFLECT_BASE 0xBC00

class CCmdTarget : public CObject {
 public:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }
};

#define DECLARE_MESSAGE_MAP() \
 protected: \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() { \
    typedef theClass ThisClass; \
    typedef baseClass TheBaseClass; \
    (void)sizeof(ThisClass*); \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
      {0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}}; \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap; \
  }

// Stores a handler in the map's pointer type after checking its signature
// (the dispatcher turns it back by the entry's signature code).
template <typename T>
inline AFX_PMSG arv_pmsg(T p) {
  static_assert(sizeof(T) == sizeof(AFX_PMSG));
  AFX_PMSG r;
  std::memcpy(&r, &p, sizeof r);
  return r;
}
#define ARV_PMSG(sigtype, fn) arv_pmsg<sigtype>(static_cast<sigtype>(fn))

class CScrollBar;
#define ON_COMMAND(id, fn) {WM_COMMAND, 0, (UINT)(id), (UINT)(id), AfxSig_vv, ARV_PMSG(void (CCmdTarget::*)(), &ThisClass::fn)},
#define ON_COMMAND_RANGE(id, idLast, fn) {WM_COMMAND, 0, (UINT)(id), (UINT)(idLast), AfxSig_vw, ARV_PMSG(void (CCmdTarget::*)(UINT), &ThisClass::fn)},
#define ON_CONTROL(code, id, fn) {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), AfxSig_vv, ARV_PMSG(void (CCmdTarget::*)(), &ThisClass::fn)},
#define ON_CONTROL_RANGE(code, id, idLast, fn) {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(idLast), AfxSig_vw, ARV_PMSG(void (CCmdTarget::*)(UINT), &ThisClass::fn)},
#define ON_CONTROL_REFLECT(code, fn) {WM_COMMAND + WM_REFLECT_BASE, (UINT)(code), 0, 0, AfxSig_vv, ARV_PMSG(void (CCmdTarget::*)(), &ThisClass::fn)},
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SETFOCUS(id, fn) ON_CONTROL(LBN_SETFOCUS, id, fn)
#define ON_LBN_KILLFOCUS(id, fn) ON_CONTROL(LBN_KILLFOCUS, id, fn)
#define ON_LBN_SELCANCEL(id, fn) ON_CONTROL(LBN_SELCANCEL, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_EDITUPDATE(id, fn) ON_CONTROL(CBN_EDITUPDATE, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_SELENDCANCEL(id, fn) ON_CONTROL(CBN_SELENDCANCEL, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(0, id, fn)
#define ON_NOTIFY(code, id, fn) {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), AfxSig_vNMHDRpl, ARV_PMSG(void (CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::fn)},
#define ON_NOTIFY_RANGE(code, id, idLast, fn) {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(idLast), AfxSig_vwNMHDRpl, ARV_PMSG(void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::fn)},
#define ON_NOTIFY_REFLECT(code, fn) {WM_NOTIFY + WM_REFLECT_BASE, (UINT)(code), 0, 0, AfxSig_vNMHDRpl, ARV_PMSG(void (CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::fn)},
#define ON_MESSAGE(msg, fn) {(UINT)(msg), 0, 0, 0, AfxSig_lwl, ARV_PMSG(LRESULT (CCmdTarget::*)(WPARAM, LPARAM), &ThisClass::fn)},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, AfxSig_vv, ARV_PMSG(void (CCmdTarget::*)(), &ThisClass::OnPaint)},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, AfxSig_vv, ARV_PMSG(void (CCmdTarget::*)(), &ThisClass::OnDestroy)},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, AfxSig_vv, ARV_PMSG(void (CCmdTarget::*)(), &ThisClass::OnClose)},
#define ON_WM_TIMER() {WM_TIMER, 0, 0, 0, AfxSig_vt, ARV_PMSG(void (CCmdTarget::*)(UINT_PTR), &ThisClass::OnTimer)},
#define ON_WM_HELPINFO() {WM_HELP, 0, 0, 0, AfxSig_bHELPINFO, ARV_PMSG(BOOL (CCmdTarget::*)(HELPINFO*), &ThisClass::OnHelpInfo)},
#define ON_WM_CREATE() {WM_CREATE, 0, 0, 0, AfxSig_is, ARV_PMSG(int (CCmdTarget::*)(LPCREATESTRUCT), &ThisClass::OnCreate)},
#define ON_WM_HSCROLL() {WM_HSCROLL, 0, 0, 0, AfxSig_vwwScroll, ARV_PMSG(void (CCmdTarget::*)(UINT, UINT, CScrollBar*), &ThisClass::OnHScroll)},
#define ON_WM_VSCROLL() {WM_VSCROLL, 0, 0, 0, AfxSig_vwwScroll, ARV_PMSG(void (CCmdTarget::*)(UINT, UINT, CScrollBar*), &ThisClass::OnVScroll)},
#define ON_WM_SHOWWINDOW() {WM_SHOWWINDOW, 0, 0, 0, AfxSig_vbw, ARV_PMSG(void (CCmdTarget::*)(BOOL, UINT), &ThisClass::OnShowWindow)},
#define ON_WM_SETFOCUS() {WM_SETFOCUS, 0, 0, 0, AfxSig_vW, ARV_PMSG(void (CCmdTarget::*)(CWnd*), &ThisClass::OnSetFocus)},
#define ON_WM_KILLFOCUS() {WM_KILLFOCUS, 0, 0, 0, AfxSig_vW, ARV_PMSG(void (CCmdTarget::*)(CWnd*), &ThisClass::OnKillFocus)},
#define ON_WM_SIZE() {WM_SIZE, 0, 0, 0, AfxSig_vwii, ARV_PMSG(void (CCmdTarget::*)(UINT, int, int), &ThisClass::OnSize)},

// --- Module state and resource selection --------------------------------------------

// What a module's MFC code runs with: its own handle and the resource
// instance dialogs, strings and bitmaps are taken from.
struct AFX_MODULE_STATE {
  HINSTANCE m_hCurrentInstanceHandle;   // the module itself
  HINSTANCE m_hCurrentResourceHandle;   // resources to use
};

// The state of the module whose code calls it (found from the caller's
// address, as each module's static state would be).
AFX_MODULE_STATE* AfxGetStaticModuleState();
AFX_MODULE_STATE* AfxGetModuleState();
// The resource instance in use (null until one is selected).
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE inst);
HINSTANCE AfxGetInstanceHandle();

// Makes a module's resources current for a scope (AFX_MANAGE_STATE).
class AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state);
  ~AFX_MAINTAIN_STATE2();
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  HINSTANCE previous_;
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _afxManageState(p);

// The host's guard that makes the calling module's resources current for
// its lifetime and restores the previous ones after.
class CAcModuleResourceOverride {
 public:
  CAcModuleResourceOverride();   // the calling module's resources
  explicit CAcModuleResourceOverride(HINSTANCE inst);
  ~CAcModuleResourceOverride();
  CAcModuleResourceOverride(const CAcModuleResourceOverride&) = delete;
  CAcModuleResourceOverride& operator=(const CAcModuleResourceOverride&) = delete;

 private:
  HINSTANCE previous_;
};

// --- Message boxes ----------------------------------------------------------------------

// A message box captioned with the application's title (see
// arv::afx_set_app_title), owned by the active dialog. The id form loads its
// text from the current resource instance.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT idPrompt, UINT type = MB_OK, UINT helpId = (UINT)-1);
namespace arv {
void afx_set_app_title(const std::wstring& title);
}

// --- Windows --------------------------------------------------------------------------------

class CWnd : public CCmdTarget {
 public:
  HWND m_hWnd = nullptr;

  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object attached to a window: the one that subclassed or attached it,
  // else a temporary object the runtime keeps until the window goes. Null
  // for a null or dead handle.
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd);

  BOOL Attach(HWND hwnd);
  HWND Detach();
  // Routes the window's messages through this object (PreSubclassWindow
  // first). FALSE when the window is dead or already has an object.
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();
  virtual void PreSubclassWindow() {}

  virtual BOOL Create(LPCTSTR cls, LPCTSTR name, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      void* context = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, LPCTSTR cls, LPCTSTR name, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();

  // Messages.
  LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::SendMessageW(m_hWnd, msg, wp, lp); }
  BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::PostMessageW(m_hWnd, msg, wp, lp); }
  LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::SendDlgItemMessageW(m_hWnd, id, msg, wp, lp); }
  virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
  virtual BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);
  virtual BOOL OnCommand(WPARAM wp, LPARAM lp);
  virtual BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result);
  // A notification of this control that its parent offers back to it
  // (ON_NOTIFY_REFLECT, ON_CONTROL_REFLECT); TRUE when handled.
  virtual BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual void PostNcDestroy() {}
  virtual void DoDataExchange(CDataExchange*) {}
  // Runs DoDataExchange: save TRUE reads the controls into the members
  // (with checks), FALSE shows the members. FALSE when a check failed.
  BOOL UpdateData(BOOL save = TRUE);
  // The default processing of the message being handled.
  LRESULT Default();

  // Window state.
  void SetWindowText(LPCTSTR text) { ::SetWindowTextW(m_hWnd, text); }
  void GetWindowText(CString& out) const;
  int GetWindowText(LPTSTR buf, int size) const { return ::GetWindowTextW(m_hWnd, buf, size); }
  int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
  static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
  void GetDlgItem(int id, HWND* out) const { *out = ::GetDlgItem(m_hWnd, id); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  void SetDlgItemText(int id, LPCTSTR text) { ::SetDlgItemTextW(m_hWnd, id, text); }
  int GetDlgItemText(int id, CString& out) const;
  int GetDlgItemText(int id, LPTSTR buf, int size) const { return static_cast<int>(::GetDlgItemTextW(m_hWnd, id, buf, size)); }
  void SetDlgItemInt(int id, UINT v, BOOL isSigned = TRUE) { ::SetDlgItemInt(m_hWnd, id, v, isSigned); }
  UINT GetDlgItemInt(int id, BOOL* ok = nullptr, BOOL isSigned = TRUE) const { return ::GetDlgItemInt(m_hWnd, id, ok, isSigned); }
  void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
  UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
  void CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }
  int GetCheckedRadioButton(int first, int last) const;
  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE) { ::MoveWindow(m_hWnd, x, y, w, h, repaint); }
  void MoveWindow(LPCRECT r, BOOL repaint = TRUE) { ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, repaint); }
  void GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
  void GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
  void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
  void ScreenToClient(LPRECT r) const;
  void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
  void ClientToScreen(LPRECT r) const;
  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void InvalidateRect(LPCRECT r, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, r, erase); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  BOOL RedrawWindow(LPCRECT r = nullptr, void* rgn = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
    return ::RedrawWindow(m_hWnd, r, rgn, flags);
  }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  HICON SetIcon(HICON icon, BOOL big);
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr) { return ::SetTimer(m_hWnd, id, elapse, proc); }
  BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
  CDC* GetDC();
  int ReleaseDC(CDC* dc);
  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK) { return ::MessageBoxW(m_hWnd, text, caption, type); }
  void CenterWindow(CWnd* = nullptr) {}
  BOOL IsWindow() const { return ::IsWindow(m_hWnd); }

  // Default handlers that message maps name (each does the default processing).
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnSize(UINT type, int cx, int cy);

  // The window procedure of subclassed windows.
  static LRESULT AfxWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 protected:
  WNDPROC m_pfnSuper = nullptr;   // the procedure the window had before
  bool dispatchMap(UINT msg, UINT code, UINT id, WPARAM wp, LPARAM lp, LRESULT* result);
  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;
  friend class CDialog;
};

// --- Data exchange --------------------------------------------------------------------------

class CDataExchange {
 public:
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  HWND m_idLastControl = nullptr;   // the control last exchanged
  BOOL m_bEditLastControl = FALSE;

  CDataExchange(CWnd* dlg, BOOL save) : m_bSaveAndValidate(save), m_pDlgWnd(dlg) {}
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Ends the exchange as failed: the focus goes to the last control (its
  // text selected for an edit). Throws; UpdateData catches it.
  [[noreturn]] void Fail();
};

void DDX_Control(CDataExchange* dx, int id, CWnd& ctl);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, short& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Text(CDataExchange* dx, int id, LPTSTR value, int size);
void DDX_Check(CDataExchange* dx, int id, int& value);
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_CBStringExact(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDX_LBString(CDataExchange* dx, int id, CString& value);
void DDX_Slider(CDataExchange* dx, int id, int& value);
void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT min, UINT max);
void DDV_MinMaxLong(CDataExchange* dx, long value, long min, long max);
void DDV_MinMaxShort(CDataExchange* dx, short value, short min, short max);
void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double min, double max);
void DDV_MinMaxFloat(CDataExchange* dx, const float& value, float min, float max);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int max);

// --- Dialogs -----------------------------------------------------------------------------------

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT idTemplate, CWnd* parent = nullptr) : m_nIDHelp(idTemplate), m_pParentWnd(parent) {}
  explicit CDialog(LPCTSTR nameTemplate, CWnd* parent = nullptr) : m_lpszTemplateName(nameTemplate), m_pParentWnd(parent) {}

  // Runs the dialog from the current resource instance; the EndDialog code,
  // or -1 when the template is missing (reported in the transcript).
  virtual INT_PTR DoModal();
  // A modeless dialog; FALSE when the template is missing.
  virtual BOOL Create(UINT idTemplate, CWnd* parent = nullptr);
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(int result) { ::EndDialog(m_hWnd, result); }
  BOOL PreTranslateMessage(MSG* msg) override;
  void NextDlgCtrl() const { ::SetFocus(::GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE)); }
  void PrevDlgCtrl() const { ::SetFocus(::GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE)); }
  void GotoDlgCtrl(CWnd* ctl);
  void SetDefID(UINT id) { ::SendMessageW(m_hWnd, DM_SETDEFID, id, 0); }
  DWORD GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }

  UINT m_nIDHelp = 0;
  LPCTSTR m_lpszTemplateName = nullptr;
  CWnd* m_pParentWnd = nullptr;

  static INT_PTR AfxDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 protected:
  void HandleOK() { OnOK(); }
  void HandleCancel() { OnCancel(); }
  // Builds the hooks a dialog object gives the runtime.
  arv::DialogHooks hooks();
  DECLARE_MESSAGE_MAP()
};

// --- Standard controls ----------------------------------------------------------------------------

class CStatic : public CWnd {
 public:
  HBITMAP SetBitmap(HBITMAP b) { return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(b))); }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0)); }
  HICON SetIcon(HICON i) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(i), 0)); }
  HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON, 0, 0)); }
};

class CButton : public CWnd {
 public:
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int c) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(c)); }
  UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
  void SetState(BOOL hi) { SendMessage(BM_SETSTATE, hi); }
  UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
  void SetButtonStyle(UINT s, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, s, redraw); }
  HBITMAP SetBitmap(HBITMAP b) { return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(b))); }
  HICON SetIcon(HICON i) { return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(i))); }
};

class CEdit : public CWnd {
 public:
  void LimitText(int n = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(n)); }
  void SetLimitText(UINT n) { SendMessage(EM_LIMITTEXT, n); }
  UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
  void SetSel(int start, int end, BOOL noScroll = FALSE) { (void)noScroll; SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
  void SetSel(DWORD sel, BOOL noScroll = FALSE) { SetSel(LOWORD(sel), HIWORD(sel), noScroll); }
  DWORD GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
  void GetSel(int& start, int& end) const {
    DWORD a = 0, b = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    start = static_cast<int>(a);
    end = static_cast<int>(b);
  }
  void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE) { SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text)); }
  BOOL SetReadOnly(BOOL ro = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, ro)); }
  BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
  void SetModify(BOOL m = TRUE) { SendMessage(EM_SETMODIFY, m); }
  int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
};

class CListBox : public CWnd {
 public:
  int AddString(LPCTSTR s) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s))); }
  int InsertString(int i, LPCTSTR s) { return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s))); }
  int DeleteString(UINT i) { return static_cast<int>(SendMessage(LB_DELETESTRING, i)); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  int SetCurSel(int i) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(i))); }
  int GetSel(int i) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(i))); }
  int SetSel(int i, BOOL sel = TRUE) { return static_cast<int>(SendMessage(LB_SETSEL, sel, i)); }
  int GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
  int GetSelItems(int max, LPINT out) const { return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(out))); }
  int SelItemRange(BOOL sel, int first, int last) { return static_cast<int>(SendMessage(LB_SELITEMRANGE, sel, MAKELONG(first, last))); }
  int GetText(int i, LPTSTR buf) const { return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf))); }
  void GetText(int i, CString& out) const;
  int GetTextLen(int i) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(i))); }
  int FindString(int start, LPCTSTR s) const { return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(s))); }
  int FindStringExact(int start, LPCTSTR s) const { return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(s))); }
  int SelectString(int start, LPCTSTR s) { return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(s))); }
  DWORD_PTR GetItemData(int i) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i))); }
  int SetItemData(int i, DWORD_PTR d) { return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(d))); }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
  int SetTopIndex(int i) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(i))); }
  int GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
  int SetCaretIndex(int i, BOOL = TRUE) { return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(i))); }
};

class CComboBox : public CWnd {
 public:
  int AddString(LPCTSTR s) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s))); }
  int InsertString(int i, LPCTSTR s) { return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s))); }
  int DeleteString(UINT i) { return static_cast<int>(SendMessage(CB_DELETESTRING, i)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int i) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i))); }
  int GetLBText(int i, LPTSTR buf) const { return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf))); }
  void GetLBText(int i, CString& out) const;
  int GetLBTextLen(int i) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(i))); }
  int FindString(int start, LPCTSTR s) const { return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(s))); }
  int FindStringExact(int start, LPCTSTR s) const { return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(s))); }
  int SelectString(int start, LPCTSTR s) { return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(s))); }
  DWORD_PTR GetItemData(int i) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i))); }
  int SetItemData(int i, DWORD_PTR d) { return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(d))); }
  BOOL LimitText(int n) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(n))); }
  BOOL SetEditSel(int a, int b) { return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELONG(a, b))); }
  void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
  BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
};

class CScrollBar : public CWnd {};

// --- Drawing ----------------------------------------------------------------------------------------

class CGdiObject : public CObject {
 public:
  HGDIOBJ m_hObject = nullptr;
  CGdiObject() = default;
  ~CGdiObject() override { DeleteObject(); }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  operator HGDIOBJ() const { return m_hObject; }
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  BOOL Attach(HGDIOBJ h) { if (m_hObject) return FALSE; m_hObject = h; return h != nullptr; }
  HGDIOBJ Detach() { HGDIOBJ h = m_hObject; m_hObject = nullptr; return h; }
  BOOL DeleteObject() {
    if (!m_hObject) return FALSE;
    BOOL ok = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return ok;
  }
  int GetObject(int size, LPVOID out) const { return ::GetObjectW(m_hObject, size, out); }
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
  BOOL CreateStockObject(int which) { return Attach(::GetStockObject(which)); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONTW* lf) { return Attach(::CreateFontIndirectW(lf)); }
  BOOL CreateFont(int height, int width, int esc, int orient, int weight, BYTE italic, BYTE underline,
                  BYTE strike, BYTE charset, BYTE outPrec, BYTE clipPrec, BYTE quality, BYTE pitch, LPCTSTR face) {
    return Attach(::CreateFontW(height, width, esc, orient, weight, italic, underline, strike, charset, outPrec,
                                clipPrec, quality, pitch, face));
  }
  // Height in tenths of a point at 96 dots per inch (the screen's).
  BOOL CreatePointFont(int tenths, LPCTSTR face, CDC* dc = nullptr);
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CBitmap : public CGdiObject {
 public:
  // From the current resource instance; FALSE when missing.
  BOOL LoadBitmap(UINT id) { return Attach(::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id))); }
  BOOL LoadBitmap(LPCTSTR name) { return Attach(::LoadBitmapW(AfxGetResourceHandle(), name)); }
  BOOL CreateCompatibleBitmap(CDC* dc, int cx, int cy);
  int GetBitmap(BITMAP* out) const { return ::GetObjectW(m_hObject, sizeof(BITMAP), out); }
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CDC : public CObject {
 public:
  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;

  CDC() = default;
  ~CDC() override;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }
  BOOL Attach(HDC h) { m_hDC = m_hAttribDC = h; return h != nullptr; }
  HDC Detach() { HDC h = m_hDC; m_hDC = m_hAttribDC = nullptr; return h; }
  BOOL CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR port, const void* init) { return Attach(::CreateDCW(driver, device, port, init)); }
  BOOL CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }
  BOOL DeleteDC();

  CPen* SelectObject(CPen* p);
  CBrush* SelectObject(CBrush* b);
  CFont* SelectObject(CFont* f);
  CBitmap* SelectObject(CBitmap* b);
  CGdiObject* SelectStockObject(int which);
  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
  int SetBkMode(int m) { return ::SetBkMode(m_hDC, m); }
  UINT SetTextAlign(UINT a) { return ::SetTextAlign(m_hDC, a); }
  int SetMapMode(int m) { return ::SetMapMode(m_hDC, m); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  int GetDeviceCaps(int i) const { return ::GetDeviceCaps(m_hDC, i); }

  CPoint MoveTo(int x, int y) { POINT p{}; ::MoveToEx(m_hDC, x, y, &p); return CPoint(p); }
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
  BOOL Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) { return ::Arc(m_hDC, l, t, r, b, xs, ys, xe, ye); }
  BOOL AngleArc(int x, int y, int r, float start, float sweep) {
    return ::AngleArc(m_hDC, x, y, static_cast<DWORD>(r), start, sweep);
  }
  BOOL Polyline(const POINT* pts, int n) { return ::Polyline(m_hDC, pts, n); }
  BOOL Polygon(const POINT* pts, int n) { return ::Polygon(m_hDC, pts, n); }
  void FillRect(LPCRECT r, CBrush* b) { ::FillRect(m_hDC, r, b ? static_cast<HBRUSH>(b->m_hObject) : nullptr); }
  // Fills with a solid colour (the brush is made for the call only).
  void FillSolidRect(LPCRECT r, COLORREF c);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF c) { RECT r{x, y, x + cx, y + cy}; FillSolidRect(&r, c); }
  COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
  BOOL TextOut(int x, int y, LPCTSTR text, int n) { return ::TextOutW(m_hDC, x, y, text, n); }
  BOOL TextOut(int x, int y, const CString& s) { return ::TextOutW(m_hDC, x, y, s, s.GetLength()); }
  CSize GetTextExtent(const CString& s) const { SIZE z{}; ::GetTextExtentPoint32W(m_hDC, s, s.GetLength(), &z); return CSize(z); }
  BOOL BitBlt(int x, int y, int cx, int cy, CDC* src, int xs, int ys, DWORD rop) { return ::BitBlt(m_hDC, x, y, cx, cy, src ? src->m_hDC : nullptr, xs, ys, rop); }
  BOOL StretchBlt(int x, int y, int cx, int cy, CDC* src, int xs, int ys, int cxs, int cys, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, cx, cy, src ? src->m_hDC : nullptr, xs, ys, cxs, cys, rop);
  }
  int StartDoc(const DOCINFOW* info) { return ::StartDocW(m_hDC, info); }
  int StartDoc(LPCTSTR name) { DOCINFOW d{sizeof(DOCINFOW), name, nullptr, nullptr, 0}; return ::StartDocW(m_hDC, &d); }
  int StartPage() { return ::StartPage(m_hDC); }
  int EndPage() { return ::EndPage(m_hDC); }
  int EndDoc() { return ::EndDoc(m_hDC); }
  int AbortDoc() { return ::AbortDoc(m_hDC); }

 private:
  CGdiObject* selectHandle(HGDIOBJ h, CGdiObject* by, CGdiObject* (*make)());
  std::vector<std::pair<HGDIOBJ, CGdiObject*>> selectedBy_;   // objects selected through C++ objects
  std::vector<std::unique_ptr<CGdiObject>> temps_;            // wrappers handed out for others
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd;
};

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd;
};
typedef CClientDC CWindowDC;
