// The beam record and its items in the project file: one table of the 47
// items in file order drives both reading and writing, so the two can never
// disagree on order, name or type.
#include "beams/wap_balkparams.h"

#include <cstddef>

#include "shell/wap_settings.h"
#include "zv_ini.h"

BeamParameters g_wap_balk{};

namespace {

struct BalkItem {
  const wchar_t* name;  // item name
  int type;             // ZV_T_REAL, ZV_T_SHORT or ZV_T_STRING
  size_t offset;        // field in BeamParameters
};

#define R(f) {L## #f, ZV_T_REAL, offsetof(BeamParameters, f)}
#define I(f) {L## #f, ZV_T_SHORT, offsetof(BeamParameters, f)}
const BalkItem kItems[WAP_BALK_ITEM_COUNT] = {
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

void* field(BeamParameters* rec, const BalkItem& item) {
  return reinterpret_cast<char*>(rec) + item.offset;
}

}  // namespace

const wchar_t* wap_balk_item_name(int i) {
  return i >= 0 && i < WAP_BALK_ITEM_COUNT ? kItems[i].name : nullptr;
}

int wap_balk_read(BeamParameters* rec, const wchar_t* proj) {
  const wchar_t* from = proj;
  double width = rec->BalkBreedte;
  int fallback = zv_get_ini(proj, WAP_BALK_SECTION, L"BalkBreedte", ZV_T_REAL, &width) != 0;
  if (fallback) from = wap_settings_ini();
  for (const BalkItem& item : kItems) {
    size_t size = item.type == ZV_T_STRING ? WAP_BEUGEL_HOH_LEN : 0;
    zv_get_ini(from, WAP_BALK_SECTION, item.name, item.type, field(rec, item), size);
  }
  return fallback;
}

int wap_balk_write(const BeamParameters* rec, const wchar_t* proj) {
  int rc = 0;
  for (const BalkItem& item : kItems)
    if (zv_set_ini(proj, WAP_BALK_SECTION, item.name, item.type,
                   field(const_cast<BeamParameters*>(rec), item)) != 0)
      rc = 1;
  return rc;
}
