// The reinforcement library (qvwwaplib): drawn bar groups kept under a name
// in the project file PROJDATA.INI of the drawing's folder and inserted
// again, in this or another drawing of the folder, at a new base point and
// rotation.
//
// An entry is the section "Wapening: NAME". It holds the members of one or
// more named bar groups (names beginning with "QVW", never the mesh groups
// "QVWNET..."), entity by entity, as items relative to a base point:
//
//   ItemType0-0=LWPOLYLINE          every member, its type
//   PolyAantalPunten:0-0=3          polylines: vertices, bar flag, layer,
//   PolyIsStaaf:0-0=1                 the vertices (X, Y relative, Z kept)
//   PolyLaag:0-0=WAP35                and for a bar its element record
//   PolyPunt:0-0-0=0.000,0.000,0.000  ("XData0-0-i" = "code#value")
//   BlokNaam:0-1=QVWSTFMK ...       inserts with scales, rotation, attributes
//   GroupPrefix0=QVW                the group's name up to its number
//
// [Wapeningsbibliotheek] Index keeps the list position of the entry chosen
// last. The command opens the file, shows CWapLib until the user inserts an
// entry or ends, and saves the file on the way out.
//
// Host command thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "zv_types.h"

// The library's section and the prefix of an entry's section.
#define WAP_LIB_SECTION L"Wapeningsbibliotheek"
#define WAP_LIB_ENTRY_PREFIX L"Wapening: "

// Longest entry name: the listing of section names holds 80 characters,
// prefix included.
enum { WAP_LIB_NAME_MAX = 70, WAP_LIB_NAME_LEN = 81 };

// Row 42: the library dialog, looping over store actions until the user
// inserts an entry or ends.
int qvwwaplib();

// The name made fit for use: blanks at both ends (and a trailing newline)
// removed in place. 0 usable; 1 empty; 2 the project file cannot keep it as
// a section name or the name is longer than WAP_LIB_NAME_MAX.
int wap_lib_check_name(wchar_t* name);

// The entry's section name "Wapening: NAME" into section (WAP_LIB_NAME_LEN +
// 10 characters at least).
void wap_lib_section(const wchar_t* name, wchar_t* section, size_t size);

// The library's entry names (section names without the prefix) in store
// order into names. 0 read (there may be none); 1 the file is not open.
int wap_lib_entry_names(const wchar_t* handle, std::vector<std::wstring>* names);

// 1 when the library holds an entry of that name, else 0.
int wap_lib_entry_exists(const wchar_t* handle, const wchar_t* name);

// Stores a selection of drawn bar groups under the name: the user selects
// objects and gives a base point; the members of every "QVW" group among
// them are written. An entry of the same name is replaced only once the new
// one is complete, so a cancelled selection keeps the old one. 1 stored;
// 0 nothing stored (refused input, or no bar group selected: messages
// 12/47 and 12/20).
int wap_lib_store_entry(const wchar_t* name, const wchar_t* handle);

// Writes the length members of the set as group g of the section, relative
// to base (user coordinates, three decimals). 1.
int wap_lib_write_entities(const Point3& base, const EntityName& set, int32_t length,
                           const wchar_t* handle, const wchar_t* section, int32_t g);

// Inserts the entry: asks the insertion point and the rotation (Enter is
// 0), rebuilds each stored group and joins what it made into a new group of
// its stored prefix. 1 inserted; 0 the point or the angle was refused.
int wap_lib_insert_entry(const wchar_t* name, const wchar_t* handle);

// Draws item (g, k) of the section, whose stored type is type, at the
// insertion point p turned by angle (radians). 1 drawn (or tried); 0 a type
// that is not drawn (anything but polylines, inserts, circles, texts and
// lines).
int wap_lib_read_entities(const wchar_t* handle, const wchar_t* section, const Point3& p,
                          double angle, const wchar_t* type, int32_t g, int32_t k);
