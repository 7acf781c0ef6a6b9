// Entity data as the host keeps it, on drawings other programs wrote: the
// groups every entity has (though the file left them out at their default),
// erased entities gone from lists, sets and groups until brought back, the
// start of a justified text, and the limits of XData.
#include "db_test_util.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/aced_select.h"
#include "arx/dbxdata.h"

namespace fs = std::filesystem;

namespace {

class HostLists : public DbTest {
 protected:
  fs::path dir;
  AcDbDatabase* read = nullptr;
  void SetUp() override {
    DbTest::SetUp();
    dir = fs::temp_directory_path() / ("arv_lists_" + std::to_string(getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (read) {
      acdbHostApplicationServices()->setWorkingDatabase(db);
      arv::db_destroy(read);
    }
    fs::remove_all(dir);
    DbTest::TearDown();
  }
  // A drawing written by ezdxf, which leaves out every group at its
  // default, opened as the working drawing.
  void open_foreign() {
    spit(dir / "make.py",
         "import sys, ezdxf\n"
         "doc = ezdxf.new('R2000')\n"
         "doc.layers.add('OUD')\n"
         "doc.blocks.new('PAAL').add_circle((0, 0), 5)\n"
         "msp = doc.modelspace()\n"
         "msp.add_text('oud', dxfattribs={'layer': 'OUD', 'height': 2.5, 'insert': (10, 20)})\n"
         "msp.add_text('midden', dxfattribs={'height': 2.0, 'halign': 1, 'align_point': (100, 50),\n"
         "                                   'insert': (0, 0)})\n"
         "msp.add_blockref('PAAL', (50, 50))\n"
         "msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)])\n"
         "msp.add_circle((5, 5), 3)\n"
         "doc.saveas(sys.argv[1])\n");
    std::string cmd = "/usr/bin/python3 '" + (dir / "make.py").string() + "' '" + (dir / "in.dxf").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    open(dir / "in.dxf");
  }
  void open(const fs::path& p) {
    std::wstring err;
    AcDbDatabase* d = arv::db_read_dxf(p.string(), err);
    ASSERT_NE(d, nullptr) << std::string(err.begin(), err.end());
    acdbHostApplicationServices()->setWorkingDatabase(d);
    if (read) arv::db_destroy(read);
    read = d;
  }
  void save(const fs::path& p) {
    std::wstring err;
    ASSERT_TRUE(arv::db_write_dxf(read, p.string(), err)) << std::string(err.begin(), err.end());
  }
  // The main entities of the working drawing, in order.
  static std::vector<std::vector<int64_t>> names() {
    std::vector<std::vector<int64_t>> out;
    ads_name e;
    for (int rc = acdbEntNext(nullptr, e); rc == RTNORM; rc = acdbEntNext(e, e)) out.push_back({e[0], e[1]});
    return out;
  }
  // The codes of a list in order, from the AcDbEntity marker on.
  static std::vector<int> codes(const resbuf* l) {
    std::vector<int> out;
    bool on = false;
    for (; l; l = l->rbnext) {
      on = on || (l->restype == 100 && std::wstring(l->resval.rstring) == L"AcDbEntity");
      if (on) out.push_back(l->restype);
    }
    return out;
  }
};

resbuf* get(const std::vector<int64_t>& n) {
  ads_name e = {n[0], n[1]};
  return acdbEntGet(e);
}

// Replaces (or adds at the end) a real of a list.
void set_real(resbuf* l, int code, double v) {
  resbuf* last = l;
  for (resbuf* r = l; r; r = r->rbnext) {
    if (r->restype == code) { r->resval.rreal = v; return; }
    last = r;
  }
  last->rbnext = acutBuildList(code, v, 0);
}

TEST_F(HostLists, ForeignEntitiesCarryEveryGroupOfTheirTypeInTheHostsOrder) {
  open_foreign();
  auto e = names();
  ASSERT_EQ(e.size(), 5u);
  struct Case {
    size_t index;
    std::vector<int> codes;  // the list from the AcDbEntity marker on
  };
  const Case cases[] = {
      {0, {100, 8, 100, 10, 40, 1, 50, 41, 51, 7, 71, 72, 210, 100, 73}},
      {2, {100, 8, 100, 2, 10, 41, 42, 43, 50, 70, 71, 44, 45, 210}},
      {3, {100, 8, 100, 90, 70, 43, 38, 39, 10, 10, 10, 210}},
      {4, {100, 8, 100, 10, 40, 210}},
  };
  for (const Case& c : cases) {
    resbuf* l = get(e[c.index]);
    EXPECT_EQ(codes(l), c.codes) << "entity " << c.index;
    acutRelRb(l);
  }
  resbuf* text = get(e[0]);
  EXPECT_EQ(rb_text(text, 7), L"Standard");
  EXPECT_DOUBLE_EQ(rb_find(text, 41)->resval.rreal, 1.0);
  EXPECT_DOUBLE_EQ(rb_find(text, 210)->resval.rpoint[2], 1.0);
  acutRelRb(text);
  resbuf* insert = get(e[2]);
  for (int code : {41, 42, 43}) EXPECT_DOUBLE_EQ(rb_find(insert, code)->resval.rreal, 1.0) << code;
  acutRelRb(insert);
}

// Defaults read back do not reach the file: saved, opened and saved again,
// and with every list written back unchanged, the file is the same; a
// default the program changed is kept.
TEST_F(HostLists, DefaultsReadBackChangeNoSavedFileButAChangedOneIsKept) {
  open_foreign();
  save(dir / "a.dxf");
  open(dir / "a.dxf");
  for (const auto& n : names()) {
    resbuf* l = get(n);
    EXPECT_EQ(acdbEntMod(l), RTNORM);
    acutRelRb(l);
  }
  save(dir / "b.dxf");
  EXPECT_EQ(slurp(dir / "a.dxf"), slurp(dir / "b.dxf"));

  auto e = names();
  resbuf* insert = get(e[2]);
  set_real(insert, 43, 1.5);
  ASSERT_EQ(acdbEntMod(insert), RTNORM);
  acutRelRb(insert);
  insert = get(e[2]);
  EXPECT_DOUBLE_EQ(rb_find(insert, 42)->resval.rreal, 1.0);
  EXPECT_DOUBLE_EQ(rb_find(insert, 43)->resval.rreal, 1.5);
  acutRelRb(insert);
  save(dir / "c.dxf");
  open(dir / "c.dxf");
  insert = get(names()[2]);
  EXPECT_DOUBLE_EQ(rb_find(insert, 43)->resval.rreal, 1.5);
  acutRelRb(insert);
}

// A justified text's start follows its alignment point: read from a file
// that wrote it as 0,0, made, and changed.
TEST_F(HostLists, JustifiedTextStartFollowsItsAlignmentPoint) {
  open_foreign();
  auto start_of = [](const std::vector<int64_t>& n) {
    resbuf* l = get(n);
    std::vector<double> p(rb_find(l, 10)->resval.rpoint, rb_find(l, 10)->resval.rpoint + 2);
    acutRelRb(l);
    return p;
  };
  auto e = names();
  const double w = arv::text_width(L"midden", 2.0, 1.0);
  EXPECT_NEAR(start_of(e[1])[0], 100 - w / 2, 1e-9);
  EXPECT_NEAR(start_of(e[1])[1], 50, 1e-9);
  // A left-justified text keeps the start it was given.
  EXPECT_NEAR(start_of(e[0])[0], 10, 1e-12);

  // Changing the text moves the start; a right-justified text made with a
  // start of 0,0 gets its own.
  resbuf* l = get(e[1]);
  resbuf* t = const_cast<resbuf*>(rb_find(l, 1));
  free(t->resval.rstring);
  t->resval.rstring = wcsdup(L"m");
  ASSERT_EQ(acdbEntMod(l), RTNORM);
  acutRelRb(l);
  EXPECT_NEAR(start_of(e[1])[0], 100 - arv::text_width(L"m", 2.0, 1.0) / 2, 1e-9);
  double o[3] = {0, 0, 0}, a[3] = {40, 10, 0};
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"TEXT", 10, o, 40, 1.0, 1, L"ab", 72, 2, 11, a, 0)), RTNORM);
  ads_name last;
  acdbEntLast(last);
  EXPECT_NEAR(start_of({last[0], last[1]})[0], 40 - arv::text_width(L"ab", 1.0, 1.0), 1e-9);
}

// An erased entity is gone: no list, no place in a set or a group's list,
// no changes; erasing it again brings it back with its membership.
TEST_F(HostLists, ErasedEntityIsGoneUntilBroughtBack) {
  make_line(0, 0, 10, 0);
  make_line(0, 5, 10, 5);
  ads_name a, b, g, ss;
  acdbEntNext(nullptr, a);
  acdbEntNext(a, b);
  resbuf* gl = acutBuildList(RTDXF0, L"GROUP", 300, L"proef", 340, a, 340, b, 0);
  ASSERT_EQ(acdbEntMakeX(gl, g), RTNORM);
  acutRelRb(gl);
  auto members = [&] {
    int n = 0;
    resbuf* l = acdbEntGet(g);
    for (const resbuf* r = l; r; r = r->rbnext) n += r->restype == 340;
    acutRelRb(l);
    return n;
  };
  ASSERT_EQ(acdbEntDel(a), RTNORM);
  EXPECT_EQ(acdbEntGet(a), nullptr);
  EXPECT_EQ(acedSSAdd(a, nullptr, ss), RTERROR);
  EXPECT_EQ(members(), 1);
  // The group written back keeps its erased member for the way back.
  resbuf* group = acdbEntGet(g);
  ASSERT_EQ(acdbEntMod(group), RTNORM);
  acutRelRb(group);
  ASSERT_EQ(acdbEntDel(a), RTNORM);
  resbuf* back = acdbEntGet(a);
  EXPECT_NE(back, nullptr);
  acutRelRb(back);
  EXPECT_EQ(members(), 2);
  ASSERT_EQ(acedSSAdd(a, nullptr, ss), RTNORM);
  acedSSFree(ss);
}

TEST_F(HostLists, EntModMakesAMissingLayer) {
  make_line(0, 0, 10, 0);
  ads_name e;
  acdbEntLast(e);
  resbuf* l = acdbEntGet(e);
  resbuf* layer = const_cast<resbuf*>(rb_find(l, 8));
  free(layer->resval.rstring);
  layer->resval.rstring = wcsdup(L"NIEUW");
  ASSERT_EQ(acdbEntMod(l), RTNORM);
  acutRelRb(l);
  l = acdbEntGet(e);
  EXPECT_EQ(rb_text(l, 8), L"NIEUW");
  acutRelRb(l);
  resbuf* rec = acdbTblSearch(L"LAYER", L"NIEUW", 0);
  EXPECT_NE(rec, nullptr);
  acutRelRb(rec);
}

TEST_F(HostLists, XDataKeepsTheHostsLimits) {
  ASSERT_EQ(acdbRegApp(L"BEWAPP"), RTNORM);
  double p[3] = {0, 0, 0};
  const std::wstring s255(255, L'x'), s256(256, L'x');
  EXPECT_EQ(make(acutBuildList(RTDXF0, L"POINT", 10, p, -3, 1001, L"BEWAPP", 1000, s256.c_str(), 0)), RTREJ);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"POINT", 10, p, -3, 1001, L"BEWAPP", 1000, s255.c_str(), 0)), RTNORM);
  ads_name e;
  acdbEntLast(e);
  int32_t room = 0, size = 0;
  ASSERT_EQ(acdbXdRoom(e, &room), RTNORM);
  resbuf* xd = acutBuildList(1001, L"BEWAPP", 1000, s255.c_str(), 0);
  ASSERT_EQ(acdbXdSize(xd, &size), RTNORM);
  acutRelRb(xd);
  EXPECT_GT(size, 255);
  EXPECT_EQ(room, 16383 - size);

  // Some 25 KB on one entity is refused, and the entity keeps what it had.
  resbuf* big = acutBuildList(-1, e, RTDXF0, L"POINT", -3, 1001, L"BEWAPP", 0);
  resbuf* tail = big;
  while (tail->rbnext) tail = tail->rbnext;
  for (int i = 0; i < 100; ++i) tail = tail->rbnext = acutBuildList(1000, s255.c_str(), 0);
  EXPECT_EQ(acdbEntMod(big), RTERROR);
  acutRelRb(big);
  int32_t after = 0;
  ASSERT_EQ(acdbXdRoom(e, &after), RTNORM);
  EXPECT_EQ(after, room);
}

TEST(WcMatch, MatchesCaseAsItStands) {
  struct Case {
    const wchar_t* string;
    const wchar_t* pattern;
    int rc;
  };
  const Case cases[] = {
      {L"PAAL", L"PAAL", RTNORM}, {L"paal", L"PAAL", RTERROR}, {L"PAAL2", L"PA*", RTNORM},
      {L"paal2", L"PA*", RTERROR}, {L"Paal", L"[P]aal", RTNORM}, {L"paal", L"[P]aal", RTERROR},
  };
  for (const Case& c : cases) EXPECT_EQ(acutWcMatch(c.string, c.pattern), c.rc) << std::string(c.string, c.string + 4);
}

}  // namespace
