// Drawing: what a dialog's paint handler draws is recorded with the pens,
// brushes and fonts selected, repaints follow invalidation, printer
// documents keep their pages, recordings become SVG, and a bitmap loaded
// from a BMP file is printed into the PDF with its pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "dlg_fixture.h"
#include "fixtures/dlg/resource.h"
#include "mfc/afxwin.h"
#include "platform/codec.h"
#include "platform/session.h"
#include "win32/resources.h"

namespace {

class CPreviewDialog : public CDialog {
 public:
  CPreviewDialog() : CDialog(133) {}
  HWND preview = nullptr;
  int paints = 0;

 protected:
  afx_msg void OnPaint() {
    CPaintDC paint(this);
    ++paints;
    CWnd* pic = GetDlgItem(IDC_PREVIEW);
    preview = pic->m_hWnd;
    CClientDC dc(pic);
    CRect rc;
    pic->GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(0, 0, 0));
    CPen bar(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old = dc.SelectObject(&bar);
    dc.MoveTo(10, 20);
    dc.LineTo(100, 20);
    CPen dotted(PS_DOT, 1, RGB(0, 255, 255));
    dc.SelectObject(&dotted);
    dc.MoveTo(rc.Width() / 2, 0);
    dc.LineTo(rc.Width() / 2, rc.Height());
    dc.SelectObject(old);
    dc.TextOut(5, 5, CString(L"1250"));
  }
  afx_msg void OnMirror() { Invalidate(); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPreviewDialog, CDialog)
  ON_WM_PAINT()
  ON_BN_CLICKED(IDC_MIRROR, OnMirror)
END_MESSAGE_MAP()

class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtureModule();
    arv::input_clear();
    arv::transcript_clear();
  }
};

TEST_F(GdiTest, PaintHandlerDrawsThePreviewAndRepaintsWhenInvalidated) {
  CAcModuleResourceOverride useOurs;
  CPreviewDialog dlg;
  arv::input_push_text(L"@check IDC_MIRROR\n@cancel\n");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.paints, 2);   // shown, then after the click invalidated it
  const arv::GdiRecording& rec = arv::gdi_recording_of_window(dlg.preview);
  // 90 by 90 dialog units: 135 by 146 pixels.
  EXPECT_EQ(rec.width, 135);
  EXPECT_EQ(rec.height, 146);
  // Two paints drew into the same control's picture.
  ASSERT_EQ(rec.calls.size(), 12u);
  const arv::GdiCall& fill = rec.calls[0];
  EXPECT_EQ(fill.kind, arv::GdiCall::FillRect);
  EXPECT_EQ(fill.pts[1].x, 135);
  EXPECT_EQ(fill.brushColor, RGB(0, 0, 0));
  const arv::GdiCall& line = rec.calls[2];
  EXPECT_EQ(line.kind, arv::GdiCall::LineTo);
  EXPECT_EQ(line.pts[0].x, 100);
  EXPECT_EQ(line.penColor, RGB(255, 0, 0));
  const arv::GdiCall& axis = rec.calls[4];
  EXPECT_EQ(axis.pts[0].x, 67);
  EXPECT_EQ(axis.penStyle, PS_DOT);
  const arv::GdiCall& text = rec.calls[5];
  EXPECT_EQ(text.kind, arv::GdiCall::Text);
  EXPECT_EQ(text.text, L"1250");
  EXPECT_EQ(text.penColor, RGB(0, 0, 0));   // the old pen is back
  std::string svg = arv::gdi_svg(rec);
  EXPECT_NE(svg.find("<line x1=\"10\" y1=\"20\" x2=\"100\" y2=\"20\" stroke=\"#ff0000\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);
  EXPECT_NE(svg.find(">1250</text>"), std::string::npos);
}

TEST_F(GdiTest, PrinterDocumentKeepsItsPages) {
  arv::gdi_set_printer_page(210, 297, 600);
  CDC dc;
  ASSERT_TRUE(dc.CreateDC(L"WINSPOOL", L"PDF", nullptr, nullptr));
  // The printable area lies 5 mm inside the paper.
  EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 4961);
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 4725);
  EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), 287);
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
  // Out of order calls fail as on Windows.
  EXPECT_EQ(dc.StartPage(), -1);
  EXPECT_EQ(dc.EndDoc(), -1);
  ASSERT_GT(dc.StartDoc(L"Productietekening"), 0);
  EXPECT_EQ(dc.StartDoc(L"nog een"), -1);
  for (int page = 0; page < 2; ++page) {
    ASSERT_GT(dc.StartPage(), 0);
    CFont font;
    font.CreatePointFont(100, L"Arial", &dc);
    CFont* old = dc.SelectObject(&font);
    dc.TextOut(100, 100, CString(L"Mat ") + (page ? L"2" : L"1"));
    dc.SelectObject(old);
    dc.Ellipse(0, 0, 50, 50);
    ASSERT_GT(dc.EndPage(), 0);
  }
  ASSERT_GT(dc.EndDoc(), 0);
  const arv::GdiRecording& rec = arv::gdi_recording_of_dc(dc.m_hDC);
  int pages = 0;
  for (const auto& c : rec.calls) pages += c.kind == arv::GdiCall::StartPage;
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(rec.calls.front().text, L"Productietekening");
  EXPECT_EQ(rec.calls[2].fontFace, L"Arial");
  EXPECT_EQ(rec.calls[2].fontHeight, -83);   // 10 points at 600 dpi
  std::string svg = arv::gdi_svg(rec);
  EXPECT_NE(svg.find("height=\"" + std::to_string(2 * (rec.height + 20)) + "\""), std::string::npos);
  EXPECT_NE(svg.find(">Mat 2</text>"), std::string::npos);
  std::string path = "/tmp/arv_gdi_test_" + std::to_string(::getpid()) + ".svg";
  EXPECT_TRUE(arv::gdi_write_svg(rec, path));
  std::remove(path.c_str());
}

TEST_F(GdiTest, ObjectsAndStaleHandles) {
  HPEN pen = CreatePen(PS_DASH, 2, RGB(1, 2, 3));
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, pen);
  EXPECT_EQ(old, GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(mem, old), pen);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));                  // gone
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));   // stock objects stay
  EXPECT_NE(GetStockObject(WHITE_BRUSH), nullptr);
  EXPECT_TRUE(DeleteDC(mem));
  EXPECT_FALSE(LineTo(mem, 1, 1));
  EXPECT_EQ(SelectObject(mem, GetStockObject(BLACK_PEN)), nullptr);
}

// The colour of one pixel of a PDF's first page rendered at 60 dots per
// inch, as "r,g,b" ("" when poppler cannot render it).
std::string pdf_pixel(const std::string& pdf, int x, int y) {
  std::string out = pdf + ".px";
  std::string cmd = "pdftoppm -r 60 -singlefile -x " + std::to_string(x) + " -y " + std::to_string(y) +
                    " -W 1 -H 1 '" + pdf + "' '" + out + "'";
  if (std::system(cmd.c_str()) != 0) return "";
  std::ifstream f(out + ".ppm", std::ios::binary);
  std::string ppm((std::istreambuf_iterator<char>(f)), {});
  if (ppm.size() < 3) return "";
  const unsigned char* p = reinterpret_cast<const unsigned char*>(ppm.data() + ppm.size() - 3);
  return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

TEST_F(GdiTest, PrintedBmpFileKeepsItsPixels) {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/gdi_bmp_XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  // A 4 x 2 bitmap, bottom-up: the lower row blue, the upper row red.
  std::string bmp = "BM";
  auto le32 = [&](uint32_t v) { for (int k = 0; k < 4; ++k) bmp += static_cast<char>((v >> (8 * k)) & 0xff); };
  auto le16 = [&](uint16_t v) { bmp += static_cast<char>(v & 0xff); bmp += static_cast<char>(v >> 8); };
  le32(54 + 24); le32(0); le32(54);
  le32(40); le32(4); le32(2); le16(1); le16(24); le32(0); le32(24); le32(2835); le32(2835); le32(0); le32(0);
  for (int k = 0; k < 4; ++k) bmp += std::string("\xff\x00\x00", 3);   // blue, stored B G R
  for (int k = 0; k < 4; ++k) bmp += std::string("\x00\x00\xff", 3);   // red
  std::ofstream((dir / "stamp.bmp").string(), std::ios::binary) << bmp;
  std::wstring file = L"Z:" + arv::utf8_decode((dir / "stamp.bmp").string());
  std::wstring pdf = L"Z:" + arv::utf8_decode((dir / "page.pdf").string());

  HDC dc = CreateDCW(L"WINSPOOL", L"Arvelon PDF", nullptr, nullptr);
  DOCINFOW doc{sizeof doc, L"Stempel", pdf.c_str(), nullptr, 0};
  StartDocW(dc, &doc);
  StartPage(dc);
  HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(bitmap, nullptr);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  StretchBlt(dc, 1000, 1000, 2000, 1000, memory, 0, 0, 4, 2, SRCCOPY);
  HDC empty = CreateCompatibleDC(dc);
  BitBlt(dc, 1000, 3000, 2000, 1000, empty, 0, 0, SRCCOPY);   // no file: a grey place
  DeleteDC(empty);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);
  // At 60 dots per inch a printer dot is 0.1 pixel, 118 dots of margin.
  auto px = [](int dots) { return static_cast<int>((dots + 118) * 0.1); };
  std::string native = (dir / "page.pdf").string();
  EXPECT_EQ(pdf_pixel(native, px(2000), px(1250)), "255,0,0");     // the upper half
  EXPECT_EQ(pdf_pixel(native, px(2000), px(1750)), "0,0,255");     // the lower half
  EXPECT_EQ(pdf_pixel(native, px(2000), px(3500)), "222,222,222"); // the grey place
  EXPECT_EQ(pdf_pixel(native, px(2000), px(2500)), "255,255,255"); // between them
  fs::remove_all(dir);
}

}  // namespace
