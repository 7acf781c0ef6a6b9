// The drawing data dictionary: records written, read back by code and
// occurrence, kept over a DXF save and reopen, replaced, removed, and the
// failure codes of missing dictionaries, records and names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "arx/dbads.h"
#include "platform/hostapi.h"
#include "zv_dict.h"
#include "zv_values.h"

namespace {

class DrawingData : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
  }
  void TearDown() override { arv::host_end(); }

  // The entity name of the record under key in dictionary dict, or none.
  static bool RecordName(const wchar_t* dict, const wchar_t* key, ads_name out) {
    ads_name nod;
    acdbNamedObjDict(nod);
    resbuf* d = acdbDictSearch(nod, dict, 0);
    if (!d) return false;
    ads_name dn = {0, 0};
    for (resbuf* rb = d; rb; rb = rb->rbnext)
      if (rb->restype == -1) ads_name_set(rb->resval.rlname, dn);
    acutRelRb(d);
    resbuf* r = acdbDictSearch(dn, key, 0);
    if (!r) return false;
    for (resbuf* rb = r; rb; rb = rb->rbnext)
      if (rb->restype == -1) ads_name_set(rb->resval.rlname, out);
    acutRelRb(r);
    return true;
  }
};

// A record as the roll-mat commands write one: several values of one code
// told apart by occurrence, and one of each other kind.
void WriteSample(const wchar_t* key) {
  CZvDrawingData dd(key);
  dd.AddString(L"eerste", 1);
  dd.AddString(L"tweede", 1);
  dd.AddReal(12.5, 40);
  dd.AddInt(-7, 70);
  dd.AddLong(100000, 90);
  const double pt[3] = {1, 2, 3};
  dd.AddPoint(pt, 10);
  const unsigned char bytes[4] = {0xde, 0xad, 0xbe, 0xef};
  dd.AddBinary(bytes, 4, 310);
  EXPECT_EQ(dd.Write(), 0);
  dd.FreeData();
}

void ExpectSample(CZvDrawingData& dd) {
  wchar_t s[32] = L"";
  EXPECT_EQ(dd.GetString(s, 1, 1), 0);
  EXPECT_STREQ(s, L"eerste");
  EXPECT_EQ(dd.GetString(s, 2, 1), 0);
  EXPECT_STREQ(s, L"tweede");
  EXPECT_EQ(dd.GetString(s, 3, 1), 1);
  EXPECT_STREQ(s, L"tweede");  // untouched
  double r = 0;
  EXPECT_EQ(dd.GetReal(&r, 0, 40), 0);  // n 0 counts as 1
  EXPECT_EQ(r, 12.5);
  int32_t i = 0;
  EXPECT_EQ(dd.GetInt(&i, 1, 70), 0);
  EXPECT_EQ(i, -7);
  EXPECT_EQ(dd.GetLong(&i, 1, 90), 0);
  EXPECT_EQ(i, 100000);
  double p[3] = {};
  EXPECT_EQ(dd.GetPoint(p, 1, 10), 0);
  EXPECT_EQ(p[2], 3);
  void* bin = nullptr;
  int32_t len = 0;
  EXPECT_EQ(dd.GetBinary(&bin, &len, 1, 310), 0);
  ASSERT_EQ(len, 4);
  EXPECT_EQ(static_cast<unsigned char*>(bin)[3], 0xef);
  std::free(bin);
  EXPECT_EQ(dd.GetReal(&r, 1, 41), -1);
}

TEST_F(DrawingData, WrittenRecordReadsBackAfterSaveAndReopen) {
  WriteSample(L"ROLMAT1");
  CZvDrawingData now(L"ROLMAT1");
  ASSERT_EQ(now.Read(), 0);
  ExpectSample(now);
  now.FreeData();

  const std::string path = (std::filesystem::temp_directory_path() / "zv_dict_test.dxf").string();
  ASSERT_TRUE(arv::host_save_drawing(path));
  ASSERT_NE(arv::host_open_drawing(path), nullptr);
  std::filesystem::remove(path);
  CZvDrawingData later;
  ASSERT_EQ(later.Read(L"ROLMAT1"), 0);
  ExpectSample(later);
  later.FreeData();
}

TEST_F(DrawingData, MissingDictionaryRecordAndNames) {
  CZvDrawingData dd(L"NIETS");
  EXPECT_EQ(dd.Read(), 2);  // no dictionary yet
  double r = 0;
  EXPECT_EQ(dd.GetReal(&r, 1, 40), -1);
  WriteSample(L"IETS");
  EXPECT_EQ(dd.Read(), 3);
  EXPECT_EQ(CZvDrawingData::ReadChain(L"IETS", nullptr, L"ANDER"), 2);

  CZvDrawingData empty;
  empty.AddReal(1.0, 40);
  EXPECT_EQ(empty.Write(), -1);  // empty key: nothing written
  EXPECT_EQ(empty.Remove(), -1);
  empty.FreeData();
  ads_name rec;
  EXPECT_FALSE(RecordName(L"MORVANE", L"", rec));
}

TEST_F(DrawingData, SecondWriteReplacesTheRecord) {
  WriteSample(L"K");
  CZvDrawingData dd(L"K");
  dd.AddString(L"nieuw", 1);
  ASSERT_EQ(dd.Write(), 0);
  dd.FreeData();
  ASSERT_EQ(dd.Read(), 0);
  wchar_t s[16] = L"";
  EXPECT_EQ(dd.GetString(s, 1, 1), 0);
  EXPECT_STREQ(s, L"nieuw");
  EXPECT_EQ(dd.GetString(s, 2, 1), 1);
  EXPECT_EQ(dd.GetReal(nullptr, 1, 40), -1);
  dd.FreeData();
}

// Writing no chain keeps the record that is there.
TEST_F(DrawingData, WriteWithoutChainKeepsTheOldRecord) {
  WriteSample(L"K");
  EXPECT_EQ(CZvDrawingData::WriteChain(L"K", nullptr), 3);
  CZvDrawingData dd(L"K");
  ASSERT_EQ(dd.Read(), 0);
  ExpectSample(dd);
  dd.FreeData();
}

// A record whose reference-translation flag is off still reads its data.
TEST_F(DrawingData, UntranslatableRecordStillReads) {
  WriteSample(L"K");
  ads_name rec;
  ASSERT_TRUE(RecordName(L"MORVANE", L"K", rec));
  AcDbObjectId id;
  ASSERT_EQ(acdbGetObjectId(id, rec), Acad::eOk);
  AcDbXrecord* x = nullptr;
  ASSERT_EQ(acdbOpenObject(x, id, AcDb::kForWrite), Acad::eOk);
  x->setXlateReferences(false);
  x->close();
  CZvDrawingData dd(L"K");
  ASSERT_EQ(dd.Read(), 0);
  ExpectSample(dd);
  dd.FreeData();
}

TEST_F(DrawingData, RemoveEntryErasesTheRecord) {
  WriteSample(L"K");
  ads_name rec;
  ASSERT_TRUE(RecordName(L"MORVANE", L"K", rec));
  EXPECT_EQ(CZvDrawingData::RemoveEntry(L"K"), 0);
  EXPECT_EQ(CZvDrawingData::RemoveEntry(L"K"), 3);
  ads_name gone;
  EXPECT_FALSE(RecordName(L"MORVANE", L"K", gone));
  AcDbObjectId id;
  ASSERT_EQ(acdbGetObjectId(id, rec), Acad::eOk);
  EXPECT_TRUE(id.isErased());  // no ownerless record stays
  EXPECT_EQ(CZvDrawingData::RemoveEntry(L"K", L"ANDER"), 2);
}

TEST_F(DrawingData, TypedChainAndConvertedAppend) {
  CZvDrawingData dd(L"T");
  const double p2[3] = {4, 5, 6};
  resbuf* ads = acutBuildList(RTREAL, 2.5, RTPOINT, p2, RTSTR, L"x", 0);
  dd.AppendList(ads, 1, 1);
  ASSERT_EQ(dd.Write(), 0);
  dd.FreeData();
  ASSERT_EQ(dd.Read(), 0);
  double p[3] = {};
  ASSERT_EQ(dd.GetPoint(p, 1, 20), 0);  // a 2D point under 20, z 0
  EXPECT_EQ(p[0], 4);
  EXPECT_EQ(p[2], 0);
  double r = 0;
  EXPECT_EQ(dd.GetReal(&r, 1, 40), 0);
  EXPECT_EQ(r, 2.5);
  ASSERT_NE(dd.TypedChain(1), nullptr);
  EXPECT_EQ(dd.GetReal(&r, 1, 40), -1);
  EXPECT_EQ(dd.GetReal(&r, 1, RTREAL), 0);
  EXPECT_EQ(dd.GetPoint(p, 1, 20), 0);  // 20 is no point code of the typed ranges
  wchar_t s[4];
  EXPECT_EQ(dd.GetString(s, 1, RTSTR), 0);
  EXPECT_STREQ(s, L"x");
  dd.FreeData();
}

// Values added under a code of another kind are stored in the code's kind
// instead of being misread.
TEST_F(DrawingData, ValuesTakeTheKindOfTheirCode) {
  CZvDrawingData dd(L"M");
  EXPECT_EQ(dd.AddReal(3.9, 70), 0);
  EXPECT_EQ(dd.AddInt(4, 40), 0);
  EXPECT_EQ(dd.AddString(L"x", 40), 1);
  EXPECT_EQ(dd.AddBinary("ab", 2, 1), 1);
  ASSERT_EQ(dd.Write(), 0);
  dd.FreeData();
  ASSERT_EQ(dd.Read(), 0);
  int32_t i = 0;
  double r = 0;
  EXPECT_EQ(dd.GetInt(&i, 1, 70), 0);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(dd.GetReal(&r, 1, 40), 0);
  EXPECT_EQ(r, 4.0);
  dd.FreeData();
}

// Values keep the order they were added in whichever way the list grew:
// chains of several values behind the last, a chain in front, a list put
// in place and a list made again after the first was released.
TEST_F(DrawingData, ValuesKeepTheirOrderHoweverTheListGrows) {
  auto texts = [](CZvDrawingData& dd) {
    std::wstring all;
    for (const resbuf* rb = dd.m_data; rb; rb = rb->rbnext) all += rb->resval.rstring;
    return all;
  };
  CZvDrawingData dd(L"V");
  dd.AddString(L"b", 1);
  dd.AppendChain(acutBuildList(1, L"c", 1, L"d", 0));
  dd.AddString(L"e", 1);
  dd.AppendList(acutBuildList(1, L"a", 0), 0, 0);
  dd.AddString(L"f", 1);
  EXPECT_EQ(texts(dd), L"abcdef");
  acutRelRb(dd.SetDataList(acutBuildList(1, L"x", 1, L"y", 0)));
  dd.AddString(L"z", 1);
  EXPECT_EQ(texts(dd), L"xyz");
  dd.FreeData();
  dd.AddString(L"1", 1);
  dd.AddString(L"2", 1);
  EXPECT_EQ(texts(dd), L"12");
  dd.FreeData();
}

}  // namespace
