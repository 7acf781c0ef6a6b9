// CKolomWap, the column dialog (template 176): section shape and sizes,
// main bars, cover, stirrups and their spacings of one column.
//
// The dialog works on its own copy of ColumnParameters; the command copies
// the module's record in before DoModal and takes it back on OK:
//
//   CKolomWap dlg(nullptr);
//   dlg.m_rec = g_wap_kolom;
//   if (dlg.DoModal() == IDOK) g_wap_kolom = dlg.m_rec;
//
// OnOK checks the fields in order; the first one refused shows its message
// box, gets the focus (an edit's text selected) and the dialog stays open.
// A window timer (100, 50 ms) refreshes the picture once after opening.
#pragma once
#include "beams/wap_kolom.h"
#include "mfc/afxwin.h"

enum {
  IDD_KOLOMWAP = 176,
  IDC_KOLOM_PICTURE = 1001,
  IDC_KOLOM_RECHTHOEKIG = 1421,
  IDC_KOLOM_ROND = 1422,
  IDC_KOLOM_SYM4 = 1423,
  IDC_KOLOM_SYM8 = 1424,
  IDC_KOLOM_LENGTE = 1035,
  IDC_KOLOM_LENGTE_LABEL = 1324,
  IDC_KOLOM_BREEDTE = 1107,
  IDC_KOLOM_BREEDTE_LABEL = 1325,
  IDC_KOLOM_SYM_LABEL = 1428,
  IDC_KOLOM_DIAMETER = 1425,
  IDC_KOLOM_AANTAL = 1010,
  IDC_KOLOM_DEKKING = 1430,
  IDC_KOLOM_BEUGELDIA = 1340,
  IDC_KOLOM_HOOFDHOH = 1031,
  IDC_KOLOM_HOHLIJST = 1032,
  IDC_KOLOM_LASLENGTE = 1033,
  IDC_KOLOM_ALLEBEUGELS = 1333,
  // Pictures of the section: round, rectangular with bars on two faces,
  // on four faces.
  IDB_KOLOM_ROND = 177,
  IDB_KOLOM_SYM4 = 178,
  IDB_KOLOM_SYM8 = 179,
  // The picture's one-shot refresh after opening.
  KOLOM_TIMER_ID = 100,
  KOLOM_TIMER_MS = 50,
};

class CKolomWap : public CDialog {
 public:
  explicit CKolomWap(CWnd* parent = nullptr) : CDialog(IDD_KOLOMWAP, parent) {}
  ~CKolomWap() override;

  ColumnParameters m_rec{};    // the dialog's copy of the record
  HBITMAP m_bitmap = nullptr;  // the picture shown (owned)

  // Caption (dialog text 20) and every label of catalogue section 13.
  void InitTexts();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void PostNcDestroy() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  // Shape radios: the shape, the label of the length, the picture and the
  // controls only a rectangular section has.
  afx_msg void UpdateVorm();
  // Symmetry radios: the arrangement and its picture.
  afx_msg void OnSymmetrieClicked();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowPicture(int id);
  void SetLabel(int id, int number);
  void ShowReal(int id, double value);
  double ReadReal(int id) const;
  // Refuses the control's value with message 13/number (caption 13/1).
  void Refuse(int id, int number);
  void RefuseText(int id, const wchar_t* text);
  void FillFromSettings(int id, const wchar_t* section, const wchar_t* prefix);
};
