// The section table of the rolled profiles that comes with the installation
// (resources/ZVALGPG.src) against what its own dimensions give: the area
// from the outline with its sloped flanges and roundings, the weight per
// metre from the area, the radii of gyration and section moduli from the
// moments of inertia, and for INP, UNP and angles the moments of inertia
// and centroid from the outline. The values were typed from steel tables,
// so a slip of a digit shows here as a row that disagrees beyond the
// table's own rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One value as the table gives it, with half a unit of its last digit.
struct Value {
  double v = 0;
  double half = 0;
};

struct Row {
  std::string name;
  std::map<std::string, Value> values;
  bool has(const std::string& k) const { return values.count(k) != 0; }
  double operator[](const std::string& k) const {
    auto it = values.find(k);
    return it == values.end() ? 0 : it->second.v;
  }
  double half(const std::string& k) const {
    auto it = values.find(k);
    return it == values.end() ? 0 : it->second.half;
  }
};

// Half a unit of the last digit a number text gives ("7.57" 0.005,
// "1.045e+04" 5).
double half_unit(const std::string& text) {
  size_t e = text.find_first_of("eE");
  std::string mantissa = text.substr(0, e);
  int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
  size_t dot = mantissa.find('.');
  int decimals = dot == std::string::npos ? 0 : int(mantissa.size() - dot - 1);
  return 0.5 * std::pow(10.0, exponent - decimals);
}

// A "PROFILE name k=v ..." line; false for any other line.
bool parse_row(const std::string& line, Row* row) {
  std::istringstream in(line);
  std::string word;
  if (!(in >> word) || word != "PROFILE" || !(in >> row->name)) return false;
  while (in >> word) {
    if (word[0] == ';') break;
    size_t eq = word.find('=');
    if (eq == std::string::npos) continue;
    std::string text = word.substr(eq + 1);
    row->values[word.substr(0, eq)] = {std::atof(text.c_str()), half_unit(text)};
  }
  return true;
}

struct Pt {
  double x, y;
};

// The outline with each corner rounded by its radius (0: sharp), the arcs
// as fine chords. Works for inner and outer corners alike: the arc is
// tangent to both edges.
std::vector<Pt> rounded(const std::vector<Pt>& corners, const std::vector<double>& radii) {
  std::vector<Pt> out;
  const size_t n = corners.size();
  for (size_t i = 0; i < n; ++i) {
    const Pt p = corners[i], a = corners[(i + n - 1) % n], b = corners[(i + 1) % n];
    const double r = radii[i];
    if (r <= 0) {
      out.push_back(p);
      continue;
    }
    double ux = a.x - p.x, uy = a.y - p.y, lu = std::hypot(ux, uy);
    double vx = b.x - p.x, vy = b.y - p.y, lv = std::hypot(vx, vy);
    ux /= lu, uy /= lu, vx /= lv, vy /= lv;
    const double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, ux * vx + uy * vy)));
    const double along = r / std::tan(angle / 2), out_to = r / std::sin(angle / 2);
    double bx = ux + vx, by = uy + vy, lb = std::hypot(bx, by);
    const Pt c{p.x + bx / lb * out_to, p.y + by / lb * out_to};
    const double a1 = std::atan2(p.y + uy * along - c.y, p.x + ux * along - c.x);
    double sweep = std::atan2(p.y + vy * along - c.y, p.x + vx * along - c.x) - a1;
    if (sweep > M_PI) sweep -= 2 * M_PI;
    if (sweep < -M_PI) sweep += 2 * M_PI;
    const int steps = 400;
    for (int k = 0; k <= steps; ++k) {
      const double t = a1 + sweep * k / steps;
      out.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
    }
  }
  return out;
}

// Area, centroid and moments of inertia about the centroid's x and y axes.
struct Section {
  double area, cx, cy, ix, iy;
};

Section section_of(const std::vector<Pt>& p) {
  double a = 0, sx = 0, sy = 0, ixx = 0, iyy = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Pt u = p[i], v = p[(i + 1) % p.size()];
    const double c = u.x * v.y - v.x * u.y;
    a += c / 2;
    sx += (u.x + v.x) * c / 6;
    sy += (u.y + v.y) * c / 6;
    ixx += (u.y * u.y + u.y * v.y + v.y * v.y) * c / 12;
    iyy += (u.x * u.x + u.x * v.x + v.x * v.x) * c / 12;
  }
  const double cx = sx / a, cy = sy / a;
  return {a, cx, cy, ixx - a * cy * cy, iyy - a * cx * cx};
}

// INP: flanges sloping by D per cent on their inner faces, the thickness tf
// taken at a quarter of the width from the edge.
Section inp(const Row& r) {
  const double h = r["h"], b = r["b"], t = r["t"], s = r["D"] / 10;
  const double tip = r["tf"] - s * b / 4, root = tip + s * (b - t) / 2;
  const double r1 = r["r1"], r2 = r["r2"];
  return section_of(rounded({{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, -h / 2 + tip},
                             {t / 2, -h / 2 + root}, {t / 2, h / 2 - root}, {b / 2, h / 2 - tip},
                             {b / 2, h / 2}, {-b / 2, h / 2}, {-b / 2, h / 2 - tip},
                             {-t / 2, h / 2 - root}, {-t / 2, -h / 2 + root}, {-b / 2, -h / 2 + tip}},
                            {0, 0, r2, r1, r1, r2, 0, 0, r2, r1, r1, r2}));
}

// UNP: the back of the web on x = 0, flanges sloping by D per cent, the
// thickness tf taken at half the width.
Section unp(const Row& r) {
  const double h = r["h"], b = r["b"], t = r["t"], s = r["D"] / 10;
  const double tip = r["tf"] - s * b / 2, root = tip + s * (b - t);
  const double r1 = r["r1"], r2 = r["r2"];
  return section_of(rounded({{0, -h / 2}, {b, -h / 2}, {b, -h / 2 + tip}, {t, -h / 2 + root},
                             {t, h / 2 - root}, {b, h / 2 - tip}, {b, h / 2}, {0, h / 2}},
                            {0, 0, r2, r1, r1, r2, 0, 0}));
}

// Angle: two plates of thickness t, the root rounded by r1, the inner edges
// of the toes by r2; the heel on the origin.
Section angle(const Row& r) {
  const double h = r["h"], b = r["b"], t = r["t"], r1 = r["r1"], r2 = r["r2"];
  return section_of(rounded({{0, 0}, {b, 0}, {b, t}, {t, t}, {t, h}, {0, h}}, {0, 0, r2, r1, r2, 0}));
}

// The rows that disagree, one text per value.
std::vector<std::string> row_faults(const Row& r) {
  std::vector<std::string> faults;
  // rel: the relative spread the inputs' rounding gives; margin: what the
  // tables' own formulas for the roundings may differ from the outline.
  auto check = [&](const std::string& key, double computed, double rel, double margin = 0) {
    if (!r.has(key) || !std::isfinite(computed)) return;
    const double allowed = r.half(key) + std::fabs(computed) * (rel + margin);
    if (std::fabs(r[key] - computed) > allowed) {
      std::ostringstream o;
      o << r.name << " " << key << "=" << r[key] << ", from the other values " << computed;
      faults.push_back(o.str());
    }
  };
  auto rel = [&](const std::string& key) { return r.has(key) ? r.half(key) / std::fabs(r[key]) : 0; };
  const double a = r["A"];
  if (a <= 0) return {r.name + " has no area"};
  // Steel of 7850 kg/m3: 0.785 kg/m per cm2.
  check("G", 0.785 * a, rel("A"));
  for (const char* axis : {"1", "2"}) {
    const std::string i = std::string("I") + axis;
    if (r.has(i)) check(std::string("i") + axis, std::sqrt(r[i] / a), (rel(i) + rel("A")) / 2);
  }
  const std::string family = r.name.substr(0, 3);
  const bool is_inp = family == "INP", is_unp = family == "UNP";
  const bool is_angle = r.name[0] == 'H' && r.name[1] != 'E', is_tee = r.name[0] == 'T';
  if (!is_inp && !is_unp && !is_angle && !is_tee) return faults;

  // Section moduli: the moment over the farthest edge.
  const double e1 = r.has("e1") ? r["e1"] : r["h"] / 2, e2 = r.has("e2") ? r["e2"] : r["b"] / 2;
  const double far1 = std::fmax(e1, r["h"] - e1), far2 = std::fmax(e2, r["b"] - e2);
  check("W1", r["I1"] / far1, rel("I1") + rel("e1") * e1 / far1);
  check("W2", r["I2"] / far2, rel("I2") + rel("e2") * e2 / far2);
  // T sections are rolled with tapered legs; their outline is not given by
  // the table's dimensions, so only the relations above hold for them.
  if (is_tee) return faults;
  const Section s = is_inp ? inp(r) : is_unp ? unp(r) : angle(r);
  check("A", s.area, 0, 0.002);
  check("I1", s.ix, 0, 0.005);
  check("I2", s.iy, 0, 0.005);
  if (is_unp || is_angle) check("e2", s.cx, 0, 0.005);
  if (is_angle) check("e1", s.cy, 0, 0.005);
  return faults;
}

std::vector<Row> table_rows() {
  const char* source = std::getenv("ARV_SOURCE");
  std::ifstream in(std::string(source ? source : ".") + "/gildrum/resources/ZVALGPG.src");
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    Row r;
    if (parse_row(line, &r)) rows.push_back(r);
  }
  return rows;
}

TEST(ProfileTable, EveryRowAgreesWithItsDimensions) {
  std::vector<Row> rows = table_rows();
  ASSERT_GT(rows.size(), 60u);
  int checked = 0;
  for (const Row& r : rows) {
    for (const std::string& f : row_faults(r)) ADD_FAILURE() << f;
    checked += r.name.compare(0, 3, "INP") == 0 || r.name.compare(0, 3, "UNP") == 0 ||
               (r.name[0] == 'H' && r.name[1] != 'E') || r.name[0] == 'T';
  }
  // Every family the check knows is in the table.
  EXPECT_EQ(checked, 6 + 6 + 4 + 3);
}

// A digit typed wrong in any value the check covers is found; the row as
// the tables give it is not.
TEST(ProfileTable, TypingSlipsAreFound) {
  const std::string inp80 =
      "PROFILE INP80 h=8 b=4.2 D=1.4 t=0.39 tf=0.59 r1=0.39 r2=0.23 A=7.57 I1=77.8 i1=3.2 "
      "W1=19.5 S1=11.4 I2=6.29 i2=0.91 W2=3 G=5.94 U=30.4 id=3";
  const std::string unp80 =
      "PROFILE UNP80 h=8 b=4.5 D=0.8 t=0.6 tf=0.8 r1=0.8 r2=0.4 A=11 I1=106 i1=3.1 W1=26.5 "
      "S1=15.9 e2=1.45 I2=19.4 i2=1.33 W2=6.36 G=8.64 U=31.2 id=4";
  const std::string h50 =
      "PROFILE H50*50*5 h=5 b=5 t=0.5 tf=0.5 r1=0.7 r2=0.35 A=4.8 e1=1.4 I1=10.96 i1=1.51 "
      "W1=3.05 e2=1.4 I2=10.96 i2=1.51 W2=3.05 G=3.77 U=19.4 id=5";
  const std::string t50 =
      "PROFILE T50*50*6 h=5 b=5 t=0.6 tf=0.6 r1=0.6 r2=0.3 r3=0.15 A=5.66 e1=1.39 I1=12.1 "
      "i1=1.46 W1=3.36 I2=6.06 i2=1.03 W2=2.42 G=4.44 U=20 id=6";
  struct Case {
    const std::string* row;
    const char* from;
    const char* to;  // nullptr: the row unchanged, no fault
  };
  const Case cases[] = {
      {&inp80, "", nullptr},         {&unp80, "", nullptr},         {&h50, "", nullptr},
      {&t50, "", nullptr},           {&inp80, "A=7.57", "A=7.75"},  {&inp80, "I1=77.8", "I1=78.7"},
      {&inp80, "G=5.94", "G=5.49"},  {&unp80, "A=11", "A=11.4"},    {&unp80, "e2=1.45", "e2=1.54"},
      {&unp80, "I2=19.4", "I2=19.9"}, {&h50, "I1=10.96", "I1=10.69"}, {&h50, "A=4.8", "A=4.9"},
      {&h50, "e1=1.4", "e1=1.5"},    {&t50, "i1=1.46", "i1=1.64"},  {&t50, "W2=2.42", "W2=2.24"},
      {&t50, "G=4.44", "G=4.34"},
  };
  for (const Case& c : cases) {
    std::string text = *c.row;
    if (c.to) text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    Row r;
    ASSERT_TRUE(parse_row(text, &r));
    EXPECT_EQ(row_faults(r).empty(), c.to == nullptr) << text;
  }
}

}  // namespace
