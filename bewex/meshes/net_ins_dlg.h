// CNetIns: the dialog (template 134) in which qvwnetins and qvweditnet let
// the user choose the net to lay and how: the tree of libraries, kinds and
// nets, mark and prefix with the sub-net style, turning over, position,
// rotation, layer, counts and laps, reinforcement type and position, and
// the annotation flags. It works on the module-wide insertion record
// g_wap_net_insert, which the placements then read:
//
//   CNetIns dlg(acedGetAcadFrame(), projHandle);
//   dlg.m_stripLength = length; dlg.m_strip = 1; dlg.m_directionStrip = 0;
//   if (dlg.DoModal() == IDOK) ... lay the nets ...
//
// On OK the mark is checked against the drawing's net mark registry in
// PROJDATA.INI (the command opened it under projHandle) and remembered
// there ([MerkNamen]).
#pragma once
#include <cstdint>

#include "meshes/net_counts.h"
#include "meshes/net_definition.h"
#include "meshes/net_preview.h"
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
#include "shell/numspin.h"

// Template and control ids of the dialog.
enum {
  IDD_WAP_NETINS = 134,
  IDC_NI_PREVIEW = 1001,
  IDC_NI_COUNT_H = 1002,
  IDC_NI_COUNT_V = 1003,
  IDC_NI_COUNT_V_SPIN = 1007,
  IDC_NI_LAYER_SPIN = 1009,
  IDC_NI_NET = 1011,
  IDC_NI_MARK = 1014,
  IDC_NI_PREFIX = 1015,
  IDC_NI_LAYER = 1017,
  IDC_NI_TURN_OVER = 1023,
  IDC_NI_STYLE = 1029,
  IDC_NI_REINF_POSITION = 1032,
  IDC_NI_LAP_LW = 1036,
  IDC_NI_LAP_DW = 1046,
  IDC_NI_TYPE = 1051,
  IDC_NI_TREE = 1056,
  IDC_NI_ROT_000 = 1060,
  IDC_NI_ROT_090 = 1064,
  IDC_NI_ROT_180 = 1067,
  IDC_NI_ROT_270 = 1070,
  IDC_NI_POS_TOP = 1073,
  IDC_NI_POS_MIDDLE = 1076,
  IDC_NI_POS_BOTTOM = 1080,
  IDC_NI_ANN_BARS = 1101,
  IDC_NI_ANN_SIZES = 1106,
  IDC_NI_ANN_REDUCTION = 1109,
  IDC_NI_ANN_BENDS = 1113,
  IDC_NI_ANN_LAPS = 1114,
  IDC_NI_ANN_OVERHANGS = 1115,
  IDC_NI_ANN_ALL = 1120,
  IDC_NI_BARS_LW = 1201,
  IDC_NI_BARS_DW = 1202,
  IDC_NI_WIDTH = 1326,
  IDC_NI_LENGTH = 1327,
  IDC_NI_COUNT_H_SPIN = 1440,
};

// The insertion record: what the dialog last showed, kept from one
// command to the next while the module is loaded.
extern NetDefinition g_wap_net_insert;

// One item of the tree: its text and level (0 library, 1 kind, 2 net).
struct NetTreeItem {
  wchar_t text[WAP_NET_NAME_LEN];
  int32_t level;
  NetTreeItem* next;
};

// Proposes a mark for the record's net: the mark registered for its whole
// net key (the text after a comma is the prefix), else the last accepted
// mark of the last kind, stepped while the drawing uses it. Always 1.
int wap_net_propose_mark(const wchar_t* projHandle, NetDefinition* net,
                         wchar_t (&mark)[WAP_NET_NAME_LEN], wchar_t (&prefix)[WAP_NET_NAME_LEN]);

// The kind of a mark: 2 a net-name mark (begins with the net name,
// case-blind), 0 a digit mark, 1 any other; -1 for an empty mark.
int32_t wap_net_mark_kind(const wchar_t* mark, const wchar_t* netName);

class CNetIns : public CDialog {
 public:
  CNetIns(CWnd* parent, const wchar_t* projHandle);
  ~CNetIns() override;

  double m_stripLength = 0;     // strip by two points: its length
  int32_t m_strip = 0;          // 1: a strip
  int32_t m_directionStrip = 0; // 1: a strip by start point and direction
  int32_t m_editMode = 0;       // 1: qvweditnet (record and laps kept)

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void PostNcDestroy() override;
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnSelChangedTree(NMHDR* hdr, LRESULT* result);
  afx_msg void OnTurnOver();
  afx_msg void OnRot000() { SetRotation(0); }
  afx_msg void OnRot090() { SetRotation(1); }
  afx_msg void OnRot180() { SetRotation(2); }
  afx_msg void OnRot270() { SetRotation(3); }
  afx_msg void OnPosTop() { SetPosition(0); }
  afx_msg void OnPosMiddle() { SetPosition(1); }
  afx_msg void OnPosBottom() { SetPosition(2); }
  afx_msg void OnSelChangeType();
  afx_msg void OnChangeMark() { FillSubNetStyles(); }
  afx_msg void OnSelEndOkStyle();
  afx_msg void OnKillFocusLapLW() { TakeLap(0); }
  afx_msg void OnKillFocusLapDW() { TakeLap(1); }
  afx_msg void OnUpdateCountH();
  afx_msg void OnUpdateCountV();
  afx_msg void OnKillFocusCountH();
  afx_msg void OnKillFocusCountV();
  DECLARE_MESSAGE_MAP()

  // Fills the style combo by the kind of the mark in the mark edit.
  void FillSubNetStyles();
  // Shows the record in the controls and repaints the preview.
  void ShowNet();

 private:
  NetInsertShape Shape() const { return {m_strip, m_directionStrip, m_stripLength}; }
  void SetRotation(int32_t code);
  void SetPosition(int32_t position);
  void FillPositions(int32_t display);
  void ShowCounts();
  void ShowLaps();
  void Repaint();
  // Takes a lap edit (0 "Las LW", 1 "Las DW"); a lap not smaller than the
  // net is refused with a message and the edit shows the old value again.
  // Returns false when refused.
  bool TakeLap(int which);
  // False, after the message of the first refused lap, when a lap the
  // record read from its library is not smaller than the net.
  bool LibraryLapsAccepted() const;
  double EditNumber(int id) const;
  void FreeTree();

  wchar_t m_proj[64];
  int32_t m_initialised = 0;
  HTREEITEM m_netItem = nullptr;  // tree item of the net the record holds
  int32_t m_reverting = 0;        // 1 while the tree goes back to m_netItem
  NetTreeItem* m_items = nullptr;
  wchar_t* m_libraries = nullptr;
  int32_t m_libraryCount = 0;
  CNetPreview m_preview;
  CTreeCtrl m_tree;
  CZvNumSpinCtrl m_countH, m_countV;
  CSpinButtonCtrl m_layer;
  CComboBox m_style, m_type, m_position;
};
