// Drawing a roll mat and erasing its previous drawing (wap_mat_draw.h).
#include "raveze/engine/wap_mat_draw.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <set>
#include <vector>

#include "arx/acedads.h"
#include "arx/adsdef.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "platform/wfmt.h"
#include "raveze/engine/wap_laying_strips.h"
#include "raveze/engine/wap_mat_geom.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_settings.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_pline.h"
#include "zv_polygon.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_text.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The settings section that holds the base names and suffixes of the layers.
const wchar_t kLayers[] = L"RAVEZE Lagen";

double length_of(const MatBar* bar) { return zv_distance(bar->start, bar->end); }

void ini_text(const wchar_t* section, const wchar_t* key, wchar_t* out, size_t size) {
  wchar_t text[ZV_INI_VALUE_LEN] = L"";
  zv_get_ini(wap_settings_ini(), section, key, ZV_T_STRING, text);
  // Copies at most size − 1 characters and always terminates the result. size must be at least 1.
  std::wcsncpy(out, text, size - 1);
  out[size - 1] = L'\0';
}

double ini_real(const wchar_t* section, const wchar_t* key, double def) {
  double v = def;
  zv_get_ini(wap_settings_ini(), section, key, ZV_T_REAL, &v);
  return v;
}

// The label scale: DIMSCALE (below 0.1 read as 10) x Eenheid.
double label_scale() {
  double dimscale = 1.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &dimscale);
  // Example: DIMSCALE 0 reads as 10, so with a unit of 1 the labels are drawn at scale 10.
  if (dimscale < 0.1) dimscale = 10.0;
  return dimscale * wap_raveze_unit();
}

// The bar's XData chain (-3, 1001 RAVEZE, record); the caller releases it.
resbuf* bar_xdata(const MatBar* bar, double identification) {
  // The layout is fixed: the first 1040 is the diameter, the six 1070s are the number and then the
  // five errors, and the second 1040 is the identification. wap_mat_write_back_xdata and
  // wap_mat_identification_of read these positions.
  return acutBuildList(-3, 1001, WAP_RAVEZE_APP, 1002, L"{", 1040, bar->diameter, 1070,
                       int(bar->number), 1070, int(bar->errors[0]), 1070, int(bar->errors[1]),
                       1070, int(bar->errors[2]), 1070, int(bar->errors[3]), 1070,
                       int(bar->errors[4]), 1040, identification, 1002, L"}", 0);
}

// The identification values held by the mat blocks of the drawing.
std::set<double> held_identifications() {
  std::set<double> held;
  EntityName ss;
  int32_t n = 0;
  // Selects the ZVMATGEB inserts of the whole drawing; on failure the set stays empty.
  int32_t rc = zv_ssget_inserts(L"X", L"ZVMATGEB", nullptr, nullptr, &ss, &n);
  if (rc != 0) return held;
  for (int32_t i = 0; i < n; ++i) {
    EntityName ent;
    if (acedSSName(ss.w, i, ent.w) != RTNORM) continue;
    double id = wap_mat_identification_of(ent);
    // Values at or below 0.01 count as no identification.
    if (id > 0.01) held.insert(id);
  }
  acedSSFree(ss.w);
  return held;
}

// The outline enlarged outward by the distance.
std::vector<Point3> enlarged(const Point3* outline, int32_t count, double distance) {
  double original = zv_polygon_area(outline, count, 2, 0.0);
  // Which offset side grows the outline depends on its direction, so both sides are tried and the
  // first result with a larger area wins. When neither works, the outline is used as it is.
  for (int32_t side : {ZV_RIGHT, ZV_LEFT}) {
    auto* copy = static_cast<Point3*>(std::malloc(sizeof(Point3) * size_t(count)));
    if (!copy) break;
    // z is set to 0 because the offset treats it as a bulge (see the arrow in draw_label).
    for (int32_t i = 0; i < count; ++i) copy[i] = {outline[i].x, outline[i].y, 0.0};
    int32_t n = count;
    zv_pline_offset(nullptr, distance, side, &copy, &n, ZV_OFFSET_POINTS | ZV_OFFSET_RETURN | ZV_OFFSET_CLOSE);
    std::vector<Point3> out(copy, copy + n);
    std::free(copy);
    if (out.size() >= 3 && zv_polygon_area(out.data(), int32_t(out.size()), 2, 0.0) > original)
      return out;
  }
  return std::vector<Point3>(outline, outline + count);
}

// Whether a label along the world direction a reads upright as drawn: the
// direction in the UCS the drawing is read in is at most pi/2 (or within
// 0.0001 below 2pi, which counts as 0). Compared at 8 decimals, so that a
// bar along an axis of a turned UCS is judged as in the world.
bool readable_as_drawn(double a) {
  // Example with the UCS at angle 0: a = 3π/4 is not readable, so the label is flipped. a =
  // −0.00005 wraps to just below 2π and counts as 0, so it is readable.
  double inUcs = std::fmod(a - zv_ucs_angle(), 2 * kPi);
  if (inUcs < 0) inUcs += 2 * kPi;
  if (inUcs > 2 * kPi - 0.0001) inUcs = 0.0;
  return zv_round(inUcs, 8) <= zv_round(kPi / 2, 8);
}

// The label of one strip of equal bars, starting at bar.
void draw_label(MatBar* bar, const wchar_t* textLayer, double scale, double alpha, double side) {
  double height = ini_real(L"RAVEZE", L"HoogtePos", 2.5);
  double radius = ini_real(L"RAVEZE", L"CirkelPos", 2.0);
  double length = length_of(bar);
  double a = zv_angle(bar->start, bar->end);
  // The strip: the later bars of the same number, left and right of this one.
  int32_t n = 1;
  double left = 0.0, right = 0.0;
  // Only later bars are counted. Earlier bars of this number were labelled with the first one, and
  // the caller skips them.
  for (MatBar* o = bar->next; o; o = o->next) {
    if (o->number != bar->number || o->state == MAT_STATE_NOT_TAKEN) continue;
    ++n;
    double phi = 0.0;
    double d = zv_point_line_distance(&phi, o->start, bar->start, bar->end);
    if (d < 0) continue;
    // The angle from the bar's direction to the other bar splits the strip: up to π goes to left,
    // the rest to right. Each side keeps its farthest bar.
    double delta = std::fmod(a - phi, 2 * kPi);
    if (delta < 0) delta += 2 * kPi;
    if (delta <= kPi) left = std::max(left, d);
    else right = std::max(right, d);
  }
  double width = left + right;
  wchar_t text[ZV_TEMPLATE_LEN] = L"";
  ini_text(L"RAVEZE", n == 1 ? L"TxtFormatStaaf" : L"TxtFormatStrook", text, ZV_TEMPLATE_LEN);
  zv_template_put_int(text, L"<POSTNUMMER>", bar->number, L"%d");
  zv_template_put_int(text, L"<AANTAL>", n, L"%d");
  zv_template_put_real(text, L"<DIAMETER>", bar->diameter, L"%.0lf");
  // Example: 5 bars spanning 400 give a spacing of 400 / 4 = 100.
  zv_template_put_real(text, L"<AFSTAND>", n > 1 ? width / (n - 1) : 0.0, L"%.0lf");
  zv_template_put_real(text, L"<LENGTE>", length, L"%.0lf");

  // A free place along the bar: the first whose fence across the strip
  // meets nothing on the text layer.
  double t = 0.2;
  resbuf* filter = acutBuildList(8, textLayer, 0);
  for (int k = 0; k < 16; ++k) {
    double tk = 0.2 + 0.05 * k;
    Point3 p, q;
    zv_polar(bar->start, a, tk * length, p);
    // The fence runs across the strip from its right edge to its left edge, lengthened by one text
    // height at both ends.
    zv_polar(p, a - kPi / 2, right, p);
    zv_polar(p, a + kPi / 2, width, q);
    zv_polar(p, a, -scale * height, p);
    zv_polar(q, a, scale * height, q);
    zv_trans_point(p, 1, 0);
    zv_trans_point(q, 1, 0);
    resbuf* fence = acutBuildList(RT3DPOINT, p.ads(), RT3DPOINT, q.ads(), 0);
    EntityName ss;
    int32_t found = 0;
    int32_t rc = zv_ssget(L"_F", fence, nullptr, filter, &ss, &found);
    acutRelRb(fence);
    // rc 0 means the fence found something, so the next place is tried.
    if (rc == 0) {
      acedSSFree(ss.w);
      continue;
    }
    t = tk;
    break;
  }
  acutRelRb(filter);

  Point3 at;
  zv_polar(bar->start, a, t * length + 5 * scale, at);
  zv_polar(at, a + kPi / 2, 0.25 * scale, at);
  // A single bar's text is moved across by half a text height plus 0.25 (× scale); a strip's text
  // is not moved across.
  double shift = n == 1 ? (height / 2 + 0.25) * scale : 0.0;
  int justification = 0;
  double rotation = a;
  if (readable_as_drawn(a)) {
    zv_polar(at, a - kPi / 2, shift, at);
  } else {
    // An unreadable label goes to the other side of the bar, is right-justified (2) and is turned
    // by π, so it reads upright.
    zv_polar(at, a + kPi / 2, (height + 0.5) * scale, at);
    zv_polar(at, a - kPi / 2, shift, at);
    justification = 2;
    rotation = a - kPi;
  }
  zv_trans_point(at, 1, 0);
  // TEXT takes the angle in the UCS and stores it in the world: the world
  // angle is kept between 0 and 2pi.
  rotation = std::fmod(rotation, 2 * kPi);
  if (rotation < 0) rotation += 2 * kPi;
  zv_text(text, at, ZvTextAngle::Radians(rotation - zv_ucs_angle()), justification);

  Point3 p0, p4;
  zv_polar(bar->start, a, t * length, p0);
  zv_polar(p0, a - kPi / 2, right, p0);
  zv_polar(p0, a + kPi / 2, width, p4);
  // Only a strip gets the dimension line: an arrowhead at each end pointing outward, legs of
  // length side at ±alpha.
  if (n > 1) {
    Point3 arrow[8];
    arrow[0] = p0;
    zv_polar(p0, a + kPi / 2 + alpha, scale * side, arrow[1]);
    zv_polar(p0, a + kPi / 2 - alpha, scale * side, arrow[2]);
    arrow[3] = p0;
    arrow[4] = p4;
    zv_polar(p4, a - kPi / 2 + alpha, scale * side, arrow[5]);
    zv_polar(p4, a - kPi / 2 - alpha, scale * side, arrow[6]);
    arrow[7] = p4;
    for (Point3& p : arrow) p.z = 0.0;  // no bulges
    zv_entmake_pline(arrow, 8, textLayer, nullptr, 0, 0);
  }
  // Every bar of the strip, this one included, is marked as labelled, so the caller draws one
  // label per strip. Circles mark each crossing of a bar with the dimension line, except at its
  // ends where the arrows are.
  for (MatBar* o = bar; o; o = o->next) {
    if (o->number != bar->number || o->state == MAT_STATE_NOT_TAKEN) continue;
    if (n > 1) {
      ads_point x;
      if (acdbInters(o->start.ads(), o->end.ads(), p0.ads(), p4.ads(), 1, x) == RTNORM) {
        Point3 c{x[0], x[1], x[2]};
        if (!zv_points_equal(c, p0, 0.05) && !zv_points_equal(c, p4, 0.05))
          zv_entmake_circle(c, scale * radius, textLayer);
      }
    }
    o->state = MAT_STATE_LABELLED;
  }
}

}  // namespace

void wap_mat_layer_name(const wchar_t* key, int32_t side, int32_t kind, wchar_t* out, size_t size) {
  wchar_t base[ZV_INI_VALUE_LEN] = L"", sideSuffix[ZV_INI_VALUE_LEN] = L"",
          kindSuffix[ZV_INI_VALUE_LEN] = L"";
  ini_text(kLayers, key, base, ZV_INI_VALUE_LEN);
  ini_text(kLayers, side == MAT_SIDE_TOP ? L"LaagBovenSuffix" : L"LaagOnderSuffix", sideSuffix,
           ZV_INI_VALUE_LEN);
  ini_text(kLayers, kind == MAT_KIND_MAIN ? L"LaagHoofdSuffix" : L"LaagVerdeelSuffix", kindSuffix,
           ZV_INI_VALUE_LEN);
  // The layer name is the base name for the key, followed by the top or bottom suffix and then the
  // main or distribution suffix.
  _snwprintf_s(out, size, _TRUNCATE, L"%s%s%s", base, sideSuffix, kindSuffix);
}

double wap_mat_identification_of(const EntityName& ent) {
  resbuf* items = zv_xdata_get(ent, WAP_RAVEZE_APP, 0);
  double value = 0.0;
  int reals = 0;
  for (const resbuf* r = items; r; r = r->rbnext)
    if (r->restype == 1040 && ++reals == 2) {
      value = r->resval.rreal;
      break;
    }
  acutRelRb(items);
  return value;
}

int32_t wap_mat_select_drawing(const RollMat* mat, EntityName* ss, int32_t* n) {
  *n = 0;
  // Without a usable outline, 1 is returned and nothing is selected.
  if (!mat || !mat->outline || mat->outlineCount < 3) return 1;
  std::vector<Point3> window = enlarged(mat->outline, mat->outlineCount, 25 * wap_raveze_unit());
  wchar_t layers[4][ZV_NAME_LEN];
  const wchar_t* roles[4] = {WAP_LAYER_BAR, WAP_LAYER_BAND, WAP_LAYER_TEXT, WAP_LAYER_ERROR};
  for (int i = 0; i < 4; ++i) wap_mat_layer_name(roles[i], mat->side, mat->kind, layers[i], ZV_NAME_LEN);
  resbuf* filter = acutBuildList(-4, L"<OR", 8, layers[0], 8, layers[1], 8, layers[2], 8, layers[3],
                                 -4, L"OR>", 0);
  // _WP takes only entities lying wholly inside the outline enlarged by 25 units, and only on the
  // mat's bar, band, text and error layers.
  int32_t rc = wap_select_polygon(L"_WP", window.data(), int32_t(window.size()), filter, ss, n);
  acutRelRb(filter);
  return rc;
}

void wap_mat_clear_drawing(RollMat* mat) {
  if (!mat || !mat->outline || mat->outlineCount < 3) return;
  double unit = wap_raveze_unit();
  std::vector<Point3> window = enlarged(mat->outline, mat->outlineCount, 25 * unit);

  EntityName ss;
  int32_t n = 0;
  resbuf* filter = nullptr;
  int32_t rc = wap_mat_select_drawing(mat, &ss, &n);
  if (rc == 0) {
    // Without its own value a mat still keeps the bars another mat drew.
    // The mat blocks are read only when a bar carries a value: reading them
    // for every mat made generation grow with the number of mats.
    std::set<double> others;
    bool othersRead = false;
    // Going backwards keeps the lower indices valid while entries are removed with acedSSDel.
    for (int32_t i = n - 1; i >= 0; --i) {
      EntityName ent;
      if (acedSSName(ss.w, i, ent.w) != RTNORM) continue;
      double id = wap_mat_identification_of(ent);
      if (mat->identification <= 0.01 && id > 0.01 && !othersRead) {
        others = held_identifications();
        othersRead = true;
      }
      // A mat with its own value keeps only entities of another mat's value; its own entities and
      // value-less ones (bands, texts) are erased. A mat without one keeps just the values held by
      // a mat block. Example: others {45001.5}: a bar with 45001.5 stays, and one with 0 goes.
      bool keep = mat->identification > 0.01 ? (id != 0.0 && id != mat->identification)
                                             : others.count(id) > 0;
      if (keep) acedSSDel(ent.w, ss.w);
    }
    int32_t left = 0;
    // Erases only when something is left to erase.
    if (acedSSLength(ss.w, &left) == RTNORM && left > 0) zv_erase(ss);
    acedSSFree(ss.w);
  }

  // The parts of neighbouring mat outlines that overlap this mat.
  wchar_t matLayer[ZV_NAME_LEN];
  wap_mat_layer_name(WAP_LAYER_MAT, mat->side, mat->kind, matLayer, ZV_NAME_LEN);
  filter = acutBuildList(-4, L"<OR", RTDXF0, L"LWPOLYLINE", RTDXF0, L"POLYLINE", -4, L"OR>", 8,
                         matLayer, 0);
  // _CP also takes closed outlines that merely cross the enlarged window.
  rc = wap_select_polygon(L"_CP", window.data(), int32_t(window.size()), filter, &ss, &n);
  acutRelRb(filter);
  if (rc != 0) return;
  double area = zv_polygon_area(mat->outline, mat->outlineCount, 2, 0.0);
  double perimeter = zv_polygon_perimeter(mat->outline, mat->outlineCount);
  // The joints are appended after any overlap records already in the list.
  RollMat** tail = &mat->next;
  while (*tail) tail = &(*tail)->next;
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(ss, i) != 0) continue;
    int32_t flags = 0;
    rec.GetShort(70, &flags);
    Point3* pts = nullptr;
    int32_t count = 0;
    // Group 70 must be exactly 1, a closed polyline with no other flag.
    if (flags != 1 || rec.GetVertices(&pts, &count, ZvCoords::World) != 0 || count <= 2) {
      std::free(pts);
      continue;
    }
    Point3* common = nullptr;
    int32_t commonCount = 0;
    wap_outline_overlap(pts, count, mat->outline, mat->outlineCount, &common, &commonCount);
    std::free(pts);
    if (commonCount == 0) continue;
    // An overlap is kept as a joint only when both its area and its perimeter are below 90% of the
    // mat's. A larger one is the mat's own outline.
    if (zv_polygon_area(common, commonCount, 2, 0.0) < 0.9 * area &&
        zv_polygon_perimeter(common, commonCount) < 0.9 * perimeter) {
      // The zeroed record takes ownership of the overlap array; it is released with the mat list.
      auto* joint = static_cast<RollMat*>(std::calloc(1, sizeof(RollMat)));
      if (joint) {
        joint->outline = common;
        joint->outlineCount = commonCount;
        *tail = joint;
        tail = &joint->next;
        continue;
      }
    }
    std::free(common);  // the mat's own outline, or nearly so
  }
  acedSSFree(ss.w);
}

void wap_mat_draw(RollMat* mat, MatBar* bars, MatBar* bands) {
  if (!mat) return;
  acdbRegApp(WAP_RAVEZE_APP);
  // CDATE, the current date and time as a real, becomes the mat's new identification. It is
  // written into every bar and is used by the next wap_mat_clear_drawing.
  zv_get_var(L"CDATE", ZV_T_REAL, &mat->identification);
  // Object snap is off while drawing and is restored at the end.
  zv_osmode_save_off();
  wchar_t barLayer[ZV_NAME_LEN], bandLayer[ZV_NAME_LEN], textLayer[ZV_NAME_LEN], errorLayer[ZV_NAME_LEN];
  wap_mat_layer_name(WAP_LAYER_BAR, mat->side, mat->kind, barLayer, ZV_NAME_LEN);
  wap_mat_layer_name(WAP_LAYER_BAND, mat->side, mat->kind, bandLayer, ZV_NAME_LEN);
  wap_mat_layer_name(WAP_LAYER_TEXT, mat->side, mat->kind, textLayer, ZV_NAME_LEN);
  wap_mat_layer_name(WAP_LAYER_ERROR, mat->side, mat->kind, errorLayer, ZV_NAME_LEN);

  for (const MatBar* bar = bars; bar; bar = bar->next) {
    if (length_of(bar) < 0.01 || bar->state == MAT_STATE_NOT_TAKEN) continue;
    wchar_t colour[16];
    // Faultless bars get their diameter's colour; others get colour 1 on the error layer. CECOLOR
    // is set around each line only.
    _snwprintf_s(colour, 16, _TRUNCATE, L"%d", bar->state == MAT_STATE_OK ? wap_bar_colour(bar->diameter) : 1);
    resbuf* xdata = bar_xdata(bar, mat->identification);
    zv_save_sysvar_str(L"CECOLOR", colour);
    zv_entmake_line_2p(bar->start, bar->end, bar->state == MAT_STATE_OK ? barLayer : errorLayer, xdata, 0);
    zv_restore_sysvar(L"CECOLOR");
    acutRelRb(xdata);
  }
  int32_t bandColour = 3;
  // 3 is used when the settings give no band colour.
  zv_get_ini(wap_settings_ini(), L"Kleuren", L"StandaardBandKleur", ZV_T_SHORT, &bandColour);
  wchar_t colour[16];
  _snwprintf_s(colour, 16, _TRUNCATE, L"%d", bandColour);
  zv_save_sysvar_str(L"CECOLOR", colour);
  for (const MatBar* band = bands; band; band = band->next)
    if (length_of(band) >= 0.01) zv_entmake_line_2p(band->start, band->end, bandLayer, nullptr, 0);
  zv_restore_sysvar(L"CECOLOR");

  double width = ini_real(L"RAVEZE", L"PijlPosBreedte", 1.0);
  double length = ini_real(L"RAVEZE", L"PijlPosLengte", 3.0);
  // Example: width 1 and length 3 give an arrowhead half-angle of atan(0.5 / 3) ≈ 0.165 and a leg
  // of √(0.25 + 9) ≈ 3.04.
  double alpha = length > 0 ? std::atan((width / 2) / length) : kPi / 2;
  double side = std::sqrt((width / 2) * (width / 2) + length * length);
  double scale = label_scale();
  zv_layer_set_current(textLayer, 0, nullptr, 0);
  zv_textstyle_activate(nullptr, scale * ini_real(L"RAVEZE", L"HoogtePos", 2.5));
  // Bars without a number or already labelled are skipped, so each strip is labelled once, from
  // its first bar in the list.
  for (MatBar* bar = bars; bar; bar = bar->next) {
    if (length_of(bar) < 0.01 || bar->number == 0 || bar->state == MAT_STATE_LABELLED ||
        bar->state == MAT_STATE_NOT_TAKEN)
      continue;
    draw_label(bar, textLayer, scale, alpha, side);
  }
  zv_osmode_restore();
}

void wap_mat_write_back_xdata(const RollMat* mat, const MatBar* bars) {
  if (!mat) return;
  wchar_t barLayer[ZV_NAME_LEN], errorLayer[ZV_NAME_LEN];
  wap_mat_layer_name(WAP_LAYER_BAR, mat->side, mat->kind, barLayer, ZV_NAME_LEN);
  wap_mat_layer_name(WAP_LAYER_ERROR, mat->side, mat->kind, errorLayer, ZV_NAME_LEN);
  // A bar moves only onto a layer that exists.
  zv_layer_make(barLayer);
  zv_layer_make(errorLayer);
  for (const MatBar* bar = bars; bar; bar = bar->next) {
    // A partner joined away keeps its line as it was: it is no error.
    if (bar->state == MAT_STATE_NOT_TAKEN) continue;
    // Bars whose line cannot be read are left as they are.
    EntityRecord rec(bar->line, WAP_RAVEZE_APP);
    if (!rec.GetData()) continue;
    bool ok = bar->state == MAT_STATE_OK;
    rec.SetShort(62, ok ? wap_bar_colour(bar->diameter) : 1);
    rec.SetString(8, ok ? barLayer : errorLayer);
    rec.Modify();
    resbuf* items = zv_xdata_get(bar->line, WAP_RAVEZE_APP, 0);
    int reals = 0, shorts = 0;
    for (resbuf* r = items; r; r = r->rbnext) {
      // Follows the layout of bar_xdata: the first real is the diameter, the first short is the
      // number, and the next five are the error slots.
      if (r->restype == 1040 && ++reals == 1) r->resval.rreal = bar->diameter;
      if (r->restype == 1070) {
        ++shorts;
        if (shorts == 1) r->resval.rint = short(bar->number);
        else if (shorts <= 6) r->resval.rint = short(bar->errors[shorts - 2]);
      }
    }
    // The XData is written back only when the line carried any.
    if (items) zv_xdata_set(bar->line, WAP_RAVEZE_APP, items, 0);
    acutRelRb(items);
  }
}

int32_t wap_mat_block_xdata(const RollMat* mat) {
  if (!mat) return 1;
  // Block layout: the first real is the weight and the second the identification, which
  // wap_mat_identification_of reads when clearing. Returns zv_xdata_set's result, or 1 without a
  // mat.
  resbuf* items = acutBuildList(1002, L"{", 1040, mat->weight, 1070, int(mat->errors[0]), 1070,
                                int(mat->errors[1]), 1070, int(mat->errors[2]), 1070,
                                int(mat->errors[3]), 1070, int(mat->errors[4]), 1040,
                                mat->identification, 1002, L"}", 0);
  int32_t rc = zv_xdata_set(mat->block, WAP_RAVEZE_APP, items, 0);
  acutRelRb(items);
  return rc;
}
