// CVloerMerk: the small dialog of qvwvloermerk (template 139) in which the
// user gives a floor's mark, thickness and level, and the module-wide
// floor-mark values it starts from. The values are read from BEWEX.INI
// ([Netten] StandaardVloermerk, StandaardVloerdikte, StandaardVloerPeil)
// the first time the dialog opens after the module was loaded, change only
// on OK, and are never written back:
//
//   CVloerMerk dlg;
//   if (dlg.DoModal() == IDOK) ... dlg.m_mark, dlg.m_thickness, dlg.m_level ...
#pragma once
#include <cstdint>

#include "mfc/afxwin.h"

// Template and control ids of the floor-mark dialog.
enum {
  IDD_WAP_VLOERMERK = 139,
  IDC_VLOERMERK_MARK = 1126,
  IDC_VLOERMERK_THICKNESS = 1127,
  IDC_VLOERMERK_LEVEL = 1129,
};

// A mark or level holds at most this many characters.
enum { WAP_FLOOR_TEXT_MAX = 31 };

// The floor-mark values of the module, kept while it is loaded.
struct FloorMarkValues {
  wchar_t mark[WAP_FLOOR_TEXT_MAX + 1];   // "" until loaded or typed
  int32_t thickness;                      // 100
  wchar_t level[WAP_FLOOR_TEXT_MAX + 1];  // "Peil"
  bool loaded;                            // read from BEWEX.INI already
};
extern FloorMarkValues g_wap_floor_mark;

// Back to the initial values, to be read from the settings file again (the
// module's unload).
void wap_floor_mark_forget();

class CVloerMerk : public CDialog {
 public:
  explicit CVloerMerk(CWnd* parent = nullptr);
  ~CVloerMerk() override;

  // What the dialog shows and, after OK, what the user confirmed.
  wchar_t m_level[WAP_FLOOR_TEXT_MAX + 1];
  int32_t m_thickness;
  wchar_t m_mark[WAP_FLOOR_TEXT_MAX + 1];

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // Caption and icon; the module's values (loaded on the first call) into
  // the three fields. Returns TRUE.
  BOOL OnInitDialog() override;
  // Takes the three fields into the module's values (texts cut to 31
  // characters, a thickness that is no number read as 0) and closes.
  void OnOK() override;
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()
};
