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
int tek_cmd_qvasparing();
int tek_cmd_qvabijwap();
int tek_cmd_qvakopwap();
int tek_cmd_qvawapstaaf();
int tek_cmd_qvawapdrsn();
int tek_cmd_qvaspouw();
