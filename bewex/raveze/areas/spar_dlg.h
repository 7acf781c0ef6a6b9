// CSparDlg: the dialog of an opening area (template 159): per reinforcement
// slot whether mat bars are interrupted and whether trimmer bars are laid,
// with their count, diameter and spacing in editable drop-down lists. The
// caller assigns the area into m_area before DoModal and takes it back
// after IDOK.
#pragma once
#include "mfc/afxwin.h"
#include "raveze/areas/wap_spargebied.h"

enum {
  IDD_WAP_SPARING = 159,
  IDC_SPAR_EQUAL = 1290,
  IDC_SPAR_BOTTOM_GROUP = 1292,
};

class CSparDlg : public CDialog {
 public:
  explicit CSparDlg(CWnd* parent = nullptr);

  CSparGebied m_area;  // the area shown and, after OK, edited

  // The controls of a slot: interrupt and trimmer check boxes, count,
  // diameter and spacing combos.
  struct SlotIds {
    int interrupt, trimmer, count, diameter, spacing;
  };
  static const SlotIds kSlots[WAP_SLOTS];

 protected:
  // Binds the twelve combos; no values are exchanged.
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // Reads the top slots and the equal box; with it the bottom slots copy the
  // top ones, else they are read too. Closes with OK.
  void OnOK() override;
  // The bottom group only while top and bottom differ; each slot's combos
  // only while its trimmer box is on.
  afx_msg void OnEnabling();
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()

 private:
  void ReadSlot(int slot);
  CComboBox m_counts[WAP_SLOTS], m_diameters[WAP_SLOTS], m_spacings[WAP_SLOTS];
};
