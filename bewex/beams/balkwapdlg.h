// The beam property sheet CBalkWapDlg and its four pages: cross-section
// (CBalkDoorsnede), main bars (CBalkWapening), beam ends (CBalkEinden) and
// stirrups (CBalkBeugels).
//
// The sheet owns a zeroed copy of BeamParameters; the beam command copies
// the module's record into it before the sheet opens and takes it back only
// when the sheet ends with OK:
//
//   CBalkWapDlg sheet(caption, nullptr, 0);
//   CBalkDoorsnede p1; CBalkWapening p2; CBalkEinden p3; CBalkBeugels p4;
//   sheet.AddPage(&p1); ... sheet.AddPage(&p4);
//   *sheet.Record() = g_wap_balk;
//   if (sheet.DoModal() == IDOK) g_wap_balk = *sheet.Record();
//
// A page that refuses a value shows a message box (title 12/1), selects the
// text of the control concerned, gives it the focus and keeps the sheet
// open on that page. A page the user never opens is never applied, so its
// fields keep the values the command read.
#pragma once
#include <string>

#include "beams/wap_balkparams.h"
#include "mfc/afxdlgs.h"
#include "mfc/afxwin.h"

// Templates and control ids.
enum {
  IDD_BALK_DOORSNEDE = 173,
  IDD_BALK_WAPENING = 164,
  IDD_BALK_EINDEN = 174,
  IDD_BALK_BEUGELS = 175,
  IDC_BALK_PICTURE = 1001,
  // Cross-section page.
  IDC_BALK_BREEDTE = 1107,
  IDC_BALK_HOOGTE = 1395,
  IDC_BALK_DEKGELIJK = 1347,
  IDC_BALK_DEKBOVEN = 1409,
  IDC_BALK_DEKONDER = 1410,
  IDC_BALK_DEKZIJ = 1411,
  IDC_BALK_SPGEEN = 1351,
  IDC_BALK_SPEEN = 1352,
  IDC_BALK_SPTWEE = 1353,
  IDC_BALK_SPBOVEN = 1412,
  IDC_BALK_SPONDER = 1413,
  IDC_BALK_SPLINKS = 1414,
  IDC_BALK_SPRECHTS = 1415,
  IDC_BALK_SPDIEPTE = 1399,
  IDC_BALK_SPBREEDTEL = 1398,
  IDC_BALK_SPBREEDTER = 1397,
  // Main-bars page.
  IDC_BALK_AANTBOVEN = 1360,
  IDC_BALK_DIABOVEN = 1361,
  IDC_BALK_AANTFLANK = 1029,
  IDC_BALK_DIAFLANK = 1030,
  IDC_BALK_AANTONDER = 1031,
  IDC_BALK_DIAONDER = 1032,
  IDC_BALK_AANTSPON = 1042,
  IDC_BALK_DIASPON = 1043,
  IDC_BALK_BEUGELDIA = 1340,
  IDC_BALK_FLANKRIJEN = 1364,
  IDC_BALK_FLANKPOS = 1365,
  // Beam-ends page.
  IDC_BALK_NEUSL0 = 1368,
  IDC_BALK_NEUSL1 = 1369,
  IDC_BALK_NEUSL2 = 1370,
  IDC_BALK_NEUSR0 = 1371,
  IDC_BALK_NEUSR1 = 1372,
  IDC_BALK_NEUSR2 = 1373,
  IDC_BALK_NEUSBL = 1378,
  IDC_BALK_NEUSHL = 1379,
  IDC_BALK_NEUSBR = 1380,
  IDC_BALK_NEUSHR = 1381,
  IDC_BALK_S1BL = 1393,
  IDC_BALK_S2BL = 1394,
  IDC_BALK_STEKBL = 1390,
  IDC_BALK_S1OL = 1023,
  IDC_BALK_S2OL = 1024,
  IDC_BALK_STEKOL = 1391,
  IDC_BALK_S1BR = 1038,
  IDC_BALK_S2BR = 1039,
  IDC_BALK_STEKBR = 1392,
  IDC_BALK_S1OR = 1040,
  IDC_BALK_S2OR = 1041,
  IDC_BALK_STEKOR = 1220,
  IDC_BALK_PICLINKS = 1366,
  IDC_BALK_PICRECHTS = 1367,
  // Stirrups page.
  IDC_BALK_HOOFDHOH = 1346,
  IDC_BALK_HOHLIJST = 1339,
  IDC_BALK_LASLENGTE = 1338,
  IDC_BALK_UITGEKLAPT = 1332,
  IDC_BALK_ALLEBEUGELS = 1333,
  IDC_BALK_RECHTHOEKIG = 1331,
  IDC_BALK_AFSTLINKS = 1414,
  IDC_BALK_AFSTRECHTS = 1415,
};

// The sheet.
class CBalkWapDlg : public CPropertySheet {
  DECLARE_DYNAMIC(CBalkWapDlg)

 public:
  // The sheet with the caption; the record copy is allocated zeroed.
  CBalkWapDlg(LPCTSTR caption, CWnd* parent = nullptr, UINT firstPage = 0);
  ~CBalkWapDlg() override;
  CBalkWapDlg(const CBalkWapDlg&) = delete;
  CBalkWapDlg& operator=(const CBalkWapDlg&) = delete;

  // The sheet's copy of the record (never null).
  BeamParameters* Record() { return m_rec; }

  // The bitmap last loaded for a page picture (owned; null for none).
  HBITMAP m_picture = nullptr;

 protected:
  // Icon 150, the tab titles 2/3, 2/23, 2/24, 2/25, button texts 2/1 and
  // 2/2, OK moved to Cancel's place, Cancel to Apply's, Apply hidden.
  BOOL OnInitDialog() override;
  void PostNcDestroy() override;
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()

 private:
  BeamParameters* m_rec;
};

// Shows the cross-section bitmap "IDB_BALK_%d" of the record's
// PositieSponningen in the picture control of the page: the sheet's old
// picture bitmap is deleted first. A value with bit 16 whose bitmap is
// missing shows the bitmap of the value without it; a missing bitmap
// leaves the picture empty.
void wap_balk_show_bitmap(CBalkWapDlg* sheet, CWnd* page, int picture);

// What the four pages share: the record fetched from the sheet, labels from
// catalogue section 2, numbers shown and read through the edits' texts, and
// the refusal of a value.
class CBalkPage : public CPropertyPage {
 public:
  explicit CBalkPage(UINT idTemplate) : CPropertyPage(idTemplate) {}

 protected:
  // The sheet and its record, fetched in OnInitDialog.
  CBalkWapDlg* m_sheet = nullptr;
  BeamParameters* m_rec = nullptr;

  // Fetches the sheet and the record; false when the page has no beam sheet.
  bool FetchRecord();
  // Sets control id's text to catalogue message 2/number.
  void SetLabel(int id, int number);
  // Shows a number in the control with a fixed format ("%.0lf", "%.1lf", "%d").
  void ShowReal(int id, double value, const wchar_t* format);
  void ShowInt(int id, int value);
  // The number the control's text begins with (0 when it begins with none).
  double ReadReal(int id) const;
  int ReadInt(int id) const;
  // Enables or disables a control.
  void Enable(int id, bool on);
  // Empties a combo box, and adds a text to one.
  void ResetCombo(int id) { SendDlgItemMessage(id, CB_RESETCONTENT); }
  void AddComboText(int id, const wchar_t* text) {
    SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  // Fills a combo box with the values of a section of the module settings
  // file (comment items skipped; prefix, when given, keeps only items
  // whose names begin with it).
  void FillFromSettings(int id, const wchar_t* section, const wchar_t* prefix);
  // Refuses a value: message box of message 12/number (title 12/1), the
  // control's whole text selected when select is true, the focus on it.
  // Returns FALSE for the caller to hand back.
  BOOL Refuse(int id, int number, bool select = true);
  // As Refuse with a ready text.
  BOOL RefuseText(int id, const wchar_t* text, bool select);
  // Reads BeugelDiameter from combo 1340 (the main-bars and stirrups pages
  // both edit it); not above 0 is refused with message 12/13 (the focus on
  // the combo, its text not selected). TRUE when taken.
  BOOL ReadStirrupDiameter();
  // The cross-section picture of the page refreshed. The pages share the
  // sheet's one picture bitmap, so each page shows it again when it
  // becomes active.
  void ShowPicture() { wap_balk_show_bitmap(m_sheet, this, IDC_BALK_PICTURE); }
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
};

// Cross-section page (template 173).
class CBalkDoorsnede : public CBalkPage {
  DECLARE_DYNCREATE(CBalkDoorsnede)

 public:
  CBalkDoorsnede() : CBalkPage(IDD_BALK_DOORSNEDE) {}
  BOOL OnApply() override;
  BOOL OnSetActive() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnDekkingGelijk();
  afx_msg void OnAantalSponningen();
  afx_msg void OnBoven();
  afx_msg void OnOnder();
  afx_msg void OnLinksRechts();
  DECLARE_MESSAGE_MAP()
};

// Main-bars page (template 164).
class CBalkWapening : public CBalkPage {
  DECLARE_DYNCREATE(CBalkWapening)

 public:
  CBalkWapening() : CBalkPage(IDD_BALK_WAPENING) {}
  BOOL OnApply() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()
};

// Beam-ends page (template 174).
class CBalkEinden : public CBalkPage {
  DECLARE_DYNCREATE(CBalkEinden)

 public:
  CBalkEinden() : CBalkPage(IDD_BALK_EINDEN) {}
  ~CBalkEinden() override;
  BOOL OnApply() override;

  HBITMAP m_left = nullptr;   // left-end bitmap (owned)
  HBITMAP m_right = nullptr;  // right-end bitmap (owned)

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void PostNcDestroy() override;
  BOOL OnInitDialog() override;
  afx_msg void OnNeusLinks();
  afx_msg void OnNeusRechts();
  afx_msg void OnStekBovenLinks();
  afx_msg void OnStekOnderLinks();
  afx_msg void OnStekBovenRechts();
  afx_msg void OnStekOnderRechts();
  afx_msg void OnSegm1BovenLinks();
  afx_msg void OnSegm1OnderLinks();
  afx_msg void OnSegm1BovenRechts();
  afx_msg void OnSegm1OnderRechts();
  DECLARE_MESSAGE_MAP()

 private:
  // The nose of one end from its buttons: enables its sizes and starter
  // bars, refreshes the end bitmaps.
  void NoseChanged(int first, int32_t* pos, int width, int height, int stekTop, int stekBottom);
  // One corner's starter-bar box applied to its second segment and the
  // nose buttons of its end.
  void StekChanged(int box, int32_t* flag, int segm2, double segm1, int nose1, int nose2);
  void ShowEndBitmaps();
};

// Stirrups page (template 175).
class CBalkBeugels : public CBalkPage {
  DECLARE_DYNCREATE(CBalkBeugels)

 public:
  CBalkBeugels() : CBalkPage(IDD_BALK_BEUGELS) {}
  BOOL OnApply() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()
};

// Numbers as the dialogs read them: the number a text begins with, 0 when
// it begins with none (nor a finite value).
double wap_text_number(const wchar_t* text);

// Shows a number in control id of the dialog with a fixed format.
void wap_dlg_show_real(CWnd* dlg, int id, double value, const wchar_t* format);
// The number the text of control id begins with (wap_text_number).
double wap_dlg_read_real(const CWnd* dlg, int id);

// Checks a list of stirrup spacings against the room for them: when the
// text reads as a list of reals whose sum exceeds room, *message gets
// catalogue text section/number formatted with the sum and the room (two
// reals) and the result is false. An empty text, or one that does not
// read as a list, passes.
bool wap_spacing_list_fits(const wchar_t* list, double room, int section, int number, std::wstring* message);

// Adds to combo box id of the dialog the values of a section of the module
// settings file (comment items and empty values skipped; prefix, when
// given, keeps only items whose names begin with it).
void wap_fill_combo_from_settings(CWnd* dlg, int id, const wchar_t* section, const wchar_t* prefix);

