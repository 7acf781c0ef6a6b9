// CProdError, the production-error list (prod_error_dlg.h).
#include "raveze/prod_error_dlg.h"

#include <cmath>
#include <cwchar>

#include "arx/dbads.h"
#include "raveze/engine/wap_mat_check.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_app.h"
#include "win32/crt.h"
#include "zv_appman.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_extents.h"

namespace {

// The constant converts between degrees and radians, both in polar and for the direction of a
// chosen line in OnSolve.
constexpr double kPi = 3.14159265358979323846;

// Control texts (message section, number).
struct Label {
  int id;
  int section;
  int number;
};
// OnInitDialog sets each control's text from zv_get_message with the section and number beside its
// id.
const Label kLabels[] = {{IDOK, 10, 4},
                         {IDC_PRODERR_TOP, 10, 89},
                         {IDC_PRODERR_BOTTOM, 10, 90},
                         {IDC_PRODERR_MAIN, 10, 27},
                         {IDC_PRODERR_DISTRIBUTION, 10, 28},
                         {IDC_PRODERR_SOLVE, 11, 6},
                         {IDC_PRODERR_WITHOUT_ERROR, 11, 62}};

// Column widths; the headers are messages 11/7 to 11/12 and "?".
const int kWidths[] = {50, 50, 50, 70, 70, 229, 1};

// The buffer starts empty and holds at most 255 characters plus the terminator.
std::wstring message(int section, int number) {
  wchar_t text[256] = L"";
  zv_get_message(text, section, number, ZV_T_NONE, nullptr);
  return text;
}

// Formats the first five error slots as comma-separated numbers, e.g. {3,0,7,0,0} gives
// "3,0,7,0,0". ShowTexts parses this same text back out of column 5, so both must keep the same
// format. MAT_ERROR_SLOTS must be at least 5.
std::wstring codes_text(const int32_t (&codes)[MAT_ERROR_SLOTS]) {
  wchar_t text[96];
  _snwprintf_s(text, _TRUNCATE, L"%d,%d,%d,%d,%d", codes[0], codes[1], codes[2], codes[3], codes[4]);
  return text;
}

// Returns the point at distance from p in the direction degrees, counter-clockwise from the x
// axis, with z kept; a negative distance goes the opposite way. Example: polar({0,0,0}, 45, 10) is
// about (7.07, 7.07, 0).
Point3 polar(const Point3& p, double degrees, double distance) {
  double a = degrees * kPi / 180.0;
  return {p.x + distance * std::cos(a), p.y + distance * std::sin(a), p.z};
}

}  // namespace

// Every filter check box refills the list, and both a click and an item change in the list refresh
// the error texts below it.
BEGIN_MESSAGE_MAP(CProdError, CDialog)
  ON_BN_CLICKED(IDC_PRODERR_TOP, OnFilterChanged)
  ON_BN_CLICKED(IDC_PRODERR_BOTTOM, OnFilterChanged)
  ON_BN_CLICKED(IDC_PRODERR_MAIN, OnFilterChanged)
  ON_BN_CLICKED(IDC_PRODERR_DISTRIBUTION, OnFilterChanged)
  ON_NOTIFY(NM_CLICK, IDC_PRODERR_LIST, OnListSelect)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_PRODERR_LIST, OnListSelect)
  ON_BN_CLICKED(IDC_PRODERR_SOLVE, OnSolve)
  ON_BN_CLICKED(IDC_PRODERR_WITHOUT_ERROR, OnWithoutError)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CProdError::CProdError(MatBar* lines, const std::vector<ProdErrorMat>* mats, CWnd* parent)
    : CDialog(IDD_WAP_PROD_ERROR, parent), m_lines(lines), m_mats(mats) {}

// Subclassing binds m_list to the list control before Fill uses it. The check boxes are set from
// the member flags, so filters chosen in an earlier showing of the same object come back.
BOOL CProdError::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SubclassDlgItem(IDC_PRODERR_LIST, this);
  SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(150)), TRUE);
  wchar_t caption[256];
  wap_dialog_text(10, caption);
  SetWindowText(caption);
  for (const Label& l : kLabels) SetDlgItemText(l.id, message(l.section, l.number).c_str());
  CheckDlgButton(IDC_PRODERR_TOP, m_showTop ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PRODERR_BOTTOM, m_showBottom ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PRODERR_MAIN, m_showMain ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PRODERR_DISTRIBUTION, m_showDistribution ? BST_CHECKED : BST_UNCHECKED);
  Fill();
  return TRUE;
}

// Rebuilds the list from scratch: columns are deleted and inserted again, and m_rows is refilled
// in item order, so a list row index is also an m_rows index, which OnSolve relies on. Line
// entries come first, then mats.
void CProdError::Fill() {
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_list.DeleteAllItems();
  while (m_list.DeleteColumn(0)) {
  }
  // Six headers come from messages 11/7 to 11/12; the seventh column holds the entity handle and
  // is only 1 pixel wide.
  for (int c = 0; c < 7; ++c)
    m_list.InsertColumn(c, c < 6 ? message(11, 7 + c).c_str() : L"?", LVCFMT_LEFT, kWidths[c]);
  m_rows.clear();

  // An entry is hidden only when its direction or side equals a constant whose check box is off;
  // any other value passes.
  auto passes = [&](int32_t side, int32_t direction) {
    if (direction == MAT_KIND_MAIN && !m_showMain) return false;
    if (direction == MAT_KIND_DISTRIBUTION && !m_showDistribution) return false;
    if (side == MAT_SIDE_TOP && !m_showTop) return false;
    if (side == MAT_SIDE_BOTTOM && !m_showBottom) return false;
    return true;
  };
  // Lengths get one decimal unless the unit factor is exactly 1.
  const bool wholeUnits = wap_raveze_unit() == 1.0;
  // Column 0 shows message 11/49 for main bars and 11/50 for every other direction; column 1 shows
  // 11/51 for top and 11/52 otherwise. cells[0] and cells[1] are not used.
  auto add = [&](int32_t side, int32_t direction, const std::wstring (&cells)[7]) {
    int row = m_list.InsertItem(m_list.GetItemCount(),
                                message(11, direction == MAT_KIND_MAIN ? 49 : 50).c_str());
    m_list.SetItemText(row, 1, message(11, side == MAT_SIDE_TOP ? 51 : 52).c_str());
    for (int c = 2; c < 7; ++c) m_list.SetItemText(row, c, cells[c].c_str());
  };
  for (MatBar* line = m_lines; line; line = line->next) {
    if (!passes(line->side, line->direction)) continue;
    wchar_t length[64], diameter[64], position[32];
    // The length is measured in plan only; z is ignored.
    double l = std::hypot(line->end.x - line->start.x, line->end.y - line->start.y);
    _snwprintf_s(length, _TRUNCATE, wholeUnits ? L"%.0lf" : L"%.1lf", l);
    _snwprintf_s(diameter, _TRUNCATE, L"%.0lf", line->diameter);
    _snwprintf_s(position, _TRUNCATE, L"%d", line->number);
    // An empty handle marks a line already dealt with: it shows message 11/48 instead of codes and
    // "0,0" as its handle, and OnSolve refuses it.
    bool dealt = line->handle[0] == L'\0';
    std::wstring cells[7] = {L"", L"", length, diameter, position,
                             dealt ? message(11, 48) : codes_text(line->errors),
                             dealt ? L"0,0" : line->handle};
    add(line->side, line->direction, cells);
    m_rows.push_back({line, nullptr});
  }
  for (const ProdErrorMat& entry : *m_mats) {
    const RollMat* mat = entry.mat;
    // Mats without errors are left out. A mat row puts "MAT", its weight and "unique-sequence" in
    // the length, diameter and position columns.
    if (mat->errorCount == 0 || !passes(mat->side, mat->kind)) continue;
    wchar_t weight[64], numbers[48];
    _snwprintf_s(weight, _TRUNCATE, L"%.0lf", mat->weight);
    _snwprintf_s(numbers, _TRUNCATE, L"%d-%d", mat->uniqueSequence, mat->sequence);
    std::wstring cells[7] = {L"", L"", L"MAT", weight, numbers, codes_text(mat->errors), entry.handle};
    add(mat->side, mat->kind, cells);
    m_rows.push_back({nullptr, &entry});
  }
  int count = m_list.GetItemCount();
  // After a filter change the remembered row may lie past the end, e.g. row 7 of a list now
  // holding 3 items; it then falls back to the first row.
  if (m_chosen < 0 || m_chosen >= count) m_chosen = 0;
  if (count > 0) {
    m_list.SetItemState(m_chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(m_chosen, FALSE);
  }
  // Refreshes the error texts for the row now selected.
  ShowTexts();
}

void CProdError::OnFilterChanged() {
  // All four check boxes are read, not only the one clicked, before the list is rebuilt.
  m_showTop = IsDlgButtonChecked(IDC_PRODERR_TOP) == BST_CHECKED;
  m_showBottom = IsDlgButtonChecked(IDC_PRODERR_BOTTOM) == BST_CHECKED;
  m_showMain = IsDlgButtonChecked(IDC_PRODERR_MAIN) == BST_CHECKED;
  m_showDistribution = IsDlgButtonChecked(IDC_PRODERR_DISTRIBUTION) == BST_CHECKED;
  Fill();
}

// The codes are read back from the text of column 5 rather than from the entry, so they match what
// the row shows.
void CProdError::ShowTexts() {
  int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row >= 0) m_chosen = row;
  int32_t codes[MAT_ERROR_SLOTS] = {};
  bool any = false;
  if (row >= 0) {
    CString column = m_list.GetItemText(row, 5);
    const wchar_t* p = column;
    // Parses up to MAT_ERROR_SLOTS comma-separated numbers and stops at the first text that is not
    // a number. "3,0,7,0,0" gives 3,0,7,0,0; a dealt line's message text gives none, so every text
    // is that of code 0.
    for (int i = 0; i < MAT_ERROR_SLOTS && *p; ++i) {
      wchar_t* end = nullptr;
      long v = std::wcstol(p, &end, 10);
      if (end == p) break;
      codes[i] = static_cast<int32_t>(v);
      any = true;
      p = *end == L',' ? end + 1 : end;
    }
  }
  wchar_t texts[4][256];
  // Only the first four codes are explained, two per static.
  for (int i = 0; i < 4; ++i) wap_mat_error_text(any ? codes[i] : 0, texts[i]);
  wchar_t line[520];
  _snwprintf_s(line, _TRUNCATE, L"%s - %s", texts[0], texts[1]);
  SetDlgItemText(IDC_PRODERR_TEXT12, line);
  _snwprintf_s(line, _TRUNCATE, L"%s - %s", texts[2], texts[3]);
  SetDlgItemText(IDC_PRODERR_TEXT34, line);
}

void CProdError::OnListSelect(NMHDR*, LRESULT* result) {
  ShowTexts();
  if (result) *result = 0;
}

// Prepares the zoom window and the marker arrow for the caller and closes with 500. Nothing
// happens when no row in range is selected or the entity cannot be found or loaded.
void CProdError::OnSolve() {
  int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
  const Row& r = m_rows[size_t(row)];
  const wchar_t* handle = r.line ? r.line->handle : r.mat->handle.c_str();
  // A row dealt with has no entity any more; one erased since the list was
  // made is refused by its handle.
  EntityName ent;
  if (!handle[0] || acdbHandEnt(handle, ent.w) != RTNORM) return;
  EntityRecord rec;
  if (rec.Load(ent) != 0) return;
  Point3 marker;
  // Anything but a LINE is placed by its group 10 point: the window is a 20-unit diagonal through
  // it, and for a mat it is widened to the outline's extents plus 100 on every side.
  if (!rec.IsType(L"LINE")) {
    Point3 at{};
    rec.GetPoint(10, &at);
    marker = polar(at, 45.0, 10.0);
    m_window[0] = marker;
    m_window[1] = polar(at, 45.0, -10.0);
    if (r.mat && r.mat->mat->outlineCount > 0) {
      Extents box(r.mat->mat->outline, &r.mat->mat->outlineCount);
      m_window[0] = {box.minx - 100.0, box.miny - 100.0, 0.0};
      m_window[1] = {box.maxx + 100.0, box.maxy + 100.0, 0.0};
    }
  } else {
    // For a LINE the window runs from 100 before its start to 100 past its end along its own
    // direction, and the marker sits a third of the way along that window.
    Point3 ends[2];
    rec.GetLine(ends, 0);
    double angle = std::atan2(ends[1].y - ends[0].y, ends[1].x - ends[0].x) * 180.0 / kPi;
    Point3 s = polar(ends[0], angle, -100.0), e = polar(ends[1], angle, 100.0);
    m_window[0] = s;
    m_window[1] = e;
    marker = {s.x + (e.x - s.x) / 3, s.y + (e.y - s.y) / 3, s.z + (e.z - s.z) / 3};
  }
  // The arrow's tail lies 750 away at 63 degrees and its tip at the marker, with two barbs 250
  // long at 45 and 81 degrees, 18 degrees either side of the shaft.
  m_arrow[0] = polar(marker, 63.0, 750.0);
  m_arrow[1] = marker;
  m_arrow[2] = polar(marker, 45.0, 250.0);
  m_arrow[3] = polar(marker, 81.0, 250.0);
  m_solve = ent;
  // m_chosen keeps the row, so the next showing of the dialog selects it again.
  m_chosen = row;
  EndDialog(WAP_PRODERR_SOLVE);
}

void CProdError::OnWithoutError() { EndDialog(WAP_PRODERR_WITHOUT_ERROR); }

BOOL CProdError::OnHelpInfo(HELPINFO* info) {
  if (g_wap_app) zv_app_help(g_wap_app, 0, WAP_HELP_FILE_RAVEZE);
  return CDialog::OnHelpInfo(info);
}
