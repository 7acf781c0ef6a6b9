// The coordinate-system sweep (see ucs_sweep_test.cpp) over the
// reinforcement module's meshes, schedules, roll mats and their areas, and
// the roll-mat path on the example drawing with its production files.
#include "host_fixture.h"
#include "ucs_sweep.h"

#include <vector>

namespace {

using ucssweep::Row;

// A row of a command that lays nets in the UCS: a net's record keeps the
// world direction (its sixth real), as the schedule reads it against the
// outline's world vertices.
Row nets_row(const char* name, const char* script, int atLeast) {
  Row row{name, "BEWEX", script, atLeast};
  row.worldAngleXData = "BEWEX:6";
  return row;
}

// A strip of nets from 0,0 to 11550,0: three nets whose outlines run
// from y = -25 to -2175.
#define NETS "qvwnetins\n0,0\n11550,0\n@set 1014 N1\n@ok\n"

// A top laying area, a reinforcement area "10-150" over it and one mat
// area of 4000 x 1500 on them, whose bars the generation draws as faulty
// (too few bars and bands).
#define MATS                                                                                           \
  "qvwleggebied\n\n-5000,-5000\n5000,5000\n\n\n@pick 1230 2\n@set 1211 Begane grond\n@set 1212 250\n@set 1213 0\n@check 1226\n@ok\n4000,4000\n" \
  "qvwwapgebied\n\n-4500,-4500\n4500,4500\n\n\n@set 1247 400\n@set 1248 10-150\n@check 1226\n@ok\n-2500,-2500\n"                 \
  "qvwmkrolmat\n\n-4000,-1000\n0,500\n\n\n@ok\n-2000,-1000\n"

// clang-format off
const std::vector<Row> kRows = {
    // --- reinforcement module: meshes ---
    nets_row("qvwnetins_field",
     "PLINE\n0,0\n12000,0\n12000,5000\n6000,5000\n6000,9000\n0,9000\nC\n"
     "qvwnetins\nV\n6000,0\n25,25\n0\n3000,2000\n3000,2000\n@select 1056 NETTEN.INI/Vloer/Q131\n@set 1014 N1\n@ok\n", 4),
    nets_row("qvweditnet",
     "qvwnetins\n0,12000\n11550,12000\n@set 1014 N1\n@ok\nqvweditnet\nW\n-100,11000\n12000,14500\n\n@press 1064\n@ok\n", 3),

    // --- reinforcement module: net fields (a strip of three nets, picked on
    // the first net's outline) ---
    nets_row("qvwselveld", NETS "(qvwselveld)\n1500,-2175\n", 20),
    nets_row("qvwcopyveld", NETS "qvwcopyveld\n1500,-2175\n\n0,0\n0,-5000\n15\n", 40),
    nets_row("qvwdelveld", NETS "qvwnetins\n0,5000\n6000,5000\n@set 1014 N2\n@ok\nqvwdelveld\n1500,-2175\n", 4),
    nets_row("qvwmovdiag", NETS "qvwmovdiag\n100,-2142.75\n-1000,-2500\n", 20),
    nets_row("qvweditmerk", NETS "qvweditmerk\n1500,-2175\n\n4\n", 20),
    {"qvweditgroup", "BEWEX",
     "LINE\n0,0\n100,0\n\nLINE\n0,50\n100,50\n\n-GROUP\nC\nQVW1\nstaaf\n50,0\n\n-GROUP\nC\nNET1\nnet\n50,50\n\n"
     "qvweditgroup\n50,0\n\nP\n50,50\nJa\n", 2},
    {"qvwvloermerk", "BEWEX",
     "qvwvloermerk\n@set 1126 Begane grond\n@set 1127 250\n@set 1129 +0.00\n@ok\n-3000,0\n@ok\n-3000,10000\n@cancel\n", 2},

    // --- reinforcement module: roll-mat areas ---
    {"qvwleggebied_mkrolmat", "BEWEX",
     "PLINE\n0,0\n8000,0\n8000,3000\n4000,3000\n4000,6000\n0,6000\nC\n"
     "qvwleggebied\n\nPolylijn\n4000,0\n100\n@pick 1230 2\n@set 1211 Begane grond\n@check 1225\n@ok\n3500,2500\n"
     "qvwmkrolmat\n\n500,300\n6500,2700\n\n\n@ok\n3000,300\n"
     "qvwleggebied\n3500,2500\n\n@set 1229 90\n@ok\n", 4, nullptr, nullptr, "", nullptr, "HOOFDWAPRICHTING"},
    {"qvwwapgebied_sparing", "BEWEX",
     "qvwleggebied\n\n-5000,-5000\n5000,5000\n\n\n@pick 1230 2\n@pick 1231 1\n@set 1211 Begane grond\n"
     "@set 1212 250\n@set 1213 0\n@check 1225\n@ok\n4000,4000\n"
     "qvwwapgebied\n\n-4000,-4000\n-1000,-1000\n\n\n@set 1247 400\n@set 1248 10-150\n@check 1238 0\n@check 1226\n"
     "@ok\n-2500,-2500\n"
     "qvwsparing\n\n0,0\n1000,600\n\n\n@check 1280\n@set 1288 2\n@set 1289 10\n@set 1028 150\n@ok\n500,300\n", 4, nullptr, nullptr, "", nullptr, "HOOFDWAPRICHTING"},

    // --- reinforcement module: roll mats ---
    {"qvwgenrolmat", "BEWEX", MATS "qvwgenrolmat\n\n\n", 20, nullptr, nullptr, "", nullptr, "HOOFDWAPRICHTING"},
    {"qvwschnitt", "BEWEX", MATS "qvwgenrolmat\n\n\nqvwschnitt\n\n\n", 20, nullptr, nullptr, "", nullptr, "HOOFDWAPRICHTING",
     "ZVMATTABEL"},
    // The example drawing, whose areas have no stored links (their outlines
    // are found by where the blocks stand), opened as it stands: generated
    // and finalised under each UCS, it gets the same bars and bands and
    // the same production files as in the world. (The mats above are drawn
    // faulty on purpose and get no production file.)
    {"qvwgenrolmat_example", "BEWEX", "qvwgenrolmat\n\n\nqvwschnitt\n\n\n", 100, nullptr, nullptr, "", "RAVEZE",
     nullptr, nullptr, nullptr, nullptr, "examples/drawings/raveze-mats.dxf"},
    {"qvwerrrolmat", "BEWEX",
     MATS "qvwgenrolmat\n\n\nqvwerrrolmat\n@pick 1293 0\n@press 1298\n\n\n@pick 1293 1\n@press 1298\n"
     "Begin\n-3000,-900\nDiameter\n16\n^C\n", 20, nullptr, nullptr, "", nullptr, "HOOFDWAPRICHTING"},
    {"qvwdtgen", "BEWEX", MATS "qvwgenrolmat\n\n\nqvwdtgen\n@check 1219 1\n@ok\n", 20,
     "lays the detail sheets out in paper space at fixed places, in paper space's own coordinate system, which the "
     "model's UCS does not move; it takes no points"},

    // --- reinforcement module: meshes and schedules ---
    {"qvwnetstaat_bars", "BEWEX", "qvwnetstaat\nBUIGSTAAT.XTR\n\n0,-20000\n", 10, nullptr, nullptr,
     "qvwstaafins\n0,0\n4050,6050\n@pick 1007 2\n@set 1022 250\n@set 1086 250\n@pick 1027 3\n@pick 1031 2\n"
     "@ok\n\n\n\nqvwstfmerk\n\n@press 1312\n@press 1314\n@ok\n"},
    {"qvwnetstaat_nets", "BEWEX", "qvwnetstaat\nNETSTAAT.XTR\n\n5000,-20000\n", 4, nullptr, nullptr,
     "qvwnetins\n0,8000\n11550,8000\n@select 1056 NETTEN.INI/Vloer/Q131\n@set 1014 N1\n@ok\n"},
    // The nets laid in the UCS too: their sizes in the schedule.
    nets_row("qvwnetstaat_nets_in_ucs", NETS "qvwnetstaat\nNETSTAAT.XTR\n\n5000,-20000\n", 30),
    // The schedule of a field copied and turned by the host's ROTATE.
    nets_row("qvwnetstaat_turned_field",
             NETS "qvwcopyveld\n1500,-2175\n\n0,0\n0,-5000\n15\nqvwnetstaat\nNETSTAAT.XTR\n\n5000,-20000\n", 50),

    // --- reinforcement module: roll mats ---
    {"qvwvrind", "BEWEX",
     "qvwvrind\n0,0\n10000,5000\n5000,2500\n@set 1452 V01\n@ok\n"
     "qvwvrind\nPolygoon\n22000,0\n30000,0\n26000,6000\n\n40000,40000\n26000,2000\n@set 1452 V03\n@ok\n"
     "qvwvrind\nWijzigen\n100,100\n@set 1452 V01-A\n@check 1457 0\n@ok\n", 4},
};
// clang-format on
#undef NETS
#undef MATS

class UcsSweep : public HostSession, public ::testing::WithParamInterface<Row> {};

TEST_P(UcsSweep, SameDrawingUnderEachUcs) { ucssweep::sweep_row(GetParam(), kRows); }

INSTANTIATE_TEST_SUITE_P(Commands, UcsSweep, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
