// Single entity picks: acedEntSel (a main entity) and acedNEntSelP (the
// innermost entity under the point, inside block inserts, with the
// transformation and the containing inserts; a heavy polyline's vertex).
//
// Both ask once: Enter and a miss end the pick with RTERROR and ERRNO set
// (52 and 7, as the host), so callers decide whether to ask again. Text
// that is neither a point, a handle nor a keyword is refused with the
// host's message and asked again.
#include <cmath>
#include <limits>

#include "../db/dbhost.h"
#include "../input/input_internal.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "select_internal.h"

namespace arv::sel {
namespace {

enum { kErrNothingFound = 7, kErrNullInput = 52 };

// What one pick prompt gave.
struct Pick {
  int rc = RTERROR;
  db::Record* entity = nullptr;  // by point: the main entity; by handle: as named
  P world;                       // the pick point (world)
  double ucs[3] = {0, 0, 0};     // the pick point as given (UCS)
};

Pick ask_pick(db::Database& db, const wchar_t* prompt) {
  input::Control c = input::take_control();
  Pick pk;
  // An entity named by its handle: picked at its representative point.
  auto by_handle = [&](db::Record* r) {
    pk.entity = r;
    pk.world = representative_point(db, r);
    double w[3] = {pk.world.x, pk.world.y, pk.world.z};
    input::wcs_to_ucs(w, pk.ucs);
    pk.rc = RTNORM;
    return pk;
  };
  while (true) {
    std::wstring a;
    if (input::ask(prompt, a) != RTNORM) {
      pk.rc = RTCAN;
      return pk;
    }
    if (a.empty()) {
      db::host_set_errno(kErrNullInput);
      pk.rc = RTERROR;
      return pk;
    }
    double p[3];
    if (input_parse_point(a.c_str(), nullptr, p)) {
      input::set_lastpoint(p);
      for (int i = 0; i < 3; ++i) pk.ucs[i] = p[i];
      double w[3];
      input::ucs_to_wcs(p, w);
      pk.world = {w[0], w[1], w[2]};
      std::vector<db::Record*> hit = entities_at(db, pk.world, pick_tolerance(), false);
      if (hit.empty()) {
        db::host_set_errno(kErrNothingFound);
        pk.rc = RTERROR;
        return pk;
      }
      pk.entity = hit[0];
      pk.rc = RTNORM;
      return pk;
    }
    if (db::Record* r = entity_of_handle_answer(db, a, false)) return by_handle(r);
    if (int rc = input::keyword_answer(c, a)) {
      pk.rc = rc;
      return pk;
    }
    // a handle as acedCommandS passes it
    if (db::Record* r = entity_of_handle_answer(db, a, true)) return by_handle(r);
    input::refuse(c.keywords.empty() ? L"Invalid point." : L"Point or option keyword required.");
  }
}

// The innermost entity of a block insert under p: searched through the
// block's contents (nested inserts descended), the attributes of the insert
// included. `path` receives the containing inserts, innermost first.
struct Nested {
  db::Record* entity = nullptr;
  Xform x;
  std::vector<db::Record*> path;
  double d = std::numeric_limits<double>::max();
};

void search_block(db::Database& db, db::Record* ins, const Xform& outer, std::vector<db::Record*> path,
                  const P& p, Nested& best, int depth) {
  if (depth > 16) return;
  db::Block* b = db::block_of(db, ins->text(2));
  if (!b || b->layout) return;
  path.insert(path.begin(), ins);
  int cols = std::max<int64_t>(1, ins->number(70, 1)), rows = std::max<int64_t>(1, ins->number(71, 1));
  for (int r = 0; r < rows; ++r) {
    for (int col = 0; col < cols; ++col) {
      Xform x = insert_xform(db, ins, col, r).then(outer);
      for (db::Record* e = b->own.first; e; e = e->next) {
        if (e->erased || !e->live() || !drawn_in_insert(e)) continue;
        if (e->type == L"INSERT") {
          search_block(db, e, x, path, p, best, depth + 1);
          continue;
        }
        Geo g;
        build_geometry(db, e, x, g, depth + 1);
        double d = geo_distance(g, p);
        if (d <= best.d) {
          best = Nested{e, x, path, d};
        }
      }
    }
  }
}

// The vertex of a heavy polyline that starts the segment nearest to p.
db::Record* vertex_under(db::Database& db, db::Record* pl, const P& p) {
  db::Record* best = nullptr;
  double bestD = std::numeric_limits<double>::max();
  std::vector<db::Record*> verts;
  for (db::Record* v : pl->subs)
    if (v->type == L"VERTEX" && !v->erased && !(v->number(70, 0) & 16)) verts.push_back(v);
  bool closed = pl->number(70, 0) & 1;
  for (size_t i = 0; i < verts.size(); ++i) {
    if (i + 1 == verts.size() && !closed) break;
    // One segment as its own polyline: the vertex and the next one.
    Geo g;
    db::Record tmp = *pl;
    tmp.subs = {verts[i], verts[(i + 1) % verts.size()]};
    tmp.set_number(70, pl->number(70, 0) & ~1);
    build_geometry(db, &tmp, Xform{}, g);
    double d = geo_distance(g, p);
    if (d < bestD) {
      bestD = d;
      best = verts[i];
    }
  }
  return best ? best : (verts.empty() ? nullptr : verts[0]);
}

void identity(ads_matrix m) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1 : 0;
}

}  // namespace
}  // namespace arv::sel

using namespace arv::sel;

int acedEntSel(const ACHAR* str, ads_name entres, ads_point ptres) {
  arv::db::Database* db = arv::db::working();
  if (!db || !entres || !ptres) return RTERROR;
  Pick pk = ask_pick(*db, str ? str : L"\nSelect object: ");
  if (pk.rc != RTNORM) return pk.rc;
  arv::db::Record* main = pk.entity->parent ? pk.entity->parent : pk.entity;
  arv::db::name_of(*db, main, entres);
  for (int i = 0; i < 3; ++i) ptres[i] = pk.ucs[i];
  return RTNORM;
}

int acedNEntSelP(const ACHAR* str, ads_name entres, ads_point ptres, int pickflag, ads_matrix xformres,
                 resbuf** refstkres) {
  arv::db::Database* db = arv::db::working();
  if (!db || !entres || !ptres) return RTERROR;
  if (refstkres) *refstkres = nullptr;
  if (xformres) identity(xformres);
  Pick pk;
  if (pickflag) {
    for (int i = 0; i < 3; ++i) pk.ucs[i] = ptres[i];
    double w[3];
    arv::input::ucs_to_wcs(ptres, w);
    pk.world = {w[0], w[1], w[2]};
    std::vector<arv::db::Record*> hit = entities_at(*db, pk.world, pick_tolerance(), false);
    if (hit.empty()) {
      arv::db::host_set_errno(kErrNothingFound);
      return RTERROR;
    }
    pk.entity = hit[0];
    pk.rc = RTNORM;
  } else {
    pk = ask_pick(*db, str ? str : L"\nSelect object: ");
    if (pk.rc != RTNORM) return pk.rc;
  }
  arv::db::Record* e = pk.entity;
  if (e->type == L"INSERT") {
    Nested best;
    search_block(*db, e, Xform{}, {}, pk.world, best, 0);
    // An attribute of the insert is picked by itself, without containers.
    for (arv::db::Record* a : e->subs) {
      if (a->type != L"ATTRIB" || a->erased) continue;
      Geo g;
      build_geometry(*db, a, Xform{}, g);
      double d = geo_distance(g, pk.world);
      if (d <= best.d) best = Nested{a, Xform{}, {}, d};
    }
    if (best.entity) {
      e = best.entity;
      if (xformres && !best.path.empty())
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 4; ++j) xformres[i][j] = best.x.m[i][j];
      if (refstkres && !best.path.empty()) {
        resbuf* head = nullptr;
        resbuf* tail = nullptr;
        for (arv::db::Record* c : best.path) {
          resbuf* rb = acutNewRb(RTENAME);
          arv::db::name_of(*db, c, rb->resval.rlname);
          if (tail) tail->rbnext = rb; else head = rb;
          tail = rb;
        }
        *refstkres = head;
      }
    }
  } else if (e->type == L"POLYLINE") {
    if (arv::db::Record* v = vertex_under(*db, e, pk.world)) e = v;
  }
  arv::db::name_of(*db, e, entres);
  for (int i = 0; i < 3; ++i) ptres[i] = pk.ucs[i];
  return RTNORM;
}
