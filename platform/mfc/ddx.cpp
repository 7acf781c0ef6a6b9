// Dialog data exchange of the MFC subset: DDX_ routines that move values
// between controls and members, DDV_ routines that check them.
//
// Reading a number that does not parse, or a value outside its range, shows
// the class library's message box, puts the focus on the control (its whole
// text selected) and fails the exchange, as MFC does; the members keep the
// values they had before the failing control.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cwchar>

#include "mfc/afxwin.h"
#include "platform/wfmt.h"

namespace {

std::wstring textOf(HWND h) {
  int n = ::GetWindowTextLengthW(h);
  std::wstring t(static_cast<size_t>(n) + 1, L'\0');
  ::GetWindowTextW(h, t.data(), n + 1);
  t.resize(std::wcslen(t.c_str()));
  return t;
}

bool onlyBlanks(const wchar_t* p) {
  while (*p == L' ' || *p == L'\t') ++p;
  return *p == 0;
}

// Whole-text integer parse: blanks around, nothing else.
bool parseLong(const std::wstring& t, long long& v, bool allowSign) {
  const wchar_t* p = t.c_str();
  while (*p == L' ' || *p == L'\t') ++p;
  if (!allowSign && *p == L'-') return false;
  if (!*p) return false;
  wchar_t* end = nullptr;
  errno = 0;
  v = std::wcstoll(p, &end, 10);
  if (end == p || errno == ERANGE) return false;
  return onlyBlanks(end);
}

bool parseDouble(const std::wstring& t, double& v) {
  const wchar_t* p = t.c_str();
  while (*p == L' ' || *p == L'\t') ++p;
  if (!*p) return false;
  wchar_t* end = nullptr;
  v = std::wcstod(p, &end);
  if (end == p) return false;
  return onlyBlanks(end);
}

[[noreturn]] void failWith(CDataExchange* dx, const std::wstring& text) {
  AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
  dx->Fail();
}

void intExchange(CDataExchange* dx, int id, long long& v, long long lo, long long hi, bool isSigned) {
  HWND h = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    long long x = 0;
    if (!parseLong(textOf(h), x, isSigned) || x < lo || x > hi) failWith(dx, L"Voer een geheel getal in.");
    v = x;
  } else {
    ::SetWindowTextW(h, std::to_wstring(v).c_str());
  }
}

std::wstring formatG(double v, int digits) { return arv_format(L"%.*g", digits, v); }

// The library's range message: "%1" and "%2" stand for the bounds.
std::wstring rangeText(const wchar_t* fmt, const std::wstring& lo, const std::wstring& hi) {
  std::wstring t = fmt;
  size_t k = t.find(L"%1");
  if (k != std::wstring::npos) t.replace(k, 2, lo);
  k = t.find(L"%2");
  if (k != std::wstring::npos) t.replace(k, 2, hi);
  return t;
}

}  // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& ctl) {
  if (ctl.m_hWnd) return;
  HWND h = dx->PrepareCtrl(id);
  if (!h || !ctl.SubclassWindow(h)) {
    arv::rt::report(L"control " + std::to_wstring(id) + L" missing in the dialog template");
    dx->Fail();
  }
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND h = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) value = textOf(h).c_str();
  else ::SetWindowTextW(h, value);
}

void DDX_Text(CDataExchange* dx, int id, LPTSTR value, int size) {
  HWND h = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) ::GetWindowTextW(h, value, size);
  else ::SetWindowTextW(h, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  long long v = value;
  intExchange(dx, id, v, INT32_MIN, INT32_MAX, true);
  value = static_cast<int>(v);
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
  long long v = value;
  intExchange(dx, id, v, 0, UINT32_MAX, false);
  value = static_cast<UINT>(v);
}

void DDX_Text(CDataExchange* dx, int id, long& value) {
  long long v = value;
  intExchange(dx, id, v, INT32_MIN, INT32_MAX, true);   // long is 32 bits on Windows
  value = static_cast<long>(v);
}

void DDX_Text(CDataExchange* dx, int id, short& value) {
  long long v = value;
  intExchange(dx, id, v, INT16_MIN, INT16_MAX, true);
  value = static_cast<short>(v);
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
  HWND h = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    double v = 0;
    if (!parseDouble(textOf(h), v)) failWith(dx, L"Voer een getal in.");
    value = v;
  } else {
    ::SetWindowTextW(h, formatG(value, DBL_DIG).c_str());
  }
}

void DDX_Text(CDataExchange* dx, int id, float& value) {
  HWND h = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    double v = 0;
    if (!parseDouble(textOf(h), v) || std::fabs(v) > FLT_MAX) failWith(dx, L"Voer een getal in.");
    value = static_cast<float>(v);
  } else {
    ::SetWindowTextW(h, formatG(value, FLT_DIG).c_str());
  }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) value = static_cast<int>(::SendMessageW(h, BM_GETCHECK, 0, 0));
  else ::SendMessageW(h, BM_SETCHECK, static_cast<WPARAM>(value < 0 || value > 2 ? 0 : value), 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND first = dx->PrepareCtrl(id);
  if (!first) return;
  // The group: this radio button and the following ones up to the next
  // control that starts a group.
  std::vector<HWND> group = arv::radio_group_of(first);
  if (dx->m_bSaveAndValidate) {
    value = -1;
    for (size_t i = 0; i < group.size(); ++i)
      if (::SendMessageW(group[i], BM_GETCHECK, 0, 0) == BST_CHECKED) { value = static_cast<int>(i); break; }
  } else {
    for (size_t i = 0; i < group.size(); ++i)
      ::SendMessageW(group[i], BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) index = static_cast<int>(::SendMessageW(h, CB_GETCURSEL, 0, 0));
  else ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    value = textOf(h).c_str();
  } else if (::SendMessageW(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(value))) == CB_ERR) {
    ::SetWindowTextW(h, value);
  }
}

void DDX_CBStringExact(CDataExchange* dx, int id, CString& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    value = textOf(h).c_str();
    return;
  }
  LRESULT i = ::SendMessageW(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(value)));
  if (i != CB_ERR) ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  else ::SetWindowTextW(h, value);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) index = static_cast<int>(::SendMessageW(h, LB_GETCURSEL, 0, 0));
  else ::SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* dx, int id, CString& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    LRESULT i = ::SendMessageW(h, LB_GETCURSEL, 0, 0);
    if (i == LB_ERR) { value.Empty(); return; }
    LRESULT n = ::SendMessageW(h, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    std::wstring t(static_cast<size_t>(n) + 1, L'\0');
    ::SendMessageW(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()));
    value = t.c_str();
  } else {
    ::SendMessageW(h, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(value)));
  }
}

void DDX_Slider(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) value = static_cast<int>(::SendMessageW(h, TBM_GETPOS, 0, 0));
  else ::SendMessageW(h, TBM_SETPOS, TRUE, value);
}

namespace {
template <typename T>
void minMaxInteger(CDataExchange* dx, T value, T lo, T hi) {
  if (!dx->m_bSaveAndValidate) return;
  if (value < lo || value > hi)
    failWith(dx, rangeText(L"Voer een geheel getal in tussen %1 en %2.", std::to_wstring(lo), std::to_wstring(hi)));
}
}  // namespace

void DDV_MinMaxInt(CDataExchange* dx, int value, int lo, int hi) { minMaxInteger(dx, value, lo, hi); }
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT lo, UINT hi) { minMaxInteger(dx, value, lo, hi); }
void DDV_MinMaxLong(CDataExchange* dx, long value, long lo, long hi) { minMaxInteger(dx, value, lo, hi); }
void DDV_MinMaxShort(CDataExchange* dx, short value, short lo, short hi) { minMaxInteger(dx, value, lo, hi); }

void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double lo, double hi) {
  if (!dx->m_bSaveAndValidate) return;
  if (value < lo || value > hi)
    failWith(dx, rangeText(L"Voer een getal in tussen %1 en %2.", formatG(lo, DBL_DIG), formatG(hi, DBL_DIG)));
}

void DDV_MinMaxFloat(CDataExchange* dx, const float& value, float lo, float hi) {
  if (!dx->m_bSaveAndValidate) return;
  if (value < lo || value > hi)
    failWith(dx, rangeText(L"Voer een getal in tussen %1 en %2.", formatG(lo, FLT_DIG), formatG(hi, FLT_DIG)));
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int max) {
  if (!dx->m_bSaveAndValidate) {
    if (dx->m_idLastControl) ::SendMessageW(dx->m_idLastControl, EM_LIMITTEXT, static_cast<WPARAM>(max), 0);
    return;
  }
  if (value.GetLength() > max)
    failWith(dx, rangeText(L"Voer niet meer dan %1 tekens in.", std::to_wstring(max), L""));
}
