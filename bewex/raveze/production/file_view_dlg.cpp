// The production-file viewer (file_view_dlg.h).
#include "raveze/production/file_view_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "mfc/afxdlgs.h"
#include "raveze/production/wap_page_mapper.h"
#include "raveze/production/wap_tec.h"
#include "raveze/raveze_dlg.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "win32/print.h"
#include "win32/shlobj.h"
#include "zv_catalog.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_path.h"
#include "zv_values.h"

namespace {

// Each control id is paired with the number of its text, which wap_raveze_dialog_init applies.
const WapDlgLabel kLabels[] = {{IDOK, 1},           {IDCANCEL, 4},       {IDC_FV_PRINT, 111},
                               {IDC_FV_FOLDER, 110}, {IDC_FV_A3, 112},    {IDC_FV_TWO_A4, 113},
                               {IDC_FV_FIT, 119},    {IDC_FV_BOTH, 163},  {IDC_FV_MAT_ONLY, 164},
                               {IDC_FV_TABLE_ONLY, 165}, {1311, 151}};

// The controls that printing needs.
const int kPrintControls[] = {IDC_FV_PRINT, IDC_FV_A3, IDC_FV_TWO_A4, IDC_FV_FIT};
// These are the content radio buttons. They are disabled in A3 mode, where OnPrint always prints
// mat and table together.
const int kContentControls[] = {IDC_FV_BOTH, IDC_FV_MAT_ONLY, IDC_FV_TABLE_ONLY};

// Reads the given text line from section 10 of the catalogue; used for the folder browser and the
// print job name.
std::wstring message(int number) {
  wchar_t text[256] = L"";
  zv_read_textline(text, 10, number);
  return text;
}

// Returns the drawing's folder from the DWGPREFIX variable. OnChooseFolder allows printing only
// for folders that start with it.
std::wstring dwg_prefix() {
  wchar_t prefix[ZV_PATH_LEN] = L"";
  zv_get_var(L"DWGPREFIX", ZV_T_STRING, prefix);
  return prefix;
}

}  // namespace

// ---- CMatPreview ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMatPreview, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CMatPreview::CMatPreview() : m_file{}, m_info{} {
  std::wstring folder = wap_tec_folder();
  // A longer folder is cut to MATVIEW_FOLDER_LEN - 1 characters.
  wcsncpy_s(m_info.folder, MATVIEW_FOLDER_LEN, folder.c_str(), MATVIEW_FOLDER_LEN - 1);
  m_info.fit = 1;
  m_info.content = MATVIEW_MAT;
}

// On every paint the background brush is made from the colour index in the settings, converted to
// RGB, and deleted again at once.
void CMatPreview::OnPaint() {
  CPaintDC dc(this);
  RECT rc;
  GetClientRect(&rc);
  int32_t colour = 0;
  zv_get_ini(wap_settings_ini(), L"Kleuren", L"AchtergrondKleur", ZV_T_SHORT, &colour);
  HBRUSH back = CreateSolidBrush(static_cast<COLORREF>(zv_aci_to_rgb(colour)));
  FillRect(dc.m_hDC, &rc, back);
  DeleteObject(back);
  // The renderer draws a single chosen file and also fills the texts of m_info that ShowInfo
  // shows.
  if (m_info.oneFile) {
    wap_mat_render(dc.m_hDC, m_file, rc, &m_info, MAPPER_PREVIEW);
    return;
  }
  // Without exactly one file, a red cross spans the control. The old pen is put back before the
  // red one is deleted, because a GDI object must not be deleted while it is selected.
  HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(dc.m_hDC, red);
  MoveToEx(dc.m_hDC, rc.left, rc.top, nullptr);
  LineTo(dc.m_hDC, rc.right, rc.bottom);
  MoveToEx(dc.m_hDC, rc.right, rc.top, nullptr);
  LineTo(dc.m_hDC, rc.left, rc.bottom);
  SelectObject(dc.m_hDC, old);
  DeleteObject(red);
}

// ---- CFileViewDlg ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFileViewDlg, CDialog)
  ON_BN_CLICKED(IDC_FV_FOLDER, OnChooseFolder)
  ON_BN_CLICKED(IDC_FV_PRINT, OnPrint)
  ON_LBN_SELCHANGE(IDC_FV_FILES, OnFileSelect)
  ON_BN_CLICKED(IDC_FV_A3, OnA3)
  ON_BN_CLICKED(IDC_FV_TWO_A4, OnTwoA4)
  ON_BN_CLICKED(IDC_FV_FIT, OnFit)
  ON_WM_TIMER()
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CFileViewDlg::CFileViewDlg(CWnd* parent) : CDialog(IDD_WAP_FILE_VIEW, parent), m_printAllowed(1) {}

// Binds the preview and the file list to their controls. CDialog::OnInitDialog runs this, so both
// are usable right after that call.
void CFileViewDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_FV_PREVIEW, m_preview);
  DDX_Control(dx, IDC_FV_FILES, m_files);
}

BOOL CFileViewDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  wap_raveze_dialog_init(*this, 17, kLabels);
  FillFileList();
  const MatViewInfo& info = m_preview.m_info;
  // Maps the content flags to a radio button: both flags give Both, the mat flag alone gives Mat
  // only, anything else gives Table only.
  int content = info.content == (MATVIEW_MAT | MATVIEW_TABLE) ? IDC_FV_BOTH
                : (info.content & MATVIEW_MAT)                ? IDC_FV_MAT_ONLY
                                                              : IDC_FV_TABLE_ONLY;
  // CheckRadioButton clears the other buttons of the id range, so the ids of each group must stay
  // consecutive, as 1217-1219 and 1214-1215 are.
  CheckRadioButton(IDC_FV_BOTH, IDC_FV_TABLE_ONLY, content);
  CheckRadioButton(IDC_FV_A3, IDC_FV_TWO_A4, info.a3 ? IDC_FV_A3 : IDC_FV_TWO_A4);
  for (int id : kContentControls)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(!info.a3);
  CheckDlgButton(IDC_FV_FIT, info.fit ? BST_CHECKED : BST_UNCHECKED);
  // The first preview waits for this 100 ms timer, so it is painted once the dialog is on screen.
  SetTimer(WAP_FV_TIMER, 100);
  return TRUE;
}

void CFileViewDlg::OnTimer(UINT_PTR id) {
  if (id != WAP_FV_TIMER) return;
  // Killing the timer after the first tick makes it fire only once.
  OnFileSelect();
  KillTimer(WAP_FV_TIMER);
}

// The pattern is the folder plus *.TEC, so the folder has to end in a backslash, which
// OnChooseFolder adds.
void CFileViewDlg::FillFileList() {
  m_files.ResetContent();
  wchar_t* names = nullptr;
  int32_t count = 0;
  std::wstring pattern = std::wstring(m_preview.m_info.folder) + L"*.TEC";
  int32_t listed = 0;
  if (zv_list_files(&names, &count, pattern.c_str()) == 0) {
    for (int32_t k = 0; k < count; ++k) {
      // The names come as one block of fixed-width entries of ZV_LIST_NAME_LEN characters, freed
      // with free at the end.
      std::wstring name = names + size_t(k) * ZV_LIST_NAME_LEN;
      // "LPT1.TEC", "prn.tec" or "NUL.TEC" in the folder are devices, not
      // production files: only plain names are listed.
      if (!zv_plain_file_name(name.c_str())) continue;
      size_t dot = name.rfind(L'.');
      // Drops the extension at the last dot, e.g. MAT12.TEC becomes MAT12.
      if (dot != std::wstring::npos) name.erase(dot);
      m_files.AddString(name.c_str());
      ++listed;
    }
  }
  m_files.EnableWindow(listed > 0 ? TRUE : FALSE);
  // Selecting from code sends no LBN_SELCHANGE, so the callers run OnFileSelect themselves:
  // through the timer at start, and directly after a folder change.
  if (listed > 0) m_files.SetSel(0, TRUE);
  std::free(names);
}

void CFileViewDlg::EnablePrinting(bool on) {
  for (int id : kPrintControls)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}

void CFileViewDlg::OnFileSelect() {
  MatViewInfo& info = m_preview.m_info;
  int selected = m_files.GetSelCount();
  // The preview shows a mat only when exactly one file is selected; none or several give the cross
  // and "--" texts.
  info.oneFile = selected == 1 ? 1 : 0;
  if (info.oneFile) {
    int at = -1;
    m_files.GetSelItems(1, &at);
    CString text;
    m_files.GetText(at, text);
    // Copies at most 80 characters into the 81-character m_file.
    wcsncpy_s(m_preview.m_file, 81, text.GetString(), 80);
    // The file text is cleared so that ShowInfo can tell whether the renderer has filled the texts
    // for this file.
    info.fileText[0] = L'\0';
  }
  // Printing needs at least one selected file and a folder inside the drawing's folder.
  EnablePrinting(selected > 0 && m_printAllowed);
  // UpdateWindow paints at once, so the renderer has set the texts before ShowInfo reads them.
  m_preview.Invalidate();
  m_preview.UpdateWindow();
  ShowInfo();
}

void CFileViewDlg::ShowInfo() {
  const MatViewInfo& info = m_preview.m_info;
  struct Info { int id; const wchar_t* text; int number; };
  const Info statics[] = {{1308, info.fileText, 104},     {1310, info.weightText, 105},
                          {1106, info.sizeText, 106},     {1203, info.projectText, 107},
                          {1204, info.dateText, 108},     {1107, info.offsetText, 109},
                          {1231, info.steelText, 0},      {1232, info.centreText, 0}};
  // For one file the statics are updated only once the renderer has set the file text; otherwise
  // they keep what they showed.
  if (info.oneFile) {
    if (!info.fileText[0]) return;
    for (const Info& s : statics) SetDlgItemText(s.id, s.text);
    return;
  }
  // Statics with a message number get that message, with "--" as fallback; the last two statics
  // keep "--".
  for (const Info& s : statics) {
    wchar_t text[256] = L"--";
    if (s.number) zv_get_message(text, 10, s.number, 5005, L"--");
    SetDlgItemText(s.id, text);
  }
}

void CFileViewDlg::OnChooseFolder() {
  CDirDialog browse;
  browse.m_title = message(116);
  browse.m_prompt = message(117);
  browse.m_initial = m_preview.m_info.folder;
  if (!browse.Browse(nullptr)) return;
  // The path is upper-cased and gets a trailing backslash before it replaces the folder.
  std::wstring folder = browse.m_path;
  for (auto& c : folder) c = static_cast<wchar_t>(std::towupper(c));
  folder += L"\\";
  MatViewInfo& info = m_preview.m_info;
  wcsncpy_s(info.folder, MATVIEW_FOLDER_LEN, folder.c_str(), MATVIEW_FOLDER_LEN - 1);
  std::wstring prefix = dwg_prefix();
  m_printAllowed = _wcsnicmp(info.folder, prefix.c_str(), prefix.size()) == 0 ? 1 : 0;
  EnablePrinting(m_printAllowed != 0);
  FillFileList();
  // Refreshes the preview for the new list, in which FillFileList selected the first file.
  OnFileSelect();
}

void CFileViewDlg::OnA3() {
  // A3 fixes the content to mat and table, so the content choice is disabled.
  m_preview.m_info.a3 = 1;
  for (int id : kContentControls)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
}

void CFileViewDlg::OnTwoA4() {
  m_preview.m_info.a3 = 0;
  for (int id : kContentControls)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(TRUE);
}

// Only the flag is stored; it takes effect at the next render, whether preview or print.
void CFileViewDlg::OnFit() { m_preview.m_info.fit = IsDlgButtonChecked(IDC_FV_FIT) == BST_CHECKED ? 1 : 0; }

void CFileViewDlg::OnPrint() {
  // The print dialog offers no selection, no page range and no print to file; copies go through
  // the DEVMODE.
  CPrintDialog print(FALSE, PD_NOSELECTION | PD_NOPAGENUMS | PD_DISABLEPRINTTOFILE | PD_USEDEVMODECOPIES);
  if (print.DoModal() != IDOK) return;
  MatViewInfo& info = m_preview.m_info;
  HDC dc = nullptr;
  if (info.a3) {
    // For A3 the DEVMODE is switched to landscape before the DC is made from it, so the DC takes
    // that orientation.
    if (LPDEVMODEW dm = print.GetDevMode()) {
      dm->dmOrientation = DMORIENT_LANDSCAPE;
      dm->dmFields |= DM_ORIENTATION;
    }
    dc = print.CreatePrinterDC();
    info.content = MATVIEW_MAT | MATVIEW_TABLE;
  } else {
    dc = print.CreatePrinterDC();
    info.content = IsDlgButtonChecked(IDC_FV_BOTH) == BST_CHECKED       ? MATVIEW_MAT | MATVIEW_TABLE
                   : IsDlgButtonChecked(IDC_FV_MAT_ONLY) == BST_CHECKED ? MATVIEW_MAT
                                                                        : MATVIEW_TABLE;
  }
  if (!dc) return;
  // The drawing area is the printable area in device pixels, while paperWidth and paperHeight get
  // its size in millimetres.
  RECT rc{0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
  info.paperWidth = GetDeviceCaps(dc, HORZSIZE);
  info.paperHeight = GetDeviceCaps(dc, VERTSIZE);
  std::wstring name = message(118);
  DOCINFOW doc{sizeof doc, name.c_str(), nullptr, nullptr, 0};
  StartDocW(dc, &doc);
  // GetSelCount gives -1 on a single-selection list; the max keeps the vector size at zero in that
  // case.
  std::vector<int> selected(static_cast<size_t>(std::max(0, m_files.GetSelCount())));
  if (!selected.empty()) m_files.GetSelItems(static_cast<int>(selected.size()), selected.data());
  // Every selected file goes into the same print job, one render call each.
  for (int at : selected) {
    CString file;
    m_files.GetText(at, file);
    wap_mat_render(dc, file.GetString(), rc, &info, MAPPER_PRINT);
  }
  EndDoc(dc);
}

BOOL CFileViewDlg::OnHelpInfo(HELPINFO* info) {
  if (g_wap_app) zv_app_help(g_wap_app, 0, WAP_HELP_FILE_RAVEZE);
  return CDialog::OnHelpInfo(info);
}

// ---- CDirDialog ---------------------------------------------------------------

CDirDialog::CDirDialog() : m_path{}, m_image(0), m_status(0) {}
CDirDialog::~CDirDialog() = default;

// The base hook accepts every folder and gives no status text.
BOOL CDirDialog::SelectionHook(const wchar_t*, std::wstring& status) {
  status.clear();
  return TRUE;
}

int CDirDialog::BrowseCallback(HWND hwnd, UINT msg, LPARAM lp, LPARAM data) {
  // data is the BROWSEINFO lParam, the CDirDialog whose Browse started the dialog.
  CDirDialog* self = reinterpret_cast<CDirDialog*>(data);
  if (msg == BFFM_INITIALIZED) {
    // At start the dialog selects m_initial as a path and takes m_title as its window title.
    if (!self->m_initial.empty())
      SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(self->m_initial.c_str()));
    if (!self->m_title.empty()) SetWindowTextW(hwnd, self->m_title.c_str());
  } else if (msg == BFFM_SELCHANGED) {
    wchar_t path[MAX_PATH] = L"";
    // Items that are not file-system folders give an empty path.
    if (!SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lp), path)) path[0] = L'\0';
    std::wstring status;
    BOOL ok = self->SelectionHook(path, status);
    if (self->m_status) SendMessageW(hwnd, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(status.c_str()));
    // For each new selection, OK is enabled or disabled by the hook's answer.
    SendMessageW(hwnd, BFFM_ENABLEOK, 0, ok);
  }
  return 0;
}

// Returns 0 also when the shell allocator or the root folder cannot be obtained.
int CDirDialog::Browse(CWnd* parent) {
  // The start folder without trailing blanks and one trailing "\".
  while (!m_initial.empty() && m_initial.back() == L' ') m_initial.pop_back();
  if (!m_initial.empty() && m_initial.back() == L'\\') m_initial.pop_back();
  // The shell allocator frees the item lists that the browse and the root parse return.
  IMalloc* malloc = nullptr;
  if (FAILED(SHGetMalloc(&malloc))) return 0;
  PIDLIST_ABSOLUTE root = nullptr;
  if (!m_root.empty()) {
    IShellFolder* desktop = nullptr;
    std::wstring name = m_root;
    bool ok = SUCCEEDED(SHGetDesktopFolder(&desktop)) &&
              SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, name.data(), nullptr, &root, nullptr));
    if (desktop) desktop->Release();
    if (!ok) {
      malloc->Release();
      return 0;
    }
  }
  BROWSEINFOW bi{};
  bi.hwndOwner = parent ? parent->GetSafeHwnd() : nullptr;
  bi.pidlRoot = root;
  // m_path first receives the display name of the chosen item, then SHGetPathFromIDListW
  // overwrites it with the full path.
  bi.pszDisplayName = m_path;
  bi.lpszTitle = m_prompt.empty() ? L"Open" : m_prompt.c_str();
  bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | (m_status ? BIF_STATUSTEXT : 0);
  bi.lpfn = BrowseCallback;
  bi.lParam = reinterpret_cast<LPARAM>(this);
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&bi);
  int result = 0;
  if (chosen) {
    m_image = bi.iImage;
    // A chosen item without a file-system path gives 0.
    result = SHGetPathFromIDListW(chosen, m_path) ? 1 : 0;
    malloc->Free(chosen);
  }
  if (root) malloc->Free(root);
  malloc->Release();
  return result;
}
