// The whole road of a module through the host: load, application messages in
// order, command and LISP registration, running them from a script, module
// handles and names, the F1 filter, unload; and the cadhost program once.
#include "arx/acedads.h"
#include "arx/docman.h"
#include "arx/rxapp.h"
#include "host_fixture.h"
#include "platform/hostapi.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The messages HOSTTEST announced, in order ("1 3 ..."), from a transcript.
std::string messages(const std::wstring& t) {
  std::string out;
  const std::wstring tag = L"[HOSTTEST ";
  for (size_t p = t.find(tag); p != std::wstring::npos; p = t.find(tag, p + 1)) {
    if (!out.empty()) out += ' ';
    size_t e = t.find(L']', p);
    for (size_t k = p + tag.size(); k < e; ++k) out += static_cast<char>(t[k]);
  }
  return out;
}

class ModuleRoad : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    std::wstring err;
    handle = arv::host_load_module(testModulePath(), &err);
    ASSERT_NE(handle, nullptr) << std::string(err.begin(), err.end());
  }
  HINSTANCE handle = nullptr;
};

TEST_F(ModuleRoad, LoadSendsInitThenLoadDwgAndRegisters) {
  EXPECT_EQ(messages(fresh()), "1 3");
  AcEdCommand* cmd = acedRegCmds()->lookupCmd(L"_.HTShow");
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(cmd->functionCode(), 3);
  EXPECT_STREQ(cmd->groupName(), L"HOSTTEST");
  // A second load of the same file is refused.
  std::wstring err;
  EXPECT_EQ(arv::host_load_module(testModulePath(), &err), nullptr);
  EXPECT_TRUE(has(err, L"already loaded"));
}

TEST_F(ModuleRoad, CommandAndLispRunFromScript) {
  fresh();
  ASSERT_TRUE(arv::host_run_script(L"htshow\n(ht:add 1 2)\n(HT:ADD 1 2.5)\n(ht:echo \"a b\" '(1 2) nil 70000)\n"
                                   L"(ht:add \"x\")\n(ht:missing 1)\n"));
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"Command: htshow\nHTSHOW code 3 names HTSHOW")) << std::string(t.begin(), t.end());
  EXPECT_TRUE(has(t, L"Command: (ht:add 1 2)\n3\n"));
  EXPECT_TRUE(has(t, L"(HT:ADD 1 2.5)\n3.5\n"));
  // kInvkSubrMsg road: the function without a registered handler.
  EXPECT_TRUE(has(t, L"[HOSTTEST 5]\n(\"a b\" (1 2) nil 70000)"));
  EXPECT_TRUE(has(t, L"ht:add takes numbers\nnil"));
  EXPECT_TRUE(has(t, L"; error: no function definition: HT:MISSING"));
}

TEST_F(ModuleRoad, InvokeCallsModuleFunctionsAndRefusesAbsentOnes) {
  resbuf* args = acutBuildList(RTSTR, L"ht:add", RTSHORT, 4, RTREAL, 0.5, 0);
  resbuf* result = nullptr;
  ASSERT_EQ(acedInvoke(args, &result), RTNORM);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->restype, RTREAL);
  EXPECT_DOUBLE_EQ(result->resval.rreal, 4.5);
  acutRelRb(result);
  acutRelRb(args);
  args = acutBuildList(RTSTR, L"nothere", 0);
  EXPECT_EQ(acedInvoke(args, &result), RTERROR);
  EXPECT_EQ(result, nullptr);
  acutRelRb(args);
  EXPECT_EQ(acedGetFunCode(), RTERROR);  // nothing runs now
}

TEST_F(ModuleRoad, PromptsTransparentCommandsAndCancel) {
  fresh();
  arv::host_run_script(L"htask 'httrans hello\nhtask\n");
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"Enter a word: 'httrans\nHTTRANS names HTASK'HTTRANS active 3\nResuming HTASK command.\n"
                     L"Enter a word: hello\nGot <hello>"))
      << std::string(t.begin(), t.end());
  // The queue ran out at the second prompt: Esc.
  EXPECT_TRUE(has(t, L"Enter a word: *Cancel*\nHTASK result -5002"));
  // A modal command cannot be started transparently.
  arv::host_run_script(L"htask 'htshow ok\n");
  t = fresh();
  EXPECT_TRUE(has(t, L"** That command may not be invoked transparently **"));
  EXPECT_TRUE(has(t, L"Got <ok>"));
}

TEST_F(ModuleRoad, ModuleHandlesAndNamesAgree) {
  EXPECT_EQ(GetModuleHandleW(L"hosttest.arx"), handle);
  EXPECT_EQ(GetModuleHandleW(L"C:\\elsewhere\\HOSTTEST.ARX"), handle);
  EXPECT_EQ(GetModuleHandleW(L"HOSTTEST"), nullptr);  // Windows would look for HOSTTEST.DLL
  wchar_t name[MAX_PATH];
  DWORD n = GetModuleFileNameW(handle, name, MAX_PATH);
  ASSERT_GT(n, 0u);
  std::wstring s(name, n);
  EXPECT_EQ(s.substr(0, 3), L"Z:\\");
  EXPECT_EQ(s.substr(s.size() - 13), L"\\HOSTTEST.ARX");
  // A short buffer gets a cut, terminated name and the buffer size.
  wchar_t small[5];
  EXPECT_EQ(GetModuleFileNameW(handle, small, 5), 5u);
  EXPECT_EQ(std::wstring(small), s.substr(0, 4));
  // Code linked into the test program belongs to the program.
  EXPECT_EQ(arv::module_handle_of(reinterpret_cast<const void*>(&messages)), GetModuleHandleW(nullptr));
  EXPECT_NE(GetModuleHandleW(nullptr), handle);
  resbuf* loaded = acedArxLoaded();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(std::wstring(loaded->resval.rstring), s);
  EXPECT_EQ(loaded->rbnext, nullptr);
  acutRelRb(loaded);
}

TEST_F(ModuleRoad, F1ReachesTheFilterWithTheKeyDown) {
  fresh();
  EXPECT_EQ(GetKeyState(VK_F1) & 0x80, 0);
  arv::host_run_script(L"htask\n@key F1\nword\n");
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"Enter a word: <F1>\n[Help: HOSTTEST.HLP, HELP_CONTEXT, topic 1007]\nEnter a word: word"))
      << std::string(t.begin(), t.end());
  EXPECT_EQ(GetKeyState(VK_F1) & 0x80, 0);
  // Other "@" lines with no dialog open are reported and skipped.
  arv::host_run_script(L"@press IDOK\n");
  EXPECT_TRUE(has(fresh(), L"*** no dialog is open; script line ignored: @press IDOK"));
}

TEST_F(ModuleRoad, DrawingsSaveAndEndSendMessagesInOrder) {
  fresh();
  arv::host_new_drawing();
  EXPECT_EQ(messages(fresh()), "3");
  std::string out = "/tmp/arv_p1host_road_" + std::to_string(getpid()) + ".dxf";
  std::wstring err;
  ASSERT_TRUE(arv::host_save_drawing(out, &err)) << std::string(err.begin(), err.end());
  EXPECT_EQ(messages(fresh()), "9");
  EXPECT_TRUE(curDoc()->isTitled());
  arv::host_end();
  // kEndMsg, kUnloadDwgMsg per document, then kUnloadAppMsg.
  EXPECT_EQ(messages(fresh()), "7 4 4 2");
  std::remove(out.c_str());
  // The module's commands are gone with it.
  arv::host_start();
  arv::host_run_script(L"htshow\n");
  EXPECT_TRUE(has(fresh(), L"Unknown command \"HTSHOW\".  Press F1 for help."));
}

TEST_F(ModuleRoad, UnloadRemovesCommandsFunctionsAndFilter) {
  ASSERT_TRUE(arv::host_unload_module(handle));
  EXPECT_EQ(acedRegCmds()->lookupCmd(L"htshow"), nullptr);
  EXPECT_EQ(GetModuleHandleW(L"HOSTTEST.ARX"), nullptr);
  EXPECT_EQ(acedArxLoaded(), nullptr);
  fresh();
  arv::host_run_script(L"(ht:add 1)\n@key F1\n");
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"no function definition: HT:ADD"));
  EXPECT_FALSE(has(t, L"[Help:"));
  EXPECT_FALSE(arv::host_unload_module(handle));
}

// Runs cadhost with the test module on dir/run.scr, saving to dir/out.dxf
// and writing the transcript, which goes into text; the system() status.
int run_cadhost_with_module(const std::string& bin, const std::string& dir, std::string& text) {
  std::string cmd = bin + " --quiet --module " + HostSession::testModulePath() + " --script " + dir +
                    "/run.scr --save " + dir + "/out.dxf --transcript " + dir + "/t.txt";
  int rc = system(cmd.c_str());
  std::ifstream t(dir + "/t.txt");
  std::stringstream ss;
  ss << t.rdbuf();
  text = ss.str();
  return rc;
}

// cadhost itself, once, on a script file: modules by path, the transcript
// file, saving, the exit status; and a usage error.
TEST(Cadhost, RunsAScriptFileToItsEnd) {
  std::string bin = HostSession::buildDir() + "/bin/cadhost";
  std::string dir = "/tmp/arv_p1host_cadhost_" + std::to_string(getpid());
  ASSERT_EQ(system(("mkdir -p " + dir).c_str()), 0);
  {
    std::ofstream scr(dir + "/run.scr");
    scr << "; a comment line\nhtshow\n(ht:add 2 3)\nCMDECHO 0\nCMDECHO\n\nbogus\n";
  }
  std::string text;
  int rc = run_cadhost_with_module(bin, dir, text);
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 5);  // "bogus" is no command: the run did not go as written
  EXPECT_NE(text.find("HTSHOW code 3"), std::string::npos) << text;
  EXPECT_NE(text.find("(ht:add 2 3)\n5"), std::string::npos);
  EXPECT_NE(text.find("Enter new value for CMDECHO <1>: 0"), std::string::npos);
  EXPECT_NE(text.find("Enter new value for CMDECHO <0>: \n"), std::string::npos);
  EXPECT_NE(text.find("Unknown command \"BOGUS\"."), std::string::npos);
  EXPECT_NE(text.find("[HOSTTEST 9]"), std::string::npos);
  std::ifstream saved(dir + "/out.dxf");
  EXPECT_TRUE(saved.good());
  rc = system((bin + " --bogus 2>/dev/null").c_str());
  EXPECT_EQ(WEXITSTATUS(rc), 2);
  // A fixed clock makes the date repeat; a time that is no time is a usage error.
  {
    std::ofstream scr(dir + "/date.scr");
    scr << "CDATE\n";
  }
  rc = system((bin + " --quiet --clock \"2024-03-05 14:30\" --script " + dir + "/date.scr --transcript " + dir +
               "/d.txt").c_str());
  EXPECT_EQ(WEXITSTATUS(rc), 0);
  std::ifstream d(dir + "/d.txt");
  std::stringstream ds;
  ds << d.rdbuf();
  EXPECT_NE(ds.str().find("CDATE = 20240305.1430"), std::string::npos) << ds.str();
  rc = system((bin + " --clock morgen --script " + dir + "/date.scr 2>/dev/null").c_str());
  EXPECT_EQ(WEXITSTATUS(rc), 2);
  // The installation's drive is a letter; Z: (the native root) leaves it
  // where it lies.
  for (const char* good : {"F:", "z"}) {
    rc = system((bin + " --quiet --app-drive " + good + " --script " + dir + "/date.scr").c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 0) << good;
  }
  for (const char* bad : {"7", "FF"}) {
    rc = system((bin + " --app-drive " + bad + " --script " + dir + "/date.scr 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 2) << bad;
  }
  rc = system((bin + " --quiet --module " + dir + "/nothere.arx --script " + dir + "/run.scr 2>/dev/null").c_str());
  EXPECT_EQ(WEXITSTATUS(rc), 4);
  ASSERT_EQ(system(("rm -rf " + dir).c_str()), 0);
}

}  // namespace

// SCRIPT runs a file's lines next (CMDACTIVE bit 4 while they run); QUIT
// on a changed drawing asks, and Yes ends the run: modules unloaded, no
// --save, exit status 0, nothing after it run.
TEST(Cadhost, ScriptFileThenQuitWithoutSaving) {
  std::string bin = HostSession::buildDir() + "/bin/cadhost";
  std::string dir = "/tmp/arv_p5host_quit_" + std::to_string(getpid());
  ASSERT_EQ(system(("mkdir -p " + dir).c_str()), 0);
  std::ofstream(dir + "/sub.scr") << "CMDACTIVE\nLINE 0,0 1,1\n\n";
  std::ofstream(dir + "/run.scr") << "SCRIPT " << dir << "/sub\nCIRCLE 7,7 1\nCMDACTIVE\nQUIT\n_Y\n"
                                  << "LINE 3,3 4,4\n\n";
  std::string text;
  int rc = run_cadhost_with_module(bin, dir, text);
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0);
  size_t line = text.find("LINE"), circle = text.find("CIRCLE");
  EXPECT_NE(line, std::string::npos) << text;
  EXPECT_LT(line, circle) << text;  // the script file's lines come first
  EXPECT_NE(text.find("CMDACTIVE = 4 "), std::string::npos) << text;  // read from the script file
  EXPECT_NE(text.find("CMDACTIVE = 0 "), std::string::npos) << text;    // after it
  EXPECT_NE(text.find("Really want to discard all changes to drawing?"), std::string::npos) << text;
  EXPECT_EQ(text.find("3,3"), std::string::npos) << text;
  size_t quit = text.find("Really want to discard");
  EXPECT_NE(text.find("[HOSTTEST 2]", quit), std::string::npos) << text;  // the module was unloaded
  EXPECT_FALSE(std::ifstream(dir + "/out.dxf").good());
  ASSERT_EQ(system(("rm -rf " + dir).c_str()), 0);
}
