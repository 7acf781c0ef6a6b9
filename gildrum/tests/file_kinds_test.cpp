// File kinds of the profile library: full paths from a name and a kind
// letter, the module folder kept whole, and the report of a bad descriptor.
#include <cstdio>

#include "gildrum_fixture.h"
#include "steel/tl_files.h"
#include "win32/crt.h"

using namespace gildrumtest;

namespace {

std::wstring extent(const wchar_t* name, wchar_t kind, int* result = nullptr) {
  FileDescriptor d;
  tl_file_descriptor(&d, name, kind);
  wchar_t path[ZV_PATH_LEN] = L"(untouched)";
  int r = tl_extent(&d, path);
  if (result) *result = r;
  return path;
}

class FileKinds : public GildrumSession {
 protected:
  void SetUp() override {
    GildrumSession::SetUp();
    tl_init_file_kinds();
  }
};

TEST_F(FileKinds, TableAndModuleFolder) {
  const wchar_t kinds[] = L"ABCDEIIMOPSTWXKQ";
  const wchar_t* exts[] = {L"ADR", L"DBS", L"DAT", L"DAT", L"", L"", L"", L"DIM",
                           L"",    L"",    L"SEQ", L"TXT", L"WRK", L"DXF", L"", L"MSG"};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(g_tl_file_kinds.rows[i].kind, kinds[i]) << i;
    EXPECT_EQ(std::wstring(g_tl_file_kinds.rows[i].extension), exts[i]) << i;
  }
  for (int i = 16; i < TL_FILE_KIND_ROWS; ++i) EXPECT_EQ(g_tl_file_kinds.rows[i].kind, 0) << i;
  // D:\x64\GILDRUM.ARX: the module folder is the application folder.
  EXPECT_EQ(std::wstring(g_tl_module_folder), L"D:\\");
}

TEST_F(FileKinds, FullPaths) {
  struct Case {
    const wchar_t* name;
    wchar_t kind;
    const wchar_t* path;
  };
  const Case cases[] = {
      {L"ZVALGPG.PRF", L'C', L"D:\\ZVALGPG.PRF"},
      {L"PROFIEL", L'C', L"D:\\PROFIEL.DAT"},
      {L"C:\\DATA\\PROFIEL", L'C', L"C:\\DATA\\PROFIEL.DAT"},   // own folder kept
      {L"sub/PROFIEL.TXT", L'C', L"sub/PROFIEL.TXT"},            // relative folder kept
      {L"PROFIEL", L'P', L"PROFIEL"},                            // P: no folder, no extension
      {L"PROFIEL", L'c', L"D:\\PROFIEL.DAT"},                    // lower case: as D
      {L"PROFIEL", L'Z', L"D:\\PROFIEL.DAT"},                    // no row: as D
      {L"PROFIEL", L'I', L"PROFIEL"},                            // the second I row
      {L"PLAN", L'X', L"PLAN.DXF"},
      {L"LIJST", L'T', L"D:\\LIJST.TXT"},
      {L"A:\\DISK\\LIJST", L'T', L"A:LIJST.TXT"},                // drive A: loses its folder
      {L"C:LIJST", L'T', L"D:\\LIJST.TXT"},                      // module folder brings its drive
      {L"X:\\any thing.ext", L' ', L"X:\\any thing.ext"},        // blank kind: a full path
      {L"NAAM.", L'C', L"D:\\NAAM."},                            // an extension of just the dot
  };
  for (const Case& c : cases) {
    int r = -1;
    EXPECT_EQ(extent(c.name, c.kind, &r), c.path) << std::wstring(c.name) << L" " << int(c.kind);
    EXPECT_EQ(r, 0);
  }
}

TEST_F(FileKinds, BadDescriptorIsReported) {
  for (wchar_t kind : {L'1', L'\0', L'#'}) {
    fresh();
    int r = 0;
    EXPECT_EQ(extent(L"ZVALGPG.PRF", kind, &r), L"(untouched)");
    EXPECT_EQ(r, -32000);
    std::wstring t = fresh();
    EXPECT_TRUE(has(t, L"Volgens mij moeten we hier niet komen.......")) << t;
    EXPECT_TRUE(has(t, L"tl_extent: incorrect filetype\nZVALGPG.PRF\n")) << t;
  }
  int r = 0;
  EXPECT_EQ(extent(L"", L'C', &r), L"(untouched)");
  EXPECT_EQ(r, -32000);
  EXPECT_TRUE(has(fresh(), L"tl_extent: incorrect filetype"));
}

// An installation deeper than 50 characters: the module folder stays whole,
// so the files beside the module are found.
class DeepInstallation : public FileKinds {
 protected:
  std::string moduleFolder() override {
    return "Programmas/Morvane Arvelon Bouwkundig Tekenen/Versie 34 Plus/x64";
  }
};

TEST_F(DeepInstallation, ModuleFolderIsKeptWhole) {
  const std::wstring folder = L"D:\\PROGRAMMAS\\MORVANE ARVELON BOUWKUNDIG TEKENEN\\VERSIE 34 PLUS\\";
  EXPECT_EQ(std::wstring(g_tl_module_folder), folder);
  std::wstring path = extent(L"ZVALGPG.PRF", L'C');
  EXPECT_EQ(path, folder + L"ZVALGPG.PRF");
  install_.write("Programmas/Morvane Arvelon Bouwkundig Tekenen/Versie 34 Plus/ZVALGPG.PRF", "HEA100\n0\n");
  FILE* f = _wfopen(path.c_str(), L"r");
  EXPECT_NE(f, nullptr);
  if (f) fclose(f);
}

TEST_F(DeepInstallation, PathThatDoesNotFitIsRefused) {
  std::wstring longName(240, L'N');
  int r = 0;
  EXPECT_EQ(extent(longName.c_str(), L'C', &r), L"(untouched)");
  EXPECT_EQ(r, -32000);
}

}  // namespace
