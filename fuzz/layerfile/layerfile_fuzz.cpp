// Fuzz harness of the layer configuration file (QVALAYER.LAY) as the
// drafting module uses it: the input is the file beside the module, opened
// for a new drawing; every role key of the built-in table and of the
// command groups is looked up, text layers are asked for heights from tiny
// to huge, the layer of each answer is made current as the drawing commands
// do, and the command-layer editor and the text-class dialog are opened
// and left. Then the file is saved and read by the next session: every
// layer handed out before is handed out again, so a rewrite loses nothing
// a command uses.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../fuzz_files.h"
#include "arx/acedads.h"
#include "core/tek_layers.h"
#include "platform/hostapi.h"
#include "zv_savevars.h"

namespace fs = std::filesystem;

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

namespace {

fs::path g_root;  // the installation the module runs from

std::wstring layer_of(const wchar_t* key) {
  wchar_t layer[TEK_LAYER_LEN] = L"";
  tek_layer_for_command(layer, key);
  return layer;
}

std::wstring text_layer(double h) {
  wchar_t layer[TEK_LAYER_LEN] = L"";
  tek_text_layer_for_height(layer, h);
  return layer;
}

const double kHeights[] = {0, 0.5, 2.5, 3.5, 10, 11, 25, -7, 1e9, -1e12, 1e308, NAN, INFINITY};

// Every answer of the lookups, in one order.
std::vector<std::wstring> answers() {
  std::vector<std::wstring> out;
  for (int i = 0; i < TEK_DEFAULT_LAYERS; ++i) out.push_back(layer_of(tek_default_layers[i].key));
  for (const TekLayerGroup& g : tek_layer_groups)
    for (const wchar_t* key : g.keys)
      if (key) out.push_back(layer_of(key));
  for (double h : kHeights) out.push_back(text_layer(h));
  return out;
}

// A host session with the module loaded on a new drawing, whose layer file
// is the one beside the module.
void start_session() {
  arv::HostOptions options;
  options.appdir = g_root.string();
  arv::host_start(options);
  arv::host_new_drawing();
  arv::host_register_builtin_module((g_root / "x64" / "GILDRUM.ARX").string(), acrxEntryPoint);
  tek_layer_file_init();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* appdir = std::getenv("ARV_APPDIR");
  if (!appdir) {
    std::fprintf(stderr, "fuzz_layerfile: ARV_APPDIR names the installation tree\n");
    std::exit(2);
  }
  g_root = arv_fuzz::work_dir();
  fs::create_directories(g_root / "x64");
  for (const char* f : {"GILDRUM.TXT", "GILDRUM.DCL", "zvtoolkit.dcl"})
    fs::copy_file(fs::path(appdir) / f, g_root / f);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(g_root / "QVALAYER.LAY", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  // Settings files one input's run wrote never reach the next.
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(g_root)) {
    const std::string name = e.path().filename().string();
    if (name != "x64" && name != "GILDRUM.TXT" && name != "GILDRUM.DCL" && name != "zvtoolkit.dcl" &&
        name != "QVALAYER.LAY")
      fs::remove_all(e.path(), ec);
  }
  for (const fs::directory_entry& e : fs::directory_iterator(g_root / "x64")) fs::remove_all(e.path(), ec);
  start_session();
  const std::vector<std::wstring> before = answers();
  for (const std::wstring& layer : before)
    if (layer != L"<CURRENT>") zv_layer_set_current(layer.c_str(), 0, nullptr, 0);
  arv::host_run_script(L"qvalaagcfg\n@cancel\nqvalaaggrp\n@cancel\n");

  // Saved, the file hands the same layers to the next session.
  tek_layer_file_save();
  arv::host_end();
  start_session();
  const std::vector<std::wstring> after = answers();
  for (size_t i = 0; i < before.size(); ++i)
    if (after[i] != before[i]) {
      std::fprintf(stderr, "fuzz_layerfile: answer %zu was \"%ls\", after the rewrite \"%ls\"\n", i,
                   before[i].c_str(), after[i].c_str());
      std::abort();
    }
  arv::host_end();
  return 0;
}
