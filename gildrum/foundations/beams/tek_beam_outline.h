// The operations of the beam outline editor qvablktek on the beam, a closed
// polyline (see qvablktek.cpp), and the helpers they share. The beam's name
// changes whenever an operation rebuilds it. Host command thread only, inside
// the command.
#pragma once
#include <string>
#include <vector>

#include "zv_types.h"

enum { TEK_BEAM_OUTLINE_MSG = 40 };  // the editor's catalogue section

// The editor's text 40/n, unformatted.
std::wstring tek_beam_text(int n);
// A message box of 40/1, (n2 with its value) and n3.
void tek_beam_box(int n2, int t2, const void* v2, int n3);
// The beam's vertices (x, y, elevation) in its own coordinates; empty when
// they cannot be read.
std::vector<Point3> tek_beam_vertices(const EntityName& beam);
// Draws the vertices as a new closed outline (layer null: "BalktekPolylijn"),
// deletes the old one, takes the new one as the beam and cleans it up. 0;
// 1 when the new outline was refused (the old one stays).
int tek_beam_outline_remake(EntityName& beam, const std::vector<Point3>& vertices, const wchar_t* layer);
// Asks a pick on the beam with the prompt and snaps it to the outline
// (nearest); *at in the UCS. 0; 1 another entity (box 40/28, 40/29) or
// Enter; 2 cancelled.
int tek_beam_pick(const EntityName& beam, const wchar_t* prompt, Point3* at);

// Chooses or draws the outline: 1 and *beam when one was chosen, else 0.
int tek_beam_outline_select(EntityName* beam);
// Connection / opening at a picked edge: -1 opened, else the pick's result.
int tek_beam_outline_connect(EntityName& beam);
int tek_beam_outline_open(EntityName& beam);
// The vertex of the outline nearest a pick: 0 with *index, else the pick's
// result.
int tek_beam_outline_pick_vertex(const EntityName& beam, int* index, const std::vector<Point3>& v,
                                 const wchar_t* prompt);
// Rectangle change, vertex insertion, removal (move false) or move, and the
// dimensions of the four sides: 0 done, else non-zero.
int tek_beam_outline_rectangle(EntityName& beam);
int tek_beam_outline_insert_vertex(EntityName& beam);
int tek_beam_outline_vertex(EntityName& beam, bool move);
int tek_beam_outline_dimension(EntityName& beam);

// Rotates the n points to the right by s places (the point at i moves to
// (i + s) mod n); s is first reduced below n; s below 1 does nothing.
void tek_points_rotate(Point3* points, int n, int s);

// The notch or extension of the outline v (its own coordinates, in order)
// by the rectangle's corners r (four, in the order to run; the run of
// corners 0..e has the reference class). 0 with the new vertex list; 1
// when the rectangle does not cross the outline twice.
int tek_beam_rectangle_outline(const std::vector<Point3>& v, const Point3 r[4], int e,
                               std::vector<Point3>* out);
// The points of one side of the outline for its dimension chain (vertices
// in the UCS starting at the side's corner): side 0 bottom, 1 right, 2 top,
// 3 left.
std::vector<Point3> tek_beam_side_points(const std::vector<Point3>& v, int side);
