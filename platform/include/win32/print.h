// Printing of the stand-in platform: the print dialog (PrintDlgW) with its
// device mode and device names, and the global memory handles they live in.
//
// The stand-in has one printer, "Arvelon PDF", which prints each job as a
// PDF file (win32/gdi.h: EndDoc). Its papers are A4 (DMPAPER_A4) and A3
// (DMPAPER_A3), portrait or landscape, 600 dots per inch. The print dialog
// is shown in the transcript and answered from the script:
//   @set printer NAME        (the one printer)
//   @set paper A4 | A3
//   @set orientation portrait | landscape
//   @set copies N            (1 to 999)
//   @ok / @cancel
// A dialog with no action left is cancelled, as every dialog is.
#pragma once
#include "win32/gdi.h"

typedef HANDLE HGLOBAL;
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

// Global memory: a block that GlobalLock turns into a pointer. Null on
// failure; GlobalFree gives null when freed (the handle otherwise).
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
LPVOID GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);
size_t GlobalSize(HGLOBAL mem);

#define CCHDEVICENAME 32
#define CCHFORMNAME 32
#define DM_ORIENTATION 0x00000001
#define DM_PAPERSIZE 0x00000002
#define DM_COPIES 0x00000100
#define DM_COLLATE 0x00008000
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_A3 8
#define DMPAPER_A4 9

// The device mode: the printer's settings for a job.
struct DEVMODEW {
  WCHAR dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  short dmOrientation;   // DMORIENT_
  short dmPaperSize;     // DMPAPER_
  short dmPaperLength;   // tenths of a millimetre
  short dmPaperWidth;
  short dmScale;
  short dmCopies;
  short dmDefaultSource;
  short dmPrintQuality;
  short dmColor;
  short dmDuplex;
  short dmYResolution;
  short dmTTOption;
  short dmCollate;
  WCHAR dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
};
typedef DEVMODEW DEVMODE;
typedef DEVMODEW* LPDEVMODEW;
typedef DEVMODEW* LPDEVMODE;

// The names of the printer: offsets (in characters) into the block.
struct DEVNAMES {
  WORD wDriverOffset;
  WORD wDeviceOffset;
  WORD wOutputOffset;
  WORD wDefault;
};

#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
#define PD_RETURNDEFAULT 0x00000400
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000

struct PRINTDLGW {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;    // in: the settings to start from (or null); out: the chosen ones
  HGLOBAL hDevNames;
  HDC hDC;             // out with PD_RETURNDC
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;        // without PD_USEDEVMODECOPIES: the copies asked
  HINSTANCE hInstance;
  LPARAM lCustData;
};
typedef PRINTDLGW* LPPRINTDLGW;

// Shows the print dialog (or with PD_RETURNDEFAULT only fills in the
// defaults): TRUE on OK with hDevMode and hDevNames (allocated when null;
// the caller frees them with GlobalFree) and, with PD_RETURNDC, a printer
// context; FALSE when cancelled.
BOOL PrintDlgW(LPPRINTDLGW pd);

namespace arv {
// The one printer's name.
extern const wchar_t* const kPrinterName;
}  // namespace arv
