// Shared parts of the net symbol: settings, readable direction, records,
// marks and annotation; see net_symbol.h.
#include "meshes/net_symbol.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "meshes/net_draw.h"
#include "meshes/net_layout.h"
#include "meshes/net_marks.h"
#include "platform/wfmt.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_group.h"
#include "zv_ini.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

const double kPi = ZV_PI;

// Texts of section WAP_NET_DRAW_MSG.
enum { kMsgMixed = 27, kMsgReduction = 28, kMsgOverhang = 91 };

// Buffers of the diameter and spacing parts of a bar text.
enum { kPartLen = 31 };

// Returns the point dist from p at angle by value, so the reduction and label points below can be
// built from one another in single expressions.
Point3 polar(const Point3& p, double angle, double dist) {
  Point3 out;
  zv_polar(p, angle, dist, out);
  return out;
}

// A point at (x, y) of the frame at base along direction.
Point3 local(const Point3& base, double direction, double x, double y) {
  Point3 out;
  zv_polar_offset(base, direction, x, y, out);
  return out;
}

// Copies at most size - 1 characters and always writes the terminator, so a text longer than the
// buffer is cut, not overrun; size must be at least 1.
void copy_cut(wchar_t* out, size_t size, const std::wstring& text) {
  wcsncpy(out, text.c_str(), size - 1);
  out[size - 1] = L'\0';
}

// A diameter "%.0lf" when whole, else "%.1lf".
std::wstring diameter_text(double d) {
  // Whole within 1e-6: 8.0000001 gives "8", 6.5 gives "6.5".
  return arv_format(std::fabs(d - std::round(d)) < 1e-6 ? L"%.0lf" : L"%.1lf", d);
}

// The bar text of one direction (0 longitudinal, 1 transverse).
void bar_text(const NetDefinition* net, int direction, wchar_t (&out)[WAP_NET_NAME_LEN]) {
  // Simple definition: the doubled percent signs of the format leave "%%131" ahead of the numbers,
  // so diameter 8 and spacing 150 end in "8-150", and diameter 7.5 ends in "7.5-150"; the spacing
  // is always written whole.
  if (!net->UitgebreideDefinitie) {
    const double dia = direction == 0 ? net->DiaLangsWap : net->DiaDwarsWap;
    const double hoh = direction == 0 ? net->HohLangsWap : net->HohDwarsWap;
    const bool whole = std::fabs(dia - std::round(dia)) < 1e-6;
    copy_cut(out, WAP_NET_NAME_LEN,
             arv_format(whole ? L"%%%%131%.0lf-%.0lf" : L"%%%%131%.1lf-%.0lf", dia, hoh));
    return;
  }
  // Extended definition: both parts start as the "mixed" message, and a part is replaced only when
  // every entry of the parsed list matches the first within 1e-6.
  wchar_t mixed[kPartLen] = L"";
  zv_get_message(mixed, WAP_NET_DRAW_MSG, kMsgMixed, ZV_T_NONE, nullptr);
  wchar_t diaPart[kPartLen], hohPart[kPartLen];
  wcscpy(diaPart, mixed);
  wcscpy(hohPart, mixed);
  double* spacings = nullptr;
  double* diameters = nullptr;
  int32_t count = 0;
  // With a failed parse or an empty list both parts stay mixed; diameters {8, 8, 10} with spacings
  // {150, 150, 150} give a mixed diameter part and the spacing part "150".
  if (wap_net_parse_spacing_list(net, direction, &spacings, &diameters, &count) && count > 0) {
    bool sameDia = true, sameHoh = true;
    for (int32_t i = 1; i < count; ++i) {
      if (std::fabs(diameters[i] - diameters[0]) > 1e-6) sameDia = false;
      if (std::fabs(spacings[i] - spacings[0]) > 1e-6) sameHoh = false;
    }
    if (sameDia) copy_cut(diaPart, kPartLen, diameter_text(diameters[0]));
    if (sameHoh) copy_cut(hohPart, kPartLen, arv_format(L"%.0lf", spacings[0]));
  }
  // Released whether or not the parse succeeded; starting both lists at null keeps free harmless
  // when nothing was allocated.
  free(spacings);
  free(diameters);
  copy_cut(out, WAP_NET_NAME_LEN, arv_format(L"%%%%131%s-%s", diaPart, hohPart));
}

// "_DIM"/"_.DIM" "_Rotate" of one pair with its text, then "_EXIT".
void dimension(const wchar_t* command, double angle, const Point3& a, const Point3& b,
               const wchar_t* text) {
  // The legacy DIM mode takes the rotation angle, the two measured points, a again as the
  // dimension line location, then the text override; "_EXIT" leaves the mode so the next command
  // is not read as a DIM subcommand.
  acedCommandS(RTSTR, command, RTSTR, L"_Rotate", RTREAL, angle, RT3DPOINT, a.ads(), RT3DPOINT,
               b.ads(), RT3DPOINT, a.ads(), RTSTR, text, RTSTR, L"_EXIT", RTNONE);
}

// A dimension direction from a to b, less pi beyond the turning angle.
double dimension_angle(const Point3& a, const Point3& b, double t) {
  // Coincident points give ZV_NO_ANGLE, taken as 0; an angle beyond t is turned back by pi: with t
  // = pi/2, a line at 120 degrees (2.094) is dimensioned at 2.094 - 3.142 = -1.047.
  double d = zv_angle(a, b);
  if (d == ZV_NO_ANGLE) d = 0.0;
  if (d > t) d -= kPi;
  return d;
}

}  // namespace

// Each field gets its built-in value first, so an item the settings file lacks keeps it; the
// zv_get_ini results are not checked.
void wap_net_draw_settings(const NetDefinition* net, NetDrawSettings* s) {
  const wchar_t* ini = wap_settings_ini();
  s->D = 10.0;
  double d = 10.0;
  // DIMSCALE is taken only when read and not nearly 0, because D scales the mark block and every
  // label and leader length; 0 would collapse them.
  if (zv_get_var(L"DIMSCALE", ZV_T_REAL, &d) == 0 && std::fabs(d) >= 1e-6) s->D = d;
  double degrees = 90.0;
  zv_get_ini(ini, L"Algemeen", L"OmslagHoek", ZV_T_REAL, &degrees);
  // The default of 90 degrees gives t = pi/2.
  s->t = zv_deg2rad(degrees);
  // No built-in values for these three: the installed file and its schema
  // give them; 0 stands for "none" when both are missing.
  s->netMinSize = 0.0;
  s->leaderLength = 0.0;
  s->minOverhang = 0.0;
  s->flagSpacing = 2.0;
  zv_get_ini(ini, L"Netten", L"NetMinMaat", ZV_T_REAL, &s->netMinSize);
  zv_get_ini(ini, L"Netten", L"WapLijnLengte", ZV_T_REAL, &s->leaderLength);
  zv_get_ini(ini, L"Netten", L"WapVlagAfstand", ZV_T_REAL, &s->flagSpacing);
  zv_get_ini(ini, L"Netten", L"MinStekLengteWeergave", ZV_T_REAL, &s->minOverhang);
  wcscpy(s->barLayer, L"WAP35");
  wcscpy(s->textLayer, L"TXT25");
  wcscpy(s->leaderLayer, L"WAP25");
  wcscpy(s->overhangLayer, L"WAPSTIP25");
  // The four layer names are then looked up per net type, for example section "Type: <typeName>",
  // overriding the built-in names item by item.
  const std::wstring section = arv_format(L"Type: %s", net->typeName);
  zv_get_ini(ini, section.c_str(), L"NetLaag_Staaf", ZV_T_STRING, s->barLayer);
  zv_get_ini(ini, section.c_str(), L"NetLaag_Tekst", ZV_T_STRING, s->textLayer);
  zv_get_ini(ini, section.c_str(), L"NetLaag_Hulp", ZV_T_STRING, s->leaderLayer);
  zv_get_ini(ini, section.c_str(), L"NetLaag_Stek", ZV_T_STRING, s->overhangLayer);
}

// Reduces into [0, 2pi), then turns by pi for each bound reached. With t = pi/2: 200 degrees gives
// 20 degrees, half turn true; 100 degrees gives -80 degrees, half turn true; 300 degrees turns
// twice to -60 degrees, half turn false.
double wap_net_readable_direction(double direction, double t, bool* halfTurn) {
  double a = std::fmod(direction, 2 * kPi);
  if (a < 0) a += 2 * kPi;
  // Adding 2pi to a tiny negative remainder can round to exactly 2pi; this maps it to 0.
  if (a >= 2 * kPi) a = 0.0;
  bool half = false;
  if (a >= kPi) a -= kPi, half = true;
  if (a >= t) a -= kPi, half = !half;
  if (halfTurn) *halfTurn = half;
  return a;
}

resbuf* wap_net_outline_xdata(int32_t turned) {
  // A -3 xdata chain with the outline app name and one 1070 integer, 1 for any nonzero turned.
  return acutBuildList(-3, 1001, WAP_NET_OUTLINE_APP, 1070, turned ? 1 : 0, 0);
}

resbuf* wap_net_record_xdata(const NetDefinition* net, double direction) {
  // The six annotation flags from WAP_NET_ANN_BARS onward are packed as bits: flags 0 and 2 set
  // give 1 + 4 = 5.
  static const int kBits[6] = {1, 2, 4, 8, 16, 32};
  int bits = 0;
  for (int i = 0; i < 6; ++i)
    if (net->annotationFlags[WAP_NET_ANN_BARS + i]) bits += kBits[i];
  // Field order inside the 1002 braces is the record layout, so a change here changes what every
  // reader of the record must expect; the reinforcement type index is stored plus 2.
  return acutBuildList(
      -3, 1001, WAP_NET_RECORD_APP, 1002, L"{", 1000, WAP_NET_RECORD_TYPE, 1040,
      WAP_NET_RECORD_VERSION, 1070, net->reinforcementTypeIndex + 2, 1000, net->name, 1040,
      net->LaslenLangsWap, 1040, net->Lengte, 1040, net->Breedte, 1040, net->LaslenDwarsWap, 1000,
      net->kind, 1000, net->library, 1070, net->layerNumber, 1070, net->turnedOver, 1070,
      net->rotationCode, 1070, net->position, 1070, bits, 1000, net->typeName, 1070,
      net->reinforcementPosition, 1040, direction, 1002, L"}", 0);
}

void wap_net_mark_for(const wchar_t* projHandle, const NetDefinition* net,
                      const double keySizes[2], const wchar_t* key,
                      wchar_t (&mark)[WAP_NET_NAME_LEN]) {
  // A whole net's key sizes equal Lengte and Breedte within 1e-6; then the mark is the prefix
  // followed by the mark name, cut to the buffer.
  const bool whole = std::fabs(keySizes[0] - net->Lengte) <= 1e-6 &&
                     std::fabs(keySizes[1] - net->Breedte) <= 1e-6;
  if (whole) {
    copy_cut(mark, WAP_NET_NAME_LEN, std::wstring(net->markPrefix) + net->markName);
    return;
  }
  wcscpy(mark, net->markName);
  const size_t n = wcslen(net->name);
  int32_t style;
  const wchar_t* netName = nullptr;
  // The style follows the typed mark: it begins with the non-empty net name, ignoring case (name
  // "N1", mark "N1a", style 2, net name passed), begins with a digit (style 0), or anything else
  // (style 1).
  if (n > 0 && _wcsnicmp(net->markName, net->name, n) == 0) {
    style = net->subNetStyles[2];
    netName = net->name;
  } else if (net->markName[0] >= L'0' && net->markName[0] <= L'9') {
    style = net->subNetStyles[0];
  } else {
    style = net->subNetStyles[1];
  }
  wap_net_register_mark(projHandle, key, mark, style, 1, netName, net->markPrefix);
}

bool wap_net_draw_symbol(const wchar_t* projHandle, const NetDefinition* net,
                         const NetDrawSettings& s, const Point3* points, int32_t n,
                         const Point3 from[2], const Point3 to[2], const Point3& q,
                         double rotation, double direction, const double keySizes[2],
                         const Point3* exact, int32_t exactCount, EntityName& fieldSet,
                         EntityRecord& insert, EntityName* outline) {
  // The app is registered before the polyline carries its xdata, since entities can hold xdata
  // only of registered apps.
  zv_regapp(WAP_NET_OUTLINE_APP);
  resbuf* lw = wap_net_outline_xdata(net->turned);
  zv_entmake_pline(points, n, s.barLayer, lw, 1, ZV_SPACE_CURRENT);
  zv_relrb(lw);
  // Taken right after the polyline and before the two diagonals, so *outline names the polyline,
  // not a line.
  zv_entlast(outline);
  for (int i = 0; i < 2; ++i)
    zv_entmake_line_2p(from[i], to[i], s.barLayer, nullptr, ZV_SPACE_CURRENT);
  // Made current before the insert, so the mark block lands on the text layer.
  zv_layer_set_current(s.textLayer, 0, nullptr, 0);
  // The record keeps the world direction: the schedule reads it against
  // the outline's world vertices, whatever UCS is current then.
  resbuf* record = wap_net_record_xdata(net, direction + zv_ucs_piece_turn());
  const bool inserted =
      insert.InsertBlock(WAP_NET_MARK_BLOCK, q, s.D, s.D, rotation, record) == 0;
  zv_relrb(record);
  // On failure the outline and diagonals are already drawn; only the mark and its attributes are
  // missing.
  if (!inserted) return false;
  insert.AddToSS(fieldSet);
  // The attributes are loaded into the cache before MERKNAAM and UITVOEREN are set.
  insert.LoadAttributes();
  wchar_t key[WAP_NET_KEY_LEN];
  if (exact) wap_net_key_exact(key, net, keySizes, exact, exactCount);
  else wap_net_key(key, net, keySizes);
  wchar_t mark[WAP_NET_NAME_LEN];
  wap_net_mark_for(projHandle, net, keySizes, key, mark);
  insert.SetAttribute(L"MERKNAAM", mark);
  insert.SetAttribute(L"UITVOEREN", L"1");
  return true;
}

void wap_net_bar_texts(const NetDefinition* net, wchar_t (&first)[WAP_NET_NAME_LEN],
                       wchar_t (&second)[WAP_NET_NAME_LEN]) {
  // Turned nets exchange the two directions, so first always belongs to the X attributes.
  bar_text(net, net->turned ? 1 : 0, first);
  bar_text(net, net->turned ? 0 : 1, second);
}

int32_t wap_net_annotate_marks(const NetDefinition* net, const NetDrawSettings& s,
                               const NetAnnotationFrame& f, EntityRecord& insert,
                               const wchar_t* dimCommand) {
  const double a = f.a, t = s.t;
  // With t = pi/2 and a = 0.3: xFirst is true, yFirst is false (0 > 0.3 fails), so SIZEY2 is
  // written and the y-flag is 1.
  const bool xFirst = t >= a;        // SIZEX1/WAPX1, else ...X2
  const bool yFirst = t - kPi / 2 > a;  // SIZEY1/WAPY1, else ...Y2
  int32_t yFlag = 0;
  // The y-flag stays 0 when sizes are not annotated, whatever yFirst is.
  if (net->annotationFlags[WAP_NET_ANN_SIZES]) {
    // A size measured from an outline (a cut net's 1289.99999999997 under a
    // turned UCS) is stated to the nearest unit, not cut a unit short.
    insert.SetAttribute(xFirst ? L"SIZEX1" : L"SIZEX2",
                        arv_format(L"%d", static_cast<int>(zv_round(f.X, 0))).c_str());
    insert.SetAttribute(yFirst ? L"SIZEY1" : L"SIZEY2",
                        arv_format(L"%d", static_cast<int>(zv_round(f.Y, 0))).c_str());
    yFlag = yFirst ? 0 : 1;
  }
  if (net->annotationFlags[WAP_NET_ANN_BARS]) {
    wchar_t first[WAP_NET_NAME_LEN], second[WAP_NET_NAME_LEN];
    wap_net_bar_texts(net, first, second);
    insert.SetAttribute(xFirst ? L"WAPX1" : L"WAPX2", first);
    insert.SetAttribute(yFirst ? L"WAPY1" : L"WAPY2", second);
  }
  if (net->annotationFlags[WAP_NET_ANN_REDUCTION]) {
    const double e0 = std::fabs(net->RedLangsWap[0]), e1 = net->RedLangsWap[1];
    const int code = net->rotationCode;
    const bool over = net->turnedOver != 0;
    Point3 r0, r2;
    double dir, first, second, back;
    // Codes 0 and 2 measure along a from the middle of the start edge (P0 moved Y/2 across) to the
    // far edge X away; codes 1 and 3 measure across, with the direction turned back by pi when
    // beyond t.
    if (code == 0 || code == 2) {
      r0 = polar(f.P0, a + kPi / 2, f.Y / 2);
      r2 = polar(r0, a, f.X);
      dir = a;
      back = a + kPi;
      // Which reduction sits at r0 flips with the code and again with turnedOver: code 0 unturned
      // or code 2 turned over puts e0 first.
      const bool plain = (code == 0) != over;
      first = plain ? e0 : e1;
      second = plain ? e1 : e0;
    } else {
      r0 = polar(f.P0, a, f.X / 2);
      r2 = polar(r0, a + kPi / 2, f.Y);
      dir = a + kPi / 2;
      if (dir > t) dir -= kPi;
      back = a + 3 * kPi / 2;
      const bool plain = (code == 1) != over;
      first = plain ? e0 : e1;
      second = plain ? e1 : e0;
    }
    const double along = code == 0 || code == 2 ? a : a + kPi / 2;
    const Point3 r1 = polar(r0, along, first);
    const Point3 r3 = polar(r2, back, second);
    wchar_t text[ZV_NAME_LEN] = L"";
    zv_get_message(text, WAP_NET_DRAW_MSG, kMsgReduction, ZV_T_NONE, nullptr);
    // A reduction within 0.05 makes no dimension, so a zero reduction draws nothing.
    if (!zv_points_equal(r0, r1, 0.05)) dimension(dimCommand, dir, r0, r1, text);
    if (!zv_points_equal(r2, r3, 0.05)) dimension(dimCommand, dir, r2, r3, text);
  }
  return yFlag;
}

void wap_net_annotate_overhangs(const NetDefinition* net, const NetDrawSettings& s, double X,
                                double Y, const Point3& base, double direction, int32_t oneRun) {
  const double* OL = net->OffsetLangsWap;
  const double* OD = net->OffsetDwarsWap;
  // x start, x end, y start, y end by rotation code and turned over.
  double v[4] = {0, 0, 0, 0};
  const bool over = net->turnedOver != 0;
  switch (net->rotationCode) {
    // The four sides' overhangs (x start, x end, y start, y end) come from the transverse and
    // longitudinal offsets, exchanged by the rotation code and turnedOver; any other code leaves
    // all four 0.
    case 0: v[0] = over ? OD[1] : OD[0], v[1] = over ? OD[0] : OD[1], v[2] = OL[0], v[3] = OL[1]; break;
    case 1: v[0] = OL[1], v[1] = OL[0], v[2] = over ? OD[1] : OD[0], v[3] = over ? OD[0] : OD[1]; break;
    case 2: v[0] = over ? OD[0] : OD[1], v[1] = over ? OD[1] : OD[0], v[2] = OL[1], v[3] = OL[0]; break;
    case 3: v[0] = OL[0], v[1] = OL[1], v[2] = over ? OD[0] : OD[1], v[3] = over ? OD[1] : OD[0]; break;
    default: break;
  }
  std::vector<Point3> pairs;
  for (int k = 0; k < 4; ++k) {
    // Values at or below minOverhang, negatives included, are dropped.
    if (v[k] <= s.minOverhang) v[k] = 0.0;
    if (std::fabs(v[k]) <= 1e-6) continue;
    const double o = v[k];
    double l[4], p[4];  // line (x0, y0, x1, y1) and dimension points
    switch (k) {
      // Example X = 2000, Y = 1000, o = 50 at k = 1: the line runs at x = 1950 from y 0 to 1000,
      // and the dimension spans x 1950 to 2000 at y 333.3.
      case 0: l[0] = o, l[1] = 0, l[2] = o, l[3] = Y, p[0] = 0, p[1] = Y / 3, p[2] = o, p[3] = Y / 3; break;
      case 1: l[0] = X - o, l[1] = 0, l[2] = X - o, l[3] = Y, p[0] = X - o, p[1] = Y / 3, p[2] = X, p[3] = Y / 3; break;
      case 2: l[0] = 0, l[1] = o, l[2] = X, l[3] = o, p[0] = X / 3, p[1] = 0, p[2] = X / 3, p[3] = o; break;
      default: l[0] = 0, l[1] = Y - o, l[2] = X, l[3] = Y - o, p[0] = X / 3, p[1] = Y - o, p[2] = X / 3, p[3] = Y; break;
    }
    zv_entmake_line_2p(local(base, direction, l[0], l[1]), local(base, direction, l[2], l[3]),
                       s.overhangLayer, nullptr, ZV_SPACE_CURRENT);
    // Points are pushed in pairs, so pairs always has an even count.
    pairs.push_back(local(base, direction, p[0], p[1]));
    pairs.push_back(local(base, direction, p[2], p[3]));
  }
  if (pairs.empty()) return;
  wchar_t text[ZV_NAME_LEN] = L"";
  zv_get_message(text, WAP_NET_DRAW_MSG, kMsgOverhang, ZV_T_NONE, nullptr);
  if (!oneRun) {
    // Each pair gets its own DIM run and _EXIT.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
      dimension(L"_.DIM", dimension_angle(pairs[i], pairs[i + 1], s.t), pairs[i], pairs[i + 1],
                text);
    return;
  }
  // One DIM run for every pair: "_Rotate" angle p1 p2 location text each.
  resbuf head{};
  // The chain hangs off a stack head whose rbnext is the first real item; add links only non-null
  // allocations, so a failed acutNewRb drops that item without breaking the chain.
  resbuf* tail = &head;
  auto add = [&tail](resbuf* rb) {
    if (rb) tail->rbnext = rb, tail = rb;
    return rb;
  };
  auto text_item = [&](const wchar_t* t) {
    if (resbuf* rb = add(acutNewRb(RTSTR))) rb->resval.rstring = wcsdup(t);
  };
  auto point_item = [&](const Point3& pt) {
    if (resbuf* rb = add(acutNewRb(RT3DPOINT)))
      rb->resval.rpoint[0] = pt.x, rb->resval.rpoint[1] = pt.y, rb->resval.rpoint[2] = pt.z;
  };
  text_item(L"_.DIM");
  // Each pair repeats the per-pair sequence of dimension(): angle, both points, the first again as
  // location, then the text; one "_EXIT" closes the run.
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    text_item(L"_Rotate");
    if (resbuf* rb = add(acutNewRb(RTREAL)))
      rb->resval.rreal = dimension_angle(pairs[i], pairs[i + 1], s.t);
    point_item(pairs[i]);
    point_item(pairs[i + 1]);
    point_item(pairs[i]);
    text_item(text);
  }
  text_item(L"_EXIT");
  acedCmdS(head.rbnext);
  // Only the allocated items are released; the head lives on the stack.
  acutRelRb(head.rbnext);
}

void wap_net_annotate_labels(const NetDefinition* net, const NetDrawSettings& s,
                             const NetAnnotationFrame& f, int32_t yFlag) {
  const double a = f.a, D = s.D;
  const double down = a + 3 * kPi / 2, back = a + kPi;
  // Two leaders start on the mark circle, one toward a + 3pi/2 and one toward a + pi, each D *
  // leaderLength long.
  const Point3 l0 = polar(f.Q, down, f.r);
  const Point3 l1 = polar(l0, down, D * s.leaderLength);
  const Point3 l2 = polar(f.Q, back, f.r);
  const Point3 l3 = polar(l2, back, D * s.leaderLength);
  zv_entmake_line_2p(l0, l1, s.leaderLayer, nullptr, ZV_SPACE_CURRENT);
  zv_entmake_line_2p(l2, l3, s.leaderLayer, nullptr, ZV_SPACE_CURRENT);
  const int p = net->layerNumber;
  // q is the neighbouring layer, one lower when turned over, else one higher; layer 1 turned over
  // gives q = 0, so only the leaders are drawn.
  const int q = net->turnedOver ? p - 1 : p + 1;
  if (p == 0 || q == 0) return;
  const double V = s.flagSpacing;
  double s0 = -D, s1 = D;
  // The label's y-scale starts mirrored (-D) except at reinforcement position 1.
  if (net->reinforcementPosition == 1) s0 = D;
  Point3 m0, m1, m2, m3;
  double rho0, rho1;
  // Turned nets put the p label on the first leader, otherwise on the second; the outer labels sit
  // a further layer number * V * D out, e.g. D = 10, V = 2, p = 3 gives 70 from the leader end.
  if (net->turned) {
    m0 = polar(l0, down, D), m2 = polar(l0, down, D + q * V * D);
    m1 = polar(l2, back, D), m3 = polar(l2, back, D + p * V * D);
    rho0 = down, rho1 = back;
  } else {
    m0 = polar(l2, back, D), m2 = polar(l2, back, D + p * V * D);
    m1 = polar(l0, down, D), m3 = polar(l0, down, D + q * V * D);
    rho0 = back, rho1 = down;
  }
  wchar_t blockP[32], blockQ[32];
  swprintf(blockP, 32, L"QVWSTFV%d", p);
  swprintf(blockQ, 32, L"QVWSTFV%d", q);
  const int code = net->rotationCode;
  const bool sideways = code == 1 || code == 3;
  // With yFlag 1 exactly one label is mirrored: the p label for codes 1 and 3, else the q label,
  // because s0 is negated only after the first insert.
  zv_block_insert(blockP, m0, D, sideways && yFlag ? -s0 : s0, rho0);
  if (!sideways && yFlag) s0 = -s0;
  zv_block_insert(blockQ, m1, D, s0, rho1);
  // Position 2 adds the outer pair, unmirrored at y-scale D.
  if (net->reinforcementPosition == 2) {
    zv_block_insert(blockP, m2, D, s1, rho0);
    zv_block_insert(blockQ, m3, D, s1, rho1);
  }
}

int32_t wap_net_group_since(const EntityName& marker) {
  EntityName ss;
  // 1 when the selection of everything made after marker fails.
  if (zv_ss_since(marker, &ss) != 0) return 1;
  wchar_t name[ZV_NAME_LEN] = L"";
  const int32_t rc = zv_group_create(ss, WAP_NET_GROUP_STEM, name, nullptr);
  ads_name set;
  zv_ename_to_ads(ss, set);
  // The selection is freed whatever the group routine returned.
  acedSSFree(set);
  return rc;
}
