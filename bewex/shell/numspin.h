// The numeric spin control: a spin button for decimal values.
//
// The mesh and roll-mat dialogs use it for their decimal fields: the dialog
// binds it to a spin button of its template (DDX_Control), sets the range,
// step and decimals, then sets and reads values. The value lives in the
// buddy edit's text; the spin's integer position only follows it, mapped
// onto 0..ticks.
#pragma once
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"

class CZvNumSpinCtrl : public CSpinButtonCtrl {
 public:
  CZvNumSpinCtrl();
  ~CZvNumSpinCtrl() override;

  // Stores range and step; with a non-zero step the ticks become
  // |max - min| / step (at most 32767), the spin's range 0..ticks and the
  // position follows the current value. A zero step keeps ticks and range.
  void SetRangeAndDelta(double minimum, double maximum, double step);
  void GetRangeAndDelta(double& minimum, double& maximum, double& step) const;
  // The number in the buddy's text; 0.0 without a buddy.
  double GetValue() const;
  // Writes the value's text into the buddy, then moves the position.
  void SetValue(double value);
  // Decimals of the automatic text; -1 means automatic ("%g").
  void SetDecimalPlaces(int count) { m_decimals = count; }
  int GetDecimalPlaces() const { return m_decimals; }
  // A printf format taking one double; null or empty means automatic.
  void SetFormatString(const wchar_t* format);
  // Whether trailing zeros (and then a trailing decimal point) are removed
  // from a text with a fixed number of decimals; 1 after construction.
  void SetTrimZeros(int flag) { m_trimZeros = flag ? 1 : 0; }

  // The automatic text of a value (decimals and trimming applied).
  CString FormatAuto(double value) const;

 protected:
  void PreSubclassWindow() override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDeltaPosReflect(NMHDR* hdr, LRESULT* result);
  void ApplyStyleAndRange();
  void PositionFromValue(double value);
  void ShowValue(double value);
  DECLARE_MESSAGE_MAP()

 private:
  double m_min = 0.0;       // smallest value
  double m_max = 100.0;     // largest value
  double m_step = 1.0;      // change per click
  int m_ticks = 100;        // integer positions above 0 (at most 32767)
  int m_decimals = -1;      // decimals of the automatic text; -1 automatic
  CString m_format;         // format taking one double; empty: automatic
  wchar_t m_decimalPoint;   // removed after trimming zeros
  int m_trimZeros = 1;      // trim trailing zeros of fixed-decimal texts
};
