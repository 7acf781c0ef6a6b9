// Fuzz harness of a whole drawing's records as both modules read them. A
// drawing with one record of each kind (the roll-mat areas with their
// attributes and links, a bar with its bar record and mark, a mesh with its
// mesh record, a beam and a column with their element records, a pile with
// its pile record, a clothoid with its record, and the drafting module's
// drawing record on its carrier) is made once; every input then rewrites
// some of those records with random items (too short, too long, items of
// the wrong type, any count, NaN and negative sizes) and random attribute
// values, and runs the commands that read them: the reinforcement check,
// mark numbering, the schedules, roll-mat generation, the production-error
// list, finalising into production files, the pile commands, and the
// drawing set-up that opening the saved drawing runs. No command faults or
// hangs, and the drawing saved afterwards opens again.
//
// Both modules are loaded from the installation tree (ARV_APPDIR), copied
// to a scratch folder so that nothing is written into it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "../fuzz_files.h"
#include "../xdata_items.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "platform/hostapi.h"

namespace fs = std::filesystem;

// Present when libFuzzer runs the harness. A campaign keeps one session
// with the modules loaded for the whole run, since the fuzzer counts the
// modules' coverage in memory that unloading them would take away; the
// corpus replay runs a whole session per input, so that every input ends
// with the modules unloaded and nothing left behind.
extern "C" int LLVMFuzzerRunDriver(int*, char***, int (*)(const uint8_t*, size_t)) __attribute__((weak));

namespace {

fs::path g_root;      // the scratch folder of the run
fs::path g_base;      // the drawing with one record of each kind
bool g_ready = false;

// The applications whose records are rewritten.
const wchar_t* const kApps[] = {L"QVV",      L"BEWEX",   L"QVA_PAAL",         L"QVA_PAALKADER",
                                L"GILDRUM",  L"QVARELAS", L"QVA_LAYER",       L"RAVEZE",
                                L"RAVEZE_Leggebied", L"RAVEZE_Matgebied", L"RAVEZE_Spargebied",
                                L"RAVEZE_Wapgebied"};

bool known_app(const wchar_t* name) {
  for (const wchar_t* a : kApps)
    if (name && wcscasecmp(name, a) == 0) return true;
  return false;
}

// The script that adds to the roll-mat drawing what it lacks: a mesh, a
// beam and a column, a pile and a clothoid (the drawing record comes with
// the drafting module).
const wchar_t kBuild[] =
    L"qvwnetins\n0,8000\n11550,8000\n@select 1056 NETTEN.INI/Vloer/Q131\n@set 1014 N1\n@ok\n"
    L"qvwbalkwap\n0,-6000\n6000,-5500\n@ok\n"
    L"qvwkolomwap\n7000,-6000\n7400,-3000\n@ok\n"
    L"qvapaalin\n@ok\n20000,0\n\n"
    L"qvacloth\n@set cloth_by_punt 2000\n@set cloth_ex_straal 400\n@ok\n";

// The commands that read the records, each left the way a user leaves it.
const wchar_t kReaders[] =
    L"qvwcheckwap\n"
    L"qvwstfmerk\n\n@press 1312\n@press 1314\n@ok\n"
    L"qvwnetstaat\nBUIGSTAAT.XTR\n\n0,-20000\n"
    L"qvwnetstaat\nNETSTAAT.XTR\n\n5000,-20000\n"
    L"qvwgenrolmat\n\n\n"
    L"qvwerrrolmat\n@ok\n"
    L"qvwschnitt\n\n\n"
    L"qvwbalkdrsn\n-100,-5750\n6100,-5750\n\n"
    L"qvapaalinfo\n\n"
    L"qvapaalnaam\n@ok\nW\n19000,-1000\n21000,1000\n\n\n"
    L"qvaheirenv\nALL\n\n0,-2000\n";

// A text of the input up to its next NUL byte.
std::wstring take_text(const uint8_t*& p, const uint8_t* end) {
  std::string t;
  while (p < end && *p) t += char(*p++);
  if (p < end) ++p;
  std::wstring w;
  for (unsigned char c : t) w += wchar_t(c);
  return w;
}

// A random attribute value: a text, a real in full precision (NaN, the
// infinities, 1e308 and negative sizes among them) or a whole number.
std::wstring attribute_value(uint8_t how, const uint8_t*& p, const uint8_t* end) {
  wchar_t buf[64];
  switch (how % 3) {
    case 0: return take_text(p, end);
    case 1: std::swprintf(buf, 64, L"%.17g", fuzzx::take<double>(p, end)); return buf;
    default: std::swprintf(buf, 64, L"%d", fuzzx::take<int32_t>(p, end)); return buf;
  }
}

// Rewrites the records of one entity as the input says: each record of a
// known application is kept or replaced by random items, an attribute's
// value kept or replaced. The host may refuse a rewrite (XData beyond its
// limits, an unknown application): the record then stays.
// Handles of the entities whose records were rewritten, for the generic
// readers (the entity inspector, getxd) that are pointed at one entity.
std::vector<std::wstring> g_rewritten;

void rewrite(const ads_name en, const uint8_t*& p, const uint8_t* end) {
  resbuf* all = acutBuildList(RTSTR, L"*", 0);
  resbuf* list = acdbEntGetX(en, all);
  acutRelRb(all);
  if (!list) return;
  resbuf* xd = list;
  while (xd && xd->restype != -3) xd = xd->rbnext;
  bool changed = false;
  // An attribute's value (group 1 of an ATTRIB).
  if (list->rbnext && list->rbnext->restype == 0 && std::wcscmp(list->rbnext->resval.rstring, L"ATTRIB") == 0 &&
      p < end) {
    const uint8_t how = *p++;
    if (how & 1) {
      for (resbuf* r = list; r && r->restype != -3; r = r->rbnext)
        if (r->restype == 1) {
          const std::wstring v = attribute_value(how >> 1, p, end);
          std::free(r->resval.rstring);
          r->resval.rstring = static_cast<wchar_t*>(std::malloc((v.size() + 1) * sizeof(wchar_t)));
          std::wcscpy(r->resval.rstring, v.c_str());
          changed = true;
          break;
        }
    }
  }
  // The records: a new XData part of the replaced applications only.
  if (xd) {
    resbuf* head = acutBuildList(-3, 0);
    resbuf* last = head;
    for (resbuf* r = xd->rbnext; r; r = r->rbnext) {
      if (r->restype != 1001 || !known_app(r->resval.rstring) || p >= end) continue;
      const uint8_t how = *p++;
      if (!(how & 1)) continue;
      char app8[32] = "";
      std::snprintf(app8, sizeof app8, "%ls", r->resval.rstring);
      last->rbnext = acutBuildList(1001, r->resval.rstring, 0);
      last = last->rbnext;
      last = fuzzx::append_items(last, p, end, app8, how >> 1);
      changed = true;
    }
    // The list without its XData, then the new part.
    for (resbuf* r = list; r; r = r->rbnext)
      if (r->rbnext == xd) {
        r->rbnext = head;
        acutRelRb(xd);
        break;
      }
  }
  if (changed && acdbEntMod(list) == RTNORM) {
    for (resbuf* r = list; r; r = r->rbnext)
      if (r->restype == 5 && g_rewritten.size() < 8) g_rewritten.push_back(r->resval.rstring);
  }
  acutRelRb(list);
}

// A host session with both modules loaded from the scratch installation.
void start_session() {
  arv::HostOptions options;
  options.appdir = (g_root / "Arvelon").string();
  arv::host_start(options);
  std::wstring error;
  for (const char* m : {"BEWEX", "GILDRUM"})
    if (!arv::host_load_module(m, &error)) {
      std::fprintf(stderr, "fuzz_drawing: %s: %ls\n", m, error.c_str());
      std::exit(2);
    }
}

// Runs host script text with the command line's answers.
void run(const wchar_t* text) { arv::host_run_script(text); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* appdir = std::getenv("ARV_APPDIR");
  const char* source = std::getenv("ARV_SOURCE");
  if (!appdir || !source) {
    std::fprintf(stderr, "fuzz_drawing: ARV_APPDIR and ARV_SOURCE name the installation and the source tree\n");
    std::exit(2);
  }
  g_root = arv_fuzz::work_dir();
  fs::copy(appdir, g_root / "Arvelon", fs::copy_options::recursive);
  fs::create_directories(g_root / "base");
  fs::copy_file(fs::path(source) / "examples" / "drawings" / "raveze-mats.dxf", g_root / "base" / "in.dxf");

  start_session();
  std::wstring error;
  if (!arv::host_open_drawing((g_root / "base" / "in.dxf").string(), &error)) {
    std::fprintf(stderr, "fuzz_drawing: %ls\n", error.c_str());
    std::exit(2);
  }
  run(kBuild);
  // Which records the drawing holds, so a run shows what its inputs reach.
  int counts[sizeof kApps / sizeof kApps[0]] = {};
  int attributes = 0;
  resbuf* all = acutBuildList(RTSTR, L"*", 0);
  ads_name en;
  for (int rc = acdbEntNext(nullptr, en); rc == RTNORM;) {
    resbuf* list = acdbEntGetX(en, all);
    ads_name next;
    rc = acdbEntNext(en, next);
    en[0] = next[0], en[1] = next[1];
    for (resbuf* r = list; r; r = r->rbnext) {
      if (r->restype == 0 && std::wcscmp(r->resval.rstring, L"ATTRIB") == 0) ++attributes;
      if (r->restype != 1001) continue;
      for (size_t i = 0; i < sizeof kApps / sizeof kApps[0]; ++i)
        if (wcscasecmp(r->resval.rstring, kApps[i]) == 0) ++counts[i];
    }
    acutRelRb(list);
  }
  acutRelRb(all);
  std::fprintf(stderr, "fuzz_drawing: %d attributes;", attributes);
  for (size_t i = 0; i < sizeof kApps / sizeof kApps[0]; ++i) std::fprintf(stderr, " %ls %d", kApps[i], counts[i]);
  std::fprintf(stderr, "\n");
  g_base = g_root / "base" / "records.dxf";
  if (!arv::host_save_drawing(g_base.string(), &error)) std::exit(2);
  arv::host_close_drawing();
  if (!LLVMFuzzerRunDriver) arv::host_end();
  g_ready = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!g_ready) return 0;
  if (!LLVMFuzzerRunDriver) start_session();
  // A fresh folder per input: project data, production files and exports
  // of one input never reach the next.
  const fs::path work = g_root / "work";
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work);
  const fs::path in = work / "records.dxf";
  fs::copy_file(g_base, in);
  std::wstring error;
  if (!arv::host_open_drawing(in.string(), &error)) std::abort();

  const uint8_t* p = data;
  const uint8_t* end = data + size;
  g_rewritten.clear();
  ads_name en;
  for (int rc = acdbEntNext(nullptr, en); rc == RTNORM && p < end;) {
    rewrite(en, p, end);
    ads_name next;
    rc = acdbEntNext(en, next);
    en[0] = next[0], en[1] = next[1];
  }
  run(kReaders);
  std::wstring generic;
  for (const std::wstring& h : g_rewritten)
    generic += L"getxd\n#" + h + L"\n\nqvadxfrd\n@press ent_entitie\n#" + h + L"\n@show\n@cancel\n";
  g_rewritten.clear();
  run(generic.c_str());

  // What the commands saved opens again, with the drawing set-up of the
  // drafting module over its record.
  const fs::path out = work / "saved.dxf";
  if (!arv::host_save_drawing(out.string(), &error)) std::abort();
  arv::host_close_drawing();
  if (!arv::host_open_drawing(out.string(), &error)) {
    std::fprintf(stderr, "fuzz_drawing: the saved drawing does not open: %ls\n", error.c_str());
    std::abort();
  }
  arv::host_close_drawing();
  if (!LLVMFuzzerRunDriver) arv::host_end();
  return 0;
}
