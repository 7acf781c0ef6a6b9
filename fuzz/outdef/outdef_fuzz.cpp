// Fuzz harness of the output definition reader: any bytes as an .XTR file
// are read (or refused) without a fault; every text field comes back
// terminated within its buffer, every point and number is finite, and the
// file on disk is never changed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "../fuzz_files.h"
#include "meshes/output_definition.h"
#include "zv_ini.h"

namespace {

template <size_t N>
void terminated(const wchar_t (&text)[N]) {
  if (wmemchr(text, L'\0', N) == nullptr) std::abort();
}

void finite(const OutputPoint& p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string native = arv_fuzz::write_input("F.XTR", data, size);
  OutputDefinition def;
  if (wap_output_definition_read(arv_fuzz::windows_path(native).c_str(), &def) == 0) {
    for (const auto* t : {&def.kindText, &def.BuigstaatBlok, &def.RegelBlok, &def.TotPerDiamBlok, &def.TotalenBlok,
                          &def.TotPerDiamHeader, &def.TotPerDiamRegel, &def.TotPerDiamEinde, &def.KoptekstBlok,
                          &def.EindBlok})
      terminated(*t);
    terminated(def.BuigstaatLaagnaam);
    terminated(def.StaafvormLaag);
    terminated(def.AfrondLijst);
    terminated(def.BreukenLijst);
    for (const OutputPoint& p : {def.EersteRegelOffset, def.RegelOffset, def.TotPerDiamOffset1, def.TotPerDiamOffset2,
                                 def.TotalenBlokOffset, def.VolgendBladOffset, def.StaafVormPreviewSize, def.EindOffset})
      finite(p);
  }
  if (arv_fuzz::slurp(native) != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
  zv_save_all_ini(3);
  return 0;
}
