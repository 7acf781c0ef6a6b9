// What the block reference tools and the in-place block editing share: the
// selection of references narrowed to a list of block names, the data of a
// reference (place, scales, rotation, layer, extended data of every
// application, attribute values) and putting a new reference where an old
// one stands.
//
// A new reference always takes the old one's world point and world
// rotation, whatever UCS is current, so it covers the old one exactly; the
// old reference is deleted only once the new one exists, so a failed insert
// never loses it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/adsdlg.h"
#include "zv_block.h"
#include "zv_types.h"

// The data of one block reference.
struct TekRefData {
  wchar_t name[256];    // the block's name
  wchar_t layer[256];   // the reference's layer
  Point3 point;         // insertion point, world coordinates
  double scale[3];      // X, Y, Z scale factors
  double rotation;      // radians, world terms
  resbuf* xdata;        // from its -3 node on, every application; null when none
  resbuf* data;         // the whole list the extended data hangs in (released with it)
  ZvAttTag* tags;       // attribute tags (heap), attCount of them
  ZvAttValue* values;   // attribute values (heap)
  int32_t attCount;
};

// Reads a reference; false (nothing held) when it cannot be read or is no
// INSERT. Release with tek_ref_free.
bool tek_ref_read(const EntityName& ref, TekRefData& d);
void tek_ref_free(TekRefData& d);

// Inserts block on the reference's layer (made current) at its world point
// and rotation with the scales (xs, ys, 1), its extended data when
// withXdata, and writes its attribute values into the new reference by tag.
// True with the new reference in *made when it was inserted.
bool tek_ref_insert(const wchar_t* block, const TekRefData& d, double xs, double ys, bool withXdata,
                    EntityName* made);

// Prints message 32/intro and lets the user select block references. True
// with the set (the caller frees it with acedSSFree) and its length.
bool tek_refs_select(int intro, EntityName* ss, int32_t* count);

// Asks the list of block names (message 32/51): an answer that is a leading
// part of 32/52 (Enter too) means every name (an empty list). exact: the
// leading part is compared with case and the names later match with case.
// False when the user breaks off.
bool tek_refs_ask_names(bool exact, std::vector<std::wstring>& names);

// Whether a reference of block takes part: the list is empty or holds the
// name (compared with case when exact).
bool tek_refs_take_part(const std::vector<std::wstring>& names, bool exact, const wchar_t* block);

// Forgets the block qvablokadd remembers (tek_block_tools_reset).
void tek_block_add_reset();

// Visits the selected references that take part (tek_refs_take_part), in
// selection order, with their data (a reference that cannot be read is
// passed over): f(reference, data) answers false to stop.
template <class F>
void tek_refs_each(const EntityName& ss, int32_t count, const std::vector<std::wstring>& names, bool exact, F f) {
  for (int32_t i = 0; i < count; ++i) {
    EntityName ref{};
    TekRefData d;
    if (acedSSName(ss.w, i, ref.w) != RTNORM || !tek_ref_read(ref, d)) continue;
    bool more = !tek_refs_take_part(names, exact, d.name) || f(ref, d);
    tek_ref_free(d);
    if (!more) break;
  }
}

// Whether a toggle or radio tile of a DCL dialog is on.
bool tek_tile_on(ads_hdlg dialog, const wchar_t* key);

// Asks the block to insert (32/withMsg formatted with the remembered name,
// or 32/withoutMsg when none is remembered; Enter takes the remembered one)
// and makes sure it is in the drawing, loading it from a block drawing when
// needed. A block that cannot be loaded is reported by message box (32/1,
// 32/72, 32/73) when the dialogs of key are in use, else by message 32/74.
// The name without an extension of 1 to 9 characters (upper-cased when up)
// becomes the remembered name (256 characters) and goes to out. False when
// the command ends.
bool tek_refs_ask_block(int withMsg, int withoutMsg, const wchar_t* key, bool up, wchar_t* remembered,
                        wchar_t (&out)[256]);
