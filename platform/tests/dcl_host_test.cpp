// A DCL dialog inside a host session: a command opens it from a script, the
// "@" lines after the command drive it, and the command line goes on with
// the lines after them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "arx/adsdlg.h"
#include "dcl_fixture.h"
#include "platform/hostapi.h"
#include "platform/session.h"

namespace {

int g_status = -99;
std::wstring g_naam;

void accept(ads_callback_packet* p) {
  ACHAR buf[16];
  ads_get_tile(p->dialog, L"naam", buf, 16);
  g_naam = buf;
  ads_done_dialog(p->dialog, DLGOK);
}

int proefdlg(const std::wstring&) {
  int id = -1;
  if (ads_load_dialog(fixture(L"proef.dcl").c_str(), &id) != RTNORM) return RTERROR;
  ads_hdlg h = nullptr;
  if (ads_new_dialog(L"proef_main", id, NULLCB, &h) != RTNORM) return RTERROR;
  ads_action_tile(h, L"accept", accept);
  ads_start_dialog(h, &g_status);
  ads_unload_dialog(id);
  return g_status == DLGOK ? RTNORM : RTCAN;
}

TEST(DclHost, CommandRunsItsDialogFromTheScriptAndTheCommandLineGoesOn) {
  arv::host_start();
  arv::dcl_reset();
  arv::host_register_command(L"PROEFDLG", proefdlg);
  ASSERT_TRUE(arv::host_run_script(L"PROEFDLG\n@set naam AB\n@ok\nPROEFDLG\n"));
  EXPECT_EQ(g_naam, L"AB");
  // The second run found no "@" line: cancelled as with Esc.
  EXPECT_EQ(g_status, DLGCANCEL);
  const std::wstring& t = arv::transcript_text();
  size_t first = t.find(L"[Dialog \"Proef\" (proef_main)]");
  ASSERT_NE(first, std::wstring::npos) << t;
  EXPECT_NE(t.find(L"[Dialog \"Proef\" closed: 1]", first), std::wstring::npos) << t;
  EXPECT_NE(t.find(L"[Dialog \"Proef\" closed: 0]", first), std::wstring::npos) << t;
  // The dialog starts on a line of its own after the command's echo.
  EXPECT_EQ(t[first - 1], L'\n') << t;
  EXPECT_TRUE(arv::dcl_open_dialogs().empty());
  arv::host_end();
}

}  // namespace
