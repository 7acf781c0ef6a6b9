// Output definitions: the .XTR files that tell the schedule command which
// of its five outputs to make (bending schedule, net schedule, rebuild of
// converted bar records, bar export, net export) and with which blocks,
// offsets, layers, limits, sort order and rounding.
//
// An output definition is an INI file of the toolkit's store, read without
// a schema from its one section [Uitvoer]; every item the file lacks keeps
// the default below, and the file on disk is never changed:
//
//   OutputDefinition def;
//   if (wap_output_definition_read(path, &def) == 0) switch (def.kind) ...
#pragma once
#include <cstdint>

// The output an output definition asks for ([Uitvoer] VerzamelstaatType,
// compared without regard to case).
enum ScheduleKind : int32_t {
  WAP_SCHEDULE_UNKNOWN = -1,
  WAP_SCHEDULE_BARS = 0,        // "STAVEN": bending schedule
  WAP_SCHEDULE_NETS = 1,        // "NETTEN": net schedule
  WAP_SCHEDULE_QVVCONVERT = 2,  // "QVVCONVERT": rebuild of converted bars
  WAP_SCHEDULE_BARS_CDF = 3,    // "StaafExportCDF": bar export
  WAP_SCHEDULE_NETS_CDF = 4,    // "NettenExportCDF": net export
};

enum {
  WAP_OUT_BLOCK_LEN = 81,   // block names: 80 characters and the terminator
  WAP_OUT_LAYER_LEN = 255,  // layer names
  WAP_OUT_LIST_LEN = 256,   // AfrondLijst, BreukenLijst
};

struct OutputPoint {
  double x, y;
};

// Everything an output definition holds; block names are empty when the
// file does not name them (the schedules report the required ones).
struct OutputDefinition {
  ScheduleKind kind;
  wchar_t kindText[WAP_OUT_BLOCK_LEN];  // VerzamelstaatType as written
  // Bending schedule.
  wchar_t BuigstaatBlok[WAP_OUT_BLOCK_LEN];
  wchar_t RegelBlok[WAP_OUT_BLOCK_LEN];  // also the net schedule's row
  wchar_t TotPerDiamBlok[WAP_OUT_BLOCK_LEN];
  wchar_t TotalenBlok[WAP_OUT_BLOCK_LEN];
  wchar_t TotPerDiamHeader[WAP_OUT_BLOCK_LEN];  // read only without one of the two above
  wchar_t TotPerDiamRegel[WAP_OUT_BLOCK_LEN];
  wchar_t TotPerDiamEinde[WAP_OUT_BLOCK_LEN];
  OutputPoint EersteRegelOffset;  // 12.5,256.5 (bending) or 0.0,-11.5 (nets)
  OutputPoint RegelOffset;        // 0.0,-9.0 (bending) or 0.0,-5.0 (nets)
  OutputPoint TotPerDiamOffset1;  // 62.1,49.5
  OutputPoint TotPerDiamOffset2;  // 34.6,0.0
  OutputPoint TotalenBlokOffset;  // 407.5,4.5
  OutputPoint VolgendBladOffset;  // 420.0,0.0
  wchar_t BuigstaatLaagnaam[WAP_OUT_LAYER_LEN];  // "CURRENT"
  wchar_t StaafvormLaag[WAP_OUT_LAYER_LEN];      // "CURRENT"
  int32_t MaxAantalRegels;                       // 23
  int32_t TotPerDiamAantal;                      // 10
  OutputPoint StaafVormPreviewSize;              // 57.0,7.0
  // Net schedule and net export.
  wchar_t KoptekstBlok[WAP_OUT_BLOCK_LEN];
  wchar_t EindBlok[WAP_OUT_BLOCK_LEN];
  OutputPoint EindOffset;                  // 0.0,-5.0
  int32_t SorteerVolgorde;                 // 0
  int32_t AfmetingenAfronden;              // 0
  wchar_t AfrondLijst[WAP_OUT_LIST_LEN];   // read only with AfmetingenAfronden 1
  int32_t GebruikBreuken;                  // 0
  wchar_t BreukenLijst[WAP_OUT_LIST_LEN];  // read only with GebruikBreuken 1
};

// The kind of a VerzamelstaatType text; WAP_SCHEDULE_UNKNOWN for any other
// (or a null) text.
ScheduleKind wap_schedule_kind(const wchar_t* text);

// Reads the output definition at path (a Windows path) into *def: the kind
// and the items of that kind over the defaults, the other kinds' items at
// their defaults. A point that is not two numbers keeps its default; a
// switch outside 0/1 counts as the nearer one. Returns 0 read (the kind may
// be WAP_SCHEDULE_UNKNOWN); 1 when the file is missing or cannot be read
// (*def holds the defaults).
int32_t wap_output_definition_read(const wchar_t* path, OutputDefinition* def);

// Row 23, qvwnetstaat: opens an output definition (a string argument naming
// an existing file, else the host's file dialog), selects the marks its
// kind asks for (all of them when the user selects nothing) and makes its
// output. Always 0.
int qvwnetstaat();
