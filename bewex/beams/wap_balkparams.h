// BeamParameters: all data of one beam, and its 47 items in the project
// file PROJDATA.INI (section [Balkwapening]).
//
// The module keeps one record (g_wap_balk) for as long as it is loaded; it
// is zero at load and not per drawing. The beam command reads the project
// file over it, takes the beam's corners from the user, lets the property
// sheet edit a copy and, on OK, copies the sheet's record back and writes
// the items:
//
//   wap_balk_read(&g_wap_balk, projHandle);   // settings file when new
//   ... sheet on a copy ...
//   wap_balk_write(&g_wap_balk, projHandle);
//
// Lengths are in drawing units as they stand.
#pragma once
#include <cstdint>

#include "zv_types.h"

// Bits of PositieSponningen.
enum {
  WAP_REBATE_TOP = 1,
  WAP_REBATE_BOTTOM = 2,
  WAP_REBATE_LEFT = 4,
  WAP_REBATE_RIGHT = 8,
  WAP_REBATE_RECT_STIRRUPS = 16,  // rectangular stirrups (stirrups page)
};

// Room of BeugelHoh: 120 characters and the terminator.
enum { WAP_BEUGEL_HOH_LEN = 121 };

// Nose codes of PosNeusLinks / PosNeusRechts.
enum { WAP_NOSE_NONE = 0, WAP_NOSE_TOP = 1, WAP_NOSE_BOTTOM = 2 };

struct BeamParameters {
  Point3 PuntLinksOnder;             // lower-left corner in the elevation
  Point3 PuntRechtsBoven;            // upper-right corner; length = x difference
  double BalkBreedte;                // width of the cross-section
  double BalkHoogte;                 // height of the beam
  int32_t DekkingGelijk;             // 1: the top cover applies on all sides
  double DekkingBoven;               // cover at the top
  double DekkingOnder;               // cover at the bottom
  double DekkingZijkant;             // cover at the sides
  int32_t AantalSponningen;          // 0, 1 or 2 rebates; kept by the sheet, never stored
  int32_t PositieSponningen;         // WAP_REBATE_* bits
  double SponningDiepte;             // depth of the rebates
  double SponningBreedteLinks;       // width of the left rebate
  double SponningBreedteRechts;      // width of the right rebate
  int32_t AantalBovenWap;            // number of top bars
  double DiameterBovenWap;           // their diameter
  int32_t AantalFlankWap;            // flank bars in one row (0 or 2 offered)
  double DiameterFlankWap;           // their diameter
  int32_t AantalOnderWap;            // number of bottom bars
  double DiameterOnderWap;           // their diameter
  int32_t AantalSponningWap;         // bars in the rebate
  double DiameterSponningWap;        // their diameter
  int32_t AantalFlankStavenVerticaal;  // rows of flank bars over the height
  double PositieEersteFlankstaaf;    // first flank bar below the top (used above 50)
  double MinBeugelAfstLinks;         // least distance of the first stirrup from the left end
  double MinBeugelAfstRechts;        // same at the right end
  int32_t BeugelsUitgeklapt;         // 1: stirrups drawn unfolded
  int32_t AlleBeugelsTekenen;        // 1: every stirrup drawn
  double BeugelDiameter;             // stirrup diameter
  int32_t BeugelRechthoekig;         // 1: rectangular stirrups also at a rebate
  double HoofdBeugelHoh;             // main stirrup spacing
  wchar_t BeugelHoh[WAP_BEUGEL_HOH_LEN];  // list of spacings; empty: even spacing
  double BeugelLasLengte;            // lap length of a stirrup
  int32_t PosNeusLinks;              // WAP_NOSE_* at the left end
  int32_t PosNeusRechts;             // WAP_NOSE_* at the right end
  double NeusBreedteLinks;           // length along the beam of the left nose
  double NeusBreedteRechts;          // same, right nose
  double NeusHoogteLinks;            // height of the left nose
  double NeusHoogteRechts;           // same, right nose
  int32_t StekBovenLinks;            // 1: top bars end at the left in a starter bar
  int32_t StekBovenRechts;           // same, top right
  int32_t StekOnderLinks;            // same, bottom left
  int32_t StekOnderRechts;           // same, bottom right
  double LengteSegm1BovenLinks;      // first end segment (hook or starter length)
  double LengteSegm1BovenRechts;
  double LengteSegm1OnderLinks;
  double LengteSegm1OnderRechts;
  double LengteSegm2BovenLinks;      // second end segment (the leg back)
  double LengteSegm2BovenRechts;
  double LengteSegm2OnderLinks;
  double LengteSegm2OnderRechts;
};

// The module's one record (zero at load).
extern BeamParameters g_wap_balk;

// Number of items of [Balkwapening].
enum { WAP_BALK_ITEM_COUNT = 47 };

// The section of the items.
#define WAP_BALK_SECTION L"Balkwapening"

// Name of item i (0 .. 46) in file order; null outside.
const wchar_t* wap_balk_item_name(int i);

// Reads the 47 items into rec, in file order, from the open INI handle
// proj. When BalkBreedte cannot be read there, all items are read from the
// module settings file instead (whose schema supplies defaults). An item
// the file lacks (without a default) leaves its field as it is. Returns 0
// read from proj; 1 read from the settings file.
int wap_balk_read(BeamParameters* rec, const wchar_t* proj);

// Writes the 47 items of rec to the open INI handle proj in file order
// (reals "%lf", integers "%d", BeugelHoh as it stands); the file itself is
// not written. 0; 1 an item could not be set.
int wap_balk_write(const BeamParameters* rec, const wchar_t* proj);

// The length available for stirrups: the beam length less the least
// distances at both ends, each with its nose width when that end has a nose.
double wap_balk_stirrup_length(const BeamParameters& rec);
