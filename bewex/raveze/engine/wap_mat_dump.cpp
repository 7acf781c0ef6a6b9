// Debug listings of a mat (wap_mat_dump.h).
#include "raveze/engine/wap_mat_dump.h"

#include <cmath>

#include "arx/acedads.h"
#include "raveze/engine/wap_mat_check.h"
#include "zv_geom.h"

namespace {

// The error texts of the non-zero codes, a line each.
void print_codes(const int32_t codes[MAT_ERROR_SLOTS]) {
  // A zero code marks an empty slot and prints nothing, so a mat or bar without errors adds no
  // lines.
  for (int i = 0; i < MAT_ERROR_SLOTS; ++i) {
    if (codes[i] == 0) continue;
    wchar_t text[256];
    wap_mat_error_text(codes[i], text);
    acutPrintf(L"%s\n", text);
  }
}

}  // namespace

void wap_mat_dump(const RollMat* mat) {
  // A null mat prints nothing, not even the leading blank line.
  if (!mat) return;
  acutPrintf(L"\n");
  acutPrintf(L"MAT volgnummer %d merknummer %d naam %s\n", mat->uniqueSequence, mat->sequence, mat->name);
  acutPrintf(L"MAT afmetingen %.0lfx%.0lf gewicht %.0lf\n", mat->size[0], mat->size[1], mat->weight);
  acutPrintf(L"MAT laslengte %.0lf type %d positie %d\n", mat->lapFactor, mat->kind, mat->side);
  acutPrintf(L"MAT offset %.0lf bandrichting %d rolrichting %d\n", mat->firstBandOffset,
             mat->offsetFromLeft, mat->rollDirectionFree);
  acutPrintf(L"MAT zwaartepunt %.0lf,%.0lf netto/bruto %.2lf\n", mat->centreOfGravity[0],
             mat->centreOfGravity[1], mat->netGrossRatio);
  print_codes(mat->errors);
}

void wap_mat_dump_bars(const MatBar* bars, const MatBar* bands) {
  acutPrintf(L"\n");
  // Bands and bars are each numbered from 1 in list order, and i is reset between the two lists.
  int i = 1;
  for (const MatBar* b = bands; b; b = b->next, ++i)
    acutPrintf(L"BAND %2d  van %6.0lf,%6.0lf naar %6.0lf,%6.0lf (l=%.0lf)\n", i, b->start.x, b->start.y,
               b->end.x, b->end.y, zv_distance(b->start, b->end));
  acutPrintf(L"\n");
  i = 1;
  for (const MatBar* b = bars; b; b = b->next, ++i) {
    acutPrintf(L"STAAF %2d van %6.0lf,%6.0lf naar %6.0lf,%6.0lf (l=%.0lf)\n", i, b->start.x, b->start.y,
               b->end.x, b->end.y, zv_distance(b->start, b->end));
    acutPrintf(L"          diameter %.0lf posnummer %d status %d kruispunten %d\n", b->diameter, b->number,
               b->state, b->bandCrossings);
    print_codes(b->errors);
  }
  acutPrintf(L"\n");
  double total = 0.0;
  // Position numbers are scanned from 3 upward; the scan stops at the first number that no bar
  // carries, so a number after a gap is not listed.
  for (int position = 3;; ++position) {
    int n = 0;
    double length = 0.0, diameter = 0.0;
    for (const MatBar* b = bars; b; b = b->next) {
      if (b->number != position) continue;
      ++n;
      // The line uses the length and diameter of the last bar found with this position number.
      length = zv_distance(b->start, b->end);
      diameter = b->diameter;
    }
    if (n == 0) break;
    // pi/4 times a steel density of 7850 kg/m3, per mm2 and mm.
    double weight = 6165.375582669969 * length * n * diameter * diameter * 1e-9;
    total += weight;
    acutPrintf(L"POSNR %3d %2d x L=%5.0lf = %6.0lf (%6.2lfkg)\n", position, n, length, n * length, weight);
  }
  // The total is printed only when some listed position has a positive weight.
  if (total > 0) acutPrintf(L"GEWICHT %6.2lf\n", total);
}
