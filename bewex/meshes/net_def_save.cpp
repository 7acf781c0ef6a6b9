// Saving and computing in the net definition dialog: the field check that
// both run (save mode and compute mode), "Opslaan", which writes the net
// into its library's working copy, and "Bereken oppervlak/gewicht", which
// computes the weight and the steel areas from the bar layout.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/acedads.h"
#include "meshes/net_def_dlg.h"
#include "meshes/net_layout.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_msgbox.h"

namespace {

const double kPi = 3.141592653589793;
// Catalogue texts, section 7.
enum {
  // Catalogue numbers in section 7 used by the refusals and questions below.
  kMsgTitle = 1, kMsgNoKind = 3, kMsgNoName = 4, kMsgNoListLW = 5, kMsgRetry = 6, kMsgNoListDW = 7,
  kMsgBadValue = 8, kMsgLength = 9, kMsgWidth = 10, kMsgSumDW = 11, kMsgSumLW = 12, kMsgBends = 46,
  kMsgBendsWidth = 47, kMsgAsk = 52, kMsgAsk2 = 53,
};
// Section WAP_NET_MSG: a steel density that is not above 0.
enum { kMsgDensity = 5, kMsgDensity2 = 7 };

// A message box with the caption and text of two catalogue texts.
void caption_box(CWnd* owner, int number) {
  // Both texts come from catalogue section 7; the box is modal to owner.
  wchar_t text[ZV_MB_MSG_LEN], title[ZV_MB_MSG_LEN];
  zv_get_message(text, 7, number, ZV_T_NONE, nullptr);
  zv_get_message(title, 7, kMsgTitle, ZV_T_NONE, nullptr);
  owner->MessageBox(text, title, MB_OK);
}

// Leading blanks and trailing blanks, tabs and line ends removed.
void trim(wchar_t* text) {
  // Only spaces are skipped at the front; the trailing test also strips tabs and line ends.
  size_t start = 0;
  while (text[start] == L' ') ++start;
  // The terminator moves with the text, hence the + 1.
  if (start) wmemmove(text, text + start, wcslen(text + start) + 1);
  size_t n = wcslen(text);
  while (n > 0 && (text[n - 1] == L' ' || text[n - 1] == L'\t' || text[n - 1] == L'\r' || text[n - 1] == L'\n'))
    text[--n] = L'\0';
}

// The sum of a spacing list's spacings.
double list_sum(const NetDefinition* net, int direction) {
  double* spacings = nullptr;
  int32_t n = 0;
  double sum = 0.0;
  // A list the parser refuses sums to 0; only the spacings are asked for, and their array is freed
  // either way.
  if (wap_net_parse_spacing_list(net, direction, &spacings, nullptr, &n))
    for (int32_t i = 0; i < n; ++i) sum += spacings[i];
  free(spacings);
  return sum;
}

}  // namespace

void wap_net_compute_weights(NetDefinition* net, double density) {
  NetBar* lw = nullptr;
  NetBar* dw = nullptr;
  int32_t nl = 0, nd = 0;
  wap_net_layout_bars(net, &lw, &nl, &dw, &nd);
  double weight = 0.0, areaL = 0.0, areaD = 0.0;
  for (int32_t i = 0; i < nl; ++i) {
    // Each bar's section is pi * (sz / 2)^2, and its volume is its length times that section. A 12
    // mm bar 5000 mm long: 113.1 mm2 * 5000 = 565487 mm3, times 1e-9 gives 5.65e-4 m3, times 7850
    // kg/m3 gives 4.44 kg.
    const double area = kPi * (lw[i].sz / 2) * (lw[i].sz / 2);
    areaL += area;
    weight += (lw[i].ex - lw[i].sx) * area * 1e-9 * density;
  }
  for (int32_t i = 0; i < nd; ++i) {
    const double area = kPi * (dw[i].sz / 2) * (dw[i].sz / 2);
    areaD += area;
    // Cross bars run along y, so their length is ey - sy.
    weight += (dw[i].ey - dw[i].sy) * area * 1e-9 * density;
  }
  free(lw);
  free(dw);
  net->GewichtMat = weight;
  // Lengte times Breedte is in mm2; 1e-6 turns it into m2.
  net->GewichtM2 = weight / (net->Lengte * net->Breedte * 1e-6);
  // The along bars' total section over the width in metres: 13 bars of 12 mm (1470 mm2) on a width
  // of 2000 gives 735 mm2 per metre.
  net->OppLangsWap = areaL / (net->Breedte / 1000.0);
  net->OppDwarsWap = areaD / (net->Lengte / 1000.0);
}

void CNetDef::Focus(int id) {
  GotoDlgCtrl(GetDlgItem(id));
  // All text of the field is selected, so retyping replaces the refused value.
  SendDlgItemMessage(id, EM_SETSEL, 0, -1);
}

void CNetDef::Refuse(int id, int message) {
  zv_ads_message(ZV_MB_OK, 7, kMsgTitle, ZV_T_NONE, nullptr, message, ZV_T_NONE, nullptr, kMsgRetry, ZV_T_NONE,
                 nullptr, 0);
  Focus(id);
}

bool CNetDef::Validate(int compute) {
  NetDefinition& net = g_wap_net_def.current;
  double sumLW = 0.0, sumDW = 0.0;
  wchar_t library[WAP_NET_NAME_LEN];
  // No library selected refuses without a message.
  if (!Selected(m_library, library)) return false;
  // Selected guarantees the text fits, since both buffers are WAP_NET_NAME_LEN long.
  wcscpy(net.library, library);
  // The kind is trimmed before the empty test, so a kind of blanks is refused; the name is not
  // trimmed.
  GetDlgItemText(IDC_ND_KIND, net.kind, WAP_NET_NAME_LEN);
  trim(net.kind);
  if (net.kind[0] == L'\0') {
    caption_box(this, kMsgNoKind);
    Focus(IDC_ND_KIND);
    return false;
  }
  if (!compute) {
    GetDlgItemText(IDC_ND_NAME, net.name, WAP_NET_NAME_LEN);
    if (net.name[0] == L'\0') {
      caption_box(this, kMsgNoName);
      Focus(IDC_ND_NAME);
      return false;
    }
  }
  const bool extended = IsDlgButtonChecked(IDC_ND_EXTENDED) != 0;
  net.UitgebreideDefinitie = extended ? 1 : 0;
  if (extended) {
    GetDlgItemText(IDC_ND_EXT_LW, net.ExtLangsWap, WAP_NET_LIST_LEN);
    // The comma expression shows the refusal and then returns false.
    if (net.ExtLangsWap[0] == L'\0') return Refuse(IDC_ND_EXT_LW, kMsgNoListLW), false;
    sumLW += list_sum(&net, 0);
    GetDlgItemText(IDC_ND_EXT_DW, net.ExtDwarsWap, WAP_NET_LIST_LEN);
    if (net.ExtDwarsWap[0] == L'\0') return Refuse(IDC_ND_EXT_DW, kMsgNoListDW), false;
    sumDW += list_sum(&net, 1);
    GetDlgItemText(IDC_ND_BENDS, net.OmbLangsWap, WAP_NET_BENDS_LEN);
    wap_net_parse_bends(&net);
    double bends = 0.0;
    for (int32_t i = 0; i < net.bendCount; ++i) bends += net.bendLengths[i];
    // The width is read from its field here, since net.Breedte is only taken further on.
    const double width = Number(IDC_ND_WIDTH);
    if (bends > width) {
      zv_ads_message(ZV_MB_OK, 7, kMsgTitle, ZV_T_NONE, nullptr, kMsgBends, ZV_T_REAL, &bends, kMsgBendsWidth,
                     ZV_T_REAL, &width, 0);
      return false;
    }
  } else {
    // Without the extended definition, the lists and bends are emptied so the saved net carries
    // none.
    net.ExtLangsWap[0] = net.ExtDwarsWap[0] = net.OmbLangsWap[0] = L'\0';
  }
  // Each value is taken before it is checked.
  auto take = [&](int id, double& field, bool refused(double)) {
    field = Number(id);
    if (!refused(field)) return true;
    Refuse(id, kMsgBadValue);
    return false;
  };
  auto negative = [](double v) { return v < 0.0; };
  auto notPositive = [](double v) { return v <= 0.0; };
  auto noWeight = [](double v) { return v <= 0.0001; };
  auto never = [](double) { return false; };
  // The unary plus turns both captureless lambdas into function pointers so the conditional has
  // one type; with lists, the disabled spacing edits are never refused.
  auto spacing = extended ? +never : +notPositive;
  // An edge offset adds to its layer's sum once it is taken.
  auto offset = [&](int id, double& field, double& sum) {
    if (!take(id, field, negative)) return false;
    sum += field;
    return true;
  };
  // The order of the takes decides which field is refused and gets the focus first.
  if (!take(IDC_ND_LAP_LW, net.LaslenLangsWap, negative) || !take(IDC_ND_LAP_DW, net.LaslenDwarsWap, negative))
    return false;
  // Compute mode skips the four results it is about to overwrite.
  if (!compute && (!take(IDC_ND_KG_M2, net.GewichtM2, noWeight) || !take(IDC_ND_KG_MAT, net.GewichtMat, noWeight) ||
                   !take(IDC_ND_AREA_LW, net.OppLangsWap, negative) ||
                   !take(IDC_ND_AREA_DW, net.OppDwarsWap, negative)))
    return false;
  if (!take(IDC_ND_LENGTH, net.Lengte, notPositive) || !take(IDC_ND_DIA_LW, net.DiaLangsWap, notPositive) ||
      !take(IDC_ND_HOH_LW, net.HohLangsWap, spacing))
    return false;
  if (!offset(IDC_ND_OFFSET_O, net.OffsetLangsWap[0], sumLW) || !offset(IDC_ND_OFFSET_B, net.OffsetLangsWap[1], sumLW))
    return false;
  // Neither "none" nor "alternate" checked means type 2, "ends".
  net.ReductieType = IsDlgButtonChecked(IDC_ND_RED_NONE) ? 0 : IsDlgButtonChecked(IDC_ND_RED_ALTERNATE) ? 1 : 2;
  if (net.ReductieType != 0 &&
      (!take(IDC_ND_RED_L, net.RedLangsWap[0], never) || !take(IDC_ND_RED_R, net.RedLangsWap[1], negative)))
    return false;
  if (!take(IDC_ND_WIDTH, net.Breedte, notPositive) || !take(IDC_ND_DIA_DW, net.DiaDwarsWap, notPositive) ||
      !take(IDC_ND_HOH_DW, net.HohDwarsWap, spacing))
    return false;
  if (!offset(IDC_ND_OFFSET_L, net.OffsetDwarsWap[0], sumDW) || !offset(IDC_ND_OFFSET_R, net.OffsetDwarsWap[1], sumDW))
    return false;
  // With lists, Lengte must equal the cross list's sum plus the left and right offsets: a sum of
  // 4800 with offsets 100 and 100 fits a length of 5000.
  if (extended && std::fabs(net.Lengte - sumDW) > 0.000001) {
    zv_ads_message(ZV_MB_OK, 7, kMsgTitle, ZV_T_NONE, nullptr, kMsgLength, ZV_T_NONE, nullptr, kMsgSumDW, ZV_T_REAL,
                   &sumDW, 0);
    Focus(IDC_ND_LENGTH);
    return false;
  }
  // Likewise Breedte must equal the along list's sum plus the two along offsets.
  if (extended && std::fabs(net.Breedte - sumLW) > 0.000001) {
    zv_ads_message(ZV_MB_OK, 7, kMsgTitle, ZV_T_NONE, nullptr, kMsgWidth, ZV_T_NONE, nullptr, kMsgSumLW, ZV_T_REAL,
                   &sumLW, 0);
    Focus(IDC_ND_WIDTH);
    return false;
  }
  return true;
}

void CNetDef::OnSave() {
  NetDefinition& net = g_wap_net_def.current;
  if (!Validate(0)) return;
  // A name the library cannot hold is refused by the writer with its own
  // message; Save then stays enabled.
  if (!wap_net_write_definition(&net)) return;
  // A new kind has no selection, so the kinds are refilled; an existing name is read back; a new
  // name in a known kind refills the names.
  if (m_kind.GetCurSel() < 0) FillKinds();
  else if (m_name.GetCurSel() >= 0) ShowDefinition();
  else FillNetNames();
  g_wap_net_def.unchanged = 1;
  GetDlgItem(IDC_ND_SAVE)->EnableWindow(FALSE);
}

void CNetDef::OnCompute() {
  NetDefState& g = g_wap_net_def;
  // Anything but RTNORM from the question means the user cancelled.
  if (zv_ads_message(ZV_MB_OKCANCEL, 7, kMsgAsk, ZV_T_NONE, nullptr, kMsgAsk2, ZV_T_NONE, nullptr, 0, ZV_T_NONE,
                     nullptr, MB_ICONQUESTION) != RTNORM)
    return;
  // The schema gives the density when the file lacks it; a density of 0 or
  // below would make every weight meaningless.
  double density = 0.0;
  zv_get_ini(wap_settings_ini(), L"Algemeen", L"SoortelijkGewichtWapStaal", ZV_T_REAL, &density);
  // The negated test also refuses a NaN density.
  if (!(density > 0.0)) {
    zv_ads_message(ZV_MB_OK, WAP_NET_MSG, kMsgDensity, ZV_T_REAL, &density, kMsgDensity2, ZV_T_NONE, nullptr, 0,
                   ZV_T_NONE, nullptr, 0);
    return;
  }
  // The flag is set only while Validate runs in compute mode.
  g.computing = 1;
  const bool valid = Validate(1);
  g.computing = 0;
  if (!valid) return;
  wap_net_compute_weights(&g.current, density);
  SetNumber(IDC_ND_KG_MAT, L"%.2f", g.current.GewichtMat);
  SetNumber(IDC_ND_KG_M2, L"%.2f", g.current.GewichtM2);
  SetNumber(IDC_ND_AREA_LW, L"%.2f", g.current.OppLangsWap);
  SetNumber(IDC_ND_AREA_DW, L"%.2f", g.current.OppDwarsWap);
  // The computed values are not yet saved, so Save is enabled again.
  Changed();
  Repaint();
}
