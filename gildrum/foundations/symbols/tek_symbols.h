// The concrete symbol commands of the command table and what they share:
// reinforcement annotation (qvabijwap, qvakopwap), bar distributions
// (qvawapstaaf, qvawapdrsn), recesses (qvasparing), cavity walls
// (qvaspouw), dilatation and construction joints (qvadilvoeg, qvastortnd)
// and span directions (qvaoverspr). Each command opens its own frame; host
// command thread only.
#pragma once
#include <string>
#include <vector>

#include "zv_types.h"

enum { TEK_SYMBOL_MSG = 25, TEK_LINES_MSG = 36 };

// The symbol scale: the drawing record's fourth value (#USF); 1 when the
// record is not filled.
double tek_symbol_scale();
// Text n of the catalogue section, unformatted.
std::wstring tek_symbol_text(int section, int n);
// Asks the layer on the command line (message 25/7 with the layer, the
// layer screen menu meanwhile); Enter keeps it. false when refused.
bool tek_symbol_ask_layer(wchar_t* layer, size_t size);
// One host command of a name, points (UCS) and a closing Enter: "_.TRACE"
// with its width first, "_.LINE", "_.DONUT" with the diameters first.
void tek_symbol_points_command(const wchar_t* command, const std::vector<double>& first,
                               const std::vector<Point3>& points);

// The filled pieces of a dashed band along the points (in order; total
// length len): filled d/2, then n - 1 times empty d and filled d, then
// empty d and a last filled d/2, with n = 1 + trunc(len / (2 t)) and
// d = len / (2 n). Each piece runs through the vertices it passes; the last
// runs straight along the segment it starts on.
std::vector<std::vector<Point3>> tek_joint_dashes(const std::vector<Point3>& points, double t);
// The construction joint's polyline from a to b for the symbol scale s.
std::vector<Point3> tek_construction_joint_points(const Point3& a, const Point3& b, double s);

int tek_cmd_qvadilvoeg();
int tek_cmd_qvastortnd();
int tek_cmd_qvaoverspr();
// Recesses: the dialog qva_sparing (0 OK, 1 cancelled, -32000 it cannot be
// opened) and the three ways of drawing (1 when a prompt was refused).
int tek_recess_dialog();
int tek_recess_two_corners();
int tek_recess_three_points();
int tek_recess_insertion_point();
int tek_cmd_qvasparing();
int tek_cmd_qvabijwap();
int tek_cmd_qvakopwap();
// Bar distributions: the dialog qva_wap_staaf (0 OK, 1 cancelled, -32000)
// and the drawing after it (0 drawn, 1 ended early).
int tek_bar_strip_dialog();
int tek_bar_strip_draw();
int tek_cmd_qvawapstaaf();
int tek_cmd_qvawapdrsn();
// Cavity walls: the dialog qva_spouw (0 OK, 1 cancelled, -32000), and the
// hatch of the band between two point rows (UCS) on the layer.
int tek_cavity_wall_dialog();
void tek_cavity_hatch(const std::vector<Point3>& a, const std::vector<Point3>& b, const wchar_t* layer,
                      const wchar_t* pattern, double angle);
int tek_cmd_qvaspouw();
