// The bending-shape dialog CStaafMaak: shape list and side fields with
// range checks, mirroring, zone and rotation with the covers, diameter,
// spacing and count kept consistent through the rounding steps, the area
// shown against a mesh allowance, and the live preview of the shape.
#include "bars/staafmaak.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "bars/wap_bar.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_msgbox.h"

// These are the control ids of the left length fields for segments 1 to 4; the three tables below
// follow the same index order, so index k always names segment k+1.
const int g_sm_len_left[4] = {1022, 1066, 1072, 1079};
const int g_sm_ang_left[4] = {1059, 1069, 1075, 1084};
const int g_sm_len_right[4] = {1086, 1090, 1095, 1099};
const int g_sm_ang_right[4] = {1088, 1093, 1097, 1103};

namespace {

const double kPi = 3.14159265358979323846;
// Section names in the settings file begin with these prefixes; the lists show the names with the
// prefix removed.
const wchar_t kShapePrefix[] = L"Vorm: ";
const wchar_t kTypePrefix[] = L"Type: ";

// Section names with the prefix, at least 7 characters, without it.
template <class F>
void for_sections(const wchar_t* prefix, F f) {
  // The names come back in fixed slots of ZV_INI_SECTION_SLOT characters each. Because both
  // prefixes are six characters, the length check keeps only names with at least one character
  // after the prefix. The block is freed even when the read fails.
  wchar_t* block = nullptr;
  int count = 0;
  if (zv_get_ini_rubrieken_block(wap_settings_ini(), &block, &count, prefix) == 0) {
    const size_t skip = wcslen(prefix);
    for (int i = 0; i < count; ++i) {
      const wchar_t* name = block + size_t(i) * ZV_INI_SECTION_SLOT;
      if (wcslen(name) >= 7) f(name + skip);
    }
  }
  std::free(block);
}

template <class F>
void for_values(const wchar_t* section, const wchar_t* namePrefix, F f) {
  wap_for_ini_values(section, namePrefix, f);
}

// Selects the first entry, then the one that begins with value as "%d".
void select_number(CComboBox& box, int value) {
  // Row 0 stays selected when no row matches. Matching is by prefix, so the first row whose text
  // begins with the digits wins; value 10 would take a row "100" listed before "10".
  if (box.GetCount() > 0) box.SetCurSel(0);
  wchar_t text[16];
  swprintf(text, 16, L"%d", value);
  for (int i = 0; i < box.GetCount(); ++i) {
    CString row;
    box.GetLBText(i, row);
    if (wcsncmp(row, text, wcslen(text)) == 0) {
      box.SetCurSel(i);
      break;
    }
  }
}

void info_box(HWND owner, const std::wstring& text) {
  MessageBoxW(owner, text.c_str(), zv_toolkit_text(18), MB_OK | MB_ICONINFORMATION);
}

// A catalogue text of section 6 with two reals.
std::wstring range_text(int number, double lo, double hi) {
  // Fetches message number from section 6 and fills it with the lower and upper limit.
  wchar_t raw[256];
  zv_get_message(raw, 6, number, ZV_T_NONE, nullptr);
  const ArvFmtArg args[2] = {ArvFmtArg::ofDouble(lo), ArvFmtArg::ofDouble(hi)};
  return arv_format_checked(raw, args, 2);
}

}  // namespace

BEGIN_MESSAGE_MAP(CStaafMaak, CDialog)
  ON_WM_HELPINFO()
  ON_LBN_SELCHANGE(IDC_SM_SHAPES, OnSelchangeShape)
  ON_EN_KILLFOCUS(1059, OnKillfocusAngle)
  ON_EN_KILLFOCUS(1022, OnKillfocusLength)
  ON_WM_PAINT()
  ON_EN_KILLFOCUS(IDC_SM_DIAMETER, OnKillfocusDiameter)
  ON_CBN_SELCHANGE(IDC_SM_DIAMETERS, OnSelchangeDiameter)
  ON_CBN_SELCHANGE(IDC_SM_SPACINGS, OnSelchangeSpacing)
  ON_EN_KILLFOCUS(IDC_SM_SPACING, OnKillfocusSpacing)
  ON_EN_CHANGE(IDC_SM_COUNT, OnChangeCount)
  ON_BN_CLICKED(IDC_SM_PICK_AREA, OnPickArea)
  ON_BN_CLICKED(IDC_SM_TAKE_OVER, OnTakeOver)
  ON_CBN_SELCHANGE(IDC_SM_TYPES, OnSelchangeType)
  ON_BN_CLICKED(IDC_SM_MIRROR_X, OnMirrorX)
  ON_BN_CLICKED(IDC_SM_MIRROR_Y, OnMirrorY)
  ON_BN_CLICKED(IDC_SM_COUPLED, OnCoupled)
  ON_BN_CLICKED(IDC_SM_BASE_FROM_ZONE, OnBaseFromZone)
  ON_BN_CLICKED(IDC_SM_ALIGN_LEFT, OnAlignment)
  ON_BN_CLICKED(IDC_SM_ROT_0, OnRotation)
  ON_EN_KILLFOCUS(1069, OnKillfocusAngle)
  ON_EN_KILLFOCUS(1075, OnKillfocusAngle)
  ON_EN_KILLFOCUS(1084, OnKillfocusAngle)
  ON_EN_KILLFOCUS(1088, OnKillfocusAngle)
  ON_EN_KILLFOCUS(1093, OnKillfocusAngle)
  ON_EN_KILLFOCUS(1097, OnKillfocusAngle)
  ON_EN_KILLFOCUS(1103, OnKillfocusAngle)
  ON_EN_KILLFOCUS(1066, OnKillfocusLength)
  ON_EN_KILLFOCUS(1072, OnKillfocusLength)
  ON_EN_KILLFOCUS(1079, OnKillfocusLength)
  ON_EN_KILLFOCUS(1086, OnKillfocusLength)
  ON_EN_KILLFOCUS(1090, OnKillfocusLength)
  ON_EN_KILLFOCUS(1095, OnKillfocusLength)
  ON_EN_KILLFOCUS(1099, OnKillfocusLength)
  ON_EN_KILLFOCUS(1063, OnKillfocusLength)
  ON_BN_CLICKED(IDC_SM_ALIGN_MIDDLE, OnAlignment)
  ON_BN_CLICKED(IDC_SM_ALIGN_RIGHT, OnAlignment)
  ON_BN_CLICKED(IDC_SM_ROT_90, OnRotation)
  ON_BN_CLICKED(IDC_SM_SKEW, OnSkewStrip)
END_MESSAGE_MAP()

CStaafMaak::CStaafMaak(CWnd* parent) : CDialog(IDD_WAP_STAAFMAAK, parent) {
  // These two shared bar values are reset each time the dialog object is built, before the dialog
  // opens.
  g_wap_bar.areaPerMetre = 0.0;
  g_wap_bar.display = 0;
}

void CStaafMaak::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_SM_SKEW, m_skew);
  DDX_Control(dx, IDC_SM_SPACING_LABEL, m_spacingLabel);
  DDX_Control(dx, IDC_SM_AREA_UNIT, m_areaUnit);
  DDX_Control(dx, IDC_SM_ROT_90, m_rot90);
  DDX_Control(dx, IDC_SM_ROT_0, m_rot0);
  DDX_Control(dx, IDC_SM_ALIGN_RIGHT, m_alignRight);
  DDX_Control(dx, IDC_SM_ALIGN_MIDDLE, m_alignMiddle);
  DDX_Control(dx, IDC_SM_ALIGN_LEFT, m_alignLeft);
  DDX_Control(dx, IDC_SM_BASE_FROM_ZONE, m_baseFromZone);
  DDX_Control(dx, IDC_SM_COUPLED, m_coupled);
  DDX_Control(dx, IDC_SM_MIRROR_Y, m_mirrorY);
  DDX_Control(dx, IDC_SM_MIRROR_X, m_mirrorX);
  DDX_Control(dx, IDC_SM_PICK_AREA, m_pickArea);
  DDX_Control(dx, IDC_SM_TAKE_OVER, m_takeOver);
  DDX_Control(dx, IDC_SM_PREVIEW, m_preview);
  DDX_Control(dx, IDC_SM_POSITIONS, m_positions);
  DDX_Control(dx, IDC_SM_TYPES, m_types);
  DDX_Control(dx, IDC_SM_SPACINGS, m_spacings);
  DDX_Control(dx, IDC_SM_DIAMETERS, m_diameters);
  DDX_Control(dx, IDC_SM_SHAPES, m_shapes);
  DDX_Control(dx, IDC_SM_SPIN_SYMBOL, m_symbolSpin);
  DDX_Control(dx, IDC_SM_SPIN_COUNT, m_countSpin);
}

BOOL CStaafMaak::OnHelpInfo(HELPINFO* info) {
  wap_show_command_help(nullptr, 0);
  return CDialog::OnHelpInfo(info);
}

double CStaafMaak::FieldNumber(int id) const {
  wchar_t text[64] = L"";
  GetDlgItemText(id, text, 64);
  // _wtof turns empty or non-numeric text into 0.
  return _wtof(text);
}

void CStaafMaak::SetNumber(int id, double v) {
  wchar_t text[64];
  // Values are shown rounded to whole units, so 12.6 appears as "13".
  swprintf(text, 64, L"%.0f", v);
  SetDlgItemText(id, text);
}

BOOL CStaafMaak::OnInitDialog() {
  CDialog::OnInitDialog();
  BarDefinition& d = g_wap_bar;
  wchar_t caption[ZV_INI_VALUE_LEN];
  wap_dialog_text(7, caption);
  SetWindowText(caption);
  SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(150)), TRUE);
  // Only the first opening in a session resets the shared definition to defaults, while keeping
  // the zone corners; later openings start from the values of the last OK.
  if (!g_wap_bar_dialog_opened) {
    g_wap_bar_dialog_opened = true;
    const Point3 c1 = d.corner1, c2 = d.corner2;
    d = BarDefinition{};
    d.corner1 = c1;
    d.corner2 = c2;
    d.diameter = 10;
    d.spacing = 100;
    d.length = 1000;
    d.alignment = 2;
    d.alongX = 1;
  }
  // A lastCount of -1 means no count is known yet, and OnChangeCount then adopts the spin
  // position.
  lastCount = -1;
  m_shapes.ResetContent();
  for_sections(kShapePrefix, [this](const wchar_t* name) { m_shapes.AddString(name); });
  int row = m_shapes.FindStringExact(-1, d.shapeCode);
  m_shapes.SetCurSel(row >= 0 ? row : 0);
  OnSelchangeShape();
  m_mirrorX.SetCheck(d.mirrorX ? BST_CHECKED : BST_UNCHECKED);
  m_mirrorY.SetCheck(d.mirrorY ? BST_CHECKED : BST_UNCHECKED);
  m_coupled.SetCheck(d.coupled ? BST_CHECKED : BST_UNCHECKED);
  OnCoupled();
  m_skew.SetCheck(d.skewStrip ? BST_CHECKED : BST_UNCHECKED);
  OnSkewStrip();
  m_baseFromZone.SetCheck(d.baseFromZone ? BST_CHECKED : BST_UNCHECKED);
  // With -1 the corners are narrowed once by the covers for the current direction, and the zone
  // sizes are recomputed.
  UpdateZone(-1);
  CheckRadioButton(IDC_SM_ALIGN_LEFT, IDC_SM_ALIGN_RIGHT,
                   d.alignment == 2 ? IDC_SM_ALIGN_LEFT
                                    : (d.alignment == 1 ? IDC_SM_ALIGN_MIDDLE : IDC_SM_ALIGN_RIGHT));
  CheckRadioButton(IDC_SM_ROT_0, IDC_SM_ROT_90, d.alongX ? IDC_SM_ROT_0 : IDC_SM_ROT_90);
  // The direction is unchanged here, so OnRotation passes 0: it only recomputes the zone sizes and
  // shows the base length, without narrowing again.
  OnRotation();
  // Diameters and spacings offered.
  m_diameters.ResetContent();
  for_values(L"Diameter", nullptr, [this](const wchar_t* v) { m_diameters.AddString(v); });
  select_number(m_diameters, d.diameter);
  SetDlgItemInt(IDC_SM_DIAMETER, UINT(d.diameter));
  // There is one rounding step per diameter row, read from keys Afronding_01 to Afronding_10. Each
  // step is preset to 1 so that a missing key leaves 1.
  for (int i = 0; i < 10; ++i) {
    roundingSteps[i] = 1;
    wchar_t key[16];
    swprintf(key, 16, L"Afronding_%02d", i + 1);
    zv_get_ini(wap_settings_ini(), L"HOHafstand", key, ZV_T_LONG, &roundingSteps[i]);
  }
  m_spacings.ResetContent();
  for_values(L"HOHafstand", L"Hoh_", [this](const wchar_t* v) { m_spacings.AddString(v); });
  select_number(m_spacings, d.spacing);
  SetDlgItemInt(IDC_SM_SPACING, UINT(d.spacing));
  // Types and positions.
  m_types.ResetContent();
  int index = 0;
  for_sections(kTypePrefix, [&](const wchar_t* name) {
    m_types.AddString(name);
    // In mode 0 the display setting of the stored type is read from that type's section while the
    // types are listed.
    if (index++ == d.typeIndex && mode == 0) {
      wchar_t section[ZV_INI_SECTION_SLOT];
      swprintf(section, ZV_INI_SECTION_SLOT, L"Type: %ls", name);
      int32_t display = 0;
      zv_get_ini(wap_settings_ini(), section, L"Weergave", ZV_T_SHORT, &display);
      d.display = display;
    }
  });
  m_types.SetCurSel(d.typeIndex);
  FillPositions();
  SetNumber(IDC_SM_AREA_MESH, d.areaPerMetre);
  // Count and symbol.
  m_countSpin.SetRange32(1, 200);
  m_symbolSpin.SetRange32(0, 4);
  // The count is written under countGuard so that OnChangeCount does not react to it. Mode 0 takes
  // the count from the settings, and other modes take the stored count.
  if (mode == 0) {
    int32_t count = 1;
    zv_get_ini(wap_settings_ini(), L"Algemeen", L"Aantal", ZV_T_SHORT, &count);
    countGuard = true;
    m_countSpin.SetPos32(count);
    countGuard = false;
    lastCount = count;
    m_symbolSpin.SetPos32(1);
  } else {
    countGuard = true;
    m_countSpin.SetPos32(d.count);
    countGuard = false;
    m_symbolSpin.SetPos32(d.symbolNumber);
  }
  // Modes 2 and 3 are set by the pick and take-over buttons before the dialog ends, and they
  // return to 0 and 1 here. Mode 1 locks the shape, type, pick and take-over controls.
  if (mode >= 2) mode -= 2;
  const BOOL enable = mode == 1 ? FALSE : TRUE;
  m_shapes.EnableWindow(enable);
  m_takeOver.EnableWindow(enable);
  m_pickArea.EnableWindow(enable);
  m_types.EnableWindow(enable);
  // This rounds the spacing to its step and derives the count from the zone, which also refreshes
  // the areas.
  OnKillfocusSpacing();
  return TRUE;
}

void CStaafMaak::FillPositions() {
  const BarDefinition& d = g_wap_bar;
  m_positions.ResetContent();
  // The three position texts are catalogue messages, and the row used depends on whether the type
  // has a display setting.
  const int shown[2][3] = {{10, 11, 12}, {14, 13, 12}};
  for (int n : shown[d.display != 0 ? 1 : 0]) {
    wchar_t text[128];
    zv_get_message(text, 6, n, ZV_T_NONE, nullptr);
    m_positions.AddString(text);
  }
  m_positions.SetCurSel(d.position);
}

void CStaafMaak::OnOK() {
  BarDefinition& d = g_wap_bar;
  // Lengths and angles are checked here as well as on leaving a field, so
  // no value outside its range is ever stored.
  OnKillfocusLength();
  // A validate value of 2 means a check failed and moved the focus, so OK stops there.
  if (validate == 2) return;
  OnKillfocusAngle();
  if (validate == 2) return;
  d.diameter = int32_t(GetDlgItemInt(IDC_SM_DIAMETER));
  d.spacing = int32_t(GetDlgItemInt(IDC_SM_SPACING));
  d.symbolNumber = m_symbolSpin.GetPos32();
  d.count = m_countSpin.GetPos32();
  d.typeIndex = m_types.GetCurSel();
  d.position = m_positions.GetCurSel();
  // A diameter outside 5 to 40 keeps the dialog open with the focus on the diameter field.
  if (d.diameter < 5 || d.diameter > 40) {
    wchar_t raw[256];
    zv_get_message(raw, 6, 19, ZV_T_NONE, nullptr);
    const ArvFmtArg arg = ArvFmtArg::ofInt(d.diameter);
    info_box(m_hWnd, arv_format_checked(raw, &arg, 1));
    GotoDlgCtrl(GetDlgItem(IDC_SM_DIAMETER));
    return;
  }
  CString shape;
  if (m_shapes.GetCurSel() >= 0) m_shapes.GetText(m_shapes.GetCurSel(), shape);
  wcsncpy(d.shapeCode, shape, WAP_SHAPE_CODE_LEN - 1);
  d.shapeCode[WAP_SHAPE_CODE_LEN - 1] = L'\0';
  ExchangeShapeFields(1);
  d.Len_l0.value = FieldNumber(IDC_SM_BASE);
  // Segment lengths to the nearest unit, as the bar's length is counted.
  double length = zv_round(d.Len_l0.value, 0);
  for (int k = 1; k <= 4; ++k)
    length += zv_round(wap_len_left(d, k).value, 0) + zv_round(wap_len_right(d, k).value, 0);
  // For example, a base of 1000.4 with one left side of 250.6 and all others 0 gives 1000 + 251 =
  // 1251.
  d.length = int32_t(length);
  d.areaPerMetre = FieldNumber(IDC_SM_AREA_MESH);
  CDialog::OnOK();
}

void CStaafMaak::OnSelchangeShape() {
  BarDefinition& d = g_wap_bar;
  // Checks are off while the shape is loaded and its fields are filled, so focus changes caused
  // meanwhile do not check half-filled values. Afterwards both checks run, and they also redraw
  // the preview.
  validate = 0;
  CString shape;
  if (m_shapes.GetCurSel() >= 0) m_shapes.GetText(m_shapes.GetCurSel(), shape);
  wap_vorm_load(shape, mode >= 1 ? 1 : 0);
  // A freshly loaded shape is mirrored again when either mirror box was set.
  if (d.mirrorX || d.mirrorY) wap_vorm_mirror(this);
  ShowBaseLength();
  ExchangeShapeFields(0);
  validate = 1;
  OnKillfocusLength();
  OnKillfocusAngle();
}

namespace {

// The eight shape fields of one kind (lengths or angles), left segments 1
// to 4 then right 1 to 4: their control ids and the values they edit.
struct ShapeFields {
  int ids[8];
  ShapeTriple* values[8];
};

// Index k holds left segment k+1, and index k+4 holds right segment k+1, for both ids and values.
ShapeFields shape_fields(BarDefinition& d, bool angles) {
  ShapeFields f;
  for (int k = 0; k < 4; ++k) {
    f.ids[k] = angles ? g_sm_ang_left[k] : g_sm_len_left[k];
    f.ids[k + 4] = angles ? g_sm_ang_right[k] : g_sm_len_right[k];
    f.values[k] = angles ? &wap_ang_left(d, k + 1) : &wap_len_left(d, k + 1);
    f.values[k + 4] = angles ? &wap_ang_right(d, k + 1) : &wap_len_right(d, k + 1);
  }
  return f;
}

}  // namespace

// With read set, the field values go into the shared definition. Otherwise the definition is
// written to the fields, with checks off so the text changes do not trigger them.
void CStaafMaak::ExchangeShapeFields(int read) {
  const ShapeFields lens = shape_fields(g_wap_bar, false), angs = shape_fields(g_wap_bar, true);
  const int keep = validate;
  if (!read) validate = 0;
  for (int i = 0; i < 8; ++i) {
    const int lenId = lens.ids[i], angId = angs.ids[i];
    if (read) {
      lens.values[i]->value = FieldNumber(lenId);
      angs.values[i]->value = FieldNumber(angId);
      continue;
    }
    // A segment exists when its length range is not both zero. Missing segments have both fields
    // disabled and blank.
    const bool exists = std::fabs(lens.values[i]->minimum) >= 1e-6 || std::fabs(lens.values[i]->maximum) >= 1e-6;
    GetDlgItem(lenId)->EnableWindow(exists);
    GetDlgItem(angId)->EnableWindow(exists);
    if (exists) {
      SetNumber(lenId, lens.values[i]->value);
      SetNumber(angId, angs.values[i]->value);
    } else {
      SetDlgItemText(lenId, L"");
      SetDlgItemText(angId, L"");
    }
  }
  validate = keep;
}

// Disabled or missing fields are skipped. The first value outside its minimum and maximum shows
// the range message; for example, 40 against 50 to 500 names 50 and 500. That field then gets the
// focus with its text selected, validate becomes 2, and the function returns false.
bool CStaafMaak::CheckFields(const int* ids, const ShapeTriple* const* triples, int n, int message) {
  for (int i = 0; i < n; ++i) {
    CWnd* field = GetDlgItem(ids[i]);
    if (!field || !field->IsWindowEnabled()) continue;
    const double v = FieldNumber(ids[i]);
    if (v >= triples[i]->minimum && v <= triples[i]->maximum) continue;
    validate = 0;  // the focus moves below: no second check meanwhile
    info_box(m_hWnd, range_text(message, triples[i]->minimum, triples[i]->maximum));
    GotoDlgCtrl(field);
    ::SendMessageW(field->m_hWnd, EM_SETSEL, 0, -1);
    validate = 2;
    return false;
  }
  return true;
}

void CStaafMaak::OnKillfocusAngle() {
  if (validate == 0) return;
  // Setting validate to 1 clears an earlier failure before this check runs.
  validate = 1;
  const ShapeFields f = shape_fields(g_wap_bar, true);
  // Angles use message 5, lengths message 6, and the base length message 7.
  if (!CheckFields(f.ids, f.values, 8, 5)) return;
  Invalidate();
  CClientDC dc(&m_preview);
  DrawPreview(&dc);
}

void CStaafMaak::OnKillfocusLength() {
  if (validate == 0) return;
  validate = 1;
  BarDefinition& d = g_wap_bar;
  const ShapeFields f = shape_fields(d, false);
  if (!CheckFields(f.ids, f.values, 8, 6)) return;
  const int base = IDC_SM_BASE;
  const ShapeTriple* b = &d.Len_l0;
  // The base length is checked on its own against the range of Len_l0.
  if (!CheckFields(&base, &b, 1, 7)) return;
  Invalidate();
  CClientDC dc(&m_preview);
  DrawPreview(&dc);
}

void CStaafMaak::OnPaint() {
  // The paint DC validates the dialog's update region, and the drawing goes to the preview control
  // through its own DC.
  CPaintDC paint(this);
  CClientDC dc(&m_preview);
  DrawPreview(&dc);
}

void CStaafMaak::DrawPreview(CDC* dc) {
  const BarDefinition& d = g_wap_bar;
  // The preview draws from a copy filled from the fields, so unconfirmed edits show without
  // changing the shared definition.
  BarDefinition shape = d;
  shape.Len_l0.value = FieldNumber(IDC_SM_BASE);
  double total = shape.Len_l0.value;
  for (int k = 0; k < 4; ++k) {
    ShapeTriple* sides[4] = {&wap_len_left(shape, k + 1), &wap_ang_left(shape, k + 1),
                             &wap_len_right(shape, k + 1), &wap_ang_right(shape, k + 1)};
    const int ids[4] = {g_sm_len_left[k], g_sm_ang_left[k], g_sm_len_right[k], g_sm_ang_right[k]};
    for (int j = 0; j < 4; ++j) {
      sides[j]->value = FieldNumber(ids[j]);
      // Odd slots are angles converted from the drawing's angle units; even slots are lengths
      // added to the total.
      if (j % 2) zv_angle_from_aunits(sides[j]->value);
      else total += sides[j]->value;
    }
  }
  SetNumber(IDC_SM_TOTAL_LENGTH, total);
  Point3 pts[WAP_BAR_MAX_POINTS];
  const int n = wap_bar_shape_points(shape, pts);
  double minx = pts[0].x, miny = pts[0].y, maxx = minx, maxy = miny;
  for (int i = 1; i < n; ++i) {
    minx = std::fmin(minx, pts[i].x), maxx = std::fmax(maxx, pts[i].x);
    miny = std::fmin(miny, pts[i].y), maxy = std::fmax(maxy, pts[i].y);
  }
  const double w = maxx - minx, h = maxy - miny;
  RECT rc;
  m_preview.GetClientRect(&rc);
  const int cw = rc.right - rc.left, ch = rc.bottom - rc.top;
  RECT fill = {rc.left - 1, rc.top - 1, rc.right + 1, rc.bottom + 1};
  dc->FillSolidRect(&fill, wap_aci_to_rgb([] {
                      int32_t c = 7;
                      zv_get_ini(wap_settings_ini(), L"Kleuren", L"AchtergrondKleur", ZV_T_SHORT, &c);
                      return int(c);
                    }()));
  previewCount = 0;
  // A shape with no extent leaves only the background, and previewCount stays 0.
  if (w < 0.01 && h < 0.01) return;
  // When one extent is zero, the scale comes from the other extent alone; otherwise the tighter
  // fit is used. For example, a 200x100 control and a 1000x200 shape give min(0.2, 0.5) × 0.92 =
  // 0.184, so the shape spans 184x36 pixels, centred.
  double scale = w < 0.01 ? ch / h : (h < 0.01 ? cw / w : std::fmin(cw / w, ch / h));
  scale *= 0.92;
  const int cx = cw / 2, cy = ch / 2;
  const int hw = int(std::trunc(w * scale)) / 2, hh = int(std::trunc(h * scale)) / 2;
  for (int i = 0; i < n; ++i) {
    previewPoints[i].x = cx - hw + int(std::trunc((pts[i].x - minx) * scale));
    // Screen y grows downward, so the y offset is subtracted from the bottom edge.
    previewPoints[i].y = cy + hh - int(std::trunc((pts[i].y - miny) * scale));
  }
  previewCount = n;
  int32_t colour = 1;
  zv_get_ini(wap_settings_ini(), L"Kleuren", L"StandaardStaafKleur", ZV_T_SHORT, &colour);
  CPen pen(PS_SOLID, 1, wap_aci_to_rgb(colour));
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(previewPoints[0]);
  for (int i = 1; i < n; ++i) dc->LineTo(previewPoints[i]);
  CPen dots(PS_DOT, 1, wap_aci_to_rgb(4));
  dc->SelectObject(&dots);
  // The dotted line marks the alignment: two pixels past the right edge for 0, the centre for 1,
  // and two pixels before the left edge for 2.
  const int x = d.alignment == 0 ? cx + hw + 2 : (d.alignment == 1 ? cx : cx - hw - 2);
  dc->MoveTo(x, 0);
  dc->LineTo(x, ch);
  dc->SelectObject(old);
}

// Change 1 means the direction flipped: the earlier narrowing is undone with the old direction's
// covers and then redone for the new one. Change -1 only narrows, 0 only recomputes the sizes, and
// 2 only shows them. For example, corners (0,0) and (5000,3000) along X, with end cover 30 and
// side cover 20, become (30,20) and (4970,2980), with sizes 4940 along and 2960 across.
void CStaafMaak::UpdateZone(int change) {
  BarDefinition& d = g_wap_bar;
  // In modify mode the zone was measured from the drawn bar set; the
  // corners of the last insertion must not replace it (nor the count).
  if (mode % 2 == 1) change = 2;
  const double endCover = g_wap_cover.endCover, sideCover = g_wap_cover.sideCover;
  // X takes the end cover for bars along X, the side cover for bars along Y.
  auto narrow = [&d](double dx, double dy) {
    d.corner1.x += dx, d.corner2.x -= dx;
    d.corner1.y += dy, d.corner2.y -= dy;
  };
  if (change == 1) {
    if (d.alongX) narrow(-sideCover, -endCover);
    else narrow(-endCover, -sideCover);
  }
  if (change == 1 || change == -1) {
    if (d.alongX) narrow(endCover, sideCover);
    else narrow(sideCover, endCover);
  }
  if (change != 2) {
    const double sx = std::fabs(d.corner2.x - d.corner1.x), sy = std::fabs(d.corner2.y - d.corner1.y);
    d.corner1.z = d.alongX ? sx : sy;
    d.corner2.z = d.alongX ? sy : sx;
  }
  wchar_t text[64];
  swprintf(text, 64, L"%.0f/%.0f", d.corner1.z, d.corner2.z);
  SetDlgItemText(IDC_SM_ZONE, text);
}

void CStaafMaak::ShowBaseLength() {
  const BarDefinition& d = g_wap_bar;
  const int keep = validate;
  validate = 0;
  // When the base comes from the zone, the size along the bar is shown instead of the stored base
  // length.
  SetNumber(IDC_SM_BASE, d.baseFromZone ? d.corner1.z : d.Len_l0.value);
  validate = keep;
}

int CStaafMaak::RoundingStep() const {
  const int row = m_diameters.GetCurSel();
  // No diameter row, a row past the tenth, or a step below 1 all give a step of 1.
  if (row < 0 || row >= 10 || roundingSteps[row] < 1) return 1;
  return roundingSteps[row];
}

void CStaafMaak::RoundSpacing() {
  if (m_diameters.GetCurSel() < 0) return;
  const int step = RoundingStep();
  const int s = int(GetDlgItemInt(IDC_SM_SPACING));
  // Integer division rounds down to a multiple of the step, so step 25 turns 130 into 125.
  SetDlgItemInt(IDC_SM_SPACING, UINT(s / step * step));
}

void CStaafMaak::OnKillfocusDiameter() {
  const BarDefinition& d = g_wap_bar;
  const int s = int(GetDlgItemInt(IDC_SM_SPACING));
  const double dia = double(GetDlgItemInt(IDC_SM_DIAMETER));
  const int n = m_countSpin.GetPos32();
  // This is the area of one bar, and it is per metre only with a spacing, a cross width over 5 and
  // no coupling. For example, diameter 10 and spacing 150 give 1000 / 150 × 78.54 ≈ 524.
  const double bar = 0.25 * kPi * dia * dia;
  const double area = (s > 0 && d.corner2.z > 5.0 && !m_coupled.GetCheck()) ? 1000.0 / s * bar : n * bar;
  SetNumber(IDC_SM_AREA_LAYER, area);
  SetNumber(IDC_SM_AREA_TOTAL, area + FieldNumber(IDC_SM_AREA_MESH));
}

void CStaafMaak::OnSelchangeDiameter() {
  CString text;
  if (m_diameters.GetCurSel() >= 0) m_diameters.GetLBText(m_diameters.GetCurSel(), text);
  else m_diameters.GetWindowText(text);
  SetDlgItemText(IDC_SM_DIAMETER, text);
  OnKillfocusDiameter();
  OnKillfocusSpacing();
}

void CStaafMaak::OnSelchangeSpacing() {
  CString text;
  if (m_spacings.GetCurSel() >= 0) m_spacings.GetLBText(m_spacings.GetCurSel(), text);
  SetDlgItemText(IDC_SM_SPACING, text);
  OnKillfocusSpacing();
}

void CStaafMaak::OnKillfocusSpacing() {
  RoundSpacing();
  const int s = int(GetDlgItemInt(IDC_SM_SPACING));
  if (s == 0) {
    OnKillfocusDiameter();
    return;
  }
  // The number of spaces is rounded to the nearest whole and one bar is added. For example, width
  // 2960 and spacing 150 give trunc(19.73 + 1.5) = 21.
  const int n = int(std::trunc(g_wap_bar.corner2.z / s + 1.5));
  if (n != m_countSpin.GetPos32()) {
    lastCount = n;
    m_countSpin.SetPos32(n);  // the buddy's change runs OnChangeCount
  } else {
    // When the count stays the same the spin does not notify, so the areas are refreshed directly.
    OnChangeCount();
  }
}

void CStaafMaak::OnChangeCount() {
  // Nothing happens while the count is being set by code, or when the bars are coupled.
  if (countGuard || m_coupled.GetCheck() == BST_CHECKED) return;
  int s = int(GetDlgItemInt(IDC_SM_SPACING));
  if (s != 0) {
    const int n = m_countSpin.GetPos32();
    if (lastCount == -1) lastCount = n;
    const int step = RoundingStep();
    int k = s / step;
    const double width = g_wap_bar.corner2.z;
    int next = n;
    // When the count is stepped, the spacing moves one rounding step at a time in the opposite
    // direction until the derived count differs from the previous one. For example, width 2960,
    // step 25, spacing 150 and count 21 raised to 22 gives spacing 125 and count 25. If the
    // spacing reaches its lowest step first, the typed count stays.
    if (n != lastCount) {
      const int dir = n > lastCount ? -1 : 1;
      for (;;) {
        if (k + dir < 1) break;
        k += dir;
        s = k * step;
        next = int(std::trunc(width / s + 1.5));
        if (next != lastCount) break;
      }
      if (next == lastCount) next = n;
    }
    countGuard = true;
    // The guard stops this SetPos32 from re-entering the handler.
    m_countSpin.SetPos32(next);
    countGuard = false;
    SetDlgItemInt(IDC_SM_SPACING, UINT(s));
    lastCount = next;
  }
  OnKillfocusDiameter();
}

void CStaafMaak::OnPickArea() {
  mode += 2;
  // OnOK stores the values first, and the later EndDialog makes the pick code the result of
  // DoModal.
  OnOK();
  EndDialog(WAP_STAAF_PICK_AREA);
}

void CStaafMaak::OnTakeOver() {
  // Base from zone, coupling and mirroring are cleared through their handlers, so the fields and
  // the definition follow each change.
  m_baseFromZone.SetCheck(BST_UNCHECKED);
  OnBaseFromZone();
  m_coupled.SetCheck(BST_UNCHECKED);
  OnCoupled();
  if (m_mirrorX.GetCheck() == BST_CHECKED) {
    m_mirrorX.SetCheck(BST_UNCHECKED);
    OnMirrorX();
  }
  if (m_mirrorY.GetCheck() == BST_CHECKED) {
    m_mirrorY.SetCheck(BST_UNCHECKED);
    OnMirrorY();
  }
  mode += 2;
  OnOK();
  EndDialog(WAP_STAAF_TAKE_OVER);
}

void CStaafMaak::OnSelchangeType() {
  BarDefinition& d = g_wap_bar;
  d.display = 0;
  d.position = m_positions.GetCurSel();
  CString type;
  if (m_types.GetCurSel() >= 0) m_types.GetLBText(m_types.GetCurSel(), type);
  wchar_t section[ZV_INI_SECTION_SLOT];
  swprintf(section, ZV_INI_SECTION_SLOT, L"Type: %ls", static_cast<const wchar_t*>(type));
  int32_t display = 0;
  // The type's display setting defaults to 0, and the position list is rebuilt while keeping the
  // selected row index.
  zv_get_ini(wap_settings_ini(), section, L"Weergave", ZV_T_SHORT, &display);
  d.display = display;
  FillPositions();
}

void CStaafMaak::Mirror(bool clickedX) {
  BarDefinition& d = g_wap_bar;
  CButton& box = clickedX ? m_mirrorX : m_mirrorY;
  const int state = box.GetCheck() == BST_CHECKED ? 1 : 0;
  const int other = clickedX ? d.mirrorY : d.mirrorX;
  // Only the clicked axis is set while wap_vorm_mirror runs, so the fields are mirrored about that
  // axis alone. The true states of both boxes are restored afterwards.
  d.mirrorX = clickedX ? 1 : 0;
  d.mirrorY = clickedX ? 0 : 1;
  ExchangeShapeFields(1);
  wap_vorm_mirror(this);
  ExchangeShapeFields(0);
  if (clickedX) d.mirrorX = state, d.mirrorY = other;
  else d.mirrorY = state, d.mirrorX = other;
  Invalidate();
  CClientDC dc(&m_preview);
  DrawPreview(&dc);
}

void CStaafMaak::OnMirrorX() { Mirror(true); }
void CStaafMaak::OnMirrorY() { Mirror(false); }

void CStaafMaak::ShowCouplingControls(bool coupled) {
  m_spacings.EnableWindow(!coupled);
  GetDlgItem(IDC_SM_SPACING)->EnableWindow(!coupled);
  m_spacingLabel.EnableWindow(!coupled);
  // With coupling the area is a plain total rather than per metre, which matches
  // OnKillfocusDiameter.
  m_areaUnit.SetWindowText(coupled ? L"mm2:" : L"mm2/m1:");
}

void CStaafMaak::OnCoupled() {
  BarDefinition& d = g_wap_bar;
  d.coupled = m_coupled.GetCheck() == BST_CHECKED ? 1 : 0;
  ShowCouplingControls(d.coupled != 0);
  // Coupling and the skew strip exclude each other; switching on either clears the other.
  if (d.coupled) {
    m_skew.SetCheck(BST_UNCHECKED);
    d.skewStrip = 0;
  }
  OnKillfocusDiameter();
}

void CStaafMaak::OnSkewStrip() {
  BarDefinition& d = g_wap_bar;
  d.skewStrip = m_skew.GetCheck() == BST_CHECKED ? 1 : 0;
  if (d.skewStrip) {
    m_coupled.SetCheck(BST_UNCHECKED);
    d.coupled = 0;
    ShowCouplingControls(false);
  }
}

void CStaafMaak::OnBaseFromZone() {
  g_wap_bar.baseFromZone = m_baseFromZone.GetCheck() == BST_CHECKED ? 1 : 0;
  ShowBaseLength();
}

void CStaafMaak::OnAlignment() {
  const int r = GetCheckedRadioButton(IDC_SM_ALIGN_LEFT, IDC_SM_ALIGN_RIGHT);
  g_wap_bar.alignment = r == IDC_SM_ALIGN_LEFT ? 2 : (r == IDC_SM_ALIGN_MIDDLE ? 1 : 0);
  Invalidate();
  CClientDC dc(&m_preview);
  DrawPreview(&dc);
}

void CStaafMaak::OnRotation() {
  BarDefinition& d = g_wap_bar;
  const int along = GetCheckedRadioButton(IDC_SM_ROT_0, IDC_SM_ROT_90) == IDC_SM_ROT_0 ? 1 : 0;
  // Bars along Y label their alignment ends bottom and top.
  m_alignLeft.SetWindowText(along ? L"Links" : L"Onder");
  m_alignRight.SetWindowText(along ? L"Rechts" : L"Boven");
  // Only a real change of direction narrows the zone anew.
  const int changed = along != d.alongX ? 1 : 0;
  d.alongX = along;
  UpdateZone(changed);
  ShowBaseLength();
}

BOOL CStaafMaak::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    HWND focus = ::GetFocus();
    wchar_t cls[16] = L"";
    if (focus) ::GetClassNameW(focus, cls, 16);
    const DWORD def = GetDefID();
    // Enter in an edit field moves the focus to the default button instead of pressing it. This
    // makes the field's kill-focus checks run first, so a second Enter is needed to press the
    // button.
    if (wcscasecmp(cls, L"Edit") == 0 && HIWORD(def) == DC_HASDEFID) {
      // The field's checks run as the focus leaves it.
      GotoDlgCtrl(GetDlgItem(LOWORD(def)));
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}
