// The net definition sheet (see net_sheet.h).
#include "meshes/net_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/aced_command.h"
#include "arx/dbads.h"
#include "meshes/net_layout.h"
#include "meshes/title_block.h"
#include "shell/wap_layers.h"
#include "shell/wap_settings.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_group.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_text.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

// Every [NetPreview] item of the sheet is read from this section of the settings file.
const wchar_t* const kSection = L"NetPreview";
const double kPi = 3.141592653589793;

// A text item of [NetPreview] ("" when missing).
std::wstring setting(const wchar_t* item) {
  wchar_t value[ZV_INI_VALUE_LEN] = L"";
  zv_get_ini(wap_settings_ini(), kSection, item, ZV_T_STRING, value);
  return value;
}

double setting_real(const wchar_t* item, double def) {
  // v starts at def, so def comes back when zv_get_ini does not write v.
  double v = def;
  zv_get_ini(wap_settings_ini(), kSection, item, ZV_T_REAL, &v);
  return v;
}

// "x,y" of [NetPreview] NetOffset; 0,0 when it is not two numbers.
Point3 net_offset() {
  const std::wstring text = setting(L"NetOffset");
  wchar_t* end = nullptr;
  const double x = wcstod(text.c_str(), &end);
  // "20,-30" gives (20, -30, 0). "20" or "20;30" gives 0,0 because the comma must follow the first
  // number directly.
  if (end == text.c_str() || *end != L',') return Point3{0, 0, 0};
  const wchar_t* ys = end + 1;
  const double y = wcstod(ys, &end);
  return end == ys ? Point3{0, 0, 0} : Point3{x, y, 0};
}

bool whole(double d) { return std::fabs(d - zv_round(d, 0)) < 0.000001; }

// "%%131" and the diameter as a whole number or with one decimal.
std::wstring diameter_text(double d) {
  wchar_t b[64];
  // In swprintf "%%%%" yields "%%", so the text carries the "%%131" code. Diameter 8 gives
  // "%%1318" and 6.5 gives "%%1316.5".
  swprintf(b, 64, whole(d) ? L"%%%%131%.0f" : L"%%%%131%.1f", d);
  return b;
}

void set_colour(const std::wstring& colour) {
  // An empty colour setting leaves CECOLOR as it is.
  if (!colour.empty()) zv_set_var(L"CECOLOR", ZV_T_STRING, colour.c_str());
}

// The colour of a bar of diameter d: [Kleuren] StaafDiam_NN, else
// StandaardStaafKleur.
std::wstring bar_colour(double d) {
  wchar_t item[32];
  // The diameter is truncated to two digits in the item name: 8 looks up StaafDiam_08 and 12.5
  // looks up StaafDiam_12. A failed read or an empty value falls back to StandaardStaafKleur.
  swprintf(item, 32, L"StaafDiam_%2.2d", static_cast<int>(std::trunc(d)));
  wchar_t value[ZV_INI_VALUE_LEN] = L"";
  if (zv_get_ini(wap_settings_ini(), L"Kleuren", item, ZV_T_STRING, value) != 0 || !value[0])
    zv_get_ini(wap_settings_ini(), L"Kleuren", L"StandaardStaafKleur", ZV_T_STRING, value);
  return value;
}

// angle is in radians and z is kept, so p is moved within its own plane.
Point3 polar(const Point3& p, double angle, double d) {
  return Point3{p.x + d * std::cos(angle), p.y + d * std::sin(angle), p.z};
}

void add_last(ads_name ss) {
  ads_name e;
  // Collects the entity just made into ss, which the group at the end is built from.
  if (acdbEntLast(e) == RTNORM) acedSSAdd(e, ss, ss);
}

// One layer of bars as drawn on the sheet.
struct Layer {
  std::vector<Point3> starts, ends;
  std::vector<double> diameters;
};

// The restorable state of the drawing around the sheet.
class SheetState {
 public:
  // unlocked_ is constructed before this body runs and destroyed after the destructor's body, so
  // the layers stay unlocked for the whole time the snaps and angle units are changed.
  SheetState() {
    zv_osmode_save_off();
    zv_aunits_save_radians();
    zv_get_var(L"CECOLOR", ZV_T_STRING, colour_);
  }
  ~SheetState() {
    zv_set_var(L"CECOLOR", ZV_T_STRING, colour_);
    zv_osmode_restore();
    zv_aunits_restore();
  }

 private:
  WapUnlockedLayers unlocked_;
  wchar_t colour_[ZV_NAME_LEN] = L"BYLAYER";
};

// The sheet drawn as a piece of the UCS, carried into it however the
// drawing ends.
class UcsPiece {
 public:
  // Because the piece ends in its destructor, whatever has been drawn is carried into the UCS on
  // every return, including the early ones.
  UcsPiece() { zv_ucs_piece_begin(&piece_); }
  ~UcsPiece() { zv_ucs_piece_end(&piece_); }

 private:
  ZvUcsPiece piece_;
};

}  // namespace

void wap_net_sheet_label(const NetDefinition* net, int direction, wchar_t (&label)[ZV_NAME_LEN],
                         double* spacing, int* diametersVary, int* spacingsVary) {
  *diametersVary = *spacingsVary = 0;
  // A standard layer takes its single diameter and spacing from the direction's own fields.
  double d = direction == 0 ? net->DiaLangsWap : net->DiaDwarsWap;
  *spacing = direction == 0 ? net->HohLangsWap : net->HohDwarsWap;
  if (net->UitgebreideDefinitie) {
    double* spacings = nullptr;
    double* diameters = nullptr;
    int32_t count = 0;
    // *spacing is reset to 0 after parsing, so an extended list that yields no entries reports a
    // spacing of 0.
    wap_net_parse_spacing_list(net, direction, &spacings, &diameters, &count);
    *spacing = 0.0;
    if (count > 0) {
      d = diameters[0], *spacing = spacings[0];
      // Each entry is compared with the first one. Diameters 8, 8, 10 set *diametersVary, and once
      // a flag is set it stays set.
      for (int32_t i = 1; i < count; ++i) {
        *diametersVary = *diametersVary || std::fabs(diameters[i] - d) > 0.000001;
        *spacingsVary = *spacingsVary || std::fabs(spacings[i] - *spacing) > 0.000001;
      }
    }
    free(spacings);
    free(diameters);
  }
  // Diameter 8 with spacing 150 gives "%%1318-150". The same layer with varying spacings gives
  // "%%1318-var".
  std::wstring text = *diametersVary ? L"%%131var" : diameter_text(d);
  wchar_t s[64];
  swprintf(s, 64, L"-%.0f", *spacing);
  text += *spacingsVary ? std::wstring(L"-var") : std::wstring(s);
  // Labels longer than ZV_NAME_LEN - 1 are cut and always end in a terminator.
  wcsncpy(label, text.c_str(), ZV_NAME_LEN - 1);
  label[ZV_NAME_LEN - 1] = L'\0';
}

void wap_net_sheet_dimensions(const Point3* pts, int32_t n, double angle, double spacing, double scale,
                              ads_name ss) {
  if (n < 2) return;
  wchar_t middle[64] = L"";
  // A spacing of nothing has no count of gaps: the measured value shows.
  if (n < 5 && spacing >= 0.001) {
    const double gap = std::hypot(pts[2].x - pts[1].x, pts[2].y - pts[1].y);
    swprintf(middle, 64, L"%dx%.0f", static_cast<int>(std::trunc(zv_round(gap / spacing, 0))), spacing);
  }
  // head is a dummy node, and only head.rbnext goes to the command. add appends only buffers that
  // were allocated.
  resbuf head{};
  resbuf* tail = &head;
  auto add = [&tail](resbuf* rb) {
    if (rb) tail->rbnext = rb, tail = rb;
    return rb;
  };
  auto text = [&](const wchar_t* t) {
    if (resbuf* rb = add(acutNewRb(RTSTR))) rb->resval.rstring = wcsdup(t);
  };
  auto point = [&](const Point3& p) {
    if (resbuf* rb = add(acutNewRb(RT3DPOINT))) rb->resval.rpoint[0] = p.x, rb->resval.rpoint[1] = p.y, rb->resval.rpoint[2] = p.z;
  };
  auto real = [&](double v) {
    if (resbuf* rb = add(acutNewRb(RTREAL))) rb->resval.rreal = v;
  };
  // The first rotated dimension runs from pts[0] to pts[1] with its line through pts[0], and the
  // empty string answers the text prompt.
  text(L"_Dim");
  text(L"_Rotate");
  real(angle);
  point(pts[0]);
  point(pts[1]);
  point(pts[0]);
  text(L"");
  // Each _Continue measures on to the next point. Only the dimension ending at pts[2] gets the
  // middle text.
  for (int32_t i = 2; i < n; ++i) {
    text(L"_Continue");
    point(pts[i]);
    text(i == 2 ? middle : L"");
  }
  if (wap_ini_get_switch(wap_settings_ini(), kSection, L"TotaalmaatPlaatsen", 1) == 1) {
    const double offset = setting_real(L"TotaalmaatOffset", 8.0) * scale;
    // The overall dimension is shifted a quarter turn to the left of the chain direction, by
    // TotaalmaatOffset (default 8) times scale.
    const Point3 a = polar(pts[0], angle + kPi / 2, offset), b = polar(pts[n - 1], angle + kPi / 2, offset);
    text(L"_Rotate");
    real(angle);
    point(a);
    point(b);
    point(a);
    text(L"");
  }
  text(L"_Exit");
  EntityName before;
  // The last entity is taken before the command so that zv_ss_since can collect exactly what the
  // command made.
  zv_entlast(&before);
  acedCmdS(head.rbnext);
  acutRelRb(head.rbnext);
  EntityName made;
  int32_t count = 0;
  // When nothing can be collected, ss gets no dimensions.
  if (zv_ss_since(before, &made, &count) != 0) return;
  ads_name e;
  for (int32_t i = 0; i < count; ++i)
    if (acedSSName(made.w, i, e) == RTNORM) acedSSAdd(e, ss, ss);
  acedSSFree(made.w);
}

int32_t wap_net_draw_definition_sheet(const NetDefinition* net) {
  // state is created first, so the drawing's settings are restored on every return below.
  SheetState state;
  const std::wstring dimColour = setting(L"MaatKleur");
  // The insertion point and the scale.
  wchar_t prompt[ZV_PROMPT_LEN] = L"";
  zv_get_message(prompt, 7, WAP_SHEET_MSG_POINT, ZV_T_NONE, nullptr);
  acutPrintf(L"\n");
  Point3 P{};
  if (zv_getpoint(nullptr, prompt, &P, 0, nullptr, nullptr) != RTNORM) return 1;
  double f = 10.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &f);
  // A DIMSCALE of 0 would propose a zero scale, so 10 is proposed instead.
  if (std::fabs(f) < 0.000001) f = 10.0;
  zv_get_message(prompt, 7, WAP_SHEET_MSG_SCALE, ZV_T_REAL, &f);
  if (zv_getreal_checked(prompt, &f, nullptr, ZV_RULE_POSITIVE, 1) != RTNORM) return 1;

  // The sheet is laid out from the point as given in the UCS and carried
  // into it afterwards, so that it stands where it was picked, turned with
  // the UCS, as a net placed there does.
  UcsPiece piece;

  // The frame with the title-block data and the net's figures.
  zv_layer_set_current(setting(L"LaagNaam").c_str(), 0, nullptr, 0);
  EntityRecord frame;
  // The frame is scaled by f. If it cannot be inserted, the function returns before anything else
  // is drawn.
  if (frame.InsertBlock(setting(L"Kaderblok").c_str(), P, f, f, 0.0) != 0) return 1;
  frame.LoadAttributes();
  wchar_t fields[WAP_TITLE_FIELDS][WAP_TITLE_FIELD_LEN];
  // Title-block attributes are filled only when the title-block file is read. The net's own
  // figures are written either way.
  if (wap_read_title_block_file(fields) == 0)
    for (int i = 0; i < WAP_TITLE_FIELDS; ++i) frame.SetAttribute(g_wap_title_field_names[i], fields[i]);
  ads_name ss;
  // acedSSAdd with null arguments creates the empty set that collects everything drawn.
  acedSSAdd(nullptr, nullptr, ss);
  add_last(ss);
  wchar_t labels[2][ZV_NAME_LEN];
  double spacing[2];
  int diaVary[2], spacingVary[2];
  for (int dir = 0; dir < 2; ++dir) wap_net_sheet_label(net, dir, labels[dir], &spacing[dir], &diaVary[dir], &spacingVary[dir]);
  frame.SetAttribute(L"NETNAAM", net->name);
  frame.SetAttribute(L"LANGSWAP", labels[0]);
  frame.SetAttribute(L"DWARSWAP", labels[1]);
  frame.SetAttributeReal(L"LENGTE", net->Lengte, L"%.0lf");
  frame.SetAttributeReal(L"BREEDTE", net->Breedte, L"%.0lf");
  frame.SetAttributeReal(L"GEWICHT_M2", net->GewichtM2, L"%.2lf");
  frame.SetAttributeReal(L"GEWICHT_NET", net->GewichtMat, L"%.2lf");
  frame.SetAttributeReal(L"OPP_LW", net->OppLangsWap, L"%.2lf");
  frame.SetAttributeReal(L"OPP_DW", net->OppDwarsWap, L"%.2lf");
  frame.WriteAttributes();
  frame.FreeAttributes();

  // The net at full size below its top-left corner C.
  const Point3 off = net_offset();
  const Point3 C = {P.x + off.x * f, P.y + off.y * f, 0};
  // The layout's coordinates are taken from a base that lies Breedte below C, so a net starting at
  // y = 0 has its top edge at C.
  const Point3 base = {C.x, C.y - net->Breedte, 0};
  NetBar* lw = nullptr;
  NetBar* dw = nullptr;
  int32_t nl = 0, nd = 0;
  wap_net_layout_bars(net, &lw, &nl, &dw, &nd);
  double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
  auto extend = [&](double x, double y) {
    minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
  };
  for (int32_t i = 0; i < nl; ++i) extend(lw[i].sx, lw[i].sy), extend(lw[i].ex, lw[i].ey);
  for (int32_t i = 0; i < nd; ++i) extend(dw[i].sx, dw[i].sy), extend(dw[i].ex, dw[i].ey);
  // Without bars, w and h are 0 and the net is never turned.
  const double w = nl + nd > 0 ? maxx - minx : 0.0, h = nl + nd > 0 ? maxy - miny : 0.0;
  int32_t turnSetting = 0;
  zv_get_ini(wap_settings_ini(), kSection, L"NetRotatie", ZV_T_SHORT, &turnSetting);
  // NetRotatie 0 never turns the net, 1 turns it when it is taller than wide, and any other value
  // turns it when it is wider than tall.
  const bool turned = (turnSetting == 1 && h > w) || (turnSetting != 0 && turnSetting != 1 && w > h);
  auto place = [&](double x, double y) {
    Point3 p = {x + base.x, y + base.y, 0};
    // Turning rotates a point a quarter turn about C and then lowers it by w. Layout (w, Breedte)
    // lands on C, and (0, 0) lands at (C.x + Breedte, C.y - w), so the net still hangs below and
    // right of C.
    if (turned) p = Point3{C.x - (p.y - C.y), C.y + (p.x - C.x) - w, 0};
    return p;
  };
  Layer layers[2];
  for (int32_t i = 0; i < nl; ++i) {
    layers[0].starts.push_back(place(lw[i].sx, lw[i].sy));
    layers[0].ends.push_back(place(lw[i].ex, lw[i].ey));
    layers[0].diameters.push_back(lw[i].sz);
  }
  for (int32_t i = 0; i < nd; ++i) {
    layers[1].starts.push_back(place(dw[i].sx, dw[i].sy));
    layers[1].ends.push_back(place(dw[i].ex, dw[i].ey));
    layers[1].diameters.push_back(dw[i].sz);
  }
  // maxx is kept for the bend lines before the bar arrays are freed.
  const double layoutMaxX = nl + nd > 0 ? maxx : 0.0;
  free(lw);
  free(dw);
  std::vector<std::pair<Point3, Point3>> bends;
  // Bends are parsed into a copy so that *net is left unchanged.
  NetDefinition bent = *net;
  if (wap_net_parse_bends(&bent)) {
    double y = 0.0;
    for (int32_t i = 0; i < bent.bendCount; ++i) {
      y += bent.bendLengths[i];
      // Bend lines lie at the running sum of the bend lengths across the layout's width: lengths
      // 500 and 700 give lines at y 500 and y 1200.
      bends.push_back({place(0.0, y), place(layoutMaxX, y)});
    }
  }
  double bx0 = 1e300, bx1 = -1e300, by0 = 1e300, by1 = -1e300;
  for (const Layer& l : layers)
    for (size_t i = 0; i < l.starts.size(); ++i)
      for (const Point3& p : {l.starts[i], l.ends[i]})
        bx0 = std::min(bx0, p.x), bx1 = std::max(bx1, p.x), by0 = std::min(by0, p.y), by1 = std::max(by1, p.y);
  // With no bars, the box collapses to C so the chains still have corners.
  if (bx0 > bx1) bx0 = bx1 = C.x, by0 = by1 = C.y;
  // c0 is the box's bottom-left corner, c2 its top-right corner and c3 its top-left corner.
  const Point3 c0 = {bx0, by0, 0}, c2 = {bx1, by1, 0}, c3 = {bx0, by1, 0};
  const std::wstring textColour = setting(L"TekstKleur");
  const double o = setting_real(L"MaatlijnOffset", 5.0) * f;
  zv_textstyle_create(L"ZVFONT");
  const double up = kPi / 2, left = kPi, down = 4.71238898038469;

  // Both layers: bars, labels where the diameters vary, the chain.
  for (int dir = 0; dir < 2; ++dir) {
    const Layer& l = layers[dir];
    const bool along = dir == 0;  // the longitudinal layer
    std::vector<Point3> chain;
    // Each chain starts at a box corner pushed o outside the box. The longitudinal chain of an
    // unturned net starts left of the bottom-left corner.
    if (along) chain.push_back(turned ? polar(c2, up, o) : polar(c0, left, o));
    else chain.push_back(turned ? polar(c0, left, o) : polar(c3, up, o));
    for (size_t i = 0; i < l.starts.size(); ++i) {
      set_colour(bar_colour(l.diameters[i]));
      zv_entmake_line_2p(l.starts[i], l.ends[i], nullptr, nullptr, ZV_SPACE_CURRENT);
      add_last(ss);
      if (diaVary[dir]) {
        set_colour(textColour);
        zv_set_var(L"TEXTSTYLE", ZV_T_STRING, L"ZVFONT");
        Point3 at;
        // Labels stand 5·f beyond the box edge facing the bar ends, at a text height of 2.5·f.
        if (along) at = turned ? polar(Point3{l.starts[i].x, by0, 0}, down, 5 * f) : polar(Point3{bx1, l.ends[i].y, 0}, 0.0, 5 * f);
        else at = turned ? polar(Point3{bx1, l.starts[i].y, 0}, 0.0, 5 * f) : polar(Point3{l.starts[i].x, by0, 0}, down, 5 * f);
        zv_text_sized(at, diameter_text(l.diameters[i]).c_str(), 21, ZvTextAngle::Radians(0.0), 2.5 * f);
        add_last(ss);
      }
      // With equal spacings, only the first and last bars join the chain. That makes four points
      // in all, so the middle dimension reads as "kx" the spacing.
      if (spacingVary[dir] || i == 0 || i + 1 == l.starts.size()) {
        if (along) chain.push_back(turned ? polar(l.ends[i], up, o) : polar(l.starts[i], left, o));
        else chain.push_back(turned ? polar(l.ends[i], left, o) : polar(l.ends[i], up, o));
      }
    }
    if (along) chain.push_back(polar(c3, turned ? up : left, o));
    else chain.push_back(turned ? polar(c3, left, o) : polar(c2, up, o));
    set_colour(dimColour);
    // The longitudinal chain of an unturned net is vertical, and turning swaps the two directions.
    const double angle = along ? (turned ? 0.0 : up) : (turned ? up : 0.0);
    wap_net_sheet_dimensions(chain.data(), static_cast<int32_t>(chain.size()), angle, spacing[dir], f, ss);
  }
  set_colour(setting(L"OmbuigKleur"));
  for (const auto& b : bends) {
    zv_entmake_line_2p(b.first, b.second, nullptr, nullptr, ZV_SPACE_CURRENT);
    add_last(ss);
  }
  EntityName set;
  // The group is built from ss; name receives the name the group was given.
  zv_ename_from_ads(set, ss);
  wchar_t name[ZV_NAME_LEN] = L"";
  zv_group_create(set, L"NETPREVIEW", name, nullptr);
  acedSSFree(ss);
  return 0;
}
