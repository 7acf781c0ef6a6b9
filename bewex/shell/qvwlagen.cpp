// qvwlagen: the layer groups dialog CLagen and the apply step that turns
// its choices into one host layer command.
//
// The layer list is built from the settings of the selected groups with
// wap_layers_of_type, whose names are escaped for the host's wildcard
// matching, so a layer "A.1" switches that layer and not "A-1" beside it.
// The same escaped list serves as the pattern that finds the layer to make
// current.
#include "shell/qvwlagen.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "shell/wap_app.h"
#include "shell/wap_helpers.h"
#include "shell/wap_layers.h"
#include "shell/wap_settings.h"
#include "zv_appman.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_savevars.h"
#include "zv_values.h"

namespace {

const LagenChoices kStartChoices = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
LagenChoices g_kept = kStartChoices;

const wchar_t kTypePrefix[] = L"Type: ";
const wchar_t kGroupPrefix[] = L"RAVEZE Lagen: ";

// prefix + name into out (ZV_INI_SECTION_SLOT characters). 0; 1 too long.
int section_name(const wchar_t* prefix, const wchar_t* name, wchar_t* out) {
  size_t a = wcslen(prefix), b = wcslen(name);
  if (a + b >= ZV_INI_SECTION_SLOT) return 1;
  wmemcpy(out, prefix, a);
  wmemcpy(out + a, name, b + 1);
  return 0;
}

// Adds the names of the settings sections that start with prefix to the
// list, without the prefix, with the item data. 0; 1 none could be read.
int add_sections(CListBox& list, const wchar_t* prefix, int data) {
  wchar_t* block = nullptr;
  int count = 0;
  if (zv_get_ini_rubrieken_block(wap_settings_ini(), &block, &count, prefix) != 0) {
    std::free(block);
    return 1;
  }
  size_t skip = wcslen(prefix);
  for (int i = 0; i < count; ++i) {
    const wchar_t* name = block + size_t(i) * ZV_INI_SECTION_SLOT;
    if (wcslen(name) <= skip) continue;
    int row = list.AddString(name + skip);
    if (row >= 0) list.SetItemData(row, DWORD_PTR(data));
  }
  std::free(block);
  return 0;
}

// The first layer of the drawing, in table order, whose name matches the
// escaped layer list (both in capitals) becomes current.
void activate_first(const wchar_t* list) {
  wchar_t pattern[WAP_LAYER_LIST_LEN];
  size_t n = 0;
  for (; list[n] && n + 1 < WAP_LAYER_LIST_LEN; ++n) pattern[n] = wchar_t(std::towupper(list[n]));
  pattern[n] = L'\0';
  wchar_t found[WAP_LAYER_SLOT] = L"";
  for (resbuf* rec = acdbTblNext(L"LAYER", 1); rec; rec = acdbTblNext(L"LAYER", 0)) {
    for (const resbuf* r = rec; r && !found[0]; r = r->rbnext) {
      if (r->restype != 2 || !r->resval.rstring) continue;
      wchar_t upper[WAP_LAYER_SLOT];
      size_t k = 0;
      for (; r->resval.rstring[k] && k + 1 < WAP_LAYER_SLOT; ++k)
        upper[k] = wchar_t(std::towupper(r->resval.rstring[k]));
      upper[k] = L'\0';
      if (acutWcMatch(upper, pattern) == RTNORM) {
        wcsncpy(found, r->resval.rstring, WAP_LAYER_SLOT - 1);
        found[WAP_LAYER_SLOT - 1] = L'\0';
      }
    }
    acutRelRb(rec);
    if (found[0]) break;
  }
  if (!found[0]) return;
  // The command frame gives back the layer that was current when the
  // command began; the layer the user asked for is to stay current.
  if (zv_layer_set_current(found, 0, nullptr, 0) == 0) zv_saved_layer_set(found);
}

}  // namespace

const LagenChoices& qvwlagen_kept_choices() { return g_kept; }
void qvwlagen_reset_choices() { g_kept = kStartChoices; }

int wap_lagen_apply(const LagenChoices& c, const wchar_t* const* texts, const int* data, int count) {
  wchar_t list[WAP_LAYER_LIST_LEN] = L"";
  int overflow = 0;
  for (int i = 0; i < count; ++i) {
    wchar_t section[ZV_INI_SECTION_SLOT];
    if (data[i] == 1) {
      if (section_name(kGroupPrefix, texts[i], section) == 0)
        overflow |= wap_layers_of_type(section, WAP_LAYERS_GROUP, list);
    } else if (section_name(kTypePrefix, texts[i], section) == 0) {
      if (c.bars) overflow |= wap_layers_of_type(section, WAP_LAYERS_BARS, list);
      if (c.meshes) overflow |= wap_layers_of_type(section, WAP_LAYERS_MESHES, list);
    }
  }
  if (overflow) {
    // Switching only part of the groups would look like success: refuse
    // the whole step and say why.
    zv_print_message(5, 40, ZV_T_NONE, nullptr);
    return 1;
  }

  const wchar_t* onOff = c.off ? L"_OFF" : (c.on ? L"_ON" : nullptr);
  const wchar_t* thawFreeze = c.freeze ? L"_FREEZE" : (c.thaw ? L"_THAW" : nullptr);
  const wchar_t* lockWord = c.lock ? L"_LOCK" : (c.unlock ? L"_UNLOCK" : nullptr);

  zv_layer_set_current(L"0", 0, nullptr, 0);
  if (!c.isolate) {
    if ((onOff || thawFreeze || lockWord) && list[0]) {
      WapCmdList cmd;
      wap_cmdlist_add(&cmd, L"_-LAYER");
      for (const wchar_t* word : {onOff, thawFreeze, lockWord}) {
        if (!word) continue;
        wap_cmdlist_add(&cmd, word);
        wap_cmdlist_add(&cmd, list);
      }
      wap_cmdlist_add(&cmd, L"");
      wap_cmdlist_run(&cmd);
    }
  } else if (list[0]) {
    // Everything off, then the groups' layers on. Without any layer of the
    // groups this would leave the drawing blank, so it is not done. "_Y"
    // answers the host's question about the current layer, which it asks
    // only while EXPERT is 0; sent otherwise it would be a wrong option
    // that ends the command with every layer off.
    int32_t expert = 0;
    zv_get_var(L"EXPERT", ZV_T_SHORT, &expert);
    WapCmdList cmd;
    for (const wchar_t* t : {L"_-LAYER", L"_OFF", L"*"}) wap_cmdlist_add(&cmd, t);
    if (expert == 0) wap_cmdlist_add(&cmd, L"_Y");
    for (const wchar_t* t : {L"_ON", static_cast<const wchar_t*>(list), L""}) wap_cmdlist_add(&cmd, t);
    wap_cmdlist_run(&cmd);
  }
  if (c.activate && list[0]) activate_first(list);
  return 0;
}

// --- the dialog ---

BEGIN_MESSAGE_MAP(CLagen, CDialog)
  ON_BN_CLICKED(IDC_LAGEN_ON, OnOnOff)
  ON_BN_CLICKED(IDC_LAGEN_OFF, OnOffOn)
  ON_BN_CLICKED(IDC_LAGEN_THAW, OnThaw)
  ON_BN_CLICKED(IDC_LAGEN_FREEZE, OnFreeze)
  ON_BN_CLICKED(IDC_LAGEN_UNLOCK, OnUnlock)
  ON_BN_CLICKED(IDC_LAGEN_LOCK, OnLock)
  ON_BN_CLICKED(IDC_LAGEN_APPLY, OnApply)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CLagen::CLagen(CWnd* parent) : CDialog(IDD_WAP_LAGEN, parent), m_choice(g_kept) {}

void CLagen::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_LAGEN_LIST, m_list);
  DDX_Check(dx, IDC_LAGEN_STAAF, m_choice.bars);
  DDX_Check(dx, IDC_LAGEN_NET, m_choice.meshes);
  DDX_Check(dx, IDC_LAGEN_ON, m_choice.on);
  DDX_Check(dx, IDC_LAGEN_OFF, m_choice.off);
  DDX_Check(dx, IDC_LAGEN_THAW, m_choice.thaw);
  DDX_Check(dx, IDC_LAGEN_FREEZE, m_choice.freeze);
  DDX_Check(dx, IDC_LAGEN_UNLOCK, m_choice.unlock);
  DDX_Check(dx, IDC_LAGEN_LOCK, m_choice.lock);
  DDX_Check(dx, IDC_LAGEN_ISOLATE, m_choice.isolate);
  DDX_Check(dx, IDC_LAGEN_ACTIVATE, m_choice.activate);
}

BOOL CLagen::OnInitDialog() {
  CDialog::OnInitDialog();
  wchar_t title[ZV_INI_VALUE_LEN];
  wap_dialog_text(2, title);
  SetWindowText(title);
  SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(150)), TRUE);
  m_list.ResetContent();
  add_sections(m_list, kTypePrefix, 0);
  add_sections(m_list, kGroupPrefix, 1);
  if (m_list.GetCount() > 0) m_list.SetSel(0, TRUE);
  UpdateData(FALSE);
  return TRUE;
}

void CLagen::Pair(int clicked, int other) {
  if (IsDlgButtonChecked(clicked)) CheckDlgButton(other, BST_UNCHECKED);
}

void CLagen::OnOnOff() { Pair(IDC_LAGEN_ON, IDC_LAGEN_OFF); }
void CLagen::OnOffOn() { Pair(IDC_LAGEN_OFF, IDC_LAGEN_ON); }
void CLagen::OnThaw() { Pair(IDC_LAGEN_THAW, IDC_LAGEN_FREEZE); }
void CLagen::OnFreeze() { Pair(IDC_LAGEN_FREEZE, IDC_LAGEN_THAW); }
void CLagen::OnUnlock() { Pair(IDC_LAGEN_UNLOCK, IDC_LAGEN_LOCK); }
void CLagen::OnLock() { Pair(IDC_LAGEN_LOCK, IDC_LAGEN_UNLOCK); }

int CLagen::Apply() {
  if (!UpdateData(TRUE)) return 1;
  g_kept = m_choice;
  int n = m_list.GetSelCount();
  if (n < 0) n = 0;
  int* rows = n ? static_cast<int*>(std::malloc(sizeof(int) * size_t(n))) : nullptr;
  CString* texts = n ? new CString[size_t(n)] : nullptr;
  const wchar_t** ptrs = n ? static_cast<const wchar_t**>(std::malloc(sizeof(wchar_t*) * size_t(n))) : nullptr;
  int* data = n ? static_cast<int*>(std::malloc(sizeof(int) * size_t(n))) : nullptr;
  int rc = 0;
  if (n && (!rows || !ptrs || !data)) {
    rc = 1;
  } else {
    if (n) n = m_list.GetSelItems(n, rows);
    for (int i = 0; i < n; ++i) {
      m_list.GetText(rows[i], texts[i]);
      ptrs[i] = texts[i];
      data[i] = int(m_list.GetItemData(rows[i]));
    }
    rc = wap_lagen_apply(m_choice, ptrs, data, n);
  }
  std::free(rows);
  std::free(ptrs);
  std::free(data);
  delete[] texts;
  return rc;
}

void CLagen::OnApply() { Apply(); }

void CLagen::OnOK() {
  Apply();
  CDialog::OnOK();
}

BOOL CLagen::OnHelpInfo(HELPINFO* info) {
  if (g_wap_app) zv_app_help(g_wap_app, 0, WAP_HELP_FILE_RAVEZE);
  return CDialog::OnHelpInfo(info);
}

int qvwlagen() {
  CAcModuleResourceOverride resources;
  CZvCommandScope scope;
  CLagen dlg(CWnd::FromHandle(adsw_acadMainWnd()));
  dlg.DoModal();
  acedRetVoid();
  return 0;
}
