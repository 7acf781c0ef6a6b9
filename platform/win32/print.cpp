// The print dialog (PrintDlgW) of the stand-in's one printer, and the
// global memory blocks its device mode and names are handed out in
// (win32/print.h).
#include "win32/print.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "commondlg.h"
#include "platform/codec.h"
#include "platform/session.h"
#include "platform/text.h"
#include "win32/crt.h"

namespace arv {

const wchar_t* const kPrinterName = L"Arvelon PDF";

namespace commondlg {

bool next_action(std::wstring& verb, std::wstring& args) {
  std::wstring line;
  if (!input_at_line_start() || !input_next_dialog_line(line)) return false;
  transcript_write(L"@" + line + L"\n");
  line = trimmed(line);
  size_t sp = line.find(L' ');
  verb = fold_lower(sp == std::wstring::npos ? line : line.substr(0, sp));
  args = sp == std::wstring::npos ? L"" : trimmed(line.substr(sp + 1));
  return true;
}

}  // namespace commondlg

namespace {

// Global memory blocks by handle (a stale handle is refused).
std::map<HGLOBAL, std::vector<unsigned char>>& blocks() {
  static std::map<HGLOBAL, std::vector<unsigned char>> b;
  return b;
}

// The settings a print dialog shows and returns.
struct PrintChoice {
  short paper = DMPAPER_A4;
  short orientation = DMORIENT_PORTRAIT;
  int copies = 1;
};

std::wstring describe(const PrintChoice& c) {
  return std::wstring(L"printer \"") + kPrinterName + L"\", paper " + (c.paper == DMPAPER_A3 ? L"A3" : L"A4") + L", " +
         (c.orientation == DMORIENT_LANDSCAPE ? L"landscape" : L"portrait") + L", copies " + std::to_wstring(c.copies);
}

// Applies "@set NAME VALUE" (or "@select"); false with the reason.
bool apply(PrintChoice& c, const std::wstring& args, std::wstring& why) {
  size_t sp = args.find(L' ');
  std::wstring name = fold_lower(args.substr(0, sp));
  std::wstring value = sp == std::wstring::npos ? L"" : trimmed(args.substr(sp + 1));
  std::wstring v = fold_lower(value);
  if (name == L"printer") {
    if (fold_lower(kPrinterName) == v) return true;
    why = L"there is no printer \"" + value + L"\"";
  } else if (name == L"paper") {
    if (v == L"a4") { c.paper = DMPAPER_A4; return true; }
    if (v == L"a3") { c.paper = DMPAPER_A3; return true; }
    why = L"the printer has no paper \"" + value + L"\" (A4, A3)";
  } else if (name == L"orientation") {
    if (v == L"portrait") { c.orientation = DMORIENT_PORTRAIT; return true; }
    if (v == L"landscape") { c.orientation = DMORIENT_LANDSCAPE; return true; }
    why = L"orientation is portrait or landscape";
  } else if (name == L"copies") {
    wchar_t* end = nullptr;
    long n = std::wcstol(value.c_str(), &end, 10);
    if (!value.empty() && end && !*end && n >= 1 && n <= 999) { c.copies = static_cast<int>(n); return true; }
    why = L"copies must be 1 to 999";
  } else {
    why = L"the print dialog has no field \"" + name + L"\"";
  }
  return false;
}

// Replaces (or makes) the block behind a handle.
HGLOBAL store(HGLOBAL h, const void* data, size_t size) {
  if (!h || !blocks().count(h)) h = GlobalAlloc(GHND, size);
  auto& b = blocks()[h];
  b.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
  return h;
}

DEVMODEW make_devmode(const PrintChoice& c) {
  DEVMODEW dm{};
  std::wcsncpy(dm.dmDeviceName, kPrinterName, CCHDEVICENAME - 1);
  dm.dmSpecVersion = 0x0401;
  dm.dmSize = sizeof(DEVMODEW);
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE;
  dm.dmOrientation = c.orientation;
  dm.dmPaperSize = c.paper;
  dm.dmPaperWidth = static_cast<short>(c.paper == DMPAPER_A3 ? 2970 : 2100);
  dm.dmPaperLength = static_cast<short>(c.paper == DMPAPER_A3 ? 4200 : 2970);
  dm.dmScale = 100;
  dm.dmCopies = static_cast<short>(c.copies);
  dm.dmPrintQuality = 600;
  dm.dmYResolution = 600;
  dm.dmLogPixels = 600;
  return dm;
}

// DEVNAMES with "winspool", the printer and the port "PDF:".
HGLOBAL make_devnames(HGLOBAL h) {
  std::wstring driver = L"winspool", device = kPrinterName, port = L"PDF:";
  size_t head = (sizeof(DEVNAMES) + sizeof(wchar_t) - 1) / sizeof(wchar_t);
  std::vector<wchar_t> text(head);
  DEVNAMES dn{};
  dn.wDriverOffset = static_cast<WORD>(text.size());
  text.insert(text.end(), driver.begin(), driver.end());
  text.push_back(0);
  dn.wDeviceOffset = static_cast<WORD>(text.size());
  text.insert(text.end(), device.begin(), device.end());
  text.push_back(0);
  dn.wOutputOffset = static_cast<WORD>(text.size());
  text.insert(text.end(), port.begin(), port.end());
  text.push_back(0);
  dn.wDefault = 1;
  std::memcpy(text.data(), &dn, sizeof dn);
  return store(h, text.data(), text.size() * sizeof(wchar_t));
}

}  // namespace
}  // namespace arv

HGLOBAL GlobalAlloc(UINT, size_t bytes) {
  HGLOBAL h = new char;  // a unique address as the handle
  arv::blocks()[h].assign(bytes, 0);
  return h;
}

LPVOID GlobalLock(HGLOBAL mem) {
  auto it = arv::blocks().find(mem);
  if (it == arv::blocks().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second.data();
}

// Blocks never move and keep no lock count: FALSE, as Windows answers for a
// block that is no longer locked.
BOOL GlobalUnlock(HGLOBAL) { return FALSE; }

HGLOBAL GlobalFree(HGLOBAL mem) {
  auto it = arv::blocks().find(mem);
  if (it == arv::blocks().end()) return mem;
  arv::blocks().erase(it);
  delete static_cast<char*>(mem);
  return nullptr;
}

size_t GlobalSize(HGLOBAL mem) {
  auto it = arv::blocks().find(mem);
  return it == arv::blocks().end() ? 0 : it->second.size();
}

BOOL PrintDlgW(LPPRINTDLGW pd) {
  if (!pd) return FALSE;
  arv::PrintChoice c;
  if (const DEVMODEW* dm = pd->hDevMode ? static_cast<const DEVMODEW*>(GlobalLock(pd->hDevMode)) : nullptr;
      dm && GlobalSize(pd->hDevMode) >= sizeof(DEVMODEW)) {
    c.paper = dm->dmPaperSize == DMPAPER_A3 ? DMPAPER_A3 : DMPAPER_A4;
    c.orientation = dm->dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    c.copies = std::max<int>(1, dm->dmCopies);
  }
  if (!(pd->Flags & PD_USEDEVMODECOPIES) && pd->nCopies > 0) c.copies = pd->nCopies;
  if (!(pd->Flags & PD_RETURNDEFAULT)) {
    arv::transcript_write(L"[Print dialog: " + arv::describe(c) + L"]\n");
    bool ok = false;
    std::wstring verb, args, why;
    while (arv::commondlg::next_action(verb, args)) {
      if (verb == L"ok") { ok = true; break; }
      if (verb == L"cancel") break;
      if ((verb == L"set" || verb == L"select") && arv::apply(c, args, why)) continue;
      arv::transcript_write(L"*** dialog: " + (why.empty() ? L"the print dialog does not take @" + verb : why) + L"\n");
      why.clear();
    }
    if (!ok) {
      arv::transcript_write(L"[Print dialog cancelled]\n");
      return FALSE;
    }
    arv::transcript_write(L"[Print dialog closed: " + arv::describe(c) + L"]\n");
  }
  bool devmodeCopies = pd->Flags & PD_USEDEVMODECOPIES;
  arv::PrintChoice stored = c;
  if (!devmodeCopies) stored.copies = 1;
  DEVMODEW dm = arv::make_devmode(stored);
  pd->hDevMode = arv::store(pd->hDevMode, &dm, sizeof dm);
  pd->hDevNames = arv::make_devnames(pd->hDevNames);
  pd->nCopies = static_cast<WORD>(devmodeCopies ? 1 : c.copies);
  if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) pd->hDC = CreateDCW(L"winspool", arv::kPrinterName, nullptr, &dm);
  return TRUE;
}
