// Folder browsing of the stand-in platform: SHBrowseForFolderW with its
// callback, item lists of folders, the shell's allocator and the desktop
// folder's name parsing.
//
// An item list (PIDL) here names one file-system folder by its full Windows
// path; it is allocated through the shell's allocator (SHGetMalloc), so the
// caller frees it with IMalloc::Free, CoTaskMemFree or ILFree, as on
// Windows.
//
// The browse dialog is a real dialog ("Browse For Folder": the prompt 14146,
// the status text 14147, the chosen folder 14148, OK and Cancel), shown in the
// transcript and driven from the script:
//   @select FOLDER   moves the selection to that folder (BFFM_SELCHANGED)
//   @file FOLDER     selects it and presses OK
//   @ok / @cancel
// A folder that does not exist, or lies outside the browse root, is refused
// with a note. The callback gets BFFM_INITIALIZED when the dialog opens and
// BFFM_SELCHANGED for the first selection (the root, or the desktop folder,
// the current folder here, without one) and every change; it may send
// BFFM_SETSELECTIONW (by path when wParam is TRUE, else by item list),
// BFFM_ENABLEOK (lParam: enable), BFFM_SETSTATUSTEXTW and BFFM_SETOKTEXT, and
// set the window's title.
#pragma once
#include "win32/winuser.h"

#ifndef S_OK
typedef LONG HRESULT;
#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#endif

struct ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef ITEMIDLIST* PIDLIST_ABSOLUTE;
typedef const ITEMIDLIST* PCIDLIST_ABSOLUTE;
typedef ITEMIDLIST* PIDLIST_RELATIVE;

typedef int (*BFFCALLBACK)(HWND hwnd, UINT msg, LPARAM lParam, LPARAM data);

#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040

#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_ENABLEOK (WM_USER + 101)
#define BFFM_SETSELECTIONW (WM_USER + 103)
#define BFFM_SETSTATUSTEXTW (WM_USER + 104)
#define BFFM_SETOKTEXT (WM_USER + 105)
#define BFFM_SETSELECTION BFFM_SETSELECTIONW
#define BFFM_SETSTATUSTEXT BFFM_SETSTATUSTEXTW

struct BROWSEINFOW {
  HWND hwndOwner;
  PCIDLIST_ABSOLUTE pidlRoot;  // null: everything
  LPWSTR pszDisplayName;       // out: the chosen folder's name (MAX_PATH)
  LPCWSTR lpszTitle;           // the prompt above the folders
  UINT ulFlags;                // BIF_
  BFFCALLBACK lpfn;
  LPARAM lParam;               // handed to the callback
  int iImage;                  // out: the folder's index in the system image list (3, a closed folder)
};
typedef BROWSEINFOW* LPBROWSEINFOW;
typedef BROWSEINFOW BROWSEINFO;
typedef LPBROWSEINFOW LPBROWSEINFO;

// Runs the browse dialog: the chosen folder's item list (the caller frees
// it), or null when cancelled.
PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW bi);
// The folder's path into path (MAX_PATH characters); FALSE (and an empty
// text) for a null or foreign item list.
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPWSTR path);
void ILFree(PIDLIST_RELATIVE pidl);
void CoTaskMemFree(void* p);

// The shell's allocator (one for the process; Release is harmless).
struct IMalloc {
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual void* Alloc(size_t bytes) = 0;
  virtual void* Realloc(void* p, size_t bytes) = 0;
  virtual void Free(void* p) = 0;
  virtual size_t GetSize(void* p) = 0;

 protected:
  ~IMalloc() = default;
};
typedef IMalloc* LPMALLOC;
HRESULT SHGetMalloc(IMalloc** out);

// The desktop folder: parses a full folder path into an item list
// (E_INVALIDARG for a name that is no existing folder).
struct IShellFolder {
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual HRESULT ParseDisplayName(HWND owner, void* bindContext, LPWSTR name, ULONG* eaten,
                                   PIDLIST_RELATIVE* pidl, ULONG* attributes) = 0;

 protected:
  ~IShellFolder() = default;
};
typedef IShellFolder* LPSHELLFOLDER;
HRESULT SHGetDesktopFolder(IShellFolder** out);
