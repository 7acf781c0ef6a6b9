// qvwplotten: applies a named plot setting of BEWEX.INI (sections
// "Plot: %s"): thaws every layer, switches the setting's layers and the
// layers of whole reinforcement types on or off, and, when the user ticks
// "Afdrukken", runs the host's plot command with the answers stored in
// [Plotscript].
#pragma once
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"

// Control ids of template 137.
enum {
  IDD_WAP_PLOTTEN = 137,
  IDC_PLOTTEN_SPIN = 1006,
  IDC_PLOTTEN_COUNT = 1010,
  IDC_PLOTTEN_LIST = 1119,
  IDC_PLOTTEN_PRINT = 1122,
};

// Room of the chosen plot setting's name (80 characters).
enum { WAP_PLOT_NAME_LEN = 81 };

// The plot settings dialog on template 137: a sorted list of the plot
// settings, the "Afdrukken" box and a count field that stays disabled.
class CPlotten : public CDialog {
 public:
  explicit CPlotten(CWnd* parent = nullptr);
  ~CPlotten() override = default;

  CSpinButtonCtrl m_spin;               // 1006, buddy 1010
  CListBox m_list;                      // 1119
  int m_print = 0;                      // 1122 "Afdrukken"
  wchar_t m_name[WAP_PLOT_NAME_LEN];    // the chosen setting, empty for none

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // Takes the selected setting's name, then closes as OK; also a double
  // click on the list.
  void OnOK() override;
  afx_msg void OnDblclkList();
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()
};

// Row 15: the dialog, then the plot setting applied.
int qvwplotten();

// Applies the plot setting name: the layer command of the setting, then,
// when print is 1, the plot command with the [Plotscript] answers. Returns
// 0; 1 when the setting's layer list did not fit (message shown, nothing
// changed); 2 for an empty or unusable name (nothing done).
int wap_plot_apply(const wchar_t* name, int print);
