// Windows user-interface calls of the stand-in platform: windows, dialogs,
// controls, messages, timers and message boxes.
//
// There is no screen. A window is a record in the dialog runtime that keeps
// what a real window keeps (text, style, rectangle, enabled and visible
// state, focus) and each control keeps its real state (edit text, list items
// and selections, check marks, positions). Dialogs are built from the
// module's dialog templates (win32/resources.h), run modally and are driven
// by "@" lines of the session's input queue, which act as a user's clicks
// and keys would and fire the notifications that those fire. Everything a
// dialog shows can be read back with the ordinary calls (GetDlgItemTextW,
// SendMessageW with LB_GETTEXT ...), and each dialog is written into the
// transcript when it opens.
//
// Modules call the Windows names below. The arv:: section at the end is the
// runtime's own surface, used by the MFC layer and by tests.
#pragma once
#include <string>
#include <vector>

#include "win32/windefs.h"

// --- Basic types of the user interface ----------------------------------

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

#ifndef WM_KEYDOWN
typedef short SHORT;
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;
#endif

// Common header of every WM_NOTIFY.
struct NMHDR {
  HWND hwndFrom;     // control that sends it
  UINT_PTR idFrom;   // its id
  UINT code;         // notification code
};
typedef NMHDR* LPNMHDR;

// What WM_HELP carries (a pointer to it in lParam).
struct HELPINFO {
  UINT cbSize;
  int iContextType;   // HELPINFO_WINDOW
  int iCtrlId;        // id of the control that had the focus
  HANDLE hItemHandle; // its window
  DWORD_PTR dwContextId;
  POINT MousePos;
};
typedef HELPINFO* LPHELPINFO;
#define HELPINFO_WINDOW 0x0001

struct CREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy, cx, y, x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCTW CREATESTRUCT;
typedef CREATESTRUCTW* LPCREATESTRUCT;

// --- Resource ids ---------------------------------------------------------

#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

// --- Messages ---------------------------------------------------------------

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_SHOWWINDOW 0x0018
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_SETICON 0x0080
#define WM_NCDESTROY 0x0082
#ifndef WM_KEYDOWN
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#endif
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_CTLCOLORSTATIC 0x0138
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_USER 0x0400
#define WM_APP 0x8000

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

#define ICON_SMALL 0
#define ICON_BIG 1

// Scroll codes of WM_HSCROLL/WM_VSCROLL.
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_ENDSCROLL 8

// --- Keys -------------------------------------------------------------------

#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
#ifndef VK_F1
#define VK_F1 0x70
#endif

// --- Window styles ----------------------------------------------------------

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW 0x00CF0000L
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_CONTROLPARENT 0x00010000L

#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// Button styles, notifications and messages.
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_USERBUTTON 0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_ICON 0x00000040L
#define BS_BITMAP 0x00000080L
#define BS_LEFT 0x00000100L
#define BS_RIGHT 0x00000200L
#define BS_CENTER 0x00000300L
#define BS_TOP 0x00000400L
#define BS_BOTTOM 0x00000800L
#define BS_VCENTER 0x00000C00L
#define BS_PUSHLIKE 0x00001000L
#define BS_MULTILINE 0x00002000L
#define BS_NOTIFY 0x00004000L
#define BS_FLAT 0x00008000L
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_FOCUS 0x0008

// Edit styles, notifications and messages.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_REPLACESEL 0x00C2
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_SETREADONLY 0x00CF
#define EM_GETLIMITTEXT 0x00D5

// Static styles and messages.
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_BITMAP 0x0000000EL
#define SS_ETCHEDHORZ 0x00000010L
#define SS_ETCHEDVERT 0x00000011L
#define SS_ETCHEDFRAME 0x00000012L
#define SS_TYPEMASK 0x0000001FL
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_RIGHTJUST 0x00000400L
#define SS_REALSIZEIMAGE 0x00000800L
#define SS_SUNKEN 0x00001000L
#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1

// List box styles, notifications and messages.
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_MULTICOLUMN 0x0200L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_DISABLENOSCROLL 0x1000L
#define LBS_NOSEL 0x4000L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5
#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_SELITEMRANGEEX 0x0183
#define LB_RESETCONTENT 0x0184
#define LB_SETSEL 0x0185
#define LB_SETCURSEL 0x0186
#define LB_GETSEL 0x0187
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_SELECTSTRING 0x018C
#define LB_DIR 0x018D
#define LB_GETTOPINDEX 0x018E
#define LB_FINDSTRING 0x018F
#define LB_GETSELCOUNT 0x0190
#define LB_GETSELITEMS 0x0191
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_SELITEMRANGE 0x019B
#define LB_SETANCHORINDEX 0x019C
#define LB_GETANCHORINDEX 0x019D
#define LB_SETCARETINDEX 0x019E
#define LB_GETCARETINDEX 0x019F
#define LB_FINDSTRINGEXACT 0x01A2

// Combo box styles, notifications and messages.
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L
#define CBS_UPPERCASE 0x2000L
#define CBS_LOWERCASE 0x4000L
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_DIR 0x0145
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158

// Scroll bar style (templates name it).
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L

// --- Dialog and message-box results ----------------------------------------

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11
#define IDC_STATIC (-1)

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_USERICON 0x00000080L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOW 5
#define SW_SHOWNA 8
#define SW_RESTORE 9

// GetWindowLongPtr indexes.
#define GWLP_WNDPROC (-4)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define DWLP_MSGRESULT 0
#define DWLP_USER 16

// RedrawWindow flags.
#define RDW_INVALIDATE 0x0001
#define RDW_ERASE 0x0004
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100

// --- Windows ----------------------------------------------------------------

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Queued messages are delivered by the dialog's loop before the next script
// action (the stand-in has no other message queue); TRUE when queued.
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT SendDlgItemMessageW(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp);
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT DefDlgProcW(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
BOOL IsWindow(HWND hwnd);
BOOL DestroyWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
HWND GetDlgItem(HWND dlg, int id);
int GetDlgCtrlID(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);  // returns TRUE when it was disabled before
BOOL IsWindowEnabled(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmd);         // returns TRUE when it was visible before
// TRUE when the window and all its parents are visible.
BOOL IsWindowVisible(HWND hwnd);
HWND SetFocus(HWND hwnd);   // returns the window that had the focus
HWND GetFocus();
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
int GetWindowTextW(HWND hwnd, LPWSTR buf, int size);
int GetWindowTextLengthW(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int w, int h, BOOL repaint);
// Rectangles are in pixels; window rectangles in screen coordinates (the
// host's main window client area starts at 0,0), client rectangles from 0,0.
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL ScreenToClient(HWND hwnd, LPPOINT pt);
BOOL ClientToScreen(HWND hwnd, LPPOINT pt);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, void* region, UINT flags);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
#define GetWindowLongW(h, i) ((LONG)GetWindowLongPtrW(h, i))
#define SetWindowLongW(h, i, v) ((LONG)SetWindowLongPtrW(h, i, v))
int GetClassNameW(HWND hwnd, LPWSTR buf, int size);
// Creates a control or window of a known class (BUTTON, EDIT, STATIC,
// LISTBOX, COMBOBOX, the common control classes) as a child of parent.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR cls, LPCWSTR text, DWORD style, int x, int y, int w,
                     int h, HWND parent, HMENU id, HINSTANCE inst, LPVOID param);
int MapDialogRect(HWND dlg, LPRECT rect);
HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous);

// --- Dialogs ----------------------------------------------------------------

// Runs the dialog template `name` (an integer id through MAKEINTRESOURCEW,
// or a name) of the module `inst` modally: WM_INITDIALOG with `param`, then
// the script's "@" lines until EndDialog. Returns EndDialog's result, or -1
// when the template is missing or cannot be read (the reason goes to the
// transcript).
INT_PTR DialogBoxParamW(HINSTANCE inst, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param);
#define DialogBoxW(i, n, p, f) DialogBoxParamW(i, n, p, f, 0)
// A modeless dialog: built and initialised, left open for the caller to
// drive; null when the template is missing.
HWND CreateDialogParamW(HINSTANCE inst, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param);
#define CreateDialogW(i, n, p, f) CreateDialogParamW(i, n, p, f, 0)
BOOL EndDialog(HWND dlg, INT_PTR result);
BOOL SetDlgItemTextW(HWND dlg, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dlg, int id, LPWSTR buf, int size);
BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dlg, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dlg, int id, UINT check);
UINT IsDlgButtonChecked(HWND dlg, int id);
BOOL CheckRadioButton(HWND dlg, int first, int last, int check);
BOOL IsDialogMessageW(HWND dlg, LPMSG msg);

// --- Timers -----------------------------------------------------------------

// Timers fire in the dialog loop: between two script actions the loop lets
// the dialog's time run on (see arv::dialog_idle_ms) and delivers WM_TIMER
// for every timer that fell due, in time order.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// --- Message boxes ----------------------------------------------------------

// Shows the box in the transcript (title, text, buttons) and takes its
// answer from the script: "@ok", "@cancel", "@yes", "@no", "@press IDRETRY"
// ... ("@key ESC" and "@key ENTER" as the keys would). Without an answer the
// box gets what Esc gives: IDCANCEL where there is a Cancel button, IDOK on
// an OK-only box, and on Yes/No (where Esc does nothing) IDNO, which the
// transcript notes. An answer that names a button the box lacks is reported
// and the next line is tried.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
BOOL MessageBeep(UINT type);
// Sounds a tone: the transcript shows "[Beep 500 Hz, 50 ms]" and the clock
// moves on by the duration (the call waits, as on Windows). FALSE with
// ERROR_INVALID_PARAMETER for a frequency outside 37 to 32767 Hz.
BOOL Beep(DWORD frequency, DWORD duration);

// --- Runtime surface ----------------------------------------------------------

namespace arv {

struct DialogTemplate;  // win32/resources.h

// Hooks an extension (the MFC layer) gives a dialog it builds.
struct DialogHooks {
  // Called once the window and its controls exist, before WM_INITDIALOG.
  void (*created)(HWND dlg, void* ctx) = nullptr;
  // Offered every key message of "@key" first; true when it took it.
  bool (*pretranslate)(HWND dlg, MSG* msg, void* ctx) = nullptr;
  // Offered every script action first (verb without "@", rest of the line);
  // true when it handled it (property sheets take "@page").
  bool (*script)(HWND dlg, const std::wstring& verb, const std::wstring& args, void* ctx) = nullptr;
  void* ctx = nullptr;
};

// Runs a dialog from a parsed template; the same as DialogBoxParamW
// otherwise. A child template (DS_CONTROL or WS_CHILD) is not allowed here.
INT_PTR dialog_box_indirect(HINSTANCE inst, const DialogTemplate& tmpl, HWND parent, DLGPROC proc,
                            LPARAM param, const DialogHooks* hooks = nullptr);
// Builds a dialog without running it: a modeless dialog, or a child dialog
// (a property page) inside `parent`. WM_INITDIALOG has been sent on return.
HWND dialog_create_indirect(HINSTANCE inst, const DialogTemplate& tmpl, HWND parent, DLGPROC proc,
                            LPARAM param, const DialogHooks* hooks = nullptr);
// Runs the modal loop of a dialog that exists already (built with
// dialog_create_indirect): the script drives it until EndDialog, then it is
// destroyed. Returns EndDialog's result.
INT_PTR dialog_run_modal(HWND dlg);

// Milliseconds the dialog's clock runs on between two script actions, and
// before the dialog is cancelled at the end of the script. Timers that fall
// due meanwhile fire. 250 by default.
void dialog_set_idle_ms(unsigned ms);
unsigned dialog_idle_ms();
// The dialog clock: milliseconds since the first dialog of the session.
uint64_t dialog_clock_ms();

// Writes the whole state of a dialog (caption and each control with its
// value) into the transcript, as "@show" does, and returns the same text.
std::wstring dialog_describe(HWND dlg);

// The dialog that runs modally now (the innermost); null when none.
HWND dialog_active();

// The radio buttons of a button's group (from the control that starts the
// group to the next one that starts another), in template order.
std::vector<HWND> radio_group_of(HWND button);

// The symbolic id name of a control, from its template ("" when none).
std::wstring control_symbol(HWND ctl);

}  // namespace arv

namespace arv {

// Runs one idle step of a dialog without a script action: posted messages,
// pending repaints (WM_PAINT; NM_CUSTOMDRAW of list views) and due timers.
// Tests of modeless dialogs call it; modal dialogs do it between actions.
void dialog_pump(HWND dlg);

// Performs one script action ("set 1008 12", without "@") on a dialog, as
// the modal loop does with the script's lines; for tests of modeless
// dialogs. False when the action was refused (the reason is in the
// transcript).
bool dialog_action(HWND dlg, const std::wstring& line);

// --- Runtime internals (the seam between windows and controls; the MFC
// layer uses the hooks) --------------------------------------------------------
namespace rt {
// Called right after a window record exists, before WM_CREATE (the MFC layer
// attaches the object that is creating it). One hook at a time; null clears.
void set_create_hook(void (*hook)(HWND hwnd, void* ctx), void* ctx);
// Called for every window just before its record goes (after WM_NCDESTROY).
void add_destroy_listener(void (*listener)(HWND hwnd));
// The window procedure of a window that nobody subclassed.
LRESULT default_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The controls' side (controls.cpp).
void control_attach(HWND ctl, HWND previous, HINSTANCE inst);
void control_detach(HWND ctl);
bool control_proc(HWND ctl, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
// A script action on a control; false (with the reason) when refused.
bool control_action(HWND ctl, const std::wstring& verb, const std::wstring& args,
                    std::wstring& error);
std::wstring control_describe(HWND ctl);
// Window class kinds.
bool is_class(HWND hwnd, const wchar_t* cls);
// Sends WM_COMMAND with a notification code to the control's parent.
void notify_command(HWND ctl, UINT code);
// Sends WM_NOTIFY with the given header (hwndFrom, idFrom filled here).
LRESULT notify(HWND ctl, NMHDR* hdr, UINT code);
// The "user's click" focus move: true when the focus arrived (a kill-focus
// handler may send it back).
bool click_focus(HWND ctl);
// Writes a "*** dialog: ..." line into the transcript.
void report(const std::wstring& what);
// Sets a window's text without any notification.
void set_text_raw(HWND hwnd, const std::wstring& text);
const std::wstring& text_raw(HWND hwnd);
}  // namespace rt

}  // namespace arv
