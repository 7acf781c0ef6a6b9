// Polygon clipping: the common outline of two closed outlines, traced along
// both outlines and their crossings.
//
// The roll-mat commands hand two counter-clockwise outlines (mat and laying
// area, or mat and opening) and read back the covered part. The walk leaves
// each outline where the other one's interior begins, so the result runs the
// same way round as the inputs. Every working list holds copies owned by the
// call; only the result survives.
#include "polypoint.h"

#include <cmath>

namespace {

const double kTolXY = 0.1;
const int kMaxSteps = 100;

// Owns a point list for the length of one call.
struct ListHolder {
  CPolyPoint* head = nullptr;
  ~ListHolder() { delete head; }
  void add(const CPolyPoint& p) { head = CPolyPoint::Append(head, new CPolyPoint(p)); }
};

const CPolyPoint* successor(const CPolyPoint* polygon, const CPolyPoint* node) {
  return node->GetNext() ? node->GetNext() : polygon;
}

// The first vertex of the polygon equal to p, or null.
const CPolyPoint* firstEqual(const CPolyPoint* polygon, const CPolyPoint& p) {
  for (const CPolyPoint* v = polygon; v; v = v->GetNext())
    if (p.IsEqual(v)) return v;
  return nullptr;
}

bool nearAnyVertex(const CPolyPoint& p, const CPolyPoint* polygon) {
  for (const CPolyPoint* v = polygon; v; v = v->GetNext())
    if (std::fabs(p.GetX() - v->GetX()) <= kTolXY && std::fabs(p.GetY() - v->GetY()) <= kTolXY)
      return true;
  return false;
}

// The working lists of one clip.
struct ClipLists {
  ListHolder aOn, aIn, bOn, bIn, crossings;
  bool inAOrOnA(const CPolyPoint& p) const { return p.InList(aOn.head) || p.InList(aIn.head); }
  bool inBOrOnB(const CPolyPoint& p) const { return p.InList(bOn.head) || p.InList(bIn.head); }
};

// True when some vertex's successor is also on the outline and the midpoint
// of that edge lies strictly inside the other outline.
bool sharedEdgeInside(const CPolyPoint* onList, const CPolyPoint* own, const CPolyPoint* other) {
  for (const CPolyPoint* p = onList; p; p = p->GetNext()) {
    const CPolyPoint* v = firstEqual(own, *p);
    if (!v) continue;
    const CPolyPoint* w = successor(own, v);
    if (!w->InList(onList)) continue;
    CPolyPoint mid((v->GetX() + w->GetX()) / 2, (v->GetY() + w->GetY()) / 2);
    if (mid.InPolygon(other) == 2) return true;
  }
  return false;
}

}  // namespace

CPolyPoint* wap_nearest_on_segment(CPolyPoint* list, const CPolyPoint& a, const CPolyPoint& b) {
  for (CPolyPoint* m = list; m; m = m->GetNext()) {
    if (!m->OnSegment(&a, &b)) continue;
    bool nearerLater = false;
    for (CPolyPoint* o = m->GetNext(); o && !nearerLater; o = o->GetNext())
      if (o->OnSegment(&a, m)) nearerLater = true;
    if (!nearerLater) return m;
  }
  return nullptr;
}

CPolyPoint* wap_clip_polygons(const CPolyPoint* A, const CPolyPoint* B, int* status) {
  if (status) *status = kWapClipNone;
  if (!A || !B || CPolyPoint::Count(A) < 3 || CPolyPoint::Count(B) < 3) return nullptr;

  ClipLists L;
  for (const CPolyPoint* v = A; v; v = v->GetNext()) {
    int r = v->InPolygon(B);
    if (r == 1) L.aOn.add(*v); else if (r == 2) L.aIn.add(*v);
  }
  for (const CPolyPoint* v = B; v; v = v->GetNext()) {
    int r = v->InPolygon(A);
    if (r == 1) L.bOn.add(*v); else if (r == 2) L.bIn.add(*v);
  }
  for (const CPolyPoint* a = A; a; a = a->GetNext()) {
    for (const CPolyPoint* b = B; b; b = b->GetNext()) {
      CPolyPoint* c = wap_segment_crossing(a, successor(A, a), b, successor(B, b));
      if (!c) continue;
      if (nearAnyVertex(*c, A) || nearAnyVertex(*c, B)) delete c;
      else L.crossings.head = CPolyPoint::Append(L.crossings.head, c);
    }
  }

  int total = CPolyPoint::Count(L.aOn.head) + CPolyPoint::Count(L.aIn.head) +
              CPolyPoint::Count(L.bOn.head) + CPolyPoint::Count(L.bIn.head) +
              CPolyPoint::Count(L.crossings.head);
  if (total <= 2) return nullptr;

  if (!L.bIn.head && !L.aIn.head && !L.crossings.head) {
    // The outlines only touch: look for an interior they share.
    CPolyPoint* cb = CPolyPoint::Centroid(B);
    CPolyPoint* ca = CPolyPoint::Centroid(A);
    bool shared = cb->InPolygon(A) != 0 || ca->InPolygon(B) != 0 ||
                  sharedEdgeInside(L.bOn.head, B, A) || sharedEdgeInside(L.aOn.head, A, B);
    delete cb;
    delete ca;
    if (!shared) return nullptr;
  }

  if (CPolyPoint::Count(L.bIn.head) + CPolyPoint::Count(L.bOn.head) == CPolyPoint::Count(B)) {
    if (status) *status = kWapClipOverlap;
    return CPolyPoint::CopyList(B);
  }
  if (CPolyPoint::Count(L.aIn.head) + CPolyPoint::Count(L.aOn.head) == CPolyPoint::Count(A)) {
    if (status) *status = kWapClipOverlap;
    return CPolyPoint::CopyList(A);
  }

  // A vertex that both outlines share counts only as A's.
  for (CPolyPoint* p = L.bOn.head; p;) {
    CPolyPoint* next = p->GetNext();
    if (firstEqual(A, *p)) L.bOn.head = CPolyPoint::RemoveNode(L.bOn.head, p);
    p = next;
  }

  const CPolyPoint* startNode = nullptr;
  int state = 0;
  if (L.bIn.head) { startNode = L.bIn.head; state = 2; }
  else if (L.aIn.head) { startNode = L.aIn.head; state = 1; }
  else if (L.bOn.head) { startNode = L.bOn.head; state = 2; }
  else if (L.aOn.head) { startNode = L.aOn.head; state = 1; }
  else if (L.crossings.head) { startNode = L.crossings.head; state = 3; }
  else return nullptr;

  const CPolyPoint start(*startNode);
  ListHolder result;
  result.add(start);
  CPolyPoint c(start);
  CPolyPoint* X = L.crossings.head;
  int steps = 0;
  bool closed = false;

  while (!closed && steps < kMaxSteps) {
    ++steps;
    const CPolyPoint* n = nullptr;  // where the step goes; &c to stay
    int nextState = state;
    if (state == 2) {
      const CPolyPoint* q = firstEqual(B, c);
      if (!q) continue;  // spent without moving
      const CPolyPoint* w = successor(B, q);
      if (L.inBOrOnB(*w)) { n = w; nextState = 2; }
      else if ((n = wap_nearest_on_segment(X, c, *w))) nextState = 3;
      else if ((n = wap_nearest_on_segment(L.aOn.head, c, *w))) nextState = 1;
      else if (c.InList(L.aOn.head)) { n = &c; nextState = 1; }
      else { n = w; nextState = 1; }
    } else if (state == 1) {
      const CPolyPoint* q = firstEqual(A, c);
      if (!q) continue;
      const CPolyPoint* w = successor(A, q);
      if (L.inAOrOnA(*w)) {
        const CPolyPoint* p = wap_nearest_on_segment(L.bOn.head, c, *w);
        if (p) {
          const CPolyPoint* x = wap_nearest_on_segment(X, c, *p);
          n = x ? x : p;
          nextState = 4;
        } else if ((n = wap_nearest_on_segment(X, c, *w))) {
          nextState = 4;
        } else {
          n = w;
          nextState = 1;
        }
      } else if ((n = wap_nearest_on_segment(X, c, *w))) {
        nextState = 4;
      } else if ((n = wap_nearest_on_segment(L.bOn.head, c, *w))) {
        nextState = 2;
      } else {
        n = successor(A, w);
        nextState = 2;
      }
    } else if (state == 3) {
      const CPolyPoint* q = nullptr;
      const CPolyPoint* q2 = nullptr;
      for (const CPolyPoint* v = A; v && !q; v = v->GetNext())
        if (c.OnSegment(v, successor(A, v))) { q = v; q2 = successor(A, v); }
      if (!q) {
        if (status) *status = kWapClipFailed;
        return nullptr;
      }
      const CPolyPoint* p = nullptr;
      for (const CPolyPoint* o = L.bOn.head; o && !p; o = o->GetNext())
        if (o->OnSegment(&c, q2)) p = o;
      if ((n = wap_nearest_on_segment(X, c, *q2))) nextState = 4;
      else if (L.inAOrOnA(*q2)) { n = q2; nextState = 1; }
      else if (p) { n = p; nextState = 2; }
      else if ((n = wap_nearest_on_segment(X, c, *q))) nextState = 4;
      else if (L.inAOrOnA(*q)) { n = q; nextState = 1; }
      else { n = &c; nextState = 3; }
    } else {
      const CPolyPoint* q = nullptr;
      const CPolyPoint* q2 = nullptr;
      for (const CPolyPoint* v = B; v && !q; v = v->GetNext())
        if (c.IsEqual(v) || c.OnSegment(v, successor(B, v))) { q = v; q2 = successor(B, v); }
      if (!q) {
        if (status) *status = kWapClipFailed;
        return nullptr;
      }
      if (q2->InList(L.bIn.head)) { n = q2; nextState = 2; }
      else if ((n = wap_nearest_on_segment(X, c, *q2))) nextState = 3;
      else if (q2->InList(L.bOn.head)) { n = q2; nextState = 2; }
      else if (q2->InList(L.aOn.head)) { n = q2; nextState = 1; }
      else if ((n = wap_nearest_on_segment(X, c, *q))) nextState = 3;
      else if (L.inBOrOnB(*q)) { n = q; nextState = 2; }
      else { n = &c; nextState = 4; }
    }
    CPolyPoint moved(*n);
    c.SetX(moved.GetX())->SetY(moved.GetY())->SetZ(moved.GetZ());
    state = nextState;
    if (!c.DiffersXY(&start)) closed = true;
    else result.add(c);
  }

  if (steps >= kMaxSteps) {
    // The walk did not come back to its start: the overlap could not be
    // traced, and no outline is better than a wrong one.
    if (status) *status = kWapClipFailed;
    return nullptr;
  }
  if (status) *status = kWapClipOverlap;
  CPolyPoint* out = result.head;
  result.head = nullptr;
  return out;
}
