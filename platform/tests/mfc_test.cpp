// The MFC subset: dialogs with message maps and data exchange driven from
// the script, reflected notifications, property sheets, the file dialog and
// CString.
#include <gtest/gtest.h>

#include "dlg_fixture.h"
#include "fixtures/dlg/resource.h"
#include "mfc/afxcmn.h"
#include "mfc/afxdlgs.h"
#include "mfc/afxwin.h"
#include "platform/session.h"
#include "win32/resources.h"

namespace {

// --- A dialog with data exchange, a spin buddy chain and key handling --------

class CBarDialog : public CDialog {
 public:
  CBarDialog() : CDialog(133) {}
  CEdit m_count;
  CSpinButtonCtrl m_spin;
  CComboBox m_type;
  int m_diameter = 10;
  int m_align = 0;
  int m_mirror = 0;
  std::vector<std::wstring> countTexts;   // the buddy's text at each EN_CHANGE
  int helpCalls = 0;
  int initCount = 0;
  UINT accelCount = 0;   // steps the up-down control reports
  UDACCEL accelRead{};   // its first step

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, IDC_COUNT, m_count);
    DDX_Control(dx, IDC_COUNT_SPIN, m_spin);
    DDX_Control(dx, IDC_TYPE, m_type);
    DDX_Text(dx, IDC_DIAMETER, m_diameter);
    DDV_MinMaxInt(dx, m_diameter, 5, 40);
    DDX_Radio(dx, IDC_LEFT, m_align);
    DDX_Check(dx, IDC_MIRROR, m_mirror);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    ++initCount;
    m_spin.SetRange32(1, 200);
    m_spin.SetPos32(6);
    UDACCEL accel{1, 15};
    m_spin.SetAccel(1, &accel);
    accelCount = m_spin.GetAccel(1, &accelRead);
    m_type.AddString(L"Wand");
    m_type.AddString(L"Balk");
    m_type.SetCurSel(0);
    return TRUE;
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    // Enter in an edit moves the focus to the default button, so the edit's
    // checks run before the dialog can close.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && arv::rt::is_class(msg->hwnd, L"EDIT")) {
      GetDlgItem(LOWORD(GetDefID()))->SetFocus();
      return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
  }
  afx_msg void OnChangeCount() {
    CString t;
    m_count.GetWindowText(t);
    countTexts.push_back(t.str());
  }
  afx_msg BOOL OnHelpInfo(HELPINFO* info) {
    helpCalls += info->iCtrlId == IDC_DIAMETER ? 1 : 100;
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarDialog, CDialog)
  ON_EN_CHANGE(IDC_COUNT, OnChangeCount)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

class MfcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtureModule();
    arv::input_clear();
    arv::transcript_clear();
  }
  void TearDown() override { arv::input_clear(); }
};

TEST_F(MfcTest, DialogExchangesDataAndRunsItsMessageMap) {
  CAcModuleResourceOverride useOurs;
  CBarDialog dlg;
  arv::input_push_text(
      L"@set IDC_DIAMETER 50\n"
      L"@ok\n"
      L"@ok\n"                         // answers the range box
      L"@set IDC_DIAMETER 12\n"
      L"@spin IDC_COUNT_SPIN down 2\n"
      L"@check IDC_RIGHT\n"
      L"@check IDC_MIRROR\n"
      L"@set IDC_DIAMETER 14\n"
      L"@key F1\n"
      L"@key ENTER\n"                  // moves to OK
      L"@key ENTER\n");                // presses OK
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_diameter, 14);
  EXPECT_EQ(dlg.m_align, 2);
  EXPECT_EQ(dlg.m_mirror, 1);
  EXPECT_EQ(dlg.helpCalls, 1);
  EXPECT_EQ(dlg.accelCount, 1u);
  EXPECT_EQ(dlg.accelRead.nSec, 1u);
  EXPECT_EQ(dlg.accelRead.nInc, 15u);
  // The spin wrote its buddy (UDS_SETBUDDYINT), which fired EN_CHANGE.
  EXPECT_EQ(dlg.countTexts, (std::vector<std::wstring>{L"6", L"5", L"4"}));
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(dlg.m_count.m_hWnd, nullptr);
  const std::wstring& t = arv::transcript_text();
  EXPECT_NE(t.find(L"Voer een geheel getal in tussen 5 en 40."), std::wstring::npos) << t;
  EXPECT_TRUE(arv::input_exhausted());
}

TEST_F(MfcTest, UnreadableNumberKeepsTheDialogOpenWithTheFocusOnTheField) {
  CAcModuleResourceOverride useOurs;
  CBarDialog dlg;
  dlg.m_diameter = 8;
  arv::input_push_text(L"@set IDC_DIAMETER 1x\n@ok\n@ok\n@show\n@cancel\n");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_diameter, 8);
  const std::wstring& t = arv::transcript_text();
  EXPECT_NE(t.find(L"Voer een geheel getal in."), std::wstring::npos);
  EXPECT_NE(t.find(L"1141 IDC_DIAMETER edit \"1x\" (focus)"), std::wstring::npos) << t;
}

TEST_F(MfcTest, MissingResourcesAreReported) {
  AfxSetResourceHandle(nullptr);
  CBarDialog dlg;
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_NE(arv::transcript_text().find(L"no module resources selected"), std::wstring::npos);
  {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    EXPECT_EQ(AfxGetResourceHandle(), arv::resource_module_of(&kAnchor));
  }
  EXPECT_EQ(AfxGetResourceHandle(), nullptr);
}

// --- A spin control that handles its own clicks (reflection) ------------------

class CHalfSpin : public CSpinButtonCtrl {
 public:
  int parentSaw = 0;

 protected:
  void PreSubclassWindow() override { ModifyStyle(UDS_SETBUDDYINT, UDS_ARROWKEYS); }
  afx_msg void OnDeltaPos(NMHDR* hdr, LRESULT* result) {
    CString t;
    GetBuddy()->GetWindowText(t);
    CString n;
    n.Format(L"%g", std::wcstod(t, nullptr) + 0.5 * reinterpret_cast<NMUPDOWN*>(hdr)->iDelta);
    GetBuddy()->SetWindowText(n);
    *result = 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHalfSpin, CSpinButtonCtrl)
  ON_NOTIFY_REFLECT(UDN_DELTAPOS, OnDeltaPos)
END_MESSAGE_MAP()

class CHalfDialog : public CDialog {
 public:
  CHalfDialog() : CDialog(133) {}
  CHalfSpin m_spin;
  CString m_count;
  int parentDelta = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, IDC_COUNT_SPIN, m_spin);
    DDX_Text(dx, IDC_COUNT, m_count);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_spin.SetRange32(0, 10);
    SetDlgItemText(IDC_COUNT, L"1");
    return TRUE;
  }
  afx_msg void OnParentDelta(NMHDR*, LRESULT*) { ++parentDelta; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHalfDialog, CDialog)
  ON_NOTIFY(UDN_DELTAPOS, IDC_COUNT_SPIN, OnParentDelta)
END_MESSAGE_MAP()

TEST_F(MfcTest, ReflectedNotificationIsHandledByTheControl) {
  CAcModuleResourceOverride useOurs;
  CHalfDialog dlg;
  arv::input_push_text(L"@spin IDC_COUNT_SPIN up 3\n@ok\n");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_count, L"2.5");
  EXPECT_EQ(dlg.parentDelta, 0);
}

// --- Property sheet ------------------------------------------------------------------

class CWidthPage : public CPropertyPage {
 public:
  CWidthPage() : CPropertyPage(173) {}
  int m_width = 300;
  int applied = 0, activated = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, 1010, m_width);
    DDV_MinMaxInt(dx, m_width, 100, 2000);
  }
  BOOL OnSetActive() override { ++activated; return CPropertyPage::OnSetActive(); }
  BOOL OnApply() override { ++applied; return CPropertyPage::OnApply(); }
  afx_msg void OnChangeWidth() { SetModified(TRUE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWidthPage, CPropertyPage)
  ON_EN_CHANGE(1010, OnChangeWidth)
END_MESSAGE_MAP()

class CTreePage : public CPropertyPage {
 public:
  CTreePage() : CPropertyPage(164) {}
  CTreeCtrl m_tree;
  int inits = 0, applied = 0;
  CString chosen;

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_TREE, m_tree); }
  BOOL OnInitDialog() override {
    CPropertyPage::OnInitDialog();
    ++inits;
    HTREEITEM beams = m_tree.InsertItem(L"Balken");
    m_tree.InsertItem(L"HEA 200", beams);
    m_tree.InsertItem(L"IPE 300", beams);
    m_tree.InsertItem(L"Kolommen");
    return TRUE;
  }
  BOOL OnApply() override { ++applied; return TRUE; }
  afx_msg void OnSelChanged(NMHDR*, LRESULT*) { chosen = m_tree.GetItemText(m_tree.GetSelectedItem()); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTreePage, CPropertyPage)
  ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, OnSelChanged)
END_MESSAGE_MAP()

class CEndsPage : public CPropertyPage {
 public:
  CEndsPage() : CPropertyPage(174) {}
  int applied = 0;
  BOOL OnApply() override { ++applied; return TRUE; }
};

class CBeamSheet : public CPropertySheet {
 public:
  explicit CBeamSheet(LPCTSTR caption) : CPropertySheet(caption) {}
  int activeAtInit = -1;
  BOOL OnInitDialog() override {
    BOOL r = CPropertySheet::OnInitDialog();
    activeAtInit = GetActiveIndex();
    return r;
  }
};

TEST_F(MfcTest, PropertySheetBuildsPagesWhenShownAndAppliesThemOnOk) {
  CAcModuleResourceOverride useOurs;
  CWidthPage width;
  CTreePage tree;
  CEndsPage ends;
  CBeamSheet sheet(L"Balkwapening");
  sheet.AddPage(&width);
  sheet.AddPage(&tree);
  sheet.AddPage(&ends);
  arv::input_push_text(
      L"@set 1010 50\n"
      L"@page 1\n"          // refused: the width is out of range
      L"@ok\n"              // answers the range box
      L"@set 1010 500\n"
      L"@press ID_APPLY_NOW\n"
      L"@page 1\n"
      L"@select IDC_TREE Balken/IPE 300\n"
      L"@ok\n");
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.activeAtInit, 0);
  EXPECT_EQ(width.m_width, 500);
  EXPECT_EQ(width.activated, 1);
  EXPECT_EQ(width.applied, 2);   // Toepassen, then OK
  EXPECT_EQ(tree.inits, 1);
  EXPECT_EQ(tree.applied, 1);
  EXPECT_EQ(tree.chosen, L"IPE 300");
  EXPECT_EQ(ends.applied, 0);    // never shown, never built
  EXPECT_NE(arv::transcript_text().find(L"the page could not be left"), std::wstring::npos);
}

TEST_F(MfcTest, CancelledSheetAppliesNothing) {
  CAcModuleResourceOverride useOurs;
  CWidthPage width;
  CTreePage tree;
  CPropertySheet sheet(L"Balk");
  sheet.AddPage(&width);
  sheet.AddPage(&tree);
  arv::input_push_text(L"@set 1010 700\n@page 5\n@cancel\n");
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(width.applied, 0);
  EXPECT_EQ(tree.inits, 0);
  EXPECT_NE(arv::transcript_text().find(L"the sheet has no page 5"), std::wstring::npos);
}

// A sheet that retitles its tabs and closes up its buttons when it opens, as
// the modules' sheets do; a page that refuses keeps the focus it set.
class CRetitledSheet : public CPropertySheet {
 public:
  explicit CRetitledSheet(LPCTSTR caption) : CPropertySheet(caption) {}
  int tabsAtInit = -1;
  BOOL OnInitDialog() override {
    BOOL r = CPropertySheet::OnInitDialog();
    CTabCtrl* tabs = GetTabControl();
    tabsAtInit = tabs ? tabs->GetItemCount() : -1;
    if (tabs) {
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<LPWSTR>(L"Breedte");
      tabs->SetItem(0, &item);
    }
    GetDlgItem(ID_APPLY_NOW)->ShowWindow(SW_HIDE);
    return r;
  }
};

class CRefusingPage : public CPropertyPage {
 public:
  CRefusingPage() : CPropertyPage(174) {}
  BOOL OnApply() override {
    // The refusal gives the focus to the value concerned while the page
    // is not the one shown.
    GotoDlgCtrl(GetDlgItem(focusId));
    return FALSE;
  }
  int focusId = 0;
};

TEST_F(MfcTest, SheetTabsCanBeRetitledAndARefusingPageKeepsItsFocus) {
  CAcModuleResourceOverride useOurs;
  CWidthPage width;
  CRefusingPage ends;
  CRetitledSheet sheet(L"Balk");
  sheet.AddPage(&width);
  sheet.AddPage(&ends);
  arv::input_push_text(L"@page 1\n@page 0\n@ok\n@show\n@cancel\n");
  ends.focusId = 1030;
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sheet.tabsAtInit, 2);
  std::wstring t = arv::transcript_text();
  size_t state = t.rfind(L"[state of ");
  ASSERT_NE(state, std::wstring::npos);
  EXPECT_NE(t.find(L"tabs [2] \"Breedte\" *\"Balkeinden\"", state), std::wstring::npos) << t.substr(state);
  EXPECT_NE(t.find(L"1030 checkbox \"Neus links\" = 0 (focus)", state), std::wstring::npos) << t.substr(state);
  size_t apply = t.find(L"ID_APPLY_NOW button", state);
  ASSERT_NE(apply, std::wstring::npos);
  std::wstring applyLine = t.substr(apply, t.find(L'\n', apply) - apply);
  EXPECT_NE(applyLine.find(L"(hidden)"), std::wstring::npos) << applyLine;
}

TEST(ResourceParse, ComboBoxKindReplacesTheDefault) {
  arv::ResourceSet set = arv::resource_parse(
      "1 DIALOG 0, 0, 100, 40\nBEGIN\n"
      "    COMBOBOX 10,5,5,40,60,CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP\n"
      "    COMBOBOX 11,5,20,40,60,WS_VSCROLL\n"
      "    COMBOBOX 12,50,5,40,60,CBS_DROPDOWNLIST\n"
      "END\n",
      L"t.rc");
  ASSERT_EQ(set.dialogs.size(), 1u);
  const auto& items = set.dialogs[0].items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].style & 3, static_cast<DWORD>(CBS_DROPDOWN));
  EXPECT_EQ(items[1].style & 3, static_cast<DWORD>(CBS_SIMPLE));
  EXPECT_EQ(items[2].style & 3, static_cast<DWORD>(CBS_DROPDOWNLIST));
}

// --- File dialog ----------------------------------------------------------------------

TEST_F(MfcTest, FileDialogTakesANameOrIsCancelled) {
  arv::input_push_text(L"@file C:\\Projecten\\plan\n");
  CFileDialog open(TRUE, L"dxf", nullptr, OFN_FILEMUSTEXIST, L"Tekeningen (*.dxf)|*.dxf||");
  ASSERT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(open.GetPathName(), L"C:\\Projecten\\plan.dxf");
  EXPECT_EQ(open.GetFileName(), L"plan.dxf");
  EXPECT_EQ(open.GetFileTitle(), L"plan");
  EXPECT_EQ(open.GetFileExt(), L"dxf");
  EXPECT_EQ(open.GetFolderPath(), L"C:\\Projecten");
  arv::input_push_text(L"qvwconfig\n");
  CFileDialog save(FALSE, L"csv");
  EXPECT_EQ(save.DoModal(), IDCANCEL);
  EXPECT_FALSE(arv::input_exhausted());
}

// --- CString ---------------------------------------------------------------------------

TEST(CStringTest, MembersBehaveAsMfc) {
  CString s;
  s.Format(L"%s=%d (%.2f) %c", L"Dekking", 35, 2.5, L'x');
  EXPECT_EQ(s, L"Dekking=35 (2.50) x");
  CString t(L"  Vorm: 07_Recht \t");
  t.Trim();
  EXPECT_EQ(t, L"Vorm: 07_Recht");
  EXPECT_EQ(t.Left(5), L"Vorm:");
  EXPECT_EQ(t.Mid(6), L"07_Recht");
  EXPECT_EQ(t.Mid(6, 2), L"07");
  EXPECT_EQ(t.Right(99), t);
  EXPECT_EQ(t.Mid(99), L"");
  EXPECT_EQ(t.Find(L"Recht"), 9);
  EXPECT_EQ(t.ReverseFind(L'_'), 8);
  EXPECT_EQ(t.CompareNoCase(L"VORM: 07_RECHT"), 0);
  CString r(L"a,b,,c");
  int pos = 0;
  std::vector<std::wstring> parts;
  for (CString tok = r.Tokenize(L",", pos); pos != -1; tok = r.Tokenize(L",", pos)) parts.push_back(tok.str());
  EXPECT_EQ(parts, (std::vector<std::wstring>{L"a", L"b", L"c"}));
  EXPECT_EQ(r.Replace(L",", L";;"), 3);
  EXPECT_EQ(r, L"a;;b;;;;c");
  wchar_t* buf = s.GetBuffer(64);
  std::wcscpy(buf, L"nieuw");
  s.ReleaseBuffer();
  EXPECT_EQ(s, L"nieuw");
  EXPECT_EQ(s.GetLength(), 5);
}

}  // namespace
