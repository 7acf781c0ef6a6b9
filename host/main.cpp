// cadhost: the stand-in host program. It reads its options, then drives one
// host session (platform/hostapi.h): opens or makes the drawing, loads the
// modules, runs the script (or standard input), saves, and ends the session.
//
//   cadhost [--module NAME_OR_PATH]... [--open IN.dxf] [--script FILE.scr]
//           [--save OUT.dxf] [--transcript FILE] [--root DIR]
//           [--registry FILE] [--clock "YYYY-MM-DD HH:MM"] [--print-dir DIR]
//           [--app-drive LETTER] [--quiet]
//
// --clock fixes the host's clock at that local time, so that dates and
// times in the drawing and the transcript repeat from run to run.
// --print-dir is the folder printed jobs are written to as PDF files (the
// current folder when not given).
//
// Exit status: 0 when the script ran to its end or QUIT ended the run (then
// nothing is saved); 1 for a fault of the host
// (a drawing that cannot be opened or saved, a module that cannot be loaded,
// a command handler that failed); 2 for a usage error.
#include "platform/clock.h"
#include "platform/codec.h"
#include "platform/hostapi.h"
#include "platform/paths.h"
#include "platform/session.h"
#include "win32/gdi.h"
#include "win32/registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

void usage(FILE* to) {
  std::fprintf(to,
               "usage: cadhost [--module NAME_OR_PATH]... [--open IN.dxf] [--script FILE.scr]\n"
               "               [--save OUT.dxf] [--transcript FILE] [--root DIR]\n"
               "               [--registry FILE] [--clock \"YYYY-MM-DD HH:MM\"] [--print-dir DIR]\n"
               "               [--app-drive LETTER] [--quiet]\n");
}

void report(const std::wstring& msg) { std::fprintf(stderr, "cadhost: %s\n", arv::utf8_encode(msg).c_str()); }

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
  std::string open, script, save, transcript, root, registry, clock, appDrive, printDir = ".";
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
      usage(stdout);
      return 0;
    } else ok = false;
    if (!ok) {
      std::fprintf(stderr, "cadhost: bad option or missing value: %s\n", a.c_str());
      usage(stderr);
      return 2;
    }
  }

  if (!clock.empty() && !arv::clock_use_fixed(arv::utf8_decode(clock))) {
    std::fprintf(stderr, "cadhost: not a time: %s\n", clock.c_str());
    return 2;
  }
  if (!root.empty()) arv::set_drive_root(root);
  // "F" or "F:": the installation tree is drive F:, as on a network share.
  if (!appDrive.empty()) {
    char d = appDrive[0];
    bool letter = (d >= 'A' && d <= 'Y') || (d >= 'a' && d <= 'y');
    if (!letter || appDrive.size() > 2 || (appDrive.size() == 2 && appDrive[1] != ':')) {
      std::fprintf(stderr, "cadhost: not a drive letter (A to Y): %s\n", appDrive.c_str());
      return 2;
    }
  }
  arv::gdi_set_print_folder(printDir);
  if (!transcript.empty() && !arv::transcript_set_file(transcript)) {
    std::fprintf(stderr, "cadhost: cannot write transcript %s\n", transcript.c_str());
    return 2;
  }
  if (!registry.empty()) {
    // A file that does not exist yet starts an empty registry, written at the end.
    std::wstring rerr;
    if (!arv::registry_load(registry, &rerr)) {
      std::fprintf(stderr, "cadhost: cannot read registry %s: %s\n", registry.c_str(),
                   arv::utf8_encode(rerr).c_str());
      return 2;
    }
  }

  arv::HostOptions options;
  options.echo = !quiet;
  if (!appDrive.empty()) options.appDrive = appDrive[0];
  arv::host_start(options);
  int status = 0;

  std::wstring err;
  if (!open.empty()) {
    if (!arv::host_open_drawing(open, &err)) {
      report(err);
      arv::host_end();
      return 1;
    }
  } else {
    arv::host_new_drawing();
  }
  for (const auto& m : modules) {
    if (!arv::host_load_module(m, &err)) {
      report(err);
      arv::host_end();
      return 1;
    }
  }

  bool ran;
  if (!script.empty()) {
    ran = arv::host_run_script_file(script, &err);
    if (!ran && !err.empty()) {
      report(err);
      arv::host_end();
      return 2;
    }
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
  if (!ran) status = 1;

  // QUIT ends the run without saving (its answer to the discard question was Yes).
  if (arv::host_quit_pending()) {
    status = 0;
  } else if (!save.empty() && !arv::host_save_drawing(save, &err)) {
    report(err);
    status = 1;
  }
  arv::host_end();
  if (!registry.empty() && !arv::registry_save(registry)) {
    std::fprintf(stderr, "cadhost: cannot write registry %s\n", registry.c_str());
    status = 1;
  }
  arv::transcript_set_file("");
  return status;
}
