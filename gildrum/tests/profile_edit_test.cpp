// The editor of the profile data file on fixture files: adding a user
// profile's record in the first free slot, refusals (taken, computed, no
// free slot, a record too long, no file), and the delete that leaves the
// file as it was before the add.
#include <string>

#include "profile_fixture.h"
#include "steel/tl_dat_edit.h"

using namespace gildrumtest;

namespace {

const wchar_t kFolder[] = L"D:\\";

class ProfileEdit : public ProfileSession {
 protected:
  void prepare() override { install(profile_file(kSmallProfiles)); }
  std::string file() const { return install_.read("ZVALGPG.DAT"); }
  static UserProfileEntry entry(const wchar_t* name, float h, float b) {
    UserProfileEntry e{};
    wcsncpy(e.name, name, TL_ENTRY_NAME);
    e.values[TL_H] = h;
    e.values[TL_B] = b;
    e.values[TL_AREA] = 0.5f;
    e.values[TL_WEIGHT] = 10;
    e.shapeId = 7;  // stored as 1
    return e;
  }
  static std::string record(const std::string& bytes, int64_t r) { return bytes.substr(size_t(r) * 200, 200); }
};

TEST_F(ProfileEdit, AddFindDeleteLeavesTheFileAsItWas) {
  const std::string before = file();
  ProfileDatHeader h{};
  ASSERT_EQ(tl_dat_header_of_folder(kFolder, &h), 0);
  UserProfileEntry e = entry(L"$PL1", 5, 10);
  ASSERT_EQ(tl_dat_add_profile(kFolder, &e), 0);
  // The first free slot of block 1 is the one after the six profiles.
  EXPECT_EQ(e.recordNumber, h.dataBase + 7);
  std::string after = file();
  std::string rec = record(after, e.recordNumber);
  std::string expected = "$PL1            5 10 0 0 0 0 0 0 .5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 10 0 0 0 0 1 ##  ";
  EXPECT_EQ(rec.substr(0, expected.size()), expected);
  EXPECT_EQ(rec[expected.size()], '\0');
  ProfileDatHeader h2{};
  ASSERT_EQ(tl_dat_header_of_folder(kFolder, &h2), 0);
  EXPECT_EQ(h2.profileCount, h.profileCount + 1);

  // The reader finds it like any other profile.
  wchar_t name[81] = L"$pl1";
  ProfileProperties p{};
  int status = -1;
  tl_profile_properties(name, &p, nullptr, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(p.v[TL_H], 5);
  EXPECT_EQ(p.v[TL_B], 10);
  EXPECT_EQ(p.v[TL_WEIGHT], 10);

  EXPECT_EQ(tl_dat_delete_profile(kFolder, L"$PL1"), 0);
  EXPECT_EQ(file(), before);
  EXPECT_EQ(tl_dat_delete_profile(kFolder, L"$PL1"), 2);
  wcscpy(name, L"$PL1");
  EXPECT_NE(tl_profile_exists(name), 0);
}

// A cleared record inside the file stays as a blank record with its slot
// free, and the next add takes that slot again.
TEST_F(ProfileEdit, DeleteInsideTheFileBlanksTheRecord) {
  UserProfileEntry a = entry(L"$A1", 1, 1), b = entry(L"$B1", 2, 2);
  ASSERT_EQ(tl_dat_add_profile(kFolder, &a), 0);
  ASSERT_EQ(tl_dat_add_profile(kFolder, &b), 0);
  EXPECT_EQ(b.recordNumber, a.recordNumber + 1);
  ASSERT_EQ(tl_dat_delete_profile(kFolder, L"$A1"), 0);
  std::string blank = std::string(16, ' ');
  for (int i = 0; i < 34; ++i) blank += "0 ";
  blank += "1 ##  ";
  EXPECT_EQ(record(file(), a.recordNumber).substr(0, blank.size() + 1), blank + '\0');
  UserProfileEntry c = entry(L"$C1", 3, 3);
  ASSERT_EQ(tl_dat_add_profile(kFolder, &c), 0);
  EXPECT_EQ(c.recordNumber, a.recordNumber);
}

TEST_F(ProfileEdit, RefusalsWriteNothing) {
  const std::string before = file();
  struct Case {
    const wchar_t* name;
    float h;
    int result;
  } cases[] = {
      {L"HEA200", 5, 2},       // in the file
      {L"hea200", 5, 2},       // upper-cased first
      {L"BALK100*50", 5, 2},   // computed names are always taken
      {L"$LONG", -1.23456e-30f, 4},  // 34 long numbers do not fit
  };
  for (const Case& c : cases) {
    UserProfileEntry e = entry(c.name, c.h, c.h);
    if (c.result == 4)
      for (float& v : e.values) v = c.h;
    EXPECT_EQ(tl_dat_add_profile(kFolder, &e), c.result) << std::string(c.name, c.name + wcslen(c.name));
    EXPECT_EQ(file(), before);
  }
  UserProfileEntry e = entry(L"$PL1", 5, 10);
  EXPECT_EQ(tl_dat_add_profile(L"D:\\elders", &e), 1);
  EXPECT_EQ(tl_dat_delete_profile(kFolder, L"BALK100*50"), 2);
  EXPECT_EQ(tl_dat_delete_profile(kFolder, L"XYZ9"), 2);
  EXPECT_EQ(file(), before);
}

TEST_F(ProfileEdit, NoFreeSlot) {
  std::string source = "INDEX 1\nSTRIP 1\nRECT 2\nSHAPE 1 ALGEMEEN 1 0 0 0 0\nSHAPE 2 RECHTHOEK 1 1 1 0 0\n";
  for (int i = 0; i < 200; ++i) source += "PROFILE P" + std::to_string(i) + " h=1 b=1 id=1\n";
  install(profile_file(source));
  const std::string before = file();
  UserProfileEntry e = entry(L"$PL1", 5, 10);
  EXPECT_EQ(tl_dat_add_profile(kFolder, &e), 3);
  EXPECT_EQ(file(), before);
}

TEST_F(ProfileEdit, LookupRules) {
  UserProfileEntry e{};
  ProfileShapeOut s{};
  struct Case {
    const wchar_t* name;
    int result;
    wchar_t axis;
  } cases[] = {
      {L"HEA200", 0, L'X'}, {L"HEA200Z", 0, L'Z'}, {L"HEA200Y", 1, L'X'},
      {L"HE200A", 0, L'X'}, {L"XYZ9", 1, L'X'},    {L"BALK300*200", 0, L'X'},
      {L"", 3, L'\0'},       {L"                      ", 3, L'\0'},
  };
  for (const Case& c : cases) {
    wchar_t name[40];
    wcscpy(name, c.name);
    EXPECT_EQ(tl_dat_compute_record(kFolder, name, &e, &s), c.result) << int(wcslen(c.name));
    if (c.result == 0) {
      EXPECT_EQ(e.axis, c.axis);
    }
  }
  wchar_t name[40] = L"hea200";
  ASSERT_EQ(tl_dat_compute_record(kFolder, name, &e, &s), 0);
  EXPECT_EQ(std::wstring(name), L"HEA200");
  EXPECT_FLOAT_EQ(e.values[TL_H], 19);
  EXPECT_EQ(e.shapeId, 3);
  EXPECT_EQ(std::wstring(s.name), L"I-PROFIEL");
  EXPECT_EQ(e.relativeIndex, e.recordNumber - [] {
    ProfileDatHeader h{};
    tl_dat_header_of_folder(kFolder, &h);
    return h.dataBase;
  }());
}

}  // namespace
