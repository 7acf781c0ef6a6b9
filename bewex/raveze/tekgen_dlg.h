// CTekGenDlg: the dialog in which the user chooses which detail drawings
// qvwdtgen makes (template 160): roll-out and control drawings per side,
// main and distribution reinforcement apart or together, the one-sheet
// (older) drawing format, and the sheet format and title stamp of the
// layouts from [RAVEZE Formaten] and [RAVEZE Stempels] of BEWEX.INI.
//
// The command constructs it, calls DoModal and on IDOK reads the thirteen
// check members, m_format and m_stamp.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "mfc/afxwin.h"

enum {
  IDD_WAP_TEKGEN = 160,
  IDC_TEKGEN_STAMP = 1027,
  IDC_TEKGEN_FORMAT = 1026,
  IDC_TEKGEN_ONE_SHEET = 1219,
};

// Room of the sheet format and stamp texts.
enum { WAP_TEKGEN_TEXT_LEN = 81 };

class CTekGenDlg : public CDialog {
 public:
  // The defaults: every drawing on, nothing together, the one-sheet format
  // on only for host releases 133 and 134, no format and stamp.
  explicit CTekGenDlg(CWnd* parent = nullptr);

  int m_rolloutBottomMain;        // 1301
  int m_rolloutTopDistribution;   // 1214
  int m_rolloutTopTogether;       // 1090: main and distribution on one drawing
  int m_rolloutTopMain;           // 1213
  int m_rolloutBottomDistribution;  // 1302
  int m_rolloutBottomTogether;    // 1089
  int m_controlTopDistribution;   // 1218
  int m_controlTopTogether;       // 1092
  int m_controlTopMain;           // 1217
  int m_controlBottomDistribution;  // 1216
  int m_controlBottomTogether;    // 1091
  int m_controlBottomMain;        // 1215
  int m_oneSheet;                 // 1219: all viewports in the current paper space
  wchar_t m_format[WAP_TEKGEN_TEXT_LEN];  // the chosen sheet-format block
  wchar_t m_stamp[WAP_TEKGEN_TEXT_LEN];   // the chosen title-stamp block

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // Takes the boxes; a together box clears its distribution member; the
  // value of the chosen sheet format and stamp entries. Closes with OK.
  void OnOK() override;
  // A together box greys its distribution box while checked.
  afx_msg void OnTogether();
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()

 private:
  CComboBox m_formats, m_stamps;
  // The value of each listed entry, in list order.
  std::vector<std::wstring> m_formatValues, m_stampValues;
};

// One "title, value" item of [RAVEZE Formaten] or [RAVEZE Stempels]: the
// title before the first comma and the value after it (one blank after the
// comma skipped; a value ending with its comma is empty). false when the
// text holds no comma (such an item is not listed).
bool wap_tekgen_split(const wchar_t* text, std::wstring* title, std::wstring* value);
