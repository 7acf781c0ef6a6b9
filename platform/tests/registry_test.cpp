// Tests of the registry: the Reg*W calls with Windows results, case-blind
// names, handle checks, and the round trip through the text file.
#include "win32/registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { arv::registry_clear(); }
  void TearDown() override { arv::registry_clear(); }

  HKEY create(HKEY hive, const wchar_t* path) {
    HKEY k = nullptr;
    EXPECT_EQ(RegCreateKeyExW(hive, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_SUCCESS);
    return k;
  }
  static LONG setText(HKEY k, const wchar_t* name, const wchar_t* text) {
    return RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
  }
  static std::wstring getText(HKEY k, const wchar_t* name) {
    wchar_t buf[64] = L"?";
    DWORD size = 64 * 2, type = 0;  // Windows bytes: two per character
    if (RegQueryValueExW(k, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) != ERROR_SUCCESS) return L"<none>";
    return buf;
  }
};

TEST_F(RegistryTest, KeysAndValuesAreCaseBlindAndKeepTheirFirstSpelling) {
  DWORD disp = 0;
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Morvane\\Bewex\\Algemeen", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &k, &disp), ERROR_SUCCESS);
  EXPECT_EQ(disp, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  EXPECT_EQ(setText(k, L"Schaal", L"12.500000"), ERROR_SUCCESS);
  EXPECT_EQ(setText(k, L"SCHAAL", L"20"), ERROR_SUCCESS);  // the same value
  RegCloseKey(k);

  HKEY again = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"software\\MORVANE\\bewex\\ALGEMEEN", 0, nullptr, 0, KEY_READ,
                            nullptr, &again, &disp), ERROR_SUCCESS);
  EXPECT_EQ(disp, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  EXPECT_EQ(getText(again, L"schaal"), L"20");
  wchar_t name[16];
  DWORD nameLen = 16;
  ASSERT_EQ(RegEnumValueW(again, 0, name, &nameLen, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, L"Schaal");
  EXPECT_EQ(nameLen, 6u);
  EXPECT_EQ(RegEnumValueW(again, 1, name, &nameLen, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  RegCloseKey(again);

  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Morvane", 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(k, nullptr);
}

TEST_F(RegistryTest, StringSizesAreWindowsBytesAndShortBuffersGetMoreData) {
  HKEY k = create(HKEY_CURRENT_USER, L"S\\T");
  ASSERT_EQ(setText(k, L"V", L"abcdef"), ERROR_SUCCESS);  // size given with sizeof(wchar_t)
  DWORD type = 0, size = 0;
  ASSERT_EQ(RegQueryValueExW(k, L"V", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, 14u);  // (6 + 1) * 2, as on Windows

  wchar_t buf[8] = {L'x', L'x', L'x', L'x', L'x', L'x', L'x', L'x'};
  size = 6 * 2;  // room for 6 characters: no room for the terminator
  EXPECT_EQ(RegQueryValueExW(k, L"V", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(buf, 7), L"abcdefx");  // nothing written past the room given
  size = 5 * 2;
  EXPECT_EQ(RegQueryValueExW(k, L"V", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 14u);
  size = 14;  // the size reported is enough
  EXPECT_EQ(RegQueryValueExW(k, L"V", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size), ERROR_SUCCESS);
  EXPECT_STREQ(buf, L"abcdef");

  // a text set with a Windows byte count is read to its terminator; a count
  // shorter than the text cuts it
  const wchar_t* t = L"tekst";
  ASSERT_EQ(RegSetValueExW(k, L"W", 0, REG_SZ, reinterpret_cast<const BYTE*>(t), 12), ERROR_SUCCESS);
  EXPECT_EQ(getText(k, L"W"), L"tekst");
  ASSERT_EQ(RegSetValueExW(k, L"W", 0, REG_SZ, reinterpret_cast<const BYTE*>(t), 6), ERROR_SUCCESS);
  EXPECT_EQ(getText(k, L"W"), L"tek");
  EXPECT_EQ(getText(k, L"missing"), L"<none>");

  DWORD d = 10;
  ASSERT_EQ(RegSetValueExW(k, L"N", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&d), 4), ERROR_SUCCESS);
  DWORD back = 0;
  size = 4;
  ASSERT_EQ(RegQueryValueExW(k, L"N", nullptr, &type, reinterpret_cast<BYTE*>(&back), &size), ERROR_SUCCESS);
  EXPECT_EQ(back, 10u);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));

  DWORD values = 0, maxName = 0, maxData = 0;
  ASSERT_EQ(RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, &maxName, &maxData,
                             nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(values, 3u);
  EXPECT_EQ(maxName, 1u);
  EXPECT_EQ(maxData, 14u);
  RegCloseKey(k);
}

TEST_F(RegistryTest, EnumerationDeletionAndHandles) {
  HKEY store = create(HKEY_CURRENT_USER, L"SOFTWARE\\Morvane\\X");
  for (const wchar_t* s : {L"beta", L"Alfa", L"gamma"}) RegCloseKey(create(store, s));
  wchar_t name[8];
  std::wstring order;
  for (DWORD i = 0;; ++i) {
    DWORD len = 8;
    LONG rc = RegEnumKeyExW(store, i, name, &len, nullptr, nullptr, nullptr, nullptr);
    if (rc != ERROR_SUCCESS) {
      EXPECT_EQ(rc, ERROR_NO_MORE_ITEMS);
      break;
    }
    order += std::wstring(name) + L"|";
  }
  EXPECT_EQ(order, L"Alfa|beta|gamma|");  // by name, case-blind
  DWORD len = 4;
  EXPECT_EQ(RegEnumKeyExW(store, 2, name, &len, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  HKEY beta = create(store, L"beta");
  ASSERT_EQ(setText(beta, L"a", L"1"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(beta, L"A"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(beta, L"A"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"SOFTWARE\\Morvane"), ERROR_ACCESS_DENIED);  // has subkeys
  EXPECT_EQ(RegDeleteKeyW(store, L"BETA"), ERROR_SUCCESS);
  EXPECT_EQ(setText(beta, L"b", L"2"), ERROR_KEY_DELETED);  // the open handle outlives its key safely
  EXPECT_EQ(RegCloseKey(beta), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(beta), ERROR_INVALID_HANDLE);
  DWORD subKeys = 0;
  RegQueryInfoKeyW(store, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr);
  EXPECT_EQ(subKeys, 2u);

  HKEY ro = nullptr;
  ASSERT_EQ(RegOpenKeyExW(store, L"alfa", 0, KEY_READ, &ro), ERROR_SUCCESS);
  EXPECT_EQ(setText(ro, L"x", L"y"), ERROR_ACCESS_DENIED);
  RegCloseKey(ro);
  RegCloseKey(store);
}

TEST_F(RegistryTest, TextFileRoundTrip) {
  char tmpl[] = "/tmp/arv_reg_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::string file = std::string(tmpl) + "/registry.reg";

  HKEY k = create(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Morvane\\Sectie \u00E9");
  setText(k, L"Tekst", L"met \"quotes\", \\ en\nregel \u20AC");
  setText(k, nullptr, L"standaard");
  DWORD d = 0xA;
  RegSetValueExW(k, L"N", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&d), 4);
  const BYTE bin[] = {0x01, 0x02, 0xFF};
  RegSetValueExW(k, L"B", 0, REG_BINARY, bin, 3);
  const wchar_t multi[] = L"een\0twee\0";
  RegSetValueExW(k, L"M", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof multi);
  RegCloseKey(k);
  RegCloseKey(create(HKEY_CURRENT_USER, L"Leeg"));
  HKEY vol = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, L"Vluchtig", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &vol,
                  nullptr);
  RegCloseKey(vol);

  ASSERT_TRUE(arv::registry_save(file));
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Morvane\\Sectie \xC3\xA9]"), std::string::npos);
  EXPECT_NE(text.find("\"N\"=dword:0000000a"), std::string::npos);
  EXPECT_NE(text.find("\"B\"=hex:01,02,ff"), std::string::npos);
  EXPECT_NE(text.find("\"Tekst\"=\"met \\\"quotes\\\", \\\\ en\\nregel \xE2\x82\xAC\""), std::string::npos);
  EXPECT_EQ(text.find("Vluchtig"), std::string::npos);

  arv::registry_clear();
  ASSERT_TRUE(arv::registry_load(file));
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"software\\morvane\\SECTIE \u00C9", 0, KEY_READ, &k), ERROR_SUCCESS);
  EXPECT_EQ(getText(k, L"tekst"), L"met \"quotes\", \\ en\nregel \u20AC");
  EXPECT_EQ(getText(k, L""), L"standaard");
  DWORD type = 0, size = sizeof d;
  d = 0;
  ASSERT_EQ(RegQueryValueExW(k, L"N", nullptr, &type, reinterpret_cast<BYTE*>(&d), &size), ERROR_SUCCESS);
  EXPECT_EQ(d, 0xAu);
  BYTE b[8];
  size = sizeof b;
  ASSERT_EQ(RegQueryValueExW(k, L"B", nullptr, &type, b, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(std::memcmp(b, bin, 3), 0);
  wchar_t m[16];
  size = 16 * 2;
  ASSERT_EQ(RegQueryValueExW(k, L"M", nullptr, &type, reinterpret_cast<BYTE*>(m), &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 20u);  // ten characters with the list's end
  EXPECT_EQ(std::wmemcmp(m, multi, sizeof multi / sizeof(wchar_t)), 0);
  RegCloseKey(k);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"leeg", 0, KEY_READ, &k), ERROR_SUCCESS);  // empty keys survive
  RegCloseKey(k);

  // a malformed file changes nothing and names its line
  std::ofstream(file, std::ios::binary) << "[HKEY_CURRENT_USER\\A]\n\"x\"=\"ok\"\n\"y\"=dword:zz\n";
  std::wstring error;
  EXPECT_FALSE(arv::registry_load(file, &error));
  EXPECT_NE(error.find(L":3:"), std::wstring::npos);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"A", 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Leeg", 0, KEY_READ, &k), ERROR_SUCCESS);
  RegCloseKey(k);

  // a missing file is an empty registry
  EXPECT_TRUE(arv::registry_load(std::string(tmpl) + "/none.reg"));
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Leeg", 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
  // a multi-string keeps every element after an empty one, through a load and a save
  std::ofstream(file, std::ios::binary) << "[HKEY_CURRENT_USER\\A]\n\"m\"=multi:\"x\",\"\",\"y\"\n";
  ASSERT_TRUE(arv::registry_load(file));
  ASSERT_TRUE(arv::registry_save(file));
  arv::registry_clear();
  ASSERT_TRUE(arv::registry_load(file));
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"A", 0, KEY_READ, &k), ERROR_SUCCESS);
  size = 16 * 2;
  ASSERT_EQ(RegQueryValueExW(k, L"m", nullptr, &type, reinterpret_cast<BYTE*>(m), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(m, size / 2), std::wstring(L"x\0\0y\0\0", 6));
  RegCloseKey(k);
  {
    std::ifstream again(file, std::ios::binary);
    std::string saved((std::istreambuf_iterator<char>(again)), {});
    EXPECT_NE(saved.find("\"m\"=multi:\"x\",\"\",\"y\"\n"), std::string::npos) << saved;
  }

  // keys nest 512 levels at most; a deeper file is refused with its line, not
  // walked until the stack runs out
  auto nested = [](int levels) {
    std::string path = "HKEY_CURRENT_USER";
    for (int i = 0; i < levels; ++i) path += "\\k";
    return "\n[" + path + "]\n\"x\"=\"y\"\n";
  };
  std::ofstream(file, std::ios::binary) << nested(512);
  EXPECT_TRUE(arv::registry_load(file));
  ASSERT_TRUE(arv::registry_save(file));
  std::ofstream(file, std::ios::binary) << nested(30000);
  EXPECT_FALSE(arv::registry_load(file, &error));
  EXPECT_NE(error.find(L":2: key name longer than 255 characters, or keys nested deeper than 512 levels"),
            std::wstring::npos);
  fs::remove_all(tmpl);
}

}  // namespace
