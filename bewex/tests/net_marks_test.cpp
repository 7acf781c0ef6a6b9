// Net keys, mark successors and the net mark registry in PROJDATA.INI.
#include <cwchar>
#include <string>

#include "bewex_fixture.h"
#include "meshes/net_marks.h"
#include "zv_ini.h"
#include "zv_values.h"

using bewextest::ModuleSession;

namespace {

NetDefinition q131() { return NetDefinition(L"Q131", L"NETTEN.INI"); }

std::wstring key_of(double length, double width) {
  const NetDefinition net = q131();
  const double sizes[2] = {length, width};
  wchar_t key[WAP_NET_KEY_LEN];
  wap_net_key(key, &net, sizes);
  return key;
}

TEST(NetKeys, RectangularKeys) {
  EXPECT_EQ(key_of(5950, 2500), L"5950#2500#16900#720#NETTEN.INI#Q131");
  EXPECT_EQ(key_of(5955, 2500), L"5950#2500#16910#720#NETTEN.INI#Q131");
  EXPECT_EQ(key_of(5999.9995, 2000), L"6000#2000#16000#720#NETTEN.INI#Q131");
}

TEST(NetKeys, ExactOutlineWithCoincidentPoints) {
  const NetDefinition net = q131();
  const double sizes[2] = {1000, 500};
  const Point3 square[] = {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}, {0, 500, 0}, {0, 0, 0}};
  wchar_t key[WAP_NET_KEY_LEN];
  wap_net_key_exact(key, &net, sizes, square, 5);
  // Directions 0 + 90 + 180 + 270 degrees.
  EXPECT_STREQ(key, L"1000#500#3000#540#NETTEN.INI#Q131");

  const Point3 doubled[] = {{0, 0, 0}, {1000, 0, 0}, {1000, 0.01, 0}, {1000, 500, 0},
                            {0, 500, 0}, {0, 0, 0}};
  wchar_t first[WAP_NET_KEY_LEN], second[WAP_NET_KEY_LEN];
  wap_net_key_exact(first, &net, sizes, doubled, 6);
  wap_net_key_exact(second, &net, sizes, doubled, 6);
  EXPECT_STREQ(first, second);
  // 540 plus the no-direction value -5000 rad in degrees (-286478.9).
  EXPECT_STREQ(first, L"1000#500#3000#-285939#NETTEN.INI#Q131");
}

struct NextCase {
  const wchar_t* mark;
  int style;
  const wchar_t* netName;
  const wchar_t* prefix;
  const wchar_t* next;
};

TEST(NetMarks, Successors) {
  const NextCase cases[] = {
      // digit marks
      {L"12", 0, nullptr, L"", L"13"},
      {L"12A", 0, nullptr, L"", L"13"},
      {L"12", 1, nullptr, L"", L"12A"},
      {L"12", 2, nullptr, L"", L"12a"},
      {L"12A", 1, nullptr, L"", L"12B"},
      {L"12Z", 1, nullptr, L"", L"12AA"},
      // letter marks
      {L"A", 0, nullptr, L"", L"B"},
      {L"Z", 0, nullptr, L"", L"AA"},
      {L"AZ", 0, nullptr, L"", L"BA"},
      {L"ZZ", 0, nullptr, L"", L"AAA"},
      {L"zz", 0, nullptr, L"", L"aaa"},
      {L"K", 0, nullptr, L"", L"L"},
      {L"K", 1, nullptr, L"", L"K1"},
      {L"A9", 1, nullptr, L"", L"A10"},
      {L"K12", 1, nullptr, L"", L"K13"},
      {L"K1", 0, nullptr, L"", L"K2"},
      // net-name marks: no prefix in front
      {L"Q131", 0, L"Q131", L"N", L"Q131A"},
      {L"Q131A", 0, L"Q131", L"N", L"Q131B"},
      {L"Q131", 2, L"Q131", L"", L"Q131a"},
      {L"q131", 0, L"Q131", L"", L"Q131q132"},  // name only in other case: kept
      // prefixes
      {L"12", 0, nullptr, L"N", L"N13"},
      {L"N13", 0, nullptr, L"N", L"N14"},
      {L"", 0, nullptr, L"N", L"NB"},
      {L"N", 1, nullptr, L"N", L"NA1"},
      {L"", 1, nullptr, L"3", L"31B"},
      {L"P", 1, nullptr, L"3", L"3P1"},
      {L"", 0, nullptr, L"3", L"32"},
      {L"", 2, nullptr, L"3", L"31b"},
  };
  for (const NextCase& c : cases) {
    wchar_t mark[WAP_NET_NAME_LEN];
    wcscpy(mark, c.mark);
    EXPECT_EQ(wap_net_next_mark(mark, c.style, c.netName, c.prefix), 0) << c.mark;
    EXPECT_STREQ(mark, c.next) << c.mark << " style " << c.style;
  }
}

// No successor past 80 characters or the integer range: the mark stays.
TEST(NetMarks, SuccessorLimits) {
  const std::wstring zs(80, L'Z'), nines(79, L'9');
  const NextCase cases[] = {
      {zs.c_str(), 0, nullptr, L"", nullptr},
      {L"2147483647", 0, nullptr, L"", nullptr},
      {L"A2147483647", 1, nullptr, L"", nullptr},
      {nines.c_str(), 1, nullptr, L"", nullptr},  // 79 digits and a letter fit
  };
  for (const NextCase& c : cases) {
    wchar_t mark[WAP_NET_NAME_LEN];
    wcscpy(mark, c.mark);
    const bool fits = wcslen(c.mark) == 79;
    EXPECT_EQ(wap_net_next_mark(mark, c.style, c.netName, c.prefix), fits ? 0 : 1) << c.mark;
    if (fits) {
      EXPECT_EQ(std::wstring(mark), nines + L"A");
    } else {
      EXPECT_STREQ(mark, c.mark);
    }
  }
}

// The registry against a fixture PROJDATA.INI of the drawing.
class NetRegistryTest : public ModuleSession {
 protected:
  void SetUp() override {
    ModuleSession::SetUp();
    wchar_t dwg[260] = L"";
    zv_get_var(L"DWGNAME", ZV_T_STRING, dwg);
    drawing_ = dwg;
    const std::string d(drawing_.begin(), drawing_.end());
    install_.write("PROJDATA.INI",
                   "[NetMerknamen: " + d + "]\r\nN13=1#1#4#720#NETTEN.INI#Q131\r\n"
                   "N15=" + same_ + "\r\nA=9#9#36#720#NETTEN.INI#Q131\r\n"
                   "[NetMerkIDs: " + d + "]\r\n1#1#4#720#NETTEN.INI#Q131=N13\r\n" +
                   same_ + "=N15\r\n9#9#36#720#NETTEN.INI#Q131=A\r\n"
                   "[NetMerknamen: Andere.dwg]\r\n12A=x\r\n");
    const std::wstring path = (install_.dir() / "PROJDATA.INI").wstring();
    ASSERT_EQ(zv_init_ini(path.c_str(), handle_, 0, 0, 0), 0);
  }
  void TearDown() override {
    zv_free_ini(handle_);
    ModuleSession::TearDown();
  }
  int32_t reg(const std::wstring& key, const wchar_t* in, int style, int generate,
              std::wstring& out, const wchar_t* prefix = L"", const wchar_t* net = nullptr) {
    wchar_t mark[WAP_NET_NAME_LEN];
    wcscpy(mark, in);
    const int32_t r = wap_net_register_mark(handle_, key.c_str(), mark, style, generate, net, prefix);
    out = mark;
    return r;
  }
  std::wstring value(const std::wstring& section, const std::wstring& item) {
    wchar_t v[256] = L"";
    zv_get_ini(handle_, (section + L": " + drawing_).c_str(), item.c_str(), ZV_T_STRING, v);
    return v;
  }
  bool changed() { return zv_find_ini_file(handle_)->changed != 0; }

  const std::string same_ = "5950#2500#16900#720#NETTEN.INI#Q131";
  std::wstring drawing_;
  wchar_t handle_[ZV_INI_HANDLE_LEN] = L"";
};

TEST_F(NetRegistryTest, GenerateRegistersSuccessors) {
  const std::wstring k1 = L"6000#2000#16000#720#NETTEN.INI#Q131";
  const std::wstring k2 = L"5000#2000#14000#720#NETTEN.INI#Q131";
  std::wstring m;
  ASSERT_EQ(reg(k1, L"12", 1, 1, m), 0);
  EXPECT_EQ(m, L"12A");  // never the mark passed in
  EXPECT_EQ(value(L"NetMerknamen", L"12A"), k1);
  EXPECT_EQ(value(L"NetMerkIDs", k1), L"12A");
  ASSERT_EQ(reg(k2, L"12", 1, 1, m), 0);
  EXPECT_EQ(m, L"12B");
  ASSERT_EQ(reg(k1, L"77", 0, 1, m), 0);
  EXPECT_EQ(m, L"12A");  // a known key gets its mark back
}

// Candidates bound to other keys are skipped; one bound to this key is
// taken without writing.
TEST_F(NetRegistryTest, GenerateSkipsMarksOfOtherKeys) {
  std::wstring m;
  const std::wstring k = L"4000#2000#12000#720#NETTEN.INI#Q131";
  ASSERT_EQ(reg(k, L"12", 0, 1, m, L"N"), 0);
  EXPECT_EQ(m, L"N14");  // N13 belongs to another key
  EXPECT_EQ(value(L"NetMerkIDs", k), L"N14");

  zv_set_ini_changed(handle_, 0);
  // With its NetMerkIDs entry gone the key is found by stepping: N15 is
  // bound to it and taken without writing.
  zv_del_ini(handle_, (L"NetMerkIDs: " + drawing_).c_str(),
             std::wstring(same_.begin(), same_.end()).c_str());
  zv_set_ini_changed(handle_, 0);
  ASSERT_EQ(reg(std::wstring(same_.begin(), same_.end()), L"N14", 0, 1, m, L"N"), 0);
  EXPECT_EQ(m, L"N15");
  EXPECT_FALSE(changed());
}

TEST_F(NetRegistryTest, CheckMode) {
  std::wstring m;
  const std::wstring same(same_.begin(), same_.end());
  zv_set_ini_changed(handle_, 0);
  // The mark is bound to this key: 0, nothing written.
  ASSERT_EQ(reg(L"1#1#4#720#NETTEN.INI#q131", L"n13", 0, 0, m), 0);
  EXPECT_EQ(m, L"N13");  // the known key answers its registered mark
  EXPECT_FALSE(changed());
  // Bound to another key: 1, the mark as typed.
  EXPECT_EQ(reg(L"7#7#28#720#NETTEN.INI#Q131", L"a", 0, 0, m), WAP_MARK_TAKEN);
  EXPECT_EQ(m, L"a");
  EXPECT_FALSE(changed());
  // Free: registered as typed.
  EXPECT_EQ(reg(L"7#7#28#720#NETTEN.INI#Q131", L"B7", 0, 0, m), 0);
  EXPECT_EQ(m, L"B7");
  EXPECT_EQ(value(L"NetMerknamen", L"B7"), L"7#7#28#720#NETTEN.INI#Q131");
  // Another drawing's section does not bind 12A here.
  EXPECT_EQ(reg(L"8#8#32#720#NETTEN.INI#Q131", L"12A", 0, 0, m), 0);
}

// What the file cannot carry is refused with nothing written; a generate
// run without successor stops with the registry unchanged.
TEST_F(NetRegistryTest, UnstorableAndExhausted) {
  std::wstring m;
  zv_set_ini_changed(handle_, 0);
  EXPECT_EQ(reg(L"7#7#28#720#NETTEN.INI#Q131", L"B=7", 0, 0, m), WAP_MARK_NOT_STORED);
  EXPECT_EQ(reg(L"7#7#28#720#NETTEN.INI#Q=1", L"B7", 0, 0, m), WAP_MARK_NOT_STORED);
  EXPECT_EQ(reg(L"7#7#28#720#NETTEN.INI#Q131", L"2147483647", 0, 1, m), WAP_MARK_NOT_STORED);
  EXPECT_EQ(m, L"2147483647");
  const std::wstring zs(80, L'Z');
  EXPECT_EQ(reg(L"7#7#28#720#NETTEN.INI#Q131", zs.c_str(), 0, 1, m), WAP_MARK_NOT_STORED);
  EXPECT_FALSE(changed());
}

// Without PROJDATA.INI nothing is found or written.
TEST_F(NetRegistryTest, FileNotOpen) {
  std::wstring m;
  wchar_t mark[WAP_NET_NAME_LEN] = L"N13";
  EXPECT_EQ(wap_net_register_mark(L"PROJDATA.INI<9>", L"1#1#4#720#NETTEN.INI#Q131", mark, 0, 0,
                                  nullptr, L""), 0);
  EXPECT_STREQ(mark, L"N13");
  EXPECT_EQ(wap_net_register_mark(L"PROJDATA.INI<9>", L"1#1#4#720#NETTEN.INI#Q131", mark, 0, 1,
                                  nullptr, L"N"), 0);
  EXPECT_STREQ(mark, L"N14");
}

}  // namespace
