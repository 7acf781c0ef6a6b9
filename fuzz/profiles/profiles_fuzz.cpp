// Fuzz harness of the profile data file reader: any bytes as ZVALGPG.DAT are
// read (header, searches, record and shape parsing, name lists) without a
// fault; the same bytes as the user outlines file ZVALGPG.PRF give an
// outline or a refusal; and the formula evaluator takes the first line as a
// formula.
//
// The reader finds the file beside the module; with no module loaded that is
// the current folder, so the harness works in its scratch folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

#include "../fuzz_files.h"
#include "platform/codec.h"
#include "steel/tl_dat.h"
#include "steel/tl_formula.h"
#include "steel/tl_outline.h"
#include "steel/tl_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool inFolder = chdir(arv_fuzz::work_dir().c_str()) == 0;
  if (!inFolder) return 0;
  arv_fuzz::write_input("ZVALGPG.DAT", data, size);
  arv_fuzz::write_input("ZVALGPG.PRF", data, size);

  // The first line (up to 60 bytes) is a name and a formula.
  std::string first;
  for (size_t i = 0; i < size && i < 60 && data[i] != '\n'; ++i) first += char(data[i]);
  const std::wstring text = arv::cp1252_decode(first);
  double values[8];
  tl_formul(text.c_str(), text.size(), values, 8);

  g_tl_header = ProfileDatHeader{};
  tl_dat_read_header();
  for (std::wstring n : {std::wstring(L"HEA200"), std::wstring(L"IPE200/2Y"), std::wstring(L"HE200A"),
                         std::wstring(L"BALK300*200"), std::wstring(L"K120*80*6*20*10"),
                         std::wstring(L"H60*40*5"), text}) {
    wchar_t name[81] = {};
    n.copy(name, 80);
    ProfileProperties p;
    float shape[3];
    int status = 0;
    tl_profile_properties(name, &p, shape, &status);
    if (status != 1) tl_scale_properties(&p, 1);
  }
  for (int32_t id : {0, 1, -1, 2147483647, -2147483647 - 1}) {
    g_tl_current.shapeId = id;
    tl_dat_read_shape_record();
  }
  for (const std::wstring& n : {std::wstring(L"$RING"), text}) {
    ProfileOutline o = {};
    tl_read_user_outline(n.c_str(), &o);
    tl_outline_free(&o);
  }
  wchar_t* names = nullptr;
  tl_dat_list_names(&names);
  tl_dat_names_free(names);
  return 0;
}
