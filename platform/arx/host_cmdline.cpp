// The host's command line: the command prompt, prompts with their echoed
// answers, running commands (the modules', the host's built-in ones, LISP
// "C:" functions and system variables), transparent commands, and LISP
// calls typed at the prompt.
//
// The transcript shows what the host's text window shows: every prompt
// begins on a new line ("\nCommand: "), the answer follows it on the same
// line, and whatever a command prints starts with its own line end. A
// transparent command's prompts are marked ">>" and the interrupted prompt
// is asked again after "Resuming NAME command.".
#include "arx/acedads.h"
#include "arx/rxapp.h"
#include "arx/sysvars.h"
#include "commands/cmd_fiber.h"
#include "host_internal.h"
#include "platform/codec.h"
#include "platform/hostapi.h"
#include "platform/runcheck.h"
#include "platform/session.h"
#include "platform/input_refill.h"
#include "platform/text.h"

#include <cerrno>
#include <cmath>
#include <cwctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <sstream>

namespace arv {
namespace host {
namespace {

struct Builtin {
  HostCommandFn fn;
  bool transparent;
};

// How a prompt of a command run from acedCommandS values is answered once
// those values are used up.
enum class RunMode {
  Values,  // wait (the fiber yields) for the next call's values
  User,    // the user (the script) answers, as at the command line
  Cancel   // Esc: the command is being ended
};

// The commands of one acedCommandS call made while a command runs. They run
// on their own fiber, so that a command still asking when the values run
// out can wait for the next call of the same caller.
struct CommandRun {
  std::unique_ptr<Fiber> fiber;  // runs the values' commands
  Fiber* owner = nullptr;        // the context that made the call (null: main)
  size_t level = 0;              // commands running when it was made
  RunMode mode = RunMode::Values;
  bool waiting = false;          // yielded at a prompt
  bool endsWithCaller = false;   // cancelled, not handed to the user, when the caller ends
  int rc = RTNORM;               // result of its last command
};

struct LineState {
  std::vector<RunningCommand> running;
  std::vector<std::unique_ptr<CommandRun>> runs;  // live runs, oldest first
  int dialogDepth = 0;
  int lispDepth = 0;
  int scriptDepth = 0;  // script files the SCRIPT command is running
  std::map<std::wstring, Builtin> builtins;   // upper-case bare name
  std::deque<std::wstring> pending;           // answers given with host_run_command
  bool fault = false;                         // a handler threw during this run
  int callDepth = 0;                          // acedCommandS calls made at the command level, running
  HostLineSource source = nullptr;            // more lines when the queue is dry
  HostInputFaults faults;                     // input not taken as written, since host_start
  // The answer the host is judging now, for the refusals it may earn.
  bool answerTyped = false;                   // typed (script, user), not a program's value
  std::wstring answer, answerPrompt;          // the answer and the prompt it answered
  bool answerRefused = false;                 // counted already (one count per answer)
};

// Records the answer the host judges next; typed says whether the
// script (or the user) gave it.
void judging(bool typed, const std::wstring& answer = std::wstring(), const std::wstring& prompt = std::wstring());

int setvarCommand(const std::wstring&);

LineState& St() {
  static LineState s = [] {
    LineState init;
    init.builtins[L"SETVAR"] = Builtin{setvarCommand, true};
    return init;
  }();
  return s;
}

void judging(bool typed, const std::wstring& answer, const std::wstring& prompt) {
  LineState& s = St();
  s.answerTyped = typed;
  s.answer = answer;
  size_t lead = prompt.find_first_not_of(L'\n');
  s.answerPrompt = lead == std::wstring::npos ? std::wstring() : prompt.substr(lead);
  for (wchar_t& c : s.answerPrompt)
    if (c == L'\n') c = L' ';  // named on one line
  s.answerRefused = false;
}

std::wstring bare(const std::wstring& name) {
  std::wstring n = name;
  while (!n.empty() && (n[0] == L'_' || n[0] == L'.' || n[0] == L'\'')) n.erase(0, 1);
  return upper(n);
}

// Writes a prompt so that it starts on a fresh line; inside a transparent
// command the host marks it with ">>".
void writePrompt(const std::wstring& prompt) {
  std::wstring p = prompt;
  size_t lead = p.find_first_not_of(L'\n');
  if (lead == std::wstring::npos) lead = p.size();
  std::wstring head = p.substr(0, lead), body = p.substr(lead);
  const std::wstring& t = transcript_text();
  if (head.empty() && !t.empty() && t.back() != L'\n') head = L"\n";
  bool nested = !St().running.empty() && St().running.back().transparent;
  transcript_write(head + (nested ? L">>" : L"") + body);
}

}  // namespace

void echo_transcript();

// Queues one more line from the line source when nothing is left; false
// when there is no source or it has ended.
static bool refill() {
  LineState& s = St();
  if (!input_exhausted()) return true;
  if (!s.source) return false;
  echo_transcript();  // the user sees the prompt before typing
  std::wstring line;
  if (!s.source(line)) return false;
  input_push_line(line);
  return true;
}

std::vector<RunningCommand>& running_commands() { return St().running; }

int cmdactive_bits() {
  const LineState& s = St();
  int bits = 0;
  for (const auto& c : s.running) bits |= c.transparent ? 2 : 1;
  // A script file run by the SCRIPT command (its lines are being read), or
  // one the host runs itself; lines queued by cadhost are a user typing.
  if (s.scriptDepth > 0 || input_in_script_file()) bits |= 4;
  if (s.dialogDepth > 0) bits |= 8;
  if (s.lispDepth > 0) bits |= 32;
  return bits;
}

void set_dialog_depth_delta(int delta) {
  St().dialogDepth += delta;
  if (St().dialogDepth < 0) St().dialogDepth = 0;
}

// A new session also starts with no input faults counted.
void reset_script_depth() {
  St().scriptDepth = 0;
  St().faults = HostInputFaults{};
}

void set_lisp_depth_delta(int delta) {
  St().lispDepth += delta;
  if (St().lispDepth < 0) St().lispDepth = 0;
}

}  // namespace host

using namespace host;

static int runNamed(const std::wstring& token, bool transparent, bool typed = false);

// The newest run made from the current context that waits at a prompt;
// null when none.
static CommandRun* waitingRun() {
  Fiber* cur = Fiber::current();
  auto& runs = St().runs;
  for (auto it = runs.rbegin(); it != runs.rend(); ++it)
    if ((*it)->owner == cur && (*it)->waiting) return it->get();
  return nullptr;
}

// The run whose fiber is running now; null on the main stack or another
// fiber.
static CommandRun* currentRun() {
  Fiber* cur = Fiber::current();
  if (!cur) return nullptr;
  for (auto& r : St().runs)
    if (r->fiber.get() == cur) return r.get();
  return nullptr;
}

static void dropRun(CommandRun* run) {
  auto& runs = St().runs;
  for (auto it = runs.begin(); it != runs.end(); ++it)
    if (it->get() == run) {
      runs.erase(it);
      return;
    }
}

// Lets a waiting run go on to its end, its prompts answered as mode says
// (the user's input or Esc); no values are left for it.
static void endRun(CommandRun* run, RunMode mode) {
  LineState& s = St();
  std::deque<std::wstring> saved;
  saved.swap(s.pending);
  run->mode = mode;
  run->fiber->resume();
  s.pending.swap(saved);
  dropRun(run);
}

// Ends every run the current context left waiting that was made while at
// least `level` commands ran: the caller is about to prompt, run something
// else, or end the command that made them.
static void endWaitingRuns(size_t level, RunMode mode) {
  while (CommandRun* r = waitingRun()) {
    if (r->level < level) break;
    endRun(r, mode);
  }
}

namespace host {
// True when the current caller left a command waiting for more values.
bool command_waiting() { return waitingRun() != nullptr; }

// True while a host command takes its answers from a program's values
// and CMDECHO is 0: the host then shows neither its prompts nor its echo.
bool program_echo_off() {
  CommandRun* run = currentRun();
  if (!run || run->mode != RunMode::Values) return false;
  SysVarValue v;
  return sysvar_get(L"CMDECHO", v) && v.i == 0;
}

bool program_values_used_up() {
  LineState& s = St();
  if (!s.pending.empty()) return false;
  CommandRun* run = currentRun();
  return run ? run->mode == RunMode::Values : s.callDepth > 0;
}

void answer_from_user() {
  if (CommandRun* run = currentRun(); run && run->mode == RunMode::Values && St().pending.empty())
    run->mode = RunMode::User;
}

void end_with_caller() {
  if (CommandRun* run = currentRun()) run->endsWithCaller = true;
}

void note_refused(const std::wstring& message) {
  LineState& s = St();
  if (!s.answerTyped || s.answerRefused) return;
  s.answerRefused = true;
  ++s.faults.refusedAnswers;
  if (s.faults.refused.size() < kMaxNamedRefusals) s.faults.refused.push_back({s.answer, s.answerPrompt, message});
}

// Ends (cancelled) every command left waiting by any caller: a drawing
// being closed or the session ending.
void cancel_waiting_commands() {
  while (!St().runs.empty()) {
    CommandRun* r = nullptr;
    for (auto& x : St().runs)
      if (x->waiting) r = x.get();
    if (!r) break;
    endRun(r, RunMode::Cancel);
  }
}
}  // namespace host

// Runs a module's command with the command state the host keeps for it.
static int runModuleCommand(AcEdCommand* cmd, bool transparent) {
  const std::wstring name = upper(bare(cmd->globalName()));
  St().running.push_back({name, transparent});
  size_t depth = St().running.size();
  const bool pickSet = !transparent && (cmd->commandFlags() & ACRX_CMD_USEPICKSET) != 0;
  host::pickfirst_command_begin(pickSet);
  int rc = RTNORM;
  try {
    cmd->run();
  } catch (const std::exception& e) {
    // (A host command it left waiting may be on top of the stack: name
    // the module's command itself.)
    transcript_write(L"\n*** fault in command " + name + L": " + widen(e.what()));
    St().fault = true;
    rc = RTERROR;
  } catch (...) {
    transcript_write(L"\n*** fault in command " + name);
    St().fault = true;
    rc = RTERROR;
  }
  // A host command the module left waiting now takes the user's input.
  endWaitingRuns(depth, RunMode::User);
  host::pickfirst_command_end(pickSet);
  St().running.pop_back();
  return rc;
}

static int runBuiltin(const std::wstring& name, const Builtin& b, bool transparent) {
  St().running.push_back({name, transparent});
  size_t depth = St().running.size();
  int rc = RTERROR;
  try {
    rc = b.fn(name);
  } catch (const std::exception& e) {
    transcript_write(L"\n*** fault in command " + name + L": " + widen(e.what()));
    St().fault = true;
  } catch (...) {
    transcript_write(L"\n*** fault in command " + name);
    St().fault = true;
  }
  endWaitingRuns(depth, RunMode::User);
  St().running.pop_back();
  return rc;
}

// The "Enter new value" dialogue of a system variable typed at a prompt.
static int sysvarPrompt(const std::wstring& name, bool ownEntry) {
  bool ro = false;
  int type = sysvar_type(name, &ro);
  SysVarValue v;
  sysvar_get(name, v);
  if (ro) {
    transcript_write(L"\n" + name + L" = " + sysvar_display(v) + L" (read only)");
    return RTNORM;
  }
  if (ownEntry) St().running.push_back({name, !St().running.empty()});
  int rc;
  while (true) {
    std::wstring answer;
    sysvar_get(name, v);
    rc = host_prompt(L"\nEnter new value for " + name + L" <" + sysvar_display(v) + L">: ", answer,
                     type == RTSTR);
    if (rc != RTNORM || answer.empty()) break;
    SysVarValue nv;
    std::wstring msg;
    if (!sysvar_parse(type, answer, nv)) {
      msg = (type == RTSHORT || type == RTLONG) ? L"Requires an integer value."
            : type == RTREAL                   ? L"Requires numeric value."
                                               : L"Requires two or three numbers separated by commas.";
    } else if (sysvar_set(name, nv, &msg) == RTNORM) {
      break;
    }
    transcript_write(L"\n" + msg);
    note_refused(msg);
  }
  if (ownEntry) St().running.pop_back();
  return rc;
}

namespace host {
namespace {
int setvarCommand(const std::wstring&) {
  std::wstring name;
  int rc = host_prompt(L"\nEnter variable name or [?]: ", name);
  if (rc != RTNORM || name.empty()) return rc;
  std::wstring n = upper(name);
  if (sysvar_type(n) == RTNONE) {
    transcript_write(L"\nUnknown variable name.  Type SETVAR ? for a list of variables.");
    return RTERROR;
  }
  return sysvarPrompt(n, false);
}
}  // namespace
}  // namespace host

// --- LISP at the command line ---

namespace {

// The line said after "Unknown command" while no module is loaded (set by
// the program running the session; it outlives sessions, as the program's
// options do).
std::wstring& noModuleHint() {
  static std::wstring hint;
  return hint;
}

// A datum read from a typed LISP expression.
struct Datum {
  enum Kind { Number, Real, String, Symbol, List, Call } kind = Symbol;
  long long n = 0;
  double r = 0;
  std::wstring text;          // string contents or symbol name
  std::vector<Datum> items;   // List / Call elements
  bool dotted = false;        // (a . b)
};

struct Reader {
  const std::wstring& s;
  size_t i = 0;
  std::wstring error;

  void skip() {
    while (i < s.size() && (s[i] == L' ' || s[i] == L'\t')) ++i;
  }

  bool atom(Datum& d) {
    size_t b = i;
    while (i < s.size() && s[i] != L' ' && s[i] != L'\t' && s[i] != L'(' && s[i] != L')' && s[i] != L'"' &&
           s[i] != L'\'')
      ++i;
    std::wstring t = s.substr(b, i - b);
    if (t.empty()) return false;
    std::string n = narrow(t);
    char* end = nullptr;
    long long v = std::strtoll(n.c_str(), &end, 10);
    if (end && *end == 0 && n.find_first_of("0123456789") != std::string::npos) {
      d.kind = Datum::Number;
      d.n = v;
      return true;
    }
    double r = std::strtod(n.c_str(), &end);
    if (end && *end == 0 && n.find_first_of("0123456789") != std::string::npos &&
        n.find_first_of("xXnN") == std::string::npos) {
      d.kind = Datum::Real;
      d.r = r;
      return true;
    }
    d.kind = Datum::Symbol;
    d.text = t;
    return true;
  }

  bool string(Datum& d) {
    ++i;  // opening quote
    d.kind = Datum::String;
    while (i < s.size() && s[i] != L'"') {
      wchar_t c = s[i++];
      if (c == L'\\' && i < s.size()) {
        wchar_t e = s[i++];
        c = e == L'n' ? L'\n' : e == L't' ? L'\t' : e == L'r' ? L'\r' : e == L'e' ? L'\x1b' : e;
      }
      d.text += c;
    }
    if (i >= s.size()) {
      error = L"malformed string on input";
      return false;
    }
    ++i;
    return true;
  }

  // One datum; `quoted` makes lists data rather than calls.
  bool read(Datum& d, bool quoted) {
    skip();
    if (i >= s.size()) {
      error = L"malformed list on input";
      return false;
    }
    if (s[i] == L'\'') {
      ++i;
      return read(d, true);
    }
    if (s[i] == L'"') return string(d);
    if (s[i] == L')') {
      error = L"extra right paren on input";
      return false;
    }
    if (s[i] != L'(') return atom(d);
    ++i;
    d.kind = quoted ? Datum::List : Datum::Call;
    while (true) {
      skip();
      if (i >= s.size()) {
        error = L"malformed list on input";
        return false;
      }
      if (s[i] == L')') {
        ++i;
        return true;
      }
      if (quoted && s[i] == L'.' && i + 1 < s.size() && (s[i + 1] == L' ' || s[i + 1] == L'\t')) {
        ++i;
        d.dotted = true;
        continue;
      }
      Datum item;
      if (!read(item, quoted)) return false;
      d.items.push_back(std::move(item));
    }
  }
};

void append(resbuf*& head, resbuf*& tail, resbuf* rb) {
  if (!rb) return;
  if (tail) tail->rbnext = rb; else head = rb;
  tail = rb;
  while (tail->rbnext) tail = tail->rbnext;
}

resbuf* evaluate(const Datum& d, std::wstring& error);

// A datum as ADS values: numbers as RTSHORT (RTLONG when larger) or RTREAL,
// a list of two or three reals as a point, other lists bracketed.
resbuf* toValues(const Datum& d, std::wstring& error) {
  switch (d.kind) {
    case Datum::Number: {
      if (d.n >= -32768 && d.n <= 32767) {
        resbuf* rb = acutNewRb(RTSHORT);
        rb->resval.rint = static_cast<short>(d.n);
        return rb;
      }
      resbuf* rb = acutNewRb(RTLONG);
      rb->resval.rlong = static_cast<int32_t>(d.n);
      return rb;
    }
    case Datum::Real: {
      resbuf* rb = acutNewRb(RTREAL);
      rb->resval.rreal = d.r;
      return rb;
    }
    case Datum::String: return acutBuildList(RTSTR, d.text.c_str(), 0);
    case Datum::Symbol: {
      std::wstring u = upper(d.text);
      if (u == L"NIL") return acutNewRb(RTNIL);
      if (u == L"T") return acutNewRb(RTT);
      return acutBuildList(RTSTR, d.text.c_str(), 0);
    }
    case Datum::Call: return evaluate(d, error);
    case Datum::List: {
      if (d.items.empty()) return acutNewRb(RTNIL);
      bool reals = !d.dotted && (d.items.size() == 2 || d.items.size() == 3);
      for (const auto& it : d.items) reals = reals && it.kind == Datum::Real;
      if (reals) {
        resbuf* rb = acutNewRb(d.items.size() == 2 ? RTPOINT : RT3DPOINT);
        for (size_t k = 0; k < d.items.size(); ++k) rb->resval.rpoint[k] = d.items[k].r;
        return rb;
      }
      resbuf* head = acutNewRb(RTLB);
      resbuf* tail = head;
      for (const auto& it : d.items) append(head, tail, toValues(it, error));
      append(head, tail, acutNewRb(d.dotted ? RTDOTE : RTLE));
      return head;
    }
  }
  return nullptr;
}

// Evaluates a call: the arguments are evaluated (a bare symbol gives its
// value), then the function runs. Null with an error for an unknown function.
resbuf* evaluate(const Datum& d, std::wstring& error) {
  if (d.kind == Datum::Symbol) {
    std::wstring u = upper(d.text);
    if (u == L"NIL") return acutNewRb(RTNIL);
    if (u == L"T") return acutNewRb(RTT);
    resbuf* v = nullptr;
    acedGetSym(d.text.c_str(), &v);
    return v;
  }
  if (d.kind != Datum::Call) return toValues(d, error);
  if (d.items.empty()) return acutNewRb(RTNIL);
  if (d.items[0].kind != Datum::Symbol) {
    std::wstring ignored;
    resbuf* head = toValues(d.items[0], ignored);
    error = L"bad function: " + lisp_format(head);
    acutRelRb(head);
    return nullptr;
  }
  const std::wstring& fname = d.items[0].text;
  resbuf* args = nullptr;
  resbuf* tail = nullptr;
  for (size_t k = 1; k < d.items.size() && error.empty(); ++k) {
    const Datum& a = d.items[k];
    resbuf* v = (a.kind == Datum::Symbol || a.kind == Datum::Call) ? evaluate(a, error) : toValues(a, error);
    if (!v && error.empty()) v = acutNewRb(RTNIL);
    append(args, tail, v);
  }
  if (!error.empty()) {
    acutRelRb(args);
    return nullptr;
  }
  if (!lisp_is_defined(fname)) {
    acutRelRb(args);
    error = L"no function definition: " + upper(fname);
    return nullptr;
  }
  resbuf* result = nullptr;
  bool isVoid = false;
  int rc = lisp_call(fname, args, &result, &isVoid);
  acutRelRb(args);
  if (rc != RTNORM) {
    acutRelRb(result);
    return acutNewRb(RTNIL);
  }
  if (isVoid) {
    acutRelRb(result);
    return acutNewRb(RTVOID);
  }
  return result ? result : acutNewRb(RTNIL);
}

}  // namespace

// Evaluates a typed LISP line and prints its result as the console does.
static void lispLine(const std::wstring& line) {
  Reader rd{line, 0, {}};
  Datum d;
  std::wstring error;
  if (!rd.read(d, false)) error = rd.error;
  rd.skip();
  if (error.empty() && rd.i < line.size()) error = L"extra cdrs in dotted pair on input";
  resbuf* r = error.empty() ? evaluate(d, error) : nullptr;
  if (!error.empty()) {
    transcript_write(L"\n; error: " + error);
  } else if (r && r->restype != RTVOID) {
    transcript_write(L"\n" + lisp_format(r));
  }
  acutRelRb(r);
}

// Runs a name typed at a prompt. Unknown names print the host's message;
// one the user typed (not a module's acedCommandS) is also counted, so the
// program that ran the input can tell the run did not go as written.
static int runNamed(const std::wstring& token, bool transparent, bool typed) {
  std::wstring name = bare(token);
  if (name.empty()) return RTERROR;
  bool builtinFirst = token.find(L'.') == 0 || token.find(L"_.") == 0 || token.find(L"'.") == 0;
  auto b = St().builtins.find(name);
  if (builtinFirst && b != St().builtins.end()) return runBuiltin(name, b->second, transparent);
  if (AcEdCommand* cmd = acedRegCmds()->lookupCmd(name.c_str())) {
    if (transparent && !(cmd->commandFlags() & ACRX_CMD_TRANSPARENT)) {
      transcript_write(L"\n** That command may not be invoked transparently **");
      note_refused(L"** That command may not be invoked transparently **");
      return RTERROR;
    }
    return runModuleCommand(cmd, transparent);
  }
  if (b != St().builtins.end()) {
    if (transparent && !b->second.transparent) {
      transcript_write(L"\n** That command may not be invoked transparently **");
      note_refused(L"** That command may not be invoked transparently **");
      return RTERROR;
    }
    return runBuiltin(name, b->second, transparent);
  }
  if (lisp_is_defined(L"C:" + name)) {
    St().running.push_back({name, transparent});
    size_t depth = St().running.size();
    resbuf* r = nullptr;
    bool isVoid = false;
    int rc = lisp_call(L"C:" + name, nullptr, &r, &isVoid);
    endWaitingRuns(depth, RunMode::User);
    if (rc == RTNORM && !isVoid && r) transcript_write(L"\n" + lisp_format(r));
    acutRelRb(r);
    St().running.pop_back();
    return rc;
  }
  if (sysvar_type(name) != RTNONE) return sysvarPrompt(name, true);
  transcript_write(L"\nUnknown command \"" + name + L"\".  Press F1 for help.");
  if (host::modules().empty() && !noModuleHint().empty()) transcript_write(L"\n" + noModuleHint());
  if (typed) ++St().faults.unknownCommands;
  return RTERROR;
}

// Handles an "@" line that reached a prompt (no dialog took it): "@key F1"
// is a key press for the window filters; anything else is reported.
static void strayDialogLine() {
  std::wstring line;
  if (!input_next_dialog_line(line)) return;
  std::wstring t = arv::trimmed(line);
  std::wstring u = upper(t);
  if (u.rfind(L"KEY ", 0) == 0) {
    std::wstring key = arv::trimmed(u.substr(4));
    if (key.size() >= 2 && key[0] == L'F') {
      int n = std::wcstol(key.c_str() + 1, nullptr, 10);
      if (n >= 1 && n <= 24) {
        transcript_write(L"<" + key + L">");
        deliver_key(VK_F1 + n - 1);
        return;
      }
    }
  }
  transcript_write(L"\n*** no dialog is open; script line ignored: @" + t);
  ++St().faults.strayDialogLines;
}

int host_prompt(const std::wstring& prompt, std::wstring& answer, bool blanks_allowed) {
  answer.clear();
  // A prompt of the caller itself: a command it left waiting first takes
  // the user's input to its end.
  endWaitingRuns(0, RunMode::User);
  bool show = true;
  while (true) {
    LineState& s = St();
    // A program's answer under CMDECHO 0 goes unseen, prompt and all.
    bool quiet = !s.pending.empty() && s.pending.front() != L"\\" && host::program_echo_off();
    if (show && !quiet) writePrompt(prompt);
    show = true;
    if (!s.pending.empty()) {
      std::wstring a = s.pending.front();
      s.pending.pop_front();
      // A single backslash is a pause: the user answers (the script).
      if (a != L"\\") {
        if (!quiet) transcript_write(a);
        answer = a;
        judging(false);
        return RTNORM;
      }
    } else if (CommandRun* run = currentRun(); run && run->mode == RunMode::Values) {
      // The call's values are used up: the command waits at this prompt
      // while the call returns, and goes on with the next call's values.
      run->waiting = true;
      Fiber::yield();
      run->waiting = false;
      if (run->mode == RunMode::Values) {
        show = false;
        continue;
      }
      if (run->endsWithCaller && run->mode == RunMode::User) {
        transcript_write(L"*Cancel*");
        return RTCAN;
      }
    }
    if (CommandRun* run = currentRun(); run && run->mode == RunMode::Cancel && s.pending.empty()) {
      transcript_write(L"*Cancel*");
      return RTCAN;
    }
    refill();
    std::wstring peek;
    if (input_at_line_start() && input_peek_line(peek)) {
      // Dialog actions are words ("@ok", "@key F1"); "@5,0", "@10<45" and a
      // lone "@" are relative points that answer the prompt.
      std::wstring t = arv::trimmed(peek);
      if (t.size() > 1 && t[0] == L'@' && std::iswalpha(t[1])) {
        strayDialogLine();
        continue;
      }
    }
    Answer a = input_next_answer(blanks_allowed);
    if (a.kind == AnswerKind::Cancel) {
      transcript_write(L"*Cancel*");
      return RTCAN;
    }
    judging(true, a.text, prompt);
    if (!blanks_allowed && a.text.size() > 1 && a.text[0] == L'\'') {
      transcript_write(a.text);
      std::wstring outer = s.running.empty() ? std::wstring() : s.running.back().name;
      runNamed(a.text, true, true);
      if (!outer.empty()) transcript_write(L"\nResuming " + outer + L" command.");
      continue;
    }
    transcript_write(a.text);
    answer = a.text;
    return RTNORM;
  }
}

int host_run_command(const std::wstring& name, const std::vector<std::wstring>& answers) {
  endWaitingRuns(0, RunMode::User);
  LineState& s = St();
  judging(false);
  std::deque<std::wstring> saved;
  saved.swap(s.pending);
  s.pending.assign(answers.begin(), answers.end());
  bool transparent = !s.running.empty() && !name.empty() && name[0] == L'\'';
  int rc = runNamed(name, transparent);
  s.pending.swap(saved);
  return rc;
}

// Runs the commands of the pending values: the first names a command, the
// following ones answer its prompts; values left when it ends start the
// next command (empty ones are Enter at the command prompt and do nothing).
// A command that fails or is cancelled ends the run: the values it left
// are dropped, never run as new commands. The result of the last command.
static int runPending() {
  LineState& s = St();
  int rc = RTNORM;
  while (!s.pending.empty()) {
    std::wstring name = s.pending.front();
    s.pending.pop_front();
    if (name.empty()) continue;
    bool transparent = !s.running.empty() && name[0] == L'\'';
    rc = runNamed(name, transparent);
    if (rc != RTNORM) break;
  }
  return rc;
}

namespace host {
// Runs one or more commands from a token sequence (acedCommandS). Made
// while a command runs (a module's), the commands run on a fiber: when the
// tokens run out with a command still asking, the call returns RTNORM and
// the command waits (CMDACTIVE and CMDNAMES show it); the caller's next
// call hands it its tokens. Made at the command level (no command
// running), the user answers what the tokens leave, as at the command
// line. RTERROR at once for an unknown command.
int run_command_tokens(const std::vector<std::wstring>& tokens) {
  LineState& s = St();
  judging(false);
  CommandRun* run = waitingRun();
  std::deque<std::wstring> saved;
  saved.swap(s.pending);
  s.pending.assign(tokens.begin(), tokens.end());
  int rc;
  if (!run && s.running.empty()) {
    ++s.callDepth;
    rc = runPending();
    --s.callDepth;
  } else {
    if (!run) {
      auto owned = std::make_unique<CommandRun>();
      owned->owner = Fiber::current();
      owned->level = s.running.size();
      CommandRun* r = owned.get();
      try {
        owned->fiber = std::make_unique<Fiber>([r] {
          int result = RTERROR;
          try {
            result = runPending();
          } catch (...) {
          }
          r->rc = result;
        });
      } catch (const std::bad_alloc&) {
        s.pending.swap(saved);
        return RTERROR;  // no stack for the commands: nothing ran
      }
      s.runs.push_back(std::move(owned));
      run = r;
    }
    run->mode = RunMode::Values;
    bool ended = run->fiber->resume();
    rc = ended ? run->rc : RTNORM;
    if (ended) dropRun(run);
  }
  s.pending.swap(saved);
  return rc;
}
}  // namespace host

void host_register_command(const std::wstring& name, HostCommandFn fn, bool transparent) {
  std::wstring n = bare(name);
  if (n.empty()) return;
  if (!fn) {
    St().builtins.erase(n);
    return;
  }
  St().builtins[n] = Builtin{fn, transparent};
}

bool host_is_command(const std::wstring& name) {
  std::wstring n = bare(name);
  return St().builtins.count(n) || acedRegCmds()->lookupCmd(n.c_str()) || lisp_is_defined(L"C:" + n);
}

void host_set_line_source(HostLineSource source) {
  St().source = source;
  // A dialog reads its "@" lines from the same source as the prompts.
  input_set_refill(source ? refill : nullptr);
}

HostInputFaults host_input_faults() { return St().faults; }

void host_dialog_begin() { set_dialog_depth_delta(1); }
void host_dialog_end() { set_dialog_depth_delta(-1); }

void host_script_begin() { ++St().scriptDepth; }
void host_script_end() {
  if (St().scriptDepth > 0) --St().scriptDepth;
}

bool host_run_queue() {
  LineState& s = St();
  s.fault = false;
  while ((!input_exhausted() || s.source) && !host_quit_pending()) {
    writePrompt(L"\nCommand: ");
    if (!refill()) break;
    std::wstring peek;
    if (input_at_line_start() && input_peek_line(peek)) {
      std::wstring t = arv::trimmed(peek);
      if (!t.empty() && t[0] == L'@') {
        strayDialogLine();
        echo_transcript();
        continue;
      }
      // Entities picked at the empty prompt make the pick-first selection.
      if (!t.empty() && t[0] == L'#') {
        input_next_answer(true);
        transcript_write(t);
        judging(true, t, L"Command: ");
        if (!host::pickfirst_select(t)) {
          transcript_write(L"\n*Invalid selection*");
          note_refused(L"*Invalid selection*");
        }
        echo_transcript();
        continue;
      }
      if (!t.empty() && (t[0] == L'(' || t[0] == L'!')) {
        input_next_answer(true);  // the whole line is the expression
        judging(false);
        transcript_write(t);
        if (t[0] == L'(') {
          lispLine(t);
        } else {
          resbuf* v = nullptr;
          acedGetSym(t.substr(1).c_str(), &v);
          transcript_write(L"\n" + lisp_format(v));
          acutRelRb(v);
        }
        echo_transcript();
        continue;
      }
    }
    Answer a = input_next_answer(false);
    if (a.kind == AnswerKind::Cancel) {
      if (!a.exhausted) transcript_write(L"*Cancel*");
      echo_transcript();
      continue;
    }
    transcript_write(a.text);
    // Enter at the command prompt does nothing here (the host would repeat
    // the last command); scripts name every command they run.
    judging(true, a.text, L"Command: ");
    if (!a.text.empty()) runNamed(a.text, false, true);
    echo_transcript();
  }
  transcript_write(L"\n");
  echo_transcript();
  return !s.fault;
}

bool host_run_script(const std::wstring& text) {
  input_push_text(text);
  return host_run_queue();
}

void host_set_no_module_hint(const std::wstring& hint) { noModuleHint() = hint; }

bool host_read_script_file(const std::string& native_path, std::wstring& text, std::wstring* error) {
  std::ifstream in(native_path, std::ios::binary);
  if (!in) {
    if (error) *error = L"Cannot open the script file " + widen(native_path) + L": " + file_error_reason(errno);
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  text = decode_script(ss.str());
  return true;
}

bool host_run_script_file(const std::string& native_path, std::wstring* error) {
  std::wstring text;
  return host_read_script_file(native_path, text, error) && host_run_script(text);
}

std::wstring decode_script(std::string bytes) {
  // Scripts are UTF-8 when they say so (a byte order mark) or when every
  // byte sequence is valid UTF-8; anything else was written in the Windows
  // code page (older scripts, Notepad's "ANSI"), where "\xD8" is "Ø".
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return utf8_decode(bytes.substr(3));
  std::wstring text = utf8_decode(bytes);
  // Valid UTF-8 decodes and encodes back to the same bytes; an invalid
  // sequence comes back as U+FFFD's bytes instead.
  return utf8_encode(text) == bytes ? text : cp1252_decode(bytes);
}

}  // namespace arv
