// Tests of the INI store in registry mode: sections as subkeys, items as
// REG_SZ values, read and written at once, with keys and values of any
// length.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "win32/registry.h"
#include "fixtures/guarded.h"
#include "zv_ini.h"
#include "zv_ini_reg.h"

namespace {

const wchar_t* kStore = L"SOFTWARE\\Morvane\\Arvelon\\Test";

class IniRegistry : public ::testing::Test {
 protected:
  wchar_t h[ZV_INI_HANDLE_LEN];
  void SetUp() override {
    arv::registry_clear();
    ASSERT_EQ(zv_init_ini(kStore, h, 0, 1, 2), 0);  // HKEY_CURRENT_USER
    EXPECT_STREQ(h, L"Test");
  }
  void TearDown() override {
    zv_save_all_ini(3);
    arv::registry_clear();
  }
  // The raw REG_SZ text under store\section, or "<missing>".
  std::wstring raw(const std::wstring& section, const wchar_t* name) {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, (std::wstring(kStore) + L"\\" + section).c_str(), 0,
                      KEY_READ, &key) != ERROR_SUCCESS)
      return L"<missing>";
    std::vector<wchar_t> buf(4096, L'\0');
    DWORD size = 4096;
    LONG rc = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buf.data()),
                               &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? std::wstring(buf.data()) : L"<missing>";
  }
};

TEST_F(IniRegistry, TypedValuesGoStraightToTheRegistry) {
  double d = 12.5, p3[3] = {1, 2, 3};
  ASSERT_EQ(zv_set_ini(h, L"Algemeen", L"Dekking", ZV_T_REAL, &d), 0);
  ASSERT_EQ(zv_set_ini(h, L"Algemeen", L"Punt", ZV_T_POINT3, p3), 0);
  EXPECT_EQ(raw(L"Algemeen", L"Dekking"), L"12.500000");
  d = 0;
  double q[3] = {0, 0, 0};
  ASSERT_EQ(zv_get_ini(h, L"algemeen", L"dekking", ZV_T_REAL, &d), 0);
  EXPECT_EQ(d, 12.5);
  ASSERT_EQ(zv_get_ini(h, L"Algemeen", L"Punt", ZV_T_POINT3, q), 0);
  EXPECT_EQ(q[0] + q[1] * 10 + q[2] * 100, 321.0);
  double keep = 7;
  EXPECT_EQ(zv_get_ini(h, L"Algemeen", L"Nergens", ZV_T_REAL, &keep), 0);  // storage untouched
  EXPECT_EQ(keep, 7.0);
  EXPECT_EQ(zv_get_ini(h, L"Geen", L"x", ZV_T_REAL, &keep), 1);
}

TEST_F(IniRegistry, NothingIsWrittenPastAGuardedField) {
  ASSERT_EQ(zv_set_ini(h, L"Algemeen", L"Naam", ZV_T_STRING, L"abcdefghij"), 0);
  GuardedText a, b;
  EXPECT_EQ(zv_reg_get_ini(h, L"Algemeen", L"Naam", ZV_T_STRING, a.field), 0);
  EXPECT_STREQ(a.field, L"abcd");
  EXPECT_TRUE(a.intact());
  EXPECT_EQ(zv_reg_get_ini_string(h, L"Algemeen", L"naam", b.field), 0);
  EXPECT_STREQ(b.field, L"abcd");
  EXPECT_TRUE(b.intact());
}

TEST_F(IniRegistry, LongSectionNamesAndLongValuesWork) {
  std::wstring section(150, L's');
  std::wstring value(600, L'v');
  ASSERT_EQ(zv_set_ini(h, section.c_str(), L"lang", ZV_T_STRING, value.c_str()), 0);
  std::vector<wchar_t> out(1000, L'\0');
  ASSERT_EQ(zv_get_ini(h, section.c_str(), L"lang", ZV_T_STRING, out.data(), out.size()), 0);
  EXPECT_EQ(std::wstring(out.data()), value);
  wchar_t small[20] = L"";
  ASSERT_EQ(zv_get_ini(h, section.c_str(), L"lang", ZV_T_STRING, small), 0);
  EXPECT_EQ(wcslen(small), 19u);
}

TEST_F(IniRegistry, DeletingTheLastItemRemovesTheSubkey) {
  ASSERT_EQ(zv_set_ini(h, L"S", L"a", ZV_T_STRING, L"1"), 0);
  ASSERT_EQ(zv_set_ini(h, L"S", L"b", ZV_T_STRING, L"2"), 0);
  EXPECT_EQ(zv_del_ini(h, L"S", L"a"), 0);
  EXPECT_EQ(raw(L"S", L"b"), L"2");
  EXPECT_EQ(zv_del_ini(h, L"S", L"b"), 0);
  HKEY key;
  EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, (std::wstring(kStore) + L"\\S").c_str(), 0,
                          KEY_READ, &key),
            ERROR_SUCCESS);
}

TEST_F(IniRegistry, ListingsOfSectionsAndItems) {
  for (const wchar_t* s : {L"Een", L"Twee", L"Drie"}) zv_set_ini(h, s, L"x", ZV_T_STRING, s);
  wchar_t** names;
  int count = 0;
  ASSERT_EQ(zv_get_ini_rubrieken(h, &names, &count, nullptr), 0);
  EXPECT_EQ(count, 3);
  for (int i = 0; i < count; ++i) free(names[i]);
  free(names);
  wchar_t* block;
  ASSERT_EQ(zv_get_ini_rubrieken_block(h, &block, &count, nullptr), 0);
  EXPECT_EQ(count, 3);
  free(block);
  wchar_t** values;
  ASSERT_EQ(zv_get_ini_rubriek(h, L"twee", &names, &values, &count, 0), 0);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(values[0], L"Twee");
  free(names[0]);
  free(values[0]);
  free(names);
  free(values);
  wchar_t sec[ZV_NAME_LEN] = L"DRIE";
  EXPECT_EQ(zv_get_ini_rubriek_name(h, sec), 0);
  EXPECT_STREQ(sec, L"Drie");
}

TEST_F(IniRegistry, RenameMovesValuesUnlessTheTargetExists) {
  zv_set_ini(h, L"Oud", L"a", ZV_T_STRING, L"1");
  zv_set_ini(h, L"Bezet", L"b", ZV_T_STRING, L"2");
  EXPECT_EQ(zv_rename_ini_rubriek(h, L"Oud", L"Bezet"), 1);
  EXPECT_EQ(raw(L"Oud", L"a"), L"1");
  EXPECT_EQ(zv_rename_ini_rubriek(h, L"Oud", L"Nieuw"), 0);
  EXPECT_EQ(raw(L"Nieuw", L"a"), L"1");
  EXPECT_EQ(raw(L"Oud", L"a"), L"<missing>");
}

TEST_F(IniRegistry, WritingWritesNothingAndFreesByMode) {
  EXPECT_EQ(zv_write_ini(h, 1), 0);
  EXPECT_EQ(zv_ini_is_open(h), 1);
  EXPECT_EQ(zv_write_ini(h, 0), 0);
  EXPECT_EQ(zv_ini_is_open(h), 0);
}

}  // namespace
