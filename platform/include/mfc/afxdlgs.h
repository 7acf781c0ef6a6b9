// The dialog classes of the MFC subset beyond CDialog: property sheets with
// their pages, the file dialog and the print dialog.
//
// A property sheet is a dialog the runtime lays out itself: a tab control
// (id AFX_IDC_TAB_CONTROL) with one tab per page titled by the page's
// caption, the active page below it and the buttons OK, Annuleren and
// Toepassen (unless PSH_NOAPPLYNOW) at the bottom. The tabs are filled
// before the sheet's OnInitDialog runs, so an override may retitle them,
// and move, retitle or hide the buttons.
// Pages are built from their templates when first shown; OnSetActive runs
// each time a page is shown, OnKillActive before it is left (FALSE keeps it
// shown), OnApply of every page built so far on OK and on Toepassen. The
// script selects a page with "@page N".
#pragma once
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
#include "win32/print.h"

#define AFX_IDC_TAB_CONTROL 0x3020
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025
#define PSH_DEFAULT 0x00000000
#define PSH_HASHELP 0x00000200
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USEHICON 0x00000010

struct PROPSHEETHEADERW {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  HICON hIcon;
  LPCWSTR pszCaption;
  UINT nPages;
  UINT nStartPage;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  CPropertyPage() = default;
  explicit CPropertyPage(UINT idTemplate, UINT idCaption = 0);
  explicit CPropertyPage(LPCTSTR nameTemplate, UINT idCaption = 0);

  virtual BOOL OnSetActive();
  // FALSE keeps the page shown (the default reads the controls with
  // UpdateData and fails when a check fails).
  virtual BOOL OnKillActive();
  // On OK and on Toepassen for every page built so far; FALSE keeps the
  // sheet open on this page. The default calls OnOK and gives TRUE.
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel() { return TRUE; }
  void OnOK() override {}
  void OnCancel() override {}
  // Marks the page changed: the sheet enables Toepassen.
  void SetModified(BOOL changed = TRUE);
  void CancelToClose() {}
  CPropertySheet* GetSheet() const { return m_pSheet; }

  UINT m_idTemplate = 0;
  CString m_strCaption;

 private:
  friend class CPropertySheet;
  CPropertySheet* m_pSheet = nullptr;
  bool m_modified = false;
};

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)

 public:
  PROPSHEETHEADERW m_psh{};

  CPropertySheet();
  explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT startPage = 0);
  explicit CPropertySheet(UINT idCaption, CWnd* parent = nullptr, UINT startPage = 0);

  void AddPage(CPropertyPage* page);
  void RemovePage(int index);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int index) const;
  CPropertyPage* GetActivePage() const { return GetPage(active_); }
  int GetActiveIndex() const { return active_; }
  int GetPageIndex(CPropertyPage* page) const;
  // Shows a page (OnKillActive of the current one may refuse); TRUE when shown.
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
  void SetTitle(LPCTSTR text, UINT style = 0);
  // The sheet's tab control while the sheet is open; null before and after.
  CTabCtrl* GetTabControl();
  // The sheet's result: IDOK or IDCANCEL.
  virtual INT_PTR DoModal();
  virtual BOOL OnInitDialog();
  void EndDialog(int result);
  void PressButton(int button);

  // The script's actions on the sheet ("@page N").
  bool scriptAction(const std::wstring& verb, const std::wstring& args);

 protected:
  void OnSheetOK();
  void OnSheetCancel();
  void OnSheetApply();
  bool applyAll();
  BOOL createPage(int index);
  void pageChanged();
  DECLARE_MESSAGE_MAP()

 private:
  friend class CPropertyPage;
  std::vector<CPropertyPage*> pages_;
  int active_ = -1;
  CWnd* parent_ = nullptr;
  CString caption_;
  HINSTANCE inst_ = nullptr;
  CTabCtrl tab_;   // wraps the open sheet's tab control (not owned)
  static INT_PTR SheetDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
};

// --- File dialog ------------------------------------------------------------------

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

struct OPENFILENAMEW {
  DWORD lStructSize;
  HWND hwndOwner;
  LPCWSTR lpstrFilter;
  DWORD nFilterIndex;
  LPWSTR lpstrFile;       // in: initial name; out: the chosen path
  DWORD nMaxFile;
  LPCWSTR lpstrInitialDir;
  LPCWSTR lpstrTitle;
  DWORD Flags;
  LPCWSTR lpstrDefExt;
};

// A file dialog answered from the script: "@file NAME" (or "@ok NAME")
// chooses NAME, "@cancel" or anything else cancels. A name without an
// extension gets the default extension.
class CFileDialog : public CDialog {
 public:
  OPENFILENAMEW m_ofn{};

  CFileDialog(BOOL openFileDialog, LPCTSTR defExt = nullptr, LPCTSTR fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
              CWnd* parent = nullptr);
  INT_PTR DoModal() override;
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;

 private:
  BOOL open_;
  std::vector<wchar_t> file_;   // m_ofn.lpstrFile points here unless the caller set its own
  CString filter_, defExt_;
};

// --- Print dialog -------------------------------------------------------------------

// The print dialog over PrintDlgW (win32/print.h: answered from the script
// with "@set paper A3", "@set orientation landscape", "@set copies 2",
// "@ok"). The device mode and names it gets are its own and freed with it,
// as is the printer context it made (a context the caller already deleted
// is passed over).
class CPrintDialog : public CDialog {
 public:
  PRINTDLGW m_pd{};

  explicit CPrintDialog(BOOL printSetupOnly,
                        DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                      PD_NOSELECTION,
                        CWnd* parent = nullptr);
  ~CPrintDialog() override;
  // IDOK or IDCANCEL.
  INT_PTR DoModal() override;
  // The default printer's settings without showing anything.
  BOOL GetDefaults();
  // The chosen settings (null before DoModal or GetDefaults).
  LPDEVMODEW GetDevMode() const;
  CString GetDriverName() const;
  CString GetDeviceName() const;
  CString GetPortName() const;
  int GetCopies() const;
  BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
  BOOL PrintAll() const { return !(m_pd.Flags & (PD_SELECTION | PD_PAGENUMS)); }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  // The printer context of PD_RETURNDC (null without it).
  HDC GetPrinterDC() const { return m_pd.hDC; }
  // A printer context from the chosen device mode (as changed by the
  // caller since); it replaces the one held in m_pd.hDC.
  HDC CreatePrinterDC();

 private:
  CString devName(WORD DEVNAMES::*offset) const;
};
