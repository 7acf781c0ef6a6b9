// The README's examples as a newcomer runs them: every command of its
// example list, in the README's order, each in a folder of its own with a
// copy of the examples, on one installation of their own; then all of them
// once more on the same installation. Each run must end with status 0, and
// the second round must save the same drawings and write the same files as
// the first: an example that leaves a setting changed, or a file in the
// installation that its next run trips over, shows up here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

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

// Runs one README command in `dir` as scripts/run runs it: cadhost with
// both modules of the installation, the options as written and the last
// word as the script; the clock fixed, so that dates repeat. The status.
int runExample(const Example& ex, const fs::path& dir, const fs::path& installation) {
  std::istringstream words(ex.command.substr(std::string("scripts/run ").size()));
  std::vector<std::string> args;
  for (std::string w; words >> w;) args.push_back(w);
  std::string cmd = "cd '" + dir.string() + "' && '" + env("ARV_BUILD") + "/bin/cadhost' --quiet" +
                    " --clock '2025-03-14 09:30' --transcript transcript.txt";
  for (const char* m : {"BEWEX", "GILDRUM"})
    cmd += " --module '" + (installation / "x64" / (std::string(m) + ".ARX")).string() + "'";
  for (size_t i = 0; i + 1 < args.size(); ++i) cmd += " '" + args[i] + "'";
  cmd += " --script '" + args.back() + "' > cadhost.out 2>&1";
  int rc = std::system(cmd.c_str());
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

  // Both rounds run in the same folders (a drawing's name and folder are
  // part of what it stores); the first round's results are moved aside.
  std::vector<std::map<std::string, std::string>> first(examples.size());
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < examples.size(); ++i) {
      const Example& ex = examples[i];
      fs::path dir = root / "run" / (std::to_string(100 + i).substr(1) + "-" + ex.name);
      fs::remove_all(dir);
      fs::create_directories(dir);
      fs::copy(source / "examples", dir / "examples", fs::copy_options::recursive);
      fs::remove_all(dir / "examples" / "tests");
      int rc = runExample(ex, dir, installation);
      EXPECT_EQ(rc, 0) << "round " << round + 1 << ": " << ex.command << "\n" << slurp(dir / "cadhost.out");
      std::map<std::string, std::string> files = filesBelow(dir);
      if (round == 0) {
        first[i] = std::move(files);
        continue;
      }
      for (const auto& [name, bytes] : first[i]) {
        auto it = files.find(name);
        if (it == files.end()) {
          ADD_FAILURE() << ex.command << ": the second run did not write " << name;
        } else if (it->second != bytes) {
          ADD_FAILURE() << ex.command << ": " << name << " differs in the second run";
        }
      }
      for (const auto& [name, bytes] : files)
        if (!first[i].count(name)) ADD_FAILURE() << ex.command << ": only the second run wrote " << name;
    }
  }
  if (HasFailure()) std::fprintf(stderr, "The runs are kept in %s\n", root.c_str());
  else fs::remove_all(root);
}

}  // namespace
