// The coordinate-system sweep (see ucs_sweep_test.cpp) over the drafting
// module's text, layer and maintenance tools and both modules' settings,
// information and developer commands.
#include "host_fixture.h"
#include "ucs_sweep.h"

#include <vector>

namespace {

using ucssweep::Row;

// The layer tools ask through the layer picker; "pick_layer" asks for an
// object on screen instead.
#define ON_LAYER_WANDEN "LAYER\n_M\nWANDEN\n\nLINE\n0,0\n1000,0\n\nCLAYER\n0\nLINE\n0,500\n1000,500\n\n"

// clang-format off
const std::vector<Row> kRows = {
    // --- drafting module: texts ---
    {"qvachgtext", "GILDRUM", "TEXT\n0,0\n25\n0\nABAB\nqvachgtext\n-100,-100\n2000,2000\n\nAB\nX\n", 1},
    {"qvascltext", "GILDRUM", "TEXT\n0,0\n25\n30\nABC\nqvascltext\n-100,-100\n2000,2000\n\n50\n", 1},
    {"qvaupcase", "GILDRUM", "TEXT\n0,0\n25\n0\nabc\nqvaupcase\n-100,-100\n2000,2000\n\n\n", 1},
    {"qvadeftext", "GILDRUM", "TEXT\n0,0\n25\n0\nabc\nqvadeftext\nS\n-100,-100\n2000,2000\n\nW\n3.2\n", 1},
    {"qvavrvngtxt", "GILDRUM",
     "TEXT\n0,0\n25\n0\nvoorbeeld\nTEXT\n0,500\n25\n0\noud\nqvavrvngtxt\n10,510\n\n\n10,10\n", 2},
    {"qvacpchgtxt", "GILDRUM",
     "TEXT\n0,0\n25\n15\nEEN\nqvacpchgtxt\n10,10\n\n0,0\n1000,300\n@set tekst TWEE\n@ok\n", 2},
    {"qvavarsjabl", "GILDRUM", "DIMSCALE\n20\nqvavarsjabl\n25\n\n0,0\n30\nVIER\n\nVIJF\n^C\n", 2},

    // --- drafting module: layers ---
    {"qvacurlaag", "GILDRUM", ON_LAYER_WANDEN "qvacurlaag\n@press pick_layer\n500,0\nLINE\n0,900\n1000,900\n\n", 3},
    {"qvadellaag", "GILDRUM", ON_LAYER_WANDEN "qvadellaag\n@press pick_layer\n500,0\n", 1},
    {"qvaentbylyr", "GILDRUM",
     ON_LAYER_WANDEN "CHPROP\n500,0\n\nC\n1\n\nqvaentbylyr\n@press pick_layer\n500,0\n", 2},

    // --- drafting module: blocks and piles ---
    {"qvabloktel", "GILDRUM",
     "-INSERT KOLOM 0,0 1 1 0\n-INSERT KOLOM 100,0 1 1 15\nqvabloktel\n@ok\n100,0\n\n\n", 2, nullptr,
     nullptr, "LINE -10,-10 10,-10 10,10 -10,10 C\nLINE -10,-10 10,10\n\nBLOCK KOLOM 0,0 ALL\n\n", "transcript.txt"},
    // Every pile selected: a window is a box of the view, not of the UCS,
    // so under some turns it would hold other piles.
    {"qvahernummer", "GILDRUM",
     "qvapaalin\n@set nummer 0\n@check array 1\n@set maat_hor 3*1000\n@set maat_ver 2000\n@ok\n0,0\n\n"
     "qvahernummer\n@ok\nALL\n\n", 8},

    // --- drafting module: dimension styles ---
    // A dimension of the style ANDER chosen by pick sets it up and makes it current.
    {"qvasldmstl", "GILDRUM",
     "DIMSTYLE\n_S\nANDER\nDIM\n_ROTATE\n0\n0,0\n1000,0\n500,300\n\n_EXIT\nDIMSTYLE\n_S\nZVDIM\n"
     "qvasldmstl\n@press wijs_aan\n500,300\nDIM\n_ROTATE\n0\n0,-500\n1000,-500\n500,-800\n\n_EXIT\n", 2},
    {"qvawzdmstl", "GILDRUM",
     "DIMSTYLE\n_S\nANDER\nDIMSTYLE\n_S\nZVDIM\nDIM\n_ROTATE\n0\n0,0\n1000,0\n500,300\n\n_EXIT\n"
     "qvawzdmstl\n500,300\n\n@pick style_list 0\n@ok\n", 1},
    {"qvadmstl", "GILDRUM", "", 0, "a settings dialog for the dimension styles; it takes no point and draws nothing"},
    {"qvasetdmstl", "GILDRUM", "", 0, "a LISP function that makes a configured dimension style current; no point"},

    // --- drafting module: sheet and scale frames ---
    // The sheet is the drawing's: it stands on the world's origin with the limits.
    {"qvatekenvel", "GILDRUM", "qvatekenvel\n@pick 1008 3\n@pick 1001 6\n@ok\n", 1, nullptr, nullptr, "", nullptr,
     nullptr, "SYSTKVEL"},
    {"qvaswsclkad", "GILDRUM", "", 0,
     "shows, hides or toggles the outline edges of every scale frame in the drawing; it asks a keyword, no point"},

    // --- drafting module: settings, information, developer commands ---
    {"qvablipm", "GILDRUM", "", 0, "toggles the host variable BLIPMODE; it takes no point and draws nothing"},
    {"qvahighl", "GILDRUM", "", 0, "toggles the host variable HIGHLIGHT; it takes no point and draws nothing"},
    {"qvaucsys", "GILDRUM", "", 0, "toggles the host variable UCSICON (the icon on the view only)"},
    {"qvacalcu", "GILDRUM", "", 0, "the calculator LISP function: a typed formula in, numbers out; no point"},
    {"qvaclean", "GILDRUM", "", 0,
     "deletes the surplus record carriers found by a selection of the whole drawing; it takes no point"},
    {"qvaconfig", "GILDRUM", "", 0, "a settings dialog; it takes no point and draws nothing"},
    {"qvalaagcfg", "GILDRUM", "", 0, "the layer settings dialog; it takes no point and draws nothing"},
    {"qvareinitcfg", "GILDRUM", "", 0, "reads the settings files again; it takes no point and draws nothing"},
    {"qvauser", "GILDRUM", "", 0, "the user settings dialog; it takes no point and draws nothing"},
    {"qvavolgcmddia", "GILDRUM", "", 0, "a settings dialog for the command sequence; no point, draws nothing"},
    {"qvalaaggrp", "GILDRUM", "", 0, "the layer group dialog: layers switched on and off by name; no point"},
    {"qvalginstl", "GILDRUM", "", 0, "the layer group switch dialog: layers switched by name; no point"},
    {"qvaconvert", "GILDRUM", "", 0,
     "converts layers, styles and blocks by the conversion table over the whole drawing; it takes no point"},
    {"qvadxfrd", "GILDRUM", "", 0,
     "the data inspector shows and edits an entity's stored data, points in world coordinates as stored; "
     "the pick only chooses the entity"},
    {"qvaxtrovz", "GILDRUM", "", 0, "totals extraction report files into an overview; it reads no drawing point"},
    {"qvainfo", "GILDRUM", "", 0, "the about box; it takes no point and draws nothing"},
    {"qvaver", "GILDRUM", "", 0, "prints the module's version; it takes no point and draws nothing"},
    {"qvahelp", "GILDRUM", "", 0, "opens the help; it takes no point and draws nothing"},
    {"qvadebug", "GILDRUM", "", 0, "the developer's trace switch; it takes no point and draws nothing"},
    {"qvadebugmode", "GILDRUM", "", 0, "the developer's debug mode switch; it takes no point and draws nothing"},
    {"qvatest", "GILDRUM", "", 0, "the developer's test command"},
    {"qvatest1", "GILDRUM", "", 0, "the developer's test command"},
    {"qvatest2", "GILDRUM", "", 0, "the developer's test command"},
    {"qvatest3", "GILDRUM", "", 0, "the developer's test command"},
    {"qvatest4", "GILDRUM", "", 0, "the developer's test command"},
    {"qvatest5", "GILDRUM", "", 0, "the developer's test command"},

    // --- reinforcement module: settings, information, developer commands ---
    {"qvwabout", "BEWEX", "", 0, "the about box; it takes no point and draws nothing"},
    {"qvwravezeinfo", "BEWEX", "", 0, "the roll mat module's information box; it takes no point and draws nothing"},
    {"qvwversie", "BEWEX", "", 0, "prints the module's version; it takes no point and draws nothing"},
    {"qvwconfig", "BEWEX", "", 0, "a settings dialog; it takes no point and draws nothing"},
    {"qvwdia", "BEWEX", "", 0, "the dialog switch; it takes no point and draws nothing"},
    {"qvwlagen", "BEWEX", "", 0, "the layer settings dialog; it takes no point and draws nothing"},
    // "Afdruk" draws the shown net's definition sheet at a picked point.
    {"qvwnetdef", "BEWEX", "qvwnetdef\n@press 5\n0,0\n10\n@cancel\n", 5},
    {"qvwplotten", "BEWEX", "", 0, "plots the drawing through the host's PLOT; it takes no point"},
    {"qvwshowschnitt", "BEWEX", "", 0, "shows a cutting file in a dialog; it takes no point and draws nothing"},
    {"qvwtekgeg", "BEWEX", "", 0,
     "edits the drawing's project data and the title block's texts in a dialog; it takes no point"},
    {"qvwqvvcnvrt", "BEWEX", "", 0,
     "rebuilds the records of every bar on its layer from the bars' own geometry; it takes no point"},
    {"qvwtest", "BEWEX", "", 0, "the developer's test command"},
    {"qvwtest1", "BEWEX", "", 0, "the developer's test command"},
    {"qvwtest2", "BEWEX", "", 0, "the developer's test command"},
    {"qvwtest3", "BEWEX", "", 0, "the developer's test command"},
    {"qvwtest4", "BEWEX", "", 0, "the developer's test command"},
    {"qvwtest5", "BEWEX", "", 0, "the developer's test command"},
};
// clang-format on

class UcsSweep : public HostSession, public ::testing::WithParamInterface<Row> {};

TEST_P(UcsSweep, SameDrawingUnderEachUcs) { ucssweep::sweep_row(GetParam(), kRows); }

INSTANTIATE_TEST_SUITE_P(Commands, UcsSweep, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
