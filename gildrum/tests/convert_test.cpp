// Drawing conversion as a user runs it: qvaconvert with a table on the
// support path (layers, linetypes, styles, entities, block definitions, the
// names a table must not pass on), and the table editors and colour palette
// of its dialogs, with the table file read back.
#include <string>
#include <vector>

#include "arx/dbads.h"
#include "app/tek_entry.h"
#include "gildrum_fixture.h"
#include "profile_draw_fixture.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

// A drawing in DXF: the given BLOCKS entries (after *Model_Space) and
// model-space entities, each a list of group lines.
std::string dxf(const std::string& blocks, const std::string& entities) {
  return "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\n*Model_Space\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n"
         "3\n*Model_Space\n0\nENDBLK\n8\n0\n" +
         blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

std::string line(const std::string& layer, int y) {
  const std::string ys = std::to_string(y);
  return "0\nLINE\n8\n" + layer + "\n10\n0.0\n20\n" + ys + "\n30\n0.0\n11\n100.0\n21\n" + ys +
         "\n31\n0.0\n";
}

std::string block(const std::string& name, const std::string& body) {
  return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n3\n" + name + "\n" +
         body + "0\nENDBLK\n8\n0\n";
}

// LINE, TEXT and an old-style POLYLINE (vertices on another layer) on OUD,
// a LINE on KEEP and one on OLD2.
const std::string kDrawing = dxf(
    "", line("OUD", 0) +
            "0\nTEXT\n8\nOUD\n7\nSTANDARD\n10\n0.0\n20\n10.0\n30\n0.0\n40\n2.5\n1\nHallo\n"
            "0\nPOLYLINE\n8\nOUD\n66\n1\n10\n0.0\n20\n0.0\n30\n0.0\n"
            "0\nVERTEX\n8\nANDERS\n10\n0.0\n20\n20.0\n30\n0.0\n"
            "0\nVERTEX\n8\nANDERS\n10\n50.0\n20\n20.0\n30\n0.0\n0\nSEQEND\n8\nANDERS\n" +
            line("KEEP", 50) + line("OLD2", 60));

const char kTable[] =
    "[Van-Lagen]\r\nOUD=NIEUW\r\nOLD2=.\r\n"
    "[Naar-Lagen]\r\nNIEUW=1,DASHED\r\nEXTRA=3\r\nZONDER=2,NOPE\r\nVERDER=4,HIDDEN\r\n"
    "RAAR=5,BAD;NAME\r\nFOUT;NAAM=6\r\n"
    "[Van-Stylen]\r\nSTANDARD=ROMANS\r\n[Naar-Stylen]\r\nROMANS=romans.shx\r\n";

class Convert : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override {
    install_.write("TEST.CNV", kTable);
    install_.write("ROMANS.SHX", "AutoCAD-86 shapes 1.0\r\n");
    if (!user_.empty()) install_.write(kUserFile, user_);
  }
  // Opens a drawing written from text.
  void open(const std::string& text) {
    install_.write("in.dxf", text);
    arv::host_close_drawing();
    ASSERT_NE(arv::host_open_drawing((install_.dir() / "in.dxf").string()), nullptr);
    fresh();
  }
  static std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
  static resbuf* record(const wchar_t* table, const wchar_t* name) {
    return acdbTblSearch(table, name, 0);
  }
  // Colour and linetype of a layer ("" when it is missing).
  static std::wstring layer(const wchar_t* name) {
    resbuf* r = record(L"LAYER", name);
    if (!r) return L"";
    int32_t colour = 0;
    wchar_t lt[64] = L"";
    zv_rb_get(r, 62, ZV_T_SHORT, &colour, 1);
    zv_rb_get(r, 6, ZV_T_STRING, lt, 1);
    acutRelRb(r);
    std::wstring t = lt;
    for (wchar_t& c : t) c = wchar_t(towupper(c));
    return std::to_wstring(colour) + L"," + t;
  }
  static int sysvar(const wchar_t* name) {
    int32_t v = -1;
    zv_get_var(name, ZV_T_SHORT, &v);
    return v;
  }
  std::string user_;
};

class ConvertOnCommandLine : public Convert {
  void prepare() override {
    user_ = "[Gebruik Dialoogbox]\nConverteerTekening=0\n";
    Convert::prepare();
  }
};

TEST_F(ConvertOnCommandLine, LayersStylesAndEntities) {
  open(kDrawing);
  const int regenmode = sysvar(L"REGENMODE"), expert = sysvar(L"EXPERT");
  const int undoctl = sysvar(L"UNDOCTL");
  const std::wstring t = run(L"qvaconvert\nNIETS\nTEST\n");
  EXPECT_TRUE(has(t, L"Conversietabel NIETS is niet gevonden.")) << narrow(t);
  EXPECT_EQ(count(t, L"Conversietabel <"), 2) << narrow(t);
  // The layers, the loaded linetype and the style.
  EXPECT_EQ(layer(L"NIEUW"), L"1,DASHED");
  EXPECT_EQ(layer(L"EXTRA"), L"3,CONTINUOUS");
  EXPECT_EQ(layer(L"VERDER"), L"4,HIDDEN");  // after the layer whose linetype is missing
  EXPECT_EQ(layer(L"ZONDER"), L"2,CONTINUOUS");
  EXPECT_EQ(layer(L"RAAR"), L"5,CONTINUOUS");
  EXPECT_EQ(layer(L"FOUT;NAAM"), L"");
  EXPECT_TRUE(has(t, L"Lijntype NOPE bestaat niet; de laag krijgt CONTINUOUS.")) << narrow(t);
  EXPECT_TRUE(has(t, L"'BAD;NAME' is geen geldige naam")) << narrow(t);
  EXPECT_TRUE(has(t, L"'FOUT;NAAM' is geen geldige naam")) << narrow(t);
  resbuf* style = record(L"STYLE", L"ROMANS");
  EXPECT_NE(style, nullptr);
  acutRelRb(style);
  EXPECT_EQ(sysvar(L"REGENMODE"), regenmode);
  EXPECT_EQ(sysvar(L"EXPERT"), expert);
  // Undo is switched off and on again (its journal dropped), not left off.
  EXPECT_GE(undoctl, 3);
  EXPECT_EQ(sysvar(L"UNDOCTL") & 3, undoctl & 3);

  const std::vector<Drawn> all = drawing_entities();
  std::vector<std::wstring> layers;
  for (const Drawn& d : all)
    if (d.type() != L"INSERT") layers.push_back(d.type() + L"@" + d.layer());
  // The vertices and the end of the old-style polyline follow it.
  EXPECT_EQ(layers, (std::vector<std::wstring>{L"LINE@NIEUW", L"TEXT@NIEUW", L"POLYLINE@NIEUW",
                                               L"VERTEX@NIEUW", L"VERTEX@NIEUW", L"SEQEND@NIEUW",
                                               L"LINE@KEEP", L"LINE@OLD2"}));
  EXPECT_EQ(of_type(all, L"TEXT")[0].text(7), L"ROMANS");
}

// With a block PAAL18 every block definition is converted once, in table
// order, whatever an earlier table walk left behind; without it the
// definitions keep their layers.
TEST_F(ConvertOnCommandLine, BlockDefinitionsOnceWithPileBlock) {
  install_.write("KETEN.CNV", "[Van-Lagen]\r\nA=B\r\nB=C\r\n[Naar-Lagen]\r\nB=1\r\nC=2\r\n");
  const std::string body = line("A", 0);
  for (bool pile : {true, false}) {
    open(dxf(block("DETAIL", body) + (pile ? block("PAAL18", body) : "") + block("ZZZ", body),
             line("A", 0)));
    resbuf* walk = acdbTblNext(L"BLOCK", 1);  // a walk left in the middle
    acutRelRb(walk);
    walk = acdbTblNext(L"BLOCK", 0);
    acutRelRb(walk);
    run(L"qvaconvert\nKETEN\n");
    for (const wchar_t* name : {L"DETAIL", L"ZZZ"}) {
      resbuf* b = acdbTblSearch(L"BLOCK", name, 0);
      ASSERT_NE(b, nullptr);
      EntityName first;
      ASSERT_EQ(zv_rb_get(b, -2, ZV_T_ENAME, &first, 1), 0);
      acutRelRb(b);
      resbuf* l = acdbEntGet(first.w);
      wchar_t lay[32] = L"";
      zv_rb_get(l, 8, ZV_T_STRING, lay, 1);
      acutRelRb(l);
      EXPECT_STREQ(lay, pile ? L"B" : L"A") << narrow(name) << " pile " << pile;
    }
    EXPECT_EQ(of_type(drawing_entities(), L"LINE")[0].layer(), L"B");
  }
}

// --- The dialogs ------------------------------------------------------------------------

const char kLayerTable[] = "[Van-Lagen]\r\nA=NIEUW\r\n[Naar-Lagen]\r\nNIEUW=1,DASHED\r\n";

class ConvertDialogs : public Convert {
 protected:
  void prepare() override {
    Convert::prepare();
    install_.write("ZV_CNVRT.CNV", kLayerTable);
  }
  void layers_abc() {
    run(L"_.LAYER\n_M\nA\n_M\nB\n_S\n0\n\n");
  }
};

TEST_F(ConvertDialogs, LayerEditorReadsTheDrawingAndWritesOnOk) {
  layers_abc();
  std::wstring t = run(
      L"qvaconvert\n@press layer_cnv\n@press lees_tek\n@show\n@pick van_list 2\n"
      L"@set naar_laag_naam extra\n@set kleur 3\n@show\n@ok\n@ok\n");
  EXPECT_TRUE(has(t, L"list_box van_list = \"0\" [\"A\", \"0\", \"B\"]")) << narrow(t);
  EXPECT_TRUE(has(t, L"text status = \"2 lagen hebben nog geen nieuwe laag.\"")) << narrow(t);
  const std::string file = install_.read("ZV_CNVRT.CNV");
  EXPECT_TRUE(has(file, "B=EXTRA")) << file;
  EXPECT_TRUE(has(file, "EXTRA=3,DASHED")) << file;  // the linetype shown when it was typed
  EXPECT_TRUE(has(file, "0=.")) << file;
  EXPECT_FALSE(has(file, "Temp")) << file;
}

TEST_F(ConvertDialogs, CancelAndRefusalsLeaveTheTableAlone) {
  layers_abc();
  std::wstring t = run(
      L"qvaconvert\n@press layer_cnv\n@press lees_tek\n@set naar_laag_naam NIEUW2\n@set kleur 0\n"
      L"@press lees_tek\n@ok\n@set kleur 256\n@press lees_tek\n@ok\n@cancel\n@ok\n");
  EXPECT_EQ(count(t, L"Geef een kleurnummer van 1 tot en met 255."), 2) << narrow(t);
  EXPECT_EQ(install_.read("ZV_CNVRT.CNV"), kLayerTable);
}

// Opening another table keeps the edits in the first; "save as" writes the
// table under a name of its own, which becomes the current table.
TEST_F(ConvertDialogs, OtherTableAndSaveAs) {
  install_.write("ANDER.CNV", "[Van-Lagen]\r\nX=Y\r\n[Naar-Lagen]\r\nY=2\r\n");
  std::wstring t = run(
      L"qvaconvert\n@press layer_cnv\n@set van_laag_naam nieuwe\n@press pick_file\nD:\\ANDER.CNV\n"
      L"@show\n@press save_as\nD:\\KOPIE.CNV\n@ok\n@ok\n");
  EXPECT_TRUE(has(t, L"list_box van_list = \"0\" [\"X\"]")) << narrow(t);
  const std::string first = install_.read("ZV_CNVRT.CNV");
  EXPECT_TRUE(has(first, "NIEUWE=.")) << first;
  EXPECT_FALSE(has(first, "Temp")) << first;
  const std::string copy = install_.read("KOPIE.CNV.INI");
  EXPECT_TRUE(has(copy, "X=Y")) << copy;
  EXPECT_FALSE(has(copy, "Temp")) << copy;
  EXPECT_EQ(install_.read("ANDER.CNV"), "[Van-Lagen]\r\nX=Y\r\n[Naar-Lagen]\r\nY=2\r\n");
  endHost();
  EXPECT_TRUE(has(install_.read(kUserFile), "ConversieBestand=D:\\KOPIE.CNV.INI"));
}

TEST_F(ConvertDialogs, StyleEditorFindsTheFontFile) {
  std::wstring t = run(
      L"qvaconvert\n@press style_cnv\n@press lees_tek\n@set naar_style_naam romans\n"
      L"@set font ROMANS\n@press lees_tek\n@set font NIETBESTAAND\n@press lees_tek\n@ok\n"
      L"@ok\n@ok\n");
  EXPECT_TRUE(has(t, L"Lettertype NIETBESTAAND is niet gevonden.")) << narrow(t);
  const std::string file = install_.read("ZV_CNVRT.CNV");
  EXPECT_TRUE(has(file, "ROMANS=ROMANS.SHX")) << file;
  EXPECT_TRUE(has(file, "Standard=ROMANS")) << file;  // as the drawing spells it
}

TEST_F(ConvertDialogs, PaletteRefusesColoursOutsideTheRange) {
  std::wstring t = run(
      L"qvaconvert\n@press layer_cnv\n@press pick_kleur\n@set color_edit 0\n@press 251\n@ok\n"
      L"@set color_edit 256\n@press 252\n@ok\n@press 003\n@ok\n@show\n@cancel\n@ok\n");
  EXPECT_EQ(count(t, L"Geef een kleurnummer van 1 tot en met 255."), 2) << narrow(t);
  EXPECT_TRUE(has(t, L"edit_box kleur = \"3\"")) << narrow(t);
  EXPECT_EQ(install_.read("ZV_CNVRT.CNV"), kLayerTable);
}

// A UTF-8 table keeps entries whose names or values Windows-1252 lacks
// (a layer from another program, a byte-order mark inside a value) through
// the editor's OK; a Windows-1252 table refuses such a drawing layer when
// it is read in, naming it, and writes nothing it cannot hold.
TEST_F(ConvertDialogs, TablesKeepOrRefuseCharactersByTheirCodePage) {
  const std::string utf8 =
      "[Van-Lagen]\r\nWAND\xC5\x81=BETKAD\r\nMUUR=BET\xEF\xBB\xBFKAD\r\nA=.\r\n"
      "[Naar-Lagen]\r\nBETKAD=1\r\nBET\xEF\xBB\xBFKAD=2\r\n";
  install_.write("ZV_CNVRT.CNV", utf8);
  std::wstring t = run(L"qvaconvert\n@press layer_cnv\n@show\n@ok\n@ok\n");
  EXPECT_TRUE(has(t, L"\"WAND\u0141\"")) << narrow(t);
  EXPECT_FALSE(has(t, L"tekenset")) << narrow(t);
  std::string file = install_.read("ZV_CNVRT.CNV");
  for (const char* entry : {"WAND\xC5\x81=BETKAD\r\n", "MUUR=BET\xEF\xBB\xBFKAD\r\n", "BET\xEF\xBB\xBFKAD=2\r\n"})
    EXPECT_TRUE(has(file, entry)) << entry << "\n" << file;

  install_.write("ZV_CNVRT.CNV", kLayerTable);
  run(L"_.LAYER\n_M\nWAND\u0141\n_M\nB\n_S\n0\n\n");
  t = run(L"qvaconvert\n@press layer_cnv\n@press lees_tek\n@ok\n@show\n@ok\n@ok\n");
  EXPECT_TRUE(has(t, L"WAND\u0141=. kan niet in deze conversietabel worden opgeslagen")) << narrow(t);
  EXPECT_TRUE(has(t, L"\"B\"")) << narrow(t);
  file = install_.read("ZV_CNVRT.CNV");
  EXPECT_TRUE(has(file, "B=.")) << file;
  EXPECT_FALSE(has(file, "WAND")) << file;
}

}  // namespace
