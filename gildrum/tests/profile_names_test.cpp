// Profile names and section values: normalised names, axis letters, half
// profiles, parametric names and their computed values, the family of a
// name and the conversion into drawing units.
#include <cmath>

#include "profile_fixture.h"
#include "steel/tl_profile.h"

using namespace gildrumtest;

namespace {

struct Lookup {
  int status = -1;
  ProfileProperties p{};
  float shape[3] = {-1, -1, -1};
  std::wstring name;  // the caller's buffer afterwards
};

Lookup look(const wchar_t* text) {
  Lookup l;
  wchar_t name[81];
  wcsncpy(name, text, 80);
  name[80] = L'\0';
  for (float& v : l.p.v) v = -7;  // untouched values stay -7
  tl_profile_properties(name, &l.p, l.shape, &l.status);
  l.name = name;
  return l;
}

class ProfileNames : public ProfileSession {
 protected:
  void prepare() override { install_.write("ZVALGPG.DAT", profile_file(kSmallProfiles)); }
};

TEST_F(ProfileNames, FileProfiles) {
  Lookup a = look(L"hea200");
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.name, L"HEA200");
  EXPECT_FLOAT_EQ(a.p.v[TL_H], 19);
  EXPECT_FLOAT_EQ(a.p.v[TL_AREA], 53.83f);
  EXPECT_FLOAT_EQ(a.p.v[TL_SHAPE_ID], 3);
  EXPECT_FLOAT_EQ(a.shape[0], 3);
  EXPECT_FLOAT_EQ(a.shape[1], 1);
  Lookup he = look(L"HE200A");
  ASSERT_EQ(he.status, 0);
  EXPECT_EQ(he.name, L"HE200A");
  for (int i = 0; i < TL_PROPERTY_COUNT; ++i) EXPECT_EQ(he.p.v[i], a.p.v[i]) << i;
  EXPECT_EQ(look(L"he 200 a").status, 0);
  EXPECT_EQ(look(L"HE200C").status, 1);

  // Axis letters: Y and Z swap the two axis blocks, X does not.
  Lookup x = look(L"IPE200"), xx = look(L"IPE200X"), y = look(L"IPE200Y"), z = look(L"IPE200 Z");
  ASSERT_EQ(y.status, 0);
  ASSERT_EQ(z.status, 0);
  for (int i = 0; i < TL_PROPERTY_COUNT; ++i) {
    EXPECT_EQ(xx.p.v[i], x.p.v[i]) << i;
    int from = i >= 9 && i <= 14 ? i + 6 : i >= 15 && i <= 20 ? i - 6 : i;
    EXPECT_EQ(y.p.v[i], x.p.v[from]) << i;
    EXPECT_EQ(z.p.v[i], x.p.v[from]) << i;
  }
  EXPECT_FLOAT_EQ(y.p.v[10], 142.4f);

  // A half profile: height, area, weight and perimeter halved, the rest kept.
  Lookup half = look(L"IPE200/2");
  ASSERT_EQ(half.status, 0);
  EXPECT_EQ(half.name, L"IPE200/2");
  EXPECT_EQ(std::wstring(g_tl_current.name, 8), L"IPE200/2");
  for (int i = 0; i < TL_PROPERTY_COUNT; ++i) {
    bool halved = i == TL_H || i == TL_AREA || i == TL_WEIGHT || i == TL_PERIMETER;
    EXPECT_FLOAT_EQ(half.p.v[i], halved ? x.p.v[i] / 2 : x.p.v[i]) << i;
  }
  // BALK300 alone is no parametric name: the file's record.
  Lookup balk = look(L"BALK300");
  ASSERT_EQ(balk.status, 0);
  EXPECT_FLOAT_EQ(balk.p.v[TL_AREA], 900);
  // A T section in the file takes the file's values over its name's.
  Lookup tee = look(L"T80*80*9");
  ASSERT_EQ(tee.status, 0);
  EXPECT_FLOAT_EQ(tee.p.v[TL_AREA], 13.6f);
  // An angle in the file, and one that is computed.
  EXPECT_FLOAT_EQ(look(L"H50*50*5").p.v[TL_AREA], 4.8f);
  Lookup angle = look(L"H60X40X5");
  ASSERT_EQ(angle.status, 0);
  EXPECT_FLOAT_EQ(angle.p.v[TL_AREA], (6 + 4 - 0.5f) * 0.5f);
  EXPECT_FLOAT_EQ(angle.p.v[TL_R2], 0.25f);
  EXPECT_FLOAT_EQ(angle.p.v[TL_SHAPE_ID], 1);
  EXPECT_FLOAT_EQ(angle.p.v[10], 0);
  // Unknown names leave the outputs alone.
  Lookup none = look(L"MYPROFILE");
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.p.v[0], -7);
  EXPECT_EQ(none.shape[0], -1);
  EXPECT_EQ(look(L"IPE200/2Y").status, 1);  // the half mark must end the name
}

TEST_F(ProfileNames, ParametricNames) {
  Lookup r = look(L"BALK300*200");
  ASSERT_EQ(r.status, 0);
  EXPECT_FLOAT_EQ(r.p.v[TL_H], 30);
  EXPECT_FLOAT_EQ(r.p.v[TL_B], 20);
  EXPECT_FLOAT_EQ(r.p.v[TL_AREA], 600);
  EXPECT_FLOAT_EQ(r.p.v[10], 45000);
  EXPECT_FLOAT_EQ(r.p.v[16], 20000);
  EXPECT_FLOAT_EQ(r.p.v[12], 3000);
  EXPECT_FLOAT_EQ(r.p.v[13], 30 / 4.f * 300);
  EXPECT_FLOAT_EQ(r.p.v[TL_WEIGHT], 144);
  EXPECT_FLOAT_EQ(r.p.v[TL_PERIMETER], 100);
  const float it = 8000 * 30 * (0.3333333432674408f - (1 - 400 / 10800.f) * 0.14f);
  EXPECT_NEAR(r.p.v[31], it, it * 1e-6);
  EXPECT_NEAR(r.p.v[32], 2 * it / 20, it * 1e-6);
  EXPECT_FLOAT_EQ(r.p.v[TL_SHAPE_ID], 2);
  EXPECT_FLOAT_EQ(r.p.v[9], 0);  // not computed: 0, nothing of the last lookup
  // X between the numbers, axis letters, kinds of rectangle.
  Lookup rx = look(L"balk300x200"), ry = look(L"BALK300*200Y"), hb = look(L"H*B300*200"),
         bh = look(L"B*H200*300");
  for (int i = 0; i < TL_PROPERTY_COUNT; ++i) {
    EXPECT_EQ(rx.p.v[i], r.p.v[i]) << i;
    EXPECT_EQ(ry.p.v[i], r.p.v[i]) << i;  // BALK sets the axis back to X
    EXPECT_EQ(hb.p.v[i], r.p.v[i]) << i;
    EXPECT_EQ(bh.p.v[i], r.p.v[i]) << i;
  }
  Lookup strip = look(L"STRIP200*10"), stripY = look(L"STRIP200*10Y");
  ASSERT_EQ(strip.status, 0);
  EXPECT_FLOAT_EQ(strip.p.v[TL_B], 20);
  EXPECT_FLOAT_EQ(strip.p.v[TL_H], 1);
  EXPECT_FLOAT_EQ(strip.p.v[TL_SHAPE_ID], 1);
  EXPECT_EQ(stripY.p.v[10], strip.p.v[16]);  // STRIP keeps Y
  EXPECT_EQ(stripY.p.v[16], strip.p.v[10]);

  // A solid bar and tubes.
  Lookup rond = look(L"ROND20");
  ASSERT_EQ(rond.status, 0);
  const float pi = 3.1415927f;
  EXPECT_FLOAT_EQ(rond.p.v[TL_AREA], pi);
  EXPECT_FLOAT_EQ(rond.p.v[10], 16 * pi / 64);
  EXPECT_FLOAT_EQ(rond.p.v[31], 2 * 16 * pi / 64);
  EXPECT_FLOAT_EQ(rond.p.v[TL_H], 2);
  EXPECT_FLOAT_EQ(rond.p.v[TL_SHAPE_ID], 1);
  Lookup solid = look(L"B60*0");
  ASSERT_EQ(solid.status, 0);
  EXPECT_FLOAT_EQ(solid.p.v[TL_AREA], 36 * pi / 4);
  EXPECT_EQ(look(L"B60*-1").status, 1);
  EXPECT_EQ(look(L"B60*31").status, 1);
  Lookup tube = look(L"B60*5");
  EXPECT_FLOAT_EQ(tube.p.v[TL_AREA], (36 - 25) * pi / 4);

  // Boxes: radii from the wall or from the name.
  Lookup box = look(L"K120*80*6");
  ASSERT_EQ(box.status, 0);
  EXPECT_FLOAT_EQ(box.p.v[TL_R2], 0.9f);
  EXPECT_FLOAT_EQ(box.p.v[TL_R3], 1.5f);
  EXPECT_FLOAT_EQ(box.p.v[TL_PERIMETER], 2 * (12 + 8) - 1.7168145f * 1.5f);
  Lookup boxr = look(L"K120*80*6*20*10");
  EXPECT_FLOAT_EQ(boxr.p.v[TL_R2], 1);
  EXPECT_FLOAT_EQ(boxr.p.v[TL_R3], 2);
  EXPECT_EQ(look(L"K100*100*60").status, 1);
  EXPECT_EQ(look(L"K100*100").status, 1);  // too few numbers: a file name, not there
  EXPECT_EQ(look(L"BALK300*0").status, 1);
  EXPECT_EQ(look(L"BALK300**200").status, 1);
}

// Without a data file, computed names are found but have no shape.
class NoProfileFile : public ProfileSession {};

TEST_F(NoProfileFile, ComputedNamesWithoutShape) {
  Lookup r = look(L"BALK300*200");
  EXPECT_EQ(r.status, 2);
  EXPECT_FLOAT_EQ(r.p.v[TL_AREA], 600);
  EXPECT_EQ(r.shape[0], -1);
  EXPECT_EQ(look(L"HEA200").status, 1);
  wchar_t name[] = L"hea200";
  EXPECT_EQ(tl_profile_exists(name), 1);
  EXPECT_EQ(std::wstring(name), L"HEA200");
}

TEST(ProfileFamily, FirstCharacters) {
  struct Case {
    const wchar_t* name;
    int family;
  };
  const Case cases[] = {{L"HEA200", 6},  {L"HE200A", 6},  {L"he200b", 7},  {L"HE200M", 8},
                        {L"HEB200", 7},  {L"HEM300", 8},  {L"H100*100*10", 10}, {L"B60*5", 11},
                        {L"MYPROFILE", 0}, {L"BALK300*200", 1}, {L"B*H200*300", 2}, {L"INP200", 3},
                        {L"IPE200/2", 4}, {L"UNP200", 5}, {L"T80*80*9", 9}, {L"K120*80*6", 12},
                        {L"H*B300*200", 13}, {L"ROND20", 14}, {L"STRIP200*10", 15}, {L"ipe200", 0},
                        {L"", 0}};
  for (const Case& c : cases) EXPECT_EQ(tl_profile_family(c.name), c.family) << c.name;
  EXPECT_EQ(tl_profile_family(nullptr), 0);
}

TEST(ProfileUnits, CodesBothWays) {
  ProfileProperties base{};
  for (int i = 0; i < TL_PROPERTY_COUNT; ++i) base.v[i] = 2;
  struct Case {
    int code;
    double length, weight, v33;
  };
  // Length factor, and the factors of value 29 (kg/m) and value 33.
  const Case cases[] = {
      {1, 10, 1e-5, 1e-6},  {4, 10, 1e-2, 1e-3},    {7, 10, 1e-2, 1e-3},  {2, 1, 1e-4, 1e-4},
      {5, 1, 1e-1, 1e-1},   {3, 0.01, 1e-2, 1},     {6, 0.01, 10, 1000},  {0, 1, 1, 1},
      {-1, 0.1, 1e5, 1e6},  {-4, 0.1, 1e2, 1e3},    {-2, 1, 1e4, 1e4},    {-3, 100, 1e2, 1},
      {-6, 100, 1e-1, 1e-3}};
  for (const Case& c : cases) {
    ProfileProperties p = base;
    tl_scale_properties(&p, c.code);
    EXPECT_FLOAT_EQ(p.v[TL_H], float(2 * c.length)) << c.code;
    EXPECT_FLOAT_EQ(p.v[TL_AREA], float(2 * c.length * c.length)) << c.code;
    EXPECT_FLOAT_EQ(p.v[10], float(2 * std::pow(c.length, 4))) << c.code;
    EXPECT_FLOAT_EQ(p.v[12], float(2 * std::pow(c.length, 3))) << c.code;
    EXPECT_FLOAT_EQ(p.v[28], 2) << c.code;
    EXPECT_FLOAT_EQ(p.v[TL_SHAPE_ID], 2) << c.code;
    EXPECT_FLOAT_EQ(p.v[TL_WEIGHT], float(2 * c.weight)) << c.code;
    EXPECT_FLOAT_EQ(p.v[33], float(2 * c.v33)) << c.code;
  }
  // Millimetres and back.
  ProfileProperties p = base;
  tl_scale_properties(&p, 1);
  tl_scale_properties(&p, -1);
  for (int i = 0; i < TL_PROPERTY_COUNT; ++i) EXPECT_FLOAT_EQ(p.v[i], 2) << i;
}

// The box's radii in millimetres, as the outline reads them.
TEST_F(ProfileNames, BoxRadiiInMillimetres) {
  Lookup box = look(L"K120*80*6");
  tl_scale_properties(&box.p, 1);
  EXPECT_FLOAT_EQ(box.p.v[TL_R2], 9);
  EXPECT_FLOAT_EQ(box.p.v[TL_R3], 15);
  EXPECT_FLOAT_EQ(box.p.v[TL_H], 120);
}

}  // namespace
