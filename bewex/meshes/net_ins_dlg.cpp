// The net insertion dialog CNetIns (see net_ins_dlg.h).
#include "meshes/net_ins_dlg.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/acedads.h"
#include "meshes/net_layout.h"
#include "meshes/net_marks.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_hostenv.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_values.h"

// Every CNetIns handler reads and writes this one definition: OnInitDialog fills it from the
// settings and the libraries, tree and control handlers change it as the user works, and OnOK
// leaves the accepted values in it.
NetDefinition g_wap_net_insert;

namespace {

// Catalogue texts: section 7 (messages) and dialog text 4 (caption).
enum {
  kMsgTitle = 1, kMsgNoLibraries = 2, kMsgNoMark = 24, kMsgMarkTaken = 25,
  kMsgMarkTaken2 = 26, kCaption = 4,
};
// Section of the project file that holds LaatsteDeelnetStijl and one LaatsteNetMerknaam<kind>
// entry per mark kind; OnOK writes them and wap_net_propose_mark reads them back to continue from
// the last mark.
const wchar_t* const kMarkSection = L"MerkNamen";

// The sub-net styles offered for each kind of mark.
const wchar_t* const kStyles[3][3] = {
    {L"1,2,3,4", L"1,1A,1B", L"1,1a,1b"},
    {L"A,B,C,D", L"A,A1,A2", nullptr},
    {L"NetA,NetB,NetC", L"Neta,Netb,Netc", nullptr},
};

// "ø<diameter>-<spacing>" of one direction's bars, "var" where an extended
// list holds different values.
void bar_text(const NetDefinition* net, int direction, wchar_t (&text)[WAP_NET_NAME_LEN]) {
  // These plain values stand unless an extended definition yields a parsed list with at least one
  // entry.
  double dia = direction == 0 ? net->DiaLangsWap : net->DiaDwarsWap;
  double hoh = direction == 0 ? net->HohLangsWap : net->HohDwarsWap;
  bool varDia = false, varHoh = false;
  if (net->UitgebreideDefinitie) {
    double* spacings = nullptr;
    double* diameters = nullptr;
    int32_t n = 0;
    // The first list entry sets the values; any later entry differing by more than 1e-6 marks that
    // value as variable, e.g. diameters {8, 8, 10} with equal spacings 150 give "øvar-150".
    if (wap_net_parse_spacing_list(net, direction, &spacings, &diameters, &n) && n > 0) {
      dia = diameters[0], hoh = spacings[0];
      for (int32_t i = 1; i < n; ++i) {
        varDia = varDia || std::fabs(diameters[i] - dia) > 1e-6;
        varHoh = varHoh || std::fabs(spacings[i] - hoh) > 1e-6;
      }
    }
    // Freed whether or not the parse succeeded; both pointers start null, so an unfilled one is a
    // no-op for free.
    free(spacings);
    free(diameters);
  }
  // Only the diameter may carry a decimal: 8.0 with spacing 150 prints "ø8-150", 8.5 prints
  // "ø8.5-150"; the spacing is always rounded to a whole number.
  const bool whole = std::fabs(dia - std::round(dia)) < 1e-6;
  if (varDia && varHoh) swprintf(text, WAP_NET_NAME_LEN, L"\u00f8var-var");
  else if (varDia) swprintf(text, WAP_NET_NAME_LEN, L"\u00f8var-%.0f", hoh);
  else if (varHoh) swprintf(text, WAP_NET_NAME_LEN, whole ? L"\u00f8%.0f-var" : L"\u00f8%.1f-var", dia);
  else swprintf(text, WAP_NET_NAME_LEN, whole ? L"\u00f8%.0f-%.0f" : L"\u00f8%.1f-%.0f", dia, hoh);
}

// The registry section of the current drawing ("NetMerkIDs: <DWGNAME>").
void registry_section(wchar_t (&section)[ZV_INI_SECTION_SLOT], const wchar_t* stem) {
  // The drawing name goes into the section, so registrations are kept per drawing, e.g.
  // "NetMerkIDs: plan.dwg".
  wchar_t dwg[ZV_NAME_LEN] = L"";
  zv_get_var(L"DWGNAME", ZV_T_STRING, dwg);
  swprintf(section, ZV_INI_SECTION_SLOT, L"%ls: %ls", stem, dwg);
}

// The registered mark of the record's whole net, or false.
bool registered_mark(const wchar_t* proj, const NetDefinition* net, wchar_t (&value)[WAP_NET_NAME_LEN]) {
  // The key is built from the definition and its full Lengte x Breedte sizes, the same way OnOK
  // builds it when registering, so a registered mark is found again for the same net.
  wchar_t key[WAP_NET_KEY_LEN];
  const double sizes[2] = {net->Lengte, net->Breedte};
  wap_net_key(key, net, sizes);
  wchar_t section[ZV_INI_SECTION_SLOT];
  registry_section(section, L"NetMerkIDs");
  // Emptied first, so a failed read cannot leave stale text that would count as found.
  value[0] = L'\0';
  return zv_get_ini(proj, section, key, ZV_T_STRING, value) == 0 && value[0] != L'\0';
}

// wcsncpy does not terminate a source of WAP_NET_NAME_LEN - 1 or more characters, so the last slot
// is set explicitly; longer text is cut.
void copy_text(wchar_t (&to)[WAP_NET_NAME_LEN], const wchar_t* from) {
  wcsncpy(to, from, WAP_NET_NAME_LEN - 1);
  to[WAP_NET_NAME_LEN - 1] = L'\0';
}

}  // namespace

// Kind indexes kStyles and subNetStyles: -1 for a null or empty mark; 2 when the mark begins with
// the net name (case ignored, an empty name never matches); 0 when it begins with a digit; else 1.
// With name "Q131": "q131b" gives 2, "12" gives 0, "A" gives 1.
int32_t wap_net_mark_kind(const wchar_t* mark, const wchar_t* netName) {
  if (!mark || mark[0] == L'\0') return -1;
  const size_t n = wcslen(netName);
  if (n > 0 && wcsncasecmp(mark, netName, n) == 0) return 2;
  return std::iswdigit(static_cast<wint_t>(mark[0])) ? 0 : 1;
}

// A registered "mark,prefix" value is split at its first comma and returned as is; otherwise the
// last kind's last mark is stepped until it is no longer listed in this drawing's NetMerkNamen
// section. Always returns 1.
int wap_net_propose_mark(const wchar_t* proj, NetDefinition* net, wchar_t (&mark)[WAP_NET_NAME_LEN],
                         wchar_t (&prefix)[WAP_NET_NAME_LEN]) {
  mark[0] = prefix[0] = L'\0';
  wchar_t value[WAP_NET_NAME_LEN];
  if (registered_mark(proj, net, value)) {
    wchar_t* comma = wcschr(value, L',');
    if (comma) {
      *comma = L'\0';
      copy_text(prefix, comma + 1);
    }
    copy_text(mark, value);
    return 1;
  }
  int32_t kind = 0;
  zv_get_ini(proj, kMarkSection, L"LaatsteDeelnetStijl", ZV_T_LONG, &kind);
  wchar_t item[40];
  swprintf(item, 40, L"LaatsteNetMerknaam%d", kind);
  zv_get_ini(proj, kMarkSection, item, ZV_T_STRING, mark);
  wchar_t section[ZV_INI_SECTION_SLOT];
  registry_section(section, L"NetMerkNamen");
  for (int guard = 0; guard < 100000; ++guard) {
    wchar_t used[WAP_NET_KEY_LEN] = L"";
    // The loop stops at an empty mark or at the first mark whose lookup fails, i.e. one not yet
    // used in this drawing.
    if (mark[0] == L'\0' || zv_get_ini(proj, section, mark, ZV_T_STRING, used) != 0) break;
    if (kind == 0) {
      // Numeric marks count up, "7" becoming "8"; text without leading digits reads as 0 and
      // becomes "1".
      swprintf(mark, WAP_NET_NAME_LEN, L"%d", static_cast<int>(wcstol(mark, nullptr, 10)) + 1);
    } else if (kind == 1) {
      // Letter marks are stepped by wap_net_next_mark; a failure keeps the current mark.
      if (wap_net_next_mark(mark, 0, nullptr, prefix) != 0) break;
    } else {
      // Marks of kind 2 take the net name and are not stepped.
      copy_text(mark, net->name);
      break;
    }
  }
  return 1;
}

BEGIN_MESSAGE_MAP(CNetIns, CDialog)
  ON_WM_HELPINFO()
  ON_NOTIFY(TVN_SELCHANGED, IDC_NI_TREE, OnSelChangedTree)
  ON_BN_CLICKED(IDC_NI_TURN_OVER, OnTurnOver)
  ON_BN_CLICKED(IDC_NI_ROT_000, OnRot000)
  ON_BN_CLICKED(IDC_NI_ROT_090, OnRot090)
  ON_BN_CLICKED(IDC_NI_ROT_180, OnRot180)
  ON_BN_CLICKED(IDC_NI_ROT_270, OnRot270)
  ON_BN_CLICKED(IDC_NI_POS_TOP, OnPosTop)
  ON_BN_CLICKED(IDC_NI_POS_MIDDLE, OnPosMiddle)
  ON_BN_CLICKED(IDC_NI_POS_BOTTOM, OnPosBottom)
  ON_CBN_SELCHANGE(IDC_NI_TYPE, OnSelChangeType)
  ON_EN_CHANGE(IDC_NI_MARK, OnChangeMark)
  ON_CBN_SELENDOK(IDC_NI_STYLE, OnSelEndOkStyle)
  ON_EN_KILLFOCUS(IDC_NI_LAP_LW, OnKillFocusLapLW)
  ON_EN_KILLFOCUS(IDC_NI_LAP_DW, OnKillFocusLapDW)
  ON_EN_UPDATE(IDC_NI_COUNT_H, OnUpdateCountH)
  ON_EN_UPDATE(IDC_NI_COUNT_V, OnUpdateCountV)
  ON_EN_KILLFOCUS(IDC_NI_COUNT_H, OnKillFocusCountH)
  ON_EN_KILLFOCUS(IDC_NI_COUNT_V, OnKillFocusCountV)
END_MESSAGE_MAP()

CNetIns::CNetIns(CWnd* parent, const wchar_t* projHandle) : CDialog(IDD_WAP_NETINS, parent) {
  // A null handle is stored as an empty string; longer handles are cut to 63 characters and
  // terminated.
  wcsncpy(m_proj, projHandle ? projHandle : L"", 63);
  m_proj[63] = L'\0';
}

CNetIns::~CNetIns() { FreeTree(); }

// Both the item list and the library block are reset to empty, so a second call (PostNcDestroy,
// then the destructor) frees nothing again.
void CNetIns::FreeTree() {
  while (m_items) {
    NetTreeItem* next = m_items->next;
    free(m_items);
    m_items = next;
  }
  // The library names share one block of WAP_NET_NAME_SLOT-character slots; each slot is released
  // through zv_free_ini before the block.
  for (int32_t i = 0; i < m_libraryCount; ++i) zv_free_ini(m_libraries + i * WAP_NET_NAME_SLOT);
  free(m_libraries);
  m_libraries = nullptr;
  m_libraryCount = 0;
}

// Tree memory is released as soon as the window is gone, before the object itself is destroyed.
void CNetIns::PostNcDestroy() {
  FreeTree();
  CDialog::PostNcDestroy();
}

void CNetIns::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_NI_COUNT_V_SPIN, m_countV);
  DDX_Control(dx, IDC_NI_COUNT_H_SPIN, m_countH);
  DDX_Control(dx, IDC_NI_STYLE, m_style);
  DDX_Control(dx, IDC_NI_LAYER_SPIN, m_layer);
  DDX_Control(dx, IDC_NI_TYPE, m_type);
  DDX_Control(dx, IDC_NI_REINF_POSITION, m_position);
  DDX_Control(dx, IDC_NI_PREVIEW, m_preview);
  DDX_Control(dx, IDC_NI_TREE, m_tree);
}

BOOL CNetIns::OnHelpInfo(HELPINFO* info) {
  if (g_wap_app) zv_app_help(g_wap_app, 0, WAP_HELP_FILE_BEWEX);
  return CDialog::OnHelpInfo(info);
}

// m_initialised is set only at the end, so count updates and tree selection events raised during
// setup skip the deriving and display steps they do later.
BOOL CNetIns::OnInitDialog() {
  CDialog::OnInitDialog();
  NetDefinition& net = g_wap_net_insert;
  wchar_t caption[256];
  wap_dialog_text(kCaption, caption);
  SetWindowText(caption);
  SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(150)), TRUE);
  m_preview.SetNet(&net);
  const wchar_t* styleItems[3] = {L"DeelNetStijlC", L"DeelNetStijlL", L"DeelNetStijlS"};
  for (int i = 0; i < 3; ++i)
    if (net.subNetStyles[i] == -1) {
      int32_t v = 0;
      zv_get_ini(wap_settings_ini(), L"Netten", styleItems[i], ZV_T_LONG, &v);
      net.subNetStyles[i] = v;
    }
  net.alignmentLine = 1;
  // Without any library the user is told and the dialog closes at once.
  if (wap_net_definition_files(&m_libraries, &m_libraryCount) != 0 || m_libraryCount == 0) {
    zv_ads_message(ZV_MB_OK, 7, kMsgTitle, ZV_T_NONE, nullptr, kMsgNoLibraries, ZV_T_NONE, nullptr, 0, ZV_T_NONE,
                   nullptr, 0);
    EndDialog(0);
    return TRUE;
  }
  // Mark and prefix edits are limited to 80 characters.
  SendDlgItemMessage(IDC_NI_MARK, EM_LIMITTEXT, 80, 0);
  SendDlgItemMessage(IDC_NI_PREFIX, EM_LIMITTEXT, 80, 0);
  // The tree: libraries, their kinds, the nets of each kind.
  HTREEITEM chosen = nullptr;
  // tail always points at the last next link, so items are appended in insertion order and
  // FreeTree reaches every one; each tree item's data points at its NetTreeItem, level 0 library,
  // 1 kind, 2 net.
  NetTreeItem** tail = &m_items;
  auto add = [&](const wchar_t* text, int32_t level, HTREEITEM parent) {
    NetTreeItem* item = static_cast<NetTreeItem*>(calloc(1, sizeof(NetTreeItem)));
    copy_text(item->text, text);
    item->level = level;
    *tail = item, tail = &item->next;
    HTREEITEM h = m_tree.InsertItem(text, parent, TVI_LAST);
    m_tree.SetItemData(h, reinterpret_cast<DWORD_PTR>(item));
    return h;
  };
  for (int32_t lib = 0; lib < m_libraryCount; ++lib) {
    const wchar_t* file = m_libraries + lib * WAP_NET_NAME_SLOT;
    wchar_t** kinds = nullptr;
    int kindCount = 0;
    // A library whose "Soort: " sections cannot be read is left out of the tree.
    if (zv_get_ini_rubrieken(file, &kinds, &kindCount, L"Soort: ") != 0) continue;
    // Empty library, kind and name fields take the first ones found, so a fresh definition lands
    // on the first net of the first kind of the first library.
    if (net.library[0] == L'\0') copy_text(net.library, file);
    HTREEITEM libItem = add(file, 0, TVI_ROOT);
    for (int k = 0; k < kindCount; ++k) {
      const wchar_t* kind = kinds[k] + wcslen(L"Soort: ");
      HTREEITEM kindItem = add(kind, 1, libItem);
      if (net.kind[0] == L'\0') copy_text(net.kind, kind);
      // Nets are read as Net_01, Net_02, and so on until an entry is missing or empty.
      for (int i = 1;; ++i) {
        wchar_t item[16], name[WAP_NET_NAME_LEN] = L"";
        swprintf(item, 16, L"Net_%2.2d", i);
        if (zv_get_ini(file, kinds[k], item, ZV_T_STRING, name) != 0 || name[0] == L'\0') break;
        HTREEITEM netItem = add(name, 2, kindItem);
        if (net.name[0] == L'\0') copy_text(net.name, name);
        // chosen is the first net matching library, kind and name exactly, case included.
        if (!chosen && wcscmp(net.library, file) == 0 && wcscmp(net.kind, kind) == 0 && wcscmp(net.name, name) == 0)
          chosen = netItem;
      }
    }
    for (int k = 0; k < kindCount; ++k) free(kinds[k]);
    free(kinds);
  }
  if (!m_editMode) wap_net_read_definition(&net, 0, 1);
  // Selecting fires OnSelChangedTree, which with m_initialised still 0 sets the names, reads the
  // definition and the mark, then returns before the counts and ShowNet that follow here.
  if (chosen) m_tree.SelectItem(chosen);
  if (m_strip) net.extentY = wap_net_size_across(&net);
  m_layer.SetBuddy(GetDlgItem(IDC_NI_LAYER));
  m_layer.SetRange32(0, 4);
  m_layer.SetPos32(net.layerNumber);
  CZvNumSpinCtrl* counts[2] = {&m_countH, &m_countV};
  const int buddies[2] = {IDC_NI_COUNT_H, IDC_NI_COUNT_V};
  for (int i = 0; i < 2; ++i) {
    counts[i]->SetBuddy(GetDlgItem(buddies[i]));
    counts[i]->SetDecimalPlaces(2);
    counts[i]->SetTrimZeros(1);
    // Counts run from 0 to 1000 in steps of 0.1, shown with two decimals and trailing zeros
    // trimmed.
    counts[i]->SetRangeAndDelta(0.0, 1000.0, 0.1);
  }
  // In strip mode the vertical count is fixed at 1 before the counts are derived.
  if (m_strip) net.countV = 1.0;
  wap_net_counts_from_extents(&net, Shape());
  ShowCounts();
  // Reinforcement types: the "Type: " sections of the settings.
  wchar_t** types = nullptr;
  int typeCount = 0;
  if (zv_get_ini_rubrieken(wap_settings_ini(), &types, &typeCount, L"Type: ") == 0) {
    for (int i = 0; i < typeCount; ++i) m_type.AddString(types[i] + wcslen(L"Type: "));
    // An empty type name takes the first "Type: " section.
    if (net.typeName[0] == L'\0') copy_text(net.typeName, types[0] + wcslen(L"Type: "));
    int32_t display = 0;
    // Only an index within the list takes that type's name and its Weergave value; otherwise the
    // position texts use display 0.
    if (net.reinforcementTypeIndex >= 0 && net.reinforcementTypeIndex < typeCount) {
      copy_text(net.typeName, types[net.reinforcementTypeIndex] + wcslen(L"Type: "));
      zv_get_ini(wap_settings_ini(), types[net.reinforcementTypeIndex], L"Weergave", ZV_T_LONG, &display);
    }
    for (int i = 0; i < typeCount; ++i) free(types[i]);
    free(types);
    m_type.SetCurSel(net.reinforcementTypeIndex);
    FillPositions(display);
  } else {
    FillPositions(0);
  }
  // Checkbox order follows the annotationFlags indexes; OnOK reads them back with the same table.
  const int annIds[WAP_NET_ANNOTATIONS] = {IDC_NI_ANN_ALL,   IDC_NI_ANN_BARS, IDC_NI_ANN_SIZES,    IDC_NI_ANN_REDUCTION,
                                           IDC_NI_ANN_BENDS, IDC_NI_ANN_LAPS, IDC_NI_ANN_OVERHANGS};
  for (int i = 0; i < WAP_NET_ANNOTATIONS; ++i) CheckDlgButton(annIds[i], net.annotationFlags[i] ? 1 : 0);
  ShowNet();
  m_initialised = 1;
  return TRUE;
}

// Three catalogue texts from section 6 are listed, a nonzero display choosing the second set, and
// the stored reinforcementPosition is selected again.
void CNetIns::FillPositions(int32_t display) {
  const NetDefinition& net = g_wap_net_insert;
  m_position.ResetContent();
  const int texts[2][3] = {{10, 11, 12}, {14, 13, 12}};
  for (int number : texts[display ? 1 : 0]) {
    wchar_t text[WAP_NET_NAME_LEN];
    zv_get_message(text, 6, number, ZV_T_NONE, nullptr);
    m_position.AddString(text);
  }
  m_position.SetCurSel(net.reinforcementPosition);
}

void CNetIns::OnSelChangedTree(NMHDR*, LRESULT* result) {
  *result = 0;
  NetDefinition& net = g_wap_net_insert;
  HTREEITEM sel = m_tree.GetSelectedItem();
  if (!sel) {
    zv_debug_print(L"\ner is geen geselecteerd item");
    return;
  }
  const NetTreeItem* item = reinterpret_cast<const NetTreeItem*>(m_tree.GetItemData(sel));
  if (!item) {
    zv_debug_print(L"\ner is geen ItemData");
    return;
  }
  // Only net items (level 2) act; while m_reverting is set, the reselection of the previous net is
  // ignored so it is not read again.
  if (item->level != 2 || m_reverting) return;
  // A library lap that is not smaller than its net would lay nets with gaps
  // between them: refused as a typed one is, and the net shown before stays.
  const NetDefinition before = net;
  wchar_t typed[WAP_NET_NAME_LEN] = L"";
  GetDlgItemText(IDC_NI_MARK, typed, WAP_NET_NAME_LEN);
  if (wcscasecmp(typed, net.name) == 0) copy_text(net.markName, item->text);
  HTREEITEM kind = m_tree.GetParentItem(sel);
  HTREEITEM lib = m_tree.GetParentItem(kind);
  copy_text(net.name, item->text);
  copy_text(net.kind, reinterpret_cast<const NetTreeItem*>(m_tree.GetItemData(kind))->text);
  copy_text(net.library, reinterpret_cast<const NetTreeItem*>(m_tree.GetItemData(lib))->text);
  wap_net_read_definition(&net, 0, m_editMode ? 0 : 1);
  // Library laps are checked only after setup, outside edit mode and once a net was accepted; on
  // refusal the whole definition is restored and the previous net item reselected.
  if (m_initialised && !m_editMode && m_netItem && !LibraryLapsAccepted()) {
    net = before;
    m_reverting = 1;
    m_tree.SelectItem(m_netItem);
    m_reverting = 0;
    return;
  }
  // The last accepted net item, the one a refused selection returns to.
  m_netItem = sel;
  wchar_t registered[WAP_NET_NAME_LEN];
  // A mark registered for this net's key wins; otherwise one is proposed, which also sets the
  // prefix.
  if (registered_mark(m_proj, &net, registered)) copy_text(net.markName, registered);
  else wap_net_propose_mark(m_proj, &net, net.markName, net.markPrefix);
  if (!m_initialised) return;  // the initialisation derives and shows next
  wap_net_counts_from_extents(&net, Shape());
  ShowCounts();
  ShowNet();
}

void CNetIns::FillSubNetStyles() {
  const NetDefinition& net = g_wap_net_insert;
  wchar_t mark[WAP_NET_NAME_LEN] = L"";
  GetDlgItemText(IDC_NI_MARK, mark, WAP_NET_NAME_LEN);
  // The earlier selection is kept when its index still exists in the new list, else the stored
  // style of the mark's kind: with selection 2, a change from a digit mark (three styles) to a
  // letter mark (two styles) falls back to subNetStyles[1].
  const int had = m_style.GetCurSel();
  m_style.ResetContent();
  const int32_t kind = wap_net_mark_kind(mark, net.name);
  // An empty mark leaves the style list empty.
  if (kind < 0) return;
  for (const wchar_t* s : kStyles[kind])
    if (s) m_style.AddString(s);
  m_style.SetCurSel(had >= 0 && had < m_style.GetCount() ? had : net.subNetStyles[kind]);
}

void CNetIns::ShowCounts() {
  m_countH.SetValue(g_wap_net_insert.countH);
  m_countV.SetValue(g_wap_net_insert.countV);
}

void CNetIns::ShowLaps() {
  const NetDefinition& net = g_wap_net_insert;
  double laps[2] = {net.LaslenLangsWap, net.LaslenDwarsWap};
  // In strip mode the shown laps are recomputed from the horizontal count rather than the stored
  // laps.
  if (m_strip) wap_net_strip_laps_shown(&net, Shape(), m_countH.GetValue(), laps);
  const int ids[2] = {IDC_NI_LAP_LW, IDC_NI_LAP_DW};
  for (int i = 0; i < 2; ++i) {
    wchar_t text[40];
    swprintf(text, 40, L"%.0f", laps[i]);
    SetDlgItemText(ids[i], text);
  }
}

void CNetIns::Repaint() {
  // UpdateWindow after Invalidate paints the preview at once instead of at the next idle paint.
  m_preview.Invalidate();
  m_preview.UpdateWindow();
}

void CNetIns::ShowNet() {
  const NetDefinition& net = g_wap_net_insert;
  SetDlgItemText(IDC_NI_NET, net.name);
  SetDlgItemText(IDC_NI_MARK, net.markName);
  SetDlgItemText(IDC_NI_PREFIX, net.markPrefix);
  FillSubNetStyles();
  CheckDlgButton(IDC_NI_TURN_OVER, net.turnedOver ? 1 : 0);
  ShowLaps();
  CheckDlgButton(IDC_NI_POS_TOP, net.position == 0);
  CheckDlgButton(IDC_NI_POS_MIDDLE, net.position == 1);
  // Any position code other than 0 or 1 shows as bottom.
  CheckDlgButton(IDC_NI_POS_BOTTOM, net.position != 0 && net.position != 1);
  const int rot[4] = {IDC_NI_ROT_000, IDC_NI_ROT_090, IDC_NI_ROT_180, IDC_NI_ROT_270};
  for (int i = 0; i < 4; ++i) CheckDlgButton(rot[i], net.rotationCode == i);
  wchar_t text[WAP_NET_NAME_LEN];
  bar_text(&net, 0, text);
  SetDlgItemText(IDC_NI_BARS_LW, text);
  bar_text(&net, 1, text);
  SetDlgItemText(IDC_NI_BARS_DW, text);
  swprintf(text, WAP_NET_NAME_LEN, L"%.0f", net.Lengte);
  SetDlgItemText(IDC_NI_LENGTH, text);
  swprintf(text, WAP_NET_NAME_LEN, L"%.0f", net.Breedte);
  SetDlgItemText(IDC_NI_WIDTH, text);
  Repaint();
}

void CNetIns::OnTurnOver() {
  NetDefinition& net = g_wap_net_insert;
  net.turnedOver = IsDlgButtonChecked(IDC_NI_TURN_OVER) ? 1 : 0;
  // Turning over moves the layer spinner one up, turning back one down.
  m_layer.SetPos32(m_layer.GetPos32() + (net.turnedOver ? 1 : -1));
  Repaint();
}

void CNetIns::SetRotation(int32_t code) {
  g_wap_net_insert.rotationCode = code;
  // The rotation decides which count goes with which size, so counts are derived again and the
  // laps shown anew.
  wap_net_counts_from_extents(&g_wap_net_insert, Shape());
  ShowCounts();
  ShowLaps();
  Repaint();
}

void CNetIns::SetPosition(int32_t position) {
  g_wap_net_insert.position = position;
  Repaint();
}

void CNetIns::OnSelChangeType() {
  NetDefinition& net = g_wap_net_insert;
  const int sel = m_type.GetCurSel();
  CString name;
  if (sel >= 0) m_type.GetLBText(sel, name);
  else GetDlgItemText(IDC_NI_TYPE, name);
  // The current position is stored before the list is refilled, so FillPositions selects it again.
  net.reinforcementPosition = m_position.GetCurSel();
  wchar_t section[ZV_INI_SECTION_SLOT];
  swprintf(section, ZV_INI_SECTION_SLOT, L"Type: %ls", static_cast<const wchar_t*>(name));
  int32_t display = 0;
  zv_get_ini(wap_settings_ini(), section, L"Weergave", ZV_T_LONG, &display);
  FillPositions(display);
}

void CNetIns::OnSelEndOkStyle() {
  NetDefinition& net = g_wap_net_insert;
  wchar_t mark[WAP_NET_NAME_LEN] = L"";
  GetDlgItemText(IDC_NI_MARK, mark, WAP_NET_NAME_LEN);
  const int32_t kind = wap_net_mark_kind(mark, net.name);
  if (kind >= 0) net.subNetStyles[kind] = m_style.GetCurSel();
}

double CNetIns::EditNumber(int id) const {
  wchar_t text[64] = L"";
  GetDlgItemText(id, text, 64);
  // Text that does not parse reads as 0.
  return wcstod(text, nullptr);
}

bool CNetIns::LibraryLapsAccepted() const {
  const NetDefinition& net = g_wap_net_insert;
  for (int which = 0; which < 2; ++which) {
    const double lap = which == 0 ? net.LaslenLangsWap : net.LaslenDwarsWap;
    // A nonzero refusal is the message number, shown with the refused lap; the first refusal ends
    // the check.
    if (const int32_t refusal = wap_net_lap_refusal(&net, which, lap)) {
      zv_ads_message(ZV_MB_OK, 7, kMsgTitle, ZV_T_NONE, nullptr, refusal, ZV_T_REAL, &lap, 0, ZV_T_NONE, nullptr, 0);
      return false;
    }
  }
  return true;
}

bool CNetIns::TakeLap(int which) {
  NetDefinition& net = g_wap_net_insert;
  const int id = which == 0 ? IDC_NI_LAP_LW : IDC_NI_LAP_DW;
  double& lap = which == 0 ? net.LaslenLangsWap : net.LaslenDwarsWap;
  const double typed = EditNumber(id);
  // A refused value is reported and the edit shows the stored lap again.
  if (const int32_t refusal = wap_net_lap_refusal(&net, which, typed)) {
    zv_ads_message(ZV_MB_OK, 7, kMsgTitle, ZV_T_NONE, nullptr, refusal, ZV_T_REAL, &typed, 0, ZV_T_NONE, nullptr, 0);
    wchar_t text[40];
    swprintf(text, 40, L"%.0f", lap);
    SetDlgItemText(id, text);
    return false;
  }
  lap = typed;
  // The count of the lap's own direction follows it.
  const bool alongLength = net.rotationCode != 1 && net.rotationCode != 3;
  // Rotation 0 or 2 pairs the LaslenLangsWap lap with countH and the LaslenDwarsWap lap with
  // countV; rotation 1 or 3 exchanges them. A count of zero is left alone.
  const double count = (which == 0) == alongLength ? net.countH : net.countV;
  if (std::fabs(count) > 1e-6) {
    wap_net_counts_from_extents(&net, Shape());
    ShowCounts();
  }
  return true;
}

void CNetIns::OnUpdateCountH() {
  if (!m_initialised) return;
  g_wap_net_insert.countH = EditNumber(IDC_NI_COUNT_H);
  // Fires on each edit change, so the laps follow the count as it is typed.
  wap_net_laps_from_counts(&g_wap_net_insert, Shape());
  ShowLaps();
}

void CNetIns::OnUpdateCountV() {
  if (!m_initialised) return;
  NetDefinition& net = g_wap_net_insert;
  net.countV = m_countV.GetValue();
  if (m_strip) {
    const double s = wap_net_size_across(&net), l = *wap_net_lap_across(&net);
    // The strip grows by one net less the lap per extra net: s 2000, l 300, countV 3 gives 2000 +
    // 2 × 1700 = 5400.
    net.extentY = s + (net.countV - 1) * (s - l);
  } else {
    wap_net_laps_from_counts(&net, Shape());
    ShowLaps();
  }
}

void CNetIns::OnKillFocusCountH() {
  if (!m_initialised) return;
  double n = EditNumber(IDC_NI_COUNT_H);
  // Values below 1e-6, negatives included, become 0 and are written back to the control.
  g_wap_net_insert.countH = n < 1e-6 ? 0.0 : n;
  m_countH.SetValue(g_wap_net_insert.countH);
}

void CNetIns::OnKillFocusCountV() {
  if (!m_initialised) return;
  double n = m_countV.GetValue();
  g_wap_net_insert.countV = n < 1e-6 ? 0.0 : n;
  m_countV.SetValue(g_wap_net_insert.countV);
}

// Checks run in order: mark present, typed laps, library laps, mark registration; any failure
// returns with the dialog still open and nothing stored.
void CNetIns::OnOK() {
  NetDefinition& net = g_wap_net_insert;
  UpdateData(TRUE);
  GetDlgItemText(IDC_NI_MARK, net.markName, WAP_NET_NAME_LEN);
  GetDlgItemText(IDC_NI_PREFIX, net.markPrefix, WAP_NET_NAME_LEN);
  if (net.markName[0] == L'\0') {
    zv_ads_message(ZV_MB_OK, 7, kMsgTitle, ZV_T_NONE, nullptr, kMsgNoMark, ZV_T_NONE, nullptr, 0, ZV_T_NONE, nullptr, 0);
    GotoDlgCtrl(GetDlgItem(IDC_NI_MARK));
    return;
  }
  // A typed lap that never lost the focus is checked here too.
  for (int which = 0; which < 2; ++which)
    if (wap_net_lap_refusal(&net, which, EditNumber(which == 0 ? IDC_NI_LAP_LW : IDC_NI_LAP_DW)) && !TakeLap(which)) {
      GotoDlgCtrl(GetDlgItem(which == 0 ? IDC_NI_LAP_LW : IDC_NI_LAP_DW));
      return;
    }
  // The net the dialog opened with may carry such a lap from its library.
  if (!LibraryLapsAccepted()) return;
  // The mark is not empty here, so kind is 0 to 2 and a valid subNetStyles index.
  const int32_t kind = wap_net_mark_kind(net.markName, net.name);
  wchar_t key[WAP_NET_KEY_LEN];
  const double sizes[2] = {net.Lengte, net.Breedte};
  wap_net_key(key, &net, sizes);
  // The net name is passed only for kind 2 marks, those built on it.
  const int32_t r = wap_net_register_mark(m_proj, key, net.markName, net.subNetStyles[kind], 0,
                                          kind == 2 ? net.name : nullptr, net.markPrefix);
  if (r != 0) {
    // WAP_MARK_TAKEN is reported with the mark; for any nonzero result the mark text is selected
    // for retyping.
    if (r == WAP_MARK_TAKEN)
      zv_ads_message(ZV_MB_OK, 7, kMsgTitle, ZV_T_NONE, nullptr, kMsgMarkTaken, ZV_T_STRING, net.markName,
                     kMsgMarkTaken2, ZV_T_NONE, nullptr, 0);
    GotoDlgCtrl(GetDlgItem(IDC_NI_MARK));
    SendDlgItemMessage(IDC_NI_MARK, EM_SETSEL, 0, -1);
    return;
  }
  if (m_style.GetCurSel() >= 0) net.subNetStyles[kind] = m_style.GetCurSel();
  // Stored so the next proposal continues from this kind and mark.
  zv_set_ini(m_proj, kMarkSection, L"LaatsteDeelnetStijl", ZV_T_LONG, &kind);
  wchar_t item[40];
  swprintf(item, 40, L"LaatsteNetMerknaam%d", kind);
  zv_set_ini(m_proj, kMarkSection, item, ZV_T_STRING, net.markName);
  net.position = IsDlgButtonChecked(IDC_NI_POS_TOP) ? 0 : (IsDlgButtonChecked(IDC_NI_POS_MIDDLE) ? 1 : 2);
  // Only the low 16 bits of the spinner position are kept.
  net.layerNumber = m_layer.GetPos32() & 0xFFFF;
  net.countH = m_countH.GetValue();
  net.countV = m_countV.GetValue();
  net.LaslenLangsWap = EditNumber(IDC_NI_LAP_LW);
  net.LaslenDwarsWap = EditNumber(IDC_NI_LAP_DW);
  wap_net_counts_on_ok(&net, Shape());
  net.reinforcementTypeIndex = m_type.GetCurSel();
  CString type;
  if (net.reinforcementTypeIndex >= 0) m_type.GetLBText(net.reinforcementTypeIndex, type);
  // With no type selected the name is emptied.
  copy_text(net.typeName, type);
  net.reinforcementPosition = m_position.GetCurSel();
  const int annIds[WAP_NET_ANNOTATIONS] = {IDC_NI_ANN_ALL,   IDC_NI_ANN_BARS, IDC_NI_ANN_SIZES,    IDC_NI_ANN_REDUCTION,
                                           IDC_NI_ANN_BENDS, IDC_NI_ANN_LAPS, IDC_NI_ANN_OVERHANGS};
  for (int i = 0; i < WAP_NET_ANNOTATIONS; ++i) net.annotationFlags[i] = IsDlgButtonChecked(annIds[i]) ? 1 : 0;
  CDialog::OnOK();
}
