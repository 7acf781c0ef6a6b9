// NetDefinition, the in-memory record of one welded mesh (net), and the
// library operations on it: reading a definition from a net library file,
// writing one into the library's working copy, removing a working copy, and
// the working-copy protocol with which the net definition dialog edits the
// libraries as a whole.
//
// A net library is an INI file of the toolkit's store, listed in BEWEX.INI
// [Netten] Net_01, Net_02 ... and kept in the user folder. It holds one
// section "Soort: <kind>" per kind, listing the nets of that kind under
// Net_01, Net_02 ..., and one section "Net: <name>" per net with the 20
// definition keys. A placing command fills a record like this:
//
//   NetDefinition net(L"Q131", L"NETTEN.INI");
//   net.Clear();                         // zeros for keys the file lacks
//   net.name ... ; wap_net_read_definition(&net, 0, 1);
//
// The definition dialog works on copies: wap_net_library_begin_edit copies
// every section of every listed library to "##TEMP## <section>", reads and
// writes only those copies, and ends with wap_net_library_commit (OK) or
// wap_net_library_release (Cancel). The store never writes a working copy
// to disk, so a library written while copies exist holds none of them.
#pragma once
#include <cstdint>

#include "zv_ini.h"

// Widths of the record's text fields, terminator included.
enum {
  WAP_NET_NAME_LEN = 81,    // library, kind, net name, marks, type name
  WAP_NET_LIST_LEN = 121,   // spacing lists ExtLangsWap / ExtDwarsWap
  WAP_NET_BENDS_LEN = 81,   // bend list OmbLangsWap
  WAP_NET_MAX_BENDS = 10,   // bends the record holds
  WAP_NET_ANNOTATIONS = 7,  // annotation flags
};

// Prefix of a working-copy section: "##TEMP##" and one blank.
#define WAP_NET_TEMP_PREFIX ZV_INI_WORKCOPY_PREFIX
// Name formats of the kind and net sections.
#define WAP_NET_KIND_SECTION L"Soort: %s"
#define WAP_NET_NET_SECTION L"Net: %s"

struct NetDefinition {
  // --- the definition (library fields 4-17 and 21-26 are stored) ---
  wchar_t library[WAP_NET_NAME_LEN];   // IniHandle of the library (file name)
  wchar_t kind[WAP_NET_NAME_LEN];      // kind; "Soort: " + kind is its section
  wchar_t name[WAP_NET_NAME_LEN];      // net name; "Net: " + name is its section
  double Lengte;                       // length, direction of longitudinal bars (x)
  double Breedte;                      // width (y)
  double DiaLangsWap;                  // diameter of longitudinal bars
  double DiaDwarsWap;                  // diameter of transverse bars
  double HohLangsWap;                  // spacing of longitudinal bars (across)
  double HohDwarsWap;                  // spacing of transverse bars (along)
  double OffsetLangsWap[2];            // edge y=0 to first bar, edge y=Breedte to last
  int32_t ReductieType;                // 0 none, 1 every second bar, 2 alternating ends
  double RedLangsWap[2];               // reduction at x=0 (sign chooses bars), at x=Lengte
  double OffsetDwarsWap[2];            // edge x=0 to first bar, edge x=Lengte to last
  int32_t UitgebreideDefinitie;        // 1: bars from the spacing lists
  wchar_t ExtLangsWap[WAP_NET_LIST_LEN];  // spacing list of longitudinal bars
  wchar_t ExtDwarsWap[WAP_NET_LIST_LEN];  // spacing list of transverse bars
  wchar_t OmbLangsWap[WAP_NET_BENDS_LEN]; // bend list across the width
  double bendLengths[WAP_NET_MAX_BENDS];  // straight parts of OmbLangsWap (derived)
  double bendAngles[WAP_NET_MAX_BENDS];   // angle in degrees of each part (derived)
  int32_t bendCount;                   // valid entries of the two bend arrays
  double LaslenLangsWap;               // lap length, longitudinal direction
  double LaslenDwarsWap;               // lap length, transverse direction
  double GewichtM2;                    // steel weight, kg/m2
  double GewichtMat;                   // steel weight of one net, kg
  double OppLangsWap;                  // cross-section of longitudinal bars, mm2/m
  double OppDwarsWap;                  // cross-section of transverse bars, mm2/m
  // --- insertion choices (never stored in a library) ---
  wchar_t markName[WAP_NET_NAME_LEN];  // mark of the net being placed
  wchar_t markPrefix[WAP_NET_NAME_LEN];  // its mark prefix
  int32_t subNetStyles[3];             // digit, letter, net-name marks; -1 not chosen
  int32_t turnedOver;                  // 1: transverse bars on the other side
  int32_t position;                    // insertion line: 0 top, 1 middle, 2 bottom
  int32_t alignmentLine;               // 1: preview draws the alignment line
  int32_t turned;                      // 1: longitudinal bars along local y
  int32_t rotationCode;                // 0..3 = 0, 90, 180, 270 degrees
  int32_t layerNumber;                 // reinforcement layer of longitudinal bars
  double countH;                       // nets along the length (may be fractional)
  double countV;                       // nets across (may be fractional)
  int32_t reinforcementPosition;       // index in "Positie wapening"
  int32_t reinforcementTypeIndex;      // index in "Type wapening"
  wchar_t typeName[WAP_NET_NAME_LEN];  // chosen reinforcement type ("Type: " section)
  int32_t annotationFlags[WAP_NET_ANNOTATIONS];  // "In alle netten" ... "Lange stekken"
  double extentX;                      // strip or field extent along the nets
  double extentY;                      // field extent across

  // A cleared record (extents 0).
  NetDefinition();
  // A cleared record naming a net of a library.
  NetDefinition(const wchar_t* netName, const wchar_t* libraryName);
  // Sets every field to its cleared value; the extents keep theirs. Layer
  // number 1, sub-net styles -1, annotation flags 1, everything else 0 or
  // empty.
  void Clear();
};

// Why a kind, net or mark name cannot be stored in a library or registry:
// the catalogue number of the message (section WAP_NET_MSG) when it holds
// "=", "[", "]", ";", a line end or Ctrl-Z, or is longer than 80
// characters; 0 when it can. Dialogs show that text; the library writer
// refuses such names itself.
int wap_net_name_refusal(const wchar_t* name);

// Catalogue section of the net library's own messages, and the message
// that a library name taken from a drawing is not read.
enum { WAP_NET_MSG = 252, WAP_NET_MSG_LIBRARY_REFUSED = 8 };

// Reads the net named by record->library and record->name into the stored
// fields: from "##TEMP## Net: <name>" when workingCopy is non-zero, else
// from "Net: <name>"; the two lap lengths only when withLaps is non-zero.
// Keys the section lacks (and that the schema gives no default) leave their
// fields as they were; a missing section reads nothing. A library that is
// not open is opened from the user folder for the read and released after.
// Spacing and bend lists longer than their fields are cut. Returns 1, or 0
// when the library had to be opened and could not be.
int wap_net_read_definition(NetDefinition* record, int workingCopy, int withLaps);

// Writes the stored fields into "##TEMP## Net: <name>" and lists the name in
// "##TEMP## Soort: <kind>" (an entry equal to the name, case-blind, is
// rewritten in place; else the first empty entry or a new one after the
// last). Opens the library from the user folder with its schema when it is
// not open (record->library gets the store's handle; the file stays open).
// Returns 0 without writing when library, kind or name is empty, a kind or
// net name cannot be stored (a message says why) or the library cannot be
// opened; else 1. A value outside the schema's range is refused by the
// store with its own message and the other keys are written.
int wap_net_write_definition(NetDefinition* record);

// Removes the working copy of the record's net and closes the gap it leaves
// in its kind's working list. Always 1.
int wap_net_remove_temp_definition(NetDefinition* record);

// The working-copy protocol over the listed libraries.
//
// wap_net_library_begin_edit opens every library that BEWEX.INI lists and
// copies each of its sections (items with their schema information) into
// "##TEMP## <section>". *names/*count receive the handles as
// wap_net_definition_files gives them (the caller frees the block through
// commit or release). Returns 0, or 1 when no library is listed.
int wap_net_library_begin_edit(wchar_t** names, int32_t* count);

// OK: in each library, drops every section without the working-copy prefix,
// gives every copy its real name, and writes the file (kept open); then
// releases every library and frees the list. Returns 0 when every file was
// written, else -1 (the files that failed stay as they were on disk).
int wap_net_library_commit(wchar_t** names, int32_t* count);

// Cancel: releases every library without writing and frees the list, so
// every change since begin_edit is lost.
void wap_net_library_release(wchar_t** names, int32_t* count);

// The kinds of an open library's working copies ("##TEMP## Soort: <kind>"
// sections), in section order, each in a slot of WAP_NET_NAME_LEN
// characters of one heap block (*kinds, freed by the caller; null when
// *count is 0). A kind longer than its slot is cut.
void wap_net_library_kinds(const wchar_t* handle, wchar_t** kinds, int32_t* count);
