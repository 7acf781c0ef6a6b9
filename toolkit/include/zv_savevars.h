// Saved system variables and drawing state: what commands change while they
// work and must give back.
//
// A command (and the command frame, zv_frame.h) pushes a system variable's
// current value and sets a new one; the matching pop sets the old value
// back. The pushes form a stack per drawing, the pointer variable
// `ZvArxSysVar` of the drawing's variable store, searched by name, so saves
// of different variables may be restored in any order and nested saves of
// one variable come back newest first. The same store keeps the saved
// current layer (`ZvArxSaveLaagNaam`, stacked), the kept pick-first
// selection (`ZvArxImpliedSelSet`), the saved angle units (`ZvArxAunitsVal`)
// and saved object snaps (`ZvArxObjectSnaps`, stacked). Everything follows
// the drawing and is freed with its store.
//
// Besides the stacks: UNDO group marks, making a layer current, dimension
// variables written into their dimension styles, and turning an angle
// between coordinate systems.
#pragma once
#include <cstdint>

#include "zv_types.h"

// One saved system variable; a node of the stack under `ZvArxSysVar`.
struct SavedSysVar {
  wchar_t name[ZV_NAME_LEN];  // system variable name
  uint32_t type;              // 5001 real, 5003 short, 5005 string
  union {
    double real;              // 5001
    int32_t shortValue;       // 5003, a 16-bit value kept in 32 bits
    wchar_t* text;            // 5005, owned C-heap string (may be null)
  } value;
  int32_t hasValue;           // 1 when the value was read; 0: the pop sets nothing
  SavedSysVar* next;          // the record saved before this one
};

// Pushes the variable's current value (read as a short, a real or a string)
// and sets the new one. The record is pushed even when the host refuses the
// new value, so the matching zv_restore_sysvar still balances; a value that
// could not be read is not written back by the pop. Returns 0, or -32000
// when the host refused the new value (or name is null).
int zv_save_sysvar(const wchar_t* name, int value);
int zv_save_sysvar_real(const wchar_t* name, double value);
int zv_save_sysvar_str(const wchar_t* name, const wchar_t* value);

// Pops the newest saved record of name (case-blind) and sets the variable
// back when its value had been read. Nothing when none is saved. Returns 0.
int zv_restore_sysvar(const wchar_t* name);

// Pushes the current CLAYER under `ZvArxSaveLaagNaam`.
void zv_saved_layer_save(void);
// Sets CLAYER back to the newest saved layer and deletes that entry;
// nothing when none is saved.
void zv_saved_layer_restore(void);
// Replaces the newest saved layer, so that the frame's end makes that layer
// current. Returns 0, or -1 when none is saved.
int zv_saved_layer_set(const wchar_t* layer);

// Makes a layer current: "_.LAYER" "_Set" for an existing layer, "_.LAYER"
// "_M" (with "_C" colour unless it is 0 or 256, "_L" linetype when given)
// for a new one. The word for the current layer (toolkit message 1,
// "CURRENT") leaves the layer as it is, bare or in brackets ("<CURRENT>"),
// whatever bracket says: callers disagree on which spelling the flag
// picks, so the flag no longer matters. Returns 0, or -32000 when "_Set"
// fails.
int zv_layer_set_current(const wchar_t* layer, int colour, const wchar_t* linetype, int bracket);

// Copies the kept pick-first selection into ss (made a new set). Returns 0
// copied, 1 nothing kept, -1 its length cannot be read.
int zv_implied_ss_add_to(ads_name ss);
// Frees the kept pick-first selection and deletes its key. Returns the
// store's result of the deletion (-1 when none was kept).
int zv_implied_ss_free(void);

// Saves AUNITS (only when nothing is saved yet: nested saves keep the
// outermost value) and sets it to 3 (radians).
void zv_aunits_save_radians(void);
// Gives the current AUNITS in *out and sets 3, without saving. Returns 0.
int zv_aunits_get_set_radians(int32_t* out);
// Sets the saved AUNITS back and forgets it; nothing when none is saved.
void zv_aunits_restore(void);

// Pushes the current OSMODE (saves nest) and sets it to 0.
void zv_osmode_save_off(void);
// Sets OSMODE back from the newest pushed value and drops it. Returns the
// host's result of setting OSMODE (RTNORM), or -1 when nothing was saved.
int zv_osmode_restore(void);

// UNDO group marks, only when UNDOCTL is above 3: "_.UNDO" "_G" at begin,
// "_UNDO" "_E" at end; zv_undo_end then frees the kept pick-first
// selection, if any.
void zv_undo_begin(void);
void zv_undo_end(void);

// Sets a dimension variable when its value differs (reals by more than
// 1e-6, points by more than 0.05 in a coordinate) and keeps it in the
// current dimension style: DIMSCALE in the style's record, others by
// "_.DIM" "_SAVE". Types 5001, 5003, 5005, 5009, 5010 (value points to a
// double, an int32_t, a string, a Point3, an int32_t). Returns 0, or -32000
// for another type.
int zv_dimvar_set(const wchar_t* name, int type, const void* value);
// Sets a dimension variable in every dimension style of the drawing, the
// current one first, and makes the current style current again. Returns 0,
// 1 when the drawing has no dimension styles, -32000 for another type.
int zv_dimvar_set_all(const wchar_t* name, int type, const void* value);

// Turns a plan angle from coordinate system `from` to `to` (0 WCS, 1 UCS;
// target first, as the point transforms take them) by transforming the
// origin and the point at distance 100 in that direction. With units set the
// angle is given and returned in AUNITS units, else in radians. Returns 0.
int zv_trans_angle(double* angle, int to, int from, int units);
