// cadhost: the stand-in host program. It reads its options, then drives one
// host session (platform/hostapi.h): opens or makes the drawing, loads the
// modules, runs the script (or standard input), saves, and ends the session.
// `cadhost --help` explains the options (see helpText below).
//
// Exit status, so that a script run from another program or a test can
// tell a run that went as written from one that did not (the first of
// these that happened counts):
//   0  the script ran to its end as written (a prompt cancelled because the
//      script ended is how scripts end), or QUIT ended it (nothing saved);
//   1  a command handler failed (a fault of the host or a module);
//   2  usage: an unknown option, a missing or bad value, a --root folder
//      that does not exist;
//   3  a file named on the command line could not be opened, read or
//      written (--open, --script, --save, --transcript, --registry);
//   4  a module could not be loaded;
//   5  the script held a command name the host did not know, a dialog line
//      ("@...") that found no dialog, or an answer the host refused.
#include "platform/clock.h"
#include "platform/codec.h"
#include "platform/hostapi.h"
#include "platform/paths.h"
#include "platform/runcheck.h"
#include "platform/session.h"
#include "win32/gdi.h"
#include "win32/registry.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kUsageText =
    "usage: cadhost [--module NAME_OR_PATH]... [--open IN.dxf] [--script FILE.scr]\n"
    "               [--save OUT.dxf] [--transcript FILE] [--root DIR]\n"
    "               [--registry FILE] [--clock \"YYYY-MM-DD HH:MM\"] [--print-dir DIR]\n"
    "               [--app-drive LETTER] [--quiet]\n";

const char* const kHelp =
    "\n"
    "  --module NAME_OR_PATH  load a module: the path of its .ARX file, or its\n"
    "                     application name (BEWEX) looked up in the installation's\n"
    "                     x64 folder. The folder above x64 of the first module path\n"
    "                     is the installation the session works on. Repeatable.\n"
    "  --open IN.dxf      open this drawing instead of a new one (Drawing1.dwg).\n"
    "  --script FILE.scr  run this host script; without it the lines are read\n"
    "                     from standard input.\n"
    "  --save OUT.dxf     save the drawing here when the script has ended. Its\n"
    "                     folder must exist and be writable, or nothing runs.\n"
    "  --transcript FILE  write what the user would see (prompts, answers, dialogs).\n"
    "  --root DIR         the existing folder under which drive letters live\n"
    "                     (C:\\ is DIR/c); default the current folder. Z:\\ is /.\n"
    "  --registry FILE    load the host's registry from this text file and save it\n"
    "                     back at the end (a missing file starts an empty one).\n"
    "  --clock \"YYYY-MM-DD HH:MM\"  fix the clock, so dates repeat between runs.\n"
    "  --print-dir DIR    folder printed jobs are written to as PDF files\n"
    "                     (default the current folder).\n"
    "  --app-drive LETTER the drive the installation stands on: C (the default)\n"
    "                     is a local installation, F to Y a network share, Z the\n"
    "                     installation where it lies in the native tree.\n"
    "  --quiet            do not copy the transcript to standard output.\n"
    "  --help             show this text.\n"
    "\n"
    "Exit status: 0 the script ran as written (or QUIT ended it); 1 a command\n"
    "failed inside the host; 2 a usage error; 3 a file on the command line\n"
    "could not be opened, read or written; 4 a module could not be loaded;\n"
    "5 the script named an unknown command, drove a dialog that was not open, or\n"
    "gave an answer the host refused.\n";

enum ExitStatus { kOk = 0, kFault = 1, kUsageError = 2, kFileError = 3, kModuleError = 4, kInputError = 5 };

void report(const std::wstring& msg) { std::fprintf(stderr, "cadhost: %s\n", arv::utf8_encode(msg).c_str()); }

std::string reason(int err) { return arv::utf8_encode(arv::file_error_reason(err)); }

bool isFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether the drawing can be saved at `path`, checked before the script
// runs so that a long run is not wasted: its folder exists and may be
// written, and an existing file there is no folder and may be replaced.
// The system's reason otherwise.
bool canSaveAt(const std::string& path, std::string& why) {
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  if (!isFolder(folder)) {
    why = reason(::access(folder.c_str(), F_OK) == 0 ? ENOTDIR : ENOENT);
    return false;
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    why = reason(errno);
    return false;
  }
  if (isFolder(path)) {
    why = reason(EISDIR);
    return false;
  }
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
    why = reason(errno);
    return false;
  }
  return true;
}

// The installation a module path lies in: the folder above its x64 folder
// (".../Arvelon/x64/BEWEX.ARX" gives ".../Arvelon"); empty for an
// application name or a module outside an x64 folder.
std::string installationOf(const std::string& module) {
  if (module.find_first_of("/\\") == std::string::npos) return std::string();
  bool windows = module.find('\\') != std::string::npos || (module.size() > 1 && module[1] == ':');
  std::string native = windows ? arv::windows_to_native(arv::utf8_decode(module)) : module;
  char real[4096];
  if (!::realpath(native.c_str(), real)) return std::string();
  std::string r = real;
  size_t file = r.find_last_of('/');
  if (file == std::string::npos || file == 0) return std::string();
  size_t dir = r.find_last_of('/', file - 1);
  if (dir == std::string::npos) return std::string();
  std::string x64 = r.substr(dir + 1, file - dir - 1);
  if (x64.size() != 3 || std::tolower(x64[0]) != 'x' || x64.compare(1, 2, "64") != 0) return std::string();
  return dir == 0 ? "/" : r.substr(0, dir);
}

// Puts the heap on transparent huge pages. Opening a large drawing fills
// tens of megabytes of records; on 4 KB pages every page costs a fault,
// about half the time of the open. The C library takes the setting only at
// its start, so the program starts itself once more with it in the
// environment (GLIBC_TUNABLES, kept by child programs). Not under the
// sanitizers, whose allocator does not read it; where the restart fails the
// program runs on as it is.
void heap_on_huge_pages(char** argv) {
#if !defined(__SANITIZE_ADDRESS__)
  const char* t = std::getenv("GLIBC_TUNABLES");
  if (t && std::strstr(t, "glibc.malloc.hugetlb")) return;
  std::string v = t && *t ? std::string(t) + ":glibc.malloc.hugetlb=1" : std::string("glibc.malloc.hugetlb=1");
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return;
  self[n] = 0;
  if (setenv("GLIBC_TUNABLES", v.c_str(), 1) != 0) return;
  execv(self, argv);
#else
  (void)argv;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  heap_on_huge_pages(argv);
  std::vector<std::string> modules;
  std::string open, script, save, transcript, root, registry, clock, appDrive = "C", printDir = ".";
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    bool ok = true;
    if (a == "--module") {
      std::string m;
      ok = value(m);
      if (ok) modules.push_back(m);
    } else if (a == "--open") ok = value(open);
    else if (a == "--script") ok = value(script);
    else if (a == "--save") ok = value(save);
    else if (a == "--transcript") ok = value(transcript);
    else if (a == "--root") ok = value(root);
    else if (a == "--registry") ok = value(registry);
    else if (a == "--clock") ok = value(clock);
    else if (a == "--print-dir") ok = value(printDir);
    else if (a == "--app-drive") ok = value(appDrive);
    else if (a == "--quiet") quiet = true;
    else if (a == "--help" || a == "-h") {
      std::fputs(kUsageText, stdout);
      std::fputs(kHelp, stdout);
      return kOk;
    } else ok = false;
    if (!ok) {
      std::fprintf(stderr, "cadhost: bad option or missing value: %s\n", a.c_str());
      std::fputs(kUsageText, stderr);
      std::fputs("(cadhost --help explains each option)\n", stderr);
      return kUsageError;
    }
  }

  if (!clock.empty() && !arv::clock_use_fixed(arv::utf8_decode(clock))) {
    std::fprintf(stderr, "cadhost: not a time: %s\n", clock.c_str());
    return kUsageError;
  }
  if (!root.empty()) {
    if (!isFolder(root)) {
      std::fprintf(stderr, "cadhost: the --root folder %s does not exist\n", root.c_str());
      return kUsageError;
    }
    arv::set_drive_root(root);
  }
  // "F" or "F:": the installation stands on drive F:, as on a network
  // share; "Z" leaves it where it lies in the native tree (Z: is /).
  const char d = appDrive.empty() ? 0 : appDrive[0];
  bool letter = (d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z');
  if (!letter || appDrive.size() > 2 || (appDrive.size() == 2 && appDrive[1] != ':')) {
    std::fprintf(stderr, "cadhost: not a drive letter (A to Z): %s\n", appDrive.c_str());
    return kUsageError;
  }
  if (!save.empty()) {
    std::string why;
    if (!canSaveAt(save, why)) {
      std::fprintf(stderr, "cadhost: cannot save the drawing to %s: %s\n", save.c_str(), why.c_str());
      return kFileError;
    }
  }
  arv::gdi_set_print_folder(printDir);
  if (!transcript.empty() && !arv::transcript_set_file(transcript)) {
    std::fprintf(stderr, "cadhost: cannot write the transcript %s: %s\n", transcript.c_str(), reason(errno).c_str());
    return kFileError;
  }
  if (!registry.empty()) {
    // A file that does not exist yet starts an empty registry, written at the end.
    std::wstring rerr;
    if (!arv::registry_load(registry, &rerr)) {
      std::fprintf(stderr, "cadhost: cannot read the registry %s: %s\n", registry.c_str(),
                   arv::utf8_encode(rerr).c_str());
      return kFileError;
    }
  }

  // The script is read before anything starts: a name that cannot be
  // opened is said at once, not after the modules loaded and showed their
  // start-up boxes.
  std::wstring scriptText, err;
  if (!script.empty() && !arv::host_read_script_file(script, scriptText, &err)) {
    report(err);
    return kFileError;
  }

  arv::HostOptions options;
  options.echo = !quiet;
  if (modules.empty())
    arv::host_set_no_module_hint(L"No module is loaded: the commands of Arvelon's modules are known once cadhost "
                                 L"loads them (--module BEWEX, --module GILDRUM).");
  // The session works on the installation its modules come from, and that
  // installation is what stands on the drive (a copied installation is as
  // local or as networked as the one it was copied from).
  for (const auto& m : modules) {
    options.appdir = installationOf(m);
    if (!options.appdir.empty()) break;
  }
  if (std::toupper(d) != 'Z') options.appDrive = static_cast<char>(std::toupper(d));
  arv::host_start(options);
  int status = kOk;
  auto fail = [&](int code) {
    if (status == kOk) status = code;
  };

  if (!open.empty()) {
    if (!arv::host_open_drawing(open, &err)) {
      report(err);
      arv::host_end();
      return kFileError;
    }
  } else {
    arv::host_new_drawing();
  }
  for (const auto& m : modules) {
    if (!arv::host_load_module(m, &err)) {
      report(err);
      arv::host_end();
      return kModuleError;
    }
  }

  bool ran;
  if (!script.empty()) {
    ran = arv::host_run_script(scriptText);
  } else {
    // By hand: every prompt that finds nothing queued reads the next line.
    arv::host_set_line_source([](std::wstring& out) {
      std::string line;
      if (!std::getline(std::cin, line)) return false;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out = arv::decode_script(line);  // each line as a script file is read
      return true;
    });
    ran = arv::host_run_queue();
    arv::host_set_line_source(nullptr);
  }
  if (!ran) fail(kFault);
  const arv::HostInputFaults faults = arv::host_input_faults();
  if (faults.unknownCommands || faults.strayDialogLines || faults.refusedAnswers) {
    std::fprintf(stderr,
                 "cadhost: the script did not run as written: %d unknown command name(s), %d dialog line(s) without a "
                 "dialog, %d refused answer(s)\n",
                 faults.unknownCommands, faults.strayDialogLines, faults.refusedAnswers);
    // Each refused answer by what was typed, where, and the host's reply.
    for (const arv::RefusedAnswer& r : faults.refused)
      report(L"  refused \"" + r.answer + L"\" at \"" + r.prompt + L"\"" + (r.message.empty() ? L"" : L": " + r.message));
    if (faults.refusedAnswers > static_cast<int>(faults.refused.size()))
      std::fprintf(stderr, "cadhost:   and %d more\n", faults.refusedAnswers - static_cast<int>(faults.refused.size()));
    fail(kInputError);
  }

  // QUIT ends the run without saving (its answer to the discard question was Yes).
  if (!arv::host_quit_pending() && !save.empty() && !arv::host_save_drawing(save, &err)) {
    report(err);
    fail(kFileError);
  }
  arv::host_end();
  if (!registry.empty() && !arv::registry_save(registry)) {
    std::fprintf(stderr, "cadhost: cannot write the registry %s: %s\n", registry.c_str(), reason(errno).c_str());
    fail(kFileError);
  }
  arv::transcript_set_file("");
  return status;
}
