// qvwplotten: the plot settings dialog CPlotten and the two host commands
// a plot setting gives: one layer command, and the plot command answered
// from [Plotscript].
//
// The plot answers come from a settings file that anyone may edit, and the
// host reads texts left over when a command ends as new commands. So the
// answers are given one at a time, each only while the plot command itself
// waits for input (acedCommandC with a callback that checks CMDNAMES); once
// the plot command has ended, the remaining lines are dropped. A pause
// ("\\") hands that one prompt to the user. Blank lines are not answers.
#include "shell/qvwplotten.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/aced_command.h"
#include "arx/acedads.h"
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

const wchar_t kPlotPrefix[] = L"Plot: ";

// The value of an item with blanks trimmed, into out (ZV_INI_VALUE_LEN
// characters); empty when the item is missing.
void read_trimmed(const wchar_t* section, const wchar_t* item, wchar_t* out) {
  out[0] = L'\0';
  wchar_t value[ZV_INI_VALUE_LEN] = L"";
  if (zv_get_ini(wap_settings_ini(), section, item, ZV_T_STRING, value) != 0) return;
  const wchar_t* b = value;
  while (*b && std::iswspace(*b)) ++b;
  size_t n = wcslen(b);
  while (n > 0 && std::iswspace(b[n - 1])) --n;
  wmemcpy(out, b, n);
  out[n] = L'\0';
}

// A layer name list of the settings with the blanks around its items and
// empty items taken out, in place: "WAP*, TXT*" names "TXT*", not " TXT*".
void tidy_list(wchar_t* list) {
  size_t out = 0;
  const wchar_t* p = list;
  while (true) {
    const wchar_t* comma = wcschr(p, L',');
    const wchar_t* e = comma ? comma : p + wcslen(p);
    const wchar_t* b = p;
    while (b < e && std::iswspace(*b)) ++b;
    while (e > b && std::iswspace(e[-1])) --e;
    if (e > b) {
      if (out > 0) list[out++] = L',';
      // The item moves left or stays: out never passes b.
      for (const wchar_t* q = b; q < e; ++q) list[out++] = *q;
    }
    if (!comma) break;
    p = comma + 1;
  }
  list[out] = L'\0';
}

// The bar and mesh layers of the reinforcement types named in the item
// (comma-separated, each name trimmed), taken from the last name to the
// first, into list (size characters). 0; 1 something did not fit.
int type_layers(const wchar_t* section, const wchar_t* item, wchar_t* list, size_t size) {
  list[0] = L'\0';
  wchar_t names[ZV_INI_VALUE_LEN];
  read_trimmed(section, item, names);
  int rc = 0;
  size_t end = wcslen(names);
  while (true) {
    size_t start = end;
    while (start > 0 && names[start - 1] != L',') --start;
    size_t b = start, e = end;
    while (b < e && std::iswspace(names[b])) ++b;
    while (e > b && std::iswspace(names[e - 1])) --e;
    if (e > b) {
      wchar_t typeSection[ZV_INI_SECTION_SLOT];
      size_t p = wcslen(L"Type: ");
      if (p + (e - b) >= ZV_INI_SECTION_SLOT) {
        rc = 1;
      } else {
        wmemcpy(typeSection, L"Type: ", p);
        wmemcpy(typeSection + p, names + b, e - b);
        typeSection[p + (e - b)] = L'\0';
        rc |= wap_layers_of_type(typeSection, WAP_LAYERS_BOTH, list, size);
      }
    }
    if (start == 0) break;
    end = start - 1;
  }
  return rc;
}

// Adds word and value to the command when value is not empty.
void add_pair(WapCmdList* cmd, const wchar_t* word, const wchar_t* value) {
  if (!value[0]) return;
  wap_cmdlist_add(cmd, word);
  wap_cmdlist_add(cmd, value);
}

// The stored answers of the plot command and how far they were given.
struct PlotFeed {
  wchar_t answers[20][ZV_INI_VALUE_LEN];  // non-empty Regel_NN values in order
  int count;                              // number of answers
  int next;                               // the next answer to give
  int enters;                             // Enters given after the last answer
};

// True while the plot command is the command that waits for input (the
// last name of CMDNAMES, without "_", "." or "-").
bool plot_waiting() {
  wchar_t names[ZV_INI_VALUE_LEN] = L"";
  if (zv_get_var(L"CMDNAMES", ZV_T_STRING, names) != 0) return false;
  const wchar_t* last = wcsrchr(names, L'\'');
  last = last ? last + 1 : names;
  while (*last == L'_' || *last == L'.' || *last == L'-') ++last;
  return wcscasecmp(last, L"PLOT") == 0;
}

// Called by the host each time the plot command asks for more: the next
// stored answer while the plot command itself waits, nothing once it has
// ended (the remaining lines are not meant for any other prompt). When the
// answers run out, Enter takes the prompt's default (a bounded number of
// times), which closes the dialogue.
int feed_plot(void* data) {
  PlotFeed* f = static_cast<PlotFeed*>(data);
  if (!plot_waiting()) return RTNORM;
  if (f->next < f->count) return acedCommandC(feed_plot, f, RTSTR, f->answers[f->next++], RTNONE);
  if (f->enters++ < 20) return acedCommandC(feed_plot, f, RTSTR, L"", RTNONE);
  return RTNORM;
}

// The plot command answered from [Plotscript] (see the file comment).
void run_plot_script() {
  PlotFeed* f = static_cast<PlotFeed*>(std::calloc(1, sizeof(PlotFeed)));
  if (!f) return;
  for (int i = 1; i <= 20; ++i) {
    wchar_t key[16];
    swprintf(key, 16, L"Regel_%2.2d", i);
    read_trimmed(L"Plotscript", key, f->answers[f->count]);
    if (f->answers[f->count][0]) ++f->count;
  }
  acedCommandC(feed_plot, f, RTSTR, L"_.PLOT", RTNONE);
  std::free(f);
}

}  // namespace

int wap_plot_apply(const wchar_t* name, int print) {
  if (!name || !name[0]) return 2;
  wchar_t section[ZV_INI_SECTION_SLOT];
  size_t p = wcslen(kPlotPrefix), n = wcslen(name);
  if (p + n >= ZV_INI_SECTION_SLOT) return 2;
  wmemcpy(section, kPlotPrefix, p);
  wmemcpy(section + p, name, n + 1);

  // Everything is read and checked before the drawing is touched, so a
  // setting that cannot be applied in whole changes nothing.
  wchar_t onList[WAP_LAYER_LIST_LEN], offList[WAP_LAYER_LIST_LEN];
  int overflow = type_layers(section, L"Type_aan", onList, WAP_LAYER_LIST_LEN);
  overflow |= type_layers(section, L"Type_uit", offList, WAP_LAYER_LIST_LEN);
  if (overflow) {
    zv_print_message(5, 41, ZV_T_STRING, name);
    return 1;
  }

  WapCmdList cmd;
  wap_cmdlist_add(&cmd, L"_LAYER");
  wap_cmdlist_add(&cmd, L"_THAW");
  wap_cmdlist_add(&cmd, L"*");
  for (const wchar_t* kind : {L"aan", L"uit"}) {
    bool on = kind[0] == L'a';
    for (int i = 1; i <= 5; ++i) {
      wchar_t key[24];
      swprintf(key, 24, L"Laag_%ls_%2.2d", kind, i);
      wchar_t value[ZV_INI_VALUE_LEN];
      read_trimmed(section, key, value);
      tidy_list(value);
      add_pair(&cmd, on ? L"_ON" : L"_OFF", value);
    }
  }
  add_pair(&cmd, L"_ON", onList);
  add_pair(&cmd, L"_OFF", offList);
  wap_cmdlist_add(&cmd, L"");
  wap_cmdlist_run(&cmd);

  if (print != 1) return 0;
  int32_t cmddia = 1;
  int haveCmddia = zv_get_var(L"CMDDIA", ZV_T_SHORT, &cmddia) == 0;
  int32_t zero = 0;
  zv_set_var(L"CMDDIA", ZV_T_SHORT, &zero);
  int echo = wap_ini_get_switch(wap_settings_ini(), L"Algemeen", L"ShowPlotCmd", 1) == 1;
  if (echo) zv_save_sysvar(L"CMDECHO", 1);
  run_plot_script();
  if (echo) zv_restore_sysvar(L"CMDECHO");
  if (haveCmddia) zv_set_var(L"CMDDIA", ZV_T_SHORT, &cmddia);
  return 0;
}

// --- the dialog ---

BEGIN_MESSAGE_MAP(CPlotten, CDialog)
  ON_LBN_DBLCLK(IDC_PLOTTEN_LIST, OnDblclkList)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CPlotten::CPlotten(CWnd* parent) : CDialog(IDD_WAP_PLOTTEN, parent) { m_name[0] = L'\0'; }

void CPlotten::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_PLOTTEN_SPIN, m_spin);
  DDX_Control(dx, IDC_PLOTTEN_LIST, m_list);
  DDX_Check(dx, IDC_PLOTTEN_PRINT, m_print);
}

BOOL CPlotten::OnInitDialog() {
  CDialog::OnInitDialog();
  wchar_t title[ZV_INI_VALUE_LEN];
  wap_dialog_text(5, title);
  SetWindowText(title);
  SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(150)), TRUE);
  m_list.ResetContent();
  wchar_t* block = nullptr;
  int count = 0;
  if (zv_get_ini_rubrieken_block(wap_settings_ini(), &block, &count, kPlotPrefix) == 0) {
    size_t skip = wcslen(kPlotPrefix);
    for (int i = 0; i < count; ++i) {
      const wchar_t* s = block + size_t(i) * ZV_INI_SECTION_SLOT;
      if (wcslen(s) > skip) m_list.AddString(s + skip);
    }
  }
  std::free(block);
  m_list.SetCurSel(0);
  m_spin.SetBuddy(GetDlgItem(IDC_PLOTTEN_COUNT));
  m_spin.SetPos(1);
  m_spin.SetRange(1, 20);
  return TRUE;
}

void CPlotten::OnOK() {
  m_name[0] = L'\0';
  int row = m_list.GetCurSel();
  if (row >= 0 && m_list.GetTextLen(row) < WAP_PLOT_NAME_LEN) {
    CString text;
    m_list.GetText(row, text);
    wcsncpy(m_name, text, WAP_PLOT_NAME_LEN - 1);
    m_name[WAP_PLOT_NAME_LEN - 1] = L'\0';
  }
  CDialog::OnOK();
}

void CPlotten::OnDblclkList() { OnOK(); }

BOOL CPlotten::OnHelpInfo(HELPINFO* info) {
  if (g_wap_app) zv_app_help(g_wap_app, 0, nullptr);
  return CDialog::OnHelpInfo(info);
}

int qvwplotten() {
  CAcModuleResourceOverride resources;
  CZvCommandScope scope;
  CPlotten dlg(CWnd::FromHandle(adsw_acadMainWnd()));
  if (dlg.DoModal() == IDOK && dlg.m_name[0]) wap_plot_apply(dlg.m_name, dlg.m_print);
  acedRetVoid();
  return 0;
}
