// Output definitions (see output_definition.h).
#include "meshes/output_definition.h"

#include <cmath>

#include <cwchar>

#include "shell/wap_settings.h"
#include "win32/files.h"
#include "arx/acedads.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_path.h"
#include "zv_values.h"

namespace {

const wchar_t* const kSection = L"Uitvoer";
// The line that a block item of the definition is not taken (section 7).
const int kMsgBlockRefused = 124;

struct KindName {
  const wchar_t* text;
  ScheduleKind kind;
};
const KindName kKinds[] = {
    {L"STAVEN", WAP_SCHEDULE_BARS},
    {L"NETTEN", WAP_SCHEDULE_NETS},
    {L"QVVCONVERT", WAP_SCHEDULE_QVVCONVERT},
    {L"StaafExportCDF", WAP_SCHEDULE_BARS_CDF},
    {L"NettenExportCDF", WAP_SCHEDULE_NETS_CDF},
};

void defaults(OutputDefinition* d) {
  *d = OutputDefinition{};
  d->kind = WAP_SCHEDULE_UNKNOWN;
  d->EersteRegelOffset = {12.5, 256.5};
  d->RegelOffset = {0.0, -9.0};
  d->TotPerDiamOffset1 = {62.1, 49.5};
  d->TotPerDiamOffset2 = {34.6, 0.0};
  d->TotalenBlokOffset = {407.5, 4.5};
  d->VolgendBladOffset = {420.0, 0.0};
  wcscpy(d->BuigstaatLaagnaam, L"CURRENT");
  wcscpy(d->StaafvormLaag, L"CURRENT");
  d->MaxAantalRegels = 23;
  d->TotPerDiamAantal = 10;
  d->StaafVormPreviewSize = {57.0, 7.0};
  d->EindOffset = {0.0, -5.0};
}

// A text item cut to its field (size characters with the terminator).
void text(const wchar_t* h, const wchar_t* item, wchar_t* out, size_t size) {
  wchar_t value[ZV_INI_VALUE_LEN] = L"";
  if (zv_get_ini(h, kSection, item, ZV_T_STRING, value) != 0) return;
  wcsncpy(out, value, size - 1);
  out[size - 1] = L'\0';
}
template <size_t N>
void text(const wchar_t* h, const wchar_t* item, wchar_t (&out)[N]) {
  text(h, item, out, N);
}

// A block item: the schedules hand it to the block loader, so a name that
// holds a folder part, "NAME=FILE" or a device (an output definition may
// come from elsewhere) is not taken: the line says so and the item stays
// empty, which the schedule reports as a missing block.
template <size_t N>
void block(const wchar_t* h, const wchar_t* item, wchar_t (&out)[N]) {
  wchar_t name[N];
  wcscpy(name, out);
  text(h, item, name);
  if (!name[0] || zv_plain_block_name(name)) {
    wcscpy(out, name);
    return;
  }
  out[0] = L'\0';
  wchar_t line[ZV_INI_VALUE_LEN] = L"";
  zv_get_message(line, 7, kMsgBlockRefused, ZV_T_STRING, name);
  acutPrintf(L"\n%s %s", item, line);
}

// "x,y": both numbers, or the default stays. "nan", "inf" and sizes no
// sheet has are no numbers here: an offset places every row of a schedule.
void point(const wchar_t* h, const wchar_t* item, OutputPoint* p) {
  wchar_t value[ZV_INI_VALUE_LEN] = L"";
  if (zv_get_ini(h, kSection, item, ZV_T_STRING, value) != 0) return;
  wchar_t* end = nullptr;
  const double x = wcstod(value, &end);
  if (end == value) return;
  while (*end == L' ') ++end;
  if (*end != L',') return;
  const wchar_t* ys = end + 1;
  const double y = wcstod(ys, &end);
  if (end == ys) return;
  if (!(std::fabs(x) < 1e9) || !(std::fabs(y) < 1e9)) return;
  *p = {x, y};
}

void number(const wchar_t* h, const wchar_t* item, int32_t* v) {
  int32_t read = *v;
  if (zv_get_ini(h, kSection, item, ZV_T_SHORT, &read) == 0) *v = read;
}

void read_bending(const wchar_t* h, OutputDefinition* d) {
  block(h, L"BuigstaatBlok", d->BuigstaatBlok);
  block(h, L"RegelBlok", d->RegelBlok);
  block(h, L"TotPerDiamBlok", d->TotPerDiamBlok);
  block(h, L"TotalenBlok", d->TotalenBlok);
  if (d->TotPerDiamBlok[0] == L'\0' || d->TotalenBlok[0] == L'\0') {
    block(h, L"TotPerDiamHeader", d->TotPerDiamHeader);
    block(h, L"TotPerDiamRegel", d->TotPerDiamRegel);
    block(h, L"TotPerDiamEinde", d->TotPerDiamEinde);
  }
  point(h, L"EersteRegelOffset", &d->EersteRegelOffset);
  point(h, L"RegelOffset", &d->RegelOffset);
  point(h, L"TotPerDiamOffset1", &d->TotPerDiamOffset1);
  point(h, L"TotPerDiamOffset2", &d->TotPerDiamOffset2);
  point(h, L"TotalenBlokOffset", &d->TotalenBlokOffset);
  point(h, L"VolgendBladOffset", &d->VolgendBladOffset);
  text(h, L"BuigstaatLaagnaam", d->BuigstaatLaagnaam);
  text(h, L"StaafvormLaag", d->StaafvormLaag);
  number(h, L"MaxAantalRegels", &d->MaxAantalRegels);
  number(h, L"TotPerDiamAantal", &d->TotPerDiamAantal);
  point(h, L"StaafVormPreviewSize", &d->StaafVormPreviewSize);
}

void read_rounding(const wchar_t* h, OutputDefinition* d) {
  number(h, L"SorteerVolgorde", &d->SorteerVolgorde);
  d->AfmetingenAfronden = wap_ini_get_switch(h, kSection, L"AfmetingenAfronden", 0);
  if (d->AfmetingenAfronden) text(h, L"AfrondLijst", d->AfrondLijst);
}

void read_nets(const wchar_t* h, OutputDefinition* d) {
  d->EersteRegelOffset = {0.0, -11.5};
  d->RegelOffset = {0.0, -5.0};
  block(h, L"KoptekstBlok", d->KoptekstBlok);
  block(h, L"RegelBlok", d->RegelBlok);
  block(h, L"EindBlok", d->EindBlok);
  point(h, L"EersteRegelOffset", &d->EersteRegelOffset);
  point(h, L"RegelOffset", &d->RegelOffset);
  point(h, L"EindOffset", &d->EindOffset);
  read_rounding(h, d);
  d->GebruikBreuken = wap_ini_get_switch(h, kSection, L"GebruikBreuken", 0);
  if (d->GebruikBreuken) text(h, L"BreukenLijst", d->BreukenLijst);
}

}  // namespace

ScheduleKind wap_schedule_kind(const wchar_t* t) {
  if (!t) return WAP_SCHEDULE_UNKNOWN;
  for (const KindName& k : kKinds)
    if (wcscasecmp(t, k.text) == 0) return k.kind;
  return WAP_SCHEDULE_UNKNOWN;
}

int32_t wap_output_definition_read(const wchar_t* path, OutputDefinition* def) {
  defaults(def);
  // The store makes an empty file of a missing one; a definition must exist.
  const DWORD attributes = GetFileAttributesW(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return 1;
  wchar_t handle[ZV_INI_HANDLE_LEN] = L"";
  const int opened = zv_init_ini(path, handle, 0, 0, 0);
  if (opened == 1) return 1;
  text(handle, L"VerzamelstaatType", def->kindText);
  def->kind = wap_schedule_kind(def->kindText);
  switch (def->kind) {
    case WAP_SCHEDULE_BARS: read_bending(handle, def); break;
    case WAP_SCHEDULE_NETS: read_nets(handle, def); break;
    case WAP_SCHEDULE_NETS_CDF: read_rounding(handle, def); break;
    default: break;
  }
  // The switch reader stores what it used; never written, so the file stays.
  if (opened == 0) zv_free_ini(handle);
  return 0;
}
