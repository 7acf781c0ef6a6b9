// PLATTEST: a small module that uses the platform surfaces of layouts and
// plot settings, printing, folder browsing, image-list combo boxes and the
// short date the way the modules' Parts do, for the platform's tests:
//   PTLAYOUT   asks a layout name; makes it current (created with its plot
//              settings when missing) and draws a line, a circle and a text
//              into its paper space
//   PTPRINT    prints two pages through the print dialog
//   PTFOLDER   asks a root and a start folder (Enter: none) and browses;
//              folders named LOCKED cannot be chosen
//   PTCOMBO    shows the profile combo and prints the chosen profile
//   PTDATE     prints today's short date
#include <cstdio>
#include <cwchar>
#include <string>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/dbmain.h"
#include "arx/rxapp.h"
#include "mfc/afxcmn.h"
#include "mfc/afxdlgs.h"
#include "platform/hostapi.h"
#include "win32/shlobj.h"
#include "win32/crt.h"
#include "win32/systime.h"

namespace {

void ptLayout() {
  std::wstring name;
  if (arv::host_prompt(L"\nLayout name: ", name, true) != RTNORM || name.empty()) return;
  auto* lm = static_cast<AcApLayoutManager*>(acdbHostApplicationServices()->layoutManager());
  if (lm->layoutExists(name.c_str())) {
    lm->setCurrentLayout(name.c_str());
  } else {
    lm->setShowPageSetup(false);
    lm->setCreateViewports(false);
    lm->setShowPaperBackground(false);
    lm->setShowPrintBorder(false);
    AcDbObjectId lid, btr;
    Acad::ErrorStatus es = lm->createLayout(name.c_str(), lid, btr);
    if (es != Acad::eOk) {
      acutPrintf(L"\nPTLAYOUT cannot create %s: %d", name.c_str(), static_cast<int>(es));
      return;
    }
    lm->setCurrentLayout(name.c_str());
    lm->updateLayoutTabs();
    AcDbLayout* lay = nullptr;
    if (acdbOpenObject(lay, lid, AcDb::kForWrite) == Acad::eOk) {
      AcDbPlotSettingsValidator* v = acdbHostApplicationServices()->plotSettingsValidator();
      v->setStdScaleType(lay, AcDbPlotSettings::kScaleToFit);
      v->setPlotRotation(lay, AcDbPlotSettings::k90degrees);
      v->setPlotPaperUnits(lay, AcDbPlotSettings::kMillimeters);
      v->setPlotType(lay, AcDbPlotSettings::kExtents);
      v->setZoomToPaperOnUpdate(lay, true);
      lay->close();
    }
  }
  // Into the current paper space: two entities through the ADS interface,
  // a text through the object interface.
  ads_point a = {10, 10, 0}, b = {410, 287, 0}, centre = {210, 148.5, 0};
  resbuf* line = acutBuildList(RTDXF0, L"LINE", 67, 1, 8, L"RAND", 10, a, 11, b, 0);
  acdbEntMake(line);
  acutRelRb(line);
  resbuf* circle = acutBuildList(RTDXF0, L"CIRCLE", 67, 1, 10, centre, 40, 50.0, 0);
  acdbEntMake(circle);
  acutRelRb(circle);
  AcDbObjectId btrId = lm->getActiveLayoutBTRId();
  AcDbBlockTableRecord* btr = nullptr;
  if (acdbOpenObject(btr, btrId, AcDb::kForWrite) == Acad::eOk) {
    auto* text = new AcDbText;
    text->setPosition(AcGePoint3d(20, 20, 0));
    text->setHeight(5);
    text->setTextString((L"Blad " + name).c_str());
    if (btr->appendAcDbEntity(text) == Acad::eOk) text->close(); else delete text;
    btr->close();
  }
  acutPrintf(L"\nPTLAYOUT current %s of %d layouts", lm->findActiveLayout(true), lm->countLayouts());
}

void ptPrint() {
  CPrintDialog dlg(FALSE, PD_NOSELECTION | PD_NOPAGENUMS | PD_DISABLEPRINTTOFILE | PD_USEDEVMODECOPIES);
  if (dlg.DoModal() != IDOK) {
    acutPrintf(L"\nPTPRINT cancelled");
    return;
  }
  HDC hdc = dlg.CreatePrinterDC();
  CDC dc;
  dc.Attach(hdc);
  acutPrintf(L"\nPTPRINT %s %dx%d mm, %dx%d dots", dlg.GetDeviceName().GetString(), dc.GetDeviceCaps(HORZSIZE),
             dc.GetDeviceCaps(VERTSIZE), dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
  dc.StartDoc(L"Testafdruk");
  CPen thick;
  thick.CreatePen(PS_SOLID, 20, RGB(0, 0, 0));
  CFont font;
  font.CreateFont(-100, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 5, 0, 0, 0, nullptr);
  for (int page = 1; page <= 2; ++page) {
    dc.StartPage();
    CPen* oldPen = dc.SelectObject(&thick);
    CFont* oldFont = dc.SelectObject(&font);
    dc.MoveTo(0, 3000);
    dc.LineTo(4000, 3000);
    dc.MoveTo(3000, 1500);
    dc.AngleArc(2500, 1500, 500, 0.0f, 180.0f);
    dc.Arc(500, 4000, 1500, 5000, 1500, 4500, 500, 4500);
    CBrush fill;
    fill.CreateSolidBrush(page == 1 ? RGB(0, 0, 0) : RGB(255, 0, 0));
    CBrush* oldBrush = dc.SelectObject(&fill);
    if (page == 1) {
      dc.Ellipse(1000, 1000, 2000, 2000);
    } else {
      POINT tri[3] = {{1000, 1000}, {2000, 1000}, {1500, 2000}};
      dc.Polygon(tri, 3);
    }
    dc.SelectObject(oldBrush);
    dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
    CString label;
    label.Format(L"Pagina %d", page);
    dc.TextOut(2000, 3500, label);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
    dc.EndPage();
  }
  dc.EndDoc();
  dc.Detach();
  acutPrintf(L"\nPTPRINT done");
}

// The browse state the callback works on.
struct FolderBrowse {
  std::wstring initial;
};

int browseCallback(HWND hwnd, UINT msg, LPARAM lp, LPARAM data) {
  auto* b = reinterpret_cast<FolderBrowse*>(data);
  if (msg == BFFM_INITIALIZED) {
    if (!b->initial.empty()) SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(b->initial.c_str()));
    SetWindowTextW(hwnd, L"Productiebestanden");
  } else if (msg == BFFM_SELCHANGED) {
    wchar_t path[MAX_PATH];
    if (!SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lp), path)) path[0] = 0;
    std::wstring p = path;
    bool locked = p.size() >= 6 && _wcsicmp(p.c_str() + p.size() - 6, L"LOCKED") == 0;
    acutPrintf(L"\nPTFOLDER selected %s", path);
    SendMessageW(hwnd, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(locked ? L"locked" : L""));
    SendMessageW(hwnd, BFFM_ENABLEOK, 0, locked ? 0 : 1);
  }
  return 0;
}

void ptFolder() {
  std::wstring root, initial;
  if (arv::host_prompt(L"\nRoot folder <none>: ", root, true) != RTNORM) return;
  if (arv::host_prompt(L"\nStart folder <none>: ", initial, true) != RTNORM) return;
  IMalloc* malloc = nullptr;
  if (FAILED(SHGetMalloc(&malloc))) return;
  PIDLIST_ABSOLUTE rootItem = nullptr;
  if (!root.empty()) {
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop)) ||
        FAILED(desktop->ParseDisplayName(nullptr, nullptr, root.data(), nullptr, &rootItem, nullptr))) {
      acutPrintf(L"\nPTFOLDER no root %s", root.c_str());
      if (desktop) desktop->Release();
      malloc->Release();
      return;
    }
    desktop->Release();
  }
  FolderBrowse state{initial};
  wchar_t display[MAX_PATH] = L"";
  BROWSEINFOW bi{};
  bi.pidlRoot = rootItem;
  bi.pszDisplayName = display;
  bi.lpszTitle = L"Kies de map met productiebestanden";
  bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_STATUSTEXT;
  bi.lpfn = browseCallback;
  bi.lParam = reinterpret_cast<LPARAM>(&state);
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&bi);
  if (chosen) {
    wchar_t path[MAX_PATH];
    BOOL ok = SHGetPathFromIDListW(chosen, path);
    malloc->Free(chosen);
    acutPrintf(L"\nPTFOLDER chose %s (%s, image %d)", ok ? path : L"?", display, bi.iImage);
  } else {
    acutPrintf(L"\nPTFOLDER cancelled");
  }
  if (rootItem) malloc->Free(rootItem);
  malloc->Release();
}

// The profile combo of the beam dialog: names with family images.
class CProfileDialog : public CDialog {
 public:
  CProfileDialog() : CDialog(107) {}
  CComboBoxEx m_combo;
  CImageList m_images;
  CBitmap m_strip;

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 1013, m_combo); }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_images.Create(15, 15, ILC_COLOR, 2, 2);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    m_strip.CreateCompatibleBitmap(&mem, 150, 15);  // ten family images side by side
    m_images.Add(&m_strip, static_cast<CBitmap*>(nullptr));
    m_combo.SetImageList(&m_images);
    struct { const wchar_t* name; int family; } profiles[] = {{L"HEA100", 0}, {L"HEA120", 0}, {L"HEB100", 1}, {L"IPE80", 3}};
    for (const auto& p : profiles) {
      COMBOBOXEXITEMW item{};
      item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
      item.iItem = -1;
      item.pszText = const_cast<wchar_t*>(p.name);
      item.iImage = item.iSelectedImage = p.family;
      item.iIndent = p.family == 1 ? 1 : 0;
      m_combo.InsertItem(&item);
    }
    m_combo.SetCurSel(0);
    acutPrintf(L"\nPTCOMBO %d images, %d items", m_images.GetImageCount(), m_combo.GetCount());
    return TRUE;
  }
  void OnOK() override {
    wchar_t text[32];
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_INDENT;
    item.iItem = m_combo.GetCurSel();
    item.pszText = text;
    item.cchTextMax = 32;
    if (m_combo.GetItem(&item)) acutPrintf(L"\nPTCOMBO chose %s image %d indent %d", text, item.iImage, item.iIndent);
    CDialog::OnOK();
  }
  afx_msg void OnSelChange() { acutPrintf(L"\nPTCOMBO row %d", m_combo.GetCurSel()); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProfileDialog, CDialog)
  ON_CBN_SELCHANGE(1013, OnSelChange)
END_MESSAGE_MAP()

void ptCombo() {
  CAcModuleResourceOverride useOurs;
  CProfileDialog dlg;
  if (dlg.DoModal() != IDOK) acutPrintf(L"\nPTCOMBO cancelled");
}

void ptDate() {
  wchar_t date[11];
  if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, 11))
    acutPrintf(L"\nPTDATE %s", date);
}

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
  switch (msg) {
    case AcRx::kInitAppMsg: {
      acrxUnlockApplication(pkt);
      acrxRegisterAppMDIAware(pkt);
      AcEdCommandStack* cs = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
      cs->addCommand(L"PLATTEST", L"ptlayout", L"ptlayout", ACRX_CMD_MODAL, ptLayout);
      cs->addCommand(L"PLATTEST", L"ptprint", L"ptprint", ACRX_CMD_MODAL, ptPrint);
      cs->addCommand(L"PLATTEST", L"ptfolder", L"ptfolder", ACRX_CMD_MODAL, ptFolder);
      cs->addCommand(L"PLATTEST", L"ptcombo", L"ptcombo", ACRX_CMD_MODAL, ptCombo);
      cs->addCommand(L"PLATTEST", L"ptdate", L"ptdate", ACRX_CMD_MODAL, ptDate);
      break;
    }
    case AcRx::kUnloadAppMsg:
      acedRegCmds()->removeGroup(L"PLATTEST");
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

extern "C" int acrxGetApiVersion() { return ARV_ARX_API_VERSION; }
