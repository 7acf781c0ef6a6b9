// Helpers of the scenario tests that run the cadhost program: the test
// environment and the files a run leaves behind.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "arv_test_support.h"

namespace scenario {

using arvtest::env;
using arvtest::slurp;

// Runs an example script of the checkout in cadhost with the installed
// module, in dir, on the example drawing (under examples/drawings), saving
// to dir/save and writing dir/transcript.txt. The shell's result (0 when
// cadhost ended normally); its output is in dir/stdout.txt.
inline int run_example(const std::filesystem::path& dir, const std::string& drawing,
                       const std::string& script, const std::string& save) {
  std::filesystem::path src = env("ARV_SOURCE");
  std::filesystem::path module = std::filesystem::path(env("ARV_APPDIR")) / "x64" / "BEWEX.ARX";
  return arvtest::run_cadhost(dir, "--module '" + module.string() + "' --open '" +
                                         (src / "examples/drawings" / drawing).string() + "' --script '" +
                                         (src / "examples" / script).string() + "' --save '" + (dir / save).string() +
                                         "' --transcript '" + (dir / "transcript.txt").string() + "'",
                              (dir / "stdout.txt").string());
}

// Runs cadhost in dir with the module of the installation copy in
// dir/Arvelon on the script (written to dir/test.scr), saving dir/out.dxf
// and writing dir/transcript.txt and dir/stdout.txt. The exit status (0
// also means no leaks: the program runs under the sanitizers).
inline int run_host(const std::filesystem::path& dir, const std::string& script) {
  std::ofstream(dir / "test.scr") << script;
  return arvtest::run_cadhost(dir, "--module '" + (dir / "Arvelon" / "x64" / "BEWEX.ARX").string() +
                                         "' --script test.scr --save '" + (dir / "out.dxf").string() +
                                         "' --transcript '" + (dir / "transcript.txt").string() + "'",
                              (dir / "stdout.txt").string());
}

// Runs an example script that writes files beside its drawing, as its
// comment tells a user to: the example drawing (under examples/drawings)
// copied into dir and opened from there, cadhost started in dir with the
// installed module, writing dir/transcript.txt. The shell's result (0 when
// cadhost ended normally); its output is in dir/stdout.txt.
inline int run_example_in_copy(const std::filesystem::path& dir, const std::string& drawing,
                               const std::string& script) {
  std::filesystem::path src = env("ARV_SOURCE");
  std::filesystem::copy_file(src / "examples/drawings" / drawing, dir / drawing);
  std::filesystem::path module = std::filesystem::path(env("ARV_APPDIR")) / "x64" / "BEWEX.ARX";
  return arvtest::run_cadhost(dir, "--module '" + module.string() + "' --open '" + (dir / drawing).string() +
                                         "' --script '" + (src / "examples" / script).string() +
                                         "' --transcript '" + (dir / "transcript.txt").string() + "'",
                              (dir / "stdout.txt").string());
}

// The text one page of a PDF holds (poppler's pdftotext; page 0: every
// page), or with tool "pdfinfo" its document information; "" when the
// tool cannot run.
inline std::string pdf_tool(const std::filesystem::path& pdf, const std::string& tool, int page = 0) {
  std::string cmd = tool + (page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "") + " '" +
                    pdf.string() + "'" + (tool == "pdftotext" ? " -" : "") + " 2>&1";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Runs the Python program with the system Python (where Debian's ezdxf
// lives) on the file; its output goes to dir/read.txt. The shell's result.
inline int run_reader(const std::filesystem::path& dir, const char* program,
                      const std::filesystem::path& file) {
  std::filesystem::path py = dir / "read.py";
  std::ofstream(py) << program;
  std::string read = "/usr/bin/python3 '" + py.string() + "' '" + file.string() + "' > '" +
                     (dir / "read.txt").string() + "' 2>&1";
  return std::system(read.c_str());
}

}  // namespace scenario
