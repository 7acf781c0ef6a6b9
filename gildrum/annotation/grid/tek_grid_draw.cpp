// Drawing one structural grid: the base line (picked or given), the lines
// of each type with their labels and codes, and the dimension chains. See
// tek_grid.h.
//
// Each draw starts with an undo mark of its own, so that a failed draw, a
// cancelled side point and the dialog's undo button take back exactly one
// grid. The dimension chain gives AUNITS back to the user for its own
// reasons, so radians are set again after every chain.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "annotation/dimstyles/tek_dimstyle_mark.h"
#include "annotation/grid/tek_grid.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_dimstyles.h"
#include "core/tek_layers.h"
#include "platform/wfmt.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_polygon.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

const wchar_t kApp[] = L"QVASTRAM";
const double kQuarter = ZV_PI / 2;

// Object snaps off for the rest of a draw, on again when it ends.
class SnapsOff {
 public:
  SnapsOff() = default;
  ~SnapsOff() {
    if (off_) zv_osmode_restore();
  }
  SnapsOff(const SnapsOff&) = delete;
  SnapsOff& operator=(const SnapsOff&) = delete;
  void set() {
    if (!off_) zv_osmode_save_off();
    off_ = true;
  }

 private:
  bool off_ = false;
};

// p moved by dist along angle, exactly along the axes for the angles of
// an unturned grid (cos and sin of a quarter turn are not quite 0).
Point3 polar(const Point3& p, double angle, double dist) {
  double c = std::cos(angle), s = std::sin(angle);
  if (std::fabs(c) < 1e-12) c = 0.0;
  if (std::fabs(s) < 1e-12) s = 0.0;
  return Point3{p.x + c * dist, p.y + s * dist, p.z};
}

// The distances of a row as a heap-free vector; empty for an empty or bad list.
std::vector<double> row_values(int row) {
  std::vector<double> out;
  double* values = nullptr;
  int32_t count = 0;
  if (zv_parse_real_list(tek_grid_state.distances[row], &count, &values) == 0) {
    out.assign(values, values + count);
    free(values);
  }
  return out;
}

void message(int section, int number, wchar_t* out, size_t size) {
  out[0] = L'\0';
  zv_read_textline(out, size, section, number);
}

// A message box of 12/1 and two further lines of section 12.
void grid_box(int second, int third) {
  zv_ads_message(ZV_MB_OK, 12, 1, ZV_T_NONE, nullptr, second, ZV_T_NONE, nullptr, third, ZV_T_NONE,
                 nullptr, 0);
}

// Asks a point of prompt 12/number after a new line, in the user's angle
// units (rubber band from base when given); the host's code.
int ask_point(int number, const Point3* base, Point3* out) {
  wchar_t prompt[256];
  message(12, number, prompt, 256);
  zv_aunits_restore();
  acutPrintf(L"\n");
  int rc = zv_getpoint(base, prompt, out, 0, nullptr, nullptr);
  zv_aunits_save_radians();
  return rc;
}

void layer_current(const wchar_t* key) {
  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, key);
  zv_layer_set_current(layer, 0, nullptr, 0);
}

// The label record (1000 label) written on the drawing's newest entity,
// when one was made since `before` (a label block the INSERT could not
// find makes nothing, and the newest entity is then the grid line). A
// label the host refuses its record could not be told from a foreign
// object, so it is taken away again (said by tek_record_write).
void mark_new(const EntityName& before, const wchar_t* label) {
  EntityName last;
  zv_entlast(&last);
  if (zv_ename_equal(last, before)) return;
  resbuf* items = acutBuildList(1000, label, 0);
  if (!tek_record_write(last, kApp, items)) acdbEntDel(last.w);
  acutRelRb(items);
}

// The label block's name for the block index: stram_N, the user block's
// file name without folder and extension, or "" for none.
void label_block_name(wchar_t* name, size_t size) {
  const GridDialogState& s = tek_grid_state;
  name[0] = L'\0';
  if (s.labelBlock >= 1 && s.labelBlock <= 4) {
    _snwprintf_s(name, size, _TRUNCATE, L"stram_%d", s.labelBlock);
  } else if (s.labelBlock == 6) {
    wchar_t* part = zv_file_part(s.userBlock.c_str());
    if (!part) return;
    zv_strip_extension(part, 1);
    tek_copy_cut(name, size, part);
    free(part);
  }
}

// Brings a chain direction into the range the host's rotated dimensions
// read upright: [0, pi) folded, whole degrees near the axes, and the
// second quadrant turned by half a turn.
double chain_direction(double d) {
  if (d > 2 * ZV_PI) d -= 2 * ZV_PI;
  if (d < -0.001) d += 2 * ZV_PI;
  if (d >= ZV_PI) d -= ZV_PI;
  if (std::fabs(zv_fmod(d, kQuarter)) < 1e-6) d = zv_deg2rad(std::round(zv_rad2deg(d)));
  if (d > kQuarter) d += ZV_PI;
  return d;
}

// The dimension chain of a row through pts along d at location.
void grid_chain(Point3 location, double d, std::vector<Point3>& pts) {
  d = chain_direction(d);
  layer_current(L"StramienMaat");
  const GridDialogState& s = tek_grid_state;
  if (!s.dimChain && !s.totalDim) return;
  int what = s.dimChain && s.totalDim ? 1 : s.dimChain ? 2 : 3;
  tek_dim_chain_draw(location, d, pts.data(), int32_t(pts.size()), 0, what);
  zv_aunits_save_radians();
}

// Draws the lines of one row that follow base, each moved by the next
// distance along d (moves 1) or turned about centre (moves 0, sense +1/-1),
// with codes from step on; the starts of the new lines go to starts.
void row_lines(Point3 line[2], int row, int step, const std::vector<double>& values, double d,
               std::vector<Point3>* starts, const Point3* centre, double sense, double scale,
               wchar_t* code) {
  for (double v : values) {
    if (centre) {
      zv_rotate_points(line, 2, *centre, sense * v);
    } else {
      line[0] = polar(line[0], d, v);
      line[1] = polar(line[1], d, v);
    }
    wchar_t label[TEK_GRID_LABEL_LEN];
    tek_grid_row_code(code, row, step++);
    tek_grid_label_text(label, row, code);
    tek_grid_line_draw(line, scale, label);
    if (starts) starts->push_back(line[0]);
  }
}

// The first line of a row (code step 0).
void first_line(const Point3 line[2], int row, double scale, wchar_t* code) {
  wchar_t label[TEK_GRID_LABEL_LEN];
  tek_grid_row_code(code, row, 0);
  tek_grid_label_text(label, row, code);
  tek_grid_line_draw(line, scale, label);
}

// The base line of types 1 and 3 (tek_grid_line_pick), snaps off after it.
// Two new points are drawn as the first line (code step 0), and *step is
// the step of the next line. The pick's result.
int base_line(Point3 line[2], int mode, double scale, SnapsOff& snaps, wchar_t* code, int* step) {
  int picked = tek_grid_line_pick(line, mode, scale);
  snaps.set();
  *step = 0;
  if (picked == 1) {
    first_line(line, 0, scale, code);
    *step = 1;
  }
  return picked;
}

// Defpoints on the dimension line while a chain of the grid is drawn.
class DefpointsOnLine {
 public:
  DefpointsOnLine() : kept_(tek_cfg_defpoints_under_dimline()) { tek_cfg_set_defpoints_under_dimline(1); }
  ~DefpointsOnLine() { tek_cfg_set_defpoints_under_dimline(kept_); }
  DefpointsOnLine(const DefpointsOnLine&) = delete;
  DefpointsOnLine& operator=(const DefpointsOnLine&) = delete;

 private:
  int kept_;
};

void undo_back() {
  acedCommandS(RTSTR, L"_UNDO", RTSTR, L"_B", RTNONE);
}

}  // namespace

int tek_grid_line_pick(Point3 line[2], int mode, double scale) {
  if (mode == TEK_GRID_CONTINUE) {
    wchar_t prompt[256];
    message(12, 20, prompt, 256);
    while (true) {
      EntityName ent;
      Point3 at{};
      int32_t rc = zv_entsel(prompt, &ent, &at, nullptr);
      if (rc == 1) break;  // Enter: two new points
      if (rc != 0) return -1;
      resbuf* list = zv_entget_app(ent, kApp);
      wchar_t type[32] = L"";
      zv_rb_get(list, 0, ZV_T_STRING, type, 1);
      bool isLine = wcscmp(type, L"LINE") == 0;
      bool marked = false;
      for (resbuf* r = list; r; r = r->rbnext)
        if (r->restype == 1001 && r->resval.rstring && wcscasecmp(r->resval.rstring, kApp) == 0) marked = true;
      if (isLine && marked) {
        zv_rb_get(list, 10, ZV_T_POINT3, &line[0], 1);
        zv_rb_get(list, 11, ZV_T_POINT3, &line[1], 1);
        acutRelRb(list);
        zv_trans_point(line[0], 1, 0);
        zv_trans_point(line[1], 1, 0);
        // Take off the extension the line was drawn with.
        double back = zv_angle(line[0], line[1]);
        if (back != ZV_NO_ANGLE) line[0] = polar(line[0], back, tek_grid_extension(scale));
        return 0;
      }
      acutRelRb(list);
      grid_box(isLine ? 24 : 22, 23);
    }
  }
  if (ask_point(13, nullptr, &line[0]) != RTNORM) return -1;
  if (ask_point(14, &line[0], &line[1]) != RTNORM) return -2;
  return 1;
}

int tek_grid_line_draw(const Point3 line[2], double scale, const wchar_t* label) {
  Point3 pts[2] = {line[0], line[1]};
  double a = zv_angle(pts[1], pts[0]);
  if (a == ZV_NO_ANGLE) a = 0.0;
  pts[0] = polar(pts[0], a, tek_grid_extension(scale));
  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, L"StramienLijn");
  resbuf* xdata = acutBuildList(-3, 1001, kApp, 1000, label ? label : L"", 0);
  zv_entmake_line(pts, layer, xdata, ZV_SPACE_CURRENT_UCS);
  acutRelRb(xdata);
  tek_grid_label_insert(pts[0], a, 0, label, scale);
  tek_grid_label_insert(pts[1], a, 1, label, scale);
  return 0;
}

int tek_grid_label_insert(const Point3& point, double angle, int end, const wchar_t* label,
                          double scale) {
  const GridDialogState& s = tek_grid_state;
  if (s.codeKind[0] == TEK_CODE_NONE) return 1;
  if ((s.labelPosition == 0 && end != 0) || (s.labelPosition == 1 && end != 1)) return 1;
  double o = end == 0 ? angle : angle + ZV_PI;
  double r = o - kQuarter;
  if (s.labelBlock != 5) {
    wchar_t block[ZV_BLOCK_NAME_LEN];
    label_block_name(block, ZV_BLOCK_NAME_LEN);
    layer_current(L"StramienKode");
    EntityName before;
    zv_entlast(&before);
    acedCommandS(RTSTR, L"_.INSERT", RTSTR, block, RT3DPOINT, point.ads(), RTREAL, scale, RTREAL, scale,
                 RTREAL, r, RTNONE);
    mark_new(before, label ? label : L"");
  }
  if (label && label[0]) {
    Point3 at = polar(point, o, 6.5 * scale);
    zv_textstyle_activate(nullptr, s.textHeight / 10.0 * scale);
    layer_current(L"StramienTekst");
    EntityName before;
    zv_entlast(&before);
    if (zv_text(label, at, ZvTextAngle::Radians(s.codeTextHorizontal ? 0.0 : r), 4) == 0) mark_new(before, label);
  }
  return 0;
}

int tek_grid_draw(int mode) {
  acedCommandS(RTSTR, L"_UNDO", RTSTR, L"_M", RTNONE);
  if (tek_dimstyle_marked()) tek_dimstyle_activate();
  GridDialogState& s = tek_grid_state;
  if (s.labelBlock != 5) {
    wchar_t name[ZV_BLOCK_NAME_LEN];
    label_block_name(name, ZV_BLOCK_NAME_LEN);
    // The user block by its whole path, so a drawing chosen in any folder loads.
    const wchar_t* source = s.labelBlock == 6 ? s.userBlock.c_str() : name;
    if (!name[0] || zv_block_ensure(source) != 0) {
      zv_ads_message(ZV_MB_OK, 12, 16, ZV_T_NONE, nullptr, 17, ZV_T_STRING, name, 18, ZV_T_NONE,
                     nullptr, 0);
      s.codeKind[0] = TEK_CODE_NONE;
    }
  }
  zv_regapp(kApp);
  int result = 0;
  switch (s.gridType) {
    case 1: result = tek_grid_draw_parallel(mode); break;
    case 2: result = tek_grid_draw_orthogonal(mode); break;
    case 3: result = tek_grid_draw_radial(mode); break;
    default: break;
  }
  if (result >= 0) return result;
  zv_save_sysvar(L"EXPERT", 5);
  undo_back();
  zv_restore_sysvar(L"EXPERT");
  zv_wait_key();
  return result;
}

int tek_grid_draw_parallel(int mode) {
  const double scale = tek_grid_scale();
  Point3 line[2] = {};
  SnapsOff snaps;
  wchar_t code[TEK_GRID_CODE_LEN] = L"";
  int step = 0;
  int picked = base_line(line, mode, scale, snaps, code, &step);
  if (picked < 0) return 1;
  Point3 side{};
  if (ask_point(15, &line[0], &side) != RTNORM) {
    undo_back();
    return 0;
  }
  double d;
  double along = zv_angle(line[1], line[0]);
  if (tek_cfg_get_flag(tek_cfg_user_ini(), L"Voorkeur", L"StramienenHaaks", 1) == 0) {
    d = zv_angle(line[0], side);
  } else if (zv_lines_parallel(line[0], line[1], line[0], side)) {
    zv_print_message(12, 39, ZV_T_NONE, nullptr);
    d = along - kQuarter;
  } else {
    Point3 far = polar(side, along + kQuarter, 500.0);
    Point3 foot{};
    zv_inters_lines(line[0], line[1], side, far, 0, foot);
    d = zv_angle(foot, side);
  }
  std::vector<Point3> starts{line[0]};
  Point3 base = line[0];
  Point3 location = polar(base, along, 25 * scale);
  row_lines(line, 0, step, row_values(0), d, &starts, nullptr, 0, scale, code);
  DefpointsOnLine defpoints;
  grid_chain(location, d, starts);
  return 0;
}

int tek_grid_draw_orthogonal(int) {
  const double scale = tek_grid_scale();
  const GridDialogState& s = tek_grid_state;
  DefpointsOnLine defpoints;
  SnapsOff snaps;
  Point3 p{};
  if (ask_point(13, nullptr, &p) != RTNORM) {
    snaps.set();
    return 1;
  }
  snaps.set();
  double rot = s.rotation;
  // The rotation is kept in the user's angle units.
  if (tek_grid_user_aunits == 0) rot = zv_deg2rad(rot);
  else if (tek_grid_user_aunits == 2) rot = rot * ZV_PI / 200.0;
  std::vector<double> rows[2] = {row_values(0), row_values(1)};
  double total[2] = {0, 0};
  for (int r = 0; r < 2; ++r)
    for (double v : rows[r]) total[r] += v;
  Point3 b = p;
  if (s.corner == 1 || s.corner == 3) b = polar(b, rot + kQuarter, total[1]);
  if (s.corner == 2 || s.corner == 3) b = polar(b, rot + ZV_PI, total[0]);
  for (int r = 0; r < 2; ++r) {
    double lines = r == 0 ? rot - kQuarter : rot;
    double spacing = r == 0 ? rot : rot - kQuarter;
    double length = total[1 - r] + 25 * scale;
    Point3 line[2] = {b, polar(b, lines, length)};
    wchar_t code[TEK_GRID_CODE_LEN] = L"";
    first_line(line, r, scale, code);
    std::vector<Point3> starts{b};
    row_lines(line, r, 1, rows[r], spacing, &starts, nullptr, 0, scale, code);
    Point3 location = polar(b, lines + ZV_PI, 25 * scale);
    grid_chain(location, spacing, starts);
  }
  return 0;
}

int tek_grid_draw_radial(int mode) {
  const double scale = tek_grid_scale();
  Point3 line[2] = {};
  SnapsOff snaps;
  wchar_t code[TEK_GRID_CODE_LEN] = L"";
  int step = 0;
  int picked = base_line(line, mode, scale, snaps, code, &step);
  if (picked < 0) return 1;
  Point3 centre{};
  while (true) {
    if (ask_point(21, &line[1], &centre) != RTNORM) return picked == 1 ? 1 : -1;
    if (zv_point_side(line, centre) == ZV_SIDE_ON) break;
    grid_box(25, 26);
  }
  Point3 towards{};
  if (ask_point(15, &line[1], &towards) != RTNORM) return -1;
  double a = zv_angle(centre, towards) - zv_angle(centre, line[1]);
  if (a < 0) a += 2 * ZV_PI;
  double sense = a > 0 && a < ZV_PI ? 1.0 : -1.0;
  std::vector<double> angles = row_values(0);
  if (angles.empty()) return 0;
  for (double& v : angles) {
    if (tek_grid_user_aunits == 2) v *= ZV_PI / 200.0;
    else if (tek_grid_user_aunits != 3) v = zv_deg2rad(v);
  }
  row_lines(line, 0, step, angles, 0, nullptr, &centre, sense, scale, code);
  return 0;
}
