// Changing drawn bars: qvwstaafwyz reopens one bar set in the bending-shape
// dialog and gives its bar the edited shape in place; qvwstaafaan changes
// diameter, count, spacing, distribution symbol, position and executions
// of many marks at once through the dialog CStfMerken and updates the
// entities of their groups.
//
// The bar's read-back and rebuild are separate so that a redraw can be
// checked without the dialog:
//
//   WapBarPlacement place;
//   wap_vorm_load(code, 0);                       // the shape's ranges
//   wap_bar_read_back(vertices, n, g_wap_bar, place);
//   ... edit g_wap_bar ...
//   Point3 pts[WAP_BAR_MAX_POINTS + 1];
//   int m = wap_bar_rebuild_points(g_wap_bar, place, pts);
//
// Host command thread only.
#pragma once
#include <cstdint>
#include <vector>

#include "bars/wap_bar.h"
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
#include "zv_types.h"

// Where a bar read back lies: its base's start and direction (radians),
// which of its points starts the base (lead-in left out), the side of its
// lead-in (1 left of the first segment, -1 right, 0 none) and whether the
// polyline runs from its right end.
struct WapBarPlacement {
  Point3 origin{};
  double angle = 0.0;
  int baseIndex = 0;
  int leadIn = 0;
  int reversed = 0;
};

// Reads the shape of a drawn bar polyline (count vertices as stored) into
// def, whose shape (ranges) must be loaded: the base, the left and right
// lengths and angles (drawing's angle units, 0..360) as the drawing lays
// them, and the mirror flags under which the shape's ranges hold them
// (def then holds the values before mirroring, as the dialog mirrors them
// on opening). A bar no reading fits is read as drawn on its longest
// base, unmirrored. 0, or 1 when the polyline has more than four segments
// on either side of every base.
int wap_bar_read_back(const Point3* vertices, int32_t count, BarDefinition& def,
                      WapBarPlacement& place);

// The points of the edited bar (values as drawn, angles in the drawing's
// units) at the place read back: the base starts at place.origin and runs
// along place.angle, the lead-in is put back on its side, and the order
// follows the old polyline's. out holds WAP_BAR_MAX_POINTS + 1 points;
// returns the count.
int wap_bar_rebuild_points(const BarDefinition& edited, const WapBarPlacement& place, Point3* out);

// Replaces a heavy bar polyline by a light one through the points with the
// bar record on its layer, at the old one's place in its group. 0, or 1
// when the new polyline could not be made (the old one stays).
int wap_bar_replace_heavy(const EntityName& bar, const Point3* pts, int n);

// The vertices of a polyline as stored (world, third values 0), or an
// empty list when it cannot be read.
std::vector<Point3> wap_entity_vertices(const EntityName& pline);

// An angle in radians in the drawing's angle units, brought into 0..360.
double wap_angle_units_360(double radians);

// 1 when the settings file has a "Vorm: " section of that code (case-blind).
int wap_shape_exists(const wchar_t* code);

// Row 11: changes one bar set.
int qvwstaafwyz();

// ---------------------------------------------------------------------------
// Changing bar data (qvwstaafaan).

// The values the dialog gives; -1 leaves a field unchanged (position 3).
struct BarDataChange {
  int32_t executions;
  int32_t diameter;
  int32_t spacing;       // 0 removes the distribution
  int32_t count;
  int32_t symbolNumber;  // 0 removes the symbols, 1 to 4 the block QVWSTFV<n>
  int32_t position;      // 0 to 2; 3 unchanged
};

// The module's record, reset by every run.
extern BarDataChange g_wap_bar_change;

// Resets the record: every field -1, position 3.
void wap_bar_change_reset(BarDataChange& c);

// Kinds of mark.
enum {
  WAP_MERK_NONE = 500,         // cannot be loaded or in no named group
  WAP_MERK_DISTRIBUTED = 501,  // QVWSTFMK with a distribution line
  WAP_MERK_SINGLE = 502,       // QVWSTFMK without one
  WAP_MERK_BEAM = 503,         // QVWSTFMK2 without AFSTAND, with TEKST
  WAP_MERK_COLUMN = 504,       // QVWSTFMK2 without AFSTAND and TEKST
  WAP_MERK_STIRRUP = 505,      // QVWSTFMK2 with AFSTAND
};

// The kind of the first entity of the set.
int wap_merk_kind(const EntityName& ss);
// The kind of one mark.
int wap_merk_kind_of(const EntityName& mark);

// Applies c to one mark of its own kind and to the entities of its group
// (see qvwstaafaan). oldMark receives the MERK emptied by a new diameter
// (ZV_ATT_VALUE_LEN characters, empty when none). 0, or 1 when the mark
// could not be read.
int wap_bar_change_apply(const EntityName& mark, const BarDataChange& c, wchar_t* oldMark);

// Row 12: changes the data of the selected marks.
int qvwstaafaan();

// CStfMerken: the dialog of qvwstaafaan (template 140). Every field starts
// unchanged (message 6/37); OK fills g_wap_bar_change.
enum {
  IDD_WAP_STFMERKEN = 140,
  IDC_SMA_COUNT = 1010,
  IDC_SMA_SYMBOL = 1013,
  IDC_SMA_DIAMETERS = 1027,
  IDC_SMA_SPACINGS = 1031,
  IDC_SMA_POSITIONS = 1055,
  IDC_SMA_EXEC_LABEL = 1320,
  IDC_SMA_SPACING_LABEL = 1336,
  IDC_SMA_COUNT_LABEL = 1358,
  IDC_SMA_DIAMETER_LABEL = 1359,
  IDC_SMA_COUNT_SPIN = 1441,
  IDC_SMA_SYMBOL_SPIN = 1442,
  IDC_SMA_EXEC_SPIN = 1443,
  IDC_SMA_SYMBOL_LABEL = 1444,
  IDC_SMA_POSITION_LABEL = 1445,
  IDC_SMA_EXEC = 1449,
};

class CStfMerken : public CDialog {
 public:
  explicit CStfMerken(CWnd* parent = nullptr);
  ~CStfMerken() override = default;

  int kind = WAP_MERK_DISTRIBUTED;  // the kind of the selection's first mark
  bool anyDistributed = false;      // a distributed set anywhere in the selection

  CComboBox m_positions, m_spacings, m_diameters;
  CSpinButtonCtrl m_countSpin, m_symbolSpin, m_execSpin;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnHelp();
  afx_msg void OnChangeField();
  DECLARE_MESSAGE_MAP()

 private:
  // The field's value: -1 when its text is the unchanged text.
  int32_t FieldValue(int id, bool combo) const;
  bool guard_ = false;
};
