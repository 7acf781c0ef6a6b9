// CDrawingFrame: the MFC dialog (template 105) in which the sheet command
// qvatekenvel lets the user choose paper format, scale and unit, each from
// its list section of the shared settings ([Formaten], [Schalen],
// [Eenheden]) with the entry of [Voorkeur] preselected, and whether the
// line-type scale follows. The getters are read after DoModal answered
// IDOK; nothing is written to the settings files.
#pragma once
#include <vector>

#include "mfc/afxwin.h"

// Control ids of template 105.
enum {
  IDD_TEK_DRAWING_FRAME = 105,
  IDC_FRAME_SCALES = 1001,
  IDC_FRAME_UNITS = 1003,
  IDC_FRAME_HELP = 1004,
  IDC_FRAME_SCALE_LABEL = 1005,
  IDC_FRAME_FORMAT_LABEL = 1006,
  IDC_FRAME_UNIT_LABEL = 1007,
  IDC_FRAME_FORMATS = 1008,
  IDC_FRAME_LTSCALE = 1009,
};

// The width a format without a size gets: the command then asks for it.
constexpr double TEK_FORMAT_NO_SIZE = -1e37;

class CDrawingFrame : public CDialog {
 public:
  explicit CDrawingFrame(CWnd* parent = nullptr);
  ~CDrawingFrame() override = default;

  double GetScale() const { return scale; }
  double GetFormatWidth() const { return width; }
  double GetFormatHeight() const { return height; }
  CString GetUnit() const { return unit; }
  int GetUseLtScale() const { return useLtScale; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  // Sets a control's text to message 8/number.
  void SetItemTextFromMessage(int id, int number);
  void FillScales();
  void FillFormats();
  void FillUnits();

  double scale = 0.0;       // the value of the chosen [Schalen] item
  double width = 0.0;       // paper width, TEK_FORMAT_NO_SIZE without a size
  double height = 0.0;      // paper height
  CString unit;             // the value of the chosen [Eenheden] item ("MM" without one)
  int useLtScale = 0;       // check box 1009
  std::vector<double> scales;  // the scale list's values, by item data
  CStatic m_scaleLabel;     // 1005
  CListBox m_scales;        // 1001
  CListBox m_formats;       // 1008
  CComboBox m_units;        // 1003
};
