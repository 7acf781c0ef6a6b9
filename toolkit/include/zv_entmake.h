// Entity creation: single drawing entities made through the host's
// acdbEntMake - lines, circles, solids, polylines (lightweight, or old-style
// with VERTEX entities and SEQEND), closed rectangles and one-polygon
// polyface meshes - and the edge visibility of such a mesh.
//
// Every drawing command of both modules draws its lines, circles and
// outlines here. All creators share one pattern: resolve the layer
// argument, resolve the space code, build the data list, link the caller's
// XData chain behind it for the one acdbEntMake call, take it off again and
// release the list. The caller keeps its chain and frees it.
//
// Layer argument: null, the toolkit text 1 ("CURRENT") or "<CURRENT>" (any
// case) means the layer named by CLAYER; any other name is used as it
// stands (up to 255 characters; the host creates a missing layer).
//
// SpaceCode (the last argument of every creator):
//   0  current space (paper space when CVPORT is 1), points in world
//      coordinates;
//   1  current space, points in the current UCS (converted first);
//   2, 3 model space; 4, 5 paper space; any other code model space;
//   codes other than 1 take the points as world coordinates.
#pragma once
#include <cstddef>

#include "zv_types.h"

// Space codes of the creators.
enum ZvSpaceCode {
  ZV_SPACE_CURRENT = 0,
  ZV_SPACE_CURRENT_UCS = 1,
  ZV_SPACE_MODEL = 2,
  ZV_SPACE_PAPER = 4,
};

// Layer name buffer of the creators (names up to 255 characters).
enum { ZV_LAYER_LEN = 256 };

// Resolves a layer argument into out (ZV_LAYER_LEN characters): CLAYER for
// null, "CURRENT" (toolkit text 1) and "<CURRENT>" in any case; otherwise
// the name, cut to 255 characters. Always 0.
int32_t zv_layer_resolve(const wchar_t* layer, wchar_t* out);

// The group 67 value of a space code (1 paper space, 0 model space); with
// convert non-null, *convert is 1 for code 1 (points are UCS) else 0.
int32_t zv_space_resolve(int32_t space, int32_t* convert);

// A LINE from pts[0] to pts[1]. 0 made; 1 acdbEntMake refused it (or pts
// is null).
int32_t zv_entmake_line(const Point3* pts, const wchar_t* layer, resbuf* xdata, int32_t space);
// The same from two separate points.
int32_t zv_entmake_line_2p(const Point3& start, const Point3& end, const wchar_t* layer,
                           resbuf* xdata, int32_t space);
// A CIRCLE. 0 made; 1 refused.
int32_t zv_entmake_circle(const Point3& centre, double radius, const wchar_t* layer,
                          resbuf* xdata = nullptr, int32_t space = 0);
// A SOLID of 3 or 4 corners in the order given (with 3 the fourth repeats
// the third). 0 made; 1 refused, or a count other than 3 or 4.
int32_t zv_entmake_solid(const Point3* pts, int32_t count, const wchar_t* layer, resbuf* xdata,
                         int32_t space);

// A polyline through n points. flags: DXF group 70 (1 closed, 8 3D). With
// flags 0 or 1 the third value of each point is the bulge of the segment
// that starts there, else its z. A lightweight polyline when PLINETYPE is
// not 0 and flags are below 8, otherwise POLYLINE + VERTEX... + SEQEND.
// A 2D polyline lies in the plane of the current UCS: its normal is the UCS
// Z axis, its points are written in that normal's object coordinates and
// its elevation is the UCS origin's. The XData chain may be split by RTNIL
// nodes: the first section goes to the polyline, section k+1 to vertex k
// (old-style form only; the lightweight form takes the chain whole).
// 0 made; ZV_ERROR no points (a debug line), the list could not be built or
// the polyline was refused; 1 a vertex or the SEQEND was refused - the
// unfinished polyline is then abandoned, so nothing of it stays.
int32_t zv_entmake_pline(const Point3* pts, int32_t n, const wchar_t* layer, resbuf* xdata,
                         int32_t flags, int32_t space);

// A closed rectangle as a 3D polyline (flags 9): the corner, then length
// along angle (radians), width at angle + pi/2, length back; all corners at
// the corner's z. The result of zv_entmake_pline.
int32_t zv_entmake_rectangle(const Point3& corner, double angle, double length, double width,
                             const wchar_t* layer, resbuf* xdata, int32_t space);

// A polyface mesh (POLYLINE 70 = 64) of one polygon of n vertices, split
// into a fan around vertex 1 whose inner edges are hidden. The caller's
// array is never changed. 0 made; -1 fewer than 3 points; ZV_ERROR the
// header was refused; 1 a vertex, face or SEQEND was refused (the mesh is
// then abandoned).
int32_t zv_entmake_pface(const Point3* pts, int32_t n, const wchar_t* layer, resbuf* xdata,
                         int32_t space);

// Edge visibility of a polyface mesh: mode 0 hides every edge, 1 shows the
// outline (the fan pattern of zv_entmake_pface), 2 toggles; other modes do
// nothing. 0 done or nothing to do; -1 not a polyface mesh; 1 the entity
// cannot be read or its face records end early.
int32_t zv_pface_edges(const EntityName& pface, int32_t mode);
