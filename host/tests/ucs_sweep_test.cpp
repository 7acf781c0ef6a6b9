// The coordinate-system sweep: every command of both modules that takes
// points, angles or a selection by point runs once in the world system and
// once under each of three UCSs of the sweep, taken in turn down the table
// (moved only, turned into each quadrant and onto the axes, one made from
// three points; every row under every one with ARV_UCS_SWEEP=all), with the same inputs
// given in that UCS; each drawing must be the world run's up to that move
// and turn (see ucs_sweep.h). Entities a command works on are drawn by
// the row's script first, in the same system. Rows with a reason name
// commands that work in world coordinates on purpose; they are not run.
#include "host_fixture.h"
#include "ucs_sweep.h"

#include <vector>

namespace {

using ucssweep::Row;

// clang-format off
const std::vector<Row> kRows = {
    // --- drafting module: editing tools ---
    {"qvabrkxtra_line", "GILDRUM",
     "-LAYER\n_M\nSTIP25\n\n"
     "_.LINE\n0,-1000\n3000,-1000\n\n"
     "qvabrkxtra\n1500,-1000\n1000,-950\n2000,-1050\n@ok\n", 3},
    {"qvabrkxtra_line_reversed", "GILDRUM",
     "-LAYER\n_M\nSTIP25\n\n"
     "_.LINE\n0,0\n3000,0\n\n"
     "qvabrkxtra\n1500,0\n2200,0\n600,0\n@ok\n", 3},
    {"qvabrkxtra_arc", "GILDRUM",
     "-LAYER\n_M\nSTIP25\n\n"
     "_.ARC\n_C\n0,0\n1000,0\n0,1000\n"
     "qvabrkxtra\n707.107,707.107\n866.025,500\n500,866.025\n@ok\n", 3},
    {"qvabrkxtra_pline", "GILDRUM",
     "-LAYER\n_M\nSTIP25\n\n"
     "_.PLINE\n0,0\n2000,0\n2000,1000\n\n"
     "qvabrkxtra\n1000,0\n500,0\n2000,500\n@ok\n", 3},
    {"qvabrkxtra_circle", "GILDRUM",
     "-LAYER\n_M\nSTIP25\n\n"
     "_.CIRCLE\n0,0\n1000\n"
     "qvabrkxtra\n0,1000\n1000,0\n-1000,0\n@ok\n", 2},
    {"qvatussen", "GILDRUM",
     "-LAYER\n_M\nSTIP25\n_M\nALG2\n\n"
     "_.PLINE\n0,0\n3000,0\n\n_.PLINE\n0,1000\n3000,1000\n\n"
     "qvatussen\n@set 0_dist 100\n@set 1_dist 100\n@check open_line 1\n@check draw_cl 0\n@ok\n"
     "1500,0\n1500,1000\n100,0\n100,1000\n\n", 2},
    {"qvatussen_lines", "GILDRUM",
     "_.LINE\n0,0\n3000,0\n\n_.LINE\n0,1000\n3000,1000\n\n"
     "qvatussen\n@set 0_dist 100\n@set 1_dist 200\n@check open_line 1\n@check draw_cl 1\n@ok\n"
     "1500,0\n1700,1000\n100,0\n100,1000\n\n", 7},

    // --- drafting module: dimensions ---
    {"qvagendet", "GILDRUM",
     "(qvasettekdata 50.0 \"MM\")\n"
     "LINE 0,0 0,3000\n\nLINE 1500,0 1500,3000\n\nLINE 4000,0 4000,3000\n\n"
     "PLINE 6000,0 7000,0 7000,3000 6000,3000 C\n"
     "qvagendet\n3500,500\n4500,2500\n@set new_scale 10\n@ok\n20000,0\n", 5},

    // --- drafting module: foundations ---
    {"qvapaalin_rows", "GILDRUM",
     "qvapaalin\n@check 1_vorm 1\n@set x_maat 500\n@set nummer 7\n@set inhei_nivo -14.50\n"
     "@set lengte 18000\n@set pmax 850\n@check array 1\n@set maat_hor 3*1000\n@set maat_ver 2000\n@ok\n"
     "0,0\n30\n\n", 8},
    {"qvapaalin_single", "GILDRUM",
     "qvapaalin\n@check 1_vorm 1\n@set x_maat 500\n@set nummer 3\n@ok\n2000,1000\n", 1},

    // --- drafting module: more editing and line tools ---
    {"qvamoffset", "GILDRUM",
     "_.LINE\n0,-1000\n3000,-1000\n\nqvamoffset\n500,-1000\n500,-1100\n100,50,25\nU\n\n", 3},
    // Construction lines run from wall to wall of a box on the world axes
    // (the view and the drawing's extents), so each is compared as the
    // endless line it lies on; the picks are the user's.
    {"qvahlpln", "GILDRUM",
     "_.LINE\n0,0\n4000,0\n\n_.ZOOM\n_W\n-2000,-2000\n6000,3000\nqvahlpln\n1000,0\n1000,100\n"
     "_.LINE\n0,-500\n'qvahlpln\nE\n2000,0\n2000,100\n1500\n4000,-500\n\n", 3, nullptr, nullptr, "", nullptr,
     nullptr, nullptr, nullptr, "QVA_HULPLIJN"},
    {"qvahlpln_objects", "GILDRUM",
     "_.ZOOM\n_W\n-2000,-2000\n7000,5000\n"
     "_.PLINE\n0,1000\n3000,1000\n3000,2500\n\n"
     "PLINETYPE\n0\n_.PLINE\n0,2000\n1000,2000\n1000,3000\n\nPLINETYPE\n2\n"
     "_.ARC\n_C\n5000,0\n6000,0\n5000,1000\n"
     "qvahlpln\nO\n1500,1000\nqvahlpln\nO\n1000,2500\nqvahlpln\nO\n5707.107,707.107\n\n"
     "qvahlpln\nO\n5707.107,707.107\nC\n", 8, nullptr, nullptr, "", nullptr, nullptr, nullptr, nullptr,
     "QVA_HULPLIJN"},
    {"qvawishulpln", "GILDRUM",
     "_.LINE\n0,0\n4000,0\n\n_.ZOOM\n_W\n-2000,-2000\n6000,3000\nqvahlpln\n1000,0\n1000,100\n"
     "qvahlpln\n2000,0\n2000,100\nqvahlpln\n0,1000\n100,1000\n"
     "qvawishulpln\nS\n2000,500\n\nqvawishulpln\nL\n", 3, nullptr, nullptr, "", nullptr, nullptr, nullptr,
     nullptr, "QVA_HULPLIJN"},
    {"qvaohatch", "GILDRUM",
     "_.PLINE\n0,-1500\n1000,-1500\n1000,-1000\n\n"
     "qvaohatch\n@check user_hatch 1\n@set hoek 45\n@set faktor 50\n@set dubbel 0\n@ok\n500,-1500\n\n", 2},
    {"qvadubbel", "GILDRUM",
     "HPNAME\nSOLID\nqvadubbel\n@set dist_l 100\n@set dist_r 100\n@set close_line 0\n@set vul_einden 1\n"
     "@check use_hatch 1\n@ok\n0,1000\n2000,1000\n2000,2000\n\n\n", 2},
    {"qvaisolatie", "GILDRUM",
     "qvaisolatie\n@set dist_l 60\n@set dist_r 60\n@ok\n3000,1000\n4000,1000\n\n", 2},

    // --- drafting module: concrete symbols ---
    {"qvawapstaaf", "GILDRUM",
     "qvawapstaaf\n@set 0_type 1\n@set strook_breedte 5000\n@set staaf_lengte 7500\n@set laag_nr 2\n@ok\n"
     "5000,0\n6000,0\n4000,-1000\n", 3},
    {"qvasparing", "GILDRUM",
     "qvasparing\n@set type_poly 1\n@check tek_kruis 1\n@set koordinaat 1\n@set breedte 400\n@set hoogte 200\n"
     "@click invpt_image 54,39\n@ok\n1000,3000\n\n", 3},
    {"qvawapdrsn", "GILDRUM", "qvawapdrsn\n0,0\n1000,0\n\n300\n\n", 4},
    {"qvastortnd", "GILDRUM", "qvastortnd\n0,0\n25,0\n", 1},
    {"qvaoverspr", "GILDRUM", "qvaoverspr\n0,0\n100,0\n\n", 1},
    {"qvabijwap", "GILDRUM", "qvabijwap\n@ok\n0,0\n0\n4500,-300\n", 2},
    {"qvakopwap", "GILDRUM", "qvakopwap\n@ok\n0,0\n0\n2500,-300\n1000,0\n1500,0\n2000,0\n500,0\n3000,0\n", 3},
    {"qvadilvoeg", "GILDRUM", "PLINE\n0,0\n40,0\n40,40\n\nqvadilvoeg\n20,0\n\n1\n10\n", 2},
    {"qvaomtrek", "GILDRUM", "qvaomtrek\n10\n0,0\n100,0\n100,100\n0,100\n\n\n", 1},
    {"qvacopyrot", "GILDRUM", "LINE\n0,0\n10,0\n\nqvacopyrot\n5,0\n\nM\n0,0\n100,0\n90\n200,0\n45\n\n", 3},
    {"qvapijl", "GILDRUM", "DIMSCALE\n20\nqvapijl\n0,0\n100,0\n-10\n\n", 1},
    {"qvarottext", "GILDRUM", "TEXT\n0,0\n25\n0\nABC\nqvarottext\nALL\n\n90\n", 1},
    {"qvaspouw", "GILDRUM", "qvaspouw\n@ok\n0,5000\n4000,5000\n", 4},

    // --- drafting module: annotation ---
    {"qvatextdpijl", "GILDRUM", "DIMSCALE\n20\nLUPREC\n0\nqvatextdpijl\n0,0\n1000,0\n\n\n", 2},
    {"qvadrsn2", "GILDRUM", "DIMSCALE\n20\nqvadrsn2\n1500,-500\n1500,500\n2000,0\nA-A\n25\n\n", 2},
    {"qvalabel", "GILDRUM",
     "DIMSCALE\n50\nqvalabel\n@check letters 1\n@set start_kode G\n@set prefix P\n@set suffix -a\n"
     "@set tekst_hoogte 25\n@ok\n0,0\n1000,0\n2000,0\n3000,0\n\n", 4},
    {"qvamodtxt", "GILDRUM",
     "DIMSCALE\n50\nqvalabel\n@check letters 1\n@set start_kode G\n@set tekst_hoogte 25\n@ok\n0,0\n1000,0\n\n"
     "qvamodtxt\nALL\n\n@check wijzig_hoogte 1\n@set new_hoogte 35\n@check wijzig_rotatie 1\n"
     "@set new_rotatie 90\n@ok\n", 2},

    // --- drafting module: layer tools picking objects ---
    {"qvalayerchg", "GILDRUM",
     "LAYER\n_M\nKOLOM\n_M\n0\n\nCIRCLE\n2500,2500\n150\nLINE\n0,3000\n5000,3000\n\nqvadia\n0\n"
     "qvalayerchg\n2650,2500\n\nKOLOM\nqvalayerchg\n2500,3000\n\nS\n2650,2500\n", 2},
    {"qva2lyn1", "GILDRUM", "LINE\n0,0\n5000,0\n\nLINE\n0,3000\n5000,3000\n\nqva2lyn1\n2500,0\n2500,3000\n", 1},

    // --- drafting module: beams ---
    {"qvabalkplan", "GILDRUM",
     "_.LINE\n0,0\n6000,0\n6000,4000\n\n_.LINE\n3000,-2000\n3000,2000\n\n"
     "qvabalkplan\n@set dist_r 150\n@set dist_l 150\n@press sel_lijnen\n1000,0\n6000,2000\n3000,1000\n\n"
     "@press genereer\n", 4},
    {"qvablktek", "GILDRUM",
     "qvablktek\nSelecteren\n0,-6000\n4000,-5000\nRechthoek\n0,-5000\n\n400,-200\nMaatvoeren\n\nEinde\n", 3},
    {"qvabalktek", "GILDRUM",
     "qvabalktek\n@set 0_afm 300\n@set 1_afm 500\n@check 0_toggle 1\n@check 4_toggle 1\n@check 5_toggle 1\n"
     "@press balk_tekenen\n8000,0\n@ok\n", 3,
     "the section is drawn along the world axes: the UCS is set to World with its origin at the point, and left at World"},

    // --- drafting module: dimensions ---
    {"qvamtln", "GILDRUM",
     "(qvasettekdata 50.0 \"MM\")\nLINE 0,0 0,3000\n\nLINE 1500,0 1500,3000\n\nLINE 4000,0 4000,3000\n\n"
     "PLINE 6000,0 7000,0 7000,3000 6000,3000 C\nLINE -1000,-500 8000,-500\n\nqvadia\n0\n"
     "qvamtln\n3000,-500\n0,1500\n\nL\n-100,1500\n7500,1500\n\n\n0,4000\n", 8},
    {"qvamtord", "GILDRUM",
     "(qvasettekdata 50.0 \"MM\")\nqvadia\n0\nqvamtord\n9000,0\n\n\n0,0\n0,1500\n0,-300\n\n", 2},

    // --- drafting module: more foundations ---
    {"qvapaalnaam", "GILDRUM",
     "qvapaalin\n@check 1_vorm 1\n@set x_maat 500\n@set nummer 7\n@check array 1\n@set maat_hor 3*1000\n"
     "@set maat_ver 2000\n@ok\n0,0\n\nqvapaalnaam\n@set paal_naam PAAL3\n@ok\nCP\n-500,1500\n3500,1500\n3500,2500\n-500,2500\n\n\npaal1\n", 8},
    {"qvakespin", "GILDRUM", "qvakespin\n@press icon_0\n0,4000\n", 1},
    {"qvasondin", "GILDRUM", "qvasondin\n@set soort_sond CPT\n@set sond_nr S1\n@ok\n2000,4000\n", 1},
    {"qvaplkader", "GILDRUM",
     "qvapaalin\n@check 1_vorm 1\n@set x_maat 400\n@set nummer 0\n@check array 1\n@set maat_hor 3*1000\n"
     "@set maat_ver 2000\n@ok\n0,0\n\nqvaplkader\n-500,1500\n3500,1500\n3500,2500\n-500,2500\n\n"
     "@set cur_paal PAAL1\n@set inheinivo -16.00\n@set lengte 20000\n@set pmax 900\n@press add\n@ok\n", 9},
    {"qvaheirenv", "GILDRUM",
     "qvapaalin\n@check 1_vorm 1\n@set x_maat 400\n@set nummer 1\n@check array 1\n@set maat_hor 3*1000\n"
     "@set maat_ver 2000\n@ok\n0,0\n\nqvaheirenv\nALL\n\n0,-2000\n", 9},

    // --- drafting module: steel ---
    {"qvaproftek", "GILDRUM",
     "qvaproftek\n@set prof_naam hea200\n@click profiel_image 120,117\n@check arcering 1\n@check plaats_tekst 1\n"
     "@ok\n1000,1000\nqvaproftek\n@check teken_vooraanzicht 1\n@set prof_naam ipe300\n@set staaf_lengte 2000\n"
     "@click profiel_image 120,117\n@ok\n0,0\n2000,0\n", 3},
    {"qvakopplaat", "GILDRUM",
     "qvakopplaat\n@set pos_nr 1\n@set 0_afm 100\n@set 1_afm 80\n@set 2_afm 10\n@set 0_pat_offset 20\n"
     "@set 1_pat_offset 15\n@set diameter 14\n@set 0_delta 60\n@set 1_delta 30\n@ok\n0,0\n", 3},
    {"qvaboutpatrn", "GILDRUM",
     "qvaboutpatrn\n@set diameter 18\n@set 0_delta 60,60\n@set 1_delta 80\n@click prf_image 120,117\n@ok\n500,0\n", 3},
    {"qvavoetplaat", "GILDRUM",
     "qvavoetplaat\n@set prof_naam HEA200\n@set 0_afm 400\n@set 1_afm 400\n@set 2_afm 20\n@set pos_nr V1\n@ok\n"
     "0,-600\n300,-900\n", 3},
    {"qvalaslijn", "GILDRUM", "qvalaslijn\n600,-600\n700,-600\n\nNee\n", 1},

    // --- drafting module: set-up, grid, element ---
    {"qvasclkader", "GILDRUM",
     "qvainstel\n@pick scl 7\n@pick units 0\n@ok\nPLINE 1000,1000 2000,1000 2000,1500 1000,1500 C\n"
     "qvasclkader\n500,500\n2500,500\n2500,2000\n500,2000\n\n@set new_schaal 20\n@ok\n", 2},
    {"qvaschaal", "GILDRUM",
     "LINE 0,0 5000,0\n\nqvainstel\n@pick scl 7\n@pick units 0\n@ok\nqvadia\n0\nqvaschaal\n50\n5000,0\n\n0,0\n", 2},
    {"qvastram", "GILDRUM",
     "qvastram\n@press stramien_aanduiding\n@press pos_beide\n@ok\n@set stram_maten 3*6000,4500\n"
     "@press start_tekenen\n0,0\n0,20000\n1000,10000\n@ok\n", 5},
    {"qvaelber", "GILDRUM",
     "qvaelber\n@check layer_M 1\n@set layer_dikte 0\n@key ENTER\n@press layer_add\n@pick layer_list 0\n"
     "@press layer_draw\n0,0\n2000,0\n2000,1000\n0,1000\n\n@set layer_dikte 300\n@key ENTER\n@press layer_add\n"
     "@pick layer_list 1\n@press layer_draw\n0,0\n2000,0\n2000,1000\n0,1000\n\n@press layer_calc\n"
     "@check mas_lok_glob 0\n@set mas_mas_0 2400\n@ok\n2500,500\n@ok\n", 3},

    // --- drafting module: section markers, arrows, clothoid ---
    {"qvadrsn", "GILDRUM",
     "DIMSCALE\n20\nqvadrsn\n0,0\n1000,0\nB\n\n\nqvadrsn\n0,2000\n-600,2800\nC\n\nGedraaid\n", 6},
    {"qvawzgpijl", "GILDRUM", "DIMSCALE\n20\nqvawzgpijl\n0,0\n1000,300\n\n\nqvawzgpijl\n0,2000\n-1000,1700\n\n\n", 4},
    {"qvacloth", "GILDRUM", "", 0,
     "its record keeps the start point as the dialog shows it, in the UCS (group 1010); the drawing is compared "
     "in ClothoidUnderEachUcs, that point aside"},

    // --- drafting module: editing utilities ---
    {"qvamarkeer", "GILDRUM", "_.LINE\n0,0\n1000,0\n\nqvamarkeer\n500,0\n", 1},
    {"qvamoverot", "GILDRUM", "_.LINE\n0,0\n1000,0\n\nqvamoverot\n500,0\n\n0,0\n2000,500\n90\n", 1},
    {"qvaverleng", "GILDRUM",
     "_.LINE\n0,0\n1000,0\n\nqvaverleng\n100,0\n500\n"
     "_.PLINE\n0,1000\n1000,1000\n1000,2000\n\nqvaverleng\n1000,1900\n200\n", 2},
    {"qvaobjinfo", "GILDRUM", "_.PLINE\n0,0\n1000,0\n1000,500\n_C\nqvaobjinfo\n500,0\n@ok\n", 1},

    // --- drafting module: definition points of a dimension ---
    {"qvawzdfpt", "GILDRUM",
     "DIM\nROT\n0\n0,0\n1000,0\n0,-500\n\nEXIT\nqvawzdfpt\n500,-500\n\n1200,300\n", 1},

    // --- drafting module: steel ---
    {"qvalasobject", "GILDRUM",
     "_.LINE\n0,0\n1000,0\n\n_.CIRCLE\n0,3000\n500\n_.ARC\n0,5000\n1000,6000\n2000,5000\n"
     "qvalasobject\n500,0\n0,3500\n1000,6000\n\n\n\n\n\n\nN\n", 10},
    // The profile is traced in the world in both runs and drawn under the
    // UCS; the set-up is saved once, so that the drawing's record stands
    // before what the row compares.
    {"qvaprfadd", "GILDRUM", "qvaprfadd\n@pick prof_list 0\n@press shape_draw\n500,500\n@ok\n", 5, nullptr, nullptr,
     "_.PLINE\n0,0\n100,0\n100,50\n0,50\n_C\n"
     "qvaprfadd\n@set prof_naam $PL1\n@set prof_gew 10\n@set prof_opp 0.5\n@press shape_add\n50,0\n\n"
     "SAVE\nvoorbereid.dxf\n"},
    {"qvaprfadd_trace", "GILDRUM", "", 0,
     "a traced outline is taken in the world system (UCS World, origin at its centre), as the profile file keeps it"},
    {"qvaprofteknew", "GILDRUM", "", 0, "the dialog only collects choices: it takes no point and draws nothing"},

    // --- commands that work in the world or only on the view by design ---
    {"qvarotucs", "GILDRUM", "", 0,
     "sets a new UCS turned from the world system (UCS World, then Z); it draws nothing"},
    {"qvamoveucs", "GILDRUM", "", 0, "moves the UCS origin only; it draws nothing"},
    {"qvazoommini", "GILDRUM", "", 0, "changes the view only (a window around the point); it draws nothing"},
    {"qvazoommaxi", "GILDRUM", "", 0, "changes the view only (the virtual screen); it draws nothing"},
};
// clang-format on

class UcsSweep : public HostSession, public ::testing::WithParamInterface<Row> {};

TEST_P(UcsSweep, SameDrawingUnderEachUcs) { ucssweep::sweep_row(GetParam(), kRows); }

INSTANTIATE_TEST_SUITE_P(Commands, UcsSweep, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// The clothoid, with its start point and direction picked: the curve, its
// radius lines, frame and texts stand in the UCS as in the world, while its
// record keeps the start point as typed (the dialog's values, in the UCS)
// under each UCS.
TEST_F(UcsSweep, ClothoidUnderEachUcs) {
  const Row row{"qvacloth", "GILDRUM",
                "qvacloth\n@set cloth_ex_straal 400\n@press cloth_b_punt\n100,200\n@press cloth_b_hoek\n300,300\n"
                "@ok\n",
                6};
  char tmpl[] = "/tmp/ucs_sweep_XXXXXX";
  const ucssweep::fs::path base = mkdtemp(tmpl);
  std::vector<std::string> diffs = ucssweep::compare_runs(base, row, ucssweep::run_all(base, row, ucssweep::every_system()));
  std::string all;
  int typed = 0;
  for (const std::string& d : diffs) {
    if (d.find("group 1010 (100,200,0) should be") != std::string::npos &&
        d.find("is (100,200,0)") != std::string::npos)
      ++typed;
    else
      all += "\n  " + d;
  }
  const int systems = static_cast<int>(ucssweep::systems().size());
  EXPECT_EQ(typed, systems) << all;
  EXPECT_TRUE(all.empty()) << "runs in " << base << ":" << all;
  if (typed == systems && all.empty()) {
    std::error_code ec;
    ucssweep::fs::remove_all(base, ec);
  }
}

}  // namespace
