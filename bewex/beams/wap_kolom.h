// The column: ColumnParameters with its twelve items of [Kolomwapening],
// the command qvwkolomwap (row 40) and the column drawing.
//
// The module keeps one record (g_wap_kolom) for as long as it is loaded;
// the command reads the project file over it (the settings file for a new
// project), takes the column's outline from the user, lets CKolomWap edit
// a copy and, on OK, stores the items and draws:
//
//   wap_kolom_read(&g_wap_kolom, proj);
//   ... corners, dialog on a copy ...
//   wap_kolom_write(&g_wap_kolom, proj);
//   wap_kolom_draw();
#pragma once
#include <cstdint>

#include "zv_types.h"

// Section shapes (DoorsnedeVorm).
enum { WAP_KOLOM_ROND = 1, WAP_KOLOM_RECHTHOEKIG = 2 };

// Room of HohAfstanden: 123 characters and the terminator.
enum { WAP_KOLOM_HOH_LEN = 124 };

struct ColumnParameters {
  Point3 p0;                  // lower-left corner of the outline in the elevation
  Point3 p1;                  // upper-right corner
  int32_t DoorsnedeVorm;      // WAP_KOLOM_ROND or WAP_KOLOM_RECHTHOEKIG
  double DrsnLengte;          // side seen in the elevation, or the diameter
  double DrsnBreedte;         // other side of a rectangular section
  int32_t WapSymmetrieType;   // 4: bars on two faces, 8: on all four
  double WapDiameter;         // main bar diameter
  int32_t WapAantal;          // total number of main bars
  double Dekking;             // concrete cover
  double BeugelDiameter;      // stirrup diameter
  double HoofdHohAfstand;     // stirrup spacing without a list
  wchar_t HohAfstanden[WAP_KOLOM_HOH_LEN];  // spacings from the bottom up
  double BeugelLasLengte;     // lap length of a stirrup
  int32_t AlleBeugelsTekenen; // 1: every stirrup drawn
};

// The module's one record (zero at load).
extern ColumnParameters g_wap_kolom;

#define WAP_KOLOM_SECTION L"Kolomwapening"
enum { WAP_KOLOM_ITEM_COUNT = 12 };

// Name of item i (0 .. 11) in file order; null outside.
const wchar_t* wap_kolom_item_name(int i);

// Reads the twelve items into rec in file order from the open INI handle
// proj; when DoorsnedeVorm cannot be read there, all from the module
// settings file (whose schema supplies defaults). A missing item leaves its
// field; HohAfstanden is cut to its field. 0 read from proj; 1 from the
// settings file.
int wap_kolom_read(ColumnParameters* rec, const wchar_t* proj);

// Writes the twelve items to proj in file order (shorts "%d", reals
// "%lf", HohAfstanden as it stands); the file itself is not written. 0; 1
// an item could not be set.
int wap_kolom_write(const ColumnParameters* rec, const wchar_t* proj);

// Draws the column of g_wap_kolom in its elevation (p1.x becomes p0.x +
// DrsnLengte first): the main bars, each bar line with its mark in a
// group, the caption with its leader, and the stirrups with their line,
// caption, ticks and marks. Returns 1.
int wap_kolom_draw();

// Row 40: the column's outline, the dialog, the stored values and the
// drawing.
int qvwkolomwap();
