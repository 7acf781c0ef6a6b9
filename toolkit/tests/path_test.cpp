// File names: extension tests, file parts, name cleaning, section lines,
// folder paths, module folders and the block-file search.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "arx/lispapi.h"
#include "arx/rxapp.h"
#include "platform/hostapi.h"
#include "platform/paths.h"
#include "platform/session.h"
#include "zv_path.h"
#include "zv_values.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder under /tmp, removed afterwards; `win` is its Windows
// name, as the system writes paths.
class TempDir {
 public:
  TempDir() {
    native = (fs::temp_directory_path() / ("zv_t1_path_" + std::to_string(::getpid()))).string();
    fs::remove_all(native);
    fs::create_directories(native);
    win = arv::native_to_windows(native) + L"\\";
  }
  ~TempDir() { fs::remove_all(native); }
  void Write(const std::string& rel, const std::string& text) const {
    fs::create_directories(fs::path(native + "/" + rel).parent_path());
    std::ofstream(native + "/" + rel, std::ios::binary) << text;
  }
  std::string native;
  std::wstring win;
};

TEST(Extension, HasAndStrip) {
  struct Case {
    const wchar_t* path;
    int32_t long_flag, has;
    const wchar_t* stripped;
  } cases[] = {
      {L"C:\\A.B\\name", 0, 0, L"C:\\A.B\\name"},
      {L"name.dwg", 0, 1, L"name"},
      {L"name.step", 0, 0, L"name.step"},
      {L"name.step", 1, 1, L"name"},
      {L"name.", 0, 0, L"name"},
      {L"a.b\\c", 0, 0, L"a.b\\c"},
      {L"x/y.z", 0, 1, L"x/y"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zv_has_extension(c.path, c.long_flag), c.has) << c.path;
    wchar_t buf[64];
    wcscpy(buf, c.path);
    EXPECT_STREQ(zv_strip_extension(buf, c.long_flag), c.stripped) << c.path;
  }
  wchar_t n[] = L"plan.DwG";
  EXPECT_STREQ(zv_remove_extension(n, L"dwg"), L"plan");
  wchar_t m[] = L"plan.dxf";
  EXPECT_STREQ(zv_remove_extension(m, L".DWG"), L"plan.dxf");
}

TEST(FilePart, AfterTheLastSeparator) {
  for (auto [in, want] : {std::pair{L"C:\\a\\b.ini", L"b.ini"}, {L"C:x.txt", L"x.txt"},
                          {L"d/e", L"e"}, {L"", L""}, {L"dir\\", L""}}) {
    wchar_t* p = zv_file_part(in);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, want);
    std::free(p);
  }
}

// Names that come with a drawing: only one file in the folder the caller
// chooses, never a folder part, a way up or a device.
TEST(PlainFileName, RefusesFoldersWaysUpAndDevices) {
  struct Case {
    const wchar_t* name;
    int32_t plain;
  };
  const Case cases[] = {
      {L"NETTEN.INI", 1},    {L"qvalayer.lay", 1},  {L"a b.txt", 1},       {L"CONSTRUCT.LAY", 1},
      {L"COM10.INI", 1},     {L"LPT10", 1},          {L"X.CON", 1},         {L"NULL.INI", 1},
      {L"", 0},              {L"..\\x.ini", 0},     {L"../x.ini", 0},      {L"a\\b.ini", 0},
      {L"C:x.ini", 0},       {L"..", 0},            {L"a..b", 0},          {L"x\tY", 0},
      {L"lib\r.ini", 0},     {L"CON", 0},           {L"nul.lay", 0},       {L"Prn.txt", 0},
      {L"aux", 0},           {L"COM1", 0},          {L"com9.ini", 0},      {L"LPT1.TXT", 0},
      {L"lpt9", 0},          {L"CON .txt", 0},      {L"NUL.tar.gz", 0},
      // The superscript ports and port 0, with or without an extension.
      {L"COM\u00B9", 0},       {L"com\u00B2.tec", 0},  {L"LPT\u00B3.TEC", 0},  {L"Lpt\u00B9", 0},
      {L"COM0", 0},          {L"LPT0.TEC", 0},      {L"COM\u00B2x.TEC", 1},
      // A dot or a blank at the end is dropped by Windows: another file.
      {L".", 0},             {L" ", 0},             {L"a. ", 0},           {L"a.", 0},
      {L"plan.HVL ", 0},     {L"a .b", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(zv_plain_file_name(c.name), c.plain) << testing::PrintToString(std::wstring(c.name));
  EXPECT_EQ(zv_plain_file_name(nullptr), 0);
  EXPECT_EQ(zv_is_device_name(L"AUX.INI"), 1);
  EXPECT_EQ(zv_is_device_name(L"AUXI"), 0);
  EXPECT_EQ(zv_plain_block_name(L"QVWSTFMK"), 1);
  EXPECT_EQ(zv_plain_block_name(L"A=C:\\x\\B"), 0);
  EXPECT_EQ(zv_plain_block_name(L"B=A"), 0);
  EXPECT_EQ(zv_plain_block_name(L"..\\x\\BLOK"), 0);

  wchar_t out[ZV_PATH_LEN] = L"kept";
  EXPECT_EQ(zv_path_in_folder(out, L"C:\\proj\\", L"..\\..\\run.bat"), 1);
  EXPECT_STREQ(out, L"kept");
  EXPECT_EQ(zv_path_in_folder(out, L"C:\\proj", L"NETTEN.INI"), 0);
  EXPECT_STREQ(out, L"C:\\proj\\NETTEN.INI");
  EXPECT_EQ(zv_path_in_folder(out, L"C:/proj/", L"a.ini"), 0);
  EXPECT_STREQ(out, L"C:/proj/a.ini");
  EXPECT_EQ(zv_path_in_folder(out, L"", L"a.ini"), 0);
  EXPECT_STREQ(out, L"a.ini");
  const std::wstring deep = L"C:\\" + std::wstring(250, L'd');
  EXPECT_EQ(zv_path_in_folder(out, deep.c_str(), L"NETTEN.INI"), 2);
  EXPECT_STREQ(out, L"a.ini");
}

TEST(FileNameClean, ShortNamesAndFlags) {
  TempDir tmp;
  struct Case {
    const wchar_t* name;
    int32_t flags;
    const wchar_t* want;
  } cases[] = {
      {L"verylongname.txt", 2, L"verylong.txt"},
      {L"longname", 2, L"longname"},
      {L"reinforcement", 2, L"reinforc.eme"},
      {L"a b*c?.txt", 0, L"a b_c_.txt"},
      {L"a b.txt", 2, L"a_b.txt"},
      {L"a.b.c", 2, L"a_b.c"},
      {L"name.txt", 8, L"name"},
      {L"abc.de", 16, L"cba.ed"},
      {L"a*b", 4, L"a*b"},
  };
  for (const auto& c : cases) {
    const std::wstring path = tmp.win + c.name;
    wchar_t out[ZV_PATH_LEN];
    wchar_t in[ZV_PATH_LEN];
    wcscpy(in, path.c_str());
    EXPECT_EQ(zv_file_name_clean(out, in, c.flags), 0) << c.name;
    EXPECT_EQ(std::wstring(out), tmp.win + c.want) << c.name;
  }
  wchar_t back[ZV_PATH_LEN];
  wcscpy(back, (tmp.win + L"x:y.txt").c_str());
  const int32_t n = zv_file_name_clean(nullptr, back, 0);
  EXPECT_EQ(std::wstring(back), tmp.win + L"x_y.txt");
  EXPECT_EQ(n, static_cast<int32_t>(wcslen(back)) + 1);
  wchar_t empty[1] = L"";
  EXPECT_EQ(zv_file_name_clean(nullptr, empty, 0), -1);
}

TEST(FileNameClean, UnwritableFolderJoinsTheName) {
  TempDir tmp;
  wchar_t in[ZV_PATH_LEN];
  wcscpy(in, (tmp.win + L"missing\\sub\\f.txt").c_str());
  wchar_t out[ZV_PATH_LEN];
  EXPECT_EQ(zv_file_name_clean(out, in, 0), 0);
  EXPECT_EQ(std::wstring(out), tmp.win + L"missing_sub_f.txt");
}

TEST(SectionLines, SectionsByNameAndOccurrence) {
  TempDir tmp;
  tmp.Write("s.txt", "[A]\r\none\r\ntwo\r\n[B]\nb1\n[A]\nsecond\n[Empty]\n[Last]\n");
  tmp.Write("long.txt", "[L]\n" + std::string(500, 'x') + "\n");
  const std::wstring file = tmp.win + L"s.txt";
  wchar_t** lines = nullptr;
  int32_t n = -1;
  ASSERT_EQ(zv_read_section_lines(&lines, &n, file.c_str(), L"A", 1), 0);
  ASSERT_EQ(n, 2);
  EXPECT_STREQ(lines[0], L"one");
  EXPECT_STREQ(lines[1], L"two");
  for (int i = 0; i < n; ++i) std::free(lines[i]);
  std::free(lines);
  ASSERT_EQ(zv_read_section_lines(&lines, &n, file.c_str(), L"A", 2), 0);
  ASSERT_EQ(n, 1);
  EXPECT_STREQ(lines[0], L"second");
  std::free(lines[0]);
  std::free(lines);
  ASSERT_EQ(zv_read_section_lines(&lines, &n, file.c_str(), L"Empty", 1), 0);
  EXPECT_EQ(n, 0);
  std::free(lines);
  EXPECT_EQ(zv_read_section_lines(&lines, &n, file.c_str(), L"a", 1), 1);  // case counts
  EXPECT_EQ(zv_read_section_lines(&lines, &n, file.c_str(), L"Last", 1), 2);
  EXPECT_EQ(lines, nullptr);
  EXPECT_EQ(zv_read_section_lines(&lines, &n, (tmp.win + L"none.txt").c_str(), L"A", 1), -1);
  // A long line stays one line, cut to the line size.
  ASSERT_EQ(zv_read_section_lines(&lines, &n, (tmp.win + L"long.txt").c_str(), L"L", 1), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(wcslen(lines[0]), 399u);
  std::free(lines[0]);
  std::free(lines);
}

TEST(MakeFolderPath, EveryFormAndHonestFailure) {
  TempDir tmp;
  EXPECT_EQ(zv_make_folder_path((tmp.win + L"a/b\\c").c_str()), 0);
  EXPECT_TRUE(fs::is_directory(tmp.native + "/a/b/c"));
  EXPECT_EQ(zv_make_folder_path((tmp.win + L"a\\b\\").c_str()), 0);  // already there
  tmp.Write("file", "x");
  EXPECT_EQ(zv_make_folder_path((tmp.win + L"file").c_str()), -1);   // a file is in the way
  EXPECT_EQ(zv_make_folder_path((tmp.win + L"file\\sub\\x").c_str()), 1);
  EXPECT_EQ(zv_make_folder_path(L""), -1);
}

AcRx::AppRetCode NoEntry(AcRx::AppMsgCode, void*) { return AcRx::kRetOK; }

class ModuleFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host's own folder is the test's, so that the search path holds
    // no block drawing of the build's installation.
    arv::HostOptions options;
    options.appdir = tmp.native;
    arv::host_start(options);
    arv::host_new_drawing();
    tmp.Write("Prog/X64/TMOD.ARX", "");
    module = tmp.native + "/Prog/X64/TMOD.ARX";
    ASSERT_NE(arv::host_register_builtin_module(module, NoEntry), nullptr);
  }
  void TearDown() override { arv::host_end(); }
  TempDir tmp;
  std::string module;
};

TEST_F(ModuleFiles, ModuleFolderKeepsCaseAndStripsPlatformFolder) {
  wchar_t* f = zv_module_folder(L"TMOD", 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::wstring(f), tmp.win + L"Prog\\X64\\");
  std::free(f);
  f = zv_module_folder(L"TMOD", 1);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::wstring(f), tmp.win + L"Prog\\");
  std::free(f);
  EXPECT_EQ(zv_module_folder(L"NOSUCHMOD", 1), nullptr);
}

TEST_F(ModuleFiles, BlockFileSearch) {
  wchar_t result[ZV_PATH_LEN] = L"untouched";
  // Without ZV_CUR_APP the search ends silently.
  EXPECT_EQ(zv_find_block_file(L"QVWSTFMK", L"DWG", result, 0), 1);
  EXPECT_STREQ(result, L"untouched");
  EXPECT_EQ(zv_lisp_put_sym(L"ZV_CUR_APP", ZV_T_STRING, L"TMOD"), 0);
  arv::transcript_clear();
  EXPECT_EQ(zv_find_block_file(L"QVWSTFMK", L"DWG", result, 0), 1);
  EXPECT_NE(arv::transcript_text().find(L"BLOKKEN\\QVWSTFMK.DWG niet gevonden!"), std::wstring::npos);
  // Found in the BLOKKEN folder beside the platform folder.
  tmp.Write("Prog/BLOKKEN/QVWSTFMK.DWG", "0\nEOF\n");
  ASSERT_EQ(zv_find_block_file(L"QVWSTFMK", L"DWG", result, 0), 0);
  EXPECT_EQ(std::wstring(result), tmp.win + L"Prog\\BLOKKEN\\QVWSTFMK.DWG");
  // A full path that exists is found as it stands.
  tmp.Write("own.dxf", "x");
  const std::wstring own = tmp.win + L"own.dxf";
  ASSERT_EQ(zv_find_block_file(own.c_str(), L"DWG", result, 0), 0);
  EXPECT_EQ(std::wstring(result), own);
  // #BLK folder first; an absurdly long #BLK is never built into a path.
  tmp.Write("blk/B1.DWG", "x");
  EXPECT_EQ(zv_lisp_put_sym(L"#BLK", ZV_T_STRING, (tmp.win + L"blk\\").c_str()), 0);
  ASSERT_EQ(zv_find_block_file(L"B1", L"DWG", result, 0), 0);
  EXPECT_EQ(std::wstring(result), tmp.win + L"blk\\B1.DWG");
  // Block drawings of this installation are DXF files: asked for by the
  // host's name, the drawing is found in its DXF form.
  tmp.Write("blk/B2.dxf", "x");
  ASSERT_EQ(zv_find_block_file(L"B2", L"DWG", result, 0), 0);
  EXPECT_EQ(std::wstring(result), tmp.win + L"blk\\B2.dxf");
  const std::wstring huge(5000, L'z');
  EXPECT_EQ(zv_lisp_put_sym(L"#BLK", ZV_T_STRING, huge.c_str()), 0);
  EXPECT_EQ(zv_find_block_file(L"B1", L"DWG", result, 0), 1);
  EXPECT_EQ(zv_find_block_file(L"", L"DWG", result, 0), 1);
}

TEST_F(ModuleFiles, DrawingFileName) {
  wchar_t* name = zv_drawing_file_name();
  ASSERT_NE(name, nullptr);
  const std::wstring n = name;
  std::free(name);
  EXPECT_GE(n.size(), 4u);
  EXPECT_EQ(n.substr(n.size() - 4), L".DWG");
  EXPECT_EQ(n.find(L".dwg.DWG"), std::wstring::npos);
}

}  // namespace

namespace {

TEST(ListFiles, NamesInFixedEntries) {
  TempDir tmp;
  tmp.Write("b.txt", "");
  tmp.Write("A.TXT", "");
  tmp.Write("c.dat", "");
  tmp.Write(std::string(150, 'L') + ".txt", "");
  wchar_t* names = nullptr;
  int32_t n = -1;
  ASSERT_EQ(zv_list_files(&names, &n, (tmp.win + L"*.txt").c_str()), 0);
  ASSERT_EQ(n, 3);
  EXPECT_STREQ(names, L"A.TXT");
  EXPECT_STREQ(names + ZV_LIST_NAME_LEN, L"b.txt");
  EXPECT_EQ(wcslen(names + 2 * ZV_LIST_NAME_LEN), 120u);  // cut to the entry
  std::free(names);
  EXPECT_NE(zv_list_files(&names, &n, (tmp.win + L"*.none").c_str()), 0);
  EXPECT_EQ(names, nullptr);
  EXPECT_EQ(n, 0);
}

}  // namespace
