// Tests of the file calls by Windows name: text-mode streams (CR LF, Ctrl-Z,
// ANSI wide I/O), the C runtime's file calls and the Win32 file calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "drive_fixture.h"
#include "platform/paths.h"
#include "platform/session.h"
#include "win32/crt.h"
#include "win32/files.h"

namespace fs = std::filesystem;

namespace {

using FilesTest = DriveRootTest;

TEST_F(FilesTest, TextModeWritesCrLfAndAnsi) {
  FILE* f = _wfopen(L"C:\\data\\Uit.TXT", L"w");  // folder found case-blind, new name kept
  ASSERT_NE(f, nullptr);
  fputws(L"Staaf \u00D812\n", f);
  fwprintf(f, L"%s;%d\n", L"\u20AC", 5);
  fputs("eind\n", f);
  fclose(f);
  EXPECT_EQ(bytesOf("c/Data/Uit.TXT"), "Staaf \xD8" "12\r\n\x80;5\r\neind\r\n");

  f = _wfopen(L"c:/DATA/uit.txt", L"a");
  ASSERT_NE(f, nullptr);
  fputws(L"meer\n", f);
  fclose(f);
  EXPECT_EQ(bytesOf("c/Data/Uit.TXT"), "Staaf \xD8" "12\r\n\x80;5\r\neind\r\nmeer\r\n");
}

TEST_F(FilesTest, TextModeReadsCrLfAsLfAndStopsAtCtrlZ) {
  writeBytes("c/Data/in.txt", std::string("[Sectie]\r\nnaam=\xE9\xE9n\r\nlos\rcr\r\n\x1A" "daarna\r\n", 36));
  FILE* f = _wfopen(L"C:\\Data\\IN.txt", L"r");
  ASSERT_NE(f, nullptr);
  wchar_t line[100];
  std::wstring all;
  while (fgetws(line, 100, f)) all += line;
  EXPECT_EQ(all, L"[Sectie]\nnaam=\u00E9\u00E9n\nlos\rcr\n");  // a lone CR stays
  EXPECT_TRUE(feof(f));
  fclose(f);

  // binary mode sees every byte; the narrow calls see the text-mode view
  f = _wfopen(L"C:\\Data\\in.txt", L"rb");
  ASSERT_NE(f, nullptr);
  char buf[64];
  EXPECT_EQ(fread(buf, 1, sizeof buf, f), 36u);
  fclose(f);
  f = _wfopen(L"C:\\Data\\in.txt", L"rt");
  ASSERT_NE(f, nullptr);
  ASSERT_NE(fgets(buf, sizeof buf, f), nullptr);
  EXPECT_STREQ(buf, "[Sectie]\n");
  EXPECT_EQ(ftell(f), 10);  // the file's own offset, past the CR LF
  fclose(f);
}

TEST_F(FilesTest, ShortBufferReadsLinesInPieces) {
  writeBytes("c/Data/lang.txt", "abcdefgh\r\nij\r\n");
  FILE* f = _wfopen(L"C:\\Data\\lang.txt", L"r");
  ASSERT_NE(f, nullptr);
  wchar_t piece[4];
  std::wstring got;
  while (fgetws(piece, 4, f)) got += std::wstring(piece) + L"|";
  EXPECT_EQ(got, L"abc|def|gh\n|ij\n|");
  fclose(f);
}

TEST_F(FilesTest, OpenFailures) {
  EXPECT_EQ(_wfopen(L"C:\\Data\\missing.txt", L"r"), nullptr);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(_wfopen(L"C:\\Nope\\x.txt", L"w"), nullptr);  // folders are not made
  EXPECT_EQ(_wfopen(L"C:\\Data", L"r"), nullptr);
  EXPECT_EQ(_wfopen(L"C:\\Data\\x.txt", L"q"), nullptr);
  FILE* f = nullptr;
  EXPECT_NE(_wfopen_s(&f, L"C:\\Data\\missing.txt", L"r"), 0);
  EXPECT_EQ(f, nullptr);
}

TEST_F(FilesTest, RuntimeFileCalls) {
  writeBytes("c/Data/A.INI", "x");
  EXPECT_EQ(_waccess(L"c:\\data\\a.ini", 0), 0);
  EXPECT_EQ(_waccess(L"c:\\data\\a.ini", 6), 0);
  EXPECT_EQ(_waccess(L"c:\\data\\b.ini", 0), -1);

  EXPECT_EQ(_wmkdir(L"C:\\Data\\Sub"), 0);
  EXPECT_TRUE(fs::is_directory(root_ + "/c/Data/Sub"));
  EXPECT_EQ(_wmkdir(L"C:\\data\\SUB"), -1);  // exists in another case
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(_wmkdir(L"E:\\Nieuw"), 0);         // a new drive folder is made on demand
  EXPECT_TRUE(fs::is_directory(root_ + "/e/Nieuw"));

  writeBytes("c/Data/B.INI", "y");
  EXPECT_EQ(_wrename(L"C:\\Data\\a.ini", L"C:\\Data\\b.ini"), -1);  // Windows never replaces
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(_wrename(L"C:\\Data\\a.ini", L"C:\\Data\\Sub\\c.ini"), 0);
  EXPECT_EQ(bytesOf("c/Data/Sub/c.ini"), "x");
  EXPECT_EQ(_wrename(L"C:\\Data\\b.ini", L"C:\\Data\\b.Ini"), 0);  // case only
  EXPECT_TRUE(fs::exists(root_ + "/c/Data/b.Ini"));
  EXPECT_FALSE(fs::exists(root_ + "/c/Data/B.INI"));

  EXPECT_EQ(_wremove(L"C:\\DATA\\B.INI"), 0);
  EXPECT_EQ(_wremove(L"C:\\DATA\\B.INI"), -1);
  EXPECT_EQ(_wremove(L"C:\\Data\\Sub"), -1);  // a folder is no file

  wchar_t full[MAX_PATH];
  ASSERT_NE(_wfullpath(full, L"C:/Data/../Data/./x.txt", MAX_PATH), nullptr);
  EXPECT_STREQ(full, L"C:\\Data\\x.txt");
  EXPECT_EQ(_wfullpath(full, L"C:\\Data\\x.txt", 5), nullptr);
}

TEST_F(FilesTest, AttributesAndSearch) {
  writeBytes("c/Data/B.dwg", "12345");
  writeBytes("c/Data/a.DWG", "1");
  writeBytes("c/Data/c.txt", "");
  fs::create_directories(root_ + "/c/Data/Map.dwg");

  EXPECT_EQ(GetFileAttributesW(L"C:\\data\\b.DWG"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(GetFileAttributesW(L"C:\\Data\\map.dwg") & FILE_ATTRIBUTE_DIRECTORY, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesW(L"C:\\Data\\zz"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesW(L"C:\\Geen\\zz"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(L"c:\\DATA\\*.dwg", &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  std::wstring names;
  DWORD sizeOfB = 0;
  do {
    names += std::wstring(fd.cFileName) + L"|";
    if (std::wstring(fd.cFileName) == L"B.dwg") sizeOfB = fd.nFileSizeLow;
  } while (FindNextFileW(h, &fd));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(h));
  EXPECT_EQ(names, L"a.DWG|B.dwg|Map.dwg|");  // by name, case-blind
  EXPECT_EQ(sizeOfB, 5u);

  h = FindFirstFileW(L"C:\\Data\\*", &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(fd.cFileName, L".");
  FindClose(h);
  h = FindFirstFileW(L"C:\\*", &fd);  // a drive root lists no "." and ".."
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(fd.cFileName, L"Data");
  FindClose(h);

  EXPECT_EQ(FindFirstFileW(L"C:\\Data\\*.xyz", &fd), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirstFileW(L"C:\\Geen\\*.*", &fd), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FilesTest, CopyMoveAndDelete) {
  writeBytes("c/Data/oud.ini", "nieuw");
  writeBytes("c/Data/DOEL.INI", "oud");
  EXPECT_FALSE(CopyFileW(L"C:\\Data\\oud.ini", L"C:\\Data\\doel.ini", TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_TRUE(CopyFileW(L"C:\\Data\\oud.ini", L"C:\\Data\\doel.ini", FALSE));
  EXPECT_EQ(bytesOf("c/Data/DOEL.INI"), "nieuw");  // the existing file, found case-blind
  EXPECT_FALSE(CopyFileW(L"C:\\Data\\weg.ini", L"C:\\Data\\x.ini", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  writeBytes("c/Data/tmp.new", "vervangen");
  EXPECT_FALSE(MoveFileExW(L"C:\\Data\\tmp.new", L"C:\\Data\\doel.ini", 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(MoveFileExW(L"C:\\Data\\tmp.new", L"C:\\Data\\doel.ini", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(bytesOf("c/Data/DOEL.INI"), "vervangen");
  EXPECT_FALSE(fs::exists(root_ + "/c/Data/tmp.new"));

  EXPECT_TRUE(DeleteFileW(L"c:\\data\\doel.ini"));
  EXPECT_FALSE(DeleteFileW(L"c:\\data\\doel.ini"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  EXPECT_TRUE(CreateDirectoryW(L"C:\\Data\\Nieuw", nullptr));
  EXPECT_FALSE(CreateDirectoryW(L"C:\\data\\nieuw", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryW(L"C:\\X\\Y", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_TRUE(RemoveDirectoryW(L"C:\\DATA\\NIEUW"));
}

TEST_F(FilesTest, ReadOnlyFilesAreNeverWrittenReplacedOrDeleted) {
  writeBytes("c/Data/RO.INI", "oud");
  writeBytes("c/Data/nieuw.tmp", "nieuw");
  ASSERT_TRUE(SetFileAttributesW(L"C:\\Data\\ro.ini", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesW(L"C:\\Data\\ro.ini"),
            static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(_waccess(L"C:\\Data\\ro.ini", 2), -1);
  EXPECT_EQ(_waccess(L"C:\\Data\\ro.ini", 4), 0);
  EXPECT_EQ(_wfopen(L"C:\\Data\\ro.ini", L"w"), nullptr);
  EXPECT_EQ(_wfopen(L"C:\\Data\\ro.ini", L"ab"), nullptr);
  EXPECT_FALSE(MoveFileExW(L"C:\\Data\\nieuw.tmp", L"C:\\Data\\ro.ini", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(CopyFileW(L"C:\\Data\\nieuw.tmp", L"C:\\Data\\ro.ini", FALSE));
  EXPECT_FALSE(DeleteFileW(L"C:\\Data\\ro.ini"));
  EXPECT_EQ(_wremove(L"C:\\Data\\ro.ini"), -1);
  EXPECT_EQ(bytesOf("c/Data/RO.INI"), "oud");

  FILE* f = _wfopen(L"C:\\Data\\ro.ini", L"r");  // reading is fine
  ASSERT_NE(f, nullptr);
  fclose(f);
  ASSERT_TRUE(SetFileAttributesW(L"C:\\Data\\ro.ini", FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileW(L"C:\\Data\\ro.ini"));
}

TEST_F(FilesTest, TempNamesAndFullPaths) {
  UINT n = GetTempFileNameW(L"C:\\Data", L"INIX", 0, nullptr);
  EXPECT_EQ(n, 0u);
  wchar_t name[MAX_PATH];
  n = GetTempFileNameW(L"C:\\Data", L"INIX", 0, name);
  ASSERT_NE(n, 0u);
  EXPECT_EQ(std::wstring(name).substr(0, 11), L"C:\\Data\\INI");
  EXPECT_EQ(std::wstring(name).substr(std::wcslen(name) - 4), L".TMP");
  EXPECT_EQ(GetFileAttributesW(name), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));  // made
  UINT m = GetTempFileNameW(L"C:\\Data", L"INIX", 0, name);
  EXPECT_NE(m, n);
  EXPECT_EQ(GetTempFileNameW(L"C:\\Data\\", L"ab", 0x1F, name), 0x1Fu);
  EXPECT_STREQ(name, L"C:\\Data\\ab1F.TMP");

  wchar_t full[MAX_PATH];
  wchar_t* part = nullptr;
  EXPECT_EQ(GetFullPathNameW(L"c:/Data//x\\..\\Y.ini", MAX_PATH, full, &part), 13u);
  EXPECT_STREQ(full, L"C:\\Data\\Y.ini");
  EXPECT_STREQ(part, L"Y.ini");
  EXPECT_EQ(GetFullPathNameW(L"c:/Data/Y.ini", 5, full, &part), 14u);  // the size needed

  wchar_t tmp[MAX_PATH];
  DWORD len = GetTempPathW(MAX_PATH, tmp);
  ASSERT_GT(len, 0u);
  EXPECT_EQ(tmp[len - 1], L'\\');
}

TEST_F(FilesTest, PrinterPortIsASpoolFile) {
  FILE* f = _wfopen(L"LPT1", L"w");
  ASSERT_NE(f, nullptr);
  fputws(L"     regel\n\f", f);
  fclose(f);
  EXPECT_EQ(bytesOf("LPT1"), "     regel\r\n\f");
  f = _wfopen(L"C:\\Data\\nul.txt", L"w");  // a device in any folder
  ASSERT_NE(f, nullptr);
  fputws(L"weg", f);
  fclose(f);
  EXPECT_FALSE(fs::exists(root_ + "/c/Data/nul.txt"));
}

// Each printer port name reaches its own capture file under the root, in any
// folder and case, and the transcript says the port was written; names that
// merely resemble a port stay files.
TEST_F(FilesTest, PrinterPortsAreCapturedAndAnnounced) {
  struct Case {
    const wchar_t* name;
    const char* capture;  // the file under the root, or null: an ordinary file
  };
  const Case cases[] = {{L"prn", "LPT1"},        {L"Lpt", "LPT"},    {L"C:\\Data\\lpt2", "LPT2"},
                        {L"LPT3.TXT", "LPT3"},   {L"C:\\Data\\LPTX", nullptr}, {L"C:\\Data\\LPT.TXT", nullptr}};
  for (const Case& c : cases) {
    arv::transcript_clear();
    FILE* f = _wfopen(c.name, L"w");
    ASSERT_NE(f, nullptr);
    fputws(L"lijst\n", f);
    fclose(f);
    std::wstring seen = arv::transcript_text();
    if (c.capture) {
      EXPECT_EQ(bytesOf(c.capture), "lijst\r\n");
      EXPECT_NE(seen.find(L"[Printer port " + arv::printer_port(c.name) + L" written: 6 bytes]"),
                std::wstring::npos);
      fs::remove(root_ + "/" + c.capture);
    } else {
      EXPECT_TRUE(arv::printer_port(c.name).empty());
      EXPECT_EQ(seen.find(L"[Printer port"), std::wstring::npos);
    }
  }
  EXPECT_EQ(arv::printer_port(L"prn"), L"LPT1");
  // Read back, a port is no printer: nothing is announced.
  arv::transcript_clear();
  FILE* f = _wfopen(L"LPT1", L"w");
  fclose(f);
  f = _wfopen(L"LPT1", L"r");
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_EQ(arv::transcript_text(), L"[Printer port LPT1 written: 0 bytes]\n");
}

}  // namespace
