// What the coordinate-system sweep shares: running one command's script in
// cadhost once in the world system and once under each of several user
// systems (moved only, turned into every quadrant and onto the axes, one
// made from three points), reading the saved drawings back and comparing
// each with the world run's up to that system's move and turn.
//
// A command that reads its points in the user system, as the host's own
// commands do, draws under a moved and turned system exactly the world
// drawing moved and turned: every point of an entity (world coordinates)
// is the world run's point carried by the transformation, every angle of a
// text, insert or arc is turned by the system's angle, and everything else
// (types, layers, texts, sizes, extended data other than points) is equal.
// Entities are paired in the order the drawing holds them. Each row runs
// under three of the systems (see systems_of), all of them with
// ARV_UCS_SWEEP=all.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <cwchar>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "arv_test_support.h"
#include "arx/adsdef.h"
#include "arx/dbads.h"
#include "platform/hostapi.h"

namespace ucssweep {

namespace fs = std::filesystem;

// One user system of the sweep: its origin, the direction of its X axis
// (cosine and sine of its turn against the world) and the script lines
// that make it current in cadhost from the world system.
struct Ucs {
  const char* name;
  double orgX, orgY;
  double c, s;
  const char* lines;
  double turn() const { return std::atan2(s, c); }
  double turn_deg() const { return turn() * 180 / M_PI; }

  // A world point carried into the system's place.
  void carry(const double in[3], double out[3]) const {
    out[0] = orgX + c * in[0] - s * in[1];
    out[1] = orgY + s * in[0] + c * in[1];
    out[2] = in[2];
  }
  // A direction or displacement turned only.
  void turn_vector(const double in[3], double out[3]) const {
    out[0] = c * in[0] - s * in[1];
    out[1] = s * in[0] + c * in[1];
    out[2] = in[2];
  }
  // The world point that carry takes to in.
  void back(const double in[3], double out[3]) const {
    const double x = in[0] - orgX, y = in[1] - orgY;
    out[0] = c * x + s * y;
    out[1] = -s * x + c * y;
    out[2] = in[2];
  }
};

// The systems every row runs under: moved only; turned into each quadrant
// and exactly onto the axes (90, 180 and -90 degrees, where a readable-side
// test meets its bounds); one made with the 3-point form (its X axis along
// (-1, 1), turned 135 degrees). The turns are whole degrees: a laying
// area keeps its main direction in the world in whole degrees by its
// stored format, so a UCS turned by a fraction of a degree turns its
// bars by that fraction's rounding.
inline const std::vector<Ucs>& systems() {
  static const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
  static const std::vector<Ucs> list = {
      {"moved", 1000, 500, 1, 0, "UCS\n1000,500\n\n"},
      {"turned30", 1000, 500, c30, s30, "UCS\n1000,500\n\nUCS\nZ\n30\n"},
      {"turned90", 1000, 500, std::cos(M_PI / 2), 1, "UCS\n1000,500\n\nUCS\nZ\n90\n"},
      {"threepoint", -2000, 3000, -std::sqrt(0.5), std::sqrt(0.5), "UCS\n3\n-2000,3000\n-2300,3300\n-2300,2700\n"},
      {"turned180", 1000, 500, -1, std::sin(M_PI), "UCS\n1000,500\n\nUCS\nZ\n180\n"},
      {"turned210", -500, 2000, -c30, -s30, "UCS\n-500,2000\n\nUCS\nZ\n210\n"},
      {"turnedminus90", 1000, 500, std::cos(-M_PI / 2), -1, "UCS\n1000,500\n\nUCS\nZ\n-90\n"},
      {"turned300", 300, -700, s30, -c30, "UCS\n300,-700\n\nUCS\nZ\n-60\n"},
  };
  return list;
}

// One item of an entity's data list, kept by value.
struct Item {
  int code = 0;
  AcdbValueKind kind = kArvNone;
  std::wstring text;          // strings
  double v[3] = {0, 0, 0};    // reals (v[0]) and points
  long long whole = 0;        // integers
};

// One entity: its type, handle (to name it in a message) and items.
struct Ent {
  std::wstring type, handle, owner;
  std::vector<Item> items;
};

// What a drawing holds for the comparison.
struct Drawing {
  std::vector<Ent> ents;               // model and paper space, with sub-entities
  std::vector<Ent> blocks;             // entities of block definitions, owner = block name
  std::set<std::wstring> layers;       // layer names
  std::vector<Ent> records;            // Xrecords of the named-object dictionary's dictionaries
};

inline std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
  return s;
}

inline Ent take(const resbuf* list) {
  Ent e;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    Item it;
    it.code = rb->restype;
    it.kind = acdbValueKind(rb->restype);
    switch (it.kind) {
      case kArvString:
        if (rb->resval.rstring) it.text = rb->resval.rstring;
        break;
      case kArvHandle:
        if (rb->resval.rstring) it.text = rb->resval.rstring;
        if (rb->restype == 5) e.handle = it.text;
        break;
      case kArvReal: it.v[0] = rb->resval.rreal; break;
      case kArvPoint:
        for (int k = 0; k < 3; ++k) it.v[k] = rb->resval.rpoint[k];
        break;
      case kArvShort: it.whole = rb->resval.rint; break;
      case kArvLong: it.whole = rb->resval.rlong; break;
      case kArvInt64: it.whole = rb->resval.mnInt64; break;
      default: break;
    }
    if (rb->restype == 0) e.type = it.text;
    e.items.push_back(it);
  }
  return e;
}

inline Ent take_entity(const ads_name n) {
  resbuf* app = acutBuildList(RTSTR, L"*", 0);
  resbuf* l = acdbEntGetX(n, app);
  acutRelRb(app);
  Ent e = take(l);
  acutRelRb(l);
  return e;
}

// Reads a saved drawing in the running host session.
inline Drawing read_drawing(const fs::path& file) {
  Drawing d;
  std::wstring err;
  if (!arv::host_open_drawing(file.string(), &err)) {
    ADD_FAILURE() << "cannot open " << file << ": " << narrow(err);
    return d;
  }
  ads_name n, next;
  for (int rc = acdbEntNext(nullptr, n); rc == RTNORM; rc = acdbEntNext(n, next), n[0] = next[0], n[1] = next[1])
    d.ents.push_back(take_entity(n));
  for (resbuf* b = acdbTblNext(L"BLOCK", 1); b; b = acdbTblNext(L"BLOCK", 0)) {
    std::wstring name;
    ads_name first = {0, 0};
    for (resbuf* rb = b; rb; rb = rb->rbnext) {
      if (rb->restype == 2) name = rb->resval.rstring;
      if (rb->restype == -2) first[0] = rb->resval.rlname[0], first[1] = rb->resval.rlname[1];
    }
    acutRelRb(b);
    for (int rc = first[0] || first[1] ? RTNORM : RTERROR; rc == RTNORM;) {
      Ent e = take_entity(first);
      e.owner = name;
      d.blocks.push_back(e);
      rc = acdbEntNext(first, next);
      first[0] = next[0], first[1] = next[1];
    }
  }
  for (resbuf* l = acdbTblNext(L"LAYER", 1); l; l = acdbTblNext(L"LAYER", 0)) {
    for (resbuf* rb = l; rb; rb = rb->rbnext)
      if (rb->restype == 2) d.layers.insert(rb->resval.rstring);
    acutRelRb(l);
  }
  ads_name nod;
  if (acdbNamedObjDict(nod) == RTNORM) {
    for (resbuf* entry = acdbDictNext(nod, 1); entry; entry = acdbDictNext(nod, 0)) {
      Ent dict = take(entry);
      ads_name sub = {0, 0};
      for (resbuf* rb = entry; rb; rb = rb->rbnext)
        if (rb->restype == -1) sub[0] = rb->resval.rlname[0], sub[1] = rb->resval.rlname[1];
      acutRelRb(entry);
      if (dict.type != L"DICTIONARY" || dict.handle.empty()) continue;
      for (resbuf* r = acdbDictNext(sub, 1); r; r = acdbDictNext(sub, 0)) {
        Ent rec = take(r);
        acutRelRb(r);
        if (rec.type == L"XRECORD") d.records.push_back(rec);
      }
    }
  }
  arv::host_close_drawing();
  return d;
}

// How an item of an entity of a type moves with the user system.
enum class Moves { Equal, Carried, Turned, Angle, Skip };

inline Moves how(const std::wstring& type, int code, AcdbValueKind kind) {
  if (kind == kArvName || kind == kArvHandle || code == 102) return Moves::Skip;
  if (kind == kArvPoint) {
    if (code == 210 || code == 1013) return code == 1013 ? Moves::Turned : Moves::Equal;
    if (code == 1012) return Moves::Turned;
    if (code == 211 || code == 212 || code == 213) return Moves::Turned;
    if (code == 11 && (type == L"MTEXT" || type == L"ELLIPSE" || type == L"XLINE" || type == L"RAY"))
      return Moves::Turned;
    if (code == 10 && type == L"POLYLINE") return Moves::Equal;  // its elevation only
    if ((code >= 10 && code <= 18) || code == 1010 || code == 1011) return Moves::Carried;
    return Moves::Equal;
  }
  if (kind == kArvReal) {
    if (code == 50 && (type == L"TEXT" || type == L"ATTRIB" || type == L"ATTDEF" || type == L"INSERT" ||
                       type == L"MTEXT" || type == L"SHAPE" || type == L"ARC" || type == L"DIMENSION"))
      return Moves::Angle;
    if (code == 51 && type == L"ARC") return Moves::Angle;
    if ((code == 52 || code == 53) && type == L"HATCH") return Moves::Angle;
    if (code >= 43 && code <= 46 && type == L"HATCH") return Moves::Skip;  // pattern line origins
  }
  return Moves::Equal;
}

inline bool near_angle(double a, double b) {
  double d = std::fmod(b - a, 2 * M_PI);
  if (d > M_PI) d -= 2 * M_PI;
  if (d < -M_PI) d += 2 * M_PI;
  return std::fabs(d) < 1e-6;
}

// The differences of one entity pair (world, user), one line each.
inline void compare_ent(const Ucs& sys, const Ent& w, const Ent& u, bool carry_points, std::vector<std::string>& out) {
  const std::string at = narrow(w.type) + " " + narrow(w.handle) + "/" + narrow(u.handle) +
                         (w.owner.empty() ? "" : " in block " + narrow(w.owner));
  if (w.type != u.type) {
    out.push_back(at + ": type " + narrow(u.type) + " under the UCS");
    return;
  }
  // Items paired in order among those that are compared.
  std::vector<const Item*> a, b;
  for (const Item& i : w.items)
    if (how(w.type, i.code, i.kind) != Moves::Skip) a.push_back(&i);
  for (const Item& i : u.items)
    if (how(u.type, i.code, i.kind) != Moves::Skip) b.push_back(&i);
  if (a.size() != b.size()) {
    out.push_back(at + ": " + std::to_string(a.size()) + " items in the world, " + std::to_string(b.size()) +
                  " under the UCS");
    return;
  }
  for (size_t k = 0; k < a.size(); ++k) {
    const Item &x = *a[k], &y = *b[k];
    std::ostringstream why;
    if (x.code != y.code) {
      why << "group " << x.code << " against " << y.code;
    } else {
      Moves m = how(w.type, x.code, x.kind);
      // An angle that stays is still the same angle a full turn on.
      const bool angle = m == Moves::Angle;
      if (!carry_points && (m == Moves::Carried || m == Moves::Turned || m == Moves::Angle))
        m = Moves::Equal;
      switch (x.kind) {
        case kArvString:
          if (x.text != y.text) why << "\"" << narrow(x.text) << "\" against \"" << narrow(y.text) << "\"";
          break;
        case kArvReal:
          if (angle ? !near_angle(x.v[0] + (m == Moves::Angle ? sys.turn() : 0), y.v[0])
                    : std::fabs(x.v[0] - y.v[0]) > 1e-6 * std::max(1.0, std::fabs(x.v[0])))
            why << x.v[0] << " against " << y.v[0] << (angle ? " (an angle)" : "");
          break;
        case kArvPoint: {
          double want[3] = {x.v[0], x.v[1], x.v[2]};
          if (m == Moves::Carried) sys.carry(x.v, want);
          if (m == Moves::Turned) sys.turn_vector(x.v, want);
          bool same = true;
          for (int i = 0; i < 3; ++i) same = same && std::fabs(want[i] - y.v[i]) < 1e-4;
          // An unused alignment point stays at 0,0,0 in both runs.
          bool unused = x.v[0] == y.v[0] && x.v[1] == y.v[1] && x.v[0] == 0 && x.v[1] == 0;
          if (!same && !unused)
            why << "(" << x.v[0] << "," << x.v[1] << "," << x.v[2] << ") should be (" << want[0] << "," << want[1]
                << "," << want[2] << "), is (" << y.v[0] << "," << y.v[1] << "," << y.v[2] << ")";
          break;
        }
        case kArvShort:
        case kArvLong:
        case kArvInt64:
          if (x.whole != y.whole) why << x.whole << " against " << y.whole;
          break;
        default:
          break;
      }
    }
    if (!why.str().empty()) out.push_back(at + ": group " + std::to_string(x.code) + " " + why.str());
  }
}

// The insert that carries the drafting module's drawing record: it stands
// at the world origin whatever the UCS, as a record and not a drawing.
inline bool carrier(const Ent& e) {
  if (e.type != L"INSERT") return false;
  for (const Item& i : e.items)
    if (i.code == 2) return i.text == L"QVARELAS";
  return false;
}

// The block an insert shows, "" for another entity.
inline std::wstring insert_block(const Ent& e) {
  if (e.type != L"INSERT") return L"";
  for (const Item& i : e.items)
    if (i.code == 2) return i.text;
  return L"";
}

// fixed: how many entities at the start of each list stand where the row's
// set-up drew them in the world in both runs. worldBlocks: block names
// (separated by commas) whose inserts, with their attributes, stand at a
// fixed place of the world by design.
inline void compare_list(const Ucs& sys, const char* what, const std::vector<Ent>& w, const std::vector<Ent>& u,
                         bool carry_points, std::vector<std::string>& out, size_t fixed = 0,
                         const char* worldBlocks = nullptr) {
  if (w.size() != u.size()) {
    std::string tw, tu;
    for (const Ent& e : w) tw += " " + narrow(e.type);
    for (const Ent& e : u) tu += " " + narrow(e.type);
    out.push_back(std::string(what) + ": " + std::to_string(w.size()) + " in the world (" + tw + " ), " +
                  std::to_string(u.size()) + " under the UCS (" + tu + " )");
    return;
  }
  const std::string blocks = std::string(",") + (worldBlocks ? worldBlocks : "") + ",";
  bool inWorldInsert = false;
  for (size_t i = 0; i < w.size(); ++i) {
    if (w[i].type != L"ATTRIB" && w[i].type != L"SEQEND")
      inWorldInsert = w[i].type == L"INSERT" && blocks.find("," + narrow(insert_block(w[i])) + ",") != std::string::npos;
    compare_ent(sys, w[i], u[i], carry_points && !carrier(w[i]) && i >= fixed && !inWorldInsert, out);
  }
}

// Every difference between the world run's drawing and the user-system
// run's, one line each; empty when they are the same up to the move and
// turn. Named blocks are drawn in their own system and compared as they
// stand; anonymous ones (dimension pictures) hold world geometry.
// A row's set-up, drawn in the world in both runs, is the drawing `setup`
// (empty without one): its entities, anonymous blocks and records stay
// where they are.
inline std::vector<std::string> compare(const Ucs& sys, const Drawing& w, const Drawing& u, const Drawing& setup = {},
                                        const char* worldBlocks = nullptr) {
  std::vector<std::string> out;
  // A set-up that only drew what went into blocks ends with the drafting
  // module's record carrier, made when it was saved; in the runs the
  // carrier comes after the row's entities.
  size_t fixed = setup.ents.size();
  if (fixed && carrier(setup.ents.back())) --fixed;
  compare_list(sys, "entities", w.ents, u.ents, true, out, fixed, worldBlocks);
  std::vector<Ent> wn, un, wa, ua;
  size_t fixedAnonymous = 0;
  for (const Ent& e : setup.blocks) fixedAnonymous += e.owner.rfind(L"*", 0) == 0;
  for (const Ent& e : w.blocks) (e.owner.rfind(L"*", 0) == 0 ? wa : wn).push_back(e);
  for (const Ent& e : u.blocks) (e.owner.rfind(L"*", 0) == 0 ? ua : un).push_back(e);
  compare_list(sys, "block entities", wn, un, false, out);
  compare_list(sys, "anonymous block entities", wa, ua, true, out, fixedAnonymous);
  if (w.layers != u.layers) {
    std::string a, b;
    for (const auto& l : w.layers) a += " " + narrow(l);
    for (const auto& l : u.layers) b += " " + narrow(l);
    out.push_back("layers:" + a + " against" + b);
  }
  compare_list(sys, "records", w.records, u.records, true, out, setup.records.size());
  return out;
}

// One row of the sweep: a command of a module, the script that runs it
// (inputs as given in the user system; entities it needs are drawn by the
// script first), and the least number of entities the world drawing must
// hold, so that a command that ended early does not pass unseen. A row with
// a reason is not run: its command works in world coordinates (or on the
// view only) by design. A row with an open difference is not run either:
// the difference is known and not mended yet.
struct Row {
  const char* name;     // the command
  const char* module;   // "GILDRUM" or "BEWEX"
  const char* script;
  int atLeast;
  const char* worldReason = nullptr;
  const char* open = nullptr;
  // Drawn in the world system in both runs before the UCS is set: what the
  // command works on, when drawing it is not part of what the row compares.
  const char* setup = "";
  // A file the command writes into the run's folder (a legend, a report;
  // "transcript.txt" for what the user is shown) that must read the same in
  // every run, from the first mention of the row's command on; or a folder
  // of files (production files) whose names and texts must be the same.
  const char* sameFile = nullptr;
  // Attribute tags (separated by commas) whose text is a direction in
  // degrees measured in the world by design: under the UCS it is the world
  // run's turned by the UCS's angle.
  const char* worldAngleTags = nullptr;
  // Blocks (separated by commas) whose inserts stand at a fixed place of
  // the world by design, as a table placed from the settings: they and
  // their attributes are compared as they stand.
  const char* worldBlocks = nullptr;
  // An extended-data real that holds a direction (radians) measured in the
  // world by design, as "APP:n": the n-th real (group 1040, from 1) after
  // the application name APP. Under the UCS it is the world run's turned.
  const char* worldAngleXData = nullptr;
  // An extended-data application whose LINEs run across the view from
  // wall to wall of a box on the world axes by design (construction
  // lines): each is compared as the endless line it lies on.
  const char* endlessLinesApp = nullptr;
  // A drawing of the source tree (as "examples/drawings/X.dxf") that every
  // run opens, a copy in its own folder; "" for a new drawing.
  const char* openDrawing = "";
};

// The tag of an attribute, "" for another entity.
inline std::wstring attribute_tag(const Ent& e) {
  if (e.type != L"ATTRIB") return L"";
  for (const Item& i : e.items)
    if (i.code == 2) return i.text;
  return L"";
}

// The n-th 1040 after the application name app in an entity's items,
// null when absent.
template <class E, class I>
I* xdata_real(E& e, const std::wstring& app, int n) {
  bool in = false;
  for (I& i : e.items) {
    if (i.code == 1001) in = i.text == app;
    else if (in && i.code == 1040 && --n == 0) return &i;
  }
  return nullptr;
}

// Where an extended-data real that holds a world direction (row field
// worldAngleXData) is the world run's turned by the UCS's angle, the world
// run's value takes the UCS run's; any other value stays and is reported.
inline void accept_world_xdata_angles(const Ucs& sys, Drawing& w, const Drawing& u, const char* field) {
  if (!field || w.ents.size() != u.ents.size()) return;
  const std::string s = field;
  const size_t colon = s.find(':');
  if (colon == std::string::npos) return;
  const std::wstring app(s.begin(), s.begin() + colon);
  const int n = std::atoi(s.c_str() + colon + 1);
  for (size_t k = 0; k < w.ents.size(); ++k) {
    Item* a = xdata_real<Ent, Item>(w.ents[k], app, n);
    const Item* b = xdata_real<const Ent, const Item>(u.ents[k], app, n);
    if (a && b && near_angle(a->v[0] + sys.turn(), b->v[0])) a->v[0] = b->v[0];
  }
}

// Where a paired attribute of a world-angle tag holds the world run's
// direction turned by the UCS's angle, the world run's text takes the UCS
// run's, so that the comparison passes it; any other value stays and is
// reported.
inline void accept_world_angles(const Ucs& sys, Drawing& w, const Drawing& u, const char* tags) {
  if (!tags || w.ents.size() != u.ents.size()) return;
  const std::string list = std::string(",") + tags + ",";
  for (size_t k = 0; k < w.ents.size(); ++k) {
    const std::wstring tag = attribute_tag(w.ents[k]);
    if (tag.empty() || tag != attribute_tag(u.ents[k]) || list.find("," + narrow(tag) + ",") == std::string::npos)
      continue;
    Item* a = nullptr;
    const Item* b = nullptr;
    for (Item& i : w.ents[k].items)
      if (i.code == 1) a = &i;
    for (const Item& i : u.ents[k].items)
      if (i.code == 1) b = &i;
    if (!a || !b) continue;
    wchar_t *endA = nullptr, *endB = nullptr;
    const double x = std::wcstod(a->text.c_str(), &endA), y = std::wcstod(b->text.c_str(), &endB);
    if (endA == a->text.c_str() || endB == b->text.c_str()) continue;
    double d = std::fmod(y - x - sys.turn_deg(), 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    if (std::fabs(d) <= 0.5) a->text = b->text;  // the texts are rounded to whole degrees
  }
}

using arvtest::env;
using arvtest::slurp;

// Whether the entity carries extended data of the application.
inline bool has_app(const Ent& e, const std::wstring& app) {
  for (const Item& i : e.items)
    if (i.code == 1001 && i.text == app) return true;
  return false;
}

// Where a paired LINE of the endless-lines application (row field
// endlessLinesApp) lies under the system on the world run's line carried
// there, the world run's end points take the UCS run's carried back, so
// that the comparison passes it; any other line stays and is reported.
inline void accept_endless_lines(const Ucs& sys, Drawing& w, const Drawing& u, const char* app) {
  if (!app || w.ents.size() != u.ents.size()) return;
  const std::wstring name(app, app + std::strlen(app));
  for (size_t k = 0; k < w.ents.size(); ++k) {
    Ent& a = w.ents[k];
    const Ent& b = u.ents[k];
    if (a.type != L"LINE" || b.type != L"LINE" || !has_app(a, name) || !has_app(b, name)) continue;
    Item *a0 = nullptr, *a1 = nullptr;
    const Item *b0 = nullptr, *b1 = nullptr;
    for (Item& i : a.items) {
      if (i.code == 10) a0 = &i;
      if (i.code == 11) a1 = &i;
    }
    for (const Item& i : b.items) {
      if (i.code == 10) b0 = &i;
      if (i.code == 11) b1 = &i;
    }
    if (!a0 || !a1 || !b0 || !b1) continue;
    double p[3], q[3];
    sys.carry(a0->v, p);
    sys.carry(a1->v, q);
    const double dx = q[0] - p[0], dy = q[1] - p[1], len = std::hypot(dx, dy);
    if (len < 1e-9) continue;
    // Both ends of the UCS run's line within reach of the carried line.
    bool on = true;
    for (const Item* e : {b0, b1}) on = on && std::fabs((e->v[0] - p[0]) * dy - (e->v[1] - p[1]) * dx) / len < 1e-4;
    if (!on) continue;
    sys.back(b0->v, a0->v);
    sys.back(b1->v, a1->v);
  }
}

// The differences of two runs on a drawing that was opened as it stands in
// the world (row field openDrawing): what is drawn on its areas stays
// where it is under any UCS, only texts turn to read in the UCS. The
// entities must be of the same types in the same order and every LINE the
// same, untransformed.
inline std::vector<std::string> compare_in_place(const Drawing& w, const Drawing& u) {
  std::vector<std::string> out;
  if (w.ents.size() != u.ents.size()) {
    out.push_back("entities: " + std::to_string(w.ents.size()) + " in the world, " + std::to_string(u.ents.size()) +
                  " under the UCS");
    return out;
  }
  static const Ucs world{"world", 0, 0, 1, 0, ""};
  for (size_t i = 0; i < w.ents.size(); ++i) {
    if (w.ents[i].type != u.ents[i].type)
      out.push_back(narrow(w.ents[i].handle) + ": " + narrow(w.ents[i].type) + " in the world, " +
                    narrow(u.ents[i].type) + " under the UCS");
    else if (w.ents[i].type == L"LINE")
      compare_ent(world, w.ents[i], u.ents[i], false, out);
  }
  if (w.layers != u.layers) out.push_back("layers differ");
  return out;
}

// The run folders of a row: wcs for the world run, and one per system of
// the same length (a text that names the drawing's file differs by that
// folder alone): uc0, uc1 ...
inline std::string ucs_folder(size_t k) { return "uc" + std::to_string(k); }

// The world run's folder name in texts read as system k's (see
// ucs_folder).
inline void same_folder(Drawing& d, size_t k) {
  const std::string f = ucs_folder(k);
  std::wstring lower(f.begin(), f.end()), upper = lower;
  for (wchar_t& c : upper) c = std::towupper(c);
  auto swap = [&](std::vector<Ent>& list) {
    for (Ent& e : list)
      for (Item& i : e.items) {
        size_t at = i.text.find(L"\\WCS\\");
        if (at != std::wstring::npos) i.text.replace(at + 1, 3, upper);
        at = i.text.find(L"\\wcs\\");
        if (at != std::wstring::npos) i.text.replace(at + 1, 3, lower);
      }
  };
  swap(d.ents);
  swap(d.blocks);
}

// Runs a row's script in cadhost in dir, in a copy of the installation of
// its own, under user system sys (the world without one); the saved
// drawing is dir/out.dxf. The shell's result.
inline int run_row(const fs::path& dir, const Row& row, const Ucs* sys, bool setupOnly = false) {
  fs::create_directories(dir);
  // The installation's files copied (a command writes settings beside
  // them), the modules hard-linked: the module finds its folder by the path
  // it was loaded from, which must lie in the copy.
  const fs::path app = dir / "Arvelon", from = env("ARV_APPDIR");
  fs::create_directories(app / "x64");
  for (const auto& f : fs::directory_iterator(from))
    if (f.is_regular_file()) fs::copy_file(f.path(), app / f.path().filename());
    else if (f.is_directory() && f.path().filename() != "x64")
      fs::copy(f.path(), app / f.path().filename(), fs::copy_options::recursive);
  for (const auto& f : fs::directory_iterator(from / "x64"))
    if (f.is_regular_file()) {
      std::error_code ec;
      if (f.path().extension() == ".ARX") fs::create_hard_link(f.path(), app / "x64" / f.path().filename(), ec);
      if (f.path().extension() != ".ARX" || ec) fs::copy_file(f.path(), app / "x64" / f.path().filename());
    }
  if (*row.openDrawing) fs::copy_file(fs::path(env("ARV_SOURCE")) / row.openDrawing, dir / "in.dxf");
  std::ofstream(dir / "test.scr") << row.setup << (sys ? sys->lines : "") << (setupOnly ? "" : row.script);
  const bool drafting = std::string(row.module) == "GILDRUM";
  return arvtest::run_cadhost(dir,
                              "--module '" + (app / "x64" / (std::string(row.module) + ".ARX")).string() + "'" +
                                  (drafting ? " --app-drive C" : "") + (*row.openDrawing ? " --open in.dxf" : "") +
                                  " --clock '2026-12-14 10:00' --script test.scr --save out.dxf --transcript transcript.txt",
                              "stdout.txt", "ZVS=JAN ARV_APPDIR='" + app.string() + "'");
}

// The systems a row runs under (indexes into systems()). Each row takes
// three, in turn down its table (the row at index i: i, i+3 and i+6,
// modulo the number of systems), so that every system meets every kind of
// command of the table and a row costs five runs instead of ten;
// ARV_UCS_SWEEP=all runs every row under every system.
inline std::vector<size_t> every_system() {
  std::vector<size_t> out;
  for (size_t k = 0; k < systems().size(); ++k) out.push_back(k);
  return out;
}
inline std::vector<size_t> systems_of(size_t rowIndex) {
  if (env("ARV_UCS_SWEEP") == "all") return every_system();
  const size_t n = systems().size();
  std::vector<size_t> out;
  for (size_t step : {0, 3, 6}) out.push_back((rowIndex + step) % n);
  std::sort(out.begin(), out.end());
  return out;
}

// A system the row did not run under.
inline constexpr int kNotRun = -1000;

// Runs a row in the world and under the systems `which` (indexes into
// systems()), one after the other, in base/wcs and base/uc<k> (and its set-up alone in
// base/setup); the shell results, the world run's first, then one per
// system of the sweep (kNotRun for those the row does not take).
inline std::vector<int> run_all(const fs::path& base, const Row& row, const std::vector<size_t>& which) {
  if (*row.setup) run_row(base / "setup", row, nullptr, true);
  std::vector<int> results{run_row(base / "wcs", row, nullptr)};
  results.resize(systems().size() + 1, kNotRun);
  for (size_t k : which) results[k + 1] = run_row(base / ucs_folder(k), row, &systems()[k]);
  return results;
}

// The text of a file the row compares, from the first mention of the
// row's command on; a folder is read as its files' names and texts in name
// order.
inline std::string compared_text(const fs::path& p, const std::string& command) {
  std::string text;
  if (fs::is_directory(p)) {
    std::vector<fs::path> files;
    for (const auto& f : fs::directory_iterator(p))
      if (f.is_regular_file()) files.push_back(f.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) text += "== " + f.filename().string() + "\n" + slurp(f);
    return text;
  }
  text = slurp(p);
  const size_t at = text.find(command);
  return at == std::string::npos ? text : text.substr(at);
}

// The differences of a row's runs (or why they failed), each line led by
// the system it was found under, the drawings read in the running host
// session. The folders stay for a look when something differs.
inline std::vector<std::string> compare_runs(const fs::path& base, const Row& row, const std::vector<int>& results) {
  const fs::path wd = base / "wcs";
  std::vector<std::string> out;
  if (results.empty() || results[0] != 0) {
    out.push_back("world run failed: " + slurp(wd / "stdout.txt"));
    return out;
  }
  const Drawing world = read_drawing(wd / "out.dxf");
  const Drawing setup = *row.setup ? read_drawing(base / "setup" / "out.dxf") : Drawing{};
  if (static_cast<int>(world.ents.size()) < row.atLeast)
    out.push_back("the world run drew " + std::to_string(world.ents.size()) + " entities, fewer than " +
                  std::to_string(row.atLeast));
  const std::string command = std::string(row.name).substr(0, std::string(row.name).find('_'));
  const std::string worldFile = row.sameFile ? compared_text(wd / row.sameFile, command) : "";
  if (row.sameFile && worldFile.empty()) out.push_back(std::string(row.sameFile) + " was not written in the world run");
  for (size_t k = 0; k < systems().size() && k + 1 < results.size(); ++k) {
    const Ucs& sys = systems()[k];
    const fs::path ud = base / ucs_folder(k);
    const std::string under = std::string(sys.name) + ": ";
    if (results[k + 1] == kNotRun) continue;
    if (results[k + 1] != 0) {
      out.push_back(under + "run failed: " + slurp(ud / "stdout.txt"));
      continue;
    }
    Drawing w = world;
    const Drawing u = read_drawing(ud / "out.dxf");
    same_folder(w, k);
    accept_world_angles(sys, w, u, row.worldAngleTags);
    accept_world_xdata_angles(sys, w, u, row.worldAngleXData);
    accept_endless_lines(sys, w, u, row.endlessLinesApp);
    const std::vector<std::string> diffs = *row.openDrawing ? compare_in_place(w, u) : compare(sys, w, u, setup, row.worldBlocks);
    for (const std::string& d : diffs) out.push_back(under + d);
    if (row.sameFile && !worldFile.empty()) {
      const std::string& a = worldFile;
      const std::string b = compared_text(ud / row.sameFile, command);
      if (a != b) {
        size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        // The differing line, from its start (which both texts share).
        const size_t back = at == 0 ? std::string::npos : a.rfind('\n', at - 1);
        const size_t from = back == std::string::npos ? 0 : back + 1;
        out.push_back(under + row.sameFile + " differs: \"" + a.substr(from, a.find('\n', at) - from) +
                      "\" in the world, \"" + b.substr(from, b.find('\n', at) - from) + "\" under the UCS");
      }
    }
  }
  return out;
}

// The test of a row in a table: its name ends in the row's.
inline constexpr const char kTestName[] = "SameDrawingUnderEachUcs";

// The rows' cadhost runs, started together for every row the test run
// takes (a few at a time: ARV_JOBS, else 3), so that the sanitized
// processes do not run one after the other; each test waits for its own.
class Runs {
 public:
  static Runs& get(const std::vector<Row>& rows) {
    static Runs runs(rows);
    return runs;
  }
  std::vector<int> wait(const Row& row, fs::path& base) {
    const std::string name = row.name;
    std::unique_lock<std::mutex> lock(mutex_);
    bool queued = false;
    for (const Row* r : queue_) queued = queued || name == r->name;
    if (!queued) {
      lock.unlock();
      char tmpl[] = "/tmp/ucs_sweep_XXXXXX";
      base = mkdtemp(tmpl);
      return run_all(base, row, systems_of(index_of(row)));
    }
    done_.wait(lock, [&] { return results_.count(name) > 0; });
    base = bases_[name];
    return results_[name];
  }
  ~Runs() {
    for (std::thread& t : workers_) t.join();
  }

 private:
  explicit Runs(const std::vector<Row>& rows) : rows_(rows) {
    const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    for (int i = 0; suite && i < suite->total_test_count(); ++i) {
      const ::testing::TestInfo* info = suite->GetTestInfo(i);
      for (const Row& row : rows)
        if (info->should_run() && !row.worldReason && !row.open &&
            std::string(info->name()) == std::string(kTestName) + "/" + row.name)
          queue_.push_back(&row);
    }
    int jobs = std::atoi(env("ARV_JOBS").c_str());
    if (jobs < 1) jobs = 3;
    for (int i = 0; i < jobs; ++i) workers_.emplace_back([this] { work(); });
  }
  void work() {
    for (;;) {
      const Row* row = nullptr;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (next_ >= queue_.size()) return;
        row = queue_[next_++];
      }
      char tmpl[] = "/tmp/ucs_sweep_XXXXXX";
      const fs::path base = mkdtemp(tmpl);
      std::vector<int> r = run_all(base, *row, systems_of(index_of(*row)));
      std::lock_guard<std::mutex> lock(mutex_);
      bases_[row->name] = base;
      results_[row->name] = r;
      done_.notify_all();
    }
  }
  // The row's place in its table (the test's parameter is a copy).
  size_t index_of(const Row& row) const {
    for (size_t i = 0; i < rows_.size(); ++i)
      if (std::strcmp(rows_[i].name, row.name) == 0) return i;
    return 0;
  }
  const std::vector<Row>& rows_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<const Row*> queue_;
  size_t next_ = 0;
  std::map<std::string, std::vector<int>> results_;
  std::map<std::string, fs::path> bases_;
  std::vector<std::thread> workers_;
};

// One row of a table: skipped with its reason, or run (with the table's
// other rows, a few at a time) and compared.
inline void sweep_row(const Row& row, const std::vector<Row>& rows) {
  if (row.worldReason) GTEST_SKIP() << "works in world coordinates by design: " << row.worldReason;
  if (row.open) GTEST_SKIP() << "open difference: " << row.open;
  fs::path base;
  const std::vector<int> results = Runs::get(rows).wait(row, base);
  std::vector<std::string> diffs = compare_runs(base, row, results);
  std::string all;
  for (size_t i = 0; i < diffs.size() && i < 40; ++i) all += "\n  " + diffs[i];
  EXPECT_TRUE(diffs.empty()) << row.name << " (" << diffs.size() << " differences, runs in " << base << "):" << all;
  if (diffs.empty()) {
    std::error_code ec;
    fs::remove_all(base, ec);
  }
}

}  // namespace ucssweep
