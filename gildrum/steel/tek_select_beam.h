// The steel-beam dialog of qvaprofteknew (CSelectBeam, template 107) and
// the layer list it opens (CSelectLayer, template 109): the same choices as
// the profile drawing dialog, collected only; closing it draws nothing.
//
//   CAcModuleResourceOverride resources;
//   CSelectBeam dlg(CWnd::FromHandle(adsw_acadMainWnd()));
//   dlg.DoModal();
#pragma once
#include <vector>

#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
#include "steel/tek_profile_cmds.h"

enum {
  IDD_SELECT_BEAM = 107,
  IDB_PROFILE_FAMILIES = 108,
  IDD_SELECT_LAYER = 109,
  IDC_LAYER_LIST = 1001,
  IDC_BEAM_PROFILE = 1013,
  IDC_BEAM_SLIDER = 1016,
  IDC_BEAM_ROTATION = 1017,
  IDC_BEAM_ROTATION_LABEL = 1018,
  IDC_BEAM_SECTION = 1020,
  IDC_BEAM_FRONT = 1021,
  IDC_BEAM_TOP = 1022,
  IDC_BEAM_OUTLINE_BUTTON = 1023,
  IDC_BEAM_HIDDEN_BUTTON = 1024,
  IDC_BEAM_HATCH_BUTTON = 1025,
  IDC_BEAM_APPLY_HATCH = 1027,
  IDC_BEAM_SHOW_NAME = 1028,
  IDC_BEAM_MIRROR = 1029,
  IDC_BEAM_FLANGES = 1030,
  IDC_BEAM_BODY = 1031,
  IDC_BEAM_POSITION = 1032,
  IDC_BEAM_START_MIN = 1033,
  IDC_BEAM_END_MIN = 1034,
  IDC_BEAM_LENGTH = 1035,
  IDC_BEAM_OUTLINE_LAYER = 1036,
  IDC_BEAM_HIDDEN_LAYER = 1037,
  IDC_BEAM_HATCH_LAYER = 1038,
  IDC_BEAM_START_LABEL = 1044,
  IDC_BEAM_END_LABEL = 1045,
  IDC_BEAM_LENGTH_LABEL = 1046,
};

// The layer list: the caller's names; OK gives the selected row's name.
class CSelectLayer : public CDialog {
 public:
  CSelectLayer(const CStringArray* names, const CString& chosen, CWnd* parent = nullptr)
      : CDialog(IDD_SELECT_LAYER, parent), m_names(names), m_chosen(chosen) {}
  const CString& Chosen() const { return m_chosen; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // The selected row is the choice, touched or not.
  void OnOK() override;
  afx_msg void OnSelchangeLayerList();
  DECLARE_MESSAGE_MAP()

 private:
  const CStringArray* m_names;
  CString m_chosen;
  CListBox m_list;
};

class CSelectBeam : public CDialog {
 public:
  explicit CSelectBeam(CWnd* parent = nullptr);
  ~CSelectBeam() override;

  // The (family code, name) pairs the combo box lists, in its order.
  const std::vector<std::pair<CString, CString>>& Profiles() const { return m_profiles; }
  int ChosenIndex() const { return m_chosen; }
  // Index 0..9 of a family code by exact comparison; -1 when absent.
  static int FamilyIndex(const CString& code);
  // The ten family codes in table order.
  static CStringArray* FamilyCodes(CStringArray* out);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSelchangeProfile();
  afx_msg void OnChangeRotation();
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnClickedCircumferenceLayer();
  afx_msg void OnClickedDashedLinesLayer();
  afx_msg void OnClickedHatchLayer();
  afx_msg void OnClickedSection();
  afx_msg void OnClickedFrontalView();
  afx_msg void OnClickedTopView();
  DECLARE_MESSAGE_MAP()

 private:
  void LoadInitialData();
  void ChooseLayer(CString& layer);
  void SwitchView(int button);
  void Show();

  std::vector<std::pair<CString, CString>> m_profiles;
  CBitmap m_strip;
  CComboBoxEx m_combo;
  int m_rotation = 0;
  int m_sliderPos = 0;
  CSliderCtrl m_slider;
  int m_chosen = 0;
  wchar_t* m_familyNames = nullptr;
  wchar_t* m_allNames = nullptr;
  int32_t m_nameCount = 0;
  ProfileDatHeader m_header{};
  ProfileDrawSettings m_settings{};
  CString m_outlineLayer, m_hiddenLayer, m_hatchLayer;
  int m_view = 0;  // the view radio buttons: 0 section, 1 front, 2 top
  CImageList m_images;
  int m_currentView = 0;  // the button whose controls are disabled; 0 none
  bool m_syncing = false; // the controls being shown
};
