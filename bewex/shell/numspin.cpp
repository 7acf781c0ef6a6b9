// The numeric spin control; see numspin.h.
#include "numspin.h"

#include <clocale>
#include <cmath>
#include <cwchar>

#include "win32/crt.h"

BEGIN_MESSAGE_MAP(CZvNumSpinCtrl, CSpinButtonCtrl)
  ON_NOTIFY_REFLECT(UDN_DELTAPOS, OnDeltaPosReflect)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CZvNumSpinCtrl::CZvNumSpinCtrl() {
  // The decimal point comes from the C runtime locale at construction time, using its first byte
  // widened, or '.' when there is none. FormatAuto uses it only to trim zeros.
  const std::lconv* lc = std::localeconv();
  m_decimalPoint = (lc && lc->decimal_point && lc->decimal_point[0])
                       ? static_cast<wchar_t>(static_cast<unsigned char>(lc->decimal_point[0]))
                       : L'.';
}

CZvNumSpinCtrl::~CZvNumSpinCtrl() = default;

void CZvNumSpinCtrl::SetRangeAndDelta(double minimum, double maximum, double step) {
  m_min = minimum;
  m_max = maximum;
  m_step = step;
  // A zero step stores the values but keeps the old ticks and spin range, so the division below
  // never runs with zero.
  if (step == 0) return;
  double ticks = std::fabs((maximum - minimum) / step);
  // For example 0 to 10 in steps of 0.25 gives 40 ticks, while a step of 3 gives 3.33, cut down to
  // 3.
  m_ticks = ticks > 32767.0 ? 32767 : static_cast<int>(ticks);
  // Before the window exists only the numbers are kept; ApplyStyleAndRange sets them once the
  // control is created or subclassed.
  if (m_hWnd) {
    SetRange32(0, m_ticks);
    PositionFromValue(GetValue());
  }
}

void CZvNumSpinCtrl::GetRangeAndDelta(double& minimum, double& maximum, double& step) const {
  minimum = m_min;
  maximum = m_max;
  step = m_step;
}

double CZvNumSpinCtrl::GetValue() const {
  CWnd* buddy = m_hWnd ? GetBuddy() : nullptr;
  if (!buddy) return 0.0;
  CString text;
  buddy->GetWindowText(text);
  return _wtof(text);
}

void CZvNumSpinCtrl::SetValue(double value) {
  ShowValue(value);
  PositionFromValue(value);
}

void CZvNumSpinCtrl::SetFormatString(const wchar_t* format) {
  m_format = format ? format : L"";
}

void CZvNumSpinCtrl::PreSubclassWindow() {
  CSpinButtonCtrl::PreSubclassWindow();
  ApplyStyleAndRange();
}

int CZvNumSpinCtrl::OnCreate(LPCREATESTRUCT cs) {
  if (CSpinButtonCtrl::OnCreate(cs) == -1) return -1;
  ApplyStyleAndRange();
  return 0;
}

void CZvNumSpinCtrl::OnDeltaPosReflect(NMHDR* hdr, LRESULT* result) {
  const NMUPDOWN* ud = reinterpret_cast<const NMUPDOWN*>(hdr);
  // The new value starts from the buddy's text, not the position, so typed values are honoured. It
  // is clamped only in the direction of the click, so a typed -5 with a minimum of 0 becomes -4 on
  // an upward click.
  double value = GetValue() + m_step * ud->iDelta;
  if (ud->iDelta >= 0) {
    if (value > m_max) value = m_max;
  } else if (value < m_min) {
    value = m_min;
  }
  ShowValue(value);
  *result = 0;  // the spin moves its own position by the delta
}

void CZvNumSpinCtrl::ApplyStyleAndRange() {
  // The control must never write whole numbers into the buddy itself.
  ModifyStyle(UDS_SETBUDDYINT, UDS_ARROWKEYS);
  // This applies the range stored before the window existed and moves the position to the buddy's
  // current value.
  SetRangeAndDelta(m_min, m_max, m_step);
}

void CZvNumSpinCtrl::PositionFromValue(double value) {
  // When min equals max the mapping below would divide by zero, so the position is left as it is.
  if (m_max == m_min || !m_hWnd) return;
  int pos;
  if (value < m_min) pos = 0;
  else if (value > m_max) pos = m_ticks;
  else pos = static_cast<int>(m_ticks * (value - m_min) / (m_max - m_min) + 0.5);
  SetPos32(pos);
}

void CZvNumSpinCtrl::ShowValue(double value) {
  CWnd* buddy = m_hWnd ? GetBuddy() : nullptr;
  if (!buddy) return;
  CString text;
  // A format string, when set, takes precedence over the decimals and trimming.
  if (!m_format.IsEmpty()) text.Format(m_format, value);
  else text = FormatAuto(value);
  buddy->SetWindowText(text);
}

CString CZvNumSpinCtrl::FormatAuto(double value) const {
  CString text;
  // %g chooses between fixed and exponent form. For example, 0.00001 becomes "%.3e" with three
  // decimals, and 2.5 becomes "%.3f", giving "2.500".
  text.Format(L"%g", value);
  if (m_decimals == -1) return text;

  bool exponent = text.Find(L'e') >= 0;
  CString fmt;
  fmt.Format(exponent ? L"%%.%de" : L"%%.%df", m_decimals);
  text.Format(fmt, value);
  if (!m_trimZeros) return text;

  // Trim the mantissa only; the exponent is put back behind it.
  CString mantissa = text, tail;
  int e = text.Find(L'e');
  if (e >= 0) {
    mantissa = text.Left(e);
    tail = text.Mid(e);
  }
  // Only a mantissa with a decimal point is trimmed: "2.500" becomes "2.5" and "3.000" becomes
  // "3", while "100" from zero decimals keeps its zeros.
  if (mantissa.Find(m_decimalPoint) >= 0) {
    int n = mantissa.GetLength();
    while (n > 0 && mantissa[n - 1] == L'0') --n;
    if (n > 0 && mantissa[n - 1] == m_decimalPoint) --n;
    mantissa = mantissa.Left(n);
  }
  return mantissa + tail;
}
