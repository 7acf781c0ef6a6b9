// What the coordinate-system sweep shares: running one command's script in
// cadhost once in the world system and once under a moved and turned user
// system, reading both saved drawings back and comparing them up to that
// move and turn.
//
// A command that reads its points in the user system, as the host's own
// commands do, draws under the moved and turned system exactly the world
// drawing moved and turned: every point of an entity (world coordinates)
// is the world run's point carried by the transformation, every angle of a
// text, insert or arc is turned by the system's angle, and everything else
// (types, layers, texts, sizes, extended data other than points) is equal.
// Entities are paired in the order the drawing holds them.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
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

// The user system of the second run: origin 1000,500, turned 30 degrees.
constexpr double kOrgX = 1000, kOrgY = 500, kTurnDeg = 30;
constexpr double kTurn = kTurnDeg * M_PI / 180;
// The script lines that make it current in cadhost.
inline const char* ucs_lines() { return "UCS\n1000,500\n\nUCS\nZ\n30\n"; }

// A world point carried into the moved and turned system's place.
inline void carry(const double in[3], double out[3]) {
  const double c = std::cos(kTurn), s = std::sin(kTurn);
  out[0] = kOrgX + c * in[0] - s * in[1];
  out[1] = kOrgY + s * in[0] + c * in[1];
  out[2] = in[2];
}
// A direction or displacement turned only.
inline void turn(const double in[3], double out[3]) {
  const double c = std::cos(kTurn), s = std::sin(kTurn);
  out[0] = c * in[0] - s * in[1];
  out[1] = s * in[0] + c * in[1];
  out[2] = in[2];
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
inline void compare_ent(const Ent& w, const Ent& u, bool carry_points, std::vector<std::string>& out) {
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
          if (angle ? !near_angle(x.v[0] + (m == Moves::Angle ? kTurn : 0), y.v[0])
                    : std::fabs(x.v[0] - y.v[0]) > 1e-6 * std::max(1.0, std::fabs(x.v[0])))
            why << x.v[0] << " against " << y.v[0] << (angle ? " (an angle)" : "");
          break;
        case kArvPoint: {
          double want[3] = {x.v[0], x.v[1], x.v[2]};
          if (m == Moves::Carried) carry(x.v, want);
          if (m == Moves::Turned) turn(x.v, want);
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
inline void compare_list(const char* what, const std::vector<Ent>& w, const std::vector<Ent>& u,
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
    compare_ent(w[i], u[i], carry_points && !carrier(w[i]) && i >= fixed && !inWorldInsert, out);
  }
}

// Every difference between the world run's drawing and the user-system
// run's, one line each; empty when they are the same up to the move and
// turn. Named blocks are drawn in their own system and compared as they
// stand; anonymous ones (dimension pictures) hold world geometry.
// A row's set-up, drawn in the world in both runs, is the drawing `setup`
// (empty without one): its entities, anonymous blocks and records stay
// where they are.
inline std::vector<std::string> compare(const Drawing& w, const Drawing& u, const Drawing& setup = {},
                                        const char* worldBlocks = nullptr) {
  std::vector<std::string> out;
  // A set-up that only drew what went into blocks ends with the drafting
  // module's record carrier, made when it was saved; in the runs the
  // carrier comes after the row's entities.
  size_t fixed = setup.ents.size();
  if (fixed && carrier(setup.ents.back())) --fixed;
  compare_list("entities", w.ents, u.ents, true, out, fixed, worldBlocks);
  std::vector<Ent> wn, un, wa, ua;
  size_t fixedAnonymous = 0;
  for (const Ent& e : setup.blocks) fixedAnonymous += e.owner.rfind(L"*", 0) == 0;
  for (const Ent& e : w.blocks) (e.owner.rfind(L"*", 0) == 0 ? wa : wn).push_back(e);
  for (const Ent& e : u.blocks) (e.owner.rfind(L"*", 0) == 0 ? ua : un).push_back(e);
  compare_list("block entities", wn, un, false, out);
  compare_list("anonymous block entities", wa, ua, true, out, fixedAnonymous);
  if (w.layers != u.layers) {
    std::string a, b;
    for (const auto& l : w.layers) a += " " + narrow(l);
    for (const auto& l : u.layers) b += " " + narrow(l);
    out.push_back("layers:" + a + " against" + b);
  }
  compare_list("records", w.records, u.records, true, out, setup.records.size());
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
  // both runs, from the first mention of the row's command on.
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
inline void accept_world_xdata_angles(Drawing& w, const Drawing& u, const char* field) {
  if (!field || w.ents.size() != u.ents.size()) return;
  const std::string s = field;
  const size_t colon = s.find(':');
  if (colon == std::string::npos) return;
  const std::wstring app(s.begin(), s.begin() + colon);
  const int n = std::atoi(s.c_str() + colon + 1);
  for (size_t k = 0; k < w.ents.size(); ++k) {
    Item* a = xdata_real<Ent, Item>(w.ents[k], app, n);
    const Item* b = xdata_real<const Ent, const Item>(u.ents[k], app, n);
    if (a && b && near_angle(a->v[0] + kTurn, b->v[0])) a->v[0] = b->v[0];
  }
}

// Where a paired attribute of a world-angle tag holds the world run's
// direction turned by the UCS's angle, the world run's text takes the UCS
// run's, so that the comparison passes it; any other value stays and is
// reported.
inline void accept_world_angles(Drawing& w, const Drawing& u, const char* tags) {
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
    double d = std::fmod(y - x - kTurnDeg, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    if (std::fabs(d) <= 0.5) a->text = b->text;  // the texts are rounded to whole degrees
  }
}

// The runs lie in folders of their own, wcs and ucs (names of one length,
// so that a text's width does not tell them apart): a text that names the
// drawing's file (a sheet's drawing name) differs by that folder alone, so
// the world run's folder name is read as the UCS run's.
inline void same_folder(Drawing& d) {
  auto swap = [](std::vector<Ent>& list) {
    for (Ent& e : list)
      for (Item& i : e.items)
        for (const wchar_t* from : {L"\\WCS\\", L"\\wcs\\"}) {
          const size_t at = i.text.find(from);
          if (at != std::wstring::npos) i.text.replace(at, 5, from[1] == L'W' ? L"\\UCS\\" : L"\\ucs\\");
        }
  };
  swap(d.ents);
  swap(d.blocks);
}

using arvtest::env;
using arvtest::slurp;

// Runs a row's script in cadhost in dir, in a copy of the installation of
// its own, under the moved and turned system when ucs is set; the saved
// drawing is dir/out.dxf. The shell's result.
inline int run_row(const fs::path& dir, const Row& row, bool ucs, bool setupOnly = false) {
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
  std::ofstream(dir / "test.scr") << row.setup << (ucs ? ucs_lines() : "") << (setupOnly ? "" : row.script);
  const bool drafting = std::string(row.module) == "GILDRUM";
  return arvtest::run_cadhost(dir,
                              "--module '" + (app / "x64" / (std::string(row.module) + ".ARX")).string() + "'" +
                                  (drafting ? " --app-drive C" : "") +
                                  " --clock '2026-12-14 10:00' --script test.scr --save out.dxf --transcript transcript.txt",
                              "stdout.txt", "ZVS=JAN ARV_APPDIR='" + app.string() + "'");
}

// Runs a row in both systems, one after the other, in base/wcs and
// base/ucs (and its set-up alone in base/setup); the two shell results.
inline std::pair<int, int> run_both(const fs::path& base, const Row& row) {
  if (*row.setup) run_row(base / "setup", row, false, true);
  return {run_row(base / "wcs", row, false), run_row(base / "ucs", row, true)};
}

// The differences of a row's two runs (or why they failed), the drawings
// read in the running host session. The folders stay for a look when
// something differs.
inline std::vector<std::string> compare_runs(const fs::path& base, const Row& row, std::pair<int, int> results) {
  const fs::path wd = base / "wcs", ud = base / "ucs";
  const int rw = results.first, ru = results.second;
  std::vector<std::string> out;
  if (rw != 0) out.push_back("world run failed: " + slurp(wd / "stdout.txt"));
  if (ru != 0) out.push_back("UCS run failed: " + slurp(ud / "stdout.txt"));
  if (!out.empty()) return out;
  Drawing w = read_drawing(wd / "out.dxf"), u = read_drawing(ud / "out.dxf");
  same_folder(w);
  accept_world_angles(w, u, row.worldAngleTags);
  accept_world_xdata_angles(w, u, row.worldAngleXData);
  const Drawing setup = *row.setup ? read_drawing(base / "setup" / "out.dxf") : Drawing{};
  if (static_cast<int>(w.ents.size()) < row.atLeast)
    out.push_back("the world run drew " + std::to_string(w.ents.size()) + " entities, fewer than " +
                  std::to_string(row.atLeast));
  for (std::string& d : compare(w, u, setup, row.worldBlocks)) out.push_back(std::move(d));
  if (row.sameFile) {
    const std::string command = std::string(row.name).substr(0, std::string(row.name).find('_'));
    auto from_command = [&](const fs::path& p) {
      const std::string text = slurp(p);
      const size_t at = text.find(command);
      return at == std::string::npos ? text : text.substr(at);
    };
    const std::string a = from_command(wd / row.sameFile), b = from_command(ud / row.sameFile);
    if (a.empty()) out.push_back(std::string(row.sameFile) + " was not written in the world run");
    else if (a != b) {
      size_t at = 0;
      while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
      // The differing line, from its start (which both texts share).
      const size_t back = at == 0 ? std::string::npos : a.rfind('\n', at - 1);
      const size_t from = back == std::string::npos ? 0 : back + 1;
      out.push_back(std::string(row.sameFile) + " differs: \"" + a.substr(from, a.find('\n', at) - from) +
                    "\" in the world, \"" + b.substr(from, b.find('\n', at) - from) + "\" under the UCS");
    }
  }
  return out;
}

// The rows' cadhost runs, started together for every row the test run
// takes (a few at a time: ARV_JOBS, else 3), so that the sanitized
// processes do not run one after the other; each test waits for its own.
class Runs {
 public:
  static Runs& get(const std::vector<Row>& rows) {
    static Runs runs(rows);
    return runs;
  }
  std::pair<int, int> wait(const Row& row, fs::path& base) {
    const std::string name = row.name;
    std::unique_lock<std::mutex> lock(mutex_);
    bool queued = false;
    for (const Row* r : queue_) queued = queued || name == r->name;
    if (!queued) {
      lock.unlock();
      char tmpl[] = "/tmp/ucs_sweep_XXXXXX";
      base = mkdtemp(tmpl);
      return run_both(base, row);
    }
    done_.wait(lock, [&] { return results_.count(name) > 0; });
    base = bases_[name];
    return results_[name];
  }
  ~Runs() {
    for (std::thread& t : workers_) t.join();
  }

 private:
  explicit Runs(const std::vector<Row>& rows) {
    const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    for (int i = 0; suite && i < suite->total_test_count(); ++i) {
      const ::testing::TestInfo* info = suite->GetTestInfo(i);
      for (const Row& row : rows)
        if (info->should_run() && !row.worldReason && !row.open &&
            std::string(info->name()) == std::string("SameDrawingUnderMovedAndTurnedUcs/") + row.name)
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
      std::pair<int, int> r = run_both(base, *row);
      std::lock_guard<std::mutex> lock(mutex_);
      bases_[row->name] = base;
      results_[row->name] = r;
      done_.notify_all();
    }
  }
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<const Row*> queue_;
  size_t next_ = 0;
  std::map<std::string, std::pair<int, int>> results_;
  std::map<std::string, fs::path> bases_;
  std::vector<std::thread> workers_;
};

// One row of a table: skipped with its reason, or run (with the table's
// other rows, a few at a time) and compared.
inline void sweep_row(const Row& row, const std::vector<Row>& rows) {
  if (row.worldReason) GTEST_SKIP() << "works in world coordinates by design: " << row.worldReason;
  if (row.open) GTEST_SKIP() << "open difference: " << row.open;
  fs::path base;
  std::pair<int, int> results = Runs::get(rows).wait(row, base);
  std::vector<std::string> diffs = compare_runs(base, row, results);
  std::string all;
  for (size_t i = 0; i < diffs.size() && i < 25; ++i) all += "\n  " + diffs[i];
  EXPECT_TRUE(diffs.empty()) << row.name << " (" << diffs.size() << " differences, runs in " << base << "):" << all;
  if (diffs.empty()) {
    std::error_code ec;
    fs::remove_all(base, ec);
  }
}

}  // namespace ucssweep
