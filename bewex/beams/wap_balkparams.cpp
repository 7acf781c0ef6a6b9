// The beam record and its items in the project file: one table of the 47
// items in file order drives both reading and writing, so the two can never
// disagree on order, name or type.
#include "beams/wap_balkparams.h"

#include <cstddef>

#include "beams/wap_items.h"
#include "shell/wap_settings.h"
#include "zv_ini.h"

BeamParameters g_wap_balk{};

namespace {

#define R(f) {L## #f, ZV_T_REAL, offsetof(BeamParameters, f)}
#define I(f) {L## #f, ZV_T_SHORT, offsetof(BeamParameters, f)}
// BeugelHoh, the one string item, is spelled out because neither macro gives ZV_T_STRING; the
// reader gets its room from WAP_BEUGEL_HOH_LEN.
const WapIniItem kItems[WAP_BALK_ITEM_COUNT] = {
    R(BalkBreedte), R(BalkHoogte), I(DekkingGelijk), R(DekkingBoven), R(DekkingOnder),
    R(DekkingZijkant), I(PositieSponningen), R(SponningDiepte), R(SponningBreedteLinks),
    R(SponningBreedteRechts), I(AantalBovenWap), R(DiameterBovenWap), I(AantalFlankWap),
    R(DiameterFlankWap), I(AantalOnderWap), R(DiameterOnderWap), I(AantalSponningWap),
    R(DiameterSponningWap), I(AantalFlankStavenVerticaal), R(PositieEersteFlankstaaf),
    R(MinBeugelAfstLinks), R(MinBeugelAfstRechts), I(BeugelsUitgeklapt), I(AlleBeugelsTekenen),
    R(BeugelDiameter), I(BeugelRechthoekig), R(HoofdBeugelHoh),
    {L"BeugelHoh", ZV_T_STRING, offsetof(BeamParameters, BeugelHoh)}, R(BeugelLasLengte),
    I(PosNeusLinks), I(PosNeusRechts), R(NeusBreedteLinks), R(NeusHoogteLinks),
    R(NeusBreedteRechts), R(NeusHoogteRechts), I(StekBovenLinks), I(StekBovenRechts),
    I(StekOnderLinks), I(StekOnderRechts), R(LengteSegm1BovenLinks), R(LengteSegm2BovenLinks),
    R(LengteSegm1OnderLinks), R(LengteSegm2OnderLinks), R(LengteSegm1BovenRechts),
    R(LengteSegm2BovenRechts), R(LengteSegm1OnderRechts), R(LengteSegm2OnderRechts),
};
#undef R
#undef I

}  // namespace

const wchar_t* wap_balk_item_name(int i) {
  return i >= 0 && i < WAP_BALK_ITEM_COUNT ? kItems[i].name : nullptr;
}

int wap_balk_read(BeamParameters* rec, const wchar_t* proj) {
  const wchar_t* from = proj;
  double width = rec->BalkBreedte;
  // BalkBreedte is probed first: a nonzero result from the project handle means no stored beam
  // there, so every item is read from the settings file; the probe reads into a copy, leaving rec
  // untouched.
  int fallback = zv_get_ini(proj, WAP_BALK_SECTION, L"BalkBreedte", ZV_T_REAL, &width) != 0;
  if (fallback) from = wap_settings_ini();
  wap_items_read(kItems, WAP_BALK_ITEM_COUNT, rec, from, WAP_BALK_SECTION, WAP_BEUGEL_HOH_LEN);
  return fallback;
}

int wap_balk_write(const BeamParameters* rec, const wchar_t* proj) {
  return wap_items_write(kItems, WAP_BALK_ITEM_COUNT, rec, proj, WAP_BALK_SECTION);
}

double wap_balk_stirrup_length(const BeamParameters& rec) {
  // Example: ends at x 0 and 6000, least distances 50 each and a left nose 200 wide give 6000 -
  // 250 - 50 = 5700; nothing stops a negative result.
  double left = rec.MinBeugelAfstLinks + (rec.PosNeusLinks != WAP_NOSE_NONE ? rec.NeusBreedteLinks : 0);
  double right = rec.MinBeugelAfstRechts + (rec.PosNeusRechts != WAP_NOSE_NONE ? rec.NeusBreedteRechts : 0);
  return rec.PuntRechtsBoven.x - rec.PuntLinksOnder.x - left - right;
}
