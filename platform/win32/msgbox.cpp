// Message boxes: shown in the transcript, answered from the script.
//
// A box takes one "@" line as its answer: @ok, @cancel, @yes, @no,
// @press ID... (IDABORT, IDRETRY, IDIGNORE, IDTRYAGAIN, IDCONTINUE, or the
// number), @key ENTER (the default button) or @key ESC. A line that is not an
// answer (a dialog action meant for the dialog underneath, or no line at
// all) is left in the queue and the box gets what Esc would give it.
#include <vector>

#include "platform/clock.h"
#include "platform/codec.h"
#include "platform/session.h"
#include "platform/text.h"
#include "win32/crt.h"
#include "win32/winuser.h"

namespace {

struct Button {
  int id;
  const wchar_t* label;   // the Dutch host's button text
};

std::vector<Button> buttonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, L"OK"}, {IDCANCEL, L"Annuleren"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, L"Afbreken"}, {IDRETRY, L"Opnieuw"}, {IDIGNORE, L"Negeren"}};
    case MB_YESNOCANCEL: return {{IDYES, L"Ja"}, {IDNO, L"Nee"}, {IDCANCEL, L"Annuleren"}};
    case MB_YESNO: return {{IDYES, L"Ja"}, {IDNO, L"Nee"}};
    case MB_RETRYCANCEL: return {{IDRETRY, L"Opnieuw"}, {IDCANCEL, L"Annuleren"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, L"Annuleren"}, {IDTRYAGAIN, L"Opnieuw"}, {IDCONTINUE, L"Doorgaan"}};
    default: return {{IDOK, L"OK"}};
  }
}

const wchar_t* iconName(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return L"stop";
    case MB_ICONQUESTION: return L"question";
    case MB_ICONEXCLAMATION: return L"exclamation";
    case MB_ICONASTERISK: return L"information";
    default: return nullptr;
  }
}

bool has(const std::vector<Button>& bs, int id) {
  for (const auto& b : bs)
    if (b.id == id) return true;
  return false;
}

const wchar_t* labelOf(const std::vector<Button>& bs, int id) {
  for (const auto& b : bs)
    if (b.id == id) return b.label;
  return L"?";
}

// The id a script word names; 0 when it names none.
int idOfWord(const std::wstring& w) {
  static const std::pair<const wchar_t*, int> names[] = {
      {L"IDOK", IDOK}, {L"IDCANCEL", IDCANCEL}, {L"IDABORT", IDABORT}, {L"IDRETRY", IDRETRY},
      {L"IDIGNORE", IDIGNORE}, {L"IDYES", IDYES}, {L"IDNO", IDNO}, {L"IDTRYAGAIN", IDTRYAGAIN},
      {L"IDCONTINUE", IDCONTINUE}, {L"IDHELP", IDHELP}};
  for (auto& n : names)
    if (arv::compare_nocase(w.c_str(), n.first) == 0) return n.second;
  wchar_t* end = nullptr;
  long v = std::wcstol(w.c_str(), &end, 10);
  return (end && !*end && v > 0) ? static_cast<int>(v) : 0;
}

// F1 or a Help button: the owner (when there is one) is asked for help.
void sendHelp(HWND owner) {
  if (owner) {
    HELPINFO hi{};
    hi.cbSize = sizeof hi;
    hi.iContextType = HELPINFO_WINDOW;
    SendMessageW(owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
  }
}

}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  std::vector<Button> bs = buttonsOf(type);
  std::wstring title = caption ? caption : L"Fout";
  std::wstring body = text ? text : L"";
  std::wstring shown;
  for (wchar_t c : body) {
    if (c == L'\r') continue;
    shown += c;
    if (c == L'\n') shown += L"  ";
  }
  std::wstring head = L"[message box \"" + title + L"\"";
  if (const wchar_t* icon = iconName(type)) head += std::wstring(L" (") + icon + L")";
  head += L" buttons:";
  for (const auto& b : bs) head += std::wstring(L" ") + b.label;
  if (type & MB_HELP) head += L" Help";
  arv::transcript_write(head + L"]\n  " + shown + L"\n");

  // The default button (Enter) and what Esc gives (0: Esc does nothing).
  size_t defIndex = ((type & MB_DEFMASK) >> 8);
  if (defIndex >= bs.size()) defIndex = 0;
  int defId = bs[defIndex].id;
  int escId = has(bs, IDCANCEL) ? IDCANCEL : (bs.size() == 1 ? IDOK : 0);

  int answer = 0;
  while (!answer) {
    std::wstring line;
    bool isAnswer = false;
    if (arv::input_at_line_start() && arv::input_peek_line(line)) {
      std::wstring t = arv::trimmed(line);
      if (!t.empty() && t[0] == L'@') {
        std::wstring verb = arv::fold_lower(arv::trimmed(t.substr(1, t.find(L' ') == std::wstring::npos ? std::wstring::npos : t.find(L' ') - 1)));
        isAnswer = verb == L"ok" || verb == L"cancel" || verb == L"yes" || verb == L"no" ||
                   verb == L"press" || verb == L"key";
      }
    }
    if (!isAnswer) {
      if (escId) answer = escId;
      else {
        answer = (type & MB_TYPEMASK) == MB_YESNO ? IDNO : bs.back().id;
        arv::transcript_write(std::wstring(L"*** dialog: no answer; Esc does nothing on this box, answered ") +
                              labelOf(bs, answer) + L"\n");
      }
      arv::transcript_write(std::wstring(L"  -> ") + labelOf(bs, answer) + L" (no answer given)\n");
      return answer;
    }
    arv::input_next_dialog_line(line);
    arv::transcript_write(L"@" + line + L"\n");
    line = arv::trimmed(line);
    size_t sp = line.find(L' ');
    std::wstring verb = arv::fold_lower(sp == std::wstring::npos ? line : line.substr(0, sp));
    std::wstring arg = sp == std::wstring::npos ? L"" : arv::trimmed(line.substr(sp + 1));
    int want = 0;
    if (verb == L"ok") want = IDOK;
    else if (verb == L"cancel") want = has(bs, IDCANCEL) ? IDCANCEL : (escId ? escId : -1);
    else if (verb == L"yes") want = IDYES;
    else if (verb == L"no") want = IDNO;
    else if (verb == L"press") want = idOfWord(arg);
    else if (verb == L"key") {
      std::wstring k = arv::fold_lower(arg);
      if (k == L"enter" || k == L"return") want = defId;
      else if (k == L"esc" || k == L"escape") want = escId ? escId : -1;
      else if (k == L"f1") {
        sendHelp(owner);
        continue;
      } else want = -2;
    }
    if (want == IDHELP && (type & MB_HELP)) {
      sendHelp(owner);
      continue;
    }
    if (want > 0 && has(bs, want)) {
      answer = want;
      break;
    }
    if (want == -1) arv::transcript_write(L"*** dialog: Esc does nothing on this box\n");
    else arv::transcript_write(L"*** dialog: the message box has no such button\n");
  }
  arv::transcript_write(std::wstring(L"  -> ") + labelOf(bs, answer) + L"\n");
  return answer;
}

BOOL MessageBeep(UINT) { return TRUE; }

BOOL Beep(DWORD frequency, DWORD duration) {
  if (frequency < 37 || frequency > 32767) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  arv::transcript_write(L"[Beep " + std::to_wstring(frequency) + L" Hz, " + std::to_wstring(duration) + L" ms]\n");
  arv::clock_sleep_ms(duration);
  return TRUE;
}
