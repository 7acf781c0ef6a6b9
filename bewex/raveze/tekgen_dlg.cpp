// CTekGenDlg, the drawing-generation dialog (tekgen_dlg.h).
#include "raveze/tekgen_dlg.h"

#include <cstdlib>
#include <cwchar>

#include "raveze/raveze_dlg.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_appman.h"
#include "zv_hostenv.h"
#include "zv_ini.h"

namespace {

// Control ids with their message numbers in section 10. The matching boxes of the roll-out and
// control groups share one text; for example, 1301 and 1215 both take 92.
const WapDlgLabel kLabels[] = {{IDOK, 1},   {IDCANCEL, 2}, {1303, 39},  {1304, 65},  {1305, 76},
                               {1301, 92},  {1215, 92},    {1089, 93},  {1091, 93},  {1302, 94},
                               {1216, 94},  {1213, 95},    {1217, 95},  {1090, 96},  {1092, 96},
                               {1214, 97},  {1218, 97},    {1306, 98},  {1307, 99},  {1219, 100}};

// Each together box and the distribution box it stands in for.
struct Pair {
  int together, distribution;
};
// These are the same four couples OnOK uses to clear a distribution member, and the together ids
// are the four the message map routes to OnTogether.
const Pair kPairs[] = {{1089, 1302}, {1090, 1214}, {1092, 1218}, {1091, 1216}};

// These are release numbers as zv_acad_version reports them. Only these two start with the
// one-sheet format on and have its box hidden.
bool old_host() {
  int release = zv_acad_version(nullptr);
  return release == 133 || release == 134;
}

// Lists the titles of the section's items ("Format%d" numbering for items
// without a value) and keeps each listed entry's value beside it.
void fill(CComboBox& list, std::vector<std::wstring>& values, const wchar_t* section,
          const wchar_t* numbered) {
  list.ResetContent();
  values.clear();
  wchar_t** names = nullptr;
  wchar_t** texts = nullptr;
  int count = 0;
  // A nonzero return leaves the list empty, so SetCurSel(0) selects nothing and take later leaves
  // the output as it was.
  if (zv_get_ini_rubriek(wap_settings_ini(), section, &names, &texts, &count, 0) == 0) {
    for (int k = 0; k < count; ++k) {
      std::wstring text = texts[k] ? texts[k] : L"";
      // An item without a value is read again by its numbered key; for example, k = 2 in [RAVEZE
      // Formaten] reads Format3.
      if (text.empty()) {
        wchar_t item[32], value[ZV_INI_VALUE_LEN] = L"";
        swprintf(item, 32, numbered, k + 1);
        zv_get_ini(wap_settings_ini(), section, item, ZV_T_STRING, value);
        text = value;
      }
      std::wstring title, value;
      // values grows in step with AddString so that take can use the selection index. A sorted
      // combo style would break that alignment.
      if (wap_tekgen_split(text.c_str(), &title, &value)) {
        list.AddString(title.c_str());
        values.push_back(value);
      }
      // Every name and text is freed whether it was listed or not; the two arrays follow after the
      // loop.
      std::free(names[k]);
      std::free(texts[k]);
    }
    std::free(names);
    std::free(texts);
  }
  list.SetCurSel(0);
}

void take(const CComboBox& list, const std::vector<std::wstring>& values, wchar_t* out) {
  // A selection of -1 or one past values leaves out unchanged, for example empty from the
  // constructor. At most 80 characters are copied.
  int at = list.GetCurSel();
  if (at >= 0 && size_t(at) < values.size())
    wcsncpy_s(out, WAP_TEKGEN_TEXT_LEN, values[size_t(at)].c_str(), WAP_TEKGEN_TEXT_LEN - 1);
}

}  // namespace

bool wap_tekgen_split(const wchar_t* text, std::wstring* title, std::wstring* value) {
  const wchar_t* comma = text ? wcschr(text, L',') : nullptr;
  if (!comma) return false;
  title->assign(text, comma);
  const wchar_t* rest = comma + 1;
  // Only one blank is dropped: "A4,  x" gives the value " x".
  if (*rest == L' ') ++rest;
  value->assign(rest);
  return true;
}

// Only the four together boxes get a handler; the distribution boxes are merely greyed by it.
BEGIN_MESSAGE_MAP(CTekGenDlg, CDialog)
  ON_BN_CLICKED(1089, OnTogether)
  ON_BN_CLICKED(1090, OnTogether)
  ON_BN_CLICKED(1091, OnTogether)
  ON_BN_CLICKED(1092, OnTogether)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CTekGenDlg::CTekGenDlg(CWnd* parent)
    : CDialog(IDD_WAP_TEKGEN, parent),
      m_rolloutBottomMain(1),
      m_rolloutTopDistribution(1),
      m_rolloutTopTogether(0),
      m_rolloutTopMain(1),
      m_rolloutBottomDistribution(1),
      m_rolloutBottomTogether(0),
      m_controlTopDistribution(1),
      m_controlTopTogether(0),
      m_controlTopMain(1),
      m_controlBottomDistribution(1),
      m_controlBottomTogether(0),
      m_controlBottomMain(1),
      m_oneSheet(old_host() ? 1 : 0),
      m_format{},
      m_stamp{} {}

void CTekGenDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_TEKGEN_STAMP, m_stamps);
  DDX_Control(dx, IDC_TEKGEN_FORMAT, m_formats);
  DDX_Check(dx, 1301, m_rolloutBottomMain);
  DDX_Check(dx, 1214, m_rolloutTopDistribution);
  DDX_Check(dx, 1090, m_rolloutTopTogether);
  DDX_Check(dx, 1213, m_rolloutTopMain);
  DDX_Check(dx, 1302, m_rolloutBottomDistribution);
  DDX_Check(dx, 1089, m_rolloutBottomTogether);
  DDX_Check(dx, 1218, m_controlTopDistribution);
  DDX_Check(dx, 1092, m_controlTopTogether);
  DDX_Check(dx, 1217, m_controlTopMain);
  DDX_Check(dx, 1216, m_controlBottomDistribution);
  DDX_Check(dx, 1091, m_controlBottomTogether);
  DDX_Check(dx, 1215, m_controlBottomMain);
  DDX_Check(dx, IDC_TEKGEN_ONE_SHEET, m_oneSheet);
}

BOOL CTekGenDlg::OnInitDialog() {
  // CDialog::OnInitDialog runs DoDataExchange, which attaches the two combos and sets the boxes
  // from the members, so it must come before fill.
  CDialog::OnInitDialog();
  wap_raveze_dialog_init(*this, 16, kLabels);
  fill(m_formats, m_formatValues, L"RAVEZE Formaten", L"Format%d");
  fill(m_stamps, m_stampValues, L"RAVEZE Stempels", L"Stempel%d");
  // The box is hidden while m_oneSheet stays 1 from the constructor, so OnOK still reads it as
  // checked.
  if (old_host())
    if (CWnd* w = GetDlgItem(IDC_TEKGEN_ONE_SHEET)) w->ShowWindow(SW_HIDE);
  // This greys the distribution boxes of the together boxes the members checked; with the defaults
  // none are greyed.
  OnTogether();
  return TRUE;
}

void CTekGenDlg::OnTogether() {
  for (const Pair& p : kPairs)
    if (CWnd* w = GetDlgItem(p.distribution))
      w->EnableWindow(IsDlgButtonChecked(p.together) != BST_CHECKED);
}

void CTekGenDlg::OnOK() {
  // A failed exchange keeps the dialog open.
  if (!UpdateData(TRUE)) return;
  // Main and distribution on one drawing: no drawing of the distribution
  // alone.
  if (m_rolloutTopTogether) m_rolloutTopDistribution = 0;
  if (m_rolloutBottomTogether) m_rolloutBottomDistribution = 0;
  if (m_controlTopTogether) m_controlTopDistribution = 0;
  if (m_controlBottomTogether) m_controlBottomDistribution = 0;
  // The combo choices are not part of DoDataExchange and are taken here.
  take(m_formats, m_formatValues, m_format);
  take(m_stamps, m_stampValues, m_stamp);
  // EndDialog is used instead of CDialog::OnOK, whose UpdateData(TRUE) would read the boxes again
  // and undo the cleared distribution members.
  EndDialog(IDOK);
}

BOOL CTekGenDlg::OnHelpInfo(HELPINFO* info) {
  // Without the application object no help is shown; the base handler runs either way.
  if (g_wap_app) zv_app_help(g_wap_app, 0, WAP_HELP_FILE_RAVEZE);
  return CDialog::OnHelpInfo(info);
}
