// Module resources of the stand-in platform: dialog templates, string tables,
// icons and bitmaps, read from resource-script text.
//
// A module's resources are text in its resources/ folder, written in a
// subset of the resource-script language:
//   #define IDC_DIAMETER 1027            symbolic ids (also from an included
//   #include "resource.h"                 file embedded beside it)
//   133 DIALOGEX 0, 0, 290, 222          DIALOG or DIALOGEX, id or name
//   STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
//   CAPTION "Staafvorm"
//   FONT 8, "MS Sans Serif"
//   BEGIN
//       LTEXT "Diameter:", IDC_STATIC, 7, 7, 50, 8
//       EDITTEXT IDC_DIAMETER, 60, 7, 40, 14, ES_AUTOHSCROLL
//       CONTROL "Spin1", 1006, "msctls_updown32", UDS_SETBUDDYINT, 100, 7, 10, 14
//       DEFPUSHBUTTON "OK", IDOK, 195, 201, 40, 14
//   END
//   STRINGTABLE BEGIN 150 "Tekst" END
//   150 ICON "bewex.ico"      IDB_BALK_0 BITMAP "balk0.bmp"
// Statements the stand-in does not need (MENU, VERSIONINFO, LANGUAGE,
// DESIGNINFO, TEXTINCLUDE ...) are skipped whole. Numbers and "|" / "+" / "-"
// / "NOT" expressions of known names and defines are evaluated.
//
// cmake's arv_embed_resources compiles a module's resource files into the
// module; at load time each file registers itself under the module's handle
// (arv::module_handle_of of one of its symbols). A file is parsed on first
// use; parse errors name the file and the line, are written to the
// transcript, and leave the faulty statement out. A dialog template with a
// fault inside is kept with its errors, but the calls that build a dialog
// refuse it (resource_dialog_usable), so the module's call fails instead of
// showing a dialog with controls missing.
//
// The MFC layer selects the instance to search with AfxSetResourceHandle;
// the Win32 calls take the instance explicitly.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "win32/winuser.h"

namespace arv {

// One control of a dialog template (rectangle in dialog units).
struct DialogItemTemplate {
  std::wstring cls;       // window class: BUTTON, EDIT, STATIC, LISTBOX, COMBOBOX, SysListView32 ...
  std::wstring text;      // title text ("" when none)
  int id = -1;            // control id (IDC_STATIC -1)
  std::wstring symbol;    // the symbolic name the template used ("" for a number)
  DWORD style = 0;        // full window style (WS_CHILD | WS_VISIBLE added as rc does)
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  int line = 0;           // line in the resource text
};

// One dialog template.
struct DialogTemplate {
  int id = -1;            // numeric id, or -1 for a named template
  std::wstring name;      // name of a named template, or the symbol of the id
  bool extended = false;  // DIALOGEX
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;   // dialog units
  std::wstring caption;
  std::wstring font = L"MS Sans Serif";
  int pointSize = 8;
  std::vector<DialogItemTemplate> items;
  std::wstring file;      // resource file it came from
  int line = 0;
  std::vector<std::wstring> errors;  // faults met inside it (also in ResourceSet::errors)
};

// An icon or bitmap resource: only its file name is kept.
struct ImageResource {
  int id = -1;
  std::wstring name;      // name of a named resource
  std::wstring file;      // file given in the script
  bool icon = false;
};

// A parsed resource file.
struct ResourceSet {
  std::vector<DialogTemplate> dialogs;
  std::vector<std::pair<int, std::wstring>> strings;   // string table
  std::vector<ImageResource> images;
  std::vector<std::pair<std::wstring, int>> defines;   // symbolic ids in order
  std::vector<std::wstring> errors;                    // "file(line): what"
};

// Parses resource-script text (UTF-8; Windows-1252 when it is not valid
// UTF-8). `file` names it in errors; `includes` are the texts of files an
// #include may name (by file name, case-blind). Never fails as a whole:
// faulty statements are left out and listed in errors.
ResourceSet resource_parse(const std::string& text, const std::wstring& file,
                           const std::vector<std::pair<std::wstring, std::string>>& includes = {});

// Registers a resource file for a module. The anchor is the address of a
// symbol of the module (its handle is found through it when first needed);
// the text must stay valid while the module is loaded (the generated file
// holds it as static data). Header files (".h") only serve #include.
void resource_register(const void* anchor, const char* file, const char* text, size_t size);
// Registers a resource text under a known module handle (tests, the host).
void resource_register_text(HINSTANCE inst, const std::wstring& file, const std::string& text);
// Drops every resource file registered for a module (before it unloads).
void resource_unregister(HINSTANCE inst);

// The handle of the module that holds `address` (the host's module handle
// when the host provides it, else the shared object's load address).
HINSTANCE resource_module_of(const void* address);

// Look-ups in one module. `name` is an integer resource (MAKEINTRESOURCEW)
// or a name (a "#123" name is the number 123). Null when missing; the
// transcript is not written for a miss (callers report it).
const DialogTemplate* resource_find_dialog(HINSTANCE inst, LPCWSTR name);
const ImageResource* resource_find_image(HINSTANCE inst, LPCWSTR name, bool icon);
// A string-table text; false when missing.
bool resource_find_string(HINSTANCE inst, UINT id, std::wstring& text);
// The value of a symbolic id defined in the module's resource texts.
bool resource_find_define(HINSTANCE inst, const std::wstring& symbol, int& value);
// True when a dialog can be built from t; false when its text had errors,
// with the first one reported on the transcript.
bool resource_dialog_usable(const DialogTemplate& t);
// The parse errors of the module's resource files so far.
std::vector<std::wstring> resource_errors(HINSTANCE inst);

}  // namespace arv

// The images a module loads; an icon or bitmap handle names its resource.
// LoadStringW copies at most size-1 characters and returns the length copied
// (0 when missing); with size 0 it stores a pointer to the read-only text in
// *buf and returns its length, as Windows does.
int LoadStringW(HINSTANCE inst, UINT id, LPWSTR buf, int size);
HICON LoadIconW(HINSTANCE inst, LPCWSTR name);
HBITMAP LoadBitmapW(HINSTANCE inst, LPCWSTR name);
#define LR_DEFAULTCOLOR 0x0000
#define LR_LOADFROMFILE 0x0010
#define LR_DEFAULTSIZE 0x0040
#define LR_SHARED 0x8000
// Loads an icon or bitmap by resource, or a file with LR_LOADFROMFILE.
HANDLE LoadImageW(HINSTANCE inst, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
BOOL DestroyIcon(HICON icon);

namespace arv {
// What an icon or bitmap handle stands for: its resource or file name and,
// for a BMP file that could be read, its size in pixels. False for a handle
// the runtime did not make.
struct ImageInfo {
  std::wstring name;   // resource name ("#150" for a number) or file path
  bool icon = false;
  int width = 0, height = 0;
};
bool image_info(HANDLE image, ImageInfo& info);
// Frees an image handle made here (DeleteObject and DestroyIcon call it);
// false for any other handle.
bool image_release(HANDLE image);
// A new image handle for a drawn or loaded picture (the GDI layer's
// CreateCompatibleBitmap); freed with image_release.
HBITMAP image_create(const std::wstring& name, int width, int height);
}  // namespace arv
