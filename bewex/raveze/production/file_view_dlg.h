// CFileViewDlg: the viewer of mat production files of qvwshowschnitt
// (template 157). It lists the .TEC files of a folder, previews the chosen
// mat with its data, lets the user choose another folder and prints the
// chosen mats as production drawings on A3 or on A4 sheets.
//
// The preview control (CMatPreview, static 1001) owns the MatViewInfo that
// every call of the renderer (wap_mat_render.h) gets: the folder and the
// print options from the dialog, the mat's texts back from the renderer.
// The first preview comes from a one-shot timer, so it shows after the
// dialog has appeared; later ones follow the list's selection. Printing is
// allowed only for folders inside the drawing's folder.
//
// CDirDialog is the folder browser of the "Bestanden" button over the
// shell's folder dialog.
#pragma once
#include <string>

#include "mfc/afxwin.h"
#include "raveze/production/wap_mat_render.h"

enum {
  IDD_WAP_FILE_VIEW = 157,
  IDC_FV_PREVIEW = 1001,
  IDC_FV_FOLDER = 1045,
  IDC_FV_FILES = 1213,
  IDC_FV_A3 = 1214,
  IDC_FV_TWO_A4 = 1215,
  IDC_FV_FIT = 1216,
  IDC_FV_BOTH = 1217,
  IDC_FV_MAT_ONLY = 1218,
  IDC_FV_TABLE_ONLY = 1219,
  IDC_FV_PRINT = 5,
  WAP_FV_TIMER = 101,
};

// The static that paints the chosen mat (or a red cross when none or
// several are chosen) on the colour [Kleuren] AchtergrondKleur.
class CMatPreview : public CStatic {
 public:
  // The view data start on the drawing's production folder, fitted, the
  // mat only.
  CMatPreview();

  wchar_t m_file[81];   // the chosen file, as listed (without extension)
  MatViewInfo m_info;

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};

class CFileViewDlg : public CDialog {
 public:
  explicit CFileViewDlg(CWnd* parent = nullptr);

  CMatPreview m_preview;
  CListBox m_files;
  int32_t m_printAllowed;   // 1 while the folder lies inside the drawing's folder

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnChooseFolder();
  afx_msg void OnPrint();
  afx_msg void OnFileSelect();
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnA3();
  afx_msg void OnTwoA4();
  afx_msg void OnFit();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

  // The eight info statics: the renderer's texts for one chosen file,
  // "--" texts otherwise.
  void ShowInfo();
  // Lists the folder's production files without extension and selects the
  // first; a folder without any disables the list.
  void FillFileList();

 private:
  void EnablePrinting(bool on);
};

// The folder browser.
class CDirDialog {
 public:
  CDirDialog();
  virtual ~CDirDialog();

  // Whether OK may be pressed for the folder; status gets the text shown
  // with it. Every folder may be chosen here.
  virtual BOOL SelectionHook(const wchar_t* path, std::wstring& status);
  // 1 when a folder was chosen (its path in m_path), else 0.
  int Browse(CWnd* parent);

  std::wstring m_title;      // window title
  wchar_t m_path[260];       // the chosen folder
  std::wstring m_root;       // root of the browse (empty: the desktop)
  std::wstring m_initial;    // folder selected at the start
  std::wstring m_prompt;     // text above the tree ("Open" when empty)
  int m_image;               // image index of the chosen folder
  int m_status;              // 1: show the hook's status text

 private:
  static int BrowseCallback(HWND hwnd, UINT msg, LPARAM lp, LPARAM data);
};
