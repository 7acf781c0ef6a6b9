// What the drawn schedules share: the DIMSCALE their blocks and offsets
// scale with, offsets of the output definition as drawing vectors, the
// check of a named block with its message, and the group that joins
// everything a schedule drew.
//
//   const double s = wap_schedule_dimscale();
//   EntityName before;  zv_entlast(&before);
//   ... insert blocks at wap_schedule_move(p, wap_schedule_offset(o, s)) ...
//   wap_schedule_group(before, L"NETTENSTAAT");
#pragma once
#include <cstdint>

#include "meshes/output_definition.h"
#include "zv_types.h"

// A block item of an output definition and the catalogue text that
// reports it missing or not loadable.
struct ScheduleBlockItem {
  const wchar_t* block;  // the name as read; empty when the file names none
  int message;           // text number of the report
};

// DIMSCALE; a value whose magnitude is below 1e-6 counts as 10.
double wap_schedule_dimscale();

// The offset times scale as a vector (z 0).
Point3 wap_schedule_offset(const OutputPoint& offset, double scale);

// p moved by the vector.
Point3 wap_schedule_move(const Point3& p, const Point3& by);

// Joins every entity made after before into a group named prefix and the
// toolkit's date-and-time text. Nothing drawn: no group.
void wap_schedule_group(const EntityName& before, const wchar_t* prefix);
