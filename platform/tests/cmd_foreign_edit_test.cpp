// Editing drawings written by another program: every entity type the host
// reads, moved, rotated, scaled and mirrored, compared group by group with
// the same edit made by that program's library (ezdxf); a corpus of the
// forms such drawings come in, opened, edited and saved; what an edit
// cannot change named with its reason while the rest is done; and the
// groups that say what a viewport shows or how a text reads.
#include "cmd_test_util.h"

#include "platform/codec.h"
#include "platform/session.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A scratch folder of one test, removed with everything in it.
struct Scratch {
  fs::path dir;
  Scratch() {
    char t[] = "/tmp/arvforeignXXXXXX";
    if (mkdtemp(t)) dir = t;
  }
  ~Scratch() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  std::string at(const std::string& name) const { return (dir / name).string(); }
};

bool have_ezdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

// Runs the other writer's script (fixtures/foreign/other_writer.py) with
// args; its exit status, with what it printed in out (-1 without sources).
int other_writer(const Scratch& s, const std::string& args, std::string& out) {
  const char* src = std::getenv("ARV_SOURCE");
  if (!src) return -1;
  std::string script = (fs::path(src) / "platform/tests/fixtures/foreign/other_writer.py").string();
  std::string log = s.at("out.txt");
  int status = std::system(("/usr/bin/python3 " + script + " " + args + " > " + log + " 2>&1").c_str());
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One edit as a user types it, and the same edit as the library's matrix.
struct Edit {
  const char* name;
  const wchar_t* script;
  const char* matrix;
  double factor;
};
const Edit kEdits[] = {
    {"move", L"MOVE ALL\n\n0,0 1000,500\n", "Matrix44.translate(1000, 500, 0)", 1},
    {"rotate", L"ROTATE ALL\n\n100,50 30\n",
     "Matrix44.chain(Matrix44.translate(-100, -50, 0), Matrix44.z_rotate(math.radians(30)), "
     "Matrix44.translate(100, 50, 0))",
     1},
    {"scale", L"SCALE ALL\n\n100,50 2.5\n",
     "Matrix44.chain(Matrix44.translate(-100, -50, 0), Matrix44.scale(2.5), Matrix44.translate(100, 50, 0))", 2.5},
    {"mirror", L"MIRRTEXT\n1\nMIRROR ALL\n\n100,50 130,90\nY\n", "mirror((100, 50), (130, 90))", 1},
};

class ForeignEditTest : public CmdTest {
 protected:
  Scratch scratch;

  // Makes the other writer's drawing `name` of a version and form.
  void make(const std::string& name, const char* version, const char* form) {
    std::string out;
    ASSERT_EQ(other_writer(scratch, "make " + scratch.at(name) + " " + version + " " + form, out), 0) << out;
  }
  // Opens the drawing; false (with the reason in err) when it is refused.
  bool open(const std::string& name, std::wstring& err) {
    arv::host_close_drawing();
    return arv::host_open_drawing(scratch.at(name), &err) != nullptr;
  }
  // Edits the open drawing, saves it and compares it with the library's
  // edit of `name`; the comparer's output (with "checked TYPE ...").
  std::string edit_and_check(const std::string& name, const Edit& e, int& rc) {
    EXPECT_TRUE(arv::host_run_script(e.script)) << e.name;
    std::string got = scratch.at(std::string("got_") + e.name + ".dxf");
    std::wstring err;
    EXPECT_TRUE(arv::host_save_drawing(got, &err)) << arv::utf8_encode(err);
    std::string out;
    std::ostringstream args;
    args << "check " << scratch.at(name) << " " << got << " \"" << e.matrix << "\" " << e.factor;
    rc = other_writer(scratch, args.str(), out);
    return out;
  }
};

}  // namespace

// Every type the host reads, in its own system where it has one (a circle
// mirrored as other programs write it, a text, hatch and MTEXT on a tilted
// plane), edited as the other program edits it. A move that added the
// displacement to every point-like group put the mirrored circle at
// x -1300 instead of 700 and the spline's tangents, the MLINE's directions,
// the hatch's ellipse edge and the image's pixel vectors off.
TEST_F(ForeignEditTest, EveryTypeAsTheOtherProgramEditsIt) {
  if (!have_ezdxf() || !std::getenv("ARV_SOURCE")) GTEST_SKIP() << "python3-ezdxf or ARV_SOURCE missing";
  make("src.dxf", "R2000", "ascii");
  for (const Edit& e : kEdits) {
    SCOPED_TRACE(e.name);
    std::wstring err;
    ASSERT_TRUE(open("src.dxf", err)) << arv::utf8_encode(err);
    arv::transcript_clear();
    int rc = -1;
    std::string out = edit_and_check("src.dxf", e, rc);
    EXPECT_EQ(rc, 0) << out;
    for (const char* t : {"3DFACE", "ARC", "ATTRIB", "CIRCLE", "DIMENSION", "ELLIPSE", "HATCH", "HELIX", "IMAGE",
                          "INSERT", "LEADER", "LINE", "LWPOLYLINE", "MESH", "MLINE", "MTEXT", "POINT", "POLYLINE",
                          "RAY", "SHAPE", "SOLID", "SPLINE", "TEXT", "TRACE", "VERTEX", "WIPEOUT", "XLINE"})
      EXPECT_NE(out.find(std::string(" ") + t), std::string::npos) << t << " not compared: " << out;
    EXPECT_FALSE(transcript_has(L" not ")) << arv::utf8_encode(arv::transcript_text());
  }
}

// The closing check: drawings in each form other writers send, opened,
// moved, rotated, scaled, mirrored and saved, each compared with the same
// edit made by the library.
TEST_F(ForeignEditTest, CorpusOfOtherWritersForms) {
  if (!have_ezdxf() || !std::getenv("ARV_SOURCE")) GTEST_SKIP() << "python3-ezdxf or ARV_SOURCE missing";
  struct Form {
    const char* version;
    const char* form;
    const char* open;  // why the form is not compared yet, or null
  } forms[] = {
      {"R12", "ascii", nullptr},   {"R12", "nohandles", nullptr}, {"R2000", "ascii", nullptr},
      {"R2004", "ascii", nullptr}, {"R2007", "ascii", nullptr},   {"R2010", "ascii", nullptr},
      {"R2013", "ascii", nullptr}, {"R2018", "ascii", nullptr},   {"R2010", "binary", nullptr},
      {"R2000", "codepage", nullptr}, {"R2000", "solids", nullptr}, {"R2000", "entities", nullptr},
  };
  std::string open_forms;
  for (const Form& f : forms) {
    std::string name = std::string(f.version) + "_" + f.form + ".dxf";
    SCOPED_TRACE(name);
    if (f.open) {
      open_forms += name + ": " + f.open + "; ";
      continue;
    }
    make(name, f.version, f.form);
    for (const Edit& e : kEdits) {
      SCOPED_TRACE(e.name);
      std::wstring err;
      ASSERT_TRUE(open(name, err)) << arv::utf8_encode(err);
      int rc = -1;
      std::string out = edit_and_check(name, e, rc);
      EXPECT_EQ(rc, 0) << out;
    }
  }
  if (!open_forms.empty()) GTEST_SKIP() << open_forms;
}

// Bodies and types the host cannot transform stay where they were and are
// named; the rest of the selection is done.
TEST_F(ForeignEditTest, WhatCannotBeMovedIsNamedAndTheRestMoves) {
  if (!have_ezdxf() || !std::getenv("ARV_SOURCE")) GTEST_SKIP() << "python3-ezdxf or ARV_SOURCE missing";
  make("solids.dxf", "R2000", "solids");
  std::wstring err;
  ASSERT_TRUE(open("solids.dxf", err)) << arv::utf8_encode(err);
  int rc = -1;
  std::string out = edit_and_check("solids.dxf", kEdits[0], rc);
  EXPECT_EQ(rc, 0) << out;
  EXPECT_TRUE(transcript_has(L"\n2 objects not moved: 3DSOLID, REGION")) << arv::utf8_encode(arv::transcript_text());
}

// A drawing whose LTYPE table lacks the standard linetypes while its layers
// and a polyline name "Continuous": the host makes them, so MOVE moves all
// of it (the polyline was refused as "on a locked layer", the rest half
// moved). An entity on a locked layer is named with that reason.
TEST_F(ForeignEditTest, StandardLinetypesAreMadeAndRefusalsNamed) {
  if (!have_ezdxf() || !std::getenv("ARV_SOURCE")) GTEST_SKIP() << "python3-ezdxf or ARV_SOURCE missing";
  make("nostd.dxf", "R2000", "nostdlt");
  std::wstring err;
  ASSERT_TRUE(open("nostd.dxf", err)) << arv::utf8_encode(err);
  for (const wchar_t* lt : {L"ByBlock", L"ByLayer", L"Continuous"}) {
    resbuf* r = acdbTblSearch(L"LTYPE", lt, 0);
    EXPECT_NE(r, nullptr) << arv::utf8_encode(lt);
    acutRelRb(r);
  }
  int rc = -1;
  std::string out = edit_and_check("nostd.dxf", kEdits[0], rc);
  EXPECT_EQ(rc, 0) << out;
  EXPECT_FALSE(transcript_has(L"locked")) << arv::utf8_encode(arv::transcript_text());

  arv::transcript_clear();
  ASSERT_TRUE(arv::host_run_script(L"-LAYER M VAST\n\nLINE 0,0 10,0\n\n-LAYER M VRIJ\n\nCIRCLE 5,5 1\n"
                                   L"-LAYER LO VAST\n\nMOVE ALL\n\n0,0 3,0\n"));
  EXPECT_TRUE(transcript_has(L"\n1 object not moved: LINE (on a locked layer)"))
      << arv::utf8_encode(arv::transcript_text());
  resbuf* c = last();
  EXPECT_NEAR(pt(c, 10)[0], 8, 1e-9);
  acutRelRb(c);
}

// A referenced linetype or text style that the file does not define is
// read as the host reads it (ByLayer, Continuous on a layer, Standard), so
// the entity can be edited: MOVE refused both.
TEST_F(ForeignEditTest, MissingLinetypeAndStyleReadAsTheHostReadsThem) {
  if (!have_ezdxf() || !std::getenv("ARV_SOURCE")) GTEST_SKIP() << "python3-ezdxf or ARV_SOURCE missing";
  make("refs.dxf", "R2000", "missingrefs");
  std::wstring err;
  ASSERT_TRUE(open("refs.dxf", err)) << arv::utf8_encode(err);
  ASSERT_TRUE(arv::host_run_script(L"MOVE ALL\n\n0,0 2,0\n"));
  EXPECT_FALSE(transcript_has(L" not moved")) << arv::utf8_encode(arv::transcript_text());
  int seen = 0;
  for (resbuf* l : entities()) {
    if (text(l, 0) == L"LINE" && text(l, 8) == L"L") {
      EXPECT_EQ(text(l, 6), L"");  // ByLayer
      EXPECT_NEAR(pt(l, 10)[0], 2, 1e-9);
      ++seen;
    } else if (text(l, 0) == L"TEXT" && text(l, 1) == L"A") {
      EXPECT_EQ(text(l, 7), L"Standard");
      EXPECT_NEAR(pt(l, 10)[0], 2, 1e-9);
      ++seen;
    }
    acutRelRb(l);
  }
  EXPECT_EQ(seen, 2);
  resbuf* layer = acdbTblSearch(L"LAYER", L"L", 0);
  EXPECT_EQ(text(layer, 6), L"Continuous");
  acutRelRb(layer);
}

// MOVE of a viewport in a layout moves where it stands, not what it shows.
TEST_F(CmdTest, MovedViewportShowsTheSameView) {
  ASSERT_TRUE(arv::host_run_script(L"LINE 0,0 100,50\n\nTILEMODE\n0\nMVIEW 10,10 210,110\n"));
  resbuf* before = last();
  ASSERT_TRUE(arv::host_run_script(L"MOVE L\n\n0,0 5,7\n"));
  resbuf* after = last();
  EXPECT_NEAR(pt(after, 10)[0], pt(before, 10)[0] + 5, 1e-9);
  EXPECT_NEAR(pt(after, 10)[1], pt(before, 10)[1] + 7, 1e-9);
  for (int code : {12, 13, 14, 15, 16, 17})
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(pt(after, code)[i], pt(before, code)[i]) << code;
  acutRelRb(before);
  acutRelRb(after);
}

// With MIRRTEXT 0 a mirrored text keeps reading forwards: its place is
// mirrored, its normal and direction are not turned over.
TEST_F(CmdTest, MirroredTextReadsForwards) {
  struct Case {
    const wchar_t* line;  // the mirror line's points
    double x, y, rot;     // the text's insertion and rotation (degrees) after
  } cases[] = {
      {L"0,0 0,10", -10, 2, 0},    // vertical line: the baseline keeps pointing right
      {L"0,0 10,0", 10, -2, 0},    // horizontal line
      {L"0,0 8.660254037844386,5", 6.732050807568877, 7.660254037844386, 60},  // 30 degrees
  };
  for (const Case& c : cases) {
    arv::host_close_drawing();
    arv::host_new_drawing();
    ASSERT_TRUE(arv::host_run_script(std::wstring(L"TEXT 10,2 1 0\nABC\nMIRROR L\n\n") + c.line + L"\nY\n"));
    resbuf* l = last();
    EXPECT_NEAR(pt(l, 10)[0], c.x, 1e-9) << c.line;
    EXPECT_NEAR(pt(l, 10)[1], c.y, 1e-9) << c.line;
    EXPECT_NEAR(std::fmod(real(l, 50) * 180 / M_PI + 360, 360), c.rot, 1e-9) << c.line;
    EXPECT_NEAR(pt(l, 210)[2], 1, 1e-12) << c.line;
    acutRelRb(l);
  }
}
