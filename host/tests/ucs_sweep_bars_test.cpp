// The coordinate-system sweep (see ucs_sweep_test.cpp) over the
// reinforcement module's bars, marks, beams and columns.
#include "host_fixture.h"
#include "ucs_sweep.h"

#include <vector>

namespace {

using ucssweep::Row;

// clang-format off
const std::vector<Row> kRows = {
    // --- reinforcement module: bars ---
    {"qvwstaafins", "BEWEX",
     "qvwstaafins\n0,0\n4050,6050\n@pick 1007 2\n@set 1022 250\n@set 1086 250\n@pick 1027 3\n@pick 1031 2\n"
     "@ok\n\n\n\n", 3},
    // A skew strip takes its direction from the edge picked, as it runs in the UCS.
    {"qvwstaafins_skewstrip", "BEWEX",
     "LINE\n-500,0\n4500,5000\n\nqvwstaafins\n0,0\n4050,6050\n@pick 1007 2\n@check 1092\n@ok\n2000,2500\n\n\n\n", 4},
    {"qvwstaafwyz", "BEWEX",
     "qvwstaafins\n0,0\n4050,6050\n@pick 1007 2\n@ok\n\n\n\nqvwstaafwyz\n-100,-100\n4100,6100\n\n@set 1063 3500\n@ok\n", 3},
    {"qvwstaafaan", "BEWEX",
     "qvwstaafins\n0,0\n4050,6050\n@pick 1007 2\n@ok\n\n\n\nqvwstaafaan\n-100,-100\n4100,6100\n\n@set 1010 15\n@ok\n", 3},
    {"qvwwaplib", "BEWEX",
     "qvwstaafins\n0,0\n4050,6050\n@pick 1007 2\n@ok\n\n\n\n"
     "qvwwaplib\n@set 1416 Vloer1\n@press 1116\n-100,-100\n4200,6200\n\n0,0\n@cancel\nqvwwaplib\n@ok\n10000,0\n90\n", 6},
    {"qvwstfmerk", "BEWEX",
     "qvwstaafins\n0,0\n4050,6050\n@pick 1007 2\n@ok\n\n\n\n"
     "qvwstaafins\n5000,0\n9050,6050\n@pick 1007 2\n@ok\n\n\n\n"
     "qvwstfmerk\n-100,-100\n9100,6100\n\n@pick 1315 0,1\n@press 1314\n@ok\n", 6},
    {"qvweditmerk", "BEWEX",
     "qvwstaafins\n0,0\n4050,6050\n@pick 1007 2\n@ok\n\n\n\nqvweditmerk\n-100,-100\n4100,6100\n\n3\n", 3},
    {"qvweditgroup", "BEWEX",
     "LINE\n0,0\n1000,0\n\nLINE\n0,500\n1000,500\n\n-GROUP\nC\nQVW1\nstaaf\n500,0\n\n"
     "qvweditgroup\n500,500\n\nT\n500,0\n", 2},
    {"qvwcheckwap", "BEWEX",
     "qvwstaafins\n0,0\n4050,6050\n@pick 1007 2\n@ok\n\n\n\nqvwcheckwap\n", 3,
     "an error marker is a line from the drawing's origin (world 0,0,0) to the faulty block, wherever the UCS "
     "lies; its code text stands upright in the UCS (the check tests)"},

    // --- reinforcement module: floor marks ---
    {"qvwvloermerk", "BEWEX",
     "qvwvloermerk\n@set 1126 2e verdieping\n@set 1127 250\n@set 1129 +3.50\n@ok\n100,100\n@ok\n2000,300\n@cancel\n", 2},

    // --- reinforcement module: beams and columns ---
    {"qvwbalkwap", "BEWEX",
     "qvwbalkwap\n0,0\n6000,500\n@set 1107 300\n@page 1\n@set 1031 2\n@ok\n", 10},
    {"qvwkolomwap", "BEWEX",
     "qvwkolomwap\n7000,0\n7400,3000\n@check 1421\n@set 1107 400\n@check 1424\n@set 1425 20\n@set 1010 8\n"
     "@set 1340 8\n@set 1031 200\n@set 1032 4*100,10*200,4*100\n@ok\n", 5},
    {"qvwbijlegwap", "BEWEX",
     "qvwbalkwap\n0,0\n6000,500\n@page 1\n@set 1031 2\n@ok\n"
     "qvwbijlegwap\n1000,41\n@check 1433\n@set 1010 3\n@set 1027 12\n@set 1035 2000\n@ok\n", 10},
    {"qvwbalkdrsn", "BEWEX",
     "qvwbalkwap\n0,0\n6000,500\n@page 1\n@set 1031 2\n@ok\n"
     "qvwbalkdrsn\n1500,600\n1500,-100\n100,250\n1500,-1500\n2000,-1000\n2000,-1700\n", 10},
};
// clang-format on

class UcsSweep : public HostSession, public ::testing::WithParamInterface<Row> {};

// Runs one row per test instance on its own fixture: sweep_row gets the row and the whole kRows
// table, not just the row. The sweep's header comment says which UCSs a row runs under is taken in
// turn down the table, so adding, removing or reordering rows may change the systems the later
// rows meet. A row's last field is its expected count (3 for qvwstaafins, 10 for each beam row),
// and the rows' scripts feed the command's prompts and dialog controls.
TEST_P(UcsSweep, SameDrawingUnderEachUcs) { ucssweep::sweep_row(GetParam(), kRows); }

// Names each instance after its row, so qvwstaafins_skewstrip runs as
// Commands/UcsSweep.SameDrawingUnderEachUcs/qvwstaafins_skewstrip. googletest accepts only
// letters, digits and underscores in such names, and rejects duplicates within the suite. Every
// name in kRows must therefore be unique and free of other characters, or the suite fails before
// any row runs. ValuesIn copies the table's rows in order when the suite is registered, which
// fixes the instance order to the table's.
INSTANTIATE_TEST_SUITE_P(Commands, UcsSweep, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
