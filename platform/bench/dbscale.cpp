// The drawing database at scale: a generator of floor-plan drawings of any
// size and the figures of one drawing's way through the database, phase by
// phase. scripts/bench runs it for 10k, 100k and 400k entities; not a test.
//
//   arv_dbscale generate N FILE   writes a drawing of N entities as DXF
//   arv_dbscale phases FILE       opens, walks, selects, saves and frees it
//
// The drawing: walls (lines), columns (circles), rooms (closed light
// polylines with an arched side) and room names (texts), ten entities a
// room in that proportion (4 lines, 2 circles, 2 polylines, 2 texts), on
// the three layers MUREN, KOLOMMEN and TEKST, rooms laid out in rows of 300.
//
// "phases" prints one line of figures (seconds, bytes):
//   entities read lines parse build walk select_x select_w save free heap_per_entity
// read: the file's bytes into memory; lines: those bytes cut into lines
// (what any reader must do at least); parse: the reader set up (it reads
// the file in pieces and cuts them into groups as it goes); build: the file
// read and the records made of its groups; walk: acdbEntNext with acdbEntGet over
// every entity; select_x: an "X" selection with a layer filter; select_w:
// a window selection over a fifth of the plan; save: the drawing written as
// DXF; free: the drawing freed. heap_per_entity: the heap the open drawing
// holds, divided by its entities.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../arx/db/dbhost.h"
#include "../arx/db/dxf.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "arx/dbmain.h"
#include "platform/dochost.h"

namespace {

using clock_type = std::chrono::steady_clock;

double since(clock_type::time_point t) { return std::chrono::duration<double>(clock_type::now() - t).count(); }

const wchar_t* kLayers[] = {L"MUREN", L"KOLOMMEN", L"TEKST"};
constexpr int kRoomsPerRow = 300;
constexpr double kRoom = 5000;  // a room's pitch

void make(resbuf* l) {
  if (acdbEntMake(l) != RTNORM) {
    std::fprintf(stderr, "arv_dbscale: an entity was refused\n");
    std::exit(1);
  }
  acutRelRb(l);
}

// Writes the drawing of n entities to file.
int generate(long n, const char* file) {
  AcDbDatabase* db = arv::db_create_new();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  int colours[] = {7, 1, 3};
  for (int k = 0; k < 3; ++k)
    make(acutBuildList(RTDXF0, L"LAYER", 2, kLayers[k], 70, 0, 62, colours[k], 6, L"Continuous", 0));
  wchar_t name[32];
  for (long i = 0; i < n; ++i) {
    long room = i / 10;
    double x = (room % kRoomsPerRow) * kRoom, y = (room / kRoomsPerRow) * kRoom;
    switch (i % 10) {
      case 0: case 1: case 2: case 3: {
        // The room's four walls.
        int side = static_cast<int>(i % 10);
        double a[3] = {x + (side == 1 ? kRoom : 0), y + (side == 2 ? kRoom : 0), 0};
        double b[3] = {side % 2 ? a[0] : a[0] + kRoom, side % 2 ? a[1] + kRoom : a[1], 0};
        make(acutBuildList(RTDXF0, L"LINE", 8, kLayers[0], 10, a, 11, b, 0));
        break;
      }
      case 4: case 5: {
        double c[3] = {x + (i % 10 == 4 ? 0 : kRoom), y, 0};
        make(acutBuildList(RTDXF0, L"CIRCLE", 8, kLayers[1], 10, c, 40, 150.0, 0));
        break;
      }
      case 6: case 7: {
        // A room outline inside the walls, its last side arched.
        double m = i % 10 == 6 ? 100 : 400;
        double p[4][3] = {{x + m, y + m, 0}, {x + kRoom - m, y + m, 0}, {x + kRoom - m, y + kRoom - m, 0},
                          {x + m, y + kRoom - m, 0}};
        make(acutBuildList(RTDXF0, L"LWPOLYLINE", 8, kLayers[0], 90, 4, 70, 1, 10, p[0], 42, 0.0, 10, p[1], 42, 0.0,
                           10, p[2], 42, 0.0, 10, p[3], 42, 0.25, 0));
        break;
      }
      default: {
        double at[3] = {x + 500, y + (i % 10 == 8 ? 2500 : 2000), 0};
        std::swprintf(name, 32, i % 10 == 8 ? L"Ruimte %ld" : L"%ld m2", i % 10 == 8 ? room + 1 : 25 + room % 40);
        make(acutBuildList(RTDXF0, L"TEXT", 8, kLayers[2], 10, at, 40, 250.0, 1, name, 0));
        break;
      }
    }
  }
  std::wstring err;
  bool ok = arv::db_write_dxf(db, file, err);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  arv::db_destroy(db);
  if (!ok) std::fprintf(stderr, "arv_dbscale: %ls\n", err.c_str());
  return ok ? 0 : 1;
}

size_t heap_in_use() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

int phases(const char* file) {
  auto t = clock_type::now();
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "arv_dbscale: cannot read %s\n", file);
      return 1;
    }
    in.seekg(0, std::ios::end);
    bytes.resize(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  double read = since(t);

  t = clock_type::now();
  {
    std::vector<std::string_view> lines;
    lines.reserve(bytes.size() / 8);
    for (size_t pos = 0; pos < bytes.size();) {
      const char* nl = static_cast<const char*>(std::memchr(bytes.data() + pos, '\n', bytes.size() - pos));
      size_t end = nl ? static_cast<size_t>(nl - bytes.data()) : bytes.size();
      lines.emplace_back(bytes.data() + pos, end - pos);
      pos = end + 1;
    }
    if (lines.empty()) return 1;
  }
  double lines = since(t);

  std::string().swap(bytes);
  size_t heap0 = heap_in_use();
  std::wstring err;
  arv::db::DxfReadTimes rt;
  std::FILE* in = std::fopen(file, "rb");
  std::unique_ptr<arv::db::Database> model = in ? arv::db::parse_dxf(in, err, &rt) : nullptr;
  if (in) std::fclose(in);
  if (!model) {
    std::fprintf(stderr, "arv_dbscale: %ls\n", err.c_str());
    return 1;
  }
  t = clock_type::now();
  AcDbDatabase* db = new AcDbDatabase(false, false);
  db->arvAdopt(model.release());
  arv::db::host_header_load(db);
  double build = rt.build + since(t);
  size_t heap1 = heap_in_use();
  acdbHostApplicationServices()->setWorkingDatabase(db);

  t = clock_type::now();
  long n = 0;
  ads_name e, cur;
  for (int rc = acdbEntNext(nullptr, e); rc == RTNORM; rc = acdbEntNext(cur, e)) {
    ads_name_set(e, cur);
    resbuf* l = acdbEntGet(e);
    acutRelRb(l);
    ++n;
  }
  double walk = since(t);

  t = clock_type::now();
  resbuf* filter = acutBuildList(8, L"kolommen", 0);
  ads_name ss;
  long found_x = 0, found_w = 0;
  int32_t len = 0;
  if (acedSSGet(L"X", nullptr, nullptr, filter, ss) == RTNORM) {
    acedSSLength(ss, &len);
    found_x = len;
    acedSSFree(ss);
  }
  acutRelRb(filter);
  double select_x = since(t);

  t = clock_type::now();
  ads_point lo = {-1, -1, 0}, hi = {kRoomsPerRow * kRoom / 5 + 1, 1e9, 0};
  if (acedSSGet(L"W", lo, hi, nullptr, ss) == RTNORM) {
    acedSSLength(ss, &len);
    found_w = len;
    acedSSFree(ss);
  }
  double select_w = since(t);

  t = clock_type::now();
  std::string out = std::string(file) + ".saved.dxf";
  if (!arv::db_write_dxf(db, out, err)) {
    std::fprintf(stderr, "arv_dbscale: %ls\n", err.c_str());
    return 1;
  }
  double save = since(t);
  std::remove(out.c_str());

  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  t = clock_type::now();
  arv::db_destroy(db);
  double free_s = since(t);

  std::printf("%ld %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.0f\n", n, read, lines, rt.parse, build, walk,
              select_x, select_w, save, free_s, n ? double(heap1 - heap0) / double(n) : 0.0);
  if (found_x == 0 || found_w == 0) std::fprintf(stderr, "arv_dbscale: a selection found nothing\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "generate") == 0) return generate(std::atol(argv[2]), argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "phases") == 0) return phases(argv[2]);
  std::fprintf(stderr, "usage: arv_dbscale generate N FILE | arv_dbscale phases FILE\n");
  return 2;
}
