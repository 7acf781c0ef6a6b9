// The layer commands: qvalayerchg with its remembered layer, and the
// command-layer editor qvalaagcfg (OK writes the layer file, Cancel reads
// it again, a bad name is refused, a file that cannot be copied is not
// taken).
#include <string>

#include "arx/dbads.h"
#include "lisp_fixture.h"
#include "zv_ini.h"
#include "zv_types.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

class LayerCommands : public LispSession {
 protected:
  static std::wstring layer_of_last() {
    ads_name e;
    acdbEntLast(e);
    resbuf* l = acdbEntGet(e);
    wchar_t layer[64] = L"";
    zv_rb_get(l, 8, ZV_T_STRING, layer, 1, 64);
    acutRelRb(l);
    return layer;
  }
  std::wstring remembered() {
    wchar_t v[64] = L"";
    if (zv_get_ini(tek_cfg_user_ini(), L"Tekenhulp", L"DefaultVerplaatsLaag", ZV_T_STRING, v) != 0) return L"(none)";
    return v;
  }
};

TEST_F(LayerCommands, MoveToALayerAndRememberIt) {
  zv_set_ini(tek_cfg_user_ini(), L"Voorkeur", L"UseDialogs", ZV_T_STRING, L"0");
  run(L"LAYER\n_M\nWANDEN\n_M\nVLOER\n_M\n0\n\nLINE\n0,0\n10,0\n\n");
  // No remembered layer: the proposal is the current layer, and nothing is
  // stored afterwards.
  std::wstring t = run(L"qvalayerchg\n5,0\n\nwanden\n");
  EXPECT_TRUE(has(t, L"Naar laag (S: object aanwijzen) <0>:")) << narrow(t);
  EXPECT_TRUE(has(t, L"De objecten staan nu op laag WANDEN.")) << narrow(t);
  EXPECT_EQ(layer_of_last(), L"WANDEN");
  EXPECT_EQ(remembered(), L"(none)");
  // A remembered layer is proposed and replaced by the layer used.
  zv_set_ini(tek_cfg_user_ini(), L"Tekenhulp", L"DefaultVerplaatsLaag", ZV_T_STRING, L"  VLOER ");
  t = run(L"qvalayerchg\n5,0\n\n\n");
  EXPECT_TRUE(has(t, L"<VLOER>")) << narrow(t);
  EXPECT_EQ(layer_of_last(), L"VLOER");
  run(L"LINE\n0,5\n10,5\n\n");  // on layer 0
  t = run(L"qvalayerchg\n5,5\n\nS\n5,0\n");
  EXPECT_EQ(layer_of_last(), L"VLOER") << narrow(t);
  EXPECT_EQ(remembered(), L"VLOER");
  // "<CURRENT>" moves to the current layer and is remembered as such.
  t = run(L"qvalayerchg\n5,5\n\n<CURRENT>\n");
  EXPECT_EQ(layer_of_last(), L"0") << narrow(t);
  EXPECT_EQ(remembered(), L"<CURRENT>");
  // Cancelled: nothing moves.
  run(L"qvalayerchg\n5,5\n\n^C\n");
  EXPECT_EQ(layer_of_last(), L"0");
}

// An object on a locked layer stays where it is, and the command says so
// instead of reporting the move; a layer that is not there yet is made.
TEST_F(LayerCommands, ObjectsThatCannotMoveAreReported) {
  zv_set_ini(tek_cfg_user_ini(), L"Voorkeur", L"UseDialogs", ZV_T_STRING, L"0");
  run(L"LAYER\n_M\nVAST\n\nLINE\n0,0\n10,0\n\nLAYER\n_M\n0\n_LO\nVAST\n\n");
  std::wstring t = run(L"qvalayerchg\n5,0\n\nNIEUW\n");
  EXPECT_FALSE(has(t, L"De objecten staan nu op laag NIEUW.")) << narrow(t);
  EXPECT_TRUE(has(t, L"Niet alle objecten konden naar laag NIEUW")) << narrow(t);
  EXPECT_EQ(layer_of_last(), L"VAST");
  run(L"LAYER\n_U\nVAST\n\n");
  t = run(L"qvalayerchg\n5,0\n\nNIEUW\n");
  EXPECT_TRUE(has(t, L"De objecten staan nu op laag NIEUW.")) << narrow(t);
  EXPECT_EQ(layer_of_last(), L"NIEUW");
}

TEST_F(LayerCommands, EditorWritesOnOkAndRereadsOnCancel) {
  std::wstring t = run(L"qvalaagcfg\n@pick cmd_list 6\n@show\n@pick layer_list 4\n@set cur_layer txt35\n@key ENTER\n"
                       L"@show\n@ok\n");
  std::string n = narrow(t);
  EXPECT_TRUE(has(t, L"\"ProfTekst\t= TXT35\", \"ProfLeglijn\t=")) << n;
  std::string file = install_.read("QVALAYER.LAY");
  for (const char* key : {"ProfDrsnOmtrek=", "ProfAanzOmtrek=", "ProfStippel=", "ProfArcering=", "ProfTekst=TXT35",
                          "ProfLeglijn="})
    EXPECT_TRUE(has(file, key)) << key << "\n" << file;
  // The group Label shows one line.
  t = run(L"qvalaagcfg\n@pick cmd_list 7\n@show\n@cancel\n");
  EXPECT_TRUE(has(t, L"list_box layer_list = \"0\" [\"LabelLaag\t= ")) << narrow(t);
  EXPECT_EQ(count(t.substr(t.rfind(L"layer_list")), L"\t= "), 1) << narrow(t);
  // Cancel: the file's contents from disk again.
  t = run(L"qvalaagcfg\n@pick cmd_list 6\n@pick layer_list 4\n@set cur_layer ANDERS\n@key ENTER\n@cancel\n");
  wchar_t layer[64] = L"";
  tek_layer_for_command(layer, L"ProfTekst");
  EXPECT_EQ(std::wstring(layer), L"TXT35") << narrow(t);
  // A bad name is refused; "<CURRENT>" is taken.
  t = run(L"qvalaagcfg\n@pick cmd_list 6\n@pick layer_list 4\n@set cur_layer B?X\n@key ENTER\n@ok\n"
          L"@set cur_layer <current>\n@key ENTER\n@ok\n");
  EXPECT_TRUE(has(t, L"B?X is geen geldige laagnaam.")) << narrow(t);
  tek_layer_for_command(layer, L"ProfTekst");
  EXPECT_EQ(std::wstring(layer), L"<CURRENT>");
}

TEST_F(LayerCommands, AFileThatCannotBeCopiedIsNotTaken) {
  QVADefStruct* rec = tek_drawing_data();
  run(L"qvalaagcfg\n@cancel\n");
  std::wstring before = rec->layerFile;
  std::wstring t = run(L"qvalaagcfg\n@press pick_file\nD:\\GEEN\\MAP\\ANDER.LAY\n@ok\n");
  EXPECT_TRUE(has(t, L"Kan het laagconfiguratiebestand niet kopieren")) << narrow(t);
  EXPECT_EQ(std::wstring(rec->layerFile), before);
  // A new name in an existing folder: a copy, used at once.
  t = run(L"qvalaagcfg\n@press pick_file\nD:\\ANDER.LAY\n@ok\n");
  EXPECT_EQ(std::wstring(rec->layerFile), L"D:\\ANDER.LAY") << narrow(t);
  EXPECT_TRUE(install_.exists("ANDER.LAY"));
  // A path the drawing's record cannot hold whole is refused with a message.
  const std::wstring longer = L"D:\\" + std::wstring(252, L'L') + L".LAY";
  t = run(L"qvalaagcfg\n@press pick_file\n" + longer + L"\n@ok\n");
  EXPECT_TRUE(has(t, L"Laagconfiguratiebestand niet gebruikt, de naam is te lang")) << narrow(t);
  EXPECT_EQ(std::wstring(rec->layerFile), L"D:\\ANDER.LAY");
}

}  // namespace

namespace {

// Drawings travel with their folder, and their record names the layer file
// that qvalaagcfg rewrites on OK. A drawing from elsewhere whose record
// names a file outside its own folder and the application folder (another
// folder, a way up, a drive, a device) gets the default layer file, the
// command line says so, and OK writes nothing into the named file.
class LayerFileOfADrawing : public LayerCommands {
 protected:
  // Saves the drawing with the record naming stored, opens it again and
  // answers what the load printed.
  std::wstring reopen(const std::wstring& stored) {
    wcscpy(tek_drawing_data()->layerFile, stored.c_str());
    const std::string path = (install_.dir() / "tek" / "PLAN.dxf").string();
    EXPECT_TRUE(arv::host_save_drawing(path));
    arv::host_close_drawing();
    fresh();
    EXPECT_NE(arv::host_open_drawing(path), nullptr);
    return fresh();
  }
  static std::wstring drawing_folder() {
    wchar_t prefix[ZV_PATH_LEN] = L"";
    zv_get_var(L"DWGPREFIX", ZV_T_STRING, prefix);
    return prefix;
  }
};

TEST_F(LayerFileOfADrawing, OnlyFilesBesideTheDrawingOrInTheApplicationFolder) {
  const std::string startup = "(defun s::startup () (princ))\n";
  fs::create_directories(install_.dir() / "ELDERS");
  fs::create_directories(install_.dir() / "tek");
  install_.write("ELDERS/ACADDOC.LSP", startup);
  run(L"LINE\n0,0\n10,0\n\n");
  tek_drawing_data_store();
  for (const std::wstring stored : {L"D:\\ELDERS\\ACADDOC.LSP", L"D:\\tek\\..\\ELDERS\\ACADDOC.LSP",
                                    L"..\\ELDERS\\ACADDOC.LSP", L"D:ELDERS\\ACADDOC.LSP", L"NUL", L"con.lay",
                                    L"D:\\ELDERS/"}) {
    SCOPED_TRACE(narrow(stored));
    const std::wstring t = reopen(stored);
    EXPECT_TRUE(has(t, L"Laagbestand " + stored + L" van de tekening niet gebruikt")) << narrow(t);
    EXPECT_TRUE(has(t, L"in gebruik: D:\\QVALAYER.LAY")) << narrow(t);
    EXPECT_EQ(std::wstring(tek_drawing_data()->layerFile), L"D:\\QVALAYER.LAY");
    run(L"qvalaagcfg\n@ok\n");
    EXPECT_EQ(install_.read("ELDERS/ACADDOC.LSP"), startup);
  }

  // A plain name is looked for beside the drawing, then in the application
  // folder; the path this module stores for such a file counts as well.
  install_.write("tek/EIGEN.LAY", "");
  install_.write("APP.LAY", "");
  struct Case {
    std::wstring stored, used;
  };
  std::wstring t = reopen(L"EIGEN.LAY");  // the drawing's folder is known from here on
  const Case cases[] = {{L"EIGEN.LAY", drawing_folder() + L"EIGEN.LAY"},
                        {drawing_folder() + L"eigen.lay", drawing_folder() + L"eigen.lay"},
                        {L"APP.LAY", L"D:\\APP.LAY"},
                        {L"D:/APP.LAY", L"D:\\APP.LAY"},
                        {L"WEG.LAY", L"D:\\QVALAYER.LAY"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.stored));
    t = reopen(c.stored);
    EXPECT_FALSE(has(t, L"van de tekening niet gebruikt")) << narrow(t);
    EXPECT_EQ(std::wstring(tek_drawing_data()->layerFile), c.used);
  }
}

// A layer file from a drawing is a layer file: a record naming any other
// file of the allowed folders (the installation's dialog file, its
// catalogue) gets the default, the command line says so, and OK rewrites
// nothing of the installation.
TEST_F(LayerFileOfADrawing, NeverAnotherKindOfFile) {
  fs::create_directories(install_.dir() / "tek");
  run(L"LINE\n0,0\n10,0\n\n");
  tek_drawing_data_store();
  const std::string dcl = install_.read("GILDRUM.DCL"), catalogue = install_.read("GILDRUM.TXT");
  ASSERT_FALSE(dcl.empty());
  for (const std::wstring stored : {L"GILDRUM.DCL", L"D:\\GILDRUM.DCL", L"d:/gildrum.dcl", L"GILDRUM.TXT",
                                    L"QVALAYER.LAY.DCL", L"QVALAYER"}) {
    SCOPED_TRACE(narrow(stored));
    const std::wstring t = reopen(stored);
    EXPECT_TRUE(has(t, L"Laagbestand " + stored + L" van de tekening niet gebruikt (geen laagbestand .LAY); "
                                                  L"in gebruik: D:\\QVALAYER.LAY"))
        << narrow(t);
    EXPECT_EQ(std::wstring(tek_drawing_data()->layerFile), L"D:\\QVALAYER.LAY");
    run(L"qvalaagcfg\n@ok\n");
    EXPECT_EQ(install_.read("GILDRUM.DCL"), dcl);
    EXPECT_EQ(install_.read("GILDRUM.TXT"), catalogue);
  }
}

}  // namespace
