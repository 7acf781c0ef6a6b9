// CBijlegWap, the dialog of an additional bar (template 167): the kind of
// bar (top, bottom, section dots), where the picked point lies on it, and
// its count, diameter, length and dot spacing. It works directly on
// g_wap_bijleg; OnOK refuses a value with a message box (caption 14/18),
// the focus on its control, and stays open.
#pragma once
#include "beams/wap_bijleg.h"
#include "mfc/afxwin.h"

enum {
  IDD_BIJLEGWAP = 167,
  IDC_BIJLEG_TOP = 1432,
  IDC_BIJLEG_BOTTOM = 1433,
  IDC_BIJLEG_DOTS = 1219,
  IDC_BIJLEG_START = 1435,
  IDC_BIJLEG_MIDDLE = 1076,
  IDC_BIJLEG_END = 1436,
  IDC_BIJLEG_AANTAL = 1010,
  IDC_BIJLEG_DIAMETER = 1027,
  IDC_BIJLEG_LENGTE = 1035,
  IDC_BIJLEG_HOH = 1031,
};

class CBijlegWap : public CDialog {
 public:
  explicit CBijlegWap(CWnd* parent = nullptr) : CDialog(IDD_BIJLEGWAP, parent) {}

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  // The kind of bar from the radios: the dot spacing only for dots, the
  // count only for a bar.
  afx_msg void OnTypeClicked();
  DECLARE_MESSAGE_MAP()

 private:
  void SetLabel(int id, int number);
  void Refuse(int id, int number);
};
