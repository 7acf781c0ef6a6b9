// CStaafMaak: the bending-shape dialog in which the user chooses the shape
// and the data of a bar set, with a live preview. It edits g_wap_bar
// directly. qvwstaafins opens it in insert mode; it closes with IDOK,
// IDCANCEL, or WAP_STAAF_TAKE_OVER / WAP_STAAF_PICK_AREA, asking its caller
// to pick something in the drawing and to open it again:
//
//   CStaafMaak dlg(parent);            // mode 0: insert
//   for (;;) {
//     INT_PTR r = dlg.DoModal();
//     if (r == WAP_STAAF_TAKE_OVER || r == WAP_STAAF_PICK_AREA) { wap_staaf_pick_source(int(r)); continue; }
//     break;
//   }
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
#include "shell/wap_settings.h"
#include "zv_ini.h"

// Calls f with every non-empty item value of a section of the settings
// file (only items whose names begin with namePrefix, exact case, when one
// is given), in the file's order.
template <class F>
void wap_for_ini_values(const wchar_t* section, const wchar_t* namePrefix, F f) {
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  if (zv_get_ini_rubriek(wap_settings_ini(), section, &names, &values, &count, 0) != 0) return;
  for (int i = 0; i < count; ++i) {
    const bool named = !namePrefix || wcsncmp(names[i], namePrefix, wcslen(namePrefix)) == 0;
    if (named && values[i] && values[i][0]) f(values[i]);
    std::free(names[i]);
    std::free(values[i]);
  }
  std::free(names);
  std::free(values);
}

// Template and control ids.
enum {
  IDD_WAP_STAAFMAAK = 133,
  IDC_SM_PREVIEW = 1001,
  IDC_SM_SPIN_COUNT = 1006,
  IDC_SM_SHAPES = 1007,
  IDC_SM_SPIN_SYMBOL = 1009,
  IDC_SM_COUNT = 1010,
  IDC_SM_SYMBOL = 1013,
  IDC_SM_AREA_MESH = 1018,
  IDC_SM_DIAMETERS = 1027,
  IDC_SM_SPACINGS = 1031,
  IDC_SM_TOTAL_LENGTH = 1035,
  IDC_SM_AREA_LAYER = 1042,
  IDC_SM_PICK_AREA = 1048,
  IDC_SM_TYPES = 1051,
  IDC_SM_POSITIONS = 1055,
  IDC_SM_BASE = 1063,
  IDC_SM_ALIGN_MIDDLE = 1076,
  IDC_SM_BASE_FROM_ZONE = 1089,
  IDC_SM_COUPLED = 1091,
  IDC_SM_SKEW = 1092,
  IDC_SM_ZONE = 1107,
  IDC_SM_AREA_TOTAL = 1112,
  IDC_SM_TAKE_OVER = 1116,
  IDC_SM_DIAMETER = 1141,
  IDC_SM_SPACING = 1142,
  IDC_SM_ROT_0 = 1217,
  IDC_SM_ROT_90 = 1218,
  IDC_SM_SPACING_LABEL = 1336,
  IDC_SM_ALIGN_LEFT = 1435,
  IDC_SM_ALIGN_RIGHT = 1436,
  IDC_SM_MIRROR_X = 1437,
  IDC_SM_MIRROR_Y = 1438,
  IDC_SM_AREA_UNIT = 1440,
};

// Results of the dialog beside IDOK and IDCANCEL.
enum { WAP_STAAF_TAKE_OVER = 500, WAP_STAAF_PICK_AREA = 501 };

// Edit fields of the left and right lengths and angles, places 1 to 4.
extern const int g_sm_len_left[4], g_sm_ang_left[4], g_sm_len_right[4], g_sm_ang_right[4];

class CStaafMaak : public CDialog {
 public:
  explicit CStaafMaak(CWnd* parent = nullptr);
  ~CStaafMaak() override = default;

  // Bound controls.
  CButton m_skew;
  CStatic m_spacingLabel, m_areaUnit;
  CButton m_rot90, m_rot0, m_alignRight, m_alignMiddle, m_alignLeft;
  CButton m_baseFromZone, m_coupled, m_mirrorY, m_mirrorX, m_pickArea, m_takeOver;
  CStatic m_preview;
  CComboBox m_positions, m_types, m_spacings, m_diameters;
  CListBox m_shapes;
  CSpinButtonCtrl m_symbolSpin, m_countSpin;

  int32_t mode = 0;      // 0 insert, 1 modify; +2 while closed for a pick
  int32_t validate = 1;  // field checks may run
  int32_t roundingSteps[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  int32_t lastCount = -1;
  bool countGuard = false;

  // The preview's points as last drawn (client coordinates), for tests and
  // the repaint.
  int previewCount = 0;
  POINT previewPoints[11] = {};

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnSelchangeShape();
  afx_msg void OnKillfocusAngle();
  afx_msg void OnKillfocusLength();
  afx_msg void OnPaint();
  afx_msg void OnKillfocusDiameter();
  afx_msg void OnSelchangeDiameter();
  afx_msg void OnSelchangeSpacing();
  afx_msg void OnKillfocusSpacing();
  afx_msg void OnChangeCount();
  afx_msg void OnPickArea();
  afx_msg void OnTakeOver();
  afx_msg void OnSelchangeType();
  afx_msg void OnMirrorX();
  afx_msg void OnMirrorY();
  afx_msg void OnCoupled();
  afx_msg void OnBaseFromZone();
  afx_msg void OnAlignment();
  afx_msg void OnRotation();
  afx_msg void OnSkewStrip();
  DECLARE_MESSAGE_MAP()

 public:
  // Draws the preview into dc (a paint context or a client context).
  void DrawPreview(CDC* dc);
  // Zone corners narrowed by the covers; change 1 when the rotation was
  // switched, -1 on opening, 0 only shows the zone.
  void UpdateZone(int change);
  void ShowBaseLength();
  void RoundSpacing();
  // read 1: the side values from their fields; 0: the fields from the record.
  void ExchangeShapeFields(int read);

 private:
  void Mirror(bool clickedX);
  void FillPositions();
  int RoundingStep() const;
  double FieldNumber(int id) const;
  void SetNumber(int id, double v);
  // The first field outside its range: message, focus, whole text selected.
  bool CheckFields(const int* ids, const struct ShapeTriple* const* triples, int n, int message);
  void ShowCouplingControls(bool coupled);
};
