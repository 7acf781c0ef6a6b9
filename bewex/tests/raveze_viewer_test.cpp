// The production-file viewer of qvwshowschnitt: the folder's files listed
// without extension, the first previewed after the one-shot timer, the red
// cross and the "--" texts for several files, printing in list order on A4
// and A3, printing kept off for a folder outside the drawing's folder, and
// files under device names left out.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/codec.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "raveze/production/file_view_dlg.h"
#include "raveze/production/wap_tec.h"
#include "raveze/wap_projdata.h"
#include "raveze/wap_raveze_params.h"
#include "raveze_fixture.h"
#include "scenario_util.h"
#include "win32/gdi.h"

namespace {

namespace fs = std::filesystem;
using arv::GdiCall;

// The viewer, keeping its preview's window so its picture can be read
// after the dialog has closed.
class ProbeViewer : public CFileViewDlg {
 public:
  HWND preview = nullptr;

 protected:
  BOOL OnInitDialog() override {
    BOOL r = CFileViewDlg::OnInitDialog();
    preview = m_preview.m_hWnd;
    return r;
  }
};

class Viewer : public bewextest::RavezeProductionSession {
 protected:
  std::string sections() override {
    return "[Kleuren]\r\nAchtergrondKleur=7\r\nStandaardBandKleur=3\r\nZwaartepuntsKleur=1\r\n"
           "[RAVEZE Productietekening]\r\nStempelAfmX=120\r\nStempelAfmY=45\r\nStempelBestand=GEEN\r\n"
           "MatNaam=118,25,10,LB,1\r\n";
  }
  void SetUp() override {
    bewextest::RavezeProductionSession::SetUp();
    arv::gdi_set_print_folder(install_.dir().string());
  }
  void TearDown() override {
    arv::gdi_set_print_folder("");
    bewextest::RavezeSession::TearDown();
  }
  // A production file of eleven bars of the length, 150 apart, in the
  // folder (below the installation folder unless absolute).
  void tec(const fs::path& folder, const std::string& name, double length = 4000) {
    std::string text = wap_tec_header_line(1, L"Parkeergarage", arv::utf8_decode(name).c_str(), 1500, length, 29,
                                           L"B500B", L"14.12.2026", 50, 8) + "\r\n";
    for (int i = 0; i <= 10; ++i) text += wap_tec_bar_line(0, 150.0 * i, 1500, length, 10, 3) + "\r\n";
    text += "\r\n";
    fs::path dir = install_.dir() / folder;
    fs::create_directories(dir);
    std::ofstream(dir / (name + ".TEC"), std::ios::binary) << text;
  }
  // Runs the viewer on the queued dialog actions; the transcript it wrote.
  std::wstring view(const std::wstring& actions, ProbeViewer& dlg) {
    arv::input_push_text(actions);
    CAcModuleResourceOverride resources;
    dlg.DoModal();
    return fresh();
  }
  const std::vector<GdiCall>& picture(HWND h) { return arv::gdi_recording_of_window(h).calls; }
  // The line of control id in the last "@show" state of the transcript.
  static std::wstring control(const std::wstring& t, int id) {
    size_t state = t.rfind(L"[state of ");
    std::wstring key = L"\n  " + std::to_wstring(id) + L" ";
    size_t p = t.find(key, state == std::wstring::npos ? 0 : state);
    if (p == std::wstring::npos) return L"";
    size_t e = t.find(L'\n', p + 1);
    return t.substr(p + 1, e - p - 1);
  }
  std::string pdf(const std::string& name, const std::string& tool, int page = 0) {
    return scenario::pdf_tool(install_.dir() / name, tool, page);
  }
};

TEST_F(Viewer, ListsTheFilesAndPreviewsTheFirstAfterTheTimer) {
  tec("RAVEZE", "1-M1");
  tec("RAVEZE", "A.B");
  ProbeViewer dlg;
  std::wstring t = view(L"@show\n@cancel\n", dlg);
  std::wstring list = control(t, 1213);
  EXPECT_NE(list.find(L"\"1-M1\""), std::wstring::npos) << arv::utf8_encode(t);
  EXPECT_NE(list.find(L"\"A.B\""), std::wstring::npos) << arv::utf8_encode(list);
  EXPECT_NE(control(t, 1308).find(L"Bestand : 1-M1"), std::wstring::npos) << arv::utf8_encode(t);
  EXPECT_NE(control(t, 1106).find(L"Afmetingen : 4000 x 1500"), std::wstring::npos);
  EXPECT_NE(control(t, 1231).find(L"Staalkwaliteit : B500B"), std::wstring::npos);
  EXPECT_EQ(control(t, 5).find(L"(disabled)"), std::wstring::npos);
  // Two A4 sheets, the mat only and fitted at the start.
  for (int id : {1215, 1218, 1216}) EXPECT_NE(control(t, id).find(L"= 1"), std::wstring::npos) << id;
  // The preview: the background, eleven bars, eight bands and the dashed
  // centre line; no text.
  int lines = 0, fills = 0;
  for (const GdiCall& c : picture(dlg.preview)) {
    lines += c.kind == GdiCall::LineTo;
    fills += c.kind == GdiCall::FillRect;
    EXPECT_NE(c.kind, GdiCall::Text);
  }
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(lines, 20);
}

TEST_F(Viewer, SeveralFilesShowTheCrossAndPrintInListOrder) {
  tec("RAVEZE", "1-M1");
  tec("RAVEZE", "A.B", 3000);
  ProbeViewer dlg;
  std::wstring t = view(L"@pick 1213 0,1\n@show\n@press 5\n@ok\n@cancel\n", dlg);
  EXPECT_NE(control(t, 1308).find(L"Bestand : --"), std::wstring::npos) << arv::utf8_encode(t);
  EXPECT_NE(control(t, 1231).find(L"\"--\""), std::wstring::npos) << arv::utf8_encode(control(t, 1231));
  int red = 0;
  for (const GdiCall& c : picture(dlg.preview)) red += c.kind == GdiCall::LineTo && c.penColor == RGB(255, 0, 0);
  EXPECT_EQ(red, 2);
  // One job named by 10/118, the mat only: one page per file.
  EXPECT_NE(t.find(L"[Printed \"RAVEZE productietekening\": 2 pages"), std::wstring::npos) << arv::utf8_encode(t);
  std::string one = pdf("RAVEZE productietekening.pdf", "pdftotext", 1),
              two = pdf("RAVEZE productietekening.pdf", "pdftotext", 2);
  // The overall lengths tell the mats apart.
  EXPECT_NE(one.find("4000"), std::string::npos) << one;
  EXPECT_EQ(one.find("3000"), std::string::npos) << one;
  EXPECT_NE(two.find("3000"), std::string::npos) << two;
  EXPECT_EQ(two.find("27.13"), std::string::npos) << two;
}

TEST_F(Viewer, ThreeOnA3PrintsMatAndTableOnLandscapeSheets) {
  tec("RAVEZE", "1-M1");
  ProbeViewer dlg;
  std::wstring t = view(L"@check 1214\n@show\n@press 5\n@ok\n@cancel\n", dlg);
  for (int id : {1217, 1218, 1219}) EXPECT_NE(control(t, id).find(L"(disabled)"), std::wstring::npos) << id;
  EXPECT_NE(t.find(L"[Printed \"RAVEZE productietekening\": 1 page"), std::wstring::npos) << arv::utf8_encode(t);
  std::string info = pdf("RAVEZE productietekening.pdf", "pdfinfo");
  EXPECT_NE(info.find("841.92 x 595.32 pts"), std::string::npos) << info;   // A4 landscape
  std::string page = pdf("RAVEZE productietekening.pdf", "pdftotext", 1);
  EXPECT_NE(page.find("10x150"), std::string::npos) << page;
  EXPECT_NE(page.find("44.00"), std::string::npos) << page;
}

TEST_F(Viewer, AFolderOutsideTheDrawingsFolderIsShownButNotPrinted) {
  tec("RAVEZE", "1-M1");
  char tmpl[] = "/tmp/bewex_elders_XXXXXX";
  fs::path other = mkdtemp(tmpl);
  tec(other, "ELDERS");
  std::wstring folder = L"Z:" + arv::utf8_decode(other.string());
  std::wstring inside = L"Z:" + arv::utf8_decode((install_.dir() / "RAVEZE").string());
  ProbeViewer dlg;
  std::wstring t = view(L"@press 1045\n@file " + folder + L"\n@show\n", dlg);
  EXPECT_NE(control(t, 1213).find(L"\"ELDERS\""), std::wstring::npos) << arv::utf8_encode(t);
  EXPECT_NE(control(t, 1308).find(L"Bestand : ELDERS"), std::wstring::npos) << arv::utf8_encode(t);
  for (int id : {5, 1214, 1215, 1216}) EXPECT_NE(control(t, id).find(L"(disabled)"), std::wstring::npos) << id;
  // Back inside the drawing's folder, printing is allowed again.
  t = view(L"@press 1045\n@file " + folder + L"\n@press 1045\n@file " + inside + L"\n@show\n", dlg);
  for (int id : {5, 1214, 1215, 1216}) EXPECT_EQ(control(t, id).find(L"(disabled)"), std::wstring::npos) << id;
  fs::remove_all(other);
}

// Names Windows opens as devices ("LPT1.TEC" is the printer port) are no
// production files: they are neither listed nor opened.
TEST_F(Viewer, DeviceNamesAreNeitherListedNorOpened) {
  for (const char* name : {"LPT1", "prn", "NUL", "COM\xc2\xb9"}) tec("RAVEZE", name);
  ProbeViewer alone;
  std::wstring t = view(L"@show\n", alone);
  EXPECT_NE(control(t, 1213).find(L"(disabled)"), std::wstring::npos) << arv::utf8_encode(t);
  tec("RAVEZE", "1-M1");
  ProbeViewer dlg;
  t = view(L"@show\n@cancel\n", dlg);
  const std::wstring list = control(t, 1213);
  EXPECT_NE(list.find(L"\"1-M1\""), std::wstring::npos) << arv::utf8_encode(list);
  for (const wchar_t* device : {L"LPT1", L"prn", L"NUL", L"COM\u00B9"})
    EXPECT_EQ(list.find(device), std::wstring::npos) << arv::utf8_encode(list);
  RollMat m{};
  wcscpy(m.name, L"LPT1");
  MatBar *bars = nullptr, *bands = nullptr;
  CProjData project;
  wap_raveze_params_load();
  EXPECT_EQ(wap_tec_read(nullptr, &m, &bars, &bands, &project), 1);
  wap_raveze_params_free();
}

TEST_F(Viewer, AFolderWithoutFilesDisablesTheListAndPrinting) {
  ProbeViewer dlg;
  std::wstring t = view(L"@show\n", dlg);
  EXPECT_NE(control(t, 1213).find(L"(disabled)"), std::wstring::npos) << arv::utf8_encode(t);
  EXPECT_NE(control(t, 5).find(L"(disabled)"), std::wstring::npos);
  EXPECT_NE(control(t, 1310).find(L"Gewicht : -- kg"), std::wstring::npos) << arv::utf8_encode(control(t, 1310));
}

// The example script as a user runs it: two mats generated and finalised,
// both printed with mat and table on A4 (four pages in one PDF), then the
// detail drawings laid out once.
TEST(ViewerExample, PrintsBothMatsToOnePdfAndLaysOutTheDetailDrawings) {
  char tmpl[] = "/tmp/raveze_output_XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  ASSERT_EQ(scenario::run_example_in_copy(dir, "raveze-mats.dxf", "raveze-output.scr"), 0)
      << scenario::slurp(dir / "stdout.txt");
  std::string t = scenario::slurp(dir / "transcript.txt");
  EXPECT_NE(t.find("Bestand : M1"), std::string::npos) << t;
  EXPECT_NE(t.find("Bestand : --"), std::string::npos) << t;
  EXPECT_NE(t.find("[Printed \"RAVEZE productietekening\": 4 pages"), std::string::npos) << t;
  EXPECT_TRUE(fs::exists(dir / "RAVEZE productietekening.pdf"));
  // The detail drawings: the dialog once, then the refusal of a second run.
  size_t first = t.find("[dialog 160");
  ASSERT_NE(first, std::string::npos) << t;
  EXPECT_EQ(t.find("[dialog 160", first + 1), std::string::npos) << t;
  EXPECT_NE(t.find("Verwijder de viewports"), std::string::npos) << t;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
