// The RAVEZE area objects' common ground: CGebied, the abstract base of the
// laying, reinforcement, mat and opening areas, and the helpers the area
// commands share.
//
// An area lives in the drawing as two entities on the area's layer: a
// closed outline polyline and an insert of the area's block whose
// attributes hold the area's data, tied together by a handle pair in the
// kind's link list (wap_gebied_link.h). An area object lives for one
// command. The first area object constructed in a command opens the
// drawing folder's PROJDATA.INI and owns it; objects constructed while it
// is open share it. The owner releases the file when it is destroyed, and
// (laying, mat and reinforcement areas) at the end of LoadDefaults; a
// SaveDefaults that finds the file released opens it again for the save.
//
// A command that edits areas typically runs
//
//   CLegGebied area;                            // owns PROJDATA.INI
//   if (wap_gebied_layers_ready(area.m_kind)) ... // refuse on bad settings
//   wap_gebied_select_blocks(...)               // edit: load the first block
//   wap_gebied_outline_points(...)              // new: defaults + outline
//   ... dialog ...
//   wap_gebied_rewrite_blocks(...) or wap_gebied_insert_block(...)
//
// Layers: the base name of the kind from [RAVEZE Lagen] of BEWEX.INI, then
// LaagOnderSuffix or LaagBovenSuffix, and for mats LaagHoofdSuffix or
// LaagVerdeelSuffix. Outline points are Point3 arrays in the current UCS
// (third value 0) on the C heap; the caller frees them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "zv_ini.h"
#include "zv_types.h"

class EntityRecord;
class CLegGebied;

// Area kinds.
enum {
  WAP_AREA_LAYING = 100,
  WAP_AREA_REINFORCEMENT = 101,
  WAP_AREA_MAT = 102,
  WAP_AREA_OPENING = 104,
};

// Layer flags of an area.
enum : uint32_t {
  WAP_FLAG_BOTTOM = 1,
  WAP_FLAG_TOP = 2,
  WAP_FLAG_MAIN = 4,
  WAP_FLAG_DISTRIBUTION = 8,
};

// Room of an area's texts: 80 characters and the terminator.
enum { WAP_AREA_TEXT_LEN = 81 };

// The section of the area defaults in PROJDATA.INI (the store matches
// section names without regard to case; the laying area spells it
// "RavEze Settings").
#define WAP_AREA_DEFAULTS L"RAVEZE Settings"
#define WAP_AREA_LAYERS L"RAVEZE Lagen"

class CGebied {
 public:
  // Takes the drawing folder from DWGPREFIX and opens its PROJDATA.INI
  // (without schema); owns the file when it was not open yet. Flags and
  // kind 0.
  CGebied();
  // Releases the project file without writing it when this object owns it.
  // Not virtual: every area class runs it from its own destructor.
  ~CGebied();
  CGebied(const CGebied&) = delete;
  CGebied& operator=(const CGebied&) = delete;

  // Reads the area's defaults from the project file (the layer flags
  // included); laying, mat and reinforcement areas then release the file
  // when they own it.
  virtual void LoadDefaults() = 0;
  // Writes the defaults and saves the project file: mode 2 (save and
  // release) when owned, mode 1 (save, keep open) otherwise. The result of
  // the save (0 written).
  virtual int SaveDefaults() = 0;
  // Reads the area from the block insert held in rec and derives the layer
  // flags from its layer. 1 read (see each class for 0).
  virtual int LoadFromBlock(EntityRecord& rec) = 0;
  // Writes the area into the insert's attributes. 1 written; 0 when the
  // insert's attributes could not be read (kinds that report it).
  virtual int SaveToBlock(EntityRecord& rec) = 0;

  // The handle to read and write the project file through. A file released
  // by LoadDefaults is opened again first (this object then owns it), so a
  // save after a load never writes into nothing. Empty when the file cannot
  // be opened.
  const wchar_t* ProjectHandle();
  // Saves the project file as SaveDefaults must: mode 2 when owned (the
  // ownership ends), else mode 1. The store's result; 1 when not open.
  int SaveProject();
  // Releases the project file when owned (the end of LoadDefaults).
  void ReleaseProject();

  wchar_t m_folder[ZV_PATH_LEN];          // DWGPREFIX at construction
  wchar_t m_projHandle[ZV_INI_HANDLE_LEN];  // the store's handle of PROJDATA.INI
  int32_t m_ownsProject;                  // 1 when this object opened it
  uint32_t m_flags;                       // WAP_FLAG_* bits, 0 until set
  int32_t m_kind;                         // WAP_AREA_*, 0 until set
};

// Copies a text into an area field (81 characters), cut to 80.
void wap_area_text_copy(wchar_t* field, const wchar_t* text);

// One item of an area's defaults in the project file: its name, its type
// (ZV_T_SHORT into an int32_t, ZV_T_REAL into a double, ZV_T_STRING into a
// WAP_AREA_TEXT_LEN field) and the field.
struct WapAreaItem {
  const wchar_t* name;
  int type;
  void* field;
};
// Reads the items from the section; a missing item keeps its field, a text
// is cut to 80 characters.
void wap_area_items_read(const wchar_t* handle, const wchar_t* section, const WapAreaItem* items,
                         size_t count);
// Writes the items into the section.
void wap_area_items_write(const wchar_t* handle, const wchar_t* section,
                          const WapAreaItem* items, size_t count);

// The value of an item of [RAVEZE Lagen] (the schema's default when the
// file lacks it) into out (ZV_NAME_LEN characters). 0 read and not empty;
// 1 missing or empty (out empty).
int wap_gebied_layer_item(const wchar_t* item, wchar_t* out);

// The base layer item of an area kind ("Leggebied", "Wapeningsgebied",
// "Matgebied", "Sparinggebied"); null for another kind.
const wchar_t* wap_gebied_base_item(int32_t kind);

// 1 when the [RAVEZE Lagen] items the kind needs are present and not empty
// (the base name; the bottom and top suffixes for laying, reinforcement and
// mat areas; the main and distribution suffixes for mats). Otherwise a
// message box names the first missing item and the answer is 0: an empty
// suffix is contained in every layer name and would read every area as
// top, so the commands refuse to work on areas then.
int wap_gebied_layers_ready(int32_t kind);

// The layer of a side (and for mats a direction): base + LaagBovenSuffix when
// flags have bit 2, else + LaagOnderSuffix when bit 1; then
// + LaagHoofdSuffix for bit 4, else + LaagVerdeelSuffix for bit 8. Flags 0
// give the base alone. base and out may be the same buffer (ZV_NAME_LEN
// characters; the name is cut to fit).
void wap_gebied_layer_for(const wchar_t* base, uint32_t flags, wchar_t* out);

// Sets the area's flags from a layer name: 2 when the name contains
// LaagBovenSuffix anywhere (case-sensitive), else 1; for mats also 4 when
// it contains LaagHoofdSuffix, else 8. An empty or missing suffix is
// contained in no name. Always 1.
int wap_gebied_flags_from_layer(CGebied* area, const wchar_t* layer);

// Asks the outline of a new area: runs the area's LoadDefaults, then points
// (two points: a counter-clockwise rectangle from the lower left corner),
// or the keyword of message 10/170 to pick an existing polyline; then an
// inward offset (0 or more). 0 with the C-heap array in *points and its
// count; 1 cancelled or too few points; 2 the offset question cancelled;
// 3 a picked polyline's vertices could not be read. Object snaps are as
// they were on return.
int wap_gebied_outline_points(CGebied* area, Point3** points, int32_t* count);

// Finds the outline paired with the insert held in rec on the layer (link
// lookup, else the smallest polyline of the layer around the insertion
// point, then recorded). 1 found: rec now holds the outline, unhighlighted;
// 0 not found after the message box of the area's kind.
int wap_gebied_select_outline(CGebied* area, EntityRecord& rec, const wchar_t* layer,
                              const wchar_t* key);

// Prints message 10/prompt and lets the user select inserts of the block.
// When something was selected the first insert is loaded into the area
// (LoadFromBlock) and its outline (on the insert's own layer) into outline,
// highlighted. The zv_ssget code: 0 selected, 1 nothing, 2 cancelled, 3
// empty; the set (result 0) is the caller's to free.
int wap_gebied_select_blocks(CGebied* area, EntityName* ss, int32_t* count, const wchar_t* block,
                             int prompt, EntityRecord& outline, const wchar_t* key);

// Writes the area's data into every insert of the selection (SaveToBlock).
// For kinds other than mats with flags set, an insert whose own side (read
// from its layer) differs from the area's moves to the layer of the area's
// side, created when missing, and so does its outline, looked up on the
// insert's former layer. oldFlags is the side assumed for an insert whose
// layer cannot be read. Always 1.
int wap_gebied_rewrite_blocks(CGebied* area, const EntityName& ss, int32_t count,
                              uint32_t oldFlags, const wchar_t* base, const wchar_t* key);

// Makes a new area: the closed outline through the points on the area's
// layer (layer: in the base name, out the full name, ZV_NAME_LEN
// characters); for kinds other than mats the insertion point (message
// 10/24), the layer made current and the block inserted at DIMSCALE x
// Eenheid with the area's attributes and the link pair stored. 1 made; 0
// failed or cancelled (the outline is erased again).
int wap_gebied_insert_block(CGebied* area, EntityRecord& outline, const Point3* points,
                            int32_t count, const wchar_t* block, wchar_t* layer,
                            const wchar_t* key);

// Finds the laying area whose outline on the layer holds the point (in the
// UCS, as the areas' point lists are; in or on its edge, the smallest) and loads its ZVLEGGEB insert into found. 1
// found; 0 not (message box 10/51 + 10/91 with the layer when report).
int wap_gebied_find_laying_area(CLegGebied* found, const Point3& point, const wchar_t* layer,
                                int report);
