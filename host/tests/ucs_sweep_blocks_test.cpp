// The coordinate-system sweep (see ucs_sweep_test.cpp) over the drafting
// module's block tools, attribute and quantity commands, pile data, sheet
// piles, pile frames and legends, and stamps. The blocks the commands work
// on are defined by the set-up in the world; their references are placed by
// the rows' scripts, in the same system as the command's inputs.
#include "host_fixture.h"
#include "ucs_sweep.h"

#include <vector>

namespace {

using ucssweep::Row;

// KOLOM: a square of 20 with a diagonal through its base point; MERK: a
// line through its base point with the attribute NR above it.
#define BLOCKS                                                                                     \
  "LINE -10,-10 10,-10 10,10 -10,10 C\nLINE -10,-10 10,10\n\nBLOCK KOLOM 0,0 ALL\n\n"              \
  "LINE -20,0 20,0\n\nATTDEF\n\nNR\nNummer\n1\n-10,5\n2.5\n0\nBLOCK MERK 0,0 ALL\n\n"

// Two rows of four round piles, and a pile frame around the top row that
// gives PAAL1 its own driving level, length and pmax.
#define PILES                                                                                      \
  "qvapaalin\n@check 1_vorm 1\n@set x_maat 400\n@set nummer 0\n@set inhei_nivo -14.50\n"         \
  "@set lengte 18000\n@set pmax 850\n@check array 1\n@set maat_hor 3*1000\n@set maat_ver 2000\n@ok\n0,0\n\n"
#define FRAME                                                                                      \
  "qvaplkader\n-500,1500\n3500,1500\n3500,2500\n-500,2500\n\n@set cur_paal PAAL1\n@set inheinivo -16.00\n" \
  "@set lengte 20000\n@set pmax 900\n@press add\n@ok\n"

// BALK1: a line carrying the quantity attributes TYPE (constant ZVHVL, the
// type the installation's extraction ZVHVL keeps), AANTAL, LENGTE, OPMERK.
#define BEAMS                                                                                      \
  "LINE 0,0 100,0\n\nAFLAGS 3\nATTDEF\n\nTYPE\nZVHVL\n0,-5\n1\n0\nAFLAGS 1\n"                   \
  "ATTDEF\n\nAANTAL\nAantal\n1\n0,-7\n1\n0\nATTDEF\n\nLENGTE\nLengte\n1000\n0,-9\n1\n0\n"           \
  "ATTDEF\n\nOPMERK\nOpmerking\n-\n0,-11\n1\n0\nBLOCK BALK1 0,0 ALL\n\nAFLAGS 0\n"

// A drawing at 1:100 on an A3 sheet and the stamp TITEL with the
// installation's stamp drawing: scale, paper size and date filled by the
// module, the project name remembered, the drafter asked every time.
#define STAMP                                                                                      \
  "LIMITS 0,0 42000,29700\n(qvasettekdata 100.0 \"MM\")\n"                                         \
  "qvadfstmpl\n@set stemp_naam TITEL\n@ok\n@ok\n@press pick_block\nC:\\STEMPEL.dxf\n@ok\n"             \
  "@set attribute SCHAAL\n@set omschrijving Schaal\n@set 0_type 1\n@press add\n"                   \
  "@set attribute FORMAAT\n@set omschrijving Papierformaat\n@press add\n"                          \
  "@set attribute DATUM\n@set omschrijving Datum\n@press add\n"                                    \
  "@set attribute PROJECT\n@set omschrijving Projectnaam\n@press add\n"                            \
  "@set attribute TEKENAAR\n@set omschrijving Getekend door\n@set 1_type 1\n@press add\n@ok\n"

// clang-format off
const std::vector<Row> kRows = {
    // --- drafting module: block reference tools ---
    {"qvarotblock", "GILDRUM",
     "-INSERT KOLOM 0,0 1 1 0\n-INSERT KOLOM 100,0 1 1 15\n-INSERT MERK 300,0 1 1 0\n7\n"
     "qvarotblock\n0,0\n100,0\n300,0\n\n30\n\n"
     "qvarotblock\n0,0\n\n100,100\n200,200\n\n"
     "qvarotblock\n100,0\n\nReferentie\n0,0\n100,0\n90\n\n", 6, nullptr, nullptr, BLOCKS},
    {"qvasclblock", "GILDRUM",
     "-INSERT KOLOM 0,0 1 1 15\n-INSERT MERK 100,0 1 1 0\n7\nqvasclblock\n0,0\n100,0\n\nAssen\n2\n\n3\n\n", 4,
     nullptr, nullptr, BLOCKS},
    {"qvablkspgl", "GILDRUM",
     "-INSERT KOLOM 100,0 1 1 15\n-INSERT MERK 100,100 1 1 0\n7\n"
     "qvablkspgl\n100,0\n100,100\n\n300,0\n400,100\n\n", 8, nullptr, nullptr, BLOCKS},
    {"qvablkchgmr", "GILDRUM",
     "-INSERT KOLOM 200,0 -1 1 20\n-INSERT MERK 300,0 1 -1 10\n7\nqvablkchgmr\n200,0\n300,0\n\n\n", 4, nullptr,
     nullptr, BLOCKS},
    {"qvavrvngblk", "GILDRUM",
     "-INSERT KOLOM 0,0 1 1 20\n-INSERT KOLOM 100,0 -1 1 0\nqvavrvngblk\nMERK\n0,0\n100,0\n\n\n", 4, nullptr,
     nullptr, BLOCKS},
    {"qvablokadd", "GILDRUM",
     "-INSERT KOLOM 0,0 2 2 25\n-INSERT KOLOM 100,0 1 1 0\nqvablokadd\nMERK\n0,0\n100,0\n\n\nWijzigen\n9\n", 8,
     nullptr, nullptr, BLOCKS},
    {"qvaeditblok_blokend", "GILDRUM",
     "-INSERT KOLOM 500,0 2 2 20\n-INSERT KOLOM 0,0 1 1 0\n"
     "qvaeditblok\n500,0\nERASE\n500,0\n\nCIRCLE 500,0 5\nqvablokend\n\n"
     "-INSERT MERK 0,300 1 1 30\n7\nqvaeditblok\n0,300\nLINE 0,300 0,320\n\nqvablokend\nMERK2\n", 6, nullptr, nullptr,
     BLOCKS},
    {"qvaeditblok_nested", "GILDRUM",
     "-INSERT KOLOM 500,0 2 2 20\n-INSERT MERK 520,10 1 1 -15\n7\n"
     "qvaeditblok\n500,0\nqvaeditblok\n520,10\nLINE 520,10 520,40\n\nqvablokend\nMERK2\nqvablokend\n\n", 2,
     nullptr, nullptr, BLOCKS},
    {"qvabkdef", "GILDRUM",
     "LINE 0,0 100,0\n\nLINE 0,0 0,50\n\nqvabkdef\n50,0\n0,25\n\n10,10\n\nQB\nopmerking bij QB\n\nJa\nJa\n"
     "-INSERT QB 500,0 1 1 0\n2\n1500\n", 3, nullptr, nullptr, BLOCKS},

    // --- drafting module: attributes ---
    {"qvawzattrib", "GILDRUM",
     "qvadia\n0\n-INSERT MERK 0,0 1 1 0\n7\n-INSERT MERK 100,0 1 1 40\n8\n"
     "qvawzattrib\n0,0\n100,0\n\n10\n5\nAbsoluut\n25\n15\n\nJa\n", 6, nullptr, nullptr, BLOCKS},

    // --- drafting module: writing the drawing ---
    {"qvawblock", "GILDRUM",
     "SAVE\nwand.dxf\n-INSERT KOLOM 0,0 1 1 0\nqvawblock\nNee\nLINE 0,0 100,0\n\n", 2, nullptr, nullptr, BLOCKS},

    // --- drafting module: quantity lists ---
    {"qvaxtrct", "GILDRUM",
     "-INSERT BALK1 0,100 1 1 0\n2\n1200\nligger\n-INSERT BALK1 0,150 1 1 0\n2\n1200\nligger\n"
     "-INSERT BALK1 0,200 1 1 0\n1\n3000\nligger\n"
     "qvaxtrct\n50,100\n50,200\n\nZVHVL\n0,0\n2\nqvaxtrct\n\nZVHVL\n2000,0\n\n", 20, nullptr, nullptr,
     BEAMS, "Drawing1.HVL"},

    // --- drafting module: piles, sheet piles, pile frames and legends ---
    {"qvapaalinfo", "GILDRUM",
     PILES FRAME "qvapaalinfo\nC\n-50,-50\n50,50\nC\n950,1950\n1050,2050\n\n@ok\n@ok\n", 9, nullptr, nullptr, "",
     "transcript.txt"},
    {"qvakespnaam", "GILDRUM",
     "qvakespin\n@press icon_0\n0,0\nqvakespin\n@press icon_0\n1000,0\nqvakespin\n@press icon_0\n0,1000\n"
     "qvakespnaam\n@press icon_1\n-150,0\nC\n810,-10\n890,10\n\n\n", 3},
    {"qvaswplkader", "GILDRUM",
     FRAME "qvaplkader\n0,0\n2000,0\n1000,1000\n\n@set cur_paal PAAL2\n@press add\n@ok\n"
     "qvaswplkader\nUit\nqvaswplkader\nAan\n", 2},
    {"qvaprrnv", "GILDRUM",
     PILES "qvaprrnv\nALL\n\n@press sel_base\n500,500\n@press sel_ang\n30\n@check 1_decs 1\n"
     "@check print_tot 1\n@press best_naam\nPALEN.PLN\n@press print\n", 8, nullptr, nullptr, "", "PALEN.PLN"},

    // --- drafting module: stamps ---
    {"qvaplstmpl", "GILDRUM", "qvadia\n0\nqvaplstmpl\nTITEL\n20000,1000\nVilla Zonnehoek\nPiet\n", 1, nullptr,
     nullptr, STAMP},
    {"qvaplstmpl_limits", "GILDRUM", "qvadia\n0\nqvaplstmpl\nTITEL\n\nVilla Zonnehoek\nPiet\n", 1,
     "Enter places the stamp at the corner of the drawing limits, which the host keeps in world coordinates: "
     "the stamp stands square on the sheet there, whatever the UCS", nullptr, STAMP},
};
// clang-format on

class UcsSweep : public HostSession, public ::testing::WithParamInterface<Row> {};

TEST_P(UcsSweep, SameDrawingUnderEachUcs) { ucssweep::sweep_row(GetParam(), kRows); }

INSTANTIATE_TEST_SUITE_P(Commands, UcsSweep, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
