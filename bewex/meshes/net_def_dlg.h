// CNetDef: the dialog (template 135) in which qvwnetdef lets the user
// browse and edit the net libraries: choose a library, kind and net, edit
// every field of the definition, compute the weights and steel areas, save
// the net into the libraries' working copies, and draw a definition sheet
// ("Afdruk") before coming back. OK commits every library; Cancel drops
// every change of the command.
//
// The dialog works on module-wide state, so a second run opens on the net
// shown last and the working copies outlive the closing for a sheet:
//
//   CNetDef dlg(parent);
//   for (;;) {
//     INT_PTR r = dlg.DoModal();
//     if (r != WAP_NETDEF_PRINT) break;      // 1 committed, 2 dropped
//     wap_net_draw_definition_sheet(&g_wap_net_def.current);
//   }
#pragma once
#include <cstdint>

#include "meshes/net_definition.h"
#include "meshes/net_preview.h"
#include "mfc/afxwin.h"

// Template, control ids and the result of "Afdruk".
enum {
  IDD_WAP_NETDEF = 135,
  IDC_ND_PREVIEW = 1001,
  IDC_ND_LENGTH = 1012,
  IDC_ND_DIA_LW = 1015,
  IDC_ND_HOH_LW = 1019,
  IDC_ND_OFFSET_B = 1025,
  IDC_ND_LIBRARY = 1028,
  IDC_ND_WIDTH = 1033,
  IDC_ND_DIA_DW = 1037,
  IDC_ND_HOH_DW = 1039,
  IDC_ND_OFFSET_L = 1044,
  IDC_ND_OFFSET_R = 1049,
  IDC_ND_OFFSET_O = 1053,
  IDC_ND_LAP_LW = 1058,
  IDC_ND_LAP_DW = 1062,
  IDC_ND_KG_M2 = 1065,
  IDC_ND_KG_MAT = 1068,
  IDC_ND_AREA_LW = 1071,
  IDC_ND_AREA_DW = 1074,
  IDC_ND_EXT_LW = 1078,
  IDC_ND_EXT_DW = 1082,
  IDC_ND_BENDS = 1085,
  IDC_ND_EXTENDED = 1087,
  IDC_ND_RED_L = 1092,
  IDC_ND_NAME = 1094,
  IDC_ND_KIND = 1096,
  IDC_ND_RED_NONE = 1098,
  IDC_ND_RED_ALTERNATE = 1100,
  IDC_ND_RED_ENDS = 1104,
  IDC_ND_RED_R = 1108,
  IDC_ND_COMPUTE = 1117,
  IDC_ND_SAVE = 4,
  IDC_ND_PRINT = 5,
  WAP_NETDEF_PRINT = 10,
};

// What the dialog keeps while the module is loaded.
struct NetDefState {
  NetDefinition current;   // the net shown, saved, computed and drawn
  wchar_t* libraries;      // handles of the listed libraries (WAP_NET_NAME_SLOT each)
  int32_t libraryCount;    // their number
  int32_t unchanged;       // 1: the fields show the net as read or last saved
  int32_t computing;       // 1 while the computation validates the fields
};
extern NetDefState g_wap_net_def;

// Back to the state of a freshly loaded module (the module's unload); the
// working copies of a run still open are dropped.
void wap_net_def_forget();

// Computes from the bar layout of net, with the steel density in kg/m3:
// GewichtMat (kg), GewichtM2 (kg/m2 over Lengte x Breedte), OppLangsWap
// (mm2 per metre of width) and OppDwarsWap (mm2 per metre of length). A
// refused layout gives zeros. Lengte and Breedte must be above 0.
void wap_net_compute_weights(NetDefinition* net, double density);

class CNetDef : public CDialog {
 public:
  explicit CNetDef(CWnd* parent);
  ~CNetDef() override;

  // Fill the boxes from the current selection (see the .cpp); each ends by
  // showing the definition.
  void FillLibraries();
  void FillKinds();
  void FillNetNames();
  // Reads the selected net's working copy into the current definition (the
  // record is not cleared: keys the section lacks keep what was shown) and
  // shows it in every field.
  void ShowDefinition();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void PostNcDestroy() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnSelChangeLibrary();
  afx_msg void OnSelChangeKind();
  afx_msg void OnEditChangeKind();
  afx_msg void OnSelChangeName();
  afx_msg void OnEditChangeName();
  afx_msg void OnExtended();
  afx_msg void OnReduction();
  afx_msg void OnPrint();
  afx_msg void OnUpdateEdit(UINT id);
  // Saving and computing (net_def_save.cpp).
  afx_msg void OnSave();
  afx_msg void OnCompute();
  DECLARE_MESSAGE_MAP()

 private:
  // Checks the fields in order and takes each into the current definition
  // as it is read (also when it is then refused); compute mode leaves out
  // the name and the four weight and area fields. False at the first
  // refusal, which was shown with the focus on its field.
  bool Validate(int compute);
  // Shows the refusal lines 7/1, message, 7/6 and selects the field.
  void Refuse(int id, int message);
  void Focus(int id);
  double Number(int id) const;
  void SetNumber(int id, const wchar_t* format, double value);
  void EnableLists(bool extended);
  void EnableReductions(bool on);
  void Changed();
  void Repaint();
  // The text of a combo's selected entry, or empty with false.
  bool Selected(CComboBox& box, wchar_t (&text)[WAP_NET_NAME_LEN]) const;

  int32_t m_reopen = 0;  // 1: closed for a sheet and shown again
  CNetPreview m_preview;
  CComboBox m_library, m_kind, m_name;
};

int qvwnetdef();
