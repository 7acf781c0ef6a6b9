// Running dialogs driven by "@" lines from the input queue: the callbacks a
// user's actions fire (with their reasons, values, client data and click
// points), nested dialogs, reopening after a pick status, refusals of
// disabled or missing tiles, cancelling, and what the transcript shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "dcl_fixture.h"
#include "platform/session.h"

namespace {

// One callback as the test saw it.
struct Call {
  std::wstring key, value;
  int reason;
  void* client;
  long x, y;
  bool active;  // a dialog was running
  int cmdactive;  // the host's CMDACTIVE meanwhile
  std::wstring focus;  // the dialog's focus meanwhile
};

std::vector<Call> g_calls;
int g_dcl_id = -1;
std::wstring g_nested_value;
std::vector<int> g_nested_status;

std::wstring key_of(ads_callback_packet* p) {
  ACHAR key[64] = L"";
  ads_get_attr_string(p->tile, L"key", key, 64);
  return key;
}

int cmdactive() {
  resbuf rb{};
  if (acedGetVar(L"CMDACTIVE", &rb) != RTNORM) return -1;
  return rb.resval.rint;
}

void record(ads_callback_packet* p) {
  g_calls.push_back({key_of(p), p->value, p->reason, p->client_data, p->x, p->y,
                     arv::dcl_dialog_active(), cmdactive(), arv::dcl_focus(p->dialog)});
}

void close_with_7(ads_callback_packet* p) {
  record(p);
  ads_done_dialog(p->dialog, 7);
}

void close_with_101(ads_callback_packet* p) {
  record(p);
  ads_done_dialog(p->dialog, 101);
}

void nested_accept(ads_callback_packet* p) {
  ACHAR buf[32];
  ads_get_tile(p->dialog, L"waarde", buf, 32);
  g_nested_value = buf;
  ads_done_dialog(p->dialog, DLGOK);
}

// Opens the nested dialog from inside the outer one's action.
void open_nested(ads_callback_packet* p) {
  record(p);
  ads_hdlg inner = nullptr;
  ASSERT_EQ(ads_new_dialog(L"proef_nested", g_dcl_id, NULLCB, &inner), RTNORM);
  ads_action_tile(inner, L"accept", nested_accept);
  int status = -5;
  ASSERT_EQ(ads_start_dialog(inner, &status), RTNORM);
  g_nested_status.push_back(status);
  EXPECT_TRUE(arv::dcl_dialog_active());  // the outer one still runs
}

class DclScript : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::dcl_reset();
    arv::input_clear();
    arv::transcript_clear();
    g_calls.clear();
    g_nested_value.clear();
    g_nested_status.clear();
    ASSERT_EQ(ads_load_dialog(fixture(L"proef.dcl").c_str(), &g_dcl_id), RTNORM)
        << arv::dcl_last_error();
  }
  void TearDown() override {
    arv::dcl_reset();
    arv::input_clear();
  }

  ads_hdlg open(CLIENTFUNC def = NULLCB) {
    ads_hdlg h = nullptr;
    EXPECT_EQ(ads_new_dialog(L"proef_main", g_dcl_id, def, &h), RTNORM);
    return h;
  }

  int run(ads_hdlg h, const wchar_t* script) {
    arv::input_push_text(script);
    int status = -99;
    EXPECT_EQ(ads_start_dialog(h, &status), RTNORM);
    return status;
  }

  const std::wstring& tr() { return arv::transcript_text(); }
};

TEST_F(DclScript, UserActionsFireCallbacksWithReasonsInOrder) {
  ads_hdlg h = open();
  int data = 42;
  for (const wchar_t* k : {L"naam", L"namen", L"niveau", L"soort", L"vlag", L"draai", L"plaatje"})
    ads_action_tile(h, k, record);
  ads_client_data_tile(h, L"plaatje", &data);
  ads_action_tile(h, L"genest", open_nested);
  ads_action_tile(h, L"accept", close_with_7);

  int status = run(h,
                   L"@set naam JANSSEN\n"     // cut to edit_limit 4; no callback until left
                   L"@pick namen 0,2,5\n"     // leaving naam fires its lost focus first
                   L"@pick niveau 1\n"
                   L"@check 0_soort\n"        // no action of its own: the cluster's runs
                   L"@check vlag\n"
                   L"@slide draai 400\n"      // the slider stops at 360
                   L"@click plaatje 5,6\n"
                   L"@press genest\n"
                   L"@set waarde 12.5\n"
                   L"@ok\n"                   // closes the nested dialog
                   L"@ok\n");                 // the accept action replaces the default done
  EXPECT_EQ(status, 7);
  EXPECT_EQ(g_nested_value, L"12.5");
  EXPECT_EQ(g_nested_status, std::vector<int>{DLGOK});

  struct Want {
    const wchar_t* key;
    const wchar_t* value;
    int reason;
  } want[] = {
      {L"naam", L"JANS", CBR_LOST_FOCUS}, {L"namen", L"0 2 5", CBR_SELECT},
      {L"niveau", L"1", CBR_SELECT},      {L"soort", L"0_soort", CBR_SELECT},
      {L"vlag", L"1", CBR_SELECT},        {L"draai", L"360", CBR_DRAG},
      {L"draai", L"360", CBR_SELECT},     {L"plaatje", L"", CBR_SELECT},
      {L"genest", L"", CBR_SELECT},       {L"accept", L"", CBR_SELECT},
  };
  ASSERT_EQ(g_calls.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(g_calls[i].key, want[i].key) << i;
    EXPECT_EQ(g_calls[i].value, want[i].value) << i;
    EXPECT_EQ(g_calls[i].reason, want[i].reason) << i;
    EXPECT_TRUE(g_calls[i].active);
    EXPECT_EQ(g_calls[i].cmdactive & 8, 8) << i;
  }
  EXPECT_EQ(g_calls[7].client, &data);
  EXPECT_EQ(g_calls[7].x, 5);
  EXPECT_EQ(g_calls[7].y, 6);
  EXPECT_FALSE(arv::dcl_dialog_active());
  EXPECT_EQ(cmdactive() & 8, 0);
  EXPECT_TRUE(arv::dcl_open_dialogs().empty());

  // The transcript shows each dialog as it opens, each action and the close.
  const std::wstring& t = tr();
  const wchar_t* in_order[] = {
      L"[Dialog \"Proef\" (proef_main)]",
      L"  list_box namen = \"1\" [\"A\", \"B\", \"C\", \"D\", \"E\", \"F\"]",
      L"  edit_box naam = \"PIET\"",
      L"  radio_row soort = \"1_soort\"",
      L"  image_button plaatje = \"\" (120x52, 0 drawing calls)",
      L"  button accept \"OK\"",
      L"@set naam JANSSEN",
      L"@press genest",
      L"[Dialog \"Genest\" (proef_nested)]",
      L"[Dialog \"Genest\" closed: 1]",
      L"[Dialog \"Proef\" closed: 7]",
  };
  size_t at = 0;
  for (const wchar_t* s : in_order) {
    size_t f = t.find(s, at);
    ASSERT_NE(f, std::wstring::npos) << s << L"\n---\n" << t;
    at = f;
  }
}

TEST_F(DclScript, DisabledMissingAndWrongKindActionsAreRefusedAndReported) {
  ads_hdlg h = open();
  for (const wchar_t* k : {L"vlag", L"namen", L"niveau", L"naam", L"dcl_label"}) ads_action_tile(h, k, record);
  ads_mode_tile(h, L"extra", MODE_DISABLE);
  int status = run(h,
                   L"@check vlag\n"
                   L"@press geen\n"
                   L"@pick niveau 0,1\n"
                   L"@pick namen 9\n"
                   L"@set dcl_label hallo\n"
                   L"@check 1_soort 0\n"
                   L"@click plaatje 500,1\n"
                   L"@spin naam up\n"
                   L"@cancel\n");
  EXPECT_EQ(status, DLGCANCEL);
  EXPECT_TRUE(g_calls.empty());
  for (const wchar_t* msg : {
           L"*** dialog: tile \"vlag\" is disabled",
           L"*** dialog: no tile \"geen\" in this dialog",
           L"*** dialog: list \"niveau\" takes one row",
           L"*** dialog: list \"namen\" has no row \"9\"",
           L"*** dialog: tile \"dcl_label\" (text) cannot take @set",
           L"*** dialog: radio button \"1_soort\" is switched off by choosing another",
           L"*** dialog: point 500,1 lies outside image \"plaatje\"",
           L"*** dialog: @spin has no tile to act on in a DCL dialog",
       })
    EXPECT_NE(tr().find(msg), std::wstring::npos) << msg << L"\n---\n" << tr();
}

TEST_F(DclScript, NoActionLeftCancelsAndLeavesOtherLinesQueued) {
  ads_hdlg h = open();
  ads_action_tile(h, L"naam", record);
  int status = run(h, L"@set naam AB\nLINE\n0,0\n");
  EXPECT_EQ(status, DLGCANCEL);
  // Esc does not move the focus: the edit box's action never ran.
  EXPECT_TRUE(g_calls.empty());
  std::wstring next;
  ASSERT_TRUE(arv::input_peek_line(next));
  EXPECT_EQ(next, L"LINE");
  EXPECT_NE(tr().find(L"[Esc]"), std::wstring::npos);
}

TEST_F(DclScript, CancelActionThatKeepsTheDialogOpenCannotHangTheHost) {
  ads_hdlg h = open();
  ads_action_tile(h, L"cancel", record);  // refuses to close
  int status = run(h, L"@cancel\n");
  EXPECT_EQ(status, DLGCANCEL);
  EXPECT_EQ(g_calls.size(), 2u);  // @cancel, then Esc once more
  EXPECT_NE(tr().find(L"*** dialog: no action left; the dialog is cancelled"), std::wstring::npos);
}

TEST_F(DclScript, LostFocusActionThatRefusesTheTextKeepsTheFocus) {
  ads_hdlg h = open();
  ads_action_tile(h, L"naam", [](ads_callback_packet* p) {
    record(p);
    ads_mode_tile(p->dialog, L"naam", MODE_SETFOCUS);  // "invalid, try again"
  });
  ads_action_tile(h, L"vlag", record);
  run(h, L"@set naam X\n@check vlag\n@cancel\n");
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].key, L"naam");
  EXPECT_EQ(g_calls[0].focus, L"vlag");  // the click had moved it
  EXPECT_EQ(g_calls[1].key, L"vlag");    // the click itself still lands
  EXPECT_EQ(g_calls[1].focus, L"naam");
}

TEST_F(DclScript, PickStatusClosesAndTheCallerOpensAgain) {
  int rounds = 0, status = 0;
  arv::input_push_text(L"@press kies\n@ok\n");
  do {
    ads_hdlg h = open();
    ads_action_tile(h, L"kies", close_with_101);
    ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
    ++rounds;
  } while (status == 101 && rounds < 5);
  EXPECT_EQ(rounds, 2);
  EXPECT_EQ(status, DLGOK);  // no action on accept: the host's own done
}

TEST_F(DclScript, KeysEnterAndF1AndDoubleClick) {
  ads_hdlg h = open();
  ads_action_tile(h, L"naam", record);
  ads_action_tile(h, L"help", record);
  ads_action_tile(h, L"namen", record);
  ads_action_tile(h, L"genest", open_nested);
  int status = run(h,
                   L"@key F1\n"
                   L"@dblclick namen 3\n"
                   L"@set naam XY\n"
                   L"@key ENTER\n"    // confirms naam; without allow_accept that is all
                   L"@press genest\n"
                   L"@set waarde 3\n"
                   L"@key ENTER\n"    // allow_accept: the nested dialog's OK follows
                   L"@key ENTER\n");  // focus on the button genest: pressed again
  EXPECT_EQ(status, DLGCANCEL);       // the second nested dialog found no action left
  ASSERT_EQ(g_calls.size(), 6u);
  EXPECT_EQ(g_calls[0].key, L"help");
  EXPECT_EQ(g_calls[1].reason, CBR_SELECT);
  EXPECT_EQ(g_calls[2].key, L"namen");
  EXPECT_EQ(g_calls[2].reason, CBR_DOUBLE_CLICK);
  EXPECT_EQ(g_calls[2].value, L"3");
  EXPECT_EQ(g_calls[3].key, L"naam");
  EXPECT_EQ(g_calls[3].reason, CBR_SELECT);
  EXPECT_EQ(g_calls[3].value, L"XY");
  EXPECT_EQ(g_calls[4].key, L"genest");
  EXPECT_EQ(g_calls[5].key, L"genest");
  EXPECT_EQ(g_nested_value, L"3");
  EXPECT_EQ(g_nested_status, (std::vector<int>{DLGOK, DLGCANCEL}));
}

TEST_F(DclScript, DefaultCallbackServesTilesWithoutActionAndShowListsState) {
  ads_hdlg h = open(record);
  int status = run(h, L"@check vlag\n@set soort 0_soort\n@show\n@ok\n");
  EXPECT_EQ(status, DLGOK);  // accept keeps the host's meaning
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].key, L"vlag");
  EXPECT_EQ(g_calls[1].key, L"0_soort");  // no cluster action: the button reaches the default
  EXPECT_EQ(g_calls[1].value, L"1");
  EXPECT_NE(tr().find(L"[Dialog \"Proef\" (proef_main), now]"), std::wstring::npos);
  EXPECT_NE(tr().find(L"  toggle vlag \"Vlag\" = \"1\""), std::wstring::npos) << tr();
}

TEST_F(DclScript, TermDialogFromAnActionEndsEveryDialog) {
  ads_hdlg bar = nullptr;
  ASSERT_EQ(ads_new_dialog(L"proef_balk", g_dcl_id, NULLCB, &bar), RTNORM);
  ads_hdlg h = open();
  ads_action_tile(h, L"kies", [](ads_callback_packet*) { ads_term_dialog(); });
  int status = run(h, L"@press kies\n@ok\n");
  EXPECT_EQ(status, DLGALLDONE);
  EXPECT_TRUE(arv::dcl_open_dialogs().empty());
  std::wstring rest;
  ASSERT_TRUE(arv::input_next_dialog_line(rest));  // @ok was never taken
  EXPECT_EQ(rest, L"ok");
}

}  // namespace
