// Output definitions: the kind by VerzamelstaatType, the items of each
// kind over their defaults, malformed points and switches, a missing file,
// and a file that stays as it was on disk.
#include "meshes/output_definition.h"

#include <gtest/gtest.h>

#include "bewex_fixture.h"

namespace {

class OutputDefinitionTest : public bewextest::ModuleSession {
 protected:
  // Writes NAME.XTR into the installation folder; its Windows path.
  std::wstring xtr(const std::string& name, const std::string& body) {
    install_.write(name, "[Uitvoer]\r\n" + body);
    return (install_.dir() / name).wstring();
  }
};

TEST_F(OutputDefinitionTest, KindsByName) {
  const struct { const wchar_t* text; ScheduleKind kind; } cases[] = {
      {L"STAVEN", WAP_SCHEDULE_BARS},          {L"netten", WAP_SCHEDULE_NETS},
      {L"QvvConvert", WAP_SCHEDULE_QVVCONVERT}, {L"STAAFEXPORTCDF", WAP_SCHEDULE_BARS_CDF},
      {L"NettenExportCDF", WAP_SCHEDULE_NETS_CDF}, {L"STAAF", WAP_SCHEDULE_UNKNOWN},
      {L"", WAP_SCHEDULE_UNKNOWN},             {nullptr, WAP_SCHEDULE_UNKNOWN},
  };
  for (const auto& c : cases) EXPECT_EQ(wap_schedule_kind(c.text), c.kind) << (c.text ? c.text : L"null");
}

TEST_F(OutputDefinitionTest, BendingScheduleOverItsDefaults) {
  OutputDefinition d;
  ASSERT_EQ(wap_output_definition_read(
                xtr("BUIG.XTR",
                    "VerzamelstaatType=Staven\r\nBuigstaatBlok=QVWBSTAAT\r\nRegelBlok=QVWBREGEL\r\n"
                    "TotPerDiamHeader=QVWTKOP\r\nTotPerDiamRegel=QVWTREGEL\r\nRegelOffset=0,-10.5\r\n"
                    "VolgendBladOffset=abc\r\nMaxAantalRegels=30\r\nBuigstaatLaagnaam=SCHEMA\r\n")
                    .c_str(),
                &d),
            0);
  EXPECT_EQ(d.kind, WAP_SCHEDULE_BARS);
  EXPECT_STREQ(d.BuigstaatBlok, L"QVWBSTAAT");
  EXPECT_STREQ(d.RegelBlok, L"QVWBREGEL");
  EXPECT_STREQ(d.TotPerDiamHeader, L"QVWTKOP");  // no TotPerDiamBlok: the closing list is read
  EXPECT_STREQ(d.TotPerDiamRegel, L"QVWTREGEL");
  EXPECT_DOUBLE_EQ(d.RegelOffset.y, -10.5);
  EXPECT_DOUBLE_EQ(d.VolgendBladOffset.x, 420.0);  // not a point: the default
  EXPECT_DOUBLE_EQ(d.EersteRegelOffset.y, 256.5);
  EXPECT_EQ(d.MaxAantalRegels, 30);
  EXPECT_EQ(d.TotPerDiamAantal, 10);
  EXPECT_STREQ(d.BuigstaatLaagnaam, L"SCHEMA");
  EXPECT_STREQ(d.StaafvormLaag, L"CURRENT");
  EXPECT_DOUBLE_EQ(d.StaafVormPreviewSize.x, 57.0);
  // With both foot blocks the closing list is not read.
  ASSERT_EQ(wap_output_definition_read(
                xtr("BUIG2.XTR", "VerzamelstaatType=STAVEN\r\nTotPerDiamBlok=A\r\nTotalenBlok=B\r\nTotPerDiamHeader=C\r\n")
                    .c_str(),
                &d),
            0);
  EXPECT_STREQ(d.TotPerDiamHeader, L"");
  // "nan", "inf" and sizes no sheet has are no numbers: the defaults stay.
  ASSERT_EQ(wap_output_definition_read(
                xtr("BUIG3.XTR", "VerzamelstaatType=STAVEN\r\nEersteRegelOffset=nan,1\r\nRegelOffset=0,inf\r\n"
                                 "VolgendBladOffset=1e308,0\r\nStaafVormPreviewSize=-1e300,7\r\n")
                    .c_str(),
                &d),
            0);
  EXPECT_DOUBLE_EQ(d.EersteRegelOffset.x, 12.5);
  EXPECT_DOUBLE_EQ(d.RegelOffset.y, -9.0);
  EXPECT_DOUBLE_EQ(d.VolgendBladOffset.x, 420.0);
  EXPECT_DOUBLE_EQ(d.StaafVormPreviewSize.x, 57.0);
}

TEST_F(OutputDefinitionTest, NetScheduleAndExport) {
  const std::string body =
      "KoptekstBlok=QVWNKOP\r\nRegelBlok=QVWNREGEL\r\nEindBlok=QVWNEIND\r\nSorteerVolgorde=1\r\n"
      "AfmetingenAfronden=5\r\nAfrondLijst=1/5,2/5\r\nGebruikBreuken=0\r\nBreukenLijst=2,3,4\r\n";
  const std::string text = "VerzamelstaatType=NETTEN\r\n" + body;
  const std::wstring path = xtr("NET.XTR", text);
  OutputDefinition d;
  ASSERT_EQ(wap_output_definition_read(path.c_str(), &d), 0);
  EXPECT_EQ(d.kind, WAP_SCHEDULE_NETS);
  EXPECT_STREQ(d.KoptekstBlok, L"QVWNKOP");
  EXPECT_STREQ(d.EindBlok, L"QVWNEIND");
  EXPECT_DOUBLE_EQ(d.EersteRegelOffset.y, -11.5);  // the net schedule's own defaults
  EXPECT_DOUBLE_EQ(d.RegelOffset.y, -5.0);
  EXPECT_EQ(d.SorteerVolgorde, 1);
  EXPECT_EQ(d.AfmetingenAfronden, 1);  // above 1 counts as 1
  EXPECT_STREQ(d.AfrondLijst, L"1/5,2/5");
  EXPECT_EQ(d.GebruikBreuken, 0);
  EXPECT_STREQ(d.BreukenLijst, L"");  // read only with GebruikBreuken
  EXPECT_EQ(install_.read("NET.XTR"), "[Uitvoer]\r\n" + text);  // the file is not rewritten
  // The export reads the rounding but no blocks.
  ASSERT_EQ(wap_output_definition_read(xtr("NEXP.XTR", "VerzamelstaatType=NettenExportCDF\r\n" + body).c_str(), &d), 0);
  EXPECT_EQ(d.kind, WAP_SCHEDULE_NETS_CDF);
  EXPECT_STREQ(d.KoptekstBlok, L"");
  EXPECT_STREQ(d.AfrondLijst, L"1/5,2/5");
}

TEST_F(OutputDefinitionTest, MissingFileAndUnknownKind) {
  OutputDefinition d;
  const std::wstring missing = (install_.dir() / "GEEN.XTR").wstring();
  EXPECT_EQ(wap_output_definition_read(missing.c_str(), &d), 1);
  EXPECT_FALSE(std::filesystem::exists(install_.dir() / "GEEN.XTR"));
  ASSERT_EQ(wap_output_definition_read(xtr("X.XTR", "VerzamelstaatType=Lijst\r\n").c_str(), &d), 0);
  EXPECT_EQ(d.kind, WAP_SCHEDULE_UNKNOWN);
  EXPECT_STREQ(d.kindText, L"Lijst");
}

}  // namespace
