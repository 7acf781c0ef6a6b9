// Win32 dialogs: resource-script parsing, dialogs built from templates and
// driven by script lines, the notifications user actions fire and their
// order, focus, timers and the controls' own state.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "dlg_fixture.h"
#include "platform/session.h"
#include "win32/commctrl.h"
#include "win32/resources.h"
#include "win32/winuser.h"

namespace {

// What a dialog procedure saw: "<id>:<code>" for commands and notifications.
std::vector<std::string> g_log;
std::string g_atOk;

std::string code(const char* what, int id) { return std::string(what) + ":" + std::to_string(id); }

std::wstring itemText(HWND dlg, int id) {
  wchar_t b[256];
  GetDlgItemTextW(dlg, id, b, 256);
  return b;
}

INT_PTR CALLBACK barProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: {
      SendDlgItemMessageW(dlg, 1006, UDM_SETRANGE32, 1, 200);
      SendDlgItemMessageW(dlg, 1006, UDM_SETPOS32, 0, 1);
      for (const wchar_t* t : {L"Kolom", L"aanzet", L"Balk"})
        SendDlgItemMessageW(dlg, 1051, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
      SendDlgItemMessageW(dlg, 1016, TBM_SETRANGEMAX, FALSE, 360);
      g_log.clear();
      return TRUE;
    }
    case WM_COMMAND: {
      int id = LOWORD(wp), c = HIWORD(wp);
      const char* name = c == EN_CHANGE ? "EN_CHANGE" : c == EN_UPDATE ? "EN_UPDATE" : c == EN_SETFOCUS ? "EN_SETFOCUS"
                       : c == EN_KILLFOCUS ? "EN_KILLFOCUS" : c == CBN_SELCHANGE ? "CBN_SELCHANGE"
                       : c == CBN_CLOSEUP ? "CBN_CLOSEUP" : c == BN_CLICKED ? "BN_CLICKED" : nullptr;
      if (name) g_log.push_back(code(name, id));
      if (id == IDOK && c == BN_CLICKED) {
        wchar_t b[64];
        LRESULT sel = SendDlgItemMessageW(dlg, 1051, CB_GETCURSEL, 0, 0);
        SendDlgItemMessageW(dlg, 1051, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(b));
        std::wostringstream o;
        o << itemText(dlg, 1141) << L"|" << itemText(dlg, 1010) << L"|" << IsDlgButtonChecked(dlg, 1435)
          << IsDlgButtonChecked(dlg, 1076) << IsDlgButtonChecked(dlg, 1437) << L"|" << b << L"|"
          << SendDlgItemMessageW(dlg, 1016, TBM_GETPOS, 0, 0);
        std::wstring w = o.str();
        g_atOk.assign(w.begin(), w.end());
        EndDialog(dlg, IDOK);
      }
      if (id == IDCANCEL) EndDialog(dlg, IDCANCEL);
      return TRUE;
    }
    case WM_NOTIFY:
      if (reinterpret_cast<NMHDR*>(lp)->code == UDN_DELTAPOS) g_log.push_back(code("UDN_DELTAPOS", 1006));
      return FALSE;
    case WM_VSCROLL:
      if (LOWORD(wp) == SB_THUMBPOSITION) g_log.push_back(code("WM_VSCROLL", HIWORD(wp)));
      return TRUE;
  }
  return FALSE;
}

class Win32DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::input_clear();
    arv::transcript_clear();
    inst = fixtureModule();
  }
  void TearDown() override { arv::input_clear(); }
  HINSTANCE inst = nullptr;
};

TEST_F(Win32DialogTest, FixtureParsesWithSymbolsStringsAndImages) {
  EXPECT_TRUE(arv::resource_errors(inst).empty()) << (arv::resource_errors(inst).empty() ? "" : "errors");
  const arv::DialogTemplate* d = arv::resource_find_dialog(inst, MAKEINTRESOURCEW(9002));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->caption, L"Instellingen wijzigen");
  EXPECT_EQ(d->cx, 290);
  ASSERT_EQ(d->items.size(), 8u);
  EXPECT_EQ(d->items[1].symbol, L"IDC_SECTIONS");
  EXPECT_EQ(d->items[1].cls, L"LISTBOX");
  EXPECT_TRUE(d->items[1].style & LBS_SORT);
  EXPECT_TRUE(d->items[1].style & LBS_NOTIFY);   // the LISTBOX default stays
  EXPECT_TRUE(d->items[3].style & WS_DISABLED);
  EXPECT_EQ(d->items[6].id, IDOK);
  EXPECT_EQ(d->items[6].style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(arv::resource_find_dialog(inst, L"IDD_EDITOR"), d);
  EXPECT_EQ(arv::resource_find_dialog(inst, L"#9002"), d);
  int v = 0;
  EXPECT_TRUE(arv::resource_find_define(inst, L"IDC_VALUE", v));
  EXPECT_EQ(v, 9008);
  wchar_t buf[64];
  EXPECT_EQ(LoadStringW(inst, 151, buf, 64), 14);
  EXPECT_STREQ(buf, L"Tweede \"tekst\"");
  EXPECT_EQ(LoadStringW(inst, 150, buf, 4), 3);   // cut to the buffer
  EXPECT_STREQ(buf, L"Bew");
  EXPECT_EQ(LoadStringW(inst, 999, buf, 64), 0);
  HICON icon = LoadIconW(inst, MAKEINTRESOURCEW(150));
  HBITMAP bmp = LoadBitmapW(inst, L"IDB_BALK_0");
  EXPECT_NE(icon, nullptr);
  EXPECT_NE(bmp, nullptr);
  EXPECT_EQ(LoadBitmapW(inst, L"IDB_BALK_5"), nullptr);
  DestroyIcon(icon);
  arv::image_release(bmp);
}

TEST_F(Win32DialogTest, ParseErrorsNameFileAndLine) {
  struct Bad {
    const char* text;
    const wchar_t* message;
  };
  const Bad cases[] = {
      {"1 DIALOG 0,0,10,10\nBEGIN\n  EDITTEXT IDC_NOPE,1,1,1,1\nEND\n", L"x.rc(3): unknown name 'IDC_NOPE'"},
      {"1 DIALOG 0,0,10,10\nBEGIN\n  SLIDER 5,1,1,1,1\nEND\n", L"x.rc(3): unknown control 'SLIDER'"},
      {"#include \"missing.h\"\n", L"x.rc(1): #include \"missing.h\": file not found"},
      {"1 DIALOG 0,0,10,10\nBEGIN\n  LTEXT \"a\",1,1,1,1,1\n", L"END missing in dialog 1"},
      {"1 DIALOG 0,0,10\nBEGIN\nEND\n", L"x.rc(2): ',' expected"},
      {"STRINGTABLE\nBEGIN\n 5 \"open\n 6 \"b\"\nEND\n", L"x.rc(3): string not closed"},
  };
  for (const Bad& b : cases) {
    arv::ResourceSet set = arv::resource_parse(b.text, L"x.rc");
    ASSERT_FALSE(set.errors.empty()) << b.text;
    EXPECT_EQ(set.errors[0].find(b.message) != std::wstring::npos, true) << b.text;
  }
  // A faulty control is left out; the rest of the dialog stays.
  arv::ResourceSet set = arv::resource_parse("1 DIALOG 0,0,10,10\nBEGIN\n  EDITTEXT X,1,1,1,1\n  EDITTEXT 7,1,1,1,1\nEND\n", L"x.rc");
  ASSERT_EQ(set.dialogs.size(), 1u);
  ASSERT_EQ(set.dialogs[0].items.size(), 1u);
  EXPECT_EQ(set.dialogs[0].items[0].id, 7);
}

// Scripts from elsewhere: values past 32 bits, runaway parentheses, headers
// that include themselves and thousands of defines are read quickly, with
// errors instead of overflow or exhausted stacks.
TEST_F(Win32DialogTest, HostileScriptsAreReadSafelyAndQuickly) {
  arv::ResourceSet big = arv::resource_parse("#define BIG -9223372036854775808\n#define NEG -2147483648\n", L"x.rc");
  ASSERT_FALSE(big.errors.empty());
  EXPECT_NE(big.errors[0].find(L"x.rc(1): number '9223372036854775808' does not fit in 32 bits"), std::wstring::npos);
  ASSERT_FALSE(big.defines.empty());
  EXPECT_EQ(big.defines.back(), (std::pair<std::wstring, int>(L"NEG", INT32_MIN)));

  std::string deep = "1 DIALOG 0,0," + std::string(5000, '(') + "1" + std::string(5000, ')') + ",10\nBEGIN\nEND\n";
  arv::ResourceSet parens = arv::resource_parse(deep, L"x.rc");
  ASSERT_FALSE(parens.errors.empty());
  EXPECT_NE(parens.errors[0].find(L"x.rc(1): parentheses nested too deep"), std::wstring::npos);

  std::string self = "#include \"self.h\"\n#include \"self.h\"\n#include \"self.h\"\n#include \"self.h\"\n#define ID_SELF 7\n";
  std::string defs;
  for (int i = 0; i < 4000; ++i) defs += "#define ID_" + std::to_string(i) + " (" + std::to_string(i) + " | 0x10000)\n";
  auto start = std::chrono::steady_clock::now();
  arv::ResourceSet set = arv::resource_parse(
      "#include \"self.h\"\n#include \"many.h\"\n1 DIALOG 0,0,10,10\nBEGIN\n  LTEXT \"a\",ID_3999,1,1,1,1\n  LTEXT \"b\",ID_SELF,1,1,1,1\nEND\n",
      L"x.rc", {{L"self.h", self}, {L"many.h", defs}});
  // Well under a second here; the old quadratic reading took far longer than
  // this bound, which leaves room for a machine busy with other work.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(set.errors.empty());
  ASSERT_EQ(set.dialogs.size(), 1u);
  ASSERT_EQ(set.dialogs[0].items.size(), 2u);
  EXPECT_EQ(set.dialogs[0].items[0].id, 0x10000 | 3999);
  EXPECT_EQ(set.dialogs[0].items[1].id, 7);
}

// A module's dialog with a fault inside is not shown with controls missing:
// the call that builds it fails and says why.
TEST_F(Win32DialogTest, FaultyTemplateFailsTheCallThatBuildsIt) {
  HINSTANCE mod = reinterpret_cast<HINSTANCE>(0x7A5000);
  arv::resource_register_text(mod, L"faulty.rc",
                              "1 DIALOG 0,0,10,10\nBEGIN\n  EDITTEXT IDC_NOPE,1,1,1,1\n  EDITTEXT 7,1,1,1,1\nEND\n");
  ASSERT_EQ(arv::resource_errors(mod).size(), 1u);
  EXPECT_EQ(DialogBoxParamW(mod, MAKEINTRESOURCEW(1), nullptr, barProc, 0), -1);
  EXPECT_EQ(CreateDialogParamW(mod, MAKEINTRESOURCEW(1), nullptr, barProc, 0), nullptr);
  EXPECT_NE(arv::transcript_text().find(L"dialog template 1 cannot be used: faulty.rc(3): unknown name 'IDC_NOPE'"),
            std::wstring::npos)
      << arv::transcript_text();
  arv::resource_unregister(mod);
}

// A bitmap file whose header gives a size no bitmap has is refused.
TEST_F(Win32DialogTest, LoadImageRefusesImpossibleBitmapSizes) {
  char dir[] = "/tmp/arv_bmp_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  auto bmp = [&](int32_t w, int32_t h) {
    unsigned char hdr[54] = {'B', 'M'};
    hdr[14] = 40;
    for (int k = 0; k < 4; ++k) {
      hdr[18 + k] = static_cast<unsigned char>(static_cast<uint32_t>(w) >> (8 * k));
      hdr[22 + k] = static_cast<unsigned char>(static_cast<uint32_t>(h) >> (8 * k));
    }
    std::string native = std::string(dir) + "/b.bmp";
    std::ofstream(native, std::ios::binary).write(reinterpret_cast<char*>(hdr), sizeof hdr);
    std::wstring path = L"Z:" + std::wstring(native.begin(), native.end());
    return LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  };
  HANDLE ok = bmp(16, -8);   // top-down
  ASSERT_NE(ok, nullptr);
  arv::ImageInfo info;
  ASSERT_TRUE(arv::image_info(ok, info));
  EXPECT_EQ(info.width, 16);
  EXPECT_EQ(info.height, 8);
  arv::image_release(ok);
  EXPECT_EQ(bmp(16, INT32_MIN), nullptr);
  EXPECT_EQ(bmp(16, 0), nullptr);
  EXPECT_EQ(bmp(-1, 8), nullptr);
  std::filesystem::remove_all(dir);
}

TEST_F(Win32DialogTest, ScriptDrivesTheDialogWithNotificationsInOrder) {
  arv::input_push_text(
      L"@set IDC_DIAMETER 12\n"
      L"@spin IDC_COUNT_SPIN up 2\n"
      L"@check IDC_MIDDLE\n"
      L"@check IDC_MIRROR\n"
      L"@pick IDC_TYPE 1\n"
      L"@slide IDC_SLIDER 400\n"
      L"@ok\n");
  INT_PTR r = DialogBoxParamW(inst, MAKEINTRESOURCEW(133), nullptr, barProc, 0);
  EXPECT_EQ(r, IDOK);
  // Sorted case-blind; the slider stops at its maximum; the buddy shows the
  // spin position.
  EXPECT_EQ(g_atOk, "12|3|011|Balk|360");
  std::vector<std::string> expected = {
      "EN_SETFOCUS:1141", "EN_UPDATE:1141", "EN_CHANGE:1141",
      "UDN_DELTAPOS:1006", "EN_UPDATE:1010", "EN_CHANGE:1010", "WM_VSCROLL:2",
      "UDN_DELTAPOS:1006", "EN_UPDATE:1010", "EN_CHANGE:1010", "WM_VSCROLL:3",
      "EN_KILLFOCUS:1141", "BN_CLICKED:1076", "BN_CLICKED:1437",
      "CBN_SELCHANGE:1051", "CBN_CLOSEUP:1051", "BN_CLICKED:1"};
  EXPECT_EQ(g_log, expected);
  const std::wstring& t = arv::transcript_text();
  EXPECT_NE(t.find(L"[dialog 133 \"Staafvorm\"]"), std::wstring::npos);
  EXPECT_NE(t.find(L"1141 IDC_DIAMETER edit \"\""), std::wstring::npos) << t;
  EXPECT_NE(t.find(L"[dialog closed: 1]"), std::wstring::npos);
}

TEST_F(Win32DialogTest, RefusedActionsAndCancelAtTheEnd) {
  arv::input_push_text(
      L"@set 4711 x\n"          // no such control
      L"@pick IDC_TYPE 9\n"     // no such row
      L"@check IDC_LEFT 0\n"    // radios are cleared by checking another
      L"@frobnicate\n"
      L"@set IDC_COUNT 4a2\n"); // digits only
  g_atOk.clear();
  INT_PTR r = DialogBoxParamW(inst, MAKEINTRESOURCEW(133), nullptr, barProc, 0);
  EXPECT_EQ(r, IDCANCEL);
  const std::wstring& t = arv::transcript_text();
  EXPECT_NE(t.find(L"*** dialog: no control 4711"), std::wstring::npos);
  EXPECT_NE(t.find(L"*** dialog: list 1051 has no row 9"), std::wstring::npos);
  EXPECT_NE(t.find(L"cleared by checking another"), std::wstring::npos);
  EXPECT_NE(t.find(L"unknown action 'frobnicate'"), std::wstring::npos);
  EXPECT_NE(t.find(L"takes digits only"), std::wstring::npos);
  EXPECT_NE(t.find(L"@cancel (no further dialog action)"), std::wstring::npos);
  EXPECT_EQ(DialogBoxParamW(inst, MAKEINTRESOURCEW(4242), nullptr, barProc, 0), -1);
  EXPECT_NE(arv::transcript_text().find(L"template 4242 not found"), std::wstring::npos);
}

// A dialog whose procedure ignores Cancel is still closed at the end of the
// script, so a run can never hang.
INT_PTR CALLBACK stubbornProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TEST_F(Win32DialogTest, DialogIgnoringCancelIsClosed) {
  EXPECT_EQ(DialogBoxParamW(inst, MAKEINTRESOURCEW(133), nullptr, stubbornProc, 0), IDCANCEL);
  EXPECT_NE(arv::transcript_text().find(L"did not close on Cancel"), std::wstring::npos);
}

// --- Focus: a kill-focus handler that refuses keeps the click from arriving.

int g_defaultClicks = 0;
INT_PTR CALLBACK editorProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) {
    EnableWindow(GetDlgItem(dlg, 9008), TRUE);
    g_defaultClicks = 0;
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  if (LOWORD(wp) == 9008 && HIWORD(wp) == EN_KILLFOCUS && itemText(dlg, 9008) == L"fout") {
    MessageBoxW(dlg, L"Waarde buiten bereik", L"FOUT", MB_OK);
    SetFocus(GetDlgItem(dlg, 9008));
    SendDlgItemMessageW(dlg, 9008, EM_SETSEL, 0, -1);
  }
  if (LOWORD(wp) == 9009 && HIWORD(wp) == BN_CLICKED) ++g_defaultClicks;
  if (LOWORD(wp) == IDCANCEL) EndDialog(dlg, IDCANCEL);
  return TRUE;
}

TEST_F(Win32DialogTest, RefusedFocusKeepsTheClickAway) {
  arv::input_push_text(
      L"@set IDC_VALUE fout\n"
      L"@press IDC_DEFAULT\n"
      L"@ok\n"                  // answers the box
      L"@set IDC_VALUE 12\n"
      L"@press IDC_DEFAULT\n"
      L"@cancel\n");
  EXPECT_EQ(DialogBoxParamW(inst, MAKEINTRESOURCEW(9002), nullptr, editorProc, 0), IDCANCEL);
  EXPECT_EQ(g_defaultClicks, 1);
  EXPECT_NE(arv::transcript_text().find(L"the click did not reach button 9009"), std::wstring::npos);
}

// --- Timers ------------------------------------------------------------------

std::vector<std::string> g_timerLog;
INT_PTR CALLBACK timerProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) {
    g_timerLog.clear();
    SetTimer(dlg, 101, 100, nullptr);
    return TRUE;
  }
  if (msg == WM_TIMER) {
    KillTimer(dlg, wp);
    g_timerLog.push_back("timer:" + std::to_string(wp));
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
    g_timerLog.push_back("cancel");
    EndDialog(dlg, IDCANCEL);
  }
  return FALSE;
}

TEST_F(Win32DialogTest, OneShotTimerFiresOnceAfterTheDialogAppears) {
  uint64_t before = arv::dialog_clock_ms();
  DialogBoxParamW(inst, MAKEINTRESOURCEW(133), nullptr, timerProc, 0);
  EXPECT_EQ(g_timerLog, (std::vector<std::string>{"timer:101", "cancel"}));
  EXPECT_GE(arv::dialog_clock_ms() - before, 100u);
}

// --- List controls -------------------------------------------------------------

TEST_F(Win32DialogTest, SortedListBoxOrdersAsWindows) {
  HWND dlg = CreateDialogParamW(inst, MAKEINTRESOURCEW(9002), nullptr, stubbornProc, 0);
  ASSERT_NE(dlg, nullptr);
  HWND lb = GetDlgItem(dlg, 9005);
  for (const wchar_t* t : {L"b", L"A", L"a-c", L"ab", L"\u00e9", L"e", L"10", L"9", L"_x"})
    SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  std::vector<std::wstring> got;
  for (int i = 0; i < SendMessageW(lb, LB_GETCOUNT, 0, 0); ++i) {
    wchar_t b[16];
    SendMessageW(lb, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(b));
    got.push_back(b);
  }
  EXPECT_EQ(got, (std::vector<std::wstring>{L"_x", L"10", L"9", L"A", L"ab", L"a-c", L"b", L"e", L"\u00e9"}));
  EXPECT_EQ(SendMessageW(lb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"AB")), 4);
  EXPECT_EQ(SendMessageW(lb, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"a-")), 5);
  EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 5);
  EXPECT_EQ(SendMessageW(lb, LB_GETTEXTLEN, 99, 0), LB_ERR);
  DestroyWindow(dlg);
}

std::vector<std::string> g_lvLog;
INT_PTR CALLBACK listViewProc(HWND, UINT msg, WPARAM, LPARAM lp) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_NOTIFY) {
    auto* h = reinterpret_cast<NMHDR*>(lp);
    if (h->code == LVN_ITEMCHANGED) {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(lp);
      g_lvLog.push_back("changed:" + std::to_string(nm->iItem) + ((nm->uNewState & LVIS_SELECTED) ? "+" : "-"));
    } else if (h->code == NM_CLICK) {
      g_lvLog.push_back("click:" + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(lp)->iItem));
    } else if (h->code == NM_CUSTOMDRAW) {
      g_lvLog.push_back("paint");
    } else if (h->code == NM_SETFOCUS) {
      g_lvLog.push_back("focus");
    }
  }
  return FALSE;
}

TEST_F(Win32DialogTest, ListViewSelectionNotifiesThenRepaints) {
  HWND dlg = CreateDialogParamW(inst, MAKEINTRESOURCEW(9002), nullptr, listViewProc, 0);
  ShowWindow(dlg, SW_SHOW);
  HWND lv = GetDlgItem(dlg, 9007);
  LVCOLUMNW col{LVCF_TEXT | LVCF_WIDTH, 0, 160, const_cast<LPWSTR>(L"Item"), 0, 0};
  SendMessageW(lv, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&col));
  for (const wchar_t* t : {L"Taal", L"Dekking"}) {
    LVITEMW it{};
    it.mask = LVIF_TEXT;
    it.iItem = 99;
    it.pszText = const_cast<LPWSTR>(t);
    SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it));
  }
  arv::dialog_pump(dlg);
  g_lvLog.clear();
  EXPECT_TRUE(arv::dialog_action(dlg, L"pick 9007 1"));
  arv::dialog_pump(dlg);
  EXPECT_EQ(g_lvLog, (std::vector<std::string>{"focus", "changed:1+", "click:1", "paint"}));
  g_lvLog.clear();
  EXPECT_TRUE(arv::dialog_action(dlg, L"pick 9007 0"));
  EXPECT_EQ(g_lvLog, (std::vector<std::string>{"changed:1-", "changed:0+", "click:0", "paint"}));
  EXPECT_FALSE(arv::dialog_action(dlg, L"pick 9007 0,1"));   // single selection
  EXPECT_EQ(SendMessageW(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);
  EXPECT_NE(arv::dialog_describe(dlg).find(L"listview [\"Item\"] *0:\"Taal\"; 1:\"Dekking\""), std::wstring::npos);
  DestroyWindow(dlg);
  EXPECT_FALSE(IsWindow(lv));
}

TEST_F(Win32DialogTest, DialogItemIntegers) {
  HWND dlg = CreateDialogParamW(inst, MAKEINTRESOURCEW(133), nullptr, stubbornProc, 0);
  struct Case {
    const wchar_t* text;
    BOOL isSigned;
    BOOL ok;
    int value;
  };
  const Case cases[] = {{L" 12 ", TRUE, TRUE, 12}, {L"-5", TRUE, TRUE, -5}, {L"-5", FALSE, FALSE, 0},
                        {L"12a", TRUE, FALSE, 0},  {L"", TRUE, FALSE, 0},   {L"4294967295", FALSE, TRUE, -1}};
  for (const Case& c : cases) {
    SetDlgItemTextW(dlg, 1141, c.text);
    BOOL ok = -1;
    int v = static_cast<int>(GetDlgItemInt(dlg, 1141, &ok, c.isSigned));
    EXPECT_EQ(ok, c.ok) << static_cast<const void*>(c.text);
    EXPECT_EQ(v, c.value);
  }
  DestroyWindow(dlg);
}

}  // namespace

namespace {

// --- Nested dialogs: a button opens another dialog that reads the next
// lines; the outer one goes on after it closes, its focus back. -----------

INT_PTR g_nested = 0;
INT_PTR CALLBACK outerProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg != WM_COMMAND) return FALSE;
  if (LOWORD(wp) == 9010 && HIWORD(wp) == BN_CLICKED)
    g_nested = DialogBoxParamW(arv::resource_module_of(&kAnchor), MAKEINTRESOURCEW(133), dlg, barProc, 0);
  if (LOWORD(wp) == IDOK) EndDialog(dlg, IDOK);
  if (LOWORD(wp) == IDCANCEL) EndDialog(dlg, IDCANCEL);
  return TRUE;
}

TEST_F(Win32DialogTest, NestedDialogTakesTheNextLines) {
  arv::input_push_text(L"@press IDC_NEW\n@set IDC_DIAMETER 7\n@pick IDC_TYPE 0\n@ok\n@ok\n");
  EXPECT_EQ(DialogBoxParamW(inst, MAKEINTRESOURCEW(9002), nullptr, outerProc, 0), IDOK);
  EXPECT_EQ(g_nested, IDOK);
  EXPECT_EQ(g_atOk.substr(0, 2), "7|");
  EXPECT_TRUE(arv::input_exhausted());
}

}  // namespace
