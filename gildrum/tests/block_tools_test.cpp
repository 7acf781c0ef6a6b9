// The block and attribute tools as a user drives them on a small drawing:
// counting references per block name, un-mirroring, scaling, mirroring,
// turning and replacing references (also under a turned UCS), editing a
// block in place, defining a quantity block and changing chosen attributes.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "arx/dbads.h"
#include "arx/rxapp.h"
#include "block_fixture.h"
#include "gildrum_fixture.h"
#include "platform/paths.h"
#include "zv_text.h"
#include "zv_values.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

using namespace gildrumtest;

namespace {

const double kPi = 3.14159265358979323846;

class BlockTools : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  // Command-line questions instead of the dialogs.
  void prepare() override {
    install_.write(kUserFile, "[Gebruik Dialoogbox]\r\nBlokTel=0\r\nWijzig Attributen=0\r\nVervangBlok=0\r\n");
  }
  std::string port(const std::string& name) const {
    std::ifstream in(arv::drive_root() + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static Ent by_handle(const std::wstring& h) {
    for (const Ent& e : entities())
      if (e.handle == h) return e;
    return Ent{};
  }
  // The value of the attribute tag behind the reference with handle h.
  static std::wstring value_of(const std::wstring& h, const std::wstring& tag) {
    std::vector<Ent> all = entities();
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i].handle != h) continue;
      for (size_t j = i + 1; j < all.size() && all[j].type == L"ATTRIB"; ++j)
        if (all[j].tag == tag) return all[j].text;
    }
    return L"?";
  }
  static bool has_xdata(const std::wstring& h, const wchar_t* app) {
    ads_name e;
    if (acdbHandEnt(h.c_str(), e) != RTNORM) return false;
    resbuf apps{};
    apps.restype = RTSTR;
    apps.resval.rstring = const_cast<wchar_t*>(app);
    resbuf* l = acdbEntGetX(e, &apps);
    bool found = false;
    for (resbuf* r = l; r; r = r->rbnext) found |= r->restype == 1001;
    acutRelRb(l);
    return found;
  }
  static void give_xdata(const std::wstring& h) {
    zv_regapp(L"QVA");
    ads_name e;
    ASSERT_EQ(acdbHandEnt(h.c_str(), e), RTNORM);
    resbuf* l = acdbEntGet(e);
    resbuf* last = l;
    while (last->rbnext) last = last->rbnext;
    last->rbnext = acutBuildList(-3, 1001, L"QVA", 1000, L"merk", 0);
    EXPECT_EQ(acdbEntMod(l), RTNORM);
    acutRelRb(l);
  }
};

TEST_F(BlockTools, CountPerBlockName) {
  define_block(L"A", {});
  define_block(L"C", {});
  define_block(L"b", {});
  double o[3] = {0, 0, 0};
  mk(acutBuildList(RTDXF0, L"BLOCK", 2, L"*U", 70, 1, 10, o, 0));
  mk(acutBuildList(RTDXF0, L"CIRCLE", 10, o, 40, 1.0, 0));
  mk(acutBuildList(RTDXF0, L"ENDBLK", 0));
  std::wstring a1 = insert_ref(L"A", 0, 0, {});
  std::wstring a2 = insert_ref(L"A", 10, 0, {});
  insert_ref(L"A", 20, 0, {});
  insert_ref(L"b", 30, 0, {});

  // Every block, printed: names in character-code order, C unused.
  std::wstring t = run(L"qvabloktel\nAlle\nJa\n");
  std::string printed = port("LPT1");
  size_t pa = printed.find("        1    3  A\r\n");
  size_t pB = printed.find("        2  -*-  C\r\n");
  size_t pb = printed.find("        3    1  b\r\n");
  EXPECT_NE(pa, std::string::npos) << printed;
  EXPECT_TRUE(pa < pB && pB < pb && pb != std::string::npos) << printed;
  EXPECT_EQ(printed.find("*U"), std::string::npos);
  EXPECT_EQ(printed.substr(printed.size() - 8), "     \f\r\n");

  // Two selected references of A: A alone, counted over the whole drawing.
  t = run(L"qvabloktel\nSelectie\n#" + a1 + L"\n#" + a2 + L"\n\n\nNee\n");
  EXPECT_TRUE(has(t, L"   1    3  A")) << narrow(t);
  EXPECT_FALSE(has(t, L"  b\n"));
  // A pattern matches whatever the case.
  t = run(L"qvabloktel\nPatroon\nB*\nNee\n");
  EXPECT_TRUE(has(t, L"   1    1  b")) << narrow(t);
  EXPECT_FALSE(has(t, L"  C\n"));
}

TEST_F(BlockTools, ReferenceTools) {
  define_block(L"MERK", {{L"NR", nullptr}});
  define_block(L"NIEUW", {{L"NR", nullptr}});
  std::wstring mirrored = insert_ref(L"MERK", 100, 100, {{L"NR", L"7"}}, 0.5, -1, 1, 1);
  give_xdata(mirrored);
  std::wstring plain = insert_ref(L"MERK", 0, 0, {{L"NR", L"1"}});
  std::wstring far = insert_ref(L"MERK", 300, 50, {{L"NR", L"2"}}, 0.25);

  run(L"qvablkchgmr\n#" + mirrored + L"\n#" + plain + L"\n\n\n");
  EXPECT_TRUE(by_handle(mirrored).type.empty());  // replaced
  EXPECT_EQ(by_handle(plain).scale[0], 1.0);      // left alone
  std::vector<Ent> merk = refs_of(L"MERK");
  ASSERT_EQ(merk.size(), 3u);
  const Ent turned = merk.back();
  EXPECT_DOUBLE_EQ(turned.p[0], 100);
  EXPECT_DOUBLE_EQ(turned.p[1], 100);
  EXPECT_DOUBLE_EQ(turned.rot, 0.5);
  EXPECT_DOUBLE_EQ(turned.scale[0], 1);
  EXPECT_EQ(value_of(turned.handle, L"NR"), L"7");
  EXPECT_TRUE(has_xdata(turned.handle, L"QVA"));

  run(L"qvasclblock\n#" + plain + L"\n\nAssen\n2\n\n3\n\n");
  Ent scaled = by_handle(plain);
  EXPECT_DOUBLE_EQ(scaled.scale[0], 2);
  EXPECT_DOUBLE_EQ(scaled.scale[1], 1);
  EXPECT_DOUBLE_EQ(scaled.scale[2], 3);

  std::wstring t = run(L"qvablkspgl\n#" + far + L"\n\n0,0\n0,100\n\n");
  merk = refs_of(L"MERK");
  ASSERT_EQ(merk.size(), 4u) << narrow(t);
  EXPECT_NEAR(merk.back().p[0], -300, 1e-9);
  EXPECT_NEAR(merk.back().p[1], 50, 1e-9);
  EXPECT_DOUBLE_EQ(merk.back().rot, 0.25);

  run(L"qvarotblock\n#" + plain + L"\n\n90\n\n");
  EXPECT_NEAR(by_handle(plain).rot, kPi / 2, 1e-9);
  EXPECT_DOUBLE_EQ(by_handle(plain).p[0], 0);

  // With a turned UCS the replacement takes the old world place and turn,
  // the attribute values and the extended data.
  run(L"UCS\nZ\n30\n");
  t = run(L"qvavrvngblk\nnieuw\n#" + turned.handle + L"\n\n\n");
  std::vector<Ent> nieuw = refs_of(L"NIEUW");
  ASSERT_EQ(nieuw.size(), 1u) << narrow(t);
  EXPECT_NEAR(nieuw[0].p[0], 100, 1e-9);
  EXPECT_NEAR(nieuw[0].p[1], 100, 1e-9);
  EXPECT_NEAR(nieuw[0].rot, 0.5, 1e-9);
  EXPECT_EQ(value_of(nieuw[0].handle, L"NR"), L"7");
  EXPECT_TRUE(has_xdata(nieuw[0].handle, L"QVA"));
  EXPECT_TRUE(by_handle(turned.handle).type.empty());
  // Enter repeats the block; one that cannot be loaded keeps the reference.
  t = run(L"qvavrvngblk\nGEENBLOK\n");
  EXPECT_TRUE(has(t, L"Het blok GEENBLOK kan niet worden geladen.")) << narrow(t);
  t = run(L"qvavrvngblk\n\n#" + far + L"\n\n\n");
  EXPECT_EQ(refs_of(L"NIEUW").size(), 2u) << narrow(t);
}

// A replacement that cannot be made whole (its extended data refused on a
// locked layer, so the host takes the new reference out again) leaves the
// old reference standing: it goes only once its replacement stands.
TEST_F(BlockTools, ReplacementThatFailsKeepsTheReference) {
  define_block(L"MERK", {});
  define_block(L"NIEUW", {});
  run(L"-LAYER\nM\nVAST\n\n");
  std::wstring ref = insert_ref(L"MERK", 100, 100, {});
  give_xdata(ref);
  run(L"-LAYER\nS\n0\nLO\nVAST\n\n");
  std::wstring t = run(L"qvavrvngblk\nnieuw\n#" + ref + L"\n\n\n");
  EXPECT_EQ(by_handle(ref).type, L"INSERT") << narrow(t);
  EXPECT_EQ(by_handle(ref).name, L"MERK");
  EXPECT_TRUE(refs_of(L"NIEUW").empty()) << narrow(t);
}

// qvablokadd puts the block at every chosen reference, with the reference's
// own scales on request, and asks the attribute values once.
TEST_F(BlockTools, AddBlockAtReferences) {
  define_block(L"MERK", {});
  define_block(L"LABEL", {{L"TXT", nullptr}});
  std::wstring a = insert_ref(L"MERK", 10, 10, {}, 0.3, 2, 2, 2);
  std::wstring b = insert_ref(L"MERK", 50, 10, {}, 0.0, 2, 2, 2);
  std::wstring t = run(L"qvablokadd\nLABEL\n#" + a + L"\n#" + b + L"\n\n\nWijzigen\nhallo daar\n");
  std::vector<Ent> labels = refs_of(L"LABEL");
  ASSERT_EQ(labels.size(), 2u) << narrow(t);
  EXPECT_DOUBLE_EQ(labels[0].p[0], 10);
  EXPECT_DOUBLE_EQ(labels[0].rot, 0.3);
  EXPECT_DOUBLE_EQ(labels[0].scale[0], 2);
  for (const Ent& l : labels) EXPECT_EQ(value_of(l.handle, L"TXT"), L"hallo daar");
  EXPECT_EQ(refs_of(L"MERK").size(), 2u);
  // Enter repeats the block; the first keyword keeps scale 1; a cancel at
  // the value takes the new reference away again.
  run(L"qvablokadd\n\n#" + a + L"\n\n\n\n^C\n");
  EXPECT_EQ(refs_of(L"LABEL").size(), 2u);
  run(L"qvablokadd\n\n#" + a + L"\n\n\n\nx\n");
  labels = refs_of(L"LABEL");
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_DOUBLE_EQ(labels.back().scale[0], 1);
}

TEST_F(BlockTools, EditBlockInPlace) {
  std::wstring t = run(L"qvablokend\n");
  EXPECT_TRUE(has(t, L"Er wordt geen blok bewerkt.")) << narrow(t);
  define_block(L"E", {{L"NR", nullptr}});
  std::wstring ref = insert_ref(L"E", 100, 100, {{L"NR", L"5"}}, 0.0, 2, 2, 2);
  insert_ref(L"E", 500, 500, {{L"NR", L"6"}}, 0.0, 3, 2, 1);  // not uniform
  t = run(L"qvaeditblok\n500,500\n");
  EXPECT_TRUE(has(t, L"niet gelijkmatig geschaald")) << narrow(t);

  t = run(L"qvaeditblok\n#" + ref + L"\n");
  EXPECT_TRUE(by_handle(ref).type.empty()) << narrow(t);
  std::wstring line;
  for (const Ent& e : entities())
    if (e.type == L"LINE" && e.p[0] == 100 && e.p[1] == 100) line = e.handle;
  ASSERT_FALSE(line.empty());
  run(L"MOVE\n#" + line + L"\n\n0,0\n0,10\n");
  // A new name that another block has is refused when not confirmed.
  define_block(L"ANDER", {});
  t = run(L"qvablokend\nANDER\n@no\n");
  EXPECT_TRUE(has(t, L"Het blok is niet opnieuw gedefinieerd.")) << narrow(t);
  t = run(L"qvablokend\n\n");
  std::vector<Ent> e = refs_of(L"E");
  ASSERT_EQ(e.size(), 2u) << narrow(t);
  const Ent back = e.back();
  EXPECT_DOUBLE_EQ(back.p[0], 100);
  EXPECT_DOUBLE_EQ(back.p[1], 100);
  EXPECT_DOUBLE_EQ(back.scale[0], 2);
  EXPECT_EQ(value_of(back.handle, L"NR"), L"5");
  // The definition's line moved by half the displacement.
  double base[3] = {0, 0, 0};
  bool moved = false;
  for (const Ent& in : block_definition(L"E", base))
    moved |= in.type == L"LINE" && std::abs(in.p[1] - base[1] - 5) < 1e-9 && std::abs(in.q[0] - in.p[0] - 10) < 1e-9;
  EXPECT_TRUE(moved);
  EXPECT_FALSE(has(run(L"qvablokend\n"), L"Naam van het blok"));
}

// A turned reference, ended without change, gives back the same definition
// and the same reference, also with a turned UCS current.
TEST_F(BlockTools, EditTurnedBlockUnderTurnedUcs) {
  define_block(L"R", {});
  std::wstring ref = insert_ref(L"R", 100, 100, {}, kPi / 6, 2, 2, 2);
  run(L"UCS\nZ\n45\nqvaeditblok\n#" + ref + L"\nqvablokend\n\n");
  std::vector<Ent> r = refs_of(L"R");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(r[0].p[0], 100, 1e-9);
  EXPECT_NEAR(r[0].p[1], 100, 1e-9);
  EXPECT_NEAR(r[0].rot, kPi / 6, 1e-9);
  EXPECT_NEAR(r[0].scale[0], 2, 1e-9);
  double base[3] = {0, 0, 0};
  std::vector<Ent> def = block_definition(L"R", base);
  ASSERT_FALSE(def.empty());
  Ent line = def[0];
  ASSERT_EQ(line.type, L"LINE");
  EXPECT_NEAR(line.p[0] - base[0], 0, 1e-9);
  EXPECT_NEAR(line.p[1] - base[1], 0, 1e-9);
  EXPECT_NEAR(line.q[0] - base[0], 10, 1e-9);
  EXPECT_NEAR(line.q[1] - base[1], 0, 1e-9);
}

TEST_F(BlockTools, QuantityBlock) {
  run(L"-STYLE\nVAST\n\n3.5\n\n\n\n\n\n");
  wchar_t style[64] = L"";
  zv_get_var(L"TEXTSTYLE", ZV_T_STRING, style);
  run(L"LINE\n0,0\n10,0\n\n");
  std::wstring line = last_handle();
  std::wstring t = run(L"qvabkdef\n#" + line + L"\n\n0,0\n\nQB\nopmerking bij QB\n\nJa\nJa\n");
  EXPECT_TRUE(has(t, L"De naam van het blok mag niet leeg zijn.")) << narrow(t);
  EXPECT_TRUE(by_handle(line).type.empty()) << narrow(t);
  double base[3] = {0, 0, 0};
  std::vector<Ent> defs;
  for (const Ent& in : block_definition(L"QB", base))
    if (in.type == L"ATTDEF") defs.push_back(in);
  ASSERT_EQ(defs.size(), 4u);
  struct Want {
    const wchar_t* tag;
    int flags;
    const wchar_t* text;
  } want[] = {{L"TYPE", 15, L"ZVHVL"}, {L"OPMERK", 15, L"opmerking bij QB"}, {L"AANTAL", 1, L"1"},
              {L"LENGTE", 1, L"1.0"}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(defs[i].tag, want[i].tag);
    EXPECT_EQ(defs[i].flags, want[i].flags) << narrow(want[i].tag);
    EXPECT_EQ(defs[i].text, want[i].text) << narrow(want[i].tag);
    EXPECT_DOUBLE_EQ(defs[i].height, 1.0);
  }
  int aflags = -1;
  zv_get_var(L"AFLAGS", ZV_T_SHORT, &aflags);
  EXPECT_EQ(aflags, 0);
  wchar_t after[64] = L"";
  zv_get_var(L"TEXTSTYLE", ZV_T_STRING, after);
  EXPECT_STREQ(after, style);
  EXPECT_DOUBLE_EQ(zv_textstyle_get_height(style), 3.5) << narrow(style);
}

TEST_F(BlockTools, ChangeChosenAttributes) {
  define_block(L"T", {{L"NR", nullptr}, {L"OMS", nullptr}});
  double p[3] = {0, 0, 0}, o[3] = {5, 0, 0};
  mk(acutBuildList(RTDXF0, L"INSERT", 2, L"T", 66, 1, 10, p, 0));
  mk(acutBuildList(RTDXF0, L"ATTRIB", 10, p, 11, p, 72, 2, 40, 1.0, 1, L"12", 2, L"NR", 70, 0, 50, kPi / 2, 0));
  mk(acutBuildList(RTDXF0, L"ATTRIB", 10, o, 40, 1.0, 1, L"balk", 2, L"OMS", 70, 0, 0));
  mk(acutBuildList(RTDXF0, L"SEQEND", 0));
  std::wstring ref = last_handle();
  run(L"DIMSCALE\n50\n");
  std::wstring t = run(L"qvawzattrib\n#" + ref + L"\n\n10\n0\nAbsoluut\n25\n\n\nJa\nNee\n");
  Ent nr, oms;
  for (const Ent& e : entities()) {
    if (e.type == L"ATTRIB" && e.tag == L"NR") nr = e;
    if (e.type == L"ATTRIB" && e.tag == L"OMS") oms = e;
  }
  EXPECT_NEAR(nr.p[0], 0, 1e-9) << narrow(t);
  EXPECT_NEAR(nr.p[1], 10, 1e-9);
  EXPECT_NEAR(nr.q[1], 10, 1e-9);  // the alignment point went along
  EXPECT_NEAR(nr.height, 125, 1e-9);
  EXPECT_DOUBLE_EQ(oms.p[0], 5);   // not chosen: unchanged
  EXPECT_DOUBLE_EQ(oms.height, 1);
}

// The dialogs: a height of 0 is refused and asked again; a row unticked on
// the first page stays unticked after paging on and back.
class BlockToolsDialogs : public BlockTools {
 protected:
  void prepare() override {}
};

TEST_F(BlockToolsDialogs, ChangeChosenAttributesInDialogs) {
  define_block(L"S", {{L"A1", nullptr}, {L"A2", nullptr}, {L"A3", nullptr}, {L"A4", nullptr}, {L"A5", nullptr},
                      {L"A6", nullptr}});
  std::wstring ref = insert_ref(L"S", 0, 0, {{L"A1", L"1"}, {L"A2", L"2"}, {L"A3", L"3"}, {L"A4", L"4"},
                                             {L"A5", L"5"}, {L"A6", L"6"}});
  std::wstring t = run(L"qvawzattrib\n#" + ref + L"\n\n@set delta_x 10\n@set 0_waarde 0\n@press accept\n@ok\n"
                       L"@set 0_waarde 2\n@press accept\n@set 0_toggle 0\n@press volgende\n@press vorige\n"
                       L"@press accept\n");
  EXPECT_TRUE(has(t, L"De teksthoogte moet groter dan 0 zijn.")) << narrow(t);
  for (const Ent& e : entities()) {
    if (e.type != L"ATTRIB") continue;
    bool first = e.tag == L"A1";
    EXPECT_DOUBLE_EQ(e.p[0], first ? 0 : 10) << narrow(e.tag) << narrow(t);
    EXPECT_DOUBLE_EQ(e.height, first ? 1 : 2) << narrow(e.tag);
  }
}

}  // namespace
