// Fuzz harness of the texts a net library hands the mesh code: spacing
// lists, bend lists and marks. Any text lays out without a fault, the bar
// counts match the parsed gaps, and a mark's successor (when there is one)
// fits its 80 characters.
//
// Input: lines (LF) of Windows-1252 text, in this order: longitudinal list,
// transverse list, bend list, mark, prefix, net name; the first byte also
// chooses the sub-net style and the definition kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "meshes/net_layout.h"
#include "meshes/net_marks.h"
#include "platform/codec.h"

namespace {

// Copies text into a field, cut to fit as a library read cuts it.
template <size_t N>
void put(wchar_t (&field)[N], const std::wstring& text) {
  wcsncpy(field, text.c_str(), N - 1);
  field[N - 1] = L'\0';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = arv::cp1252_decode(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<std::wstring> lines(1);
  for (wchar_t c : text) {
    if (c == L'\n') lines.emplace_back();
    else lines.back() += c;
  }
  lines.resize(6);
  const int choice = size ? data[0] : 0;

  NetDefinition net(L"Q131", L"NETTEN.INI");
  net.Lengte = 6000;
  net.Breedte = 2000;
  net.DiaLangsWap = 8;
  net.DiaDwarsWap = 6;
  net.HohLangsWap = net.HohDwarsWap = 150;
  net.UitgebreideDefinitie = 1;
  net.rotationCode = choice % 4;
  net.turnedOver = (choice >> 2) & 1;
  net.ReductieType = (choice >> 3) % 3;
  net.RedLangsWap[0] = -50;
  net.RedLangsWap[1] = 30;
  put(net.ExtLangsWap, lines[0]);
  put(net.ExtDwarsWap, lines[1]);
  put(net.OmbLangsWap, lines[2]);

  double* gaps[2] = {nullptr, nullptr};
  int32_t counts[2] = {0, 0};
  int parsed = 1;
  for (int dir = 0; dir < 2; ++dir)
    parsed &= wap_net_parse_spacing_list(&net, dir, &gaps[dir], nullptr, &counts[dir]);
  NetBar* lw = nullptr;
  NetBar* dw = nullptr;
  int32_t nl = 0, nd = 0;
  const int made = wap_net_layout_bars(&net, &lw, &nl, &dw, &nd);
  if (made != parsed) std::abort();
  if (made && (nl != counts[0] + 1 || nd != counts[1] + 1)) std::abort();
  free(lw);
  free(dw);
  free(gaps[0]);
  free(gaps[1]);

  wap_net_parse_bends(&net);
  if (net.bendCount < 0 || net.bendCount > WAP_NET_MAX_BENDS) std::abort();
  (void)wap_net_longest_straight_part(&net);

  wchar_t mark[WAP_NET_NAME_LEN];
  put(mark, lines[3]);
  const std::wstring prefix = lines[4].substr(0, WAP_NET_NAME_LEN - 1);
  const std::wstring name = lines[5].substr(0, WAP_NET_NAME_LEN - 1);
  if (wap_net_next_mark(mark, (choice >> 5) % 3, name.c_str(), prefix.c_str()) == 0 &&
      wcslen(mark) >= WAP_NET_NAME_LEN)
    std::abort();
  return 0;
}
