// Entity lists through the ADS calls: making, reading, walking, erasing,
// modifying, XData, complex entities and block definitions, stale names.
#include "db_test_util.h"

#include <vector>

#include "arx/acedads.h"

TEST_F(DbTest, MadeLineReadsBackInDxfOrderOnANewLayer) {
  ASSERT_EQ(make_line(0, 0, 10, 5, L"NIEUW"), RTNORM);
  ads_name e;
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  resbuf* l = acdbEntGet(e);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->restype, -1);
  EXPECT_EQ(rb_text(l, 0), L"LINE");
  EXPECT_EQ(rb_text(l, 8), L"NIEUW");
  EXPECT_NE(rb_text(l, 5), L"<none>");
  EXPECT_DOUBLE_EQ(rb_find(l, 11)->resval.rpoint[0], 10);
  // The owner is model space's block record, and comes before the markers.
  ads_name ms;
  ASSERT_EQ(acdbTblObjName(L"BLOCK", L"*Model_Space", ms), RTNORM);
  resbuf* owner = acdbEntGet(rb_find(l, 330)->resval.rlname);
  EXPECT_EQ(rb_text(owner, 0), L"BLOCK_RECORD");
  EXPECT_EQ(rb_text(owner, 2), L"*Model_Space");
  acutRelRb(owner);
  acutRelRb(l);
  resbuf* layer = acdbTblSearch(L"LAYER", L"nieuw", 0);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(rb_text(layer, 2), L"NIEUW");
  acutRelRb(layer);
}

TEST_F(DbTest, ListReadFromAnEntityMakesANewEntity) {
  // Programs erase an entity and make it again from its own list, name,
  // handle and owner included: the copy gets a name and handle of its own.
  ASSERT_EQ(make_line(0, 0, 10, 5, L"NIEUW"), RTNORM);
  ads_name e, copy;
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  resbuf* l = acdbEntGet(e);
  ASSERT_NE(l, nullptr);
  const std::wstring handle = rb_text(l, 5);
  ASSERT_EQ(acdbEntDel(e), RTNORM);
  EXPECT_EQ(acdbEntMake(l), RTNORM);
  acutRelRb(l);
  ASSERT_EQ(acdbEntLast(copy), RTNORM);
  EXPECT_FALSE(copy[0] == e[0] && copy[1] == e[1]);
  resbuf* c = acdbEntGet(copy);
  EXPECT_NE(rb_text(c, 5), handle);
  EXPECT_EQ(rb_text(c, 8), L"NIEUW");
  EXPECT_DOUBLE_EQ(rb_find(c, 11)->resval.rpoint[0], 10);
  acutRelRb(c);
}

TEST_F(DbTest, RefusedListsAddNothing) {
  double p[3] = {0, 0, 0};
  struct Case { const char* what; resbuf* list; };
  std::vector<Case> cases = {
      {"unknown linetype", acutBuildList(RTDXF0, L"LINE", 6, L"STREEP", 10, p, 11, p, 0)},
      {"unknown text style", acutBuildList(RTDXF0, L"TEXT", 7, L"GEEN", 10, p, 40, 2.5, 1, L"x", 0)},
      {"unknown block", acutBuildList(RTDXF0, L"INSERT", 2, L"NIETS", 10, p, 0)},
      {"unknown type", acutBuildList(RTDXF0, L"KRABBEL", 10, p, 0)},
      {"vertex without polyline", acutBuildList(RTDXF0, L"VERTEX", 10, p, 0)},
      {"xdata of an unregistered application",
       acutBuildList(RTDXF0, L"POINT", 10, p, -3, 1001, L"ONBEKEND", 1000, L"x", 0)},
      // The host's value checks.
      {"circle of radius 0", acutBuildList(RTDXF0, L"CIRCLE", 10, p, 40, 0.0, 0)},
      {"circle of negative radius", acutBuildList(RTDXF0, L"CIRCLE", 10, p, 40, -1.0, 0)},
      {"arc of radius 0", acutBuildList(RTDXF0, L"ARC", 10, p, 40, 0.0, 50, 0.0, 51, 1.0, 0)},
      {"line without its end", acutBuildList(RTDXF0, L"LINE", 10, p, 0)},
      {"circle without a radius", acutBuildList(RTDXF0, L"CIRCLE", 10, p, 0)},
      {"colour 300", acutBuildList(RTDXF0, L"LINE", 62, 300, 10, p, 11, p, 0)},
      {"colour -1", acutBuildList(RTDXF0, L"POINT", 62, -1, 10, p, 0)},
  };
  for (auto& c : cases) {
    EXPECT_NE(make(c.list), RTNORM) << c.what;
    ads_name last;
    EXPECT_EQ(acdbEntLast(last), RTERROR) << c.what;
  }
}

TEST_F(DbTest, PolylineWalksThroughItsVerticesAndEntLastSkipsThem) {
  double p[3] = {0, 0, 0}, q[3] = {5, 0, 0};
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"POLYLINE", 66, 1, 70, 8, 0)), RTNORM);
  ads_name none;
  EXPECT_EQ(acdbEntLast(none), RTERROR) << "not in the drawing before SEQEND";
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"VERTEX", 10, p, 0)), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"VERTEX", 10, q, 0)), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"SEQEND", 0)), RTNORM);
  ASSERT_EQ(make_line(0, 0, 1, 1), RTNORM);

  std::vector<std::wstring> seen;
  ads_name n, cur;
  for (int rc = acdbEntNext(nullptr, n); rc == RTNORM; rc = acdbEntNext(cur, n)) {
    seen.push_back(ent_type(n));
    ads_name_set(n, cur);
  }
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"POLYLINE", L"VERTEX", L"VERTEX", L"SEQEND", L"LINE"}));
  // A 3D polyline's vertices carry the 3D vertex flag.
  ads_name first, v;
  acdbEntNext(nullptr, first);
  acdbEntNext(first, v);
  resbuf* vl = acdbEntGet(v);
  EXPECT_EQ(rb_find(vl, 70)->resval.rint & 32, 32);
  acutRelRb(vl);
  ASSERT_EQ(acdbEntDel(first), RTNORM);
  ASSERT_EQ(acdbEntLast(n), RTNORM);
  EXPECT_EQ(ent_type(n), L"LINE");
}

TEST_F(DbTest, BlockDefinitionWithAttributesAndInsert) {
  double o[3] = {0, 0, 0}, p[3] = {1, 2, 0};
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"BLOCK", 2, L"MERK", 70, 0, 10, o, 0)), RTNORM);
  ASSERT_EQ(make_line(0, 0, 1, 0), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"ATTDEF", 10, p, 40, 2.5, 1, L"", 3, L"Nummer", 2, L"NR", 70, 0, 0)), RTNORM);
  ads_name none;
  EXPECT_EQ(acdbEntLast(none), RTERROR) << "definition entities are not drawing entities";
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"ENDBLK", 0)), RTKWORD);
  EXPECT_STREQ(arv::db_entmake_block_name(), L"MERK");

  resbuf* b = acdbTblSearch(L"BLOCK", L"merk", 0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(rb_find(b, 70)->resval.rint & 2, 2);
  ads_name first, second;
  ads_name_set(rb_find(b, -2)->resval.rlname, first);
  acutRelRb(b);
  EXPECT_EQ(ent_type(first), L"LINE");
  ASSERT_EQ(acdbEntNext(first, second), RTNORM);
  EXPECT_EQ(ent_type(second), L"ATTDEF");
  EXPECT_EQ(acdbEntNext(second, first), RTERROR) << "the definition ends";

  ASSERT_EQ(make(acutBuildList(RTDXF0, L"INSERT", 2, L"MERK", 66, 1, 10, o, 0)), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"ATTRIB", 10, p, 40, 2.5, 1, L"12", 2, L"NR", 70, 0, 0)), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"SEQEND", 0)), RTNORM);
  ads_name ins, att;
  ASSERT_EQ(acdbEntLast(ins), RTNORM);
  EXPECT_EQ(ent_type(ins), L"INSERT");
  ASSERT_EQ(acdbEntNext(ins, att), RTNORM);
  EXPECT_EQ(ent_type(att), L"ATTRIB");

  // Anonymous blocks get the host's next *U name.
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"BLOCK", 2, L"*U", 70, 1, 10, o, 0)), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"ENDBLK", 0)), RTKWORD);
  EXPECT_STREQ(arv::db_entmake_block_name(), L"*U1");
}

TEST_F(DbTest, EraseTogglesAndWalksPassErasedEntities) {
  make_line(0, 0, 1, 0);
  make_line(0, 0, 2, 0);
  ads_name a, b, n;
  acdbEntNext(nullptr, a);
  acdbEntNext(a, b);
  ASSERT_EQ(acdbEntDel(a), RTNORM);
  ASSERT_EQ(acdbEntNext(nullptr, n), RTNORM);
  EXPECT_TRUE(ads_name_equal(n, b));
  ASSERT_EQ(acdbEntDel(b), RTNORM);
  EXPECT_EQ(acdbEntLast(n), RTERROR);
  ASSERT_EQ(acdbEntDel(a), RTNORM);  // un-erase
  ASSERT_EQ(acdbEntLast(n), RTNORM);
  EXPECT_TRUE(ads_name_equal(n, a));
}

TEST_F(DbTest, EntModChangesAndRefusals) {
  make_line(0, 0, 1, 0);
  ads_name e;
  acdbEntLast(e);
  make(acutBuildList(RTDXF0, L"LAYER", 2, L"VAST", 70, 4, 0));  // locked

  auto mod_layer = [&](const wchar_t* layer) {
    resbuf* l = acdbEntGet(e);
    resbuf* rb = const_cast<resbuf*>(rb_find(l, 8));
    free(rb->resval.rstring);
    rb->resval.rstring = wcsdup(layer);
    int rc = acdbEntMod(l);
    acutRelRb(l);
    return rc;
  };
  auto host_errno = [] {
    resbuf v{};
    return acedGetVar(L"ERRNO", &v) == RTNORM ? v.resval.rint : -1;
  };
  EXPECT_EQ(mod_layer(L"GEEN*NAAM"), RTERROR);
  EXPECT_EQ(host_errno(), 25) << "bad layer name";
  EXPECT_EQ(mod_layer(L"VAST"), RTERROR) << "moving onto a locked layer";
  EXPECT_EQ(host_errno(), 35) << "entity on locked layer";
  make(acutBuildList(RTDXF0, L"LAYER", 2, L"OPEN", 0));
  ASSERT_EQ(mod_layer(L"OPEN"), RTNORM);
  resbuf* l = acdbEntGet(e);
  EXPECT_EQ(rb_text(l, 8), L"OPEN");
  acutRelRb(l);

  // A changed type, and any change of an erased entity, are refused.
  resbuf* bad = acutBuildList(-1, e, RTDXF0, L"CIRCLE", 0);
  EXPECT_EQ(acdbEntMod(bad), RTERROR);
  acutRelRb(bad);
  resbuf* kept = acdbEntGet(e);
  acdbEntDel(e);
  EXPECT_EQ(acdbEntGet(e), nullptr) << "an erased entity has no list";
  EXPECT_EQ(host_errno(), 31);
  EXPECT_EQ(acdbEntMod(kept), RTERROR);
  EXPECT_EQ(host_errno(), 31) << "modifying a deleted entity";
  acutRelRb(kept);
}

TEST_F(DbTest, XDataPerApplication) {
  double p[3] = {0, 0, 0};
  ASSERT_EQ(acdbRegApp(L"BEWAPP"), RTNORM);
  EXPECT_EQ(acdbRegApp(L"bewapp"), RTERROR) << "already registered";
  ASSERT_EQ(acdbRegApp(L"TWEEDE"), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"POINT", 10, p, -3, 1001, L"BEWAPP", 1000, L"staaf", 1070, 12, 1040, 2.5,
                               1001, L"TWEEDE", 1071, 70000, 0)),
            RTNORM);
  ads_name e;
  acdbEntLast(e);
  resbuf* app = acutBuildList(RTSTR, L"BEWAPP", 0);
  resbuf* l = acdbEntGetX(e, app);
  ASSERT_NE(rb_find(l, -3), nullptr);
  EXPECT_EQ(rb_text(l, 1000), L"staaf");
  EXPECT_EQ(rb_find(l, 1071), nullptr) << "only the asked application";
  acutRelRb(l);
  resbuf* plain = acdbEntGet(e);
  EXPECT_EQ(rb_find(plain, -3), nullptr);
  acutRelRb(plain);

  // A bare 1001 removes that application's data and keeps the other's.
  resbuf* mod = acutBuildList(-1, e, RTDXF0, L"POINT", -3, 1001, L"BEWAPP", 0);
  ASSERT_EQ(acdbEntMod(mod), RTNORM);
  acutRelRb(mod);
  resbuf* all = acutBuildList(RTSTR, L"*", 0);
  l = acdbEntGetX(e, all);
  EXPECT_EQ(rb_find(l, 1000), nullptr);
  ASSERT_NE(rb_find(l, 1071), nullptr);
  EXPECT_EQ(rb_find(l, 1071)->resval.rlong, 70000);
  acutRelRb(l);
  acutRelRb(all);
  acutRelRb(app);
}

TEST_F(DbTest, StaleAndForgedNamesAreRefused) {
  make_line(0, 0, 1, 0);
  ads_name e;
  acdbEntLast(e);
  ads_name forged = {e[0] + 100000, e[1]};
  EXPECT_EQ(acdbEntGet(forged), nullptr);
  ads_name other = {e[0], e[1] + 777};
  EXPECT_EQ(acdbEntGet(other), nullptr);
  EXPECT_EQ(acdbEntDel(other), RTERROR);

  // A name of a drawing that is gone.
  AcDbDatabase* gone = db;
  db = arv::db_create_new();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  arv::db_destroy(gone);
  EXPECT_EQ(acdbEntGet(e), nullptr);
  ads_name n;
  EXPECT_EQ(acdbEntNext(e, n), RTERROR);
}

TEST_F(DbTest, HandEntFindsByHandle) {
  make_line(0, 0, 1, 0);
  ads_name e, h;
  acdbEntLast(e);
  resbuf* l = acdbEntGet(e);
  ASSERT_EQ(acdbHandEnt(rb_text(l, 5).c_str(), h), RTNORM);
  EXPECT_TRUE(ads_name_equal(e, h));
  acutRelRb(l);
  EXPECT_EQ(acdbHandEnt(L"FFFFFF", h), RTERROR);
  EXPECT_EQ(acdbHandEnt(L"xyz", h), RTERROR);
}

TEST_F(DbTest, EntGetThenEntModChangesNothingButTheValueSet) {
  double o[3] = {0, 0, 0}, p[3] = {3, 4, 0};
  make(acutBuildList(RTDXF0, L"LWPOLYLINE", 90, 2, 70, 1, 10, o, 42, 0.5, 10, p, 0));
  make(acutBuildList(RTDXF0, L"BLOCK", 2, L"B", 10, o, 0));
  make(acutBuildList(RTDXF0, L"ATTDEF", 10, o, 40, 1.0, 1, L"", 3, L"?", 2, L"TAG", 70, 0, 0));
  make(acutBuildList(RTDXF0, L"ENDBLK", 0));
  make(acutBuildList(RTDXF0, L"INSERT", 2, L"B", 66, 1, 10, p, 0));
  make(acutBuildList(RTDXF0, L"ATTRIB", 10, p, 40, 1.0, 1, L"oud", 2, L"TAG", 70, 0, 0));
  make(acutBuildList(RTDXF0, L"SEQEND", 0));

  // Unchanged lists written back leave every entity as it was.
  ads_name e, cur;
  for (int rc = acdbEntNext(nullptr, e); rc == RTNORM; rc = acdbEntNext(cur, e)) {
    ads_name_set(e, cur);
    if (ent_type(e) == L"SEQEND") continue;
    resbuf* before = acdbEntGet(e);
    ASSERT_EQ(acdbEntMod(before), RTNORM) << "type " << std::string(rb_text(before, 0).begin(), rb_text(before, 0).end());
    resbuf* after = acdbEntGet(e);
    const resbuf* a = before;
    const resbuf* b = after;
    for (; a && b; a = a->rbnext, b = b->rbnext) {
      ASSERT_EQ(a->restype, b->restype);
      if (acdbValueKind(a->restype) == kArvPoint) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(a->resval.rpoint[i], b->resval.rpoint[i]);
      }
    }
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    acutRelRb(before);
    acutRelRb(after);
  }

  // An attribute's value changed the way the toolkit does it.
  ads_name ins, att;
  acdbEntLast(ins);
  acdbEntNext(ins, att);
  resbuf* l = acdbEntGet(att);
  resbuf* v = const_cast<resbuf*>(rb_find(l, 1));
  free(v->resval.rstring);
  v->resval.rstring = wcsdup(L"nieuw");
  ASSERT_EQ(acdbEntMod(l), RTNORM);
  acutRelRb(l);
  EXPECT_EQ(acdbEntUpd(ins), RTNORM);
  l = acdbEntGet(att);
  EXPECT_EQ(rb_text(l, 1), L"nieuw");
  EXPECT_EQ(rb_text(l, 2), L"TAG");
  acutRelRb(l);
}

TEST_F(DbTest, GroupMembersNameTheirGroupBeforeTheirBlock) {
  make_line(0, 0, 1, 0);
  make_line(0, 0, 2, 0);
  ads_name a, b, g;
  acdbEntNext(nullptr, a);
  acdbEntNext(a, b);
  resbuf* gl = acutBuildList(RTDXF0, L"GROUP", 300, L"proef", 340, a, 0);
  ASSERT_EQ(acdbEntMakeX(gl, g), RTNORM);
  acutRelRb(gl);
  auto first_owner_type = [](const ads_name e) {
    resbuf* l = acdbEntGet(e);
    std::wstring t = ent_type(rb_find(l, 330)->resval.rlname);
    acutRelRb(l);
    return t;
  };
  EXPECT_EQ(first_owner_type(a), L"GROUP");
  EXPECT_EQ(first_owner_type(b), L"BLOCK_RECORD");
  resbuf* group = acdbEntGet(g);
  EXPECT_EQ(rb_find(group, 71)->resval.rint, 1) << "selectable by default";
  acutRelRb(group);
  // Membership moves with the group's 340 items.
  resbuf* mod = acutBuildList(-1, g, RTDXF0, L"GROUP", 100, L"AcDbGroup", 300, L"proef", 70, 0, 71, 1, 340, b, 0);
  ASSERT_EQ(acdbEntMod(mod), RTNORM);
  acutRelRb(mod);
  EXPECT_EQ(first_owner_type(a), L"BLOCK_RECORD");
  EXPECT_EQ(first_owner_type(b), L"GROUP");
}

// A list given to acutBuildList ends at 0 or at RTNONE; nothing after the
// end is read.
TEST(BuildList, EndsAtZeroOrRtnone) {
  for (int end : {0, static_cast<int>(RTNONE)}) {
    resbuf* l = acutBuildList(RTSTR, L"a", RTSHORT, 7, end, RTSTR, L"never read");
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->rbnext, nullptr);
    EXPECT_EQ(l->rbnext->resval.rint, 7);
    EXPECT_EQ(l->rbnext->rbnext, nullptr) << "end " << end;
    acutRelRb(l);
  }
}

// An entity made without a colour takes the current colour; one given in
// the list keeps its own.
TEST_F(DbTest, MadeEntityTakesCecolorWhenItHasNoColour) {
  struct Case {
    const wchar_t* cecolor;
    int colour;  // -1: no group 62
  };
  const Case cases[] = {{L"BYLAYER", -1}, {L"BYBLOCK", 0}, {L"5", 5}, {L"red", 1}, {L"RGB:1,2,3", -1}};
  for (const Case& c : cases) {
    ASSERT_EQ(acedSetVar(L"CECOLOR", [&] {
                static resbuf rb;
                rb.restype = RTSTR;
                rb.resval.rstring = const_cast<wchar_t*>(c.cecolor);
                rb.rbnext = nullptr;
                return &rb;
              }()),
              RTNORM);
    ASSERT_EQ(make_line(0, 0, 10, 5, L"0"), RTNORM);
    ads_name e;
    ASSERT_EQ(acdbEntLast(e), RTNORM);
    resbuf* l = acdbEntGet(e);
    const resbuf* colour = rb_find(l, 62);
    EXPECT_EQ(colour ? colour->resval.rint : -1, c.colour) << c.cecolor;
    acutRelRb(l);
  }
  double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
  resbuf* own = acutBuildList(RTDXF0, L"LINE", 62, 3, 10, a, 11, b, 0);
  ASSERT_EQ(acdbEntMake(own), RTNORM);
  acutRelRb(own);
  ads_name e;
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  resbuf* l = acdbEntGet(e);
  EXPECT_EQ(rb_find(l, 62)->resval.rint, 3);
  acutRelRb(l);
}
