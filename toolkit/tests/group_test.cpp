// Named groups on a small drawing: creation with generated and given names
// (and the failures that make no group), the queries by member, name,
// owner and prefix with the members' order kept, adding, removing, erasing
// and dissolving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "platform/clock.h"
#include "platform/hostapi.h"
#include "zv_entmake.h"
#include "zv_group.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

class Groups : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
    for (int i = 0; i < 3; ++i) {
      zv_entmake_line_2p(Point3{0, double(i), 0}, Point3{10, double(i), 0}, L"0", nullptr, 0);
      acdbEntLast(line[i].w);
    }
  }
  void TearDown() override {
    arv::clock_use_real();
    EXPECT_EQ(arv::selection_sets_open(), 0);
    arv::host_end();
  }

  // A set of the given lines, in that order.
  EntityName Set(std::initializer_list<int> which) {
    EntityName ss;
    acedSSAdd(nullptr, nullptr, ss.w);
    for (int i : which) acedSSAdd(line[i].w, ss.w, ss.w);
    return ss;
  }
  // The members of a named group as line indices (-1 for others), in order.
  std::vector<int> Members(const wchar_t* name) {
    wchar_t n[ZV_NAME_LEN];
    wcscpy(n, name);
    EntityName ss;
    int32_t count = 0;
    std::vector<int> out;
    if (zv_group_find(&ss, &count, ZV_GROUP_NAMED, n, nullptr) != 0 || count == 0) return out;
    for (int32_t k = 0; k < count; ++k) {
      ads_name e;
      acedSSName(ss.w, k, e);
      int idx = -1;
      for (int i = 0; i < 3; ++i)
        if (e[0] == line[i].w[0]) idx = i;
      out.push_back(idx);
    }
    acedSSFree(ss.w);
    return out;
  }
  EntityName line[3];
};

TEST_F(Groups, CreateFindExtendAndDissolve) {
  EntityName ss = Set({2, 0});
  wchar_t name[ZV_NAME_LEN] = L"";
  ASSERT_EQ(zv_group_create(ss, L"QVW", name, L"Wapening staven"), 0);
  acedSSFree(ss.w);
  // QVW, eight digits of the date, "-", eight of the time.
  ASSERT_EQ(std::wstring(name).size(), 20u);
  EXPECT_EQ(std::wstring(name).substr(0, 3), L"QVW");
  EXPECT_EQ(name[11], L'-');
  EXPECT_EQ(zv_group_exists(name), 1);
  EXPECT_EQ(Members(name), (std::vector<int>{2, 0}));  // the order given

  // The group is selectable, as the host makes it.
  ads_name nod, gd;
  acdbNamedObjDict(nod);
  resbuf* d = acdbDictSearch(nod, L"ACAD_GROUP", 0);
  for (resbuf* rb = d; rb; rb = rb->rbnext)
    if (rb->restype == -1) ads_name_set(rb->resval.rlname, gd);
  acutRelRb(d);
  resbuf* g = acdbDictSearch(gd, name, 0);
  int32_t selectable = 0;
  zv_rb_get(g, 71, ZV_T_SHORT, &selectable, 1);
  EXPECT_EQ(selectable, 1);
  acutRelRb(g);

  // Flag 1 from a member.
  EntityName q = line[0];
  int32_t count = 0;
  wchar_t found[ZV_NAME_LEN] = L"";
  ASSERT_EQ(zv_group_find(&q, &count, ZV_GROUP_MEMBERS, found, nullptr), 0);
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(found, name);
  acedSSFree(q.w);
  // Flag 4: the first owner is the group, the second the space.
  q = line[2];
  int32_t index = 1;
  wchar_t desc[ZV_NAME_LEN] = L"";
  EXPECT_EQ(zv_group_find(&q, &index, ZV_GROUP_OWNER, found, desc), 0);
  EXPECT_STREQ(found, name);
  EXPECT_STREQ(desc, L"Wapening staven");
  index = 2;
  EXPECT_EQ(zv_group_find(&q, &index, ZV_GROUP_OWNER, found, nullptr), -1);
  index = 9;
  EXPECT_EQ(zv_group_find(&q, &index, ZV_GROUP_OWNER, found, nullptr), -4);
  // Prefixes, case-blind.
  EXPECT_EQ(zv_group_find(&q, &count, ZV_GROUP_NAME_PREFIX, found, const_cast<wchar_t*>(L"qvw")), 0);
  EXPECT_EQ(q.w[0], line[2].w[0]);  // flag 16 hands out no set
  EXPECT_EQ(zv_group_find(&q, &count, ZV_GROUP_MEMBERS_PREFIX, found, const_cast<wchar_t*>(L"NET")), -1);
  EXPECT_EQ(count, 0);

  EntityName extra = line[1];
  EXPECT_EQ(zv_group_edit(name, &extra, 1), 0);
  EXPECT_EQ(Members(name), (std::vector<int>{2, 0, 1}));
  EntityName gone = line[0];
  EXPECT_EQ(zv_group_edit(name, &gone, 0), 0);
  EXPECT_EQ(Members(name), (std::vector<int>{2, 1}));
  EXPECT_EQ(zv_group_edit(name, nullptr, 5), 0);
  EXPECT_EQ(Members(name), (std::vector<int>{2, 1}));

  EXPECT_EQ(zv_group_edit(name, nullptr, 3), 0);
  EXPECT_EQ(zv_group_exists(name), 0);
  resbuf* still = acdbEntGet(line[2].w);
  EXPECT_NE(still, nullptr);
  acutRelRb(still);
  EXPECT_EQ(zv_group_edit(name, nullptr, 3), -2);  // its members can no longer be read
  EXPECT_EQ(zv_group_edit(nullptr, nullptr, 3), ZV_ERROR);
}

TEST_F(Groups, EraseModeRemovesMembersAndGroup) {
  EntityName ss = Set({0, 1});
  wchar_t name[ZV_NAME_LEN] = L"FOUT1";
  ASSERT_EQ(zv_group_create(ss, nullptr, name, nullptr), 0);
  acedSSFree(ss.w);
  EntityName member = line[1];
  EXPECT_EQ(zv_group_edit(nullptr, &member, 2), 0);  // the group of the entity
  EXPECT_EQ(zv_group_exists(L"FOUT1"), 0);
  EntityName left;
  zv_entlast(&left);
  EXPECT_EQ(left.w[0], line[2].w[0]);  // only the line outside the group stays
  ads_name next;
  EXPECT_NE(acdbEntNext(line[2].w, next), RTNORM);
}

TEST_F(Groups, GeneratedNamesDifferWithinOneSecond) {
  EntityName ss = Set({0});
  wchar_t a[ZV_NAME_LEN] = L"", b[ZV_NAME_LEN] = L"";
  ASSERT_EQ(zv_group_create(ss, L"QVW", a, nullptr), 0);
  ASSERT_EQ(zv_group_create(ss, L"QVW", b, nullptr), 0);
  acedSSFree(ss.w);
  EXPECT_STRNE(a, b);
  EXPECT_EQ(zv_group_exists(a) + zv_group_exists(b), 2);
}

TEST_F(Groups, GivenNamesAreCutAndNeverReused) {
  EntityName ss = Set({0});
  wchar_t name[ZV_NAME_LEN] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";  // 40 characters
  ASSERT_EQ(zv_group_create(ss, nullptr, name, nullptr), 0);
  EXPECT_STREQ(name, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
  wchar_t again[ZV_NAME_LEN] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";
  EXPECT_EQ(zv_group_create(ss, nullptr, again, nullptr), 1);
  EXPECT_STREQ(again, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
  acedSSFree(ss.w);
  EXPECT_EQ(Members(name), (std::vector<int>{0}));  // the first group is untouched
}

// When every name the ten tries make is taken, no group is made under a
// taken name. The fixed clock starts at 10:00:00.000 and the tries, 100 ms
// apart, stay within the first 1.3 seconds, whose names are all taken.
TEST_F(Groups, TenTakenNamesFailCleanly) {
  EntityName ss = Set({0});
  for (int sec = 0; sec < 2; ++sec)
    for (int hh = 0; hh < (sec == 0 ? 100 : 30); ++hh) {
      wchar_t n[ZV_NAME_LEN];
      swprintf(n, ZV_NAME_LEN, L"QVW20260315-10000%d%02d", sec, hh);
      ASSERT_EQ(zv_group_create(ss, nullptr, n, nullptr), 0);
    }
  acedSSFree(ss.w);
  ASSERT_TRUE(arv::clock_use_fixed(L"2026-03-15 10:00:00.000"));
  EntityName other = Set({2});
  wchar_t name[ZV_NAME_LEN] = L"";
  EXPECT_GT(zv_group_create(other, L"QVW", name, nullptr), 0);
  acedSSFree(other.w);
  EXPECT_EQ(std::wstring(name).substr(0, 17), L"QVW20260315-10000");
  EXPECT_EQ(Members(name), (std::vector<int>{0}));  // line 2 joined no group
  EntityName q = line[2];
  int32_t count = 0;
  EXPECT_EQ(zv_group_find(&q, &count, ZV_GROUP_MEMBERS, nullptr, nullptr), -1);
}

TEST_F(Groups, QueriesOnEntitiesOutsideGroups) {
  EntityName q = line[1];
  int32_t count = 5;
  EXPECT_EQ(zv_group_find(&q, &count, ZV_GROUP_MEMBERS, nullptr, nullptr), -1);
  EXPECT_EQ(count, 0);
  wchar_t none[ZV_NAME_LEN] = L"GEENGROEP";
  EXPECT_EQ(zv_group_find(&q, &count, ZV_GROUP_NAMED, none, nullptr), -2);
  EXPECT_EQ(zv_group_exists(L""), 0);
  EXPECT_EQ(zv_group_exists(nullptr), 0);
  EXPECT_EQ(zv_group_find(&q, &count, 0, nullptr, nullptr), 1);
  // An entity that cannot be read is no success.
  EntityName bad{{12345, 678}};
  EXPECT_EQ(zv_group_find(&bad, &count, ZV_GROUP_MEMBERS, nullptr, nullptr), -5);
  int32_t index = 1;
  EXPECT_EQ(zv_group_find(&bad, &index, ZV_GROUP_OWNER, none, nullptr), -5);
}

TEST_F(Groups, EntityInTwoGroupsAndTheCache) {
  EntityName a = Set({0, 1}), b = Set({1, 2});
  wchar_t first[ZV_NAME_LEN] = L"EERSTE", second[ZV_NAME_LEN] = L"TWEEDE";
  ASSERT_EQ(zv_group_create(a, nullptr, first, nullptr), 0);
  ASSERT_EQ(zv_group_create(b, nullptr, second, nullptr), 0);
  acedSSFree(a.w);
  acedSSFree(b.w);
  EntityName q = line[1];
  int32_t count = 0;
  wchar_t found[ZV_NAME_LEN] = L"";
  ASSERT_EQ(zv_group_find(&q, &count, ZV_GROUP_MEMBERS | ZV_GROUP_CACHE_LOAD, found, nullptr), 0);
  EXPECT_STREQ(found, L"EERSTE");
  acedSSFree(q.w);
  q = line[1];
  int32_t index = 2;
  ASSERT_EQ(zv_group_find(&q, &index, ZV_GROUP_OWNER | ZV_GROUP_CACHE_DROP, found, nullptr), 0);
  EXPECT_STREQ(found, L"TWEEDE");
}

}  // namespace
