// Placed nets read back from the drawing: a net's schedule row, the net
// inserts of whole fields, a field read back into a NetDefinition for
// editing, a net found along a line (strip ends) and the mark radius of a
// block.
//
// A placed net is found by its QVWNETDEF insert (record NETTEN_WAPENING of
// application BEWEX, attributes MERKNAAM and UITVOEREN), its outline
// polyline (record LW_RICHTING) and the group "NET<n>" that joins them; a
// strip or field joins its nets again in a group "QVWNETVELD<n>". Records
// are read by the occurrence of a group code, so version 1.01 records
// (without a stored direction) read through the same code:
//
//   EntityRecord ins(WAP_NET_RECORD_APP);
//   ins.Load(insert);
//   NetScheduleRow row = {};  ... fields 1 to 4 ...
//   wap_net_schedule_row(ins, &row);
#pragma once
#include <cstdint>

#include "meshes/net_definition.h"
#include "zv_types.h"

class EntityRecord;

// One row of the net schedule and export; zeroed by the caller.
struct NetScheduleRow {
  wchar_t mark[WAP_NET_NAME_LEN];     // MERKNAAM (caller)
  wchar_t netName[WAP_NET_NAME_LEN];  // 2nd text of the record (caller)
  wchar_t kind[WAP_NET_NAME_LEN];     // 3rd text (caller)
  wchar_t library[WAP_NET_NAME_LEN];  // 4th text (caller)
  double sizeX;          // outline extent along the longitudinal bars
  double sizeY;          // extent across
  double libraryLength;  // Lengte of the library net
  double libraryWidth;   // Breedte
  int32_t count;         // executions (caller)
  double area;           // sizeX * sizeY * 1e-6, m2 of one piece
  double totalArea;      // area * count (caller)
  double weight;         // area * GewichtM2, kg of one piece
  double totalWeight;    // weight * count (caller)
  double weightPerM2;    // GewichtM2
};

// Fills sizes, area, weights and library sizes of row from the placed net
// of the insert (loaded with application BEWEX). 0; 1 when the net's
// group, its outline or the outline's vertices cannot be read (those
// fields keep the caller's values); 2 when the record's stored direction
// is no finite number (nothing filled).
int32_t wap_net_schedule_row(EntityRecord& insert, NetScheduleRow* row);

// Replaces the set by the QVWNETDEF inserts of every field group
// ("QVWNETVELD...") its entities belong to. 0 with the new set in *set
// (the old one freed) and its size in *count; 1 when no entity belongs to a
// field (set untouched, *count 0). With progress set, the status-bar meter
// moves to each entity's index.
int32_t wap_net_field_nets(EntityName* set, int32_t* count, int32_t progress);

// Reads the field group back: the definition (library values, then the
// insertion choices of the first net), the reference line and direction,
// sizes and laps in the field's frame; *fieldSet gets the group's members
// (the caller frees it). 1 read; 0 no net insert or outline, or nets of
// different directions.
int32_t wap_net_edit_data(NetDefinition* net, double* direction, EntityName* fieldSet,
                          Point3 line[2], const wchar_t* fieldGroup, double sizes[2],
                          double laps[2]);

// Looks along the line from start to end for a placed net whose mark has
// the reinforcement position index: 0 found, *distance = distance from
// start to the outline crossing nearest to end, less subtract; 1 none.
int32_t wap_net_select(const Point3& start, const Point3& end, double subtract,
                       int32_t reinforcementPosition, double* distance);

// The largest circle radius of the block's definition times DIMSCALE
// (below 0.1 read as 10), loading the block drawing when the block is
// missing. 0 found; 1 missing block or no circle (*radius 0).
int32_t wap_net_scan_block(const wchar_t* block, double* radius);
