// The host session: documents and the document manager, the session's start
// and end with the application messages in the host's order, opening and
// saving drawings, and the session's small ADS services (printing, alerts,
// the support-file search, the main window).
//
// Documents are kept in opening order; one is current. Each gets a serial
// number that is never reused in the run, so state keyed by the document
// never outlives it, whatever address its drawing gets.
#include "arx/acedads.h"
#include "arx/docman.h"
#include "arx/rxapp.h"
#include "arx/sysvars.h"
#include "host_internal.h"
#include "platform/codec.h"
#include "platform/dochost.h"
#include "platform/hostapi.h"
#include "platform/paths.h"
#include "platform/session.h"
#include "platform/wfmt.h"
#include "win32/winuser.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <memory>

struct AcApDocument::Impl {
  arv::host::Document* doc;  // the session's record
};

// Builds the faces the document manager hands out.
struct ArvDocAccess {
  static AcApDocument* make(arv::host::Document* d) {
    AcApDocument* f = new AcApDocument();
    f->impl_ = new AcApDocument::Impl{d};
    return f;
  }
  static void destroy(AcApDocument* f) {
    delete f->impl_;
    delete f;
  }
  static arv::host::Document* doc(const AcApDocument* f) { return f && f->impl_ ? f->impl_->doc : nullptr; }
};

namespace arv {
namespace host {
namespace {

struct Session {
  bool running = false;
  std::vector<std::unique_ptr<Document>> docs;  // opening order
  Document* current = nullptr;
  uint64_t nextSerial = 1;     // never reset within the process
  int newDrawings = 0;         // for "DrawingN.dwg"
  std::string appdir;
  std::vector<std::string> support;
  bool echo = false;
  size_t echoed = 0;           // transcript characters copied to stdout
  char appDrive = 0;           // letter mapped to the installation tree, 0 none
};

Session& S() {
  static Session s;
  return s;
}

}  // namespace

std::wstring upper(const std::wstring& s) {
  std::wstring r = s;
  for (auto& c : r) c = static_cast<wchar_t>(std::towupper(c));
  return r;
}

bool iequals(const std::wstring& a, const std::wstring& b) { return upper(a) == upper(b); }

std::wstring widen(const std::string& s) { return utf8_decode(s); }
std::string narrow(const std::wstring& s) { return utf8_encode(s); }

std::wstring windows_path(const std::string& native) { return native_to_windows(native); }

std::string native_path(const std::wstring& name) {
  if (name.empty()) return std::string();
  return windows_to_native(name);
}

std::string current_folder() {
  char buf[4096];
  if (!getcwd(buf, sizeof buf)) return ".";
  return buf;
}

bool file_exists(const std::string& native) {
  struct stat st;
  return !native.empty() && ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Document* current_document() { return S().current; }

std::vector<SysVarValue>& current_drawing_vars() {
  Document* d = S().current;
  return d ? d->vars : no_document_vars();
}

std::vector<SysVarValue>* document_vars_by_db(AcDbDatabase* db) {
  if (!db) return nullptr;
  for (auto& d : S().docs)
    if (d->db == db) return &d->vars;
  return nullptr;
}

// Copies the new part of the transcript to standard output (cadhost's echo).
void echo_transcript() {
  Session& s = S();
  if (!s.echo) return;
  const std::wstring& t = transcript_text();
  if (t.size() < s.echoed) s.echoed = 0;
  if (t.size() == s.echoed) return;
  std::string u = narrow(t.substr(s.echoed));
  std::fwrite(u.data(), 1, u.size(), stdout);
  std::fflush(stdout);
  s.echoed = t.size();
}

}  // namespace host

using host::Document;
using host::S;
using host::Session;

// --- Documents ---

static void setNames(Document* d, const std::string& native) {
  d->native = native;
  d->fileName = full_windows_path(host::windows_path(native));
  size_t p = d->fileName.find_last_of(L"\\/");
  d->title = p == std::wstring::npos ? d->fileName : d->fileName.substr(p + 1);
}

// Makes a document current and tells the modules it is loaded.
static AcApDocument* addDocument(AcDbDatabase* db, const std::string& native, bool titled) {
  auto d = std::make_unique<Document>();
  d->serial = S().nextSerial++;
  d->db = db;
  if (titled) {
    setNames(d.get(), native);
  } else {
    setNames(d.get(), host::current_folder() + "/Drawing" + std::to_string(++S().newDrawings) + ".dwg");
    d->native.clear();
  }
  d->titled = titled;
  if (!db || !host::take_reading_vars(db, d->vars)) d->vars = host::sysvar_drawing_defaults();
  d->face = ArvDocAccess::make(d.get());
  Document* raw = d.get();
  S().docs.push_back(std::move(d));
  S().current = raw;
  // A drawing saved in a layout opens in its paper space.
  SysVarValue tile;
  if (sysvar_get(L"TILEMODE", tile) && tile.i == 0) {
    SysVarValue paper;
    paper.type = RTSHORT;
    paper.i = 1;
    sysvar_set_internal(L"CVPORT", paper);
  }
  host::send_message_all(AcRx::kLoadDwgMsg);
  return raw->face;
}

AcApDocument* host_new_drawing() { return addDocument(db_create_new(), "", false); }

AcApDocument* host_adopt_drawing(AcDbDatabase* db, const std::string& native_path) {
  return addDocument(db, native_path, !native_path.empty());
}

AcApDocument* host_open_drawing(const std::string& native_path, std::wstring* error) {
  std::wstring err;
  AcDbDatabase* db = db_read_dxf(native_path, err);
  if (!db) {
    if (error) *error = err.empty() ? L"Cannot open " + host::widen(native_path) : err;
    return nullptr;
  }
  return addDocument(db, native_path, true);
}

bool host_save_drawing(const std::string& native_path, std::wstring* error) {
  Document* d = S().current;
  if (!d || !d->db) {
    if (error) *error = L"No drawing is open.";
    return false;
  }
  host::send_message_all(AcRx::kSaveMsg);
  std::wstring err;
  if (!db_write_dxf(d->db, native_path, err)) {
    if (error) *error = err.empty() ? L"Cannot save " + host::widen(native_path) : err;
    return false;
  }
  setNames(d, native_path);
  d->titled = true;
  return true;
}

bool host_close_drawing(AcApDocument* face) {
  // A host command a module left waiting ends with the drawing.
  host::cancel_waiting_commands();
  Session& s = S();
  Document* d = face ? ArvDocAccess::doc(face) : s.current;
  auto it = std::find_if(s.docs.begin(), s.docs.end(), [&](const auto& p) { return p.get() == d; });
  if (!d || it == s.docs.end()) return false;
  // The modules free their per-drawing state while the drawing is current.
  Document* was = s.current;
  s.current = d;
  host::send_message_all(AcRx::kUnloadDwgMsg);
  s.current = (was == d) ? nullptr : was;
  AcDbDatabase* db = d->db;
  ArvDocAccess::destroy(d->face);
  s.docs.erase(it);
  if (!s.current && !s.docs.empty()) s.current = s.docs.back().get();
  db_destroy(db);
  return true;
}

AcDbDatabase* current_database() { return S().current ? S().current->db : nullptr; }

uint64_t current_document_serial() { return S().current ? S().current->serial : 0; }

uint64_t document_serial_of(const AcDbDatabase* db) {
  if (!db) return 0;
  for (auto& d : S().docs)
    if (d->db == db) return d->serial;
  return 0;
}

// --- Session ---

static std::string defaultAppdir() {
  if (const char* e = std::getenv("ARV_APPDIR"); e && *e) return e;
  // Beside the program: build/bin/cadhost -> build/Arvelon.
  std::string exe = host::program_path();
  size_t p = exe.find_last_of('/');
  std::string bin = p == std::string::npos ? "." : exe.substr(0, p);
  size_t q = bin.find_last_of('/');
  std::string up = q == std::string::npos ? "." : bin.substr(0, q);
  return up + "/Arvelon";
}

void host_start(const HostOptions& options) {
  if (S().running) host_end();
  Session& s = S();
  s.running = true;
  s.newDrawings = 0;
  host_quit_clear();
  s.appdir = options.appdir.empty() ? defaultAppdir() : options.appdir;
  while (s.appdir.size() > 1 && s.appdir.back() == '/') s.appdir.pop_back();
  s.support = options.support;
  // The installation may stand on a drive of its own (a network drive F:);
  // the previous session's mapping goes first.
  if (s.appDrive) arv::set_drive_folder(static_cast<wchar_t>(s.appDrive), "");
  s.appDrive = 0;
  if (options.appDrive && arv::set_drive_folder(static_cast<wchar_t>(options.appDrive), s.appdir))
    s.appDrive = options.appDrive;
  s.echo = options.echo;
  s.echoed = transcript_text().size();
  host::sysvar_reset_session();
  host::lisp_reset();
  host::filters_reset();
  host::running_commands().clear();
  host::reset_script_depth();
}

void host_end() {
  Session& s = S();
  if (!s.running) return;
  host::cancel_waiting_commands();
  host::send_message_all(AcRx::kEndMsg);
  while (!s.docs.empty()) host_close_drawing(s.docs.back()->face);
  // Newest first; a module's own unload may take others with it.
  while (!host::modules().empty()) host_unload_module(host::modules().back()->handle);
  const std::wstring& t = transcript_text();
  if (!t.empty() && t.back() != L'\n') transcript_write(L"\n");
  host::echo_transcript();
  host::lisp_reset();
  host::filters_reset();
  s.running = false;
}

bool host_running() { return S().running; }

std::string host_appdir() {
  if (S().appdir.empty()) S().appdir = defaultAppdir();
  return S().appdir;
}

void host_add_support_folder(const std::string& native) { S().support.push_back(native); }

std::string host_support_folder() {
  // The folder "Support" beside this library, as the host keeps its own
  // support files beside its program.
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&host_support_folder), &info) || !info.dli_fname) return "Support";
  std::string lib = info.dli_fname;
  size_t p = lib.find_last_of('/');
  return (p == std::string::npos ? std::string(".") : lib.substr(0, p)) + "/Support";
}

}  // namespace arv

// --- Document manager ---

const ACHAR* AcApDocument::fileName() const { return ArvDocAccess::doc(this)->fileName.c_str(); }
const ACHAR* AcApDocument::docTitle() const { return ArvDocAccess::doc(this)->title.c_str(); }
AcDbDatabase* AcApDocument::database() const { return ArvDocAccess::doc(this)->db; }
uint64_t AcApDocument::serial() const { return ArvDocAccess::doc(this)->serial; }
bool AcApDocument::isTitled() const { return ArvDocAccess::doc(this)->titled; }

AcApDocument* AcApDocManager::curDocument() const {
  return arv::host::S().current ? arv::host::S().current->face : nullptr;
}

int AcApDocManager::documentCount() const { return static_cast<int>(arv::host::S().docs.size()); }

AcApDocument* AcApDocManager::document(int index) const {
  auto& docs = arv::host::S().docs;
  if (index < 0 || index >= static_cast<int>(docs.size())) return nullptr;
  return docs[index]->face;
}

AcApDocument* AcApDocManager::document(const AcDbDatabase* db) const {
  if (!db) return nullptr;
  for (auto& d : arv::host::S().docs)
    if (d->db == db) return d->face;
  return nullptr;
}

bool AcApDocManager::setCurDocument(AcApDocument* doc) {
  arv::host::Document* d = ArvDocAccess::doc(doc);
  for (auto& p : arv::host::S().docs)
    if (p.get() == d) {
      arv::host::S().current = d;
      return true;
    }
  return false;
}

AcApDocManager* acDocManagerPtr() {
  static AcApDocManager m;
  return &m;
}

// --- ADS services of the session ---

int acutPrintf(const ACHAR* format, ...) {
  if (!format) return RTNORM;
  va_list ap;
  va_start(ap, format);
  std::wstring text = arv_vformat(format, ap);
  va_end(ap);
  arv::transcript_write(text);
  return RTNORM;
}

int acedPrompt(const ACHAR* text) {
  if (!text) return RTERROR;
  arv::transcript_write(text);
  return RTNORM;
}

int acedAlert(const ACHAR* text) {
  // The host's alert is a message box with an OK button, answered like any
  // other box ("@ok"; without an answer it closes as Esc closes it).
  MessageBoxW(adsw_acadMainWnd(), text ? text : L"", L"AutoCAD Message", MB_OK | MB_ICONEXCLAMATION);
  return RTNORM;
}

HWND adsw_acadMainWnd() {
  static int mainWindow;
  return reinterpret_cast<HWND>(&mainWindow);
}

int acedFindFile(const ACHAR* name, ACHAR* result, size_t len) {
  using namespace arv;
  if (!name || !*name || !result || len == 0) return RTERROR;
  result[0] = 0;
  std::wstring n = name;
  auto found = [&](const std::string& native) {
    if (!host::file_exists(native)) return false;
    std::wstring w = host::windows_path(native);
    if (w.size() >= len) return false;   // a cut name would name another file
    std::wcsncpy(result, w.c_str(), len - 1);
    result[len - 1] = 0;
    return true;
  };
  // Block drawings are DXF files in this installation: a drawing asked for
  // by the host's name "X.DWG" is found as "X.dxf" where no "X.DWG" lies
  // beside it, the way readDwgFile reads it.
  std::wstring ext = n.size() > 4 ? n.substr(n.size() - 4) : std::wstring();
  for (auto& c : ext) c = wchar_t(std::towupper(c));
  const bool drawing = ext == L".DWG";
  auto found_drawing = [&](const std::wstring& windows) {
    if (found(host::native_path(windows))) return true;
    return drawing && found(host::native_path(windows.substr(0, windows.size() - 4) + L".dxf"));
  };
  bool absolute = (n.size() > 1 && n[1] == L':') || n[0] == L'\\' || n[0] == L'/';
  if (absolute) return found_drawing(n) ? RTNORM : RTERROR;
  std::vector<std::wstring> folders;
  folders.push_back(current_windows_folder());
  if (host::Document* d = host::current_document(); d && d->titled) {
    size_t p = d->fileName.find_last_of(L"\\/");
    if (p != std::wstring::npos) folders.push_back(d->fileName.substr(0, p));
  }
  folders.push_back(host::windows_path(host_appdir()));
  for (const auto& s : host::S().support) folders.push_back(host::windows_path(s));
  folders.push_back(host::windows_path(host_support_folder()));
  for (const auto& f : folders) {
    std::wstring full = f;
    if (!full.empty() && full.back() != L'\\') full += L'\\';
    if (found_drawing(full + n)) return RTNORM;
  }
  return RTERROR;
}
