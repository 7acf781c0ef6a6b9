// The host's "Edit Attributes" dialog, which INSERT shows instead of the
// attribute prompts when ATTDIA is 1.
//
// It is an ordinary Win32 dialog of the platform: its template is
// registered under the platform's own module handle on first use, and a
// script drives it as any other ("@set IDC_ATTVALUE1 text", "@press
// IDC_ATTNEXT", "@ok", "@cancel"). Eight attributes show at a time, each
// an edit with its prompt; Previous and Next page through more. OK takes
// the values shown; Cancel keeps the defaults (the block is inserted all
// the same, as the host does).
#include "cmd_internal.h"

#include "win32/resources.h"
#include "win32/winuser.h"

#include <string>
#include <vector>

namespace arv::cmd {
namespace {

constexpr int kRows = 8;

const char kTemplate[] =
    "#define IDC_ATTBLOCK 3000\n"
    "#define IDC_ATTPROMPT1 3011\n#define IDC_ATTPROMPT2 3012\n#define IDC_ATTPROMPT3 3013\n"
    "#define IDC_ATTPROMPT4 3014\n#define IDC_ATTPROMPT5 3015\n#define IDC_ATTPROMPT6 3016\n"
    "#define IDC_ATTPROMPT7 3017\n#define IDC_ATTPROMPT8 3018\n"
    "#define IDC_ATTVALUE1 3021\n#define IDC_ATTVALUE2 3022\n#define IDC_ATTVALUE3 3023\n"
    "#define IDC_ATTVALUE4 3024\n#define IDC_ATTVALUE5 3025\n#define IDC_ATTVALUE6 3026\n"
    "#define IDC_ATTVALUE7 3027\n#define IDC_ATTVALUE8 3028\n"
    "#define IDC_ATTPREV 3031\n#define IDC_ATTNEXT 3032\n"
    "ATTEDIT DIALOG 0, 0, 300, 200\n"
    "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
    "CAPTION \"Edit Attributes\"\n"
    "FONT 8, \"MS Sans Serif\"\n"
    "BEGIN\n"
    "  LTEXT \"Block name:\", IDC_ATTBLOCK, 7, 7, 286, 8\n"
    "  LTEXT \"\", IDC_ATTPROMPT1, 7, 22, 120, 8\n  EDITTEXT IDC_ATTVALUE1, 130, 20, 163, 14, ES_AUTOHSCROLL\n"
    "  LTEXT \"\", IDC_ATTPROMPT2, 7, 40, 120, 8\n  EDITTEXT IDC_ATTVALUE2, 130, 38, 163, 14, ES_AUTOHSCROLL\n"
    "  LTEXT \"\", IDC_ATTPROMPT3, 7, 58, 120, 8\n  EDITTEXT IDC_ATTVALUE3, 130, 56, 163, 14, ES_AUTOHSCROLL\n"
    "  LTEXT \"\", IDC_ATTPROMPT4, 7, 76, 120, 8\n  EDITTEXT IDC_ATTVALUE4, 130, 74, 163, 14, ES_AUTOHSCROLL\n"
    "  LTEXT \"\", IDC_ATTPROMPT5, 7, 94, 120, 8\n  EDITTEXT IDC_ATTVALUE5, 130, 92, 163, 14, ES_AUTOHSCROLL\n"
    "  LTEXT \"\", IDC_ATTPROMPT6, 7, 112, 120, 8\n  EDITTEXT IDC_ATTVALUE6, 130, 110, 163, 14, ES_AUTOHSCROLL\n"
    "  LTEXT \"\", IDC_ATTPROMPT7, 7, 130, 120, 8\n  EDITTEXT IDC_ATTVALUE7, 130, 128, 163, 14, ES_AUTOHSCROLL\n"
    "  LTEXT \"\", IDC_ATTPROMPT8, 7, 148, 120, 8\n  EDITTEXT IDC_ATTVALUE8, 130, 146, 163, 14, ES_AUTOHSCROLL\n"
    "  DEFPUSHBUTTON \"OK\", IDOK, 7, 178, 50, 14\n"
    "  PUSHBUTTON \"Cancel\", IDCANCEL, 62, 178, 50, 14\n"
    "  PUSHBUTTON \"Previous\", IDC_ATTPREV, 183, 178, 50, 14\n"
    "  PUSHBUTTON \"Next\", IDC_ATTNEXT, 243, 178, 50, 14\n"
    "END\n";

enum { kBlock = 3000, kPrompt1 = 3011, kValue1 = 3021, kPrev = 3031, kNext = 3032 };

// The template's module: the platform itself, registered once.
HINSTANCE dialog_module() {
  static HINSTANCE inst = [] {
    HINSTANCE h = resource_module_of(reinterpret_cast<const void*>(&dialog_module));
    resource_register_text(h, L"hostdlg.rc", kTemplate);
    return h;
  }();
  return inst;
}

// What the dialog edits, handed over in WM_INITDIALOG.
struct State {
  std::wstring block;
  const std::vector<std::wstring>* prompts;
  std::vector<std::wstring> values;  // working copy
  size_t page = 0;                   // first attribute shown
};

// Keeps what the shown edits hold.
void store(HWND dlg, State& s) {
  for (int k = 0; k < kRows && s.page + k < s.values.size(); ++k) {
    int n = GetWindowTextLengthW(GetDlgItem(dlg, kValue1 + k));
    std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
    GetDlgItemTextW(dlg, kValue1 + k, buf.data(), n + 1);
    buf.resize(static_cast<size_t>(n));
    s.values[s.page + k] = buf;
  }
}

// Shows the page that starts at s.page: unused rows hidden, paging
// buttons enabled only where there is somewhere to go.
void show(HWND dlg, const State& s) {
  for (int k = 0; k < kRows; ++k) {
    size_t i = s.page + k;
    bool used = i < s.values.size();
    SetDlgItemTextW(dlg, kPrompt1 + k, used ? (*s.prompts)[i].c_str() : L"");
    SetDlgItemTextW(dlg, kValue1 + k, used ? s.values[i].c_str() : L"");
    ShowWindow(GetDlgItem(dlg, kPrompt1 + k), used ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(dlg, kValue1 + k), used ? SW_SHOW : SW_HIDE);
  }
  EnableWindow(GetDlgItem(dlg, kPrev), s.page > 0);
  EnableWindow(GetDlgItem(dlg, kNext), s.page + kRows < s.values.size());
}

INT_PTR proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  State* s = reinterpret_cast<State*>(GetWindowLongPtrW(dlg, DWLP_USER));
  if (msg == WM_INITDIALOG) {
    s = reinterpret_cast<State*>(lp);
    SetWindowLongPtrW(dlg, DWLP_USER, lp);
    SetDlgItemTextW(dlg, kBlock, (L"Block name: " + s->block).c_str());
    show(dlg, *s);
    return TRUE;
  }
  if (msg != WM_COMMAND || !s || HIWORD(wp) != BN_CLICKED) return FALSE;
  switch (LOWORD(wp)) {
    case IDOK:
      store(dlg, *s);
      EndDialog(dlg, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
    case kPrev:
    case kNext:
      store(dlg, *s);
      if (LOWORD(wp) == kNext && s->page + kRows < s->values.size()) s->page += kRows;
      if (LOWORD(wp) == kPrev && s->page >= kRows) s->page -= kRows;
      show(dlg, *s);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

bool edit_attributes_dialog(const std::wstring& block, const std::vector<std::wstring>& prompts,
                            std::vector<std::wstring>& values) {
  if (prompts.size() != values.size()) return false;
  State s{block, &prompts, values, 0};
  INT_PTR r = DialogBoxParamW(dialog_module(), L"ATTEDIT", nullptr, proc, reinterpret_cast<LPARAM>(&s));
  if (r != IDOK) return false;
  values = s.values;
  return true;
}

}  // namespace arv::cmd
