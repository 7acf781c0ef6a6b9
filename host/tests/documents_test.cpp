// Documents and the installation: opening drawings (and failing to), the
// names the host reports for them, the support-file search, loading a
// module by its application name, and alerts.
#include "arx/acedads.h"
#include "arx/docman.h"
#include "arx/rxapp.h"
#include "host_fixture.h"
#include "platform/dochost.h"
#include "platform/hostapi.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

// A scratch folder under /tmp, removed at the end.
class Documents : public HostSession {
 protected:
  void SetUp() override {
    dir = "/tmp/arv_p1host_docs_" + std::to_string(getpid());
    ASSERT_EQ(system(("rm -rf " + dir + " && mkdir -p " + dir + "/app/x64 " + dir + "/dwg").c_str()), 0);
    HostSession::SetUp();
  }
  void TearDown() override {
    HostSession::TearDown();
    ASSERT_EQ(system(("rm -rf " + dir).c_str()), 0);
  }
  std::wstring var(const wchar_t* name) {
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM) return L"<none>";
    if (rb.restype == RTSHORT) return std::to_wstring(rb.resval.rint);
    std::wstring s = rb.resval.rstring;
    free(rb.resval.rstring);
    return s;
  }
  std::string dir;
};

TEST_F(Documents, OpenedDrawingsAreNamedByTheirFile) {
  std::string file = dir + "/dwg/Plan.dxf";
  std::wstring err;
  ASSERT_TRUE(arv::host_save_drawing(file, &err));
  AcApDocument* saved = curDoc();
  AcApDocument* doc = arv::host_open_drawing(file, &err);
  ASSERT_NE(doc, nullptr) << std::string(err.begin(), err.end());
  EXPECT_EQ(acDocManager->documentCount(), 2);
  EXPECT_EQ(curDoc(), doc);
  EXPECT_NE(doc->serial(), saved->serial());
  EXPECT_EQ(var(L"DWGNAME"), L"Plan.dxf");
  EXPECT_EQ(var(L"DWGTITLED"), L"1");
  std::wstring prefix = var(L"DWGPREFIX");
  EXPECT_EQ(prefix.substr(0, 3), L"Z:\\");
  EXPECT_EQ(prefix.substr(prefix.size() - 5), L"\\dwg\\");
  EXPECT_EQ(std::wstring(doc->fileName()), prefix + L"Plan.dxf");
  EXPECT_EQ(arv::document_serial_of(arv::current_database()), doc->serial());
}

TEST_F(Documents, AFileThatIsNoDrawingLeavesTheCurrentOne) {
  std::string bad = dir + "/dwg/bad.dxf";
  std::ofstream(bad) << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  10\nnot a number\n";
  AcApDocument* before = curDoc();
  std::wstring err;
  EXPECT_EQ(arv::host_open_drawing(bad, &err), nullptr);
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(curDoc(), before);
  EXPECT_EQ(arv::host_open_drawing(dir + "/dwg/none.dxf", &err), nullptr);
  EXPECT_EQ(acDocManager->documentCount(), 1);
}

// An installation put on its own drive (a network share F:): the module,
// the application folder and its files carry that drive; the next session
// without the setting finds them on Z: again.
TEST_F(Documents, InstallationOnItsOwnDrive) {
  arv::host_end();
  arv::HostOptions o;
  o.appdir = dir + "/app";
  o.appDrive = 'F';
  arv::host_start(o);
  arv::host_new_drawing();
  std::ofstream(dir + "/app/GILDRUM.INI") << "[Algemeen]\n";
  ASSERT_EQ(system(("cp " + testModulePath() + " " + dir + "/app/x64/HOSTTEST.ARX").c_str()), 0);
  HINSTANCE h = arv::host_load_module("hosttest");
  ASSERT_NE(h, nullptr);
  wchar_t name[MAX_PATH];
  GetModuleFileNameW(h, name, MAX_PATH);
  EXPECT_EQ(std::wstring(name), L"F:\\x64\\HOSTTEST.ARX");
  wchar_t found[MAX_PATH];
  ASSERT_EQ(acedFindFile(L"gildrum.ini", found), RTNORM);
  EXPECT_EQ(std::wstring(found), L"F:\\GILDRUM.INI");
  arv::host_end();
  o.appDrive = 0;
  arv::host_start(o);
  arv::host_new_drawing();
  ASSERT_EQ(acedFindFile(L"gildrum.ini", found), RTNORM);
  EXPECT_EQ(std::wstring(found).substr(0, 2), L"Z:");
}

TEST_F(Documents, SupportSearchAndModulesByApplicationName) {
  arv::host_end();
  arv::HostOptions o;
  o.appdir = dir + "/app";
  arv::host_start(o);
  arv::host_new_drawing();
  std::ofstream(dir + "/app/BEWEX.INI") << "[Algemeen]\n";
  wchar_t found[MAX_PATH];
  ASSERT_EQ(acedFindFile(L"bewex.ini", found), RTNORM);  // case-blind, in the application folder
  std::wstring f = found;
  EXPECT_EQ(f.substr(f.size() - 14), L"\\app\\BEWEX.INI");
  EXPECT_EQ(acedFindFile(L"nothere.ini", found), RTERROR);
  wchar_t tiny[4];
  EXPECT_EQ(acedFindFile(L"BEWEX.INI", tiny), RTERROR);  // a cut name would name another file
  // A module by its application name from <appdir>/x64, in any case.
  ASSERT_EQ(system(("cp " + testModulePath() + " " + dir + "/app/x64/HOSTTEST.ARX").c_str()), 0);
  std::wstring err;
  HINSTANCE h = arv::host_load_module("hosttest", &err);
  ASSERT_NE(h, nullptr) << std::string(err.begin(), err.end());
  wchar_t name[MAX_PATH];
  GetModuleFileNameW(h, name, MAX_PATH);
  f = name;
  EXPECT_EQ(f.substr(f.size() - 17), L"\\x64\\HOSTTEST.ARX");
  EXPECT_EQ(arv::host_load_module("NOSUCHAPP", &err), nullptr);
  EXPECT_TRUE(has(err, L"not found"));
}

TEST_F(Documents, AlertsAreMessageBoxesAnsweredFromTheScript) {
  fresh();
  arv::input_push_text(L"@ok\nLINE\n");
  EXPECT_EQ(acedAlert(L"Let op!"), RTNORM);
  EXPECT_EQ(acedAlert(L"Nog eens"), RTNORM);
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"Let op!"));
  EXPECT_TRUE(has(t, L"Nog eens"));
  std::wstring rest;
  ASSERT_TRUE(arv::input_peek_line(rest));
  EXPECT_EQ(rest, L"LINE");  // not the alert's to take
}

}  // namespace

namespace {

// A module linked into the test program, as toolkit and module tests do.
std::vector<int> g_messages;
int g_code = -1;

void staticCommand() { g_code = acedGetFunCode(); }

AcRx::AppRetCode staticEntry(AcRx::AppMsgCode msg, void* pkt) {
  g_messages.push_back(msg);
  if (msg == AcRx::kInitAppMsg) {
    acrxUnlockApplication(pkt);
    acedRegCmds()->addCommand(L"STATIC", L"stcmd", L"stcmd", ACRX_CMD_MODAL, staticCommand, nullptr, 12);
  } else if (msg == AcRx::kUnloadAppMsg) {
    acedRegCmds()->removeGroup(L"STATIC");
  }
  return AcRx::kRetOK;
}

TEST_F(Documents, ModulesLinkedIntoTheProgramTakeTheSameRoad) {
  g_messages.clear();
  HINSTANCE h = arv::host_register_builtin_module(dir + "/app/x64/STATIC.ARX", staticEntry);
  EXPECT_EQ((std::vector<int>{AcRx::kInitAppMsg, AcRx::kLoadDwgMsg}), g_messages);
  EXPECT_EQ(h, GetModuleHandleW(nullptr));
  EXPECT_EQ(h, arv::module_handle_of(reinterpret_cast<const void*>(&staticEntry)));
  EXPECT_EQ(GetModuleHandleW(L"static.arx"), h);
  wchar_t name[MAX_PATH];
  GetModuleFileNameW(h, name, MAX_PATH);
  std::wstring f = name;
  EXPECT_EQ(f.substr(f.size() - 15), L"\\x64\\STATIC.ARX");
  EXPECT_EQ(arv::host_run_command(L"STCMD"), RTNORM);
  EXPECT_EQ(g_code, 12);
  ASSERT_TRUE(arv::host_unload_module(h));
  EXPECT_EQ(g_messages.back(), AcRx::kUnloadAppMsg);
  EXPECT_EQ(acedRegCmds()->lookupCmd(L"stcmd"), nullptr);
}

}  // namespace

namespace {

int g_refusedMessages = 0;

AcRx::AppRetCode refusingEntry(AcRx::AppMsgCode, void*) {
  ++g_refusedMessages;
  return AcRx::kRetError;
}

TEST_F(Documents, AModuleThatRefusesInitIsUnloadedAtOnce) {
  EXPECT_EQ(arv::host_register_builtin_module(dir + "/app/x64/NEE.ARX", refusingEntry), nullptr);
  EXPECT_EQ(g_refusedMessages, 1);  // kInitAppMsg only: no kLoadDwgMsg, no kUnloadAppMsg
  EXPECT_EQ(GetModuleHandleW(L"NEE.ARX"), nullptr);
}

}  // namespace
