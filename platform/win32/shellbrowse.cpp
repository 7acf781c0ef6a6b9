// Folder browsing (win32/shlobj.h): item lists of folders, the shell's
// allocator, the desktop folder's name parsing and the browse dialog.
//
// The dialog is built from a template made here and run by the dialog
// runtime, so the transcript, the script actions and the callback's window
// messages work as for any dialog. Its state (the browse info and the
// selected folder) hangs on the dialog's window while it runs.
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/codec.h"
#include "platform/paths.h"
#include "platform/session.h"
#include "win32/files.h"
#include "win32/resources.h"
#include "win32/shlobj.h"

namespace {

// Item list: a marked block holding a full folder path.
constexpr uint32_t kMagic = 0x4C444950;  // "PIDL"
struct FolderItem {
  uint32_t magic;
  wchar_t path[1];  // terminated, as long as needed
};

LPITEMIDLIST make_item(const std::wstring& path) {
  size_t bytes = sizeof(FolderItem) + path.size() * sizeof(wchar_t);
  auto* f = static_cast<FolderItem*>(std::malloc(bytes));
  if (!f) return nullptr;
  f->magic = kMagic;
  std::wmemcpy(f->path, path.c_str(), path.size() + 1);
  return reinterpret_cast<LPITEMIDLIST>(f);
}

const FolderItem* item_of(PCIDLIST_ABSOLUTE pidl) {
  const auto* f = reinterpret_cast<const FolderItem*>(pidl);
  return f && f->magic == kMagic ? f : nullptr;
}

// The full form of a folder path without a final separator (a drive's root
// keeps it), in the case of the names on disk; empty when no such folder
// exists.
std::wstring existing_folder(const std::wstring& path) {
  if (path.empty()) return L"";
  std::wstring full = arv::full_windows_path(path);
  while (full.size() > 3 && full.back() == L'\\') full.pop_back();
  DWORD a = GetFileAttributesW(full.c_str());
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) return L"";
  // The names as they are on disk, as the shell shows them.
  std::wstring shown = arv::native_to_windows(arv::windows_to_native(full));
  while (shown.size() > 3 && shown.back() == L'\\') shown.pop_back();
  return shown;
}

// Whether a folder lies at or below another (case-blind).
bool inside(const std::wstring& folder, const std::wstring& root) {
  if (root.empty()) return true;
  std::wstring f = arv::fold_lower(folder), r = arv::fold_lower(root);
  if (f.compare(0, r.size(), r) != 0) return false;
  return f.size() == r.size() || r.back() == L'\\' || f[r.size()] == L'\\';
}

struct ShellMalloc final : IMalloc {
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  void* Alloc(size_t bytes) override { return std::malloc(bytes); }
  void* Realloc(void* p, size_t bytes) override { return std::realloc(p, bytes); }
  void Free(void* p) override { std::free(p); }
  size_t GetSize(void*) override { return static_cast<size_t>(-1); }
};

struct Desktop final : IShellFolder {
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT ParseDisplayName(HWND, void*, LPWSTR name, ULONG* eaten, PIDLIST_RELATIVE* pidl, ULONG* attributes) override {
    if (!pidl) return E_INVALIDARG;
    *pidl = nullptr;
    std::wstring f = name ? existing_folder(name) : L"";
    if (f.empty()) return E_INVALIDARG;
    *pidl = make_item(f);
    if (eaten) *eaten = static_cast<ULONG>(std::wcslen(name));
    if (attributes) *attributes = 0;
    return *pidl ? S_OK : E_OUTOFMEMORY;
  }
};

// The ids of the browse dialog's controls.
constexpr int kPrompt = 14146, kStatus = 14147, kFolder = 14148;

struct Browse {
  BROWSEINFOW* bi = nullptr;
  std::wstring root;       // the root folder ("" for everything)
  std::wstring selected;   // the selected folder
};

std::map<HWND, Browse*>& browses() {
  static std::map<HWND, Browse*> m;
  return m;
}

// Moves the selection and tells the callback.
void select(HWND dlg, Browse& b, const std::wstring& folder) {
  b.selected = folder;
  SetDlgItemTextW(dlg, kFolder, folder.c_str());
  if (!b.bi->lpfn) return;
  LPITEMIDLIST item = make_item(folder);
  b.bi->lpfn(dlg, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(item), b.bi->lParam);
  std::free(item);
}

// A folder the user or the callback asks for: false (with a note for the
// user) when it does not exist or lies outside the root.
bool try_select(HWND dlg, Browse& b, const std::wstring& path, bool user) {
  std::wstring f = existing_folder(path);
  if (f.empty() || !inside(f, b.root)) {
    if (user) arv::rt::report(L"no folder " + path + (f.empty() ? L"" : L" below " + b.root));
    return false;
  }
  select(dlg, b, f);
  return true;
}

INT_PTR browse_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    Browse* b = reinterpret_cast<Browse*>(lp);
    browses()[dlg] = b;
    if (b->bi->lpfn) b->bi->lpfn(dlg, BFFM_INITIALIZED, 0, b->bi->lParam);
    // The first selection: what the callback chose, else the root (the
    // current folder stands in for the desktop).
    if (b->selected.empty()) select(dlg, *b, b->root.empty() ? arv::current_windows_folder() : b->root);
    return TRUE;
  }
  auto it = browses().find(dlg);
  if (it == browses().end()) return FALSE;
  Browse& b = *it->second;
  switch (msg) {
    case BFFM_SETSELECTIONW:
      if (wp) try_select(dlg, b, lp ? reinterpret_cast<LPCWSTR>(lp) : L"", false);
      else if (const FolderItem* f = item_of(reinterpret_cast<PCIDLIST_ABSOLUTE>(lp))) try_select(dlg, b, f->path, false);
      return TRUE;
    case BFFM_ENABLEOK:
      EnableWindow(GetDlgItem(dlg, IDOK), lp ? TRUE : FALSE);
      return TRUE;
    case BFFM_SETSTATUSTEXTW:
      SetDlgItemTextW(dlg, kStatus, lp ? reinterpret_cast<LPCWSTR>(lp) : L"");
      return TRUE;
    case BFFM_SETOKTEXT:
      SetDlgItemTextW(dlg, IDOK, lp ? reinterpret_cast<LPCWSTR>(lp) : L"OK");
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
        EndDialog(dlg, LOWORD(wp) == IDOK ? 1 : 0);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      browses().erase(dlg);
      return FALSE;
    default:
      return FALSE;
  }
}

// "@select FOLDER" and "@file FOLDER".
bool browse_script(HWND dlg, const std::wstring& verb, const std::wstring& args, void*) {
  if (verb != L"select" && verb != L"file") return false;
  auto it = browses().find(dlg);
  if (it == browses().end()) return false;
  if (!try_select(dlg, *it->second, args, true)) return true;
  if (verb == L"file") {
    HWND ok = GetDlgItem(dlg, IDOK);
    if (!IsWindowEnabled(ok)) arv::rt::report(L"OK is disabled for " + it->second->selected);
    else SendMessageW(dlg, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(ok));
  }
  return true;
}

arv::DialogTemplate browse_template(const BROWSEINFOW& bi) {
  arv::DialogTemplate t;
  t.name = L"Browse For Folder";
  t.caption = L"Browse For Folder";
  t.cx = 230;
  t.cy = 110;
  auto item = [&](const wchar_t* cls, const std::wstring& text, int id, DWORD style, int x, int y, int cx, int cy) {
    arv::DialogItemTemplate i;
    i.cls = cls;
    i.text = text;
    i.id = id;
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.x = x; i.y = y; i.cx = cx; i.cy = cy;
    t.items.push_back(i);
  };
  item(L"STATIC", bi.lpszTitle ? bi.lpszTitle : L"", kPrompt, SS_LEFT, 7, 7, 216, 16);
  item(L"STATIC", L"", kStatus, SS_LEFT, 7, 26, 216, 10);
  item(L"EDIT", L"", kFolder, ES_READONLY | ES_AUTOHSCROLL | WS_BORDER, 7, 40, 216, 14);
  item(L"BUTTON", L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 119, 89, 50, 14);
  item(L"BUTTON", L"Cancel", IDCANCEL, WS_TABSTOP, 173, 89, 50, 14);
  return t;
}

}  // namespace

PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW bi) {
  if (!bi) return nullptr;
  Browse b;
  b.bi = bi;
  if (const FolderItem* r = item_of(bi->pidlRoot)) b.root = r->path;
  arv::DialogHooks hooks;
  hooks.script = browse_script;
  arv::DialogTemplate t = browse_template(*bi);
  INT_PTR result = arv::dialog_box_indirect(nullptr, t, bi->hwndOwner, browse_proc, reinterpret_cast<LPARAM>(&b), &hooks);
  if (result != 1 || b.selected.empty()) return nullptr;
  if (bi->pszDisplayName) {
    size_t slash = b.selected.find_last_of(L'\\');
    std::wstring name = b.selected.size() <= 3 || slash == std::wstring::npos ? b.selected : b.selected.substr(slash + 1);
    name.resize(std::min<size_t>(name.size(), MAX_PATH - 1));
    std::wmemcpy(bi->pszDisplayName, name.c_str(), name.size() + 1);
  }
  bi->iImage = 3;
  return make_item(b.selected);
}

BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPWSTR path) {
  if (!path) return FALSE;
  const FolderItem* f = item_of(pidl);
  if (!f || std::wcslen(f->path) >= MAX_PATH) {
    path[0] = 0;
    return FALSE;
  }
  std::wcscpy(path, f->path);
  return TRUE;
}

void ILFree(PIDLIST_RELATIVE pidl) { std::free(pidl); }
void CoTaskMemFree(void* p) { std::free(p); }

HRESULT SHGetMalloc(IMalloc** out) {
  if (!out) return E_INVALIDARG;
  static ShellMalloc m;
  *out = &m;
  return S_OK;
}

HRESULT SHGetDesktopFolder(IShellFolder** out) {
  if (!out) return E_INVALIDARG;
  static Desktop d;
  *out = &d;
  return S_OK;
}
