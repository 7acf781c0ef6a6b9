// The editing commands of the drafting module: lines between two walls
// (qvatussen), a piece of an object broken out to another layer
// (qvabrkxtra), the entity information of a picked object (qvaobjinfo)
// and the editing utilities (qvamarkeer, qvamoffset, qvamoverot,
// qvaomtrek, qvaverleng, qvawblock), with the services they share.
//
// Every handler is a row of the command table and runs inside the command
// frame. Host command thread only.
#pragma once
#include <cstdint>

#include "arx/adsdef.h"
#include "zv_types.h"

// Command handlers (each returns 0).
int tek_cmd_qvatussen();
int tek_cmd_qvabrkxtra();
int tek_cmd_qvaobjinfo();
int tek_cmd_qvamarkeer();
int tek_cmd_qvamoffset();
int tek_cmd_qvamoverot();
int tek_cmd_qvaomtrek();
int tek_cmd_qvaverleng();
int tek_cmd_qvawblock();

// 1 when the point lies on the line, circle, arc or polyline and not on
// one of its ends (a line's within 1e-6, an arc's or a polyline's within
// 0.05), else 0.
int32_t tek_point_on_entity(const EntityName& ent, const Point3& p);
// Swaps a and b when the host's BREAK would otherwise remove the longer
// way round a circle or a closed polyline, so that it removes the piece
// between the two points that is the shorter (the band between two new
// lines). Other objects: no change.
void tek_break_points_order(const EntityName& ent, Point3& a, Point3& b);

// The break-out of qvabrkxtra on a picked object (pick point, P1 and P2 in
// the UCS, as BREAK reads them): the object is split at the two points and
// the piece between them goes to the layer; a circle is replaced by two
// arcs and the one with the pick point goes to the layer. 0, or 1 when the
// object cannot be read (or is a polyline mesh).
int tek_break_out_line(const ads_name line, const Point3& pick, Point3 p1, Point3 p2, const wchar_t* layer);
int tek_break_out_arc(const ads_name arc, const Point3& pick, const Point3& p1, const Point3& p2,
                      const wchar_t* layer);
int tek_break_out_circle(const ads_name circle, Point3 pick, Point3 p1, Point3 p2, const wchar_t* layer);
int tek_break_out_pline(const ads_name pline, const Point3& pick, const Point3& p1, const Point3& p2,
                        const wchar_t* layer);

// Extends the end of an open polyline nearer the pick point (on one of
// its end segments) by a distance the user gives (18/39). 0 done or left
// alone; 1 a closed, curve-fit, spline-fit or mesh polyline (refused with
// 18/129, 18/130; an open polyline with linetype generation is taken).
int tek_pline_extend_end(const EntityName& ent, const Point3& pick);

// Forgets what the editing commands keep for the module's run (the
// break-out layer, dialog positions and settings): module unload.
void tek_edit_forget();
void tek_lines_between_forget();
