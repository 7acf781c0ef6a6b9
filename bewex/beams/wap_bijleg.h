// Additional bars: qvwbijlegwap (row 41) adds to a beam or column elevation
// a straight top or bottom bar of a given length against a picked point of
// the reinforcement, with its mark, leader and end symbols, or a row of
// section bars drawn as dots. The values live in [Bijlegwapening] of the
// project file; the record is set to its defaults at every run.
#pragma once
#include <cstdint>

#include "zv_types.h"

// WapeningsType and Uitlijning.
enum { WAP_BIJLEG_TOP = 0, WAP_BIJLEG_BOTTOM = 1, WAP_BIJLEG_DOTS = 2 };
enum { WAP_ALIGN_END = 0, WAP_ALIGN_MIDDLE = 1, WAP_ALIGN_START = 2 };

// Room of the found type string.
enum { WAP_BIJLEG_TYPE_LEN = 84 };

struct AdditionalBarParameters {
  int32_t WapeningsType;   // WAP_BIJLEG_*
  int32_t Uitlijning;      // WAP_ALIGN_*: where the picked point lies on the bar
  int32_t AantalStaven;    // bars the mark states
  double StaafDiameter;    // bar diameter
  double Lengte;           // bar length, or length of the row of dots
  double HohAfstand;       // spacing of the dots
  Point3 P;                // the picked point
  double t;                // direction of the reinforcement at P, radians
  wchar_t foundType[WAP_BIJLEG_TYPE_LEN];  // type of the first bar found near P
};

extern AdditionalBarParameters g_wap_bijleg;

#define WAP_BIJLEG_SECTION L"Bijlegwapening"
enum { WAP_BIJLEG_ITEM_COUNT = 6 };

// The record cleared and set to its defaults (top bar at its start point,
// 3 bars of 16, 5000 long, dots 300 apart).
void wap_bijleg_defaults(AdditionalBarParameters* rec);
// Reads / writes the six items of [Bijlegwapening] of the open handle.
void wap_bijleg_read(AdditionalBarParameters* rec, const wchar_t* proj);
int wap_bijleg_write(const AdditionalBarParameters* rec, const wchar_t* proj);

// The limit of readable directions, [Algemeen] OmslagHoek in radians (90
// degrees when neither the settings file nor its schema gives one).
double wap_omslag_limit();

// Draws the top or bottom bar of g_wap_bijleg: the bar with its records,
// leader, mark and, at an end lying on a found bar, the end symbol
// QVWSTFAHL; all in one "QVW" group. 0.
int wap_bijleg_draw();

// Asks the direction of the row and draws the section bars as dots. 0; 1
// the direction prompt was not answered with an angle (nothing drawn).
int wap_bijleg_draw_dot();

// Row 41.
int qvwbijlegwap();
