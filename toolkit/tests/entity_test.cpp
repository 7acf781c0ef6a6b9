// Entity data lists: type names (long ones too), one application's XData
// read and written in each mode, the debug dump of a list and layer
// creation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "arx/dbads.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_values.h"

namespace {

// The dump goes to the command line: the level is read once, before the
// first debug line of the process.
const bool kDebugToCommandLine = [] {
  // A namespace-scope initializer runs during static initialization, before main and so before any
  // test writes a debug line; the third argument 1 overwrites a ZV_DEBUG already in the
  // environment.
  setenv("ZV_DEBUG", "1", 1);
  return true;
}();

class Entities : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
  }
  void TearDown() override { arv::host_end(); }

  // The line is made on layer 0 and then taken back with acdbEntLast, which relies on it being the
  // newest entity.
  static EntityName Line() {
    zv_entmake_line_2p(Point3{0, 0, 0}, Point3{10, 0, 0}, L"0", nullptr, 0);
    EntityName e;
    acdbEntLast(e.w);
    return e;
  }
  // The application's items as "code:value" texts.
  static std::wstring Items(const EntityName& e, const wchar_t* app) {
    // Flag 0 gives the application's items without the -3 and 1001 header. Only codes 1000 and
    // 1070 print a value; any other code shows as its number and a colon.
    resbuf* items = zv_xdata_get(e, app, 0);
    std::wstring out;
    for (resbuf* rb = items; rb; rb = rb->rbnext) {
      out += std::to_wstring(rb->restype) + L":";
      if (rb->restype == 1000) out += rb->resval.rstring;
      else if (rb->restype == 1070) out += std::to_wstring(rb->resval.rint);
      out += L" ";
    }
    zv_relrb(items);
    return out;
  }
};

TEST_F(Entities, TypeNamesFitTheirBuffer) {
  const Point3 pts[2] = {{0, 0, 0}, {5, 0, 0}};
  zv_entmake_pline(pts, 2, L"0", nullptr, 0, 0);  // PLINETYPE 2: LWPOLYLINE
  EntityName e;
  acdbEntLast(e.w);
  wchar_t type[32];
  EXPECT_EQ(zv_entity_type(e, type), 0);
  EXPECT_STREQ(type, L"LWPOLYLINE");
  wchar_t small[8];
  // Eight characters of room hold seven plus the terminator, so the name is cut to "LWPOLYL".
  EXPECT_EQ(zv_entity_type(e, small), 0);  // cut, never overrun
  EXPECT_STREQ(small, L"LWPOLYL");

  // A name that belongs to no entity gives 1, with "Unknown" written into the buffer.
  EntityName none{{12345, 678}};
  EXPECT_EQ(zv_entity_type(none, type), 1);
  EXPECT_STREQ(type, L"Unknown");
}

TEST_F(Entities, EntgetAppCarriesOnlyTheAskedXData) {
  EntityName e = Line();
  resbuf* a = acutBuildList(1000, L"a", 0);
  resbuf* b = acutBuildList(1000, L"b", 0);
  ASSERT_EQ(zv_xdata_set(e, L"APPA", a, 0), 0);
  ASSERT_EQ(zv_xdata_set(e, L"APPB", b, 0), 0);
  zv_relrb(a);
  zv_relrb(b);
  // count releases the list it is given, so each call can pass a fresh zv_entget_app result.
  auto count = [](resbuf* l, int code) {
    int n = 0;
    for (resbuf* rb = l; rb; rb = rb->rbnext) n += rb->restype == code;
    zv_relrb(l);
    return n;
  };
  // Each 1001 marks one application's section: "APPB" yields one, "*" yields both, and a null or
  // empty name yields no -3 XData section at all.
  EXPECT_EQ(count(zv_entget_app(e, L"APPB"), 1001), 1);
  EXPECT_EQ(count(zv_entget_app(e, L"*"), 1001), 2);
  EXPECT_EQ(count(zv_entget_app(e, nullptr), -3), 0);
  EXPECT_EQ(count(zv_entget_app(e, L""), -3), 0);
}

TEST_F(Entities, XDataModesReplaceAppendAndDrop) {
  EntityName e = Line();
  resbuf* first = acutBuildList(1070, 1, 1000, L"een", 1070, 2, 1000, L"twee", 0);
  // Mode 0 replaces the application's items.
  ASSERT_EQ(zv_xdata_set(e, L"QVVTEST", first, 0), 0);  // registers the application
  EXPECT_EQ(Items(e, L"QVVTEST"), L"1070:1 1000:een 1070:2 1000:twee ");
  resbuf* more = acutBuildList(1070, 3, 1000, L"drie", 0);
  // Mode 1 appends behind the items already there.
  ASSERT_EQ(zv_xdata_set(e, L"QVVTEST", more, 1), 0);
  EXPECT_EQ(Items(e, L"QVVTEST"), L"1070:1 1000:een 1070:2 1000:twee 1070:3 1000:drie ");
  resbuf* again = acutBuildList(1070, 2, 1000, L"TWEE", 0);
  // Mode 2 drops the stored 1070:2 and its 1000 twee and puts the new pair at the end. Worked: 1
  // een 2 twee 3 drie becomes 1 een 3 drie 2 TWEE.
  ASSERT_EQ(zv_xdata_set(e, L"QVVTEST", again, 2), 0);
  EXPECT_EQ(Items(e, L"QVVTEST"), L"1070:1 1000:een 1070:3 1000:drie 1070:2 1000:TWEE ");
  // Mode 0 again: only the two items of more remain.
  ASSERT_EQ(zv_xdata_set(e, L"QVVTEST", more, 0), 0);
  EXPECT_EQ(Items(e, L"QVVTEST"), L"1070:3 1000:drie ");
  // The caller's chains are intact.
  EXPECT_EQ(first->rbnext->rbnext->rbnext->resval.rstring, std::wstring(L"twee"));
  // more still ends after its second node, so it was never linked into the entity's list.
  EXPECT_EQ(more->rbnext->rbnext, nullptr);
  // Mode 7 is none of 0, 1 or 2 and gives 1.
  EXPECT_EQ(zv_xdata_set(e, L"QVVTEST", more, 7), 1);
  zv_relrb(first);
  zv_relrb(more);
  zv_relrb(again);

  EntityName gone{{12345, 678}};
  resbuf* x = acutBuildList(1000, L"x", 0);
  EXPECT_EQ(zv_xdata_set(gone, L"QVVTEST", x, 0), 1);
  zv_relrb(x);
}

TEST_F(Entities, XDataGetFromMarkerOrItems) {
  EntityName e = Line();
  // Before any XData is set, flag 1 gives null.
  EXPECT_EQ(zv_xdata_get(e, L"QVV", 1), nullptr);
  resbuf* items = acutBuildList(1000, L"v", 0);
  zv_xdata_set(e, L"QVV", items, 0);
  zv_relrb(items);
  // Flag 1 returns the whole section from the -3 marker, then the 1001 application name, then the
  // items.
  resbuf* whole = zv_xdata_get(e, L"QVV", 1);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->restype, -3);
  EXPECT_EQ(whole->rbnext->restype, 1001);
  EXPECT_EQ(whole->rbnext->rbnext->restype, 1000);
  zv_relrb(whole);
  // An application item with nothing behind it gives null with flag 0.
  zv_regapp(L"LEEG");
  // The entity's own list gets a section with only the LEEG header appended at its end, and is
  // written back with acdbEntMod.
  resbuf* list = acdbEntGet(e.w);
  resbuf* head = acutBuildList(-3, 1001, L"LEEG", 0);
  zv_rb_last(list)->rbnext = head;
  acdbEntMod(list);
  zv_relrb(list);
  EXPECT_EQ(zv_xdata_get(e, L"LEEG", 0), nullptr);
}

TEST_F(Entities, DumpWritesOneLinePerItem) {
  const double pt[3] = {1, 2, 3};
  resbuf* list = acutBuildList(RTDXF0, L"LINE", 8, L"0", 10, pt, 40, 2.5, 70, 3, 90, 70000, -3, 1001,
                               L"QVV", 0);
  // 5555 is a code that the dump must print as of unknown type.
  zv_rb_last(list)->rbnext = acutNewRb(5555);
  // An entity-name node is put in front of the list with 0x2a as its first word; the dump shows it
  // in hex.
  resbuf* name = acutNewRb(-1);
  name->resval.rlname[0] = 0x2a;
  name->rbnext = list;
  list = name;
  // The transcript is cleared so that only the dump's lines are searched.
  arv::transcript_clear();
  EXPECT_EQ(zv_rb_dump(list), 0);
  const std::wstring t = arv::transcript_text();
  for (const wchar_t* want : {L"( 0 . \"LINE\")", L"( 8 . \"0\")", L"( 10 . 1.000 2.000 3.000)",
                              L"( 40 . 2.500)", L"( 70 . 3 )", L"( 90 . 70000 )", L"( -3 . Start EED )",
                              L"( 1001 . \"QVV\")", L"( 5555 . Onbekend type )",
                              L"( -1 . <Entity name :       2a>)"})
    EXPECT_NE(t.find(want), std::wstring::npos) << want;
  zv_relrb(list);
}

TEST_F(Entities, LayerMake) {
  EXPECT_EQ(zv_layer_make(L"QVW_ERROR"), 0);
  resbuf* rec = acdbTblSearch(L"LAYER", L"QVW_ERROR", 0);
  EXPECT_NE(rec, nullptr);
  zv_relrb(rec);
  ads_name last;
  // The drawing is new, so acdbEntLast finding nothing shows that the layer was made without
  // leaving an entity.
  EXPECT_NE(acdbEntLast(last), RTNORM);  // the helper point is gone again
  // A name with a space gives -2 and no layer record; an empty or null name gives -1.
  EXPECT_EQ(zv_layer_make(L"MET SPATIE"), -2);
  rec = acdbTblSearch(L"LAYER", L"MET SPATIE", 0);
  EXPECT_EQ(rec, nullptr);
  EXPECT_EQ(zv_layer_make(L""), -1);
  EXPECT_EQ(zv_layer_make(nullptr), -1);
}

}  // namespace
