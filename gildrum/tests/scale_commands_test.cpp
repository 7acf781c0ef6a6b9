// The drawing's scale as the user sets it, through the module's own entry
// point: the set-up command qvainstel (record, variables of the settings,
// prototype, text style, dimension-point block and style), qvaschaal with
// the display toggles, scale frames switched back and forth, and the sheet
// frame of qvatekenvel with its dialog.
#include <cmath>
#include <fstream>
#include <string>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "arx/lispapi.h"
#include "core/tek_scales.h"
#include "gildrum_fixture.h"
#include "zv_block.h"
#include "zv_entity.h"
#include "zv_ini.h"
#include "zv_select.h"
#include "zv_types.h"
#include "zv_values.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

using namespace gildrumtest;

namespace {

// What the sibling application's (YKPROTOTYPE) answers.
std::wstring& prototype_answer() {
  static std::wstring path;
  return path;
}

int ykunit() { return acedRetInt(0); }
int ykprototype() { return acedRetStr(prototype_answer().c_str()); }

AcRx::AppRetCode sibling_entry(AcRx::AppMsgCode msg, void*) {
  if (msg == AcRx::kLoadDwgMsg || msg == AcRx::kInitAppMsg) {
    acedDefun(L"YKUNIT", 0);
    acedRegFunc(ykunit, 0);
    acedDefun(L"YKPROTOTYPE", 1);
    acedRegFunc(ykprototype, 1);
  }
  return AcRx::kRetOK;
}

// A line of 100 drawing units, for the drawing not to count as empty.
const wchar_t kFirstLine[] = L"LINE\n0,0\n100,0\n\n";

class Scales : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override {
    for (const char* f : {"BOL.dxf", "SCHRAP.dxf", "CIRKEL.dxf", "ZVQVAD.dxf"})
      fs::copy_file(appdir() / f, install_.dir() / f);
  }
  static std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
  static double real_var(const wchar_t* name) {
    double v = -1;
    zv_get_var(name, ZV_T_REAL, &v);
    return v;
  }
  static int short_var(const wchar_t* name) {
    int32_t v = -1;
    zv_get_var(name, ZV_T_SHORT, &v);
    return v;
  }
  static bool table_has(const wchar_t* table, const wchar_t* name) {
    resbuf* r = acdbTblSearch(table, name, 0);
    acutRelRb(r);
    return r != nullptr;
  }
  static double style_value(const wchar_t* style, int code) {
    resbuf* r = acdbTblSearch(L"DIMSTYLE", style, 0);
    double v = -1;
    zv_rb_get(r, code, ZV_T_REAL, &v, 1);
    acutRelRb(r);
    return v;
  }
  // Saves the current drawing as D:\name and opens it again.
  void save_and_open(const std::string& name) {
    std::string path = (install_.dir() / name).string();
    ASSERT_TRUE(arv::host_save_drawing(path));
    arv::host_close_drawing();
    ASSERT_NE(arv::host_open_drawing(path), nullptr);
    fresh();
  }
  // Every entity of a type in model space (or in the block's definition).
  static std::vector<resbuf*> entities(const wchar_t* type) {
    std::vector<resbuf*> out;
    ads_name e;
    for (int rc = acdbEntNext(nullptr, e); rc == RTNORM; rc = acdbEntNext(e, e)) {
      resbuf* l = acdbEntGet(e);
      wchar_t t[32] = L"";
      zv_rb_get(l, 0, ZV_T_STRING, t, 1);
      if (wcscmp(t, type) == 0) out.push_back(l);
      else acutRelRb(l);
    }
    return out;
  }
  static std::vector<resbuf*> block_entities(const wchar_t* block) {
    std::vector<resbuf*> out;
    resbuf* b = acdbTblSearch(L"BLOCK", block, 1);
    EntityName first;
    bool any = zv_rb_get(b, -2, ZV_T_ENAME, &first, 1) == 0;
    acutRelRb(b);
    ads_name e = {first.w[0], first.w[1]};
    for (bool more = any; more; more = acdbEntNext(e, e) == RTNORM) out.push_back(acdbEntGet(e));
    return out;
  }
  static void free_all(std::vector<resbuf*>& v) {
    for (resbuf* r : v) acutRelRb(r);
    v.clear();
  }
  static Point3 point_of(const resbuf* l, int code) {
    Point3 p{0, 0, 0};
    zv_rb_get(l, code, ZV_T_POINT3, &p, 1);
    return p;
  }
};

// --- qvainstel -------------------------------------------------------------------

TEST_F(Scales, SetUpFillsTheDrawingAndBothSettingsFiles) {
  run(kFirstLine);
  std::wstring t = run(L"qvainstel\n@pick scl 6\n@pick units 0\n@ok\n");
  EXPECT_TRUE(has(t, L"list_box scl = \"7\"")) << narrow(t);  // [Voorkeur] Schalen 100
  EXPECT_TRUE(has(t, L"[\"Millimeter\", \"Centimeter\", \"Meter\"]"));
  save_and_open("instel.dxf");
  EXPECT_EQ(real_var(L"DIMSCALE"), 50.0);
  EXPECT_EQ(real_var(L"LTSCALE"), 50.0);
  EXPECT_EQ(short_var(L"ORTHOMODE"), 1);
  EXPECT_EQ(short_var(L"SORTENTS"), 97);
  EXPECT_EQ(real_var(L"TEXTSIZE"), 0.2);
  double snap[2] = {0, 0};
  zv_get_var(L"SNAPUNIT", ZV_T_POINT2, reinterpret_cast<Point3*>(snap));
  EXPECT_EQ(snap[0], 10.0);
  EXPECT_EQ(snap[1], 10.0);
  EXPECT_TRUE(table_has(L"STYLE", L"ZVFONT40"));
  EXPECT_TRUE(table_has(L"BLOCK", L"MTPUNT"));
  ASSERT_TRUE(table_has(L"DIMSTYLE", L"ZVDIM"));
  EXPECT_EQ(style_value(L"ZVDIM", 140), 2.5);   // DIMTXT
  EXPECT_EQ(style_value(L"ZVDIM", 141), 2.0);   // DIMCEN
  EXPECT_EQ(style_value(L"ZVDIM", 40), 50.0);   // DIMSCALE
  EXPECT_EQ(short_var(L"DIMZIN"), 8);           // a real for a whole number: refused
  QVADefStruct* rec = tek_drawing_data();
  EXPECT_EQ(rec->mainScale, 50.0);
  EXPECT_EQ(std::wstring(rec->unitName), L"MM");
  EXPECT_EQ(rec->dataRead, 1);

  endHost();
  std::string shared = install_.read("GILDRUM.INI");
  for (const char* item : {"[Systeemvariabelen]", "SNAPUNIT=10", "TEXTSIZE=0.2", "SORTENTS=97",
                           "[Dimensioneringsvariabelen]", "DIMALTF=25.4", "DIMASSOC=1",
                           "Schalen=100", "Eenheden=Millimeter"})
    EXPECT_TRUE(has(shared, item)) << item << "\n" << shared;
  std::string user = install_.read(kUserFile);
  EXPECT_TRUE(has(user, "InstelSetSysteemVariabelen=1")) << user;
}

TEST_F(Scales, SetUpRefusesABadFactorAndCancelChangesNothing) {
  run(kFirstLine + std::wstring(L"(qvasettekdata 20.0 \"CM\")\n"));
  std::wstring t = run(L"qvainstel\n@set ltscale_faktor x1\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"De ingevoerde waarde is geen geldig getal.")) << narrow(t);
  QVADefStruct* rec = tek_drawing_data();
  EXPECT_EQ(rec->workingScale, 20.0);
  EXPECT_EQ(std::wstring(rec->unitName), L"CM");
  // The drawing's own values preselected on request; the metre item.
  zv_set_ini(tek_cfg_user_ini(), L"Instel", L"GebruikTekeningDefaults", ZV_T_STRING, L"1");
  t = run(L"qvainstel\n@pick units 2\n@ok\n");
  EXPECT_TRUE(has(t, L"list_box scl = \"4\"")) << narrow(t);  // 1:20
  EXPECT_TRUE(has(t, L"list_box units = \"1\""));              // Centimeter
  EXPECT_EQ(std::wstring(tek_drawing_data()->unitName), L"M");
  EXPECT_NEAR(tek_drawing_data()->dimScale, 0.02, 1e-12);
}

// The sibling's template is inserted from a copy; its own file keeps its
// name, and nothing is left beside it.
TEST_F(Scales, SiblingPrototypeInsertedFromACopy) {
  fs::create_directories(install_.dir() / "P");
  std::ifstream proto(appdir() / "ZVQVAD.dxf");
  std::string text((std::istreambuf_iterator<char>(proto)), {});
  // A prototype with one line: the ENTITIES section of the neutral one.
  size_t at = text.find("ENTITIES\n") + 9;
  text.insert(at, "0\nLINE\n8\n0\n10\n1.0\n20\n2.0\n30\n0.0\n11\n3.0\n21\n4.0\n31\n0.0\n");
  install_.write("P/PROTO.DWT", text);
  arv::host_register_builtin_module((install_.dir() / "x64" / "KELDA.ARX").string(), sibling_entry);
  prototype_answer() = L"D:\\P\\PROTO.DWT";
  run(kFirstLine);
  run(L"qvainstel\n@ok\n");
  bool found = false;
  std::vector<resbuf*> lines = entities(L"LINE");
  for (resbuf* l : lines) found = found || (point_of(l, 10).x == 1.0 && point_of(l, 11).y == 4.0);
  free_all(lines);
  EXPECT_TRUE(found);
  EXPECT_TRUE(install_.exists("P/PROTO.DWT"));
  EXPECT_FALSE(install_.exists("P/PROTO.DWG"));

  // A named prototype that cannot be found is reported; the set-up goes on.
  prototype_answer() = L"";
  zv_set_ini(tek_cfg_general_ini(), L"Instel", L"InstelPrototypeTekening", ZV_T_STRING, L"WEG");
  std::wstring t = run(L"qvainstel\n@pick scl 7\n@ok\n");
  EXPECT_TRUE(has(t, L"Prototypetekening WEG is niet gevonden.")) << narrow(t);
  EXPECT_EQ(real_var(L"DIMSCALE"), 100.0);
}

// --- qvaschaal and the toggles ---------------------------------------------------

TEST_F(Scales, ScaleCommandRescalesThePickedObjects) {
  run(kFirstLine + std::wstring(L"(qvasettekdata 100.0 \"MM\")\nqvadia\n0\n"));
  std::wstring t = run(L"qvaschaal\n50\n100,0\n\n0,0\n");
  EXPECT_TRUE(has(t, L"Nieuwe werkschaal 1:<100>: ")) << narrow(t);
  std::vector<resbuf*> lines = entities(L"LINE");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(point_of(lines[0], 11).x, 50.0);
  free_all(lines);
  EXPECT_EQ(tek_drawing_data()->workingScale, 50.0);
  EXPECT_EQ(real_var(L"DIMSCALE"), 50.0);
  double scl = 0;
  zv_lisp_get_sym(L"#SCL", ZV_T_REAL, &scl);
  EXPECT_EQ(scl, 50.0);
  // 0 twice: refused, nothing changes; a cancelled base point scales nothing.
  t = run(L"qvaschaal\n0\n-1\n");
  EXPECT_TRUE(has(t, L"Geen geldige schaal; de werkschaal blijft ongewijzigd.")) << narrow(t);
  run(L"qvaschaal\n25\n50,0\n\n^C\n");
  lines = entities(L"LINE");
  EXPECT_EQ(point_of(lines[0], 11).x, 50.0);
  free_all(lines);
  EXPECT_EQ(tek_drawing_data()->workingScale, 25.0);
}

TEST_F(Scales, TogglesFlipTheLowestBit) {
  struct Case {
    const wchar_t* command;
    const wchar_t* var;
    int before, after;
    const wchar_t* said;
  };
  const Case cases[] = {{L"qvablipm", L"BLIPMODE", 1, 0, L"BLIPMODE staat nu uit."},
                        {L"qvahighl", L"HIGHLIGHT", 0, 1, L"HIGHLIGHT staat nu aan."},
                        {L"qvaucsys", L"UCSICON", 3, 2, L"UCSICON staat nu uit."},
                        {L"qvaucsys", L"UCSICON", 2, 3, L"UCSICON staat nu aan."}};
  for (const Case& c : cases) {
    int32_t v = c.before;
    zv_set_var(c.var, ZV_T_SHORT, &v);
    std::wstring t = run(std::wstring(c.command) + L"\n");
    EXPECT_EQ(short_var(c.var), c.after) << narrow(c.command);
    EXPECT_TRUE(has(t, c.said)) << narrow(t);
  }
}

// --- scale frames ------------------------------------------------------------------

// A frame whose record the host refuses (its layer locked) is said, and
// neither the drawing's scale nor the objects in the frame change.
TEST_F(Scales, FrameWhoseRecordIsRefusedChangesNothing) {
  run(L"LINE\n10,10\n60,10\n\n(qvasettekdata 100.0 \"MM\")\n");
  run(L"qvainstel\n@pick scl 7\n@ok\n");
  run(L"qvasclkader\n0,0\n100,0\n100,100\n0,100\n\n@set new_schaal 20\n@ok\n");
  ASSERT_EQ(tek_drawing_data()->workingScale, 20.0);
  std::vector<resbuf*> frames = entities(L"POLYLINE");
  ASSERT_EQ(frames.size(), 1u);
  wchar_t layer[64] = L"";
  zv_rb_get(frames[0], 8, ZV_T_STRING, layer, 1);
  free_all(frames);
  run(L"-LAYER\nLO\n" + std::wstring(layer) + L"\n\n");
  std::wstring t = run(L"qvasclkader\n\n5,2\n\n");
  EXPECT_TRUE(has(t, L"konden niet bij het object worden opgeslagen; er is niets gewijzigd.")) << narrow(t);
  EXPECT_EQ(tek_drawing_data()->workingScale, 20.0);
  std::vector<resbuf*> lines = entities(L"LINE");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(point_of(lines[0], 11).x, 12.0, 1e-9);
  free_all(lines);
}

TEST_F(Scales, FrameSwitchesItsDetailAndTheDimensionStyles) {
  run(L"LINE\n10,10\n60,10\n\nLINE\n500,500\n600,500\n\nTEXT\n10,50\n5\n0\ndetail\n"
      L"(qvasettekdata 100.0 \"MM\")\n");
  run(L"qvainstel\n@pick scl 7\n@ok\n");
  std::wstring t = run(L"qvasclkader\n0,0\n100,0\n100,100\n0,100\n\n@set new_schaal 20\n@ok\n");
  EXPECT_TRUE(has(t, L"Werkschaal is nu 1:20.")) << narrow(t);
  std::vector<resbuf*> lines = entities(L"LINE"), texts = entities(L"TEXT");
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NEAR(point_of(lines[0], 11).x, 12.0, 1e-9);
  EXPECT_NEAR(point_of(lines[1], 11).x, 600.0, 1e-9);  // outside: untouched
  double h = 0;
  zv_rb_get(texts[0], 40, ZV_T_REAL, &h, 1);
  EXPECT_NEAR(h, 1.0, 1e-9);
  free_all(lines);
  free_all(texts);
  wchar_t style[64] = L"";
  zv_get_var(L"DIMSTYLE", ZV_T_STRING, style);
  EXPECT_EQ(std::wstring(style), L"ZVDIM$20");
  EXPECT_TRUE(table_has(L"DIMSTYLE", L"ZVDIM$20#P"));
  EXPECT_EQ(tek_drawing_data()->workingScale, 20.0);

  // A pick outside every frame; then back through a pick on the line.
  t = run(L"qvasclkader\n\n550,500\n");
  EXPECT_TRUE(has(t, L"Het aangewezen punt ligt in geen enkel schaalkader.")) << narrow(t);
  run(L"qvasclkader\n\n5,2\n\n");
  save_and_open("kader.dxf");
  lines = entities(L"LINE");
  texts = entities(L"TEXT");
  EXPECT_NEAR(point_of(lines[0], 10).x, 10.0, 1e-9);
  EXPECT_NEAR(point_of(lines[0], 11).x, 60.0, 1e-9);
  zv_rb_get(texts[0], 40, ZV_T_REAL, &h, 1);
  EXPECT_NEAR(h, 5.0, 1e-9);
  free_all(lines);
  free_all(texts);
  zv_get_var(L"DIMSTYLE", ZV_T_STRING, style);
  EXPECT_EQ(std::wstring(style), L"ZVDIM");
  EXPECT_NEAR(style_value(L"ZVDIM$20", 144), 0.2, 1e-9);  // DIMLFAC
  EXPECT_EQ(tek_drawing_data()->workingScale, 100.0);

  // The frame's state and scale, and its outline hidden by qvaswsclkad.
  std::vector<resbuf*> frames = entities(L"POLYLINE");
  ASSERT_EQ(frames.size(), 1u);
  free_all(frames);
  EntityName ss;
  int32_t n = 0;
  resbuf* filter = acutBuildList(RTDXF0, L"POLYLINE", 0);
  ASSERT_EQ(zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n), 0);
  acutRelRb(filter);
  EntityName frame;
  acedSSName(ss.w, 0, frame.w);
  acedSSFree(ss.w);
  resbuf* x = zv_xdata_get(frame, TEK_APP_SCALE_FRAME, 0);
  double k = 0;
  int32_t state = -1;
  zv_rb_get(x, 1040, ZV_T_REAL, &k, 1);
  zv_rb_get(x, 1070, ZV_T_SHORT, &state, 1);
  zv_relrb(x);
  EXPECT_EQ(k, 20.0);
  EXPECT_EQ(state, 0);
  // Its own scale from 20 to 10 while it shows the drawing's scale: the
  // contents are scaled by 20 / 10 about the first corner.
  run(L"qvasclkader\n\n10,10\nSchaal\n@set new_schaal 10\n@ok\n");
  lines = entities(L"LINE");
  EXPECT_NEAR(point_of(lines[0], 11).x, 120.0, 1e-9);
  free_all(lines);
  x = zv_xdata_get(frame, TEK_APP_SCALE_FRAME, 0);
  zv_rb_get(x, 1040, ZV_T_REAL, &k, 1);
  zv_relrb(x);
  EXPECT_EQ(k, 10.0);
  run(L"qvaswsclkad\nV\n");
  int hidden = 0;
  ads_name e = {frame.w[0], frame.w[1]};
  while (acdbEntNext(e, e) == RTNORM) {
    resbuf* v = acdbEntGet(e);
    int32_t flags = 0, i1 = 0;
    zv_rb_get(v, 70, ZV_T_SHORT, &flags, 1);
    zv_rb_get(v, 71, ZV_T_SHORT, &i1, 1);
    acutRelRb(v);
    if (flags == 128) hidden += i1 < 0;
    if (flags == 0) break;
  }
  EXPECT_EQ(hidden, 1);
}

// --- the sheet frame ------------------------------------------------------------------

class Sheets : public Scales {
 protected:
  // The number of SYSTKVEL inserts in the drawing.
  static int sheet_inserts() {
    std::vector<resbuf*> inserts = entities(L"INSERT");
    int sheets = 0;
    for (resbuf* l : inserts) {
      wchar_t b[32] = L"";
      zv_rb_get(l, 2, ZV_T_STRING, b, 1);
      sheets += wcscmp(b, L"SYSTKVEL") == 0;
    }
    free_all(inserts);
    return sheets;
  }
  // The x of every vertical fold mark starting on the bottom edge and the
  // y of every horizontal one starting on the left edge of SYSTKVEL.
  void marks(std::vector<double>& xs, std::vector<double>& ys) {
    std::vector<resbuf*> parts = block_entities(L"SYSTKVEL");
    for (resbuf* l : parts) {
      wchar_t t[32] = L"";
      zv_rb_get(l, 0, ZV_T_STRING, t, 1);
      if (wcscmp(t, L"LINE") != 0) continue;
      Point3 a = point_of(l, 10), b = point_of(l, 11);
      if (a.y == 0.0 && a.x == b.x) xs.push_back(a.x);
      if (a.x == 0.0 && a.y == b.y) ys.push_back(a.y);
    }
    free_all(parts);
  }
};

TEST_F(Sheets, A3AtFiftyGivesTheSheetBlockLimitsAndRecord) {
  run(kFirstLine);
  std::wstring t = run(L"qvatekenvel\n@pick 1008 3\n@pick 1001 6\n@ok\n");
  EXPECT_TRUE(has(t, L"1005 static \"Schaal\"")) << narrow(t);
  save_and_open("vel.dxf");
  ASSERT_TRUE(table_has(L"BLOCK", L"SYSTKVEL"));
  std::vector<resbuf*> parts = block_entities(L"SYSTKVEL");
  int plines = 0;
  bool name = false;
  for (resbuf* l : parts) {
    wchar_t type[32] = L"";
    zv_rb_get(l, 0, ZV_T_STRING, type, 1);
    if (wcscmp(type, L"TEXT") == 0) {
      Point3 at = point_of(l, 11);
      double h = 0;
      int32_t just = 0;
      zv_rb_get(l, 40, ZV_T_REAL, &h, 1);
      zv_rb_get(l, 72, ZV_T_SHORT, &just, 1);
      name = at.x == 20750.0 && at.y == 175.0 && h == 125.0 && just == 2;
    } else if (wcscmp(type, L"LWPOLYLINE") == 0 || wcscmp(type, L"POLYLINE") == 0) {
      ++plines;
    }
  }
  free_all(parts);
  EXPECT_TRUE(name);
  EXPECT_EQ(plines, 2);
  std::vector<double> xs, ys;
  marks(xs, ys);
  EXPECT_EQ(xs, std::vector<double>{10500.0});
  EXPECT_TRUE(ys.empty());
  Point3 lim{0, 0, 0};
  zv_get_var(L"LIMMAX", ZV_T_POINT2, &lim);
  EXPECT_EQ(lim.x, 21000.0);
  EXPECT_EQ(lim.y, 14850.0);
  EXPECT_EQ(tek_drawing_data()->mainScale, 50.0);
  EXPECT_EQ(real_var(L"DIMSCALE"), 50.0);
  EXPECT_EQ(sheet_inserts(), 1);
  std::vector<resbuf*> own = entities(L"LINE");  // the user's line stays
  EXPECT_EQ(own.size(), 1u);
  free_all(own);
  // A second run replaces the sheet: A1 at 1:1.
  run(L"qvatekenvel\n@pick 1008 1\n@pick 1001 0\n@ok\n");
  xs.clear();
  marks(xs, ys);
  EXPECT_EQ(xs, (std::vector<double>{631.0, 421.0, 211.0}));
  EXPECT_EQ(ys, std::vector<double>{297.0});
  EXPECT_EQ(sheet_inserts(), 1);
}

// The sheet is drawn with the world as the UCS and the user's turned UCS
// comes back: under UCSFOLLOW 1 neither switch may show the host's plan
// view, so the view ends on the sheet as under UCSFOLLOW 0, and UCSFOLLOW
// is 1 again.
TEST_F(Sheets, UcsFollowLeavesTheViewOnTheSheet) {
  run(kFirstLine);
  run(L"UCS\nZ\n30\n");
  Point3 centre[2] = {};
  double size[2] = {};
  for (int follow = 0; follow < 2; ++follow) {
    run(L"UCSFOLLOW\n" + std::to_wstring(follow) + L"\nqvatekenvel\n@pick 1008 3\n@pick 1001 6\n@ok\n");
    zv_get_var(L"VIEWCTR", ZV_T_POINT3, &centre[follow]);
    size[follow] = real_var(L"VIEWSIZE");
  }
  EXPECT_DOUBLE_EQ(centre[1].x, centre[0].x);
  EXPECT_DOUBLE_EQ(centre[1].y, centre[0].y);
  EXPECT_DOUBLE_EQ(size[1], size[0]);
  int32_t follow = 0;
  zv_get_var(L"UCSFOLLOW", ZV_T_SHORT, &follow);
  EXPECT_EQ(follow, 1);
}

class SheetsOwnLists : public Sheets {
 protected:
  void prepare() override {
    Scales::prepare();
    // Scale items not named as the list shows them, a unit value longer
    // than four characters, a format without a size and no vertical folds.
    install_.write("GILDRUM.INI",
                   "[Schalen]\r\neen=1\r\nhonderd=100\r\n[Eenheden]\r\nMillimeter=MM\r\n"
                   "Centimeters=CMETERS\r\n[Formaten]\r\nA1=841,594\r\nVrij=x\r\n"
                   "[Tekenvel]\r\nKaderVouwlijnVer=0\r\nPlaatsDWGNaam=0\r\n");
  }
};

TEST_F(SheetsOwnLists, ScaleByValueUnitWholeAndNoMarksForAZeroDistance) {
  run(kFirstLine);
  run(L"qvatekenvel\n@pick 1008 0\n@pick 1001 0\n@ok\n");
  std::vector<double> xs, ys;
  marks(xs, ys);
  EXPECT_EQ(xs, (std::vector<double>{631.0, 421.0, 211.0}));
  EXPECT_TRUE(ys.empty());
  EXPECT_EQ(tek_drawing_data()->mainScale, 1.0);

  // The format without a size is asked; the long unit value is kept whole.
  run(L"qvatekenvel\n@pick 1008 1\n@pick 1001 1\n@pick 1003 0\n@ok\n400\n300\n");
  QVADefStruct* rec = tek_drawing_data();
  EXPECT_EQ(rec->mainScale, 100.0);
  EXPECT_EQ(std::wstring(rec->unitName), L"CMETERS");
  EXPECT_NEAR(rec->unitFactor, 0.1, 1e-12);
  Point3 lim{0, 0, 0};
  zv_get_var(L"LIMMAX", ZV_T_POINT2, &lim);
  EXPECT_NEAR(lim.x, 4000.0, 1e-9);
  EXPECT_NEAR(lim.y, 3000.0, 1e-9);
}

}  // namespace
