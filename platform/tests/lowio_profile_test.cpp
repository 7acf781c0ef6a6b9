// Tests of the low-level file calls (_wstat, _wctime, binary file handles),
// the private-profile section calls and Beep, each with Windows' results.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/codec.h"
#include "drive_fixture.h"
#include "platform/paths.h"
#include "platform/session.h"
#include "win32/crt.h"
#include "win32/lowio.h"
#include "win32/profile.h"
#include "win32/winuser.h"

namespace fs = std::filesystem;

namespace {

using LowIoTest = DriveRootTest;

// The strings of a double-null list.
std::vector<std::wstring> listOf(const wchar_t* buf) {
  std::vector<std::wstring> out;
  for (const wchar_t* p = buf; *p; p += std::wcslen(p) + 1) out.emplace_back(p);
  return out;
}

TEST_F(LowIoTest, BinaryHandlesReadWriteSeekAsWindows) {
  int fd = _wsopen(L"c:\\data\\Prof.DAT", _O_RDWR | _O_CREAT | _O_BINARY, _SH_DENYNO, _S_IREAD | _S_IWRITE);
  ASSERT_GE(fd, 0);
  // Binary: a line feed stays one byte, no CR is added.
  EXPECT_EQ(_write(fd, "HEA100\n\x80", 8), 8);
  EXPECT_EQ(_lseek(fd, 200, SEEK_SET), 200);
  EXPECT_EQ(_write(fd, "R1", 2), 2);
  EXPECT_EQ(_lseek(fd, 0, SEEK_END), 202);
  EXPECT_EQ(_lseek(fd, -2, SEEK_CUR), 200);
  char buf[16] = {};
  EXPECT_EQ(_read(fd, buf, sizeof buf), 2);
  EXPECT_EQ(std::string(buf, 2), "R1");
  EXPECT_EQ(_read(fd, buf, sizeof buf), 0);  // the end
  EXPECT_EQ(_lseek(fd, -1, SEEK_SET), -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(_lseek(fd, 0, 7), -1);
  EXPECT_EQ(_close(fd), 0);
  std::string bytes = bytesOf("c/Data/Prof.DAT");
  ASSERT_EQ(bytes.size(), 202u);
  EXPECT_EQ(bytes.substr(0, 8), "HEA100\n\x80");
  EXPECT_EQ(bytes[100], '\0');  // the gap reads as zeros

  // Case-blind name; read-only handle refuses writes, write-only refuses reads.
  fd = _wsopen(L"C:\\DATA\\prof.dat", _O_RDONLY | _O_BINARY, _SH_DENYNO);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(_write(fd, "x", 1), -1);
  EXPECT_EQ(errno, EBADF);
  EXPECT_EQ(_read(fd, buf, 6), 6);
  EXPECT_EQ(std::string(buf, 6), "HEA100");
  EXPECT_EQ(_close(fd), 0);
  EXPECT_EQ(_close(fd), -1);  // closed handles are unknown
  EXPECT_EQ(errno, EBADF);
  EXPECT_EQ(_read(0, buf, 1), -1);  // a handle this runtime did not open
  EXPECT_EQ(errno, EBADF);
}

TEST_F(LowIoTest, OpenFailuresGiveWindowsErrnos) {
  struct Row {
    const wchar_t* path;
    int oflag;
    int shflag;
    int err;
  } rows[] = {
      {L"C:\\Data\\missing.dat", _O_RDONLY | _O_BINARY, _SH_DENYNO, ENOENT},
      {L"C:\\Data\\x.dat", _O_RDONLY, _SH_DENYNO, EINVAL},                // text mode is not provided
      {L"C:\\Data\\x.dat", _O_RDONLY | _O_BINARY, 0, EINVAL},             // no share flag
      {L"C:\\Data", _O_RDONLY | _O_BINARY, _SH_DENYNO, EACCES},           // a folder
      {L"C:\\Data\\ro.dat", _O_RDWR | _O_BINARY, _SH_DENYNO, EACCES},     // read-only file
      {L"C:\\Data\\ro.dat", _O_RDONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYNO, EEXIST},
      {L"C:\\Nope\\x.dat", _O_WRONLY | _O_CREAT | _O_BINARY, _SH_DENYNO, ENOENT},
  };
  // A new file made without _S_IWRITE is read-only once made.
  int fd = _wsopen(L"C:\\Data\\ro.dat", _O_WRONLY | _O_CREAT | _O_BINARY, _SH_DENYNO, _S_IREAD);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(_write(fd, "abc", 3), 3);
  EXPECT_EQ(_close(fd), 0);
  for (const Row& r : rows) {
    errno = 0;
    EXPECT_EQ(_wsopen(r.path, r.oflag, r.shflag, _S_IREAD | _S_IWRITE), -1) << arv::utf8_encode(r.path);
    EXPECT_EQ(errno, r.err) << arv::utf8_encode(r.path);
  }
}

TEST_F(LowIoTest, StatAndCtime) {
  writeBytes("c/Data/GILDRUM.ARX", "12345");
  fs::last_write_time(root_ + "/c/Data/GILDRUM.ARX",
                      fs::file_time_type::clock::from_sys(std::chrono::sys_seconds{std::chrono::seconds{1700000000}}));
  struct _stat st {};
  ASSERT_EQ(_wstat(L"c:\\data\\gildrum.arx", &st), 0);
  EXPECT_EQ(st.st_size, 5);
  EXPECT_EQ(st.st_mode & _S_IFMT, _S_IFREG);
  EXPECT_EQ(st.st_mode & 0777, 0666);  // owner's read/write repeated for group and others
  EXPECT_EQ(st.st_dev, 2u);            // C:
  EXPECT_EQ(st.st_mtime, 1700000000);
  ASSERT_EQ(_wstat(L"C:\\Data", &st), 0);
  EXPECT_EQ(st.st_mode & _S_IFMT, _S_IFDIR);
  EXPECT_EQ(_wstat(L"C:\\Data\\", &st), -1);  // a final separator fails, as on Windows
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(_wstat(L"C:\\Data\\none", &st), -1);

  // The ctime text of a known instant in the machine's zone.
  setenv("TZ", "UTC", 1);
  tzset();
  int64_t t = 1700000000;
  ASSERT_NE(_wctime(&t), nullptr);
  EXPECT_STREQ(_wctime(&t), L"Tue Nov 14 22:13:20 2023\n");
  int64_t zero = 0;
  EXPECT_STREQ(_wctime(&zero), L"Thu Jan 01 00:00:00 1970\n");
  int64_t bad = -1, late = 32535216000LL;
  EXPECT_EQ(_wctime(&bad), nullptr);
  EXPECT_EQ(_wctime(&late), nullptr);
  EXPECT_EQ(_wctime(nullptr), nullptr);
}

TEST_F(LowIoTest, SectionNamesAndSectionsAreDoubleNullLists) {
  writeBytes("c/Data/ProjData.ini",
             "; project file\r\n[Algemeen]\r\nNaam = Plan \xD8" "1\r\n\r\n[RAVtekening: PLAN1]\r\n"
             "MAT1=12\r\n;old=1\r\nlos\r\n[RAVtekening: PLAN2]\nMAT7=3\n");
  wchar_t buf[200];
  DWORD n = GetPrivateProfileSectionNamesW(buf, 200, L"C:\\Data\\PROJDATA.INI");
  EXPECT_EQ(n, std::wcslen(L"Algemeen") + 1 + std::wcslen(L"RAVtekening: PLAN1") + 1 +
                   std::wcslen(L"RAVtekening: PLAN2") + 1);
  EXPECT_EQ(listOf(buf), (std::vector<std::wstring>{L"Algemeen", L"RAVtekening: PLAN1", L"RAVtekening: PLAN2"}));

  n = GetPrivateProfileSectionW(L"ravtekening: plan1", buf, 200, L"C:\\Data\\ProjData.ini");
  EXPECT_EQ(listOf(buf), (std::vector<std::wstring>{L"MAT1=12", L"los"}));
  EXPECT_EQ(n, 12u);
  GetPrivateProfileSectionW(L"Algemeen", buf, 200, L"C:\\Data\\ProjData.ini");
  EXPECT_EQ(listOf(buf), (std::vector<std::wstring>{L"Naam=Plan \u00D8" L"1"}));

  // Cut lists: size - 2 and two nulls at the end.
  struct Row {
    DWORD size;
    DWORD result;
    std::wstring content;  // the buffer up to the result, nulls as '|'
  } rows[] = {
      {10, 8, L"Algemeen"},
      {12, 10, L"Algemeen|R"},
      {2, 0, L""},
  };
  for (const Row& r : rows) {
    std::vector<wchar_t> b(r.size + 4, L'#');
    EXPECT_EQ(GetPrivateProfileSectionNamesW(b.data(), r.size, L"C:\\Data\\ProjData.ini"), r.result) << r.size;
    std::wstring got(b.data(), r.result);
    for (wchar_t& c : got) if (!c) c = L'|';
    EXPECT_EQ(got, r.content);
    EXPECT_EQ(b[r.size - 1], 0);
    EXPECT_EQ(b[r.size - 2], 0);
    EXPECT_EQ(b[r.size], L'#');  // nothing past the buffer
  }
  // Missing file or section: 0 and an empty list.
  buf[0] = buf[1] = L'#';
  EXPECT_EQ(GetPrivateProfileSectionW(L"Geen", buf, 200, L"C:\\Data\\ProjData.ini"), 0u);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[1], 0);
  EXPECT_EQ(GetPrivateProfileSectionNamesW(buf, 200, L"C:\\Data\\none.ini"), 0u);
}

TEST_F(LowIoTest, WriteSectionReplacesOnlyThatSection) {
  writeBytes("c/Data/ProjData.ini",
             "; project file\r\n[RAVtekening: PLAN1]\r\nMAT1=12\r\nMAT2=13\r\n\r\n[Algemeen]\r\nNaam=x\r\n");
  ASSERT_TRUE(WritePrivateProfileSectionW(L"RAVTEKENING: plan1", L"MAT5=\u00D8\0MAT6=1\0", L"C:\\Data\\ProjData.ini"));
  EXPECT_EQ(bytesOf("c/Data/ProjData.ini"),
            "; project file\r\n[RAVtekening: PLAN1]\r\nMAT5=\xD8\r\nMAT6=1\r\n\r\n[Algemeen]\r\nNaam=x\r\n");
  // A new section goes at the end; an empty list empties a section; null removes it.
  ASSERT_TRUE(WritePrivateProfileSectionW(L"Nieuw", L"a=1\0", L"C:\\Data\\ProjData.ini"));
  ASSERT_TRUE(WritePrivateProfileSectionW(L"Algemeen", L"\0", L"C:\\Data\\ProjData.ini"));
  ASSERT_TRUE(WritePrivateProfileSectionW(L"RAVtekening: PLAN1", nullptr, L"C:\\Data\\ProjData.ini"));
  EXPECT_EQ(bytesOf("c/Data/ProjData.ini"), "; project file\r\n[Algemeen]\r\n[Nieuw]\r\na=1\r\n");
  // A missing file is made.
  ASSERT_TRUE(WritePrivateProfileSectionW(L"S", L"k=v\0", L"C:\\Data\\new.ini"));
  EXPECT_EQ(bytesOf("c/Data/new.ini"), "[S]\r\nk=v\r\n");
  // A bare name lies in the Windows folder.
  fs::create_directories(root_ + "/c/WINDOWS");
  ASSERT_TRUE(WritePrivateProfileSectionW(L"S", L"k=v\0", L"win.ini"));
  EXPECT_EQ(bytesOf("c/WINDOWS/win.ini"), "[S]\r\nk=v\r\n");

  // Failures leave the file as it was.
  EXPECT_FALSE(WritePrivateProfileSectionW(L"S", L"k=v\0", L"C:\\Nope\\x.ini"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  fs::permissions(root_ + "/c/Data/new.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(WritePrivateProfileSectionW(L"S", L"k=w\0", L"C:\\Data\\new.ini"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(bytesOf("c/Data/new.ini"), "[S]\r\nk=v\r\n");
  EXPECT_FALSE(WritePrivateProfileSectionW(nullptr, L"k=v\0", L"C:\\Data\\x.ini"));
}

TEST(Beep, SoundsIntoTheTranscriptAndWaits) {
  arv::clock_use_fixed(arv::clock_ms_from(arv::ClockTime{2026, 3, 5, 10, 0, 0}));
  arv::transcript_clear();
  int64_t before = arv::clock_now_ms();
  EXPECT_TRUE(Beep(500, 50));
  EXPECT_GE(arv::clock_now_ms() - before, 50);
  EXPECT_NE(arv::transcript_text().find(L"[Beep 500 Hz, 50 ms]"), std::wstring::npos);
  EXPECT_FALSE(Beep(20, 50));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  arv::clock_use_real();
}

}  // namespace
