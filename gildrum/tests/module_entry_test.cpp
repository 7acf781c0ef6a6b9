// The drafting module as the host loads it: its own entry point, linked
// into the test program and standing for D:\x64\GILDRUM.ARX of a temporary
// installation. The drawing load (empty drawings, the set-up of existing
// ones), the hooks around every command, help, the LISP entries of the
// set-up, the dimension styles, and a sibling application of the maker
// (KELDA, VUREZIVI) that the set-up asks and tells.
#include <cmath>
#include <string>

#include "arx/dbads.h"
#include "core/tek_dimstyles.h"
#include "app/tek_entry.h"
#include "core/tek_setup.h"
#include "gildrum_fixture.h"
#include "zv_block.h"
#include "zv_drawvars.h"
#include "zv_entity.h"
#include "zv_types.h"
#include "zv_values.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

using namespace gildrumtest;

namespace {

// --- A sibling application of the maker, for the set-up to ask -------------

struct Sibling {
  int unit = 1000;       // what (YKUNIT) answers
  int scale = 50;        // what (YKSCALE) answers
  double told = -1;      // what (c:qvb_wijzig_schaal) was given
};
Sibling& sibling() {
  static Sibling s;
  return s;
}

int ykunit() { return acedRetInt(sibling().unit); }
int ykscale() { return acedRetInt(sibling().scale); }
int ykprototype() { return acedRetStr(L""); }
int qvb_wijzig_schaal() {
  resbuf* args = acedGetArgs();
  if (args && args->restype == RTREAL) sibling().told = args->resval.rreal;
  acutRelRb(args);
  return acedRetNil();
}

AcRx::AppRetCode sibling_entry(AcRx::AppMsgCode msg, void*) {
  if (msg == AcRx::kLoadDwgMsg || msg == AcRx::kInitAppMsg) {
    const struct {
      const wchar_t* name;
      int (*fn)();
    } fns[] = {{L"YKUNIT", ykunit}, {L"YKSCALE", ykscale}, {L"YKPROTOTYPE", ykprototype},
               {L"c:qvb_wijzig_schaal", qvb_wijzig_schaal}};
    for (short i = 0; i < 4; ++i) {
      acedDefun(fns[i].name, i);
      acedRegFunc(fns[i].fn, i);
    }
  }
  return AcRx::kRetOK;
}

// --- The session ---------------------------------------------------------------

class Module : public GildrumSession {
 protected:
  Module() { sibling() = Sibling{}; }
  EntryPoint entry() override { return acrxEntryPoint; }
  static std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
  void load_siblings() {
    for (const char* name : {"KELDA.ARX", "VUREZIVI.ARX"})
      arv::host_register_builtin_module((install_.dir() / "x64" / name).string(), sibling_entry);
  }
  void user_setting(const wchar_t* section, const wchar_t* item, const wchar_t* value) {
    zv_set_ini(tek_cfg_user_ini(), section, item, ZV_T_STRING, value);
  }
  // Saves the current drawing as D:\name and opens it again.
  void save_and_open(const std::string& name) {
    std::string path = (install_.dir() / name).string();
    ASSERT_TRUE(arv::host_save_drawing(path));
    arv::host_close_drawing();
    ASSERT_NE(arv::host_open_drawing(path), nullptr);
  }
  static double dimscale_of(const wchar_t* style) {
    resbuf* r = acdbTblSearch(L"DIMSTYLE", style, 0);
    double v = -1;
    zv_rb_get(r, 40, ZV_T_REAL, &v, 1);
    acutRelRb(r);
    return v;
  }
  static bool style_exists(const wchar_t* style) {
    resbuf* r = acdbTblSearch(L"DIMSTYLE", style, 0);
    acutRelRb(r);
    return r != nullptr;
  }
};

TEST_F(Module, EmptyDrawingGetsDefaultsAndItsCarrierOnSave) {
  std::wstring t = loaded_;
  EXPECT_EQ(count(t, L"Dit is een lege tekening."), 1) << narrow(t);
  EXPECT_TRUE(has(t, L"[message box"));
  EXPECT_TRUE(has(t, L"Loading dialog-box D:\\GILDRUM.DCL......Ready!"));
  QVADefStruct* rec = tek_drawing_data();
  EXPECT_EQ(rec->workingScale, 1.0);
  EXPECT_EQ(std::wstring(rec->unitName), L"MM");
  EntityName e;
  EXPECT_NE(zv_block_find_insert(TEK_CARRIER_BLOCK, &e), 0);  // no carrier yet
  std::string path = (install_.dir() / "leeg.dxf").string();
  ASSERT_TRUE(arv::host_save_drawing(path));
  ASSERT_EQ(zv_block_find_insert(TEK_CARRIER_BLOCK, &e), 0);
  resbuf* items = zv_xdata_get(e, TEK_APP_RECORD, 0);
  wchar_t release[16] = L"";
  zv_rb_get(items, 1000, ZV_T_STRING, release, 1);
  zv_relrb(items);
  EXPECT_EQ(std::wstring(release), L"34.92");
  // On the command line when the user asks so; a drawing with an entity is
  // not empty.
  user_setting(L"Algemeen", L"ToonLegeDWGMelding", L"0");
  arv::host_new_drawing();
  t = fresh();
  EXPECT_EQ(count(t, L"Dit is een lege tekening."), 1) << narrow(t);
  EXPECT_FALSE(has(t, L"[message box"));
}

TEST_F(Module, HelpBannersAndTheGridRowFromLisp) {
  std::wstring t = run(L"qvahelp\n(C:qvastram)\n@ok\n(qvastram)\n@ok\n");
  EXPECT_TRUE(has(t, L"[Help: GILDRUM.HLP, HELP_INDEX, topic 0]")) << narrow(t);
  EXPECT_EQ(count(t, L"Arvelon Gildrum - Stramien (versie 34.92)"), 2);
  EXPECT_EQ(count(t, L"[Dialog \"Stramien\" closed: 1]"), 2) << narrow(t);
  // F1 while a command of the module waits: its title (36) + 1000.
  t = run(L"qvadia\n@key F1\n1\n");
  EXPECT_TRUE(has(t, L"[Help: GILDRUM.HLP, HELP_CONTEXT, topic 1036]")) << narrow(t);
  // Every row is registered.
  EXPECT_EQ(std::wstring(tek_command_table[182].name), L"c:ykconnect");
  EXPECT_EQ(tek_command_table[78].titleNumber, 37u);
}

TEST_F(Module, ExistingCentimetreDrawingKeepsItsScale) {
  // Both styles with DIMSCALE 2.5, TWEEDE current.
  const std::wstring styles =
      L"EXPERT\n5\nDIMSCALE\n2.5\nDIMSTYLE\nS\nStandard\nDIMSTYLE\nS\nTWEEDE\n";
  run(L"LINE\n0,0\n100,0\n\n(qvasettekdata 20.0 \"CM\")\n" + styles);
  EXPECT_EQ(tek_drawing_data()->workingScale, 20.0);
  save_and_open("cm.dxf");
  QVADefStruct* rec = tek_drawing_data();
  EXPECT_EQ(rec->workingScale, 20.0);
  EXPECT_EQ(rec->mainScale, 20.0);
  EXPECT_EQ(std::wstring(rec->unitName), L"CM");
  EXPECT_EQ(rec->dataRead, 1);
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"Tekeninggegevens gelezen, release 34.92.")) << narrow(t);
  // AlleDimstylenAanpassen 0: only the current style gets 2.0.
  EXPECT_NEAR(dimscale_of(L"TWEEDE"), 2.0, 1e-9);
  EXPECT_NEAR(dimscale_of(L"Standard"), 2.5, 1e-9);

  user_setting(L"Algemeen", L"AlleDimstylenAanpassen", L"1");
  run(styles);
  save_and_open("cm2.dxf");
  EXPECT_NEAR(dimscale_of(L"TWEEDE"), 2.0, 1e-9);
  EXPECT_NEAR(dimscale_of(L"Standard"), 2.0, 1e-9);
  EXPECT_EQ(tek_drawing_data()->workingScale, 20.0);
}

TEST_F(Module, OldScaleStylesRenamedOnceByTheFirstCommand) {
  run(L"LINE\n0,0\n1,0\n\n");
  for (const wchar_t* s : {L"ZVDIM$5", L"ZVDIM$5#P", L"ZVDIM$50", L"ZVDIM$07"})
    run(std::wstring(L"DIMSTYLE\nS\n") + s + L"\n");
  // A style of an external reference is never listed, so never renamed.
  resbuf* xref = acutBuildList(RTDXF0, L"DIMSTYLE", 2, L"X|ZVDIM$5", 70, 48, 0);
  acdbEntMake(xref);
  acutRelRb(xref);
  DimStyleNameList* list = nullptr;
  tek_dimstyle_list_build(&list);
  for (DimStyleNameList* n = list; n; n = n->next) EXPECT_EQ(wcschr(n->name, L'|'), nullptr);
  tek_dimstyle_list_free(list);

  run(L"qvahelp\n");
  EXPECT_TRUE(style_exists(L"ZVDIM$05"));
  EXPECT_TRUE(style_exists(L"ZVDIM$05#P"));
  EXPECT_FALSE(style_exists(L"ZVDIM$5"));
  EXPECT_TRUE(style_exists(L"ZVDIM$50"));
  EXPECT_TRUE(style_exists(L"ZVDIM$07"));
  EXPECT_TRUE(style_exists(L"X|ZVDIM$5"));
  // Never again in this drawing.
  run(L"DIMSTYLE\nS\nZVDIM$6\nqvahelp\n");
  EXPECT_TRUE(style_exists(L"ZVDIM$6"));
}

TEST_F(Module, ScaleAndPaperStyles) {
  run(L"LINE\n0,0\n1,0\n\nDIMSTYLE\nS\nZVDIM\n");
  QVADefStruct* rec = tek_drawing_data();
  rec->mainScale = 50;
  rec->workingScale = 5;
  rec->unitFactor = 1;
  rec->dimScale = 5;
  tek_dimstyles_adapt_to_scale();
  ASSERT_TRUE(style_exists(L"ZVDIM$05"));
  ASSERT_TRUE(style_exists(L"ZVDIM$05#P"));
  wchar_t current[TEK_DIMSTYLE_NAME_LEN] = L"";
  zv_get_var(L"DIMSTYLE", ZV_T_STRING, current);
  EXPECT_EQ(std::wstring(current), L"ZVDIM$05");
  EXPECT_NEAR(dimscale_of(L"ZVDIM$05"), 5.0, 1e-9);
  // Back at the main scale: the scale style measures 5/50, ZVDIM current.
  rec->workingScale = 50;
  rec->dimScale = 50;
  tek_dimstyles_adapt_to_scale();
  zv_get_var(L"DIMSTYLE", ZV_T_STRING, current);
  EXPECT_EQ(std::wstring(current), L"ZVDIM");
  resbuf* r = acdbTblSearch(L"DIMSTYLE", L"ZVDIM$05", 0);
  double lfac = 0;
  zv_rb_get(r, 144, ZV_T_REAL, &lfac, 1);
  acutRelRb(r);
  EXPECT_NEAR(lfac, 0.1, 1e-9);

  // The paper toggle on a paper style only remembers it.
  run(L"DIMSTYLE\nS\nZVDIM#P\n");
  tek_dimstyle_paper_toggle(1);
  zv_get_var(L"DIMSTYLE", ZV_T_STRING, current);
  EXPECT_EQ(std::wstring(current), L"ZVDIM#P");
  wchar_t kept[TEK_DIMSTYLE_NAME_LEN] = L"";
  zv_var_get_str(zv_var_store(), L"QvaOrgDimstyle", kept);
  EXPECT_EQ(std::wstring(kept), L"ZVDIM#P");
}

TEST_F(Module, LispEntriesOfTheSetUp) {
  run(L"LINE\n0,0\n1,0\n\n");
  std::wstring t = run(L"(qvasettekdata 50.0 \"km\")\n(qvasettekdata)\n");
  EXPECT_TRUE(has(t, L"Onbekende eenheid: km")) << narrow(t);
  EXPECT_TRUE(has(t, L"\n-1"));
  EXPECT_TRUE(has(t, L"Fout: te weinig argumenten."));
  EXPECT_TRUE(has(t, L"\n1"));
  // c:ykconnect with a sibling loaded: metres at scale 100, not asked.
  load_siblings();
  sibling().unit = 10;
  run(L"(c:ykconnect 100 1000)\n");
  QVADefStruct* rec = tek_drawing_data();
  EXPECT_EQ(std::wstring(rec->unitName), L"M");
  EXPECT_EQ(rec->workingScale, 100.0);
  EXPECT_NEAR(rec->dimScale, 0.1, 1e-12);
  EXPECT_EQ(sibling().told, 100.0);
  EXPECT_EQ(tek_sibling_sets_units(), 1);
}

// A new drawing while a sibling decides: its unit and scale, and VUREZIVI
// hears the working scale.
class ModuleWithSibling : public Module {};

TEST_F(ModuleWithSibling, NewDrawingTakesTheSiblingsUnitAndScale) {
  load_siblings();
  sibling().unit = 1000;
  sibling().scale = 50;
  arv::host_new_drawing();
  run(L"LINE\n0,0\n1,0\n\n");
  tek_drawing_setup(0, 0.0, 0);
  QVADefStruct* rec = tek_drawing_data();
  EXPECT_EQ(std::wstring(rec->unitName), L"M");
  EXPECT_EQ(rec->siblingUnits, 1);
  EXPECT_EQ(rec->mainScale, 50.0);
  EXPECT_NEAR(rec->dimScale, 0.05, 1e-12);
  EXPECT_EQ(sibling().told, 50.0);
  // The sibling's code 0: it does not decide.
  sibling().unit = 0;
  EXPECT_EQ(tek_sibling_sets_units(), 0);
}

// A new drawing without a sibling takes unit and scale of the shared file.
class ModuleNewDrawing : public Module {
 protected:
  void prepare() override {
    install_.write("GILDRUM.INI", "[Voorkeur]\r\nEenheden=Meter\r\nSchalen=50\r\n");
  }
};

TEST_F(ModuleNewDrawing, UnitAndScaleFromTheSharedFile) {
  run(L"LINE\n0,0\n1,0\n\n");
  fresh();
  tek_drawing_setup(0, 0.0, 0);
  QVADefStruct* rec = tek_drawing_data();
  EXPECT_EQ(std::wstring(rec->unitName), L"M");
  EXPECT_EQ(rec->workingScale, 50.0);
  double d = 0, lt = 0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &d);
  zv_get_var(L"LTSCALE", ZV_T_REAL, &lt);
  EXPECT_NEAR(d, 0.05, 1e-12);
  EXPECT_NEAR(lt, 0.05, 1e-12);  // LijntypeSchaalfactor 1
  EntityName e;
  EXPECT_EQ(zv_block_find_insert(TEK_CARRIER_BLOCK, &e), 0);
  EXPECT_TRUE(has(fresh(), L"Nieuwe tekening: standaardgegevens van release 34.92."));
}

}  // namespace

namespace {

// The user's own dialog file of [Algemeen] DCLFileNaam, in the application
// folder; a missing one is reported and the module's own file loads.
class ModuleOwnDialogFile : public Module {
 protected:
  void prepare() override {
    install_.write("GEBRUIKER.JAN", "[Algemeen]\r\nDCLFileNaam=C:\\ELDERS\\MIJN\r\n");
    install_.write("MIJN.DCL", install_.read("GILDRUM.DCL"));
  }
};

TEST_F(ModuleOwnDialogFile, TakenFromTheApplicationFolder) {
  std::wstring t = loaded_;
  EXPECT_TRUE(has(t, L"Loading dialog-box D:\\MIJN.DCL......Ready!")) << narrow(t);
}

class ModuleMissingDialogFile : public Module {
 protected:
  void prepare() override { install_.write("GEBRUIKER.JAN", "[Algemeen]\r\nDCLFileNaam=NIETER.TXT\r\n"); }
};

TEST_F(ModuleMissingDialogFile, ReportedAndTheDefaultLoads) {
  std::wstring t = loaded_;
  EXPECT_TRUE(has(t, L"ERROR: DCL-file 'D:\\NIETER.TXT' not found! Using default.")) << narrow(t);
  EXPECT_TRUE(has(t, L"Loading dialog-box D:\\GILDRUM.DCL......Ready!"));
}

}  // namespace
