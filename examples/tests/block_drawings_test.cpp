// The block drawings the installation holds, read as a draughtsman reads
// them. Marks, labels, sheets and tables are drawn in paper millimetres and
// inserted at DIMSCALE (or at the sheet's scale), so their texts must be of a
// readable paper height and a mark must fit in a few centimetres of paper.
// Blocks drawn at the object's real size (piles, sheet piles, soundings) and
// unit symbols that the caller scales keep to their own rules. No line
// runs through a block's fixed texts, and a label ends before the value
// beside it starts. Where a command draws something of its own at a mark's
// base point (the distribution line and circle of a bar set, the leader
// shelf under a beam mark, the leaders and diagonal of a mesh), nothing of
// the block may stand there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "arv_test_support.h"
#include "arx/aced_graphics.h"

namespace fs = std::filesystem;

namespace {

// One entity of a block drawing, as far as its extent goes.
struct Item {
  std::string type;         // LINE, CIRCLE, TEXT, ATTDEF, SOLID, ...
  std::string tag, text;    // ATTDEF tag; TEXT text or ATTDEF default
  double x = 0, y = 0;      // first point, centre or insertion point
  double x2 = 0, y2 = 0;    // end point, or a text's alignment point
  double r = 0;             // circle radius
  double h = 0;             // text height
  double rot = 0;           // text rotation, degrees
  int halign = 0, valign = 0;
  int flags = 0;            // ATTDEF flags (1 invisible)
  std::vector<std::pair<double, double>> pts;  // SOLID corners
  bool visibleText() const { return (type == "TEXT" || type == "ATTDEF") && !(flags & 1); }
};

// The longest value an attribute's tag is given in a drawing, in characters
// (a fixed text: its own).
size_t longest(const Item& it);

// A box in block units.
struct Box {
  double x0, y0, x1, y1;
  bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The entities of the ENTITIES section of a block drawing.
std::vector<Item> readBlock(const fs::path& file) {
  std::istringstream in(arvtest::slurp(file));
  std::vector<std::pair<int, std::string>> pairs;
  for (std::string code, value; std::getline(in, code) && std::getline(in, value);) {
    auto trim = [](std::string s) {
      while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
      size_t a = s.find_first_not_of(' ');
      return a == std::string::npos ? std::string() : s.substr(a);
    };
    pairs.emplace_back(std::stoi(trim(code)), trim(value));
  }
  std::vector<Item> items;
  bool inEntities = false;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const auto& [c, v] = pairs[i];
    if (c == 2 && v == "ENTITIES") inEntities = true;
    if (c != 0 || !inEntities || v == "ENDSEC" || v == "EOF" || v == "SECTION") continue;
    Item it;
    it.type = v;
    for (size_t k = i + 1; k < pairs.size() && pairs[k].first != 0; ++k) {
      const double d = std::atof(pairs[k].second.c_str());
      switch (pairs[k].first) {
        case 1: it.text = pairs[k].second; break;
        case 2: it.tag = pairs[k].second; break;
        case 10: it.x = d; it.pts.push_back({d, 0}); break;
        case 20: it.y = d; if (!it.pts.empty()) it.pts.back().second = d; break;
        case 11: case 12: case 13: it.pts.push_back({d, 0}); if (pairs[k].first == 11) it.x2 = d; break;
        case 21: case 22: case 23: it.pts.back().second = d; if (pairs[k].first == 21) it.y2 = d; break;
        case 40: (it.type == "CIRCLE" || it.type == "ARC" ? it.r : it.h) = d; break;
        case 50: it.rot = d; break;
        case 70: it.flags = static_cast<int>(d); break;
        case 72: it.halign = static_cast<int>(d); break;
        case 74: it.valign = static_cast<int>(d); break;
      }
    }
    items.push_back(it);
  }
  return items;
}

// The box a text covers, with the width the host gives `chars` characters
// (those of its text, or of the longest value its tag is given in a
// drawing) of its height.
Box textBox(const Item& t, size_t chars) {
  const double w = arv::text_width(std::wstring(chars, L'0').c_str(), t.h, 1.0);
  double ax = t.x, ay = t.y;
  if (t.halign || t.valign) ax = t.x2, ay = t.y2;
  double left = t.halign == 1 || t.halign == 4 ? -w / 2 : t.halign == 2 ? -w : 0;
  double bottom = t.valign == 2 ? -t.h / 2 : t.valign == 3 ? -t.h : 0;
  Box b{left, bottom, left + w, bottom + t.h};
  if (std::fabs(t.rot - 90) < 1e-9) b = Box{-b.y1, b.x0, -b.y0, b.x1};
  return Box{ax + b.x0, ay + b.y0, ax + b.x1, ay + b.y1};
}

// The box of any visible item; texts with `chars` characters.
Box boxOf(const Item& it, size_t chars = 5) {
  if (it.visibleText()) return textBox(it, chars);
  if (it.type == "CIRCLE") return Box{it.x - it.r, it.y - it.r, it.x + it.r, it.y + it.r};
  Box b{1e300, 1e300, -1e300, -1e300};
  for (const auto& [px, py] : it.pts) {
    b.x0 = std::min(b.x0, px), b.y0 = std::min(b.y0, py);
    b.x1 = std::max(b.x1, px), b.y1 = std::max(b.y1, py);
  }
  return b;
}

bool drawn(const Item& it) { return it.type != "ATTDEF" || !(it.flags & 1); }

// How a block drawing is inserted, and so the rule its size keeps.
enum class Kind {
  Mark,      // at DIMSCALE: a mark or label of at most 60 paper millimetres
  Sheet,     // a sheet, title block or table row in paper millimetres
  RealSize,  // the object at its real size in drawing units
  Unit,      // a unit symbol scaled by the caller (arrowheads, holes)
};

const std::map<std::string, Kind>& kinds() {
  static const std::map<std::string, Kind> k = {
      {"QVWNETDEF", Kind::Mark},        {"QVWSTFMK", Kind::Mark},         {"QVWSTFMK2", Kind::Mark},
      {"QVWSTFV1", Kind::Mark},         {"QVWSTFV2", Kind::Mark},         {"QVWSTFV3", Kind::Mark},
      {"QVWSTFV4", Kind::Mark},         {"QVWSTFAHL", Kind::Mark},        {"QVWVLMRK", Kind::Mark},
      {"QVWVRPLAN", Kind::Mark},        {"QVWTEST1", Kind::Mark},         {"ZVLEGGEB", Kind::Mark},
      {"ZVMATGEB", Kind::Mark},         {"ZVSPARGEB", Kind::Mark},        {"ZVWAPGEB", Kind::Mark},
      {"QVAGEG", Kind::Mark},           {"ZWPT", Kind::Mark},             {"STRAM_1", Kind::Mark},
      {"STRAM_2", Kind::Mark},          {"STRAM_3", Kind::Mark},          {"STRAM_4", Kind::Mark},
      {"QVWBUIGDIAM", Kind::Mark},      {"QVWBUIGTOTAAL", Kind::Mark},    {"QVWBUIGBLAD", Kind::Sheet},
      {"QVWBUIGLIJSTEIND", Kind::Sheet}, {"QVWBUIGLIJSTKOP", Kind::Sheet}, {"QVWBUIGLIJSTREGEL", Kind::Sheet},
      {"QVWBUIGREGEL", Kind::Sheet},    {"QVWNETKADER", Kind::Sheet},     {"QVWNETSTEIND", Kind::Sheet},
      {"QVWNETSTKOP", Kind::Sheet},     {"QVWNETSTREGEL", Kind::Sheet},   {"ZVA1", Kind::Sheet},
      {"ZVMATTABEL", Kind::Sheet},      {"ZVSTEMPEL", Kind::Sheet},       {"HRENVOOI", Kind::Sheet},
      {"HRENVRGL", Kind::Sheet},        {"HRNVKOP", Kind::Sheet},         {"HRNVRGL", Kind::Sheet},
      {"STEMPEL", Kind::Sheet},         {"PAAL1", Kind::RealSize},        {"PAAL2", Kind::RealSize},
      {"PAAL3", Kind::RealSize},        {"PAAL4", Kind::RealSize},        {"KESP1", Kind::RealSize},
      {"KESP2", Kind::RealSize},        {"ZVSOND1", Kind::RealSize},      {"ZVSOND2", Kind::RealSize},
      {"BOL", Kind::Unit},              {"BOUTGAT", Kind::Unit},          {"CIRKEL", Kind::Unit},
      {"MTPUNT", Kind::Unit},           {"QVASTAAF", Kind::Unit},         {"SCHRAP", Kind::Unit},
      {"SPARING", Kind::Unit},          {"ZVQVAD", Kind::Unit},
  };
  return k;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The block drawings of the installation tree by upper-case name.
std::map<std::string, fs::path> installedBlocks() {
  std::map<std::string, fs::path> out;
  for (const auto& e : fs::directory_iterator(arvtest::appdir()))
    if (e.is_regular_file() && upper(e.path().extension().string()) == ".DXF")
      out[upper(e.path().stem().string())] = e.path();
  return out;
}

TEST(BlockDrawings, EachIsDrawnToTheSizeItIsInsertedAt) {
  const auto blocks = installedBlocks();
  ASSERT_GT(blocks.size(), 40u);
  for (const auto& [name, file] : blocks) {
    SCOPED_TRACE(name);
    auto k = kinds().find(name);
    ASSERT_NE(k, kinds().end()) << "a block drawing of unknown use: say how it is inserted";
    const std::vector<Item> items = readBlock(file);
    Box all{1e300, 1e300, -1e300, -1e300};
    for (const Item& it : items) {
      if (!drawn(it)) continue;
      Box b = boxOf(it, std::max<size_t>(it.text.size(), 1));
      all = Box{std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
      if (!it.visibleText()) continue;
      if (k->second == Kind::Mark || k->second == Kind::Sheet) {
        EXPECT_GE(it.h, 1.8) << it.type << " " << it.tag << it.text << ": too small to read on paper";
        EXPECT_LE(it.h, 5.0) << it.type << " " << it.tag << it.text << ": a paper text of " << it.h << " mm";
      } else if (k->second == Kind::RealSize) {
        EXPECT_GE(it.h, 50.0) << it.tag << ": unreadable at 1:50";
      } else {
        ADD_FAILURE() << "a unit symbol with a text";
      }
    }
    // No line of the drawing runs through one of its fixed texts (a title,
    // a column head): sampled along the line against the text's box.
    for (const Item& t : items) {
      if (t.type != "TEXT" || upper(t.text) == "%%C") continue;
      const Box b = textBox(t, t.text.size());
      for (const Item& l : items) {
        if (l.type != "LINE" || l.pts.size() < 2) continue;
        for (int k = 0; k <= 100; ++k) {
          const double x = l.pts[0].first + (l.pts[1].first - l.pts[0].first) * k / 100;
          const double y = l.pts[0].second + (l.pts[1].second - l.pts[0].second) * k / 100;
          if (x > b.x0 && x < b.x1 && y > b.y0 && y < b.y1) {
            ADD_FAILURE() << "a line through the text \"" << t.text << "\"";
            break;
          }
        }
      }
    }
    // A fixed text (a label) ends before the value written beside it on its
    // line starts, and a value at its longest ends before the fixed text
    // after it ("41%%c12-150": the dash after the diameter).
    for (const Item& t : items) {
      if (t.type != "TEXT" || upper(t.text) == "%%C") continue;
      const Box b = textBox(t, t.text.size());
      for (const Item& a : items) {
        if (a.type != "ATTDEF" || !a.visibleText() || a.halign != 0 || std::fabs(a.y - b.y0) >= t.h) continue;
        if (a.x > b.x0) EXPECT_LE(b.x1, a.x) << "the text \"" << t.text << "\" runs into " << a.tag;
        else EXPECT_LE(textBox(a, longest(a)).x1, b.x0) << a.tag << " runs into the text \"" << t.text << "\"";
      }
    }
    if (items.empty()) continue;
    const double w = all.x1 - all.x0, h = all.y1 - all.y0;
    switch (k->second) {
      case Kind::Mark:
        EXPECT_LE(std::max(w, h), 60.0) << "a mark of " << w << " x " << h << " paper millimetres";
        for (const Item& it : items)
          if (it.type == "CIRCLE") EXPECT_LE(it.r, 6.5) << "a bubble of radius " << it.r;
        break;
      case Kind::Sheet:
        EXPECT_LE(w, 841.0 + 1e-9);
        EXPECT_LE(h, 594.0 + 1e-9);
        break;
      case Kind::RealSize:
        EXPECT_GE(std::max(w, h), 100.0) << "an object of real size in millimetres";
        break;
      case Kind::Unit:
        EXPECT_LE(std::max(w, h), 2.0);
        break;
    }
  }
}

// The items of one installed block drawing, and the longest value each
// visible text shows in a drawing.
std::vector<Item> block(const std::string& name) {
  auto blocks = installedBlocks();
  auto it = blocks.find(name);
  return it == blocks.end() ? std::vector<Item>() : readBlock(it->second);
}

size_t longest(const Item& it) {
  static const std::map<std::string, size_t> values = {
      {"MERK", 3},   {"MERKNAAM", 3}, {"AANTAL", 3}, {"DIAMETER", 2},        {"AFSTAND", 4},       {"LENGTE", 5},
      {"TEKST", 12}, {"SIZEX1", 5},   {"SIZEX2", 5}, {"SIZEY1", 5},          {"SIZEY2", 5},        {"WAPX1", 11},
      {"WAPX2", 11}, {"WAPY1", 11},   {"WAPY2", 11}, {"UITVOEREN", 2}};
  if (it.type == "TEXT") return it.text.size();
  auto v = values.find(it.tag);
  return v == values.end() ? 5 : v->second;
}

// Every drawn item of the block that meets the box: its description.
std::vector<std::string> standingIn(const std::vector<Item>& items, const Box& zone) {
  std::vector<std::string> out;
  for (const Item& it : items)
    if (drawn(it) && boxOf(it, longest(it)).meets(zone)) out.push_back(it.type + " " + it.tag + it.text);
  return out;
}

using Names = std::vector<std::string>;

// A bar set's mark stands on the bar (through its base point, along x) and
// on the distribution line, its arrows and circle (through its base point,
// across the bars), and the distribution symbols hang from the base point.
// It reads as a bar mark: a diameter sign between count and diameter.
TEST(BlockDrawings, TheBarMarkStandsClearOfTheBarAndItsDistribution) {
  const std::vector<Item> mk = block("QVWSTFMK");
  ASSERT_FALSE(mk.empty());
  const double big = 1e6;
  EXPECT_EQ(standingIn(mk, Box{-2.0, -big, 2.0, big}), Names{}) << "the distribution line, symbols and circle";
  EXPECT_EQ(standingIn(mk, Box{-big, -big, big, 0.5}), Names{}) << "the bar through the base point";
  const Item *count = nullptr, *diameter = nullptr, *sign = nullptr;
  for (const Item& it : mk) {
    if (it.tag == "AANTAL") count = &it;
    if (it.tag == "DIAMETER") diameter = &it;
    if (it.type == "TEXT" && upper(it.text) == "%%C") sign = &it;
  }
  ASSERT_TRUE(count && diameter && sign);
  EXPECT_LE(textBox(*count, longest(*count)).x1, sign->x);
  EXPECT_LE(textBox(*sign, 1).x1, diameter->x);
  EXPECT_NEAR(sign->y, diameter->y, 1e-9);
}

// A beam's mark is inserted half a unit above its leader's shelf, which
// runs 10 units to either side of the base point; a flank bar and the
// stirrups' spacing line pass there too.
TEST(BlockDrawings, TheBeamMarkStandsOnItsShelf) {
  const std::vector<Item> mk = block("QVWSTFMK2");
  ASSERT_FALSE(mk.empty());
  EXPECT_EQ(standingIn(mk, Box{-1e6, -1e6, 1e6, -0.25}), Names{});
  for (const Item& it : mk)
    if (it.visibleText()) EXPECT_GE(it.h, 2.5) << it.tag;
}

// A mesh's mark sits in a gap of its diagonal (from the lower left to the
// upper right corner, through the base point) as wide as its bubble; the
// leaders run from the bubble down and to the left.
TEST(BlockDrawings, TheMeshMarkKeepsTheDiagonalAndLeadersFree) {
  const std::vector<Item> mk = block("QVWNETDEF");
  ASSERT_FALSE(mk.empty());
  double r = 0;
  for (const Item& it : mk)
    if (it.type == "CIRCLE") r = std::max(r, it.r);
  EXPECT_GE(r, 3.0);
  EXPECT_LE(r, 5.0);
  const double big = 1e6;
  std::vector<Item> outside;
  for (const Item& it : mk)
    if (it.type != "CIRCLE" && (it.tag != "MERKNAAM")) outside.push_back(it);
  EXPECT_EQ(standingIn(outside, Box{0, 0, big, big}), Names{}) << "the diagonal to the upper right";
  EXPECT_EQ(standingIn(outside, Box{-big, -big, 0, 0}), Names{}) << "the diagonal to the lower left";
  EXPECT_EQ(standingIn(mk, Box{-0.5, -big, 0.5, -r}), Names{}) << "the leader down";
  EXPECT_EQ(standingIn(mk, Box{-big, -0.5, -r, 0.5}), Names{}) << "the leader to the left";
  for (const Item& it : mk)
    if (it.tag == "MERKNAAM") {
      Box b = textBox(it, longest(it));
      EXPECT_LE(std::hypot(std::max(std::fabs(b.x0), std::fabs(b.x1)), std::max(std::fabs(b.y0), std::fabs(b.y1))),
                r + 0.5)
          << "the mark name inside its bubble";
    }
}

}  // namespace
