// The steel-beam dialog CSelectBeam, its layer list CSelectLayer and the
// command qvaprofteknew. See tek_select_beam.h.
//
// The combo box lists the names of the ten standard families in table
// order, each with its family picture; the slider and the rotation edit
// follow each other; a view button disables the controls its view does not
// use. Nothing is drawn or kept when the dialog closes.
#include "steel/tek_select_beam.h"

#include <cstdlib>
#include <cwchar>

#include "arx/acedads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_pickers.h"
#include "win32/commctrl.h"
#include "zv_hostenv.h"
#include "zv_string.h"

namespace {

// Width of one name slot in the buffers that tek_profile_names fills.
constexpr int kNameChars = 16;

// Controls disabled per view: section, front view, top view.
const int kSectionOff[] = {IDC_BEAM_HIDDEN_BUTTON, IDC_BEAM_HIDDEN_LAYER, IDC_BEAM_BODY,
                           IDC_BEAM_FLANGES, IDC_BEAM_POSITION, IDC_BEAM_START_LABEL,
                           IDC_BEAM_END_LABEL, IDC_BEAM_LENGTH_LABEL, IDC_BEAM_START_MIN,
                           IDC_BEAM_END_MIN, IDC_BEAM_LENGTH};
// Front view disables rotation, hatch and mirror controls together with IDC_BEAM_BODY; the top
// view list below differs only in disabling IDC_BEAM_FLANGES instead.
const int kFrontOff[] = {IDC_BEAM_ROTATION_LABEL, IDC_BEAM_ROTATION, IDC_BEAM_SLIDER,
                         IDC_BEAM_HATCH_BUTTON,   IDC_BEAM_HATCH_LAYER, IDC_BEAM_APPLY_HATCH,
                         IDC_BEAM_MIRROR,         IDC_BEAM_BODY};
const int kTopOff[] = {IDC_BEAM_ROTATION_LABEL, IDC_BEAM_ROTATION, IDC_BEAM_SLIDER,
                       IDC_BEAM_HATCH_BUTTON,   IDC_BEAM_HATCH_LAYER, IDC_BEAM_APPLY_HATCH,
                       IDC_BEAM_MIRROR,         IDC_BEAM_FLANGES};

// A view's disabled controls as a pointer into one of the static arrays and its length.
struct ControlList {
  const int* ids;
  size_t count;
};

// Any other value, including an unset current view, gives an empty list, so SwitchView toggles
// nothing for it.
ControlList controls_of(int button) {
  switch (button) {
    case IDC_BEAM_SECTION: return {kSectionOff, std::size(kSectionOff)};
    case IDC_BEAM_FRONT: return {kFrontOff, std::size(kFrontOff)};
    case IDC_BEAM_TOP: return {kTopOff, std::size(kTopOff)};
    default: return {nullptr, 0};
  }
}

// qsort comparator over the 256-character rows that zv_table_names returns.
int by_plain_order(const void* a, const void* b) {
  return zv_compare(*static_cast<const wchar_t(*)[256]>(a), *static_cast<const wchar_t(*)[256]>(b));
}

}  // namespace

// --- CSelectLayer -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSelectLayer, CDialog)
  ON_LBN_SELCHANGE(IDC_LAYER_LIST, OnSelchangeLayerList)
END_MESSAGE_MAP()

void CSelectLayer::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_LAYER_LIST, m_list);
}

BOOL CSelectLayer::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_names)
    for (INT_PTR i = 0; i < m_names->GetSize(); ++i) m_list.AddString(m_names->GetAt(i));
  // The row matching m_chosen is selected; when none matches, the first row is, so a non-empty
  // list always opens with a selection.
  if (m_list.SelectString(-1, m_chosen) < 0 && m_list.GetCount() > 0) m_list.SetCurSel(0);
  return TRUE;
}

void CSelectLayer::OnSelchangeLayerList() { tek_list_selected_text(&m_list, m_chosen); }

void CSelectLayer::OnOK() {
  // Read again here because no change notice comes for the row selected at start, and OK must
  // still hand it back.
  tek_list_selected_text(&m_list, m_chosen);
  CDialog::OnOK();
}

// --- CSelectBeam --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSelectBeam, CDialog)
  ON_CBN_SELCHANGE(IDC_BEAM_PROFILE, OnSelchangeProfile)
  ON_EN_CHANGE(IDC_BEAM_ROTATION, OnChangeRotation)
  ON_WM_HSCROLL()
  ON_BN_CLICKED(IDC_BEAM_OUTLINE_BUTTON, OnClickedCircumferenceLayer)
  ON_BN_CLICKED(IDC_BEAM_HIDDEN_BUTTON, OnClickedDashedLinesLayer)
  ON_BN_CLICKED(IDC_BEAM_HATCH_BUTTON, OnClickedHatchLayer)
  ON_BN_CLICKED(IDC_BEAM_SECTION, OnClickedSection)
  ON_BN_CLICKED(IDC_BEAM_FRONT, OnClickedFrontalView)
  ON_BN_CLICKED(IDC_BEAM_TOP, OnClickedTopView)
END_MESSAGE_MAP()

CSelectBeam::CSelectBeam(CWnd* parent) : CDialog(IDD_SELECT_BEAM, parent) {}

CSelectBeam::~CSelectBeam() {
  // Both buffers come from calloc in tek_profile_names; free on a null pointer does nothing, so a
  // dialog that never loaded names is fine.
  free(m_familyNames);
  free(m_allNames);
}

// Exact match against the family table: "HEB" gives 1 and an unknown code gives -1. The index
// doubles as the combo box image number.
int CSelectBeam::FamilyIndex(const CString& code) {
  for (int i = 0; i < TEK_FAMILY_COUNT; ++i)
    if (wcscmp(code, tek_profile_family_codes[i]) == 0) return i;
  return -1;
}

CStringArray* CSelectBeam::FamilyCodes(CStringArray* out) {
  for (const wchar_t* code : tek_profile_family_codes) out->Add(code);
  return out;
}

void CSelectBeam::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_BEAM_PROFILE, m_combo);
  DDX_Text(dx, IDC_BEAM_ROTATION, m_rotation);
  // The validation runs only when data is saved from the controls; a value outside 0 to 360 makes
  // UpdateData(TRUE) fail.
  DDV_MinMaxInt(dx, m_rotation, 0, 360);
  DDX_Slider(dx, IDC_BEAM_SLIDER, m_sliderPos);
  DDV_MinMaxInt(dx, m_sliderPos, 0, 360);
  DDX_Control(dx, IDC_BEAM_SLIDER, m_slider);
  DDX_Text(dx, IDC_BEAM_OUTLINE_LAYER, m_outlineLayer);
  DDX_Text(dx, IDC_BEAM_HIDDEN_LAYER, m_hiddenLayer);
  DDX_Text(dx, IDC_BEAM_HATCH_LAYER, m_hatchLayer);
  DDX_Radio(dx, IDC_BEAM_SECTION, m_view);
}

void CSelectBeam::LoadInitialData() {
  m_profiles.clear();
  m_profiles.reserve(1000);
  // The names are read once per dialog object; later calls reuse the buffers.
  if (!m_allNames) tek_profile_names(&m_familyNames, &m_allNames, &m_nameCount, &m_header);

  // The choices the drawing dialog starts with.
  tek_profile_dialog_defaults(&m_settings);

  // When allocation failed, the list stays empty and the combo box shows nothing.
  if (!m_allNames || !m_familyNames) return;
  for (int f = 0; f < TEK_FAMILY_COUNT; ++f) {
    int32_t n = 0;
    // The family buffer is reused for each family, with n restarting at 0, so each call overwrites
    // from the first slot. The buffer is as large as the full list, so any one family fits.
    tek_profile_names_of_family(m_allNames, tek_profile_family_codes, m_nameCount, f,
                                m_familyNames, &n);
    for (int32_t i = 0; i < n; ++i) {
      const wchar_t* slot = m_familyNames + size_t(i) * kNameChars;
      // A full 16-character slot has no terminator, so the length is capped with wcsnlen.
      m_profiles.emplace_back(CString(tek_profile_family_codes[f]),
                              CString(std::wstring(slot, wcsnlen(slot, kNameChars)).c_str()));
    }
  }
}

// Showing the members sets the rotation edit, whose change notice would
// read the controls not yet shown: the notices wait until all are shown.
void CSelectBeam::Show() {
  // The earlier flag is restored rather than cleared, so a call made while notices are already
  // held keeps holding them.
  const bool was = m_syncing;
  m_syncing = true;
  UpdateData(FALSE);
  m_syncing = was;
}

BOOL CSelectBeam::OnInitDialog() {
  // CDialog::OnInitDialog exchanges data into the controls, which raises the rotation edit's
  // change notice before the members are set up; the flag makes that notice return at once.
  m_syncing = true;
  CDialog::OnInitDialog();
  m_syncing = false;
  LoadInitialData();
  // 15 by 15 pixel images, so the family strip is cut into 15-pixel tiles and tile i is the
  // picture for family i.
  m_images.Create(15, 15, ILC_COLOR24, 2, 2);
  if (m_strip.LoadBitmap(IDB_PROFILE_FAMILIES)) m_images.Add(&m_strip, static_cast<CBitmap*>(nullptr));
  m_combo.SetImageList(&m_images);
  for (size_t i = 0; i < m_profiles.size(); ++i) {
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
    item.iItem = INT_PTR(i);
    item.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(m_profiles[i].second));
    item.iImage = item.iSelectedImage = FamilyIndex(m_profiles[i].first);
    m_combo.InsertItem(&item);
  }
  m_combo.SetCurSel(0);
  m_slider.SetRange(0, 360);
  m_outlineLayer = m_settings.sectionLayer;
  m_hiddenLayer = m_settings.hiddenLayer;
  m_hatchLayer = m_settings.hatchLayer;
  Show();
  // Starts in section view, which disables the controls only the two other views use.
  SwitchView(IDC_BEAM_SECTION);
  return TRUE;
}

void CSelectBeam::SwitchView(int button) {
  if (button == m_currentView) return;
  // The controls the previous view disabled are enabled first and the new view's are disabled
  // after, so a control on both lists, such as IDC_BEAM_BODY between section and front, ends
  // disabled.
  ControlList on = controls_of(m_currentView), off = controls_of(button);
  for (size_t i = 0; i < on.count; ++i)
    if (CWnd* c = GetDlgItem(on.ids[i])) c->EnableWindow(TRUE);
  for (size_t i = 0; i < off.count; ++i)
    if (CWnd* c = GetDlgItem(off.ids[i])) c->EnableWindow(FALSE);
  m_currentView = button;
}

void CSelectBeam::OnClickedSection() { SwitchView(IDC_BEAM_SECTION); }
void CSelectBeam::OnClickedFrontalView() { SwitchView(IDC_BEAM_FRONT); }
void CSelectBeam::OnClickedTopView() { SwitchView(IDC_BEAM_TOP); }

void CSelectBeam::OnChangeRotation() {
  if (m_syncing) return;
  // A failed validation, such as a rotation of 400, copies nothing; otherwise Show writes the edit
  // back with its notice held, so the two handlers do not trigger each other.
  if (UpdateData(TRUE)) {
    m_sliderPos = m_rotation;
    Show();
  }
}

void CSelectBeam::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  CDialog::OnHScroll(code, pos, bar);
  if (m_syncing) return;
  if (UpdateData(TRUE)) {
    m_rotation = m_sliderPos;
    Show();
  }
}

void CSelectBeam::OnSelchangeProfile() {
  int index = int(m_combo.SendMessage(CB_GETCURSEL));
  // CB_ERR (-1) and rows out of range leave the kept choice unchanged.
  if (index != m_chosen && index >= 0 && index < int(m_profiles.size())) m_chosen = index;
}

void CSelectBeam::ChooseLayer(CString& layer) {
  wchar_t(*names)[256] = nullptr;
  int count = 0;
  CStringArray list;
  // Layer names are sorted before listing; when the table cannot be read, the list dialog opens
  // empty.
  if (zv_table_names(L"LAYER", &names, &count) == 0 && names) {
    qsort(names, size_t(count), sizeof *names, by_plain_order);
    for (int i = 0; i < count; ++i) list.Add(names[i]);
  }
  free(names);
  CSelectLayer dlg(&list, CString(L""));
  // Cancel leaves the layer as it was.
  if (dlg.DoModal() != IDOK) return;
  layer = dlg.Chosen();
  // Writes the chosen name into the layer edit controls.
  Show();
}

void CSelectBeam::OnClickedCircumferenceLayer() { ChooseLayer(m_outlineLayer); }
void CSelectBeam::OnClickedDashedLinesLayer() { ChooseLayer(m_hiddenLayer); }
void CSelectBeam::OnClickedHatchLayer() { ChooseLayer(m_hatchLayer); }

int tek_cmd_qvaprofteknew() {
  TekCommandScope scope;
  {
    // The resource override is scoped to the dialog, so it ends before the command returns to the
    // host.
    CAcModuleResourceOverride resources;
    CSelectBeam dlg(CWnd::FromHandle(adsw_acadMainWnd()));
    dlg.DoModal();
  }
  // The command hands no value back to its caller and always returns 0.
  acedRetVoid();
  return 0;
}
