// Parts of the net symbol that the ordinary net drawing and the exact-net
// drawing share: their settings, the turning of the direction, the two
// records, the mark of a net or piece and the annotation (sizes and bar
// texts on the mark block, reduction and overhang dimensions, leader lines
// and layer-symbol labels). Internal to the mesh drawings.
#pragma once
#include <cstdint>

#include "arx/adsdef.h"
#include "meshes/net_definition.h"
#include "zv_entmake.h"
#include "zv_types.h"

class EntityRecord;

// Settings one drawing call reads.
struct NetDrawSettings {
  double D;                 // DIMSCALE, 10 when (nearly) 0
  double t;                 // turning angle [Algemeen] OmslagHoek, radians
  double netMinSize;        // [Netten] NetMinMaat
  double leaderLength;      // [Netten] WapLijnLengte
  double flagSpacing;       // [Netten] WapVlagAfstand
  double minOverhang;       // [Netten] MinStekLengteWeergave
  wchar_t barLayer[ZV_LAYER_LEN];       // NetLaag_Staaf: outline, diagonal
  wchar_t textLayer[ZV_LAYER_LEN];      // NetLaag_Tekst: mark, labels, dimensions
  wchar_t leaderLayer[ZV_LAYER_LEN];    // NetLaag_Hulp: leader lines
  wchar_t overhangLayer[ZV_LAYER_LEN];  // NetLaag_Stek: overhang lines
};

// Reads the settings (the layers from "Type: <type name>").
void wap_net_draw_settings(const NetDefinition* net, NetDrawSettings* s);

// The direction reduced into [0, 2pi); turned by pi when at least pi, and
// again when then at least t. *halfTurn (may be null) says whether the
// turns added up to a half turn.
double wap_net_readable_direction(double direction, double t, bool* halfTurn);

// The -3 chain of LW_RICHTING (turned 0 or 1) and of NETTEN_WAPENING for
// the net with its direction as passed; released by the caller.
resbuf* wap_net_outline_xdata(int32_t turned);
resbuf* wap_net_record_xdata(const NetDefinition* net, double direction);

// The mark of a net or piece into mark: prefix and mark name for a whole
// net (key sizes equal Lengte and Breedte within 1e-6); otherwise the
// registered sub-net mark of key (the registry of projHandle, generate
// mode, style and net name by the kind of the typed mark).
void wap_net_mark_for(const wchar_t* projHandle, const NetDefinition* net,
                      const double keySizes[2], const wchar_t* key,
                      wchar_t (&mark)[WAP_NET_NAME_LEN]);

// The outline (closed polyline through n points with LW_RICHTING) and the
// diagonal pieces from[0]-to[0] and from[1]-to[1] on the bar layer, then
// the mark block at q turned by rotation with the record (direction as
// passed), added to fieldSet, its attributes cached in insert with MERKNAAM
// and UITVOEREN set: the mark keyed by the rectangle of keySizes, or by the
// exact outline when exact is given. *outline gets the polyline. Returns
// whether the mark block was made.
bool wap_net_draw_symbol(const wchar_t* projHandle, const NetDefinition* net,
                         const NetDrawSettings& s, const Point3* points, int32_t n,
                         const Point3 from[2], const Point3 to[2], const Point3& q,
                         double rotation, double direction, const double keySizes[2],
                         const Point3* exact, int32_t exactCount, EntityName& fieldSet,
                         EntityRecord& insert, EntityName* outline);

// The values of one net's annotation.
struct NetAnnotationFrame {
  double a;        // the readable drawing direction
  double X, Y;     // sizes along and across
  Point3 Q;        // mark point
  double r;        // mark radius
  Point3 P0;       // the outline's first vertex, for the reduction dimensions
};

// Sizes and bar texts into the insert's attribute cache, and the reduction
// dimensions (host command name dimCommand, "_DIM" or "_.DIM"). Returns the
// y-flag (1 when SIZEY2 was written).
int32_t wap_net_annotate_marks(const NetDefinition* net, const NetDrawSettings& s,
                               const NetAnnotationFrame& f, EntityRecord& insert,
                               const wchar_t* dimCommand);

// The overhang lines and dimensions, measured from base along direction:
// each pair in its own DIM run when oneRun is 0, all in one run otherwise.
void wap_net_annotate_overhangs(const NetDefinition* net, const NetDrawSettings& s, double X,
                                double Y, const Point3& base, double direction, int32_t oneRun);

// The leader lines and the layer-symbol labels.
void wap_net_annotate_labels(const NetDefinition* net, const NetDrawSettings& s,
                             const NetAnnotationFrame& f, int32_t yFlag);

// The bar texts of the net (first: longitudinal, exchanged when turned).
void wap_net_bar_texts(const NetDefinition* net, wchar_t (&first)[WAP_NET_NAME_LEN],
                       wchar_t (&second)[WAP_NET_NAME_LEN]);

// Groups every entity made after marker as "NET<date>". 0 made, else the
// group routine's failure (or 1 when nothing was made).
int32_t wap_net_group_since(const EntityName& marker);
