// ATTEXT and WBLOCK: the token forms (all inserts, a selection, comma-delimited and
// fixed width), the records written (drawing or selection order, constant
// values from the definition, widths, decimals, Windows-1252, CR LF) and
// the refusals that write nothing; the whole drawing written by WBLOCK.
#include "cmd_test_util.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Makes an entity from a list and releases the list.
void mk(resbuf* l) {
  acdbEntMake(l);
  acutRelRb(l);
}

// Block MERK: a variable attribute NR and a constant KLASSE "B"; block LEEG
// has no attributes.
void define_blocks() {
  double o[3] = {0, 0, 0};
  mk(acutBuildList(RTDXF0, L"BLOCK", 2, L"MERK", 70, 2, 10, o, 0));
  mk(acutBuildList(RTDXF0, L"ATTDEF", 10, o, 40, 2.5, 1, L"", 3, L"Nummer", 2, L"NR", 70, 0, 0));
  mk(acutBuildList(RTDXF0, L"ATTDEF", 10, o, 40, 2.5, 1, L"B", 3, L"Klasse", 2, L"KLASSE", 70, 2, 0));
  mk(acutBuildList(RTDXF0, L"ENDBLK", 0));
  mk(acutBuildList(RTDXF0, L"BLOCK", 2, L"LEEG", 70, 0, 10, o, 0));
  mk(acutBuildList(RTDXF0, L"CIRCLE", 10, o, 40, 1.0, 0));
  mk(acutBuildList(RTDXF0, L"ENDBLK", 0));
}

// An insert of MERK at (x, y) turned by rot (radians) with NR = nr; its handle.
std::wstring insert_merk(double x, double y, double rot, const wchar_t* nr, const wchar_t* layer = L"0") {
  double p[3] = {x, y, 0};
  mk(acutBuildList(RTDXF0, L"INSERT", 8, layer, 2, L"MERK", 66, 1, 10, p, 50, rot, 0));
  mk(acutBuildList(RTDXF0, L"ATTRIB", 10, p, 40, 2.5, 1, nr, 2, L"NR", 70, 0, 0));
  mk(acutBuildList(RTDXF0, L"SEQEND", 0));
  ads_name e;
  acdbEntLast(e);
  resbuf* g = acdbEntGet(e);
  std::wstring h;
  for (resbuf* r = g; r; r = r->rbnext)
    if (r->restype == 5) h = r->resval.rstring;
  acutRelRb(g);
  return h;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

class AttextTest : public CmdTest {
 protected:
  fs::path dir;
  void SetUp() override {
    CmdTest::SetUp();
    dir = fs::temp_directory_path() / ("arv_attext_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream t(dir / "sjabloon.txt", std::ios::binary);
    t << "BL:NAME C008000\r\nNR C005000\r\nKLASSE C003000\r\nBL:X N008002\r\nBL:ORIENT N006001\r\n";
  }
  void TearDown() override {
    fs::remove_all(dir);
    CmdTest::TearDown();
  }
  std::wstring w(const fs::path& p) { return p.wstring(); }
};

TEST_F(AttextTest, RecordsInDrawingAndSelectionOrder) {
  define_blocks();
  std::wstring a = insert_merk(1.5, 2, 0, L"A1");
  double o[3] = {0, 0, 0};
  mk(acutBuildList(RTDXF0, L"INSERT", 2, L"LEEG", 10, o, 0));
  std::wstring b = insert_merk(-12345.678, 0, M_PI / 2, L"Ä-123456");

  struct C {
    std::vector<std::wstring> toks;
    std::string file, want;
  } cases[] = {
      {{L"_S", w(dir / "sjabloon.txt"), w(dir / "uit")}, "uit.txt",
       "MERK    A1   B      1.50   0.0\r\nMERK    \xC4-123B  -12345.6  90.0\r\n"},
      {{L"_E", L"#" + b, L"#" + a, L"", L"_C", w(dir / "sjabloon.txt"), w(dir / "sel.csv")}, "sel.csv",
       "'MERK','\xC4-123','B',-12345.68,90.0\r\n'MERK','A1','B',1.50,0.0\r\n"},
      {{L"", w(dir / "sjabloon.txt"), w(dir / "std")}, "std.txt",
       "'MERK','A1','B',1.50,0.0\r\n'MERK','\xC4-123','B',-12345.68,90.0\r\n"},
  };
  for (const C& k : cases) {
    SCOPED_TRACE(k.file);
    std::vector<std::wstring> toks{L"_.ATTEXT"};
    toks.insert(toks.end(), k.toks.begin(), k.toks.end());
    ASSERT_EQ(run_tokens(toks), RTNORM) << arv::transcript_text();
    EXPECT_EQ(slurp(dir / k.file), k.want);
  }
}

TEST_F(AttextTest, RefusalsWriteNothing) {
  define_blocks();
  insert_merk(0, 0, 0, L"A1");
  std::ofstream(dir / "fout.txt", std::ios::binary) << "NR X005000\r\n";
  struct C {
    std::vector<std::wstring> toks;
  } cases[] = {
      {{L"_S", w(dir / "geen.txt"), w(dir / "a")}},  // no template
      {{L"_S", w(dir / "fout.txt"), w(dir / "b")}},  // a field of no kind
      {{L"_Q"}},
  };
  for (const C& k : cases) {
    std::vector<std::wstring> toks{L"_.ATTEXT"};
    toks.insert(toks.end(), k.toks.begin(), k.toks.end());
    EXPECT_EQ(run_tokens(toks), RTERROR);
  }
  EXPECT_FALSE(fs::exists(dir / "a.txt"));
  EXPECT_FALSE(fs::exists(dir / "b.txt"));
}

TEST_F(AttextTest, WblockWritesTheWholeDrawing) {
  arv::host_run_script(L"LINE 0,0 10,0\n\nCIRCLE 5,5 2\n");
  std::wstring before = handle_of_last();
  struct C {
    std::wstring name;
    std::string file;
  } cases[] = {{L"alles", "alles.dxf"}, {L"tekening.dwg", "tekening.dxf"}, {L"los.dxf", "los.dxf"}};
  for (const C& k : cases) {
    ASSERT_EQ(run_tokens({L"_.WBLOCK", w(dir / k.name), L"*"}), RTNORM);
    std::string text = slurp(dir / k.file);
    EXPECT_NE(text.find("CIRCLE"), std::string::npos) << k.file;
  }
  // Replacing asks first (No keeps the file), unless EXPERT is 2.
  std::ofstream(dir / "oud.dxf") << "oud";
  EXPECT_EQ(run_tokens({L"_.WBLOCK", w(dir / "oud"), L"_N"}), RTCAN);
  EXPECT_EQ(slurp(dir / "oud.dxf"), "oud");
  resbuf two;
  two.restype = RTSHORT;
  two.resval.rint = 2;
  acedSetVar(L"EXPERT", &two);
  EXPECT_EQ(run_tokens({L"_.WBLOCK", w(dir / "oud"), L"*"}), RTNORM);
  EXPECT_NE(slurp(dir / "oud.dxf").find("CIRCLE"), std::string::npos);
  EXPECT_EQ(run_tokens({L"_.WBLOCK", w(dir / "blok"), L"MERK"}), RTERROR);
  // The open drawing is unchanged.
  EXPECT_EQ(handle_of_last(), before);
  EXPECT_EQ(types(), L"LINE CIRCLE");
}
