// What the beam and column elevation drawings share: the layers and
// templates they read from the module settings file, bar polylines that
// carry the element record and the bar record, the "QVW" group of what a
// step drew, and the runs of stirrups along a list of spacings.
//
// A drawing remembers the last entity, draws one family and groups it:
//
//   EntityName marker = wap_last_entity();
//   wap_element_pline(pts, n, layers.bar, &rec, 0, nullptr);
//   ... leader, mark ...
//   wap_group_since(marker);
//
// Stirrups are walked once through wap_stirrup_walk, which decides where a
// run of equal spacing starts, how long it is and which stirrups are drawn;
// the beam and the column each say through a WapStirrupSink how a stirrup,
// a run's tick and mark, a step and the closing stirrup look. Host command
// thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "beams/wap_element.h"
#include "zv_entmake.h"
#include "zv_ini.h"
#include "zv_types.h"

// The three layers of the elevation drawings ([Wapeningslagen]; the
// settings schema supplies them when the file lacks them).
struct WapElevationLayers {
  wchar_t bar[ZV_LAYER_LEN];      // StaafLaag: bar polylines
  wchar_t leader[ZV_LAYER_LEN];   // AanhaallijnLaag: leaders, spacing lines, ticks, texts
  wchar_t stirrup[ZV_LAYER_LEN];  // BeugelLaag: stirrups
};
void wap_elevation_layers(WapElevationLayers* out);

// What every elevation drawing does first and last: DIMSCALE read as it
// is, object snaps off and angles in radians for the time of the drawing
// (set back when the scope ends), and the layers read.
class WapDrawScope {
 public:
  WapDrawScope();
  ~WapDrawScope();
  WapDrawScope(const WapDrawScope&) = delete;
  WapDrawScope& operator=(const WapDrawScope&) = delete;
  double ds = 1.0;             // DIMSCALE (1 when it cannot be read)
  WapElevationLayers layers;   // the drawing's layers
};

// The drawing's newest entity (a first word of -1 in an empty drawing).
EntityName wap_last_entity();

// Joins everything drawn after marker in one group "QVW" + date and time.
// 0 grouped; non-zero when nothing followed the marker or no group could
// be made (what was drawn stays).
int wap_group_since(const EntityName& marker);

// An open polyline through the n points on the layer. flags 0: a plain
// polyline of straight segments (the toolkit chooses its form); 8: a 3D
// polyline. With rec it carries the element record and gets the bar
// record appended; without, no records. made (may be null) gets the new
// polyline. 0 drawn; non-zero refused (nothing drawn).
int wap_element_pline(const Point3* pts, int n, const wchar_t* layer, const ElementXData* rec,
                      int flags, EntityName* made);

// The polylines carrying an element record that the fence through the n
// points crosses: zv_ssget's result (0 a set in ss with its count).
int32_t wap_element_fence(const Point3* pts, int n, EntityName* ss, int32_t* count);

// Sum of the 3D distances between consecutive points.
double wap_points_length(const Point3* pts, int n);

// Fills the template [Algemeen] key of the settings file with one field
// DIAMETER ("%.0lf" of diameter) into text (size characters, cut to fit).
// 0; 1 the template could not be read (text empty).
int wap_diameter_text(const wchar_t* key, double diameter, wchar_t* text, size_t size);

// ---------------------------------------------------------------------------
// Stirrup runs.

// Results of wap_stirrup_spacings.
enum {
  WAP_SPACINGS_LIST = 0,   // the list as read
  WAP_SPACINGS_EVEN = 1,   // no usable list: the main spacing repeated
  WAP_SPACINGS_NONE = -1,  // no list and no usable main spacing: no stirrups
};

// The spacings of a stirrup zone: the list text read as a list of reals
// when it reads as one, else room divided by the main spacing, cut to a
// whole number (none when room is shorter than one spacing), of the main
// spacing. *out is a heap array of *count values (null for none) that the
// caller frees with free(); *sum their sum. A main spacing of 0 or less,
// or one so small that the count would pass the list reader's limit,
// gives WAP_SPACINGS_NONE with nothing allocated: the caller draws no
// stirrups and says why.
int wap_stirrup_spacings(const wchar_t* list, double room, double mainSpacing, double** out,
                         int32_t* count, double* sum);

// The number of consecutive spacings from index j on that equal s[j]
// within 1e-6 (at least 1 for j inside the array, 0 outside).
int32_t wap_stirrup_run_length(const double* s, int32_t n, int32_t j);

// What a drawing does at each step of the walk.
class WapStirrupSink {
 public:
  virtual ~WapStirrupSink() = default;
  // Draws the stirrup at the current place; runStart: it is the first of
  // its run and carries the records.
  virtual void Stirrup(bool runStart) = 0;
  // A run of count spacings of spacing starts at the current place (its
  // tick and mark); lastRun: the run reaches the end of the list.
  virtual void Run(double spacing, int32_t count, bool lastRun) = 0;
  // Moves the current place on by spacing.
  virtual void Advance(double spacing) = 0;
  // The closing stirrup and the final tick at the current place.
  virtual void Close() = 0;
};

// Walks the spacings: a run starts where a spacing differs from the
// previous run's by more than 1e-6 (the first previous is 0); its first
// stirrup is always drawn, the others only with all set; then the run's
// tick and mark, then the step. The closing stirrup ends the walk, also
// for an empty list.
void wap_stirrup_walk(const double* s, int32_t n, bool all, WapStirrupSink& sink);

// ---------------------------------------------------------------------------
// The commands of beams and columns.

// Opens PROJDATA.INI of the drawing's folder (DWGPREFIX) in the INI store,
// without schema; path gets its path and handle its handle name. true when
// this call opened it (the caller frees it with zv_free_ini); false when it
// was open already, to be used as it is and left to its owner.
bool wap_projdata_open(wchar_t (&path)[ZV_INI_PATH_LEN], wchar_t (&handle)[ZV_INI_HANDLE_LEN]);


// Lets the user pick an element's outline with the prompt of message
// section/prompt; a pick of anything but a polyline prints message
// section/notPolyline and asks again. On a polyline the corners of the
// box round its vertices (in the current UCS) go to lo and hi: true.
// Enter, Esc or a keyword at the pick: false, corners untouched.
bool wap_pick_outline(int section, int prompt, int notPolyline, Point3* lo, Point3* hi);
