// The placed net in the drawing: the symbol of one net or piece of a net
// (closed outline with the LW_RICHTING record, the diagonal with a gap, the
// QVWNETDEF mark block with the NETTEN_WAPENING record and its MERKNAAM
// and UITVOEREN attributes, on request the annotation), all joined in one
// group "NET<date>", and the outline list that the lap dimensions of a
// placement run read.
//
// A placement run (strip or field) first makes sure of the mark block and
// takes its radius, then calls the drawing once per net:
//
//   double radius;
//   if (wap_net_placement_prepare(&radius) != 0) return;   // told the user
//   wap_net_outlines_clear();
//   wap_net_draw(proj, &net, at, direction, &radius, sizes, laps, 1, field);
//
// proj is the PROJDATA.INI handle of the running command (zv_init_ini); a
// piece of a net takes its sub-net mark from the registry there. The
// drawing leaves the layer NetLaag_Tekst current (the command frame restores
// the current layer).
#pragma once
#include <cstdint>

#include "meshes/net_definition.h"
#include "zv_types.h"

// Names of the records and blocks of a placed net.
#define WAP_NET_MARK_BLOCK L"QVWNETDEF"
#define WAP_NET_RECORD_APP L"BEWEX"
#define WAP_NET_RECORD_TYPE L"NETTEN_WAPENING"
#define WAP_NET_OUTLINE_APP L"LW_RICHTING"
#define WAP_NET_GROUP_STEM L"NET"
#define WAP_NET_FIELD_STEM L"QVWNETVELD"
// The version the drawing writes into NETTEN_WAPENING.
constexpr double WAP_NET_RECORD_VERSION = 1.02;

// Indexes of NetDefinition::annotationFlags.
enum {
  WAP_NET_ANN_ALL = 0,        // "In alle netten": every net, not only the first
  WAP_NET_ANN_BARS = 1,       // "Wapening": bar texts
  WAP_NET_ANN_SIZES = 2,      // "Afmetingen": sizes
  WAP_NET_ANN_REDUCTION = 3,  // "Reductie": reduction dimensions
  WAP_NET_ANN_BENDS = 4,      // "Ombuiging": record bit only
  WAP_NET_ANN_LAPS = 5,       // "Laslengte": lap dimensions after the run
  WAP_NET_ANN_OVERHANGS = 6,  // "Lange stekken": overhang lines and dimensions
};

// Catalogue section of the net drawing's texts.
enum { WAP_NET_DRAW_MSG = 7 };

// One outline of the run: the points (owned by the entry), their count (7
// for a whole net: six vertices and the first again) and the polyline.
struct NetOutline {
  Point3* points;
  int32_t count;
  EntityName outline;
};

// The outlines of the nets drawn in one run while "Laslengte" is set;
// module-wide, emptied at the start of a run and by the lap dimensions.
struct NetOutlineList {
  NetOutline* entries;  // malloc'd, null while empty
  int32_t count;        // entries in use
  int32_t capacity;     // entries allocated
};
extern NetOutlineList g_wap_net_outlines;

// Frees every entry's points and the list; the list is empty afterwards.
void wap_net_outlines_clear();
// Appends an entry that takes over points (malloc'd, count points). When no
// memory is left the points are freed and nothing is appended.
void wap_net_outlines_append(Point3* points, int32_t count, const EntityName& outline);

// Makes sure that the mark block QVWNETDEF is in the drawing (loaded from
// its block drawing when missing) and gives its mark radius (largest
// circle times DIMSCALE, see wap_net_scan_block; 0 without a circle).
// Returns 0, or 1 when the block cannot be had: then message 7/120 is shown
// and the placement must draw nothing.
int32_t wap_net_placement_prepare(double* markRadius);

// Draws one net or piece at the insertion point along direction (radians,
// the net's local x axis): sizes[0] along, sizes[1] across; markRadius is
// wap_net_placement_prepare's radius; laps are not used. With annotate set
// (and the net not smaller than [Netten] NetMinMaat) the annotation is
// drawn. The mark block is added to fieldSet. The record's item 19 holds
// direction as passed. Returns 0; 1 when the mark block is not in the
// drawing (nothing is drawn then; callers prepare once before a run).
int32_t wap_net_draw(const wchar_t* projHandle, NetDefinition* net, const Point3& insertion,
                     double direction, const double* markRadius, double* sizes,
                     const double* laps, int32_t annotate, EntityName& fieldSet);
