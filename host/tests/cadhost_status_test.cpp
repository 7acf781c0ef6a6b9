// cadhost's exit status and its messages about the files and folders named
// on its command line: a run that did not go as written must not look like
// one that did, and a file error names the file and the system's reason.
#include "host_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

struct Outcome {
  int status;       // cadhost's exit status
  std::string err;  // what it wrote to standard error
  std::string out;  // and to standard output
};

// Runs cadhost in dir with the arguments (a shell's words).
Outcome cadhost(const std::string& dir, const std::string& args) {
  std::string cmd = "cd " + dir + " && " + HostSession::buildDir() + "/bin/cadhost " + args + " >out.txt 2>err.txt";
  int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(dir + "/err.txt"), slurp(dir + "/out.txt")};
}

class CadhostStatus : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = "/tmp/arv_cadhost_status_" + std::to_string(getpid());
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir + "/sub").c_str()), 0);
    std::ofstream(dir + "/ok.scr") << "LINE 0,0 10,0\n\nLINE 0,0\n";  // ends at a prompt: cancelled, normal
    std::ofstream(dir + "/typo.scr") << "LINE 0,0 10,0\n\nLIEN 0,0 5,5\n";
    std::ofstream(dir + "/stray.scr") << "@key F1\n@ok\nLINE 0,0 10,0\n\n";
    // Run twice in one folder, the second WBLOCK meets the replace
    // question and its "*" is no answer to it.
    std::ofstream(dir + "/twice.scr") << "WBLOCK\ngeschreven\n*\nLINE 0,0 10,0\n\nWBLOCK\ngeschreven\n*\n";
    std::ofstream(dir + "/setvar.scr") << "LUPREC\ntwee\n3\n";
    std::ofstream(dir + "/bad.dxf") << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnotanumber\n";
  }
  void TearDown() override {
    if (std::system(("rm -rf " + dir).c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir;
  }
  std::string dir;
};

// Each way a run can go, with its status and what stderr says.
TEST_F(CadhostStatus, SaysWhetherTheRunWentAsWritten) {
  struct Case {
    const char* args;
    int status;
    const char* says;  // a part of stderr ("" for a quiet run)
  } cases[] = {
      {"--quiet --script ok.scr --save out.dxf", 0, ""},
      {"--quiet --script typo.scr --save out.dxf", 5, "3 unknown command name(s), 0 dialog line(s)"},
      {"--quiet --script stray.scr", 5, "0 unknown command name(s), 1 dialog line(s) without a dialog"},
      {"--quiet --script twice.scr", 5,
       "0 unknown command name(s), 0 dialog line(s) without a dialog, 1 refused answer(s)\n"
       "cadhost:   refused \"*\" at \"Do you want to replace it? <N> \": Invalid option keyword.\n"},
      // Refused, then asked again and answered: still not as written.
      {"--quiet --script setvar.scr", 5,
       "1 refused answer(s)\ncadhost:   refused \"twee\" at \"Enter new value for LUPREC <4>: \": Requires an integer value."},
      {"--quiet --script nothere.scr", 3, "Cannot open the script file nothere.scr: no such file or directory"},
      {"--quiet --open nothere.dxf --script ok.scr", 3,
       "Cannot open the drawing file nothere.dxf: no such file or directory"},
      {"--quiet --open bad.dxf --script ok.scr", 3, "Cannot read the drawing file bad.dxf: Invalid DXF file, line"},
      {"--quiet --script ok.scr --save nofolder/out.dxf", 3,
       "cannot save the drawing to nofolder/out.dxf: no such file or directory"},
      {"--quiet --script ok.scr --save sub", 3, "cannot save the drawing to sub: is a directory"},
      {"--quiet --script ok.scr --transcript nofolder/t.txt", 3,
       "cannot write the transcript nofolder/t.txt: no such file or directory"},
      {"--quiet --module nothere.arx --script ok.scr", 4, "Module not found: nothere.arx"},
      {"--quiet --root nofolder --script ok.scr", 2, "the --root folder nofolder does not exist"},
      {"--quiet --app-drive 7 --script ok.scr", 2, "not a drive letter"},
      {"--bogus", 2, "cadhost --help explains each option"},
  };
  for (const Case& c : cases) {
    std::remove((dir + "/out.dxf").c_str());
    Outcome r = cadhost(dir, c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    if (*c.says) EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    else EXPECT_EQ(r.err, "") << c.args;
  }
}

// A drawing that cannot be saved where asked is refused before anything
// runs: no transcript, no drawing, nothing of the script done.
TEST_F(CadhostStatus, RefusesAnUnwritableSaveBeforeTheScriptRuns) {
  Outcome r = cadhost(dir, "--script ok.scr --transcript t.txt --save nofolder/out.dxf");
  EXPECT_EQ(r.status, 3);
  EXPECT_FALSE(exists(dir + "/t.txt"));
  EXPECT_EQ(r.out.find("LINE"), std::string::npos) << r.out;
}

// A script that cannot be opened is said before any module loads, so no
// module's start-up output shows; without --module an unknown command says
// that no module is loaded, with one it does not.
TEST_F(CadhostStatus, ScriptCheckedFirstAndAMissingModuleSaid) {
  const std::string module = "--module " + HostSession::testModulePath();
  Outcome r = cadhost(dir, module + " --script nothere.scr");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("Cannot open the script file nothere.scr"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("HOSTTEST"), std::string::npos) << r.out;
  std::ofstream(dir + "/module.scr") << "qvwstaafins\n";
  r = cadhost(dir, "--script module.scr");
  EXPECT_EQ(r.status, 5);
  EXPECT_NE(r.out.find("Unknown command \"QVWSTAAFINS\".  Press F1 for help.\nNo module is loaded"),
            std::string::npos)
      << r.out;
  r = cadhost(dir, module + " --script module.scr");
  EXPECT_EQ(r.status, 5);
  EXPECT_NE(r.out.find("Unknown command \"QVWSTAAFINS\""), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("No module is loaded"), std::string::npos) << r.out;
}

// --help explains every option, and the exit statuses.
TEST_F(CadhostStatus, HelpExplainsEachOption) {
  Outcome r = cadhost(dir, "--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\nExit status: 0"), std::string::npos) << r.out;
  for (const char* o : {"--module", "--open", "--script", "--save", "--transcript", "--root", "--registry",
                        "--clock", "--print-dir", "--app-drive", "--quiet"}) {
    EXPECT_NE(r.out.find(std::string("\n  ") + o), std::string::npos) << o << " has no line of its own";
  }
}

}  // namespace
