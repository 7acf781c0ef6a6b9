// The net definition dialog CNetDef (see net_def_dlg.h): opening and
// closing with the libraries' working copies, the library, kind and name
// boxes, showing a definition, the extended-definition switch, the
// reduction buttons and the digit filter of the number edits. Saving and
// computing are in net_def_save.cpp.
#include "meshes/net_def_dlg.h"

#include <cstdlib>
#include <cwchar>

#include "arx/acedads.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_appman.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_msgbox.h"

// Starts with no working copies, no library count and the fields marked unchanged;
// wap_net_def_forget resets to exactly this value.
NetDefState g_wap_net_def = {NetDefinition(), nullptr, 0, 1, 0};

namespace {

// Catalogue texts, section 7: the message box title and "no libraries";
// section 3: the caption.
enum { kMsgTitle = 1, kMsgNoLibraries = 2, kCaption = 3 };

// The edits whose typing marks the net changed, and what the filter lets
// through in them (null: anything; the digits-only edits refuse the rest
// themselves).
struct EditFilter {
  // Control id of an edit that OnUpdateEdit watches.
  int id;
  // Characters the edit may contain; OnUpdateEdit strips the first character outside this set and
  // beeps.
  const wchar_t* allowed;
};
const wchar_t* const kDigitsDot = L"0123456789.";
// OnUpdateEdit searches this table on every keystroke; an edit missing from it never marks the net
// changed. Only the reduction-left edit also allows a minus sign, because Validate accepts any
// value there.
const EditFilter kEdits[] = {
    {IDC_ND_EXT_LW, nullptr},      {IDC_ND_EXT_DW, nullptr},     {IDC_ND_BENDS, nullptr},
    {IDC_ND_LAP_LW, nullptr},      {IDC_ND_LAP_DW, nullptr},     {IDC_ND_KG_M2, kDigitsDot},
    {IDC_ND_KG_MAT, kDigitsDot},   {IDC_ND_AREA_LW, kDigitsDot}, {IDC_ND_AREA_DW, kDigitsDot},
    {IDC_ND_LENGTH, nullptr},      {IDC_ND_DIA_LW, kDigitsDot},  {IDC_ND_HOH_LW, nullptr},
    {IDC_ND_OFFSET_O, nullptr},    {IDC_ND_OFFSET_B, nullptr},   {IDC_ND_RED_L, L"0123456789.-"},
    {IDC_ND_RED_R, nullptr},       {IDC_ND_WIDTH, nullptr},      {IDC_ND_DIA_DW, kDigitsDot},
    {IDC_ND_HOH_DW, nullptr},      {IDC_ND_OFFSET_L, nullptr},   {IDC_ND_OFFSET_R, nullptr},
};

// wcsncpy alone leaves no terminator when from fills the buffer, so the last slot is always set;
// longer texts are cut to WAP_NET_NAME_LEN - 1 characters.
void copy_text(wchar_t (&to)[WAP_NET_NAME_LEN], const wchar_t* from) {
  wcsncpy(to, from, WAP_NET_NAME_LEN - 1);
  to[WAP_NET_NAME_LEN - 1] = L'\0';
}

// "<count>*<spacing>" of one layer's bars, for a list switched on; empty
// for a spacing that gives no bars (the count would divide by it).
void proposed_list(wchar_t (&list)[WAP_NET_LIST_LEN], double size, const double offsets[2], double spacing) {
  list[0] = L'\0';
  // A spacing below 0.001 gives an empty list instead of dividing by it.
  if (spacing < 0.001) return;
  // The count is the truncated quotient of the size minus both edge offsets over the spacing: size
  // 2000, offsets 50 and 50, spacing 150 gives 1900 / 150 = 12.67, so the list "12*150".
  swprintf(list, WAP_NET_LIST_LEN, L"%d*%.0f", static_cast<int>((size - (offsets[0] + offsets[1])) / spacing),
           spacing);
}

}  // namespace

void wap_net_def_forget() {
  // The working copies are released before the state is overwritten; otherwise the handles would
  // be lost.
  wap_net_library_release(&g_wap_net_def.libraries, &g_wap_net_def.libraryCount);
  g_wap_net_def = {NetDefinition(), nullptr, 0, 1, 0};
}

// The EN_UPDATE range covers every control id from IDC_ND_LENGTH (1012) to IDC_ND_RED_R (1108),
// which includes every edit in kEdits; OnUpdateEdit picks out the ones it handles.
BEGIN_MESSAGE_MAP(CNetDef, CDialog)
  ON_WM_HELPINFO()
  ON_CBN_SELCHANGE(IDC_ND_LIBRARY, OnSelChangeLibrary)
  ON_CBN_SELCHANGE(IDC_ND_KIND, OnSelChangeKind)
  ON_CBN_EDITCHANGE(IDC_ND_KIND, OnEditChangeKind)
  ON_CBN_SELCHANGE(IDC_ND_NAME, OnSelChangeName)
  ON_CBN_EDITCHANGE(IDC_ND_NAME, OnEditChangeName)
  ON_BN_CLICKED(IDC_ND_EXTENDED, OnExtended)
  ON_BN_CLICKED(IDC_ND_SAVE, OnSave)
  ON_BN_CLICKED(IDC_ND_PRINT, OnPrint)
  ON_BN_CLICKED(IDC_ND_COMPUTE, OnCompute)
  ON_BN_CLICKED(IDC_ND_RED_NONE, OnReduction)
  ON_BN_CLICKED(IDC_ND_RED_ALTERNATE, OnReduction)
  ON_BN_CLICKED(IDC_ND_RED_ENDS, OnReduction)
  ON_CONTROL_RANGE(EN_UPDATE, IDC_ND_LENGTH, IDC_ND_RED_R, OnUpdateEdit)
END_MESSAGE_MAP()

CNetDef::CNetDef(CWnd* parent) : CDialog(IDD_WAP_NETDEF, parent) {}

CNetDef::~CNetDef() = default;

void CNetDef::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_ND_PREVIEW, m_preview);
  DDX_Control(dx, IDC_ND_LIBRARY, m_library);
  DDX_Control(dx, IDC_ND_KIND, m_kind);
  DDX_Control(dx, IDC_ND_NAME, m_name);
}

// F1 opens the bewex help only when the application object exists; the default handling follows
// either way.
BOOL CNetDef::OnHelpInfo(HELPINFO* info) {
  if (g_wap_app) zv_app_help(g_wap_app, 0, WAP_HELP_FILE_BEWEX);
  return CDialog::OnHelpInfo(info);
}

BOOL CNetDef::OnInitDialog() {
  CDialog::OnInitDialog();
  NetDefState& g = g_wap_net_def;
  wchar_t caption[256];
  wap_dialog_text(kCaption, caption);
  SetWindowText(caption);
  SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(150)), TRUE);
  // The preview draws the shared record itself, so any field stored into g.current shows at the
  // next Repaint.
  m_preview.SetNet(&g.current);
  // When the dialog returns from a sheet, the working copies kept by PostNcDestroy are reused;
  // only a fresh run begins editing the libraries.
  if (!m_reopen) {
    // A failing begin-edit and an empty library list are treated alike: the dialog shows the
    // message and closes as cancelled.
    if (wap_net_library_begin_edit(&g.libraries, &g.libraryCount) != 0 || g.libraryCount == 0) {
      wchar_t text[ZV_MB_MSG_LEN], title[ZV_MB_MSG_LEN];
      zv_get_message(text, 7, kMsgNoLibraries, ZV_T_NONE, nullptr);
      zv_get_message(title, 7, kMsgTitle, ZV_T_NONE, nullptr);
      MessageBox(text, title, MB_OK);
      EndDialog(IDCANCEL);
      return TRUE;
    }
  }
  FillLibraries();
  // FillKinds chains into FillNetNames and ShowDefinition, so this one call fills every box and
  // field from the selected library.
  FillKinds();
  // Limits leave room for the terminator of the buffers that copy_text, Selected and Validate read
  // into; the weight and area edits take 10 characters.
  m_kind.LimitText(WAP_NET_NAME_LEN - 1);
  m_name.LimitText(WAP_NET_NAME_LEN - 1);
  for (int id : {IDC_ND_EXT_LW, IDC_ND_EXT_DW}) SendDlgItemMessage(id, EM_LIMITTEXT, WAP_NET_LIST_LEN - 1, 0);
  for (int id : {IDC_ND_KG_M2, IDC_ND_KG_MAT, IDC_ND_AREA_LW, IDC_ND_AREA_DW})
    SendDlgItemMessage(id, EM_LIMITTEXT, 10, 0);
  SendDlgItemMessage(IDC_ND_BENDS, EM_LIMITTEXT, WAP_NET_BENDS_LEN - 1, 0);
  return TRUE;
}

void CNetDef::OnOK() {
  // Clearing m_reopen makes PostNcDestroy release the copies after they are committed here.
  m_reopen = 0;
  wap_net_library_commit(&g_wap_net_def.libraries, &g_wap_net_def.libraryCount);
  CDialog::OnOK();
}

void CNetDef::OnCancel() {
  // Nothing is committed, and PostNcDestroy then releases the copies, so every edit of the run is
  // dropped.
  m_reopen = 0;
  CDialog::OnCancel();
}

void CNetDef::PostNcDestroy() {
  // After "Afdruk" m_reopen is 1, so the copies survive for the next DoModal.
  if (!m_reopen) wap_net_library_release(&g_wap_net_def.libraries, &g_wap_net_def.libraryCount);
  CDialog::PostNcDestroy();
}

bool CNetDef::Selected(CComboBox& box, wchar_t (&text)[WAP_NET_NAME_LEN]) const {
  text[0] = L'\0';
  const int sel = box.GetCurSel();
  // GetLBTextLen does not count the terminator, so an entry of WAP_NET_NAME_LEN characters or more
  // would overflow text and is reported as no selection.
  if (sel < 0 || box.GetLBTextLen(sel) >= WAP_NET_NAME_LEN) return false;
  box.GetLBText(sel, text);
  return true;
}

void CNetDef::FillLibraries() {
  NetDefState& g = g_wap_net_def;
  m_library.ResetContent();
  // The library handles are packed at a stride of WAP_NET_NAME_SLOT characters.
  for (int32_t i = 0; i < g.libraryCount; ++i) m_library.AddString(g.libraries + size_t(i) * WAP_NET_NAME_SLOT);
  int sel = 0;
  if (g.current.library[0] != L'\0') {
    // FindString selects the first entry that begins with the stored library name, ignoring case;
    // when nothing matches, the first library is shown.
    const int found = m_library.FindString(-1, g.current.library);
    if (found >= 0) sel = found;
  }
  m_library.SetCurSel(sel);
  wchar_t name[WAP_NET_NAME_LEN];
  // The shown library is written back so that net.library always matches the box.
  if (Selected(m_library, name)) copy_text(g.current.library, name);
}

void CNetDef::FillKinds() {
  NetDefinition& net = g_wap_net_def.current;
  m_kind.ResetContent();
  wchar_t library[WAP_NET_NAME_LEN];
  if (!Selected(m_library, library)) {
    // With no library, the kinds stay empty and disabled; FillNetNames still runs and clears the
    // names.
    m_kind.EnableWindow(FALSE);
  } else {
    m_kind.EnableWindow(TRUE);
    wchar_t* kinds = nullptr;
    int32_t count = 0;
    wap_net_library_kinds(library, &kinds, &count);
    // The kinds come packed at WAP_NET_NAME_LEN characters each, in a block the caller frees.
    for (int32_t i = 0; i < count; ++i) m_kind.AddString(kinds + size_t(i) * WAP_NET_NAME_LEN);
    free(kinds);
    // A stored kind is shown, or the first entry when none matches, and net.kind is left as it is;
    // only when no kind is stored is the first entry taken into it.
    if (net.kind[0] != L'\0') {
      const int found = m_kind.FindString(-1, net.kind);
      m_kind.SetCurSel(found >= 0 ? found : 0);
    } else {
      m_kind.SetCurSel(0);
      wchar_t kind[WAP_NET_NAME_LEN];
      if (Selected(m_kind, kind)) copy_text(net.kind, kind);
    }
  }
  FillNetNames();
}

void CNetDef::FillNetNames() {
  NetDefinition& net = g_wap_net_def.current;
  m_name.ResetContent();
  wchar_t library[WAP_NET_NAME_LEN], kind[WAP_NET_NAME_LEN];
  if (Selected(m_library, library)) {
    // A kind typed into the combo but not in its list still names the section to read.
    if (!Selected(m_kind, kind)) GetDlgItemText(IDC_ND_KIND, kind, WAP_NET_NAME_LEN);
    if (kind[0] != L'\0') {
      wchar_t section[WAP_NET_NAME_LEN + 32];
      swprintf(section, WAP_NET_NAME_LEN + 32, WAP_NET_TEMP_PREFIX WAP_NET_KIND_SECTION, kind);
      wchar_t** names = nullptr;
      wchar_t** values = nullptr;
      int n = 0;
      // A return of 0 means the section was read; names and values are then arrays of n allocated
      // strings.
      if (zv_get_ini_rubriek(library, section, &names, &values, &n, 0) == 0) {
        bool more = true;
        for (int i = 0; i < n; ++i) {
          // Listing stops at the first empty value, but the loop goes on so every entry is still
          // freed.
          more = more && values[i] && values[i][0] != L'\0';
          if (more) m_name.AddString(values[i]);
          free(names[i]);
          free(values[i]);
        }
      }
      free(names);
      free(values);
      // When the stored name is absent, the first entry becomes the current name; an empty list
      // makes Selected fail, which empties net.name.
      const int found = net.name[0] != L'\0' ? m_name.FindString(-1, net.name) : -1;
      if (found >= 0) {
        m_name.SetCurSel(found);
      } else {
        m_name.SetCurSel(0);
        wchar_t name[WAP_NET_NAME_LEN];
        Selected(m_name, name);
        copy_text(net.name, name);
      }
    }
  }
  // Runs even when nothing was listed, so Save is disabled and the net marked unchanged on every
  // refill.
  ShowDefinition();
}

void CNetDef::SetNumber(int id, const wchar_t* format, double value) {
  wchar_t text[64];
  swprintf(text, 64, format, value);
  SetDlgItemText(id, text);
}

double CNetDef::Number(int id) const {
  wchar_t text[WAP_NET_LIST_LEN] = L"";
  GetDlgItemText(id, text, WAP_NET_LIST_LEN);
  // wcstod reads the leading number only; an empty or non-numeric text gives 0.
  return wcstod(text, nullptr);
}

void CNetDef::EnableLists(bool extended) {
  // An extended definition uses the spacing lists and bends in place of the single spacing of each
  // layer.
  for (int id : {IDC_ND_EXT_LW, IDC_ND_EXT_DW, IDC_ND_BENDS}) GetDlgItem(id)->EnableWindow(extended);
  for (int id : {IDC_ND_HOH_LW, IDC_ND_HOH_DW}) GetDlgItem(id)->EnableWindow(!extended);
}

void CNetDef::EnableReductions(bool on) {
  for (int id : {IDC_ND_RED_L, IDC_ND_RED_R}) GetDlgItem(id)->EnableWindow(on);
}

void CNetDef::Changed() {
  g_wap_net_def.unchanged = 0;
  GetDlgItem(IDC_ND_SAVE)->EnableWindow(TRUE);
}

void CNetDef::Repaint() {
  // UpdateWindow paints at once instead of waiting for the next WM_PAINT.
  m_preview.Invalidate();
  m_preview.UpdateWindow();
}

void CNetDef::ShowDefinition() {
  NetDefinition& net = g_wap_net_def.current;
  wchar_t library[WAP_NET_NAME_LEN], name[WAP_NET_NAME_LEN];
  // Only with both a library and a name selected are the fields rewritten; otherwise they keep
  // their text, but Save is still disabled below.
  if (Selected(m_library, library) && Selected(m_name, name)) {
    copy_text(net.library, library);
    copy_text(net.name, name);
    wap_net_read_definition(&net, 1, 1);
    SetNumber(IDC_ND_LENGTH, L"%.0f", net.Lengte);
    SetNumber(IDC_ND_DIA_LW, L"%.1f", net.DiaLangsWap);
    SetNumber(IDC_ND_HOH_LW, L"%.0f", net.HohLangsWap);
    SetNumber(IDC_ND_OFFSET_O, L"%.0f", net.OffsetLangsWap[0]);
    SetNumber(IDC_ND_OFFSET_B, L"%.0f", net.OffsetLangsWap[1]);
    SetNumber(IDC_ND_RED_L, L"%.0f", net.RedLangsWap[0]);
    SetNumber(IDC_ND_RED_R, L"%.0f", net.RedLangsWap[1]);
    SetNumber(IDC_ND_WIDTH, L"%.0f", net.Breedte);
    SetNumber(IDC_ND_DIA_DW, L"%.1f", net.DiaDwarsWap);
    SetNumber(IDC_ND_HOH_DW, L"%.0f", net.HohDwarsWap);
    SetNumber(IDC_ND_OFFSET_L, L"%.0f", net.OffsetDwarsWap[0]);
    SetNumber(IDC_ND_OFFSET_R, L"%.0f", net.OffsetDwarsWap[1]);
    SetNumber(IDC_ND_LAP_LW, L"%.0f", net.LaslenLangsWap);
    SetNumber(IDC_ND_LAP_DW, L"%.0f", net.LaslenDwarsWap);
    SetNumber(IDC_ND_KG_M2, L"%.2f", net.GewichtM2);
    SetNumber(IDC_ND_KG_MAT, L"%.2f", net.GewichtMat);
    SetNumber(IDC_ND_AREA_LW, L"%.2f", net.OppLangsWap);
    SetNumber(IDC_ND_AREA_DW, L"%.2f", net.OppDwarsWap);
    CheckDlgButton(IDC_ND_EXTENDED, net.UitgebreideDefinitie ? 1 : 0);
    SetDlgItemText(IDC_ND_EXT_LW, net.ExtLangsWap);
    SetDlgItemText(IDC_ND_EXT_DW, net.ExtDwarsWap);
    SetDlgItemText(IDC_ND_BENDS, net.OmbLangsWap);
    EnableLists(net.UitgebreideDefinitie != 0);
    const int radios[3] = {IDC_ND_RED_NONE, IDC_ND_RED_ALTERNATE, IDC_ND_RED_ENDS};
    // ReductieType 0, 1 and 2 map to the three radios; any other value leaves all three unchecked.
    for (int i = 0; i < 3; ++i) CheckDlgButton(radios[i], net.ReductieType == i ? 1 : 0);
    // Only "alternate" and "ends" take the two reduction values.
    EnableReductions(net.ReductieType == 1 || net.ReductieType == 2);
  }
  Repaint();
  GetDlgItem(IDC_ND_SAVE)->EnableWindow(FALSE);
  g_wap_net_def.unchanged = 1;
}

void CNetDef::OnSelChangeLibrary() {
  NetDefinition& net = g_wap_net_def.current;
  wchar_t library[WAP_NET_NAME_LEN];
  // Library names are compared ignoring case, so choosing the library already current changes
  // nothing.
  if (!Selected(m_library, library) || _wcsicmp(library, net.library) == 0) return;
  // Taken at once, so choosing the first library again after one without
  // nets fills its kinds again.
  copy_text(net.library, library);
  FillKinds();
}

void CNetDef::OnSelChangeKind() {
  NetDefinition& net = g_wap_net_def.current;
  wchar_t kind[WAP_NET_NAME_LEN];
  if (!Selected(m_kind, kind) || _wcsicmp(kind, net.kind) == 0) return;
  copy_text(net.kind, kind);
  FillNetNames();
}

void CNetDef::OnEditChangeKind() {
  NetDefinition& net = g_wap_net_def.current;
  wchar_t kind[WAP_NET_NAME_LEN] = L"";
  GetDlgItemText(IDC_ND_KIND, kind, WAP_NET_NAME_LEN);
  // Typed text is compared exactly, so every edit, even one of case only, refills the names.
  if (wcscmp(kind, net.kind) == 0) return;
  copy_text(net.kind, kind);
  FillNetNames();
  // The refill has just marked the net unchanged; a kind that no entry begins with is new and
  // makes the net changed again.
  if (m_kind.FindString(-1, kind) < 0) Changed();
}

void CNetDef::OnSelChangeName() {
  NetDefinition& net = g_wap_net_def.current;
  wchar_t name[WAP_NET_NAME_LEN];
  if (!Selected(m_name, name) || _wcsicmp(name, net.name) == 0) return;
  copy_text(net.name, name);
  ShowDefinition();
}

void CNetDef::OnEditChangeName() {
  NetDefinition& net = g_wap_net_def.current;
  wchar_t name[WAP_NET_NAME_LEN] = L"";
  GetDlgItemText(IDC_ND_NAME, name, WAP_NET_NAME_LEN);
  if (wcscmp(name, net.name) == 0) return;
  copy_text(net.name, name);
  ShowDefinition();
  // Same as for the kind: a name that no entry begins with is a new net to save.
  if (m_name.FindString(-1, name) < 0) Changed();
}

void CNetDef::OnExtended() {
  NetDefinition& net = g_wap_net_def.current;
  net.UitgebreideDefinitie = IsDlgButtonChecked(IDC_ND_EXTENDED) ? 1 : 0;
  EnableLists(net.UitgebreideDefinitie != 0);
  // The along list counts bars across the width, so it is proposed from Breedte, the along offsets
  // and the along spacing, and only when the switch is turned on and the list is empty.
  if (net.UitgebreideDefinitie && net.ExtLangsWap[0] == L'\0') {
    proposed_list(net.ExtLangsWap, net.Breedte, net.OffsetLangsWap, net.HohLangsWap);
    SetDlgItemText(IDC_ND_EXT_LW, net.ExtLangsWap);
  }
  // The cross list is proposed from Lengte whenever it is empty, whichever way the switch was
  // turned.
  if (net.ExtDwarsWap[0] == L'\0') {
    proposed_list(net.ExtDwarsWap, net.Lengte, net.OffsetDwarsWap, net.HohDwarsWap);
    SetDlgItemText(IDC_ND_EXT_DW, net.ExtDwarsWap);
  }
  Changed();
  Repaint();
}

void CNetDef::OnReduction() {
  // One handler serves all three radios: the two reduction values are editable unless "none" is
  // checked.
  EnableReductions(!IsDlgButtonChecked(IDC_ND_RED_NONE));
  Changed();
  Repaint();
}

void CNetDef::OnPrint() {
  // With m_reopen set, PostNcDestroy keeps the working copies and OnInitDialog skips beginning a
  // new edit; the caller draws the sheet and opens the dialog again.
  m_reopen = 1;
  EndDialog(WAP_NETDEF_PRINT);
}

void CNetDef::OnUpdateEdit(UINT id) {
  // Only what the user types counts: texts the dialog puts in its fields
  // arrive in edits without the focus.
  HWND focus = ::GetFocus();
  // The focus must be this very control of this dialog.
  if (!focus || ::GetParent(focus) != m_hWnd || ::GetDlgCtrlID(focus) != static_cast<int>(id)) return;
  const EditFilter* edit = nullptr;
  for (const EditFilter& e : kEdits)
    if (e.id == static_cast<int>(id)) edit = &e;
  if (!edit) return;
  if (edit->allowed) {
    wchar_t text[WAP_NET_LIST_LEN] = L"";
    GetDlgItemText(id, text, WAP_NET_LIST_LEN);
    // wcsspn gives the length of the allowed prefix, so text[bad] is the first refused character.
    const size_t bad = wcsspn(text, edit->allowed);
    if (text[bad] != L'\0') {
      Beep(500, 50);
      // The tail after the refused character moves down one place, its terminator included: "12a3"
      // with bad = 2 moves "3" and the terminator onto position 2, giving "123".
      wmemmove(text + bad, text + bad + 1, wcslen(text + bad));
      // The new text raises EN_UPDATE again while this edit still has the focus, so any further
      // refused character is removed by that nested call.
      SetDlgItemText(id, text);
      // The caret goes back to where the removed character was.
      SendDlgItemMessage(id, EM_SETSEL, bad, bad);
    }
  }
  Changed();
}
