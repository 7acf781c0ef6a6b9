// qvwlagen: the layer groups dialog. The user picks reinforcement types
// (sections "Type: %s" of BEWEX.INI) and roll-mat layer groups ("RAVEZE
// Lagen: %s"), chooses which layers of a type take part and what happens to
// them (on/off, thaw/freeze, unlock/lock, isolate, make one current), and
// the dialog drives the host's layer command. Nothing is written to files;
// the choices are kept in the module until it is unloaded.
#pragma once
#include "mfc/afxwin.h"

// Control ids of template 136.
enum {
  IDD_WAP_LAGEN = 136,
  IDC_LAGEN_LIST = 1102,
  IDC_LAGEN_STAAF = 1105,
  IDC_LAGEN_NET = 1110,
  IDC_LAGEN_ON = 1114,
  IDC_LAGEN_OFF = 1118,
  IDC_LAGEN_THAW = 1121,
  IDC_LAGEN_FREEZE = 1123,
  IDC_LAGEN_UNLOCK = 1124,
  IDC_LAGEN_LOCK = 1125,
  IDC_LAGEN_ISOLATE = 1299,
  IDC_LAGEN_ACTIVATE = 1300,
  IDC_LAGEN_APPLY = 12321,
};

// The ten choices of the dialog (0/1 each).
struct LagenChoices {
  int bars;      // bar layers of a reinforcement type
  int meshes;    // mesh layers of a reinforcement type
  int on, off;
  int thaw, freeze;
  int unlock, lock;
  int isolate;   // everything off, the groups' layers on
  int activate;  // the first layer of the groups becomes current
};

// The layer groups dialog on template 136. The constructor presets the
// members from the kept choices; every apply keeps them again.
class CLagen : public CDialog {
 public:
  explicit CLagen(CWnd* parent = nullptr);
  ~CLagen() override = default;

  CListBox m_list;         // 1102: item data 0 reinforcement type, 1 roll-mat group
  LagenChoices m_choice;   // the check boxes

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnOnOff();       // 1114 / 1118
  afx_msg void OnOffOn();
  afx_msg void OnThaw();        // 1121 / 1123
  afx_msg void OnFreeze();
  afx_msg void OnUnlock();      // 1124 / 1125
  afx_msg void OnLock();
  afx_msg void OnApply();       // 12321 "Toepassen"
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()

 private:
  // Ticking one box of a pair clears the other; clearing changes nothing.
  void Pair(int clicked, int other);
  // Reads the boxes, keeps them and switches the layers. 0; 1 the layer
  // list did not fit (message shown, nothing switched).
  int Apply();
};

// Row 14: runs the dialog inside the command frame.
int qvwlagen();

// The choices kept between calls (bars and meshes ticked, the rest clear,
// after module load), and setting them back to those start values.
const LagenChoices& qvwlagen_kept_choices();
void qvwlagen_reset_choices();

// Switches the layers of the selected groups as one apply of the dialog
// does; texts and data are the texts and item data of the selected list
// rows in index order (count of each). Returns 0; 1 when the layer list did not fit (message shown,
// nothing switched, layer "0" not made current).
int wap_lagen_apply(const LagenChoices& c, const wchar_t* const* texts, const int* data, int count);
