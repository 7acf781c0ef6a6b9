// Numbers read back from the module's drawing records (mark attributes,
// area blocks, mesh and element records), which other programs, older
// versions and hand edits may have left out of any sensible range: NaN,
// infinities, 1e308, counts of -1 or 10^9. A reader takes a value only
// when it is usable and otherwise skips or refuses the record, saying so
// with the entity's handle:
//
//   int32_t count = 0;
//   if (wap_att_count(mark, L"AANTAL", WAP_COUNT_MAX, &count) == 2) {
//     wap_record_unusable(mark.Name(), WAP_UNUSABLE_MARK);   // and skip it
//   }
//
// The limits keep every product the readers form (count times executions,
// doubled for bars lying twice) inside a 32-bit count. Host command thread
// only.
#pragma once
#include <cstdint>

#include "zv_entrec.h"
#include "zv_types.h"

enum {
  WAP_COUNT_MAX = 100000,      // bars or nets of one mark
  WAP_EXECUTIONS_MAX = 10000,  // executions of one mark (UITVOER, UITVOEREN)
  WAP_SEQUENCE_MAX = 9999999,  // sequence numbers of mats (the next one still fits)
};

// Largest size in drawing units a record may hold (a kilometre in
// micrometres): anything larger is no drawing's bar, spacing or cover.
#define WAP_SIZE_MAX 1.0e9

// What a message about an unusable record says was done (messages of
// section 16, each with the entity's handle).
enum {
  WAP_UNUSABLE_MARK = 1,     // a bar mark left out of the check
  WAP_UNUSABLE_NET = 2,      // a net left out of the schedule
  WAP_UNUSABLE_AREA = 3,     // an area block whose unusable values gave way to defaults
  WAP_UNUSABLE_ELEMENT = 4,  // a stirrup whose element record cannot be drawn from
  WAP_UNUSABLE_BAR_CHECK = 5,      // a bar whose record cannot be read: its mark not checked
  WAP_UNUSABLE_BAR_NUMBERING = 6,  // the same: its mark not numbered
};

// The attribute as a whole number from 0 to max into *out. 0 read; 1 the
// insert has no such attribute (or none at all); 2 the value is outside 0
// to max or too large to read (*out kept in both cases). A value that is
// blank or holds no number reads as 0, as it always did.
int32_t wap_att_count(EntityRecord& rec, const wchar_t* tag, int32_t max, int32_t* out);

// The attribute as a finite number from lo to hi into *out; results as
// wap_att_count (NaN and the infinities give 2).
int32_t wap_att_number(EntityRecord& rec, const wchar_t* tag, double lo, double hi, double* out);

// True when v is a finite number from lo to hi.
bool wap_value_usable(double v, double lo, double hi);

// a + b for counts summed over many records, held at the largest count
// instead of overflowing.
int32_t wap_count_add(int32_t a, int32_t b);

// Prints message 16/what with the entity's handle on the command line.
void wap_record_unusable(const EntityName& entity, int32_t what);

// The numbers of one insert's attributes, read one by one; an unusable
// value keeps its field and is remembered, so the record is reported once.
struct WapAttReader {
  EntityRecord& rec;
  bool unusable = false;

  void count(const wchar_t* tag, int32_t max, int32_t* out) {
    if (wap_att_count(rec, tag, max, out) == 2) unusable = true;
  }
  void number(const wchar_t* tag, double lo, double hi, double* out) {
    if (wap_att_number(rec, tag, lo, hi, out) == 2) unusable = true;
  }
  // Reports the record (message 16/what) when a value was unusable.
  void report(int32_t what);
};
