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
     "@ok\n\n\n\n", 3, nullptr,
     "the reinforcement module lays its geometry out from the UCS numbers of the picks as if they were world coordinates (creators with space code 0, offsets along the world axes): under a moved and turned UCS it is drawn at those numbers in the world, unturned"},
    {"qvwstaafwyz", "BEWEX",
     "qvwstaafins\n0,0\n4050,6050\n@pick 1007 2\n@ok\n\n\n\nqvwstaafwyz\n-100,-100\n4100,6100\n\n@set 1063 3500\n@ok\n", 3, nullptr,
     "the reinforcement module lays its geometry out from the UCS numbers of the picks as if they were world coordinates (creators with space code 0, offsets along the world axes): under a moved and turned UCS it is drawn at those numbers in the world, unturned"},
    {"qvwstaafaan", "BEWEX",
     "qvwstaafins\n0,0\n4050,6050\n@pick 1007 2\n@ok\n\n\n\nqvwstaafaan\n-100,-100\n4100,6100\n\n@set 1010 15\n@ok\n", 3, nullptr,
     "the reinforcement module lays its geometry out from the UCS numbers of the picks as if they were world coordinates (creators with space code 0, offsets along the world axes): under a moved and turned UCS it is drawn at those numbers in the world, unturned"},
    {"qvwwaplib", "BEWEX",
     "qvwstaafins\n0,0\n4050,6050\n@pick 1007 2\n@ok\n\n\n\n"
     "qvwwaplib\n@set 1416 Vloer1\n@press 1116\n-100,-100\n4200,6200\n\n0,0\n@cancel\nqvwwaplib\n@ok\n10000,0\n90\n", 6, nullptr,
     "the reinforcement module lays its geometry out from the UCS numbers of the picks as if they were world coordinates (creators with space code 0, offsets along the world axes): under a moved and turned UCS it is drawn at those numbers in the world, unturned"},

    // --- reinforcement module: beams and columns ---
    {"qvwbalkwap", "BEWEX",
     "qvwbalkwap\n0,0\n6000,500\n@set 1107 300\n@page 1\n@set 1031 2\n@ok\n", 10, nullptr,
     "the reinforcement module lays its geometry out from the UCS numbers of the picks as if they were world coordinates (creators with space code 0, offsets along the world axes): under a moved and turned UCS it is drawn at those numbers in the world, unturned"},
    {"qvwkolomwap", "BEWEX",
     "qvwkolomwap\n7000,0\n7400,3000\n@check 1421\n@set 1107 400\n@check 1424\n@set 1425 20\n@set 1010 8\n"
     "@set 1340 8\n@set 1031 200\n@set 1032 4*100,10*200,4*100\n@ok\n", 5, nullptr,
     "the reinforcement module lays its geometry out from the UCS numbers of the picks as if they were world coordinates (creators with space code 0, offsets along the world axes): under a moved and turned UCS it is drawn at those numbers in the world, unturned"},
    {"qvwbijlegwap", "BEWEX",
     "qvwbalkwap\n0,0\n6000,500\n@page 1\n@set 1031 2\n@ok\n"
     "qvwbijlegwap\n1000,41\n@check 1433\n@set 1010 3\n@set 1027 12\n@set 1035 2000\n@ok\n", 10, nullptr,
     "the reinforcement module lays its geometry out from the UCS numbers of the picks as if they were world coordinates (creators with space code 0, offsets along the world axes): under a moved and turned UCS it is drawn at those numbers in the world, unturned"},
    {"qvwbalkdrsn", "BEWEX",
     "qvwbalkwap\n0,0\n6000,500\n@page 1\n@set 1031 2\n@ok\n"
     "qvwbalkdrsn\n1500,600\n1500,-100\n100,250\n1500,-1500\n2000,-1000\n2000,-1700\n", 10, nullptr,
     "the reinforcement module lays its geometry out from the UCS numbers of the picks as if they were world coordinates (creators with space code 0, offsets along the world axes): under a moved and turned UCS it is drawn at those numbers in the world, unturned"},
};
// clang-format on

class UcsSweep : public HostSession, public ::testing::WithParamInterface<Row> {};

TEST_P(UcsSweep, SameDrawingUnderMovedAndTurnedUcs) { ucssweep::sweep_row(GetParam(), kRows); }

INSTANTIATE_TEST_SUITE_P(Commands, UcsSweep, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
