// Layer helpers of the reinforcement module: opening every locked layer for
// the length of a command and locking exactly those layers again, and the
// layer lists of the reinforcement types and roll-mat layer groups of
// BEWEX.INI that the layer groups dialog (qvwlagen) and the plot settings
// (qvwplotten) switch.
//
// A command that changes drawing content writes on layers the user may
// have locked. It unlocks them after opening its frame and locks them again
// before the frame closes; the guard does both, so an early return or a
// cancelled prompt cannot leave a layer open:
//
//   CZvCommandScope scope;
//   WapUnlockedLayers unlocked;      // wap_unlock_layers now
//   ... the command's work ...       // wap_relock_layers on every way out
//
// Layer names are handed to the host's layer command, which reads every
// item of a name list as a wildcard pattern. A layer name may hold "#",
// "@", ".", "~", "[", "]" and "-", which the host would read as wildcards,
// so names are escaped with the host's backquote before they are sent
// (wap_layer_literal); "*" and "?" cannot occur in a layer name and stay
// wildcards where a settings value uses them.
//
// Host command thread only; the list of unlocked layers is module-wide.
#pragma once
#include <cstddef>

// Room of one remembered layer name (255 characters and the terminator).
enum { WAP_LAYER_SLOT = 256 };
// Room of a layer list built for the layer command or the activation.
enum { WAP_LAYER_LIST_LEN = 2000 };

// The kinds of wap_layers_of_type.
enum {
  WAP_LAYERS_BARS = 0,    // Stflaag_staaf, Stflaag_tekst, Stflaag_hulp
  WAP_LAYERS_MESHES = 1,  // Netlaag_staaf, Netlaag_tekst, Netlaag_hulp
  WAP_LAYERS_BOTH = 2,    // bars, then meshes
  WAP_LAYERS_GROUP = 3,   // Lagen of a roll-mat layer group
};

// Unlocks every locked layer of the drawing, one "_.LAYER" "_Unlock"
// command per layer, and appends its name to the module's list of unlocked
// layers (a layer unlocked twice without a relock between is listed
// twice). Returns the number of layers unlocked by this call.
int wap_unlock_layers();

// Locks every listed layer again in one "_.LAYER" command with one "_Lock"
// pair per name (only "_.LAYER" and Enter when the list is empty) and
// empties the list. Returns 0.
int wap_relock_layers();

// The number of names in the list of unlocked layers.
int wap_unlocked_layer_count();

// Locks again only the names listed from position mark on (what one
// wap_unlock_layers call added after the list held mark names) and drops
// them from the list; an outer command's names stay listed and unlocked.
// A mark at or past the end runs the layer command with nothing to lock.
// Returns 0.
int wap_relock_layers_from(int mark);

// The guard of a command: unlocks at construction, locks exactly those
// layers again when it goes out of scope, however the command ends.
class WapUnlockedLayers {
 public:
  WapUnlockedLayers();
  ~WapUnlockedLayers();
  WapUnlockedLayers(const WapUnlockedLayers&) = delete;
  WapUnlockedLayers& operator=(const WapUnlockedLayers&) = delete;

 private:
  int mark_;  // list length before this guard's unlock
};

// Writes name into out (size characters) with every character that the
// host's wildcard matching would read specially ("#", "@", ".", "~", "[",
// "]", "-", "`") preceded by a backquote; "*" and "?" are kept as
// wildcards. Leading and trailing blanks are dropped. Returns 0, or 1 when
// the escaped name does not fit (out then empty). out may not be name.
int wap_layer_literal(const wchar_t* name, wchar_t* out, size_t size);

// Appends to list (size characters, terminated) the layer names that the
// section of BEWEX.INI holds for kind (see the enum above, in that key
// order), comma-separated: a comma first when list is not empty, then every
// non-empty value; each comma-separated item of a value is trimmed of
// blanks and escaped with wap_layer_literal. Nothing found leaves list
// unchanged. A value that does not fit in whole is left out (never cut, so
// no other layer is named by a stump). Returns 0; 1 when something was left
// out for want of room or the arguments are unusable (null, size 0, kind
// out of range).
int wap_layers_of_type(const wchar_t* section, int kind, wchar_t* list, size_t size);
template <size_t N>
inline int wap_layers_of_type(const wchar_t* section, int kind, wchar_t (&list)[N]) {
  return wap_layers_of_type(section, kind, list, N);
}
