// The reinforcement library: storing drawn bar groups in PROJDATA.INI,
// inserting them again, and the command qvwwaplib (wap_lib.h).
#include "reinforcement/wap_lib.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "bars/wap_bar.h"
#include "bars/wap_check.h"
#include "reinforcement/wap_lib_dlg.h"
#include "beams/wap_bijleg.h"
#include "beams/wap_element.h"
#include "meshes/net_fields.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "win32/crt.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_group.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_text.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

// Catalogue section of the library's texts.
enum {
  // The other values are message numbers read within section kTexts, always passed together with
  // it to zv_get_message, zv_ads_message and zv_print_message.
  kTexts = 12,
  kMsgHead = 47,
  kMsgNoGroup = 20,
  kMsgBasePoint = 21,
  kMsgInsertPoint = 30,
  kMsgAngle = 31,
  kMsgBadBlock = 56,
};

// Room of a key and of a value written or read.
enum { kKeyLen = 64, kValueLen = ZV_INI_VALUE_LEN };

// An item key "Name%d-%d" or "Name%d-%d-%d".
std::wstring key(const wchar_t* name, int32_t g, int32_t k) {
  // g is the group's index in the entry and k the member's index in that group, so
  // key(L"ItemType", 0, 3) gives "ItemType0-3".
  wchar_t out[kKeyLen];
  swprintf(out, kKeyLen, L"%ls%d-%d", name, g, k);
  return out;
}
std::wstring key(const wchar_t* name, int32_t g, int32_t k, int32_t m) {
  // The third index m numbers the sub-items of one member (points, attributes, XData items):
  // key(L"PolyPunt:", 1, 4, 7) gives "PolyPunt:1-4-7".
  wchar_t out[kKeyLen];
  swprintf(out, kKeyLen, L"%ls%d-%d-%d", name, g, k, m);
  return out;
}

// A point relative to the base point in X and Y (Z kept), three decimals.
Point3 relative(Point3 p, const Point3& base) {
  // Only X and Y are offset, so a stored point keeps its own Z, and placed adds back only X and Y.
  // Example: p (105.2, 20, 3) and base (100, 10, 0) give (5.2, 10, 3).
  p.x -= base.x;
  p.y -= base.y;
  zv_round_point(p, 3);
  return p;
}

// A stored point placed at p and turned about it by angle.
Point3 placed(Point3 q, const Point3& p, double angle) {
  // This undoes relative: q (5.2, 10) at p (100, 10) first becomes (105.2, 20), and is then turned
  // about p, keeping its distance from p.
  q.x += p.x;
  q.y += p.y;
  zv_rotate_points(&q, 1, p, angle);
  return q;
}

// Each put_ writes one item under key k of section sec in the open file h; the ZV_T_ type tells
// zv_set_ini how to read the value it is given.
void put_text(const wchar_t* h, const wchar_t* sec, const std::wstring& k, const wchar_t* v) {
  zv_set_ini(h, sec, k.c_str(), ZV_T_STRING, v);
}
void put_short(const wchar_t* h, const wchar_t* sec, const std::wstring& k, int32_t v) {
  zv_set_ini(h, sec, k.c_str(), ZV_T_SHORT, &v);
}
void put_real(const wchar_t* h, const wchar_t* sec, const std::wstring& k, double v) {
  zv_set_ini(h, sec, k.c_str(), ZV_T_REAL, &v);
}
void put_point(const wchar_t* h, const wchar_t* sec, const std::wstring& k, const Point3& v) {
  zv_set_ini(h, sec, k.c_str(), ZV_T_POINT3, &v);
}

// The stored layer, or the current layer's word when none is stored.
std::wstring stored_layer(const wchar_t* h, const wchar_t* sec, const std::wstring& k) {
  wchar_t layer[kValueLen] = L"";
  // A failed read and an empty stored value both yield "CURRENT"; callers pass the result on
  // unchanged as the layer name.
  if (zv_get_ini(h, sec, k.c_str(), ZV_T_STRING, layer) != 0 || !layer[0]) return L"CURRENT";
  return layer;
}

// True when the polyline carries the bar record (QVV, first text
// "STAAF_WAPENING", case-blind).
bool is_bar(const EntityRecord& rec) {
  // The record must have been loaded with the bar application (as write_member loads it), or the
  // first 1000 string read here belongs to another application.
  wchar_t first[ZV_NAME_LEN] = L"";
  return rec.GetString(1000, first) == 0 && wcscasecmp(first, WAP_BAR_TYPE) == 0;
}

// The group's name up to the position from which the rest reads as a
// positive number ("QVW" of "QVW20261214-101500"); empty when no such rest.
std::wstring group_prefix(const std::wstring& name) {
  // Example: in "QVW20261214-101500" the first digit is at 3 and wcstod reads 20261214 there, so
  // "QVW" is returned. In "QVW0-5" the 0 at 3 is not positive, the scan goes on to the 5 at 5, and
  // the prefix is "QVW0-". A name that starts with such a number gives "", which callers treat as
  // no prefix.
  for (size_t at = 0; at < name.size(); ++at) {
    if (!iswdigit(name[at])) continue;
    const wchar_t* rest = name.c_str() + at;
    wchar_t* end = nullptr;
    const double value = wcstod(rest, &end);
    if (end != rest && value > 0) return name.substr(0, at);
  }
  return L"";
}

// The bar polyline's BEWEX XData items, from the application name on.
void write_bar_xdata(const EntityRecord& rec, const wchar_t* h, const wchar_t* sec, int32_t g,
                     int32_t k) {
  // The chain starts with the application's own 1001 item, which is written as item 0;
  // read_bar_xdata relies on that to learn the application name.
  resbuf* chain = rec.GetXData(WAP_ELEMENT_APP, 1);
  int32_t i = 0;
  for (resbuf* r = chain; r; r = r->rbnext) {
    wchar_t value[kValueLen];
    // Each value is "code#text", e.g. a 1040 of 2.5 becomes "1040#2.50000000" and a 1070 of 12
    // becomes "1070#12"; items of any other code are left out.
    if (r->restype >= 1000 && r->restype <= 1002)
      swprintf(value, kValueLen, L"%d#%ls", r->restype, r->resval.rstring);
    else if (r->restype == 1040)
      swprintf(value, kValueLen, L"%d#%.8lf", r->restype, r->resval.rreal);
    else if (r->restype == 1070)
      swprintf(value, kValueLen, L"%d#%d", r->restype, int(r->resval.rint));
    else
      continue;
    // i grows only for items written, so the indices have no gaps; the reader stops at the first
    // index it cannot find.
    put_text(h, sec, key(L"XData", g, k, i++), value);
  }
  zv_relrb(chain);
}

// The "XData g-k-i" items read back as an XData chain of their
// application: the first item names it, the rest become its items. Null
// when fewer than two items were read.
resbuf* read_bar_xdata(const wchar_t* h, const wchar_t* sec, int32_t g, int32_t k,
                       std::wstring* app) {
  // head is a dummy on the stack so the first item needs no special case; only head.rbnext leaves
  // this function.
  resbuf head{};
  resbuf* tail = &head;
  int32_t read = 0;
  for (int32_t i = 0;; ++i) {
    wchar_t value[kValueLen] = L"";
    // The loop ends at the first missing index, matching the gapless numbering of write_bar_xdata.
    if (zv_get_ini(h, sec, key(L"XData", g, k, i).c_str(), ZV_T_STRING, value) != 0) break;
    wchar_t* hash = wcschr(value, L'#');
    // An item without '#' is skipped, but reading goes on with the next index.
    if (!hash) continue;
    *hash = L'\0';
    // The code is the text before '#'; a code outside 1000-1002, 1040 and 1070 builds no item and
    // is skipped below.
    const int code = _wtoi(value);
    const wchar_t* text = hash + 1;
    resbuf* item = nullptr;
    if (code >= 1000 && code <= 1002) item = acutBuildList(code, text, 0);
    else if (code == 1040) item = acutBuildList(code, wcstod(text, nullptr), 0);
    else if (code == 1070) item = acutBuildList(code, short(_wtoi(text)), 0);
    if (!item) continue;
    // The first item built is the application name: its text goes to app and the item itself is
    // freed, not chained.
    if (read++ == 0) {
      *app = text;
      zv_relrb(item);
      continue;
    }
    tail->rbnext = item;
    tail = item;
  }
  // With only the name (or nothing) read there is no item to attach, so null is returned and the
  // partial chain freed.
  if (read < 2) {
    zv_relrb(head.rbnext);
    return nullptr;
  }
  return head.rbnext;
}

void draw_polyline(const wchar_t* h, const wchar_t* sec, const Point3& p, double angle,
                   int32_t g, int32_t k) {
  int32_t n = 0;
  // A member stored with no points (its vertices could not be read) draws nothing.
  if (zv_get_ini(h, sec, key(L"PolyAantalPunten:", g, k).c_str(), ZV_T_SHORT, &n) != 0 || n < 1)
    return;
  std::vector<Point3> pts(static_cast<size_t>(n));
  for (int32_t m = 0; m < n; ++m) {
    Point3 q{};
    zv_get_ini(h, sec, key(L"PolyPunt:", g, k, m).c_str(), ZV_T_POINT3, &q);
    pts[static_cast<size_t>(m)] = placed(q, p, angle);
  }
  const std::wstring layer = stored_layer(h, sec, key(L"PolyLaag:", g, k));
  int32_t bar = 0;
  zv_get_ini(h, sec, key(L"PolyIsStaaf:", g, k).c_str(), ZV_T_SHORT, &bar);
  // Only a member stored as a bar gets the bar record; its application is registered first, since
  // entmake rejects XData of an unregistered application.
  resbuf* record = bar == 1 ? wap_staaf_xdata_list() : nullptr;
  if (record) zv_regapp(WAP_BAR_APP);
  // The points were stored in UCS coordinates, so they are made in the current UCS as well.
  const int32_t made = zv_entmake_pline(pts.data(), n, layer.c_str(), record, 8,
                                        ZV_SPACE_CURRENT_UCS);
  zv_relrb(record);
  // The element XData is only added to a bar polyline that was actually made.
  if (made != 0 || bar != 1) return;
  std::wstring app;
  resbuf* items = read_bar_xdata(h, sec, g, k, &app);
  if (!items) return;
  EntityRecord rec;
  // LoadLast picks the polyline just made; the stored items are set under the application name
  // read with them.
  if (rec.LoadLast() == 0) rec.SetXData(items, app.c_str(), 0);
  zv_relrb(items);
}

void draw_insert(const wchar_t* h, const wchar_t* sec, const Point3& p, double angle, int32_t g,
                 int32_t k) {
  wchar_t name[ZV_BLOCK_NAME_LEN] = L"";
  zv_get_ini(h, sec, key(L"BlokNaam:", g, k).c_str(), ZV_T_STRING, name);
  // A plain name only, never "NAME=FILE" or a path: a stored entry must
  // not make the block loader read another file.
  if (!zv_plain_block_name(name)) {
    zv_print_message(kTexts, kMsgBadBlock, ZV_T_STRING, name);
    return;
  }
  Point3 at{};
  zv_get_ini(h, sec, key(L"BlokInvoegPunt:", g, k).c_str(), ZV_T_POINT3, &at);
  at = placed(at, p, angle);
  double xs = 1.0, ys = 1.0, rot = 0.0;
  zv_get_ini(h, sec, key(L"BlokSchaalX:", g, k).c_str(), ZV_T_REAL, &xs);
  zv_get_ini(h, sec, key(L"BlokSchaalY:", g, k).c_str(), ZV_T_REAL, &ys);
  zv_get_ini(h, sec, key(L"BlokRotatie:", g, k).c_str(), ZV_T_REAL, &rot);
  rot += angle;
  // Only the two mark blocks get the readable-angle treatment; other blocks keep the stored
  // rotation plus the insertion angle.
  if (wcscasecmp(name, L"QVWSTFMK") == 0 || wcscasecmp(name, WAP_MARK_BLOCK) == 0) {
    // A mark turned past the flip angle is read from the other side: it
    // takes the readable angle and moves across it by one text line.
    const double flip = wap_omslag_limit();
    const double r = zv_angle_readable(rot, flip, 1);
    // The mark is only moved when the readable angle falls in (flip, flip + 90°] or (flip + 180°,
    // 360°); other angles keep the turned rotation as it is.
    if ((r > flip && r <= flip + M_PI / 2) || (r > flip + M_PI && r < 2 * M_PI)) {
      rot = r;
      double dimscale = 1.0;
      zv_get_var(L"DIMSCALE", ZV_T_REAL, &dimscale);
      // DIMSCALE is the size of the text line the mark is moved across.
      zv_polar(&at, r + M_PI / 2, dimscale);
    }
  }
  const std::wstring layer = stored_layer(h, sec, key(L"BlokLaag:", g, k));
  // The stored layer is made current so the insert lands on it; it stays current after this call.
  zv_layer_set_current(layer.c_str(), 0, nullptr, 0);
  if (zv_block_insert_ucs(name, at, xs, ys, rot) != 0) return;
  int32_t count = 0;
  // Without a stored count (or with zero) the block keeps its default attribute values.
  if (zv_get_ini(h, sec, key(L"BlokAantalAttributen:", g, k).c_str(), ZV_T_SHORT, &count) != 0 ||
      count < 1)
    return;
  std::vector<ZvAttTag> tags(static_cast<size_t>(count));
  std::vector<ZvAttValue> values(static_cast<size_t>(count));
  int32_t n = 0;
  for (int32_t a = 0; a < count; ++a) {
    // Room for a tag, the ".$." separator and a value.
    wchar_t both[ZV_ATT_TAG_LEN + ZV_ATT_VALUE_LEN + 8] = L"";
    if (zv_get_ini(h, sec, key(L"BlokAttribuut:", g, k, a).c_str(), ZV_T_STRING, both) != 0)
      continue;
    // Example: "MERK.$.12" gives tag "MERK" and value "12"; an item without the separator is
    // skipped and n is not raised, so the arrays stay packed.
    wchar_t* split = wcsstr(both, L".$.");
    if (!split) continue;
    *split = L'\0';
    wcsncpy(tags[size_t(n)], both, ZV_ATT_TAG_LEN - 1);
    tags[size_t(n)][ZV_ATT_TAG_LEN - 1] = L'\0';
    wcsncpy(values[size_t(n)], split + 3, ZV_ATT_VALUE_LEN - 1);
    values[size_t(n)][ZV_ATT_VALUE_LEN - 1] = L'\0';
    ++n;
  }
  EntityName ins;
  // The insert just made is the last entity, and its attributes are written by tag.
  zv_entlast(&ins);
  if (n > 0) zv_insert_write_attributes(ins, n, tags.data(), values.data());
}

void draw_text(const wchar_t* h, const wchar_t* sec, const Point3& p, double angle, int32_t g,
               int32_t k) {
  Point3 at{};
  zv_get_ini(h, sec, key(L"TekstInvoegPunt:", g, k).c_str(), ZV_T_POINT3, &at);
  at = placed(at, p, angle);
  // The stored layer becomes current for the text, as for inserts.
  const std::wstring layer = stored_layer(h, sec, key(L"TekstLaag:", g, k));
  zv_layer_set_current(layer.c_str(), 0, nullptr, 0);
  double height = 0.0, rot = 0.0;
  zv_get_ini(h, sec, key(L"TekstHoogte:", g, k).c_str(), ZV_T_REAL, &height);
  zv_get_ini(h, sec, key(L"TekstRotatie:", g, k).c_str(), ZV_T_REAL, &rot);
  wchar_t style[ZV_NAME_LEN] = L"";
  zv_get_var(L"TEXTSTYLE", ZV_T_STRING, style);
  zv_textstyle_activate(style, height);
  // The turned rotation is made readable, rounded to three decimals in degrees and turned back to
  // radians for zv_text.
  const double degrees = zv_round(zv_rad2deg(zv_angle_readable(rot + angle, wap_omslag_limit(), 1)), 3);
  wchar_t value[kValueLen] = L"";
  zv_get_ini(h, sec, key(L"Tekst:", g, k).c_str(), ZV_T_STRING, value);
  zv_text(value, at, ZvTextAngle::Radians(zv_deg2rad(degrees)), 0);
}

void write_member(const EntityName& set, int32_t k, const Point3& base, const wchar_t* h,
                  const wchar_t* sec, int32_t g) {
  EntityRecord rec;
  // Loaded with the bar application so is_bar can read the bar record's first text.
  rec.LoadFromSS(set, k, WAP_BAR_APP);
  const std::wstring type = rec.GetType();
  // ItemType is written for every member, known type or not, so the member indices stay gapless;
  // wap_lib_insert_entry stops at the first k without it.
  put_text(h, sec, key(L"ItemType", g, k), type.c_str());
  const std::wstring layer = rec.GetLayer();
  if (type == L"POLYLINE" || type == L"LWPOLYLINE") {
    Point3* pts = nullptr;
    int32_t n = 0;
    // A failed vertex read is stored as zero points, which draw_polyline skips.
    if (rec.GetVertices(&pts, &n, ZvCoords::Ucs) != 0) n = 0;
    put_short(h, sec, key(L"PolyAantalPunten:", g, k), n);
    if (n >= 1) {
      const bool bar = is_bar(rec);
      put_short(h, sec, key(L"PolyIsStaaf:", g, k), bar ? 1 : 0);
      put_text(h, sec, key(L"PolyLaag:", g, k), layer.c_str());
      for (int32_t m = 0; m < n; ++m) put_point(h, sec, key(L"PolyPunt:", g, k, m), relative(pts[m], base));
      if (bar) write_bar_xdata(rec, h, sec, g, k);
    }
    std::free(pts);
  } else if (type == L"INSERT") {
    put_text(h, sec, key(L"BlokNaam:", g, k), rec.GetBlockName());
    put_text(h, sec, key(L"BlokLaag:", g, k), layer.c_str());
    Point3 at{};
    rec.GetRefPoint(&at, 1);
    put_point(h, sec, key(L"BlokInvoegPunt:", g, k), relative(at, base));
    double xs = 1.0, ys = 1.0, rot = 0.0;
    rec.GetReal(41, &xs);
    rec.GetReal(42, &ys);
    rec.GetReal(50, &rot);
    // Turned as the points are: in the UCS of the moment of storing.
    rot -= zv_ucs_angle();
    put_real(h, sec, key(L"BlokSchaalX:", g, k), xs);
    put_real(h, sec, key(L"BlokSchaalY:", g, k), ys);
    put_real(h, sec, key(L"BlokRotatie:", g, k), rot);
    int32_t count = 0;
    ZvAttTag* tags = nullptr;
    ZvAttValue* values = nullptr;
    // The attribute count is only stored when the attributes could be read; tags and values are
    // freed either way.
    if (rec.GetAttributes(&count, &tags, &values) == 0) {
      put_short(h, sec, key(L"BlokAantalAttributen:", g, k), count);
      for (int32_t a = 0; a < count; ++a) {
        const std::wstring both = std::wstring(tags[a]) + L".$." + values[a];
        put_text(h, sec, key(L"BlokAttribuut:", g, k, a), both.c_str());
      }
    }
    std::free(tags);
    std::free(values);
  } else if (type == L"CIRCLE") {
    double radius = 0.0;
    rec.GetReal(40, &radius);
    put_real(h, sec, key(L"CirkelStraal:", g, k), radius);
    Point3 c{};
    rec.GetRefPoint(&c, 1);
    put_point(h, sec, key(L"CirkelCenter:", g, k), relative(c, base));
    put_text(h, sec, key(L"CirkelLaag:", g, k), layer.c_str());
  } else if (type == L"TEXT") {
    Point3 at{};
    rec.GetRefPoint(&at, 1);
    put_point(h, sec, key(L"TekstInvoegPunt:", g, k), relative(at, base));
    put_text(h, sec, key(L"TekstLaag:", g, k), layer.c_str());
    double height = 0.0, rot = 0.0;
    rec.GetReal(40, &height);
    rec.GetReal(50, &rot);
    // Rotation is stored relative to the UCS, as for inserts, so the insertion angle can be added
    // to it.
    rot -= zv_ucs_angle();
    put_real(h, sec, key(L"TekstHoogte:", g, k), height);
    put_real(h, sec, key(L"TekstRotatie:", g, k), rot);
    wchar_t value[kValueLen] = L"";
    rec.GetString(1, value);
    put_text(h, sec, key(L"Tekst:", g, k), value);
  } else if (type == L"LINE") {
    Point3 ends[2] = {};
    rec.GetLine(ends, 1);
    put_point(h, sec, key(L"LijnPunt:", g, k, 0), relative(ends[0], base));
    put_point(h, sec, key(L"LijnPunt:", g, k, 1), relative(ends[1], base));
    put_text(h, sec, key(L"LijnLaag:", g, k), layer.c_str());
  }
}

// The names of the bar groups among the selected entities, in the order
// first met: groups beginning with "QVW" but not the mesh groups "QVWNET".
std::vector<std::wstring> bar_groups(const EntityName& ss, int32_t count) {
  std::vector<std::wstring> names;
  for (int32_t i = 0; i < count; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(ss, i) != 0) continue;
    wchar_t reactor[ZV_NAME_LEN] = L"";
    // Entities without a 102 string are skipped before their owning groups are asked for.
    if (rec.GetString(102, reactor) != 0) continue;
    EntityName ent;
    rec.GetName(ent);
    std::vector<std::wstring> owners;
    wap_entity_groups(ent, &owners);
    for (const std::wstring& name : owners) {
      // Case-blind: "qvw12" is kept, while "QVWNET3" and "qvwnet" are left out.
      if (wcsncasecmp(name.c_str(), L"QVW", 3) != 0 || wcsncasecmp(name.c_str(), L"QVWNET", 6) == 0)
        continue;
      bool known = false;
      // Duplicates are dropped case-blind, so each group is stored once, in the order first met.
      for (const std::wstring& n : names) known = known || wcscasecmp(n.c_str(), name.c_str()) == 0;
      if (!known) names.push_back(name);
    }
  }
  return names;
}

// The list position of the entry named name among the library's
// sections; -1 when it is not there.
int32_t entry_position(const wchar_t* handle, const wchar_t* name) {
  std::vector<std::wstring> names;
  // The position is an index into wap_lib_entry_names' order, the same list the dialog's
  // m_position selects in.
  wap_lib_entry_names(handle, &names);
  for (size_t i = 0; i < names.size(); ++i)
    if (wcscasecmp(names[i].c_str(), name) == 0) return int32_t(i);
  return -1;
}

}  // namespace

int wap_lib_check_name(wchar_t* name) {
  // The name is trimmed in place before the checks, so the length limit applies to the trimmed
  // name.
  zv_trim(name);
  if (!name[0]) return 1;
  // 1: empty after trimming; 2: too long or not usable as an INI section name; 0: accepted.
  if (wcslen(name) > WAP_LIB_NAME_MAX || !zv_ini_section_name_ok(name)) return 2;
  return 0;
}

void wap_lib_section(const wchar_t* name, wchar_t* section, size_t size) {
  // size counts wchar_t elements, not bytes, as the callers pass it.
  swprintf(section, size, L"%ls%ls", WAP_LIB_ENTRY_PREFIX, name);
}

int wap_lib_entry_names(const wchar_t* handle, std::vector<std::wstring>* names) {
  names->clear();
  wchar_t* block = nullptr;
  int count = 0;
  // block holds count fixed slots of ZV_INI_SECTION_SLOT characters; skipping the prefix leaves
  // the entry name of each.
  const int rc = zv_get_ini_rubrieken_block(handle, &block, &count, WAP_LIB_ENTRY_PREFIX);
  const size_t skip = wcslen(WAP_LIB_ENTRY_PREFIX);
  for (int i = 0; rc == 0 && i < count; ++i) names->push_back(block + i * ZV_INI_SECTION_SLOT + skip);
  std::free(block);
  // Names are only filled when the read returned 0; a result of 1 is passed on, any other failure
  // returns 0 with no names.
  return rc == 1 ? 1 : 0;
}

int wap_lib_entry_exists(const wchar_t* handle, const wchar_t* name) {
  wchar_t section[WAP_LIB_NAME_LEN + 16];
  wap_lib_section(name, section, sizeof section / sizeof *section);
  return zv_get_ini_rubriek_name(handle, section) == 0 ? 1 : 0;
}

int wap_lib_write_entities(const Point3& base, const EntityName& set, int32_t length,
                           const wchar_t* handle, const wchar_t* section, int32_t g) {
  // k serves both as the member's place in the set and as its key index, so the keys of a group
  // run 0..length-1.
  for (int32_t k = 0; k < length; ++k) write_member(set, k, base, handle, section, g);
  return 1;
}

int wap_lib_store_entry(const wchar_t* name, const wchar_t* handle) {
  EntityName ss;
  int32_t count = 0;
  // A cancelled or empty selection stores nothing and returns 0.
  if (zv_ssget(nullptr, nullptr, nullptr, nullptr, &ss, &count) != 0) return 0;
  ads_name set;
  zv_ename_to_ads(ss, set);
  acutPrintf(L"\n");
  wchar_t prompt[ZV_MB_MSG_LEN * 2];
  zv_get_message(prompt, kTexts, kMsgBasePoint, ZV_T_NONE, nullptr);
  Point3 base{};
  if (zv_getpoint(nullptr, prompt, &base, 0, nullptr, nullptr) != RTNORM) {
    // The selection is freed on both paths, before and after the groups are gathered from it.
    acedSSFree(set);
    return 0;
  }
  const std::vector<std::wstring> groups = bar_groups(ss, count);
  acedSSFree(set);
  if (groups.empty()) {
    zv_ads_message(ZV_MB_OK, kTexts, kMsgHead, ZV_T_NONE, nullptr, kMsgNoGroup, ZV_T_NONE, nullptr,
                   0, ZV_T_NONE, nullptr, 0);
    return 0;
  }
  // The entry is written into a working copy first and takes the place of
  // an entry of the same name only when complete.
  wchar_t section[WAP_LIB_NAME_LEN + 16];
  wap_lib_section(name, section, sizeof section / sizeof *section);
  const std::wstring work = std::wstring(ZV_INI_WORKCOPY_PREFIX) + section;
  // A working copy left from an earlier attempt is removed first, so no stale items mix into the
  // new entry.
  zv_del_ini_rubriek(handle, work.c_str());
  for (size_t g = 0; g < groups.size(); ++g) {
    EntityName members;
    int32_t n = 0;
    wchar_t gname[ZV_NAME_LEN];
    wcsncpy(gname, groups[g].c_str(), ZV_NAME_LEN - 1);
    gname[ZV_NAME_LEN - 1] = L'\0';
    // g is the group's index in the entry's keys; each group's members are read from the group
    // itself, not from the selection.
    if (zv_group_find(&members, &n, ZV_GROUP_NAMED, gname, nullptr) == 0 && n > 0) {
      wap_lib_write_entities(base, members, n, handle, work.c_str(), int32_t(g));
      ads_name m;
      zv_ename_to_ads(members, m);
      acedSSFree(m);
    }
    const std::wstring prefix = group_prefix(groups[g]);
    // A prefix is stored only when the group's name has one; on insert, a group without it is
    // drawn but not grouped.
    if (!prefix.empty())
      put_text(handle, work.c_str(), L"GroupPrefix" + std::to_wstring(g), prefix.c_str());
  }
  if (wap_lib_entry_exists(handle, name)) zv_del_ini_rubriek(handle, section);
  // When the rename fails, the working copy is removed and 0 reported.
  if (zv_rename_ini_rubriek(handle, work.c_str(), section) != 0) {
    zv_del_ini_rubriek(handle, work.c_str());
    return 0;
  }
  return 1;
}

int wap_lib_read_entities(const wchar_t* handle, const wchar_t* section, const Point3& p,
                          double angle, const wchar_t* type, int32_t g, int32_t k) {
  const wchar_t* h = handle;
  // Each known type is drawn from its own keys; an unknown type draws nothing and returns 0, while
  // 1 only says the type was known.
  if (wcscasecmp(type, L"LWPOLYLINE") == 0 || wcscasecmp(type, L"POLYLINE") == 0) {
    draw_polyline(h, section, p, angle, g, k);
  } else if (wcscasecmp(type, L"INSERT") == 0) {
    draw_insert(h, section, p, angle, g, k);
  } else if (wcscasecmp(type, L"CIRCLE") == 0) {
    Point3 c{};
    zv_get_ini(h, section, key(L"CirkelCenter:", g, k).c_str(), ZV_T_POINT3, &c);
    double radius = 0.0;
    zv_get_ini(h, section, key(L"CirkelStraal:", g, k).c_str(), ZV_T_REAL, &radius);
    const std::wstring layer = stored_layer(h, section, key(L"CirkelLaag:", g, k));
    zv_entmake_circle(placed(c, p, angle), radius, layer.c_str(), nullptr, ZV_SPACE_CURRENT_UCS);
  } else if (wcscasecmp(type, L"TEXT") == 0) {
    draw_text(h, section, p, angle, g, k);
  } else if (wcscasecmp(type, L"LINE") == 0) {
    Point3 ends[2] = {};
    zv_get_ini(h, section, key(L"LijnPunt:", g, k, 0).c_str(), ZV_T_POINT3, &ends[0]);
    zv_get_ini(h, section, key(L"LijnPunt:", g, k, 1).c_str(), ZV_T_POINT3, &ends[1]);
    ends[0] = placed(ends[0], p, angle);
    ends[1] = placed(ends[1], p, angle);
    const std::wstring layer = stored_layer(h, section, key(L"LijnLaag:", g, k));
    zv_entmake_line(ends, layer.c_str(), nullptr, ZV_SPACE_CURRENT_UCS);
  } else {
    return 0;
  }
  return 1;
}

int wap_lib_insert_entry(const wchar_t* name, const wchar_t* handle) {
  wchar_t prompt[ZV_MB_MSG_LEN * 2];
  acutPrintf(L"\n");
  zv_get_message(prompt, kTexts, kMsgInsertPoint, ZV_T_NONE, nullptr);
  Point3 p{};
  if (zv_getpoint(nullptr, prompt, &p, 0, nullptr, nullptr) != RTNORM) return 0;
  acutPrintf(L"\n");
  zv_get_message(prompt, kTexts, kMsgAngle, ZV_T_NONE, nullptr);
  double angle = 0.0;
  const int rc = zv_getangle(&p, prompt, &angle, nullptr);
  // Pressing Enter at the angle prompt means no turn; a cancel ends the insert with 0.
  if (rc == RTNONE) angle = 0.0;
  else if (rc != RTNORM) return 0;

  wchar_t section[WAP_LIB_NAME_LEN + 16];
  wap_lib_section(name, section, sizeof section / sizeof *section);
  // Object snap is saved and turned off for the drawing and restored once all groups are drawn.
  zv_osmode_save_off();
  // Groups are read from 0 until one has no "ItemType g-0" key.
  for (int32_t g = 0;; ++g) {
    EntityName before;
    // The last entity before drawing group g marks where the entities of this group begin.
    zv_entlast(&before);
    int32_t k = 0;
    for (;; ++k) {
      wchar_t type[ZV_NAME_LEN] = L"";
      if (zv_get_ini(handle, section, key(L"ItemType", g, k).c_str(), ZV_T_STRING, type) != 0) break;
      wap_lib_read_entities(handle, section, p, angle, type, g, k);
    }
    if (k == 0) break;
    wchar_t prefix[ZV_NAME_LEN] = L"";
    if (zv_get_ini(handle, section, (L"GroupPrefix" + std::to_wstring(g)).c_str(), ZV_T_STRING,
                   prefix) != 0 || !prefix[0])
      continue;
    EntityName made;
    // The entities made since before become one new group built from the stored prefix.
    if (zv_ss_since(before, &made) != 0) continue;
    zv_group_create(made, prefix, nullptr, nullptr);
    ads_name m;
    zv_ename_to_ads(made, m);
    acedSSFree(m);
  }
  zv_osmode_restore();
  return 1;
}

int qvwwaplib() {
  CAcModuleResourceOverride resources;
  CZvCommandScope scope;
  WapUnlockedLayers unlocked;
  WapProjFile file;
  // A result of 1 from opening the project file ends the command before the dialog is shown.
  if (wap_projdata_open(&file) == 1) {
    acedRetVoid();
    return 0;
  }
  CWapLib dlg;
  wcscpy(dlg.m_handle, file.handle);
  int32_t index = 0;
  // Index holds the dialog's list position from the previous run.
  zv_get_ini(file.handle, WAP_LIB_SECTION, L"Index", ZV_T_SHORT, &index);
  dlg.m_position = index;
  // After each store the dialog opens again so more can be stored; OK inserts the chosen entry and
  // ends, any other answer ends without inserting.
  for (;;) {
    const INT_PTR answer = dlg.DoModal();
    if (answer == IDOK) {
      wap_lib_insert_entry(dlg.m_name, file.handle);
      break;
    }
    if (answer != IDC_WAPLIB_STORE) break;
    if (wap_lib_store_entry(dlg.m_name, file.handle) == 1) {
      // After a successful store the list position moves to the entry just stored.
      const int32_t at = entry_position(file.handle, dlg.m_name);
      if (at >= 0) dlg.m_position = at;
    }
  }
  index = dlg.m_position;
  // The final position is saved as Index for the next run before the file is closed.
  zv_set_ini(file.handle, WAP_LIB_SECTION, L"Index", ZV_T_SHORT, &index);
  wap_projdata_close(&file, 1);
  acedRetVoid();
  return 0;
}
