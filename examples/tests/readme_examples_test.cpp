// The README's examples as a newcomer runs them: every command of its
// example list, in the README's order, each in a folder of its own with a
// copy of the examples, on one installation of their own; then all of them
// once more in the same folders on the same installation. Each run must end
// with status 0, and the second round must save the same drawings and write
// the same files as the first: an example that leaves a setting changed, or
// a file in its folder or the installation that its next run trips over
// (a project file that remembers, a drawing to be replaced), shows up here.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "arv_test_support.h"

namespace fs = std::filesystem;

namespace {

using arvtest::env;
using arvtest::slurp;

struct Example {
  std::string command;  // as the README writes it, from "scripts/run" on
  std::string name;     // the script's name without its folder
};

// The commands of the README's example list: the first `...` span of each
// item, which must start with "scripts/run" (a span may run over lines).
std::vector<Example> readmeExamples(std::string* problem) {
  std::string readme = slurp(fs::path(env("ARV_SOURCE")) / "README.md");
  size_t from = readme.find("\nExamples");
  size_t to = readme.find("\n## ", from == std::string::npos ? 0 : from);
  if (from == std::string::npos) {
    *problem = "README.md has no example list";
    return {};
  }
  std::string list = readme.substr(from, to == std::string::npos ? std::string::npos : to - from);
  std::vector<Example> out;
  size_t at = 0;
  while ((at = list.find("\n- `", at)) != std::string::npos) {
    size_t open = at + 4;
    size_t close = list.find('`', open);
    std::string cmd = list.substr(open, close - open);
    for (char& c : cmd)
      if (c == '\n') c = ' ';
    while (cmd.find("  ") != std::string::npos) cmd.replace(cmd.find("  "), 2, " ");
    at = close;
    if (cmd.rfind("scripts/run ", 0) != 0) {
      *problem += "an example item does not start with a scripts/run command: " + cmd + "\n";
      continue;
    }
    std::string script = cmd.substr(cmd.find_last_of(' ') + 1);
    out.push_back({cmd, fs::path(script).stem().string()});
  }
  return out;
}

// Every file below dir (its path from dir) with its bytes.
std::map<std::string, std::string> filesBelow(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = slurp(e.path());
  return files;
}

// How often `what` occurs in `text`.
int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Runs one README command in `dir` as scripts/run runs it: cadhost with
// both modules of the installation, the options as written and the last
// word as the script; the clock fixed, so that dates repeat. The status.
int runExample(const Example& ex, const fs::path& dir, const fs::path& installation) {
  std::istringstream words(ex.command.substr(std::string("scripts/run ").size()));
  std::vector<std::string> args;
  for (std::string w; words >> w;) args.push_back(w);
  std::string options = "--quiet --clock '2025-03-14 09:30' --transcript transcript.txt";
  for (const char* m : {"BEWEX", "GILDRUM"})
    options += " --module '" + (installation / "x64" / (std::string(m) + ".ARX")).string() + "'";
  for (size_t i = 0; i + 1 < args.size(); ++i) options += " '" + args[i] + "'";
  options += " --script '" + args.back() + "'";
  int rc = arvtest::run_cadhost(dir, options, "cadhost.out");
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : 128;
}

TEST(ReadmeExamples, EachRunsTwiceInOrderWithTheSameResult) {
  std::string problem;
  std::vector<Example> examples = readmeExamples(&problem);
  EXPECT_EQ(problem, "");
  ASSERT_GT(examples.size(), 30u);

  char tmpl[] = "/tmp/arv_readme_examples_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path root = tmpl;
  const fs::path installation = root / "Arvelon";
  fs::copy(env("ARV_APPDIR"), installation, fs::copy_options::recursive);
  const fs::path source = env("ARV_SOURCE");

  // The second round runs in the folders of the first, on what the first
  // left there (project files, production files, drawings), as a user runs
  // an example again; a copy of each folder after the first round is kept
  // in first/. cadhost.out is the test's own capture of cadhost's output.
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < examples.size(); ++i) {
      const Example& ex = examples[i];
      const std::string folder = std::to_string(100 + i).substr(1) + "-" + ex.name;
      const fs::path dir = root / "run" / folder;
      if (round == 0) {
        fs::create_directories(dir);
        fs::copy(source / "examples", dir / "examples", fs::copy_options::recursive);
        fs::remove_all(dir / "examples" / "tests");
      }
      int rc = runExample(ex, dir, installation);
      EXPECT_EQ(rc, 0) << "round " << round + 1 << ": " << ex.command << "\n" << slurp(dir / "cadhost.out");
      fs::remove(dir / "cadhost.out");
      if (round == 0) {
        fs::create_directories(root / "first" / folder);
        fs::copy(dir, root / "first" / folder, fs::copy_options::recursive);
        continue;
      }
      // Dialogs open with the values a user chose last (kept in the
      // installation's settings, as on a real one), and the transcript shows
      // them; what must repeat is what the example saves and writes. A
      // printed file is never overwritten: the second run's "NAME (2).pdf"
      // must hold what the first run's "NAME.pdf" holds.
      std::map<std::string, std::string> before = filesBelow(root / "first" / folder);
      std::map<std::string, std::string> after = filesBelow(dir);
      // An answer the host refuses in the second run only (a question the
      // first run was not asked, such as whether to replace a file) means
      // the script did not run as written.
      for (const char* refusal : {"Invalid option keyword.", "Requires ", "Point or option keyword required"})
        EXPECT_EQ(occurrences(after["transcript.txt"], refusal), occurrences(before["transcript.txt"], refusal))
            << ex.command << ": \"" << refusal << "\" in the second run";
      before.erase("transcript.txt");
      after.erase("transcript.txt");
      for (const auto& [name, bytes] : before) {
        auto it = after.find(name);
        if (it == after.end()) ADD_FAILURE() << ex.command << ": the second run removed " << name;
        else if (it->second != bytes) ADD_FAILURE() << ex.command << ": " << name << " differs in the second run";
      }
      for (const auto& [name, bytes] : after) {
        if (before.count(name)) continue;
        const size_t second = name.rfind(" (2).pdf");
        auto first = second == std::string::npos || second + 8 != name.size()
                         ? before.end()
                         : before.find(name.substr(0, second) + ".pdf");
        if (first == before.end()) ADD_FAILURE() << ex.command << ": only the second run wrote " << name;
        else if (first->second != bytes) ADD_FAILURE() << ex.command << ": " << name << " differs from " << first->first;
      }
    }
  }
  if (HasFailure()) std::fprintf(stderr, "The runs are kept in %s\n", root.c_str());
  else fs::remove_all(root);
}

// The installation a module is loaded from is the one that stands on the
// drive: a copy of it elsewhere is a local installation (C:) unless
// --app-drive puts it on a network drive. The drafting module shows where
// it loads its dialog file from and, when local, writes down that it is no
// network installation.
TEST(ReadmeExamples, ACopiedInstallationIsLocalUnlessPutOnANetworkDrive) {
  char tmpl[] = "/tmp/arv_installation_drive_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path root = tmpl;
  std::ofstream(root / "empty.scr") << "\n";
  for (const char* drive : {"", "F"}) {
    const fs::path copy = root / (std::string("inst") + drive);
    fs::copy(env("ARV_APPDIR"), copy, fs::copy_options::recursive);
    ASSERT_EQ(arvtest::run_cadhost(root, "--module '" + (copy / "x64" / "GILDRUM.ARX").string() + "' --script empty.scr" +
                                             (*drive ? std::string(" --app-drive ") + drive : std::string()),
                                   "out.txt"),
              0)
        << slurp(root / "out.txt");
    std::string out = slurp(root / "out.txt");
    std::string dcl = std::string("Loading dialog-box ") + (*drive ? drive : "C") + ":\\GILDRUM.DCL";
    EXPECT_NE(out.find(dcl), std::string::npos) << out;
    if (!*drive) {
      EXPECT_NE(slurp(copy / "GILDRUM.INI").find("NetwerkInstallatie=0"), std::string::npos);
    }
  }
  fs::remove_all(root);
}

// scripts/run as the README tells it: --help shows its use and runs
// nothing; a run whose build is stamped newer than everything in the
// checkout neither checks the packages nor configures nor builds, and
// starts cadhost at once; a stamp older than the checkout does all three.
// The build folder is a stand-in whose cadhost and tools only write down
// that they ran.
TEST(ReadmeExamples, RunChecksAndBuildsOnlyWhatChanged) {
  char tmpl[] = "/tmp/arv_run_stamp_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path root = tmpl, build = root / "build", tools = root / "tools";
  fs::create_directories(build / "bin");
  fs::create_directories(build / "Arvelon" / "x64");
  fs::create_directories(tools);
  auto tool = [](const fs::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
  };
  tool(build / "bin" / "cadhost", "echo \"cadhost $*\"");
  // Every outside tool the checks would run is written down and refused.
  for (const char* t : {"cmake", "dpkg-query", "apt-get", "sudo"})
    tool(tools / t, std::string("echo ") + t + " >>'" + (root / "ran.txt").string() + "'; exit 1");
  const std::string script = "'" + env("ARV_SOURCE") + "/scripts/run'";
  const std::string environment = "PATH='" + tools.string() + ":/usr/bin:/bin' ARV_RUN_BUILD='" + build.string() +
                                  "' ARV_RUN_INSTALLATION='" + (root / "inst").string() + "'";
  auto run = [&](const std::string& args) {
    const std::string cmd = "cd '" + root.string() + "' && " + environment + " " + script + " " + args +
                            " >out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  };

  EXPECT_EQ(run("--help"), 0);
  EXPECT_NE(slurp(root / "out.txt").find("usage: scripts/run"), std::string::npos) << slurp(root / "out.txt");
  EXPECT_FALSE(fs::exists(root / "ran.txt")) << slurp(root / "ran.txt");

  std::ofstream(build / ".run-stamp") << "";
  fs::last_write_time(build / ".run-stamp", fs::file_time_type::clock::now() + std::chrono::hours(1));
  EXPECT_EQ(run("--quiet x.scr"), 0) << slurp(root / "out.txt");
  EXPECT_NE(slurp(root / "out.txt").find("cadhost --quiet --script x.scr"), std::string::npos)
      << slurp(root / "out.txt");
  EXPECT_FALSE(fs::exists(root / "ran.txt")) << slurp(root / "ran.txt");

  fs::last_write_time(build / ".run-stamp", fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 40));
  EXPECT_NE(run("--quiet x.scr"), 0);
  EXPECT_TRUE(fs::exists(root / "ran.txt"));
  fs::remove_all(root);
}

}  // namespace
