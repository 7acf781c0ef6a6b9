// The command-layer store: the drawing's layer configuration file (choice,
// opening and sharing between drawings, release, save), the layer of a role
// key with the built-in defaults, and the text layer by height. See
// tek_layers.h.
//
// Each open file is one node of a module-wide list, found by its path
// (case-blind) and counted by the drawings that use it; each node keeps the
// store handle its file was opened under, so two files of one name in two
// folders never share a handle. A drawing holds one use at most, of the
// file its variable QvaCmdLayerFileNaam names; QvaCmdLayerFileInitialised
// marks that its file was opened once.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_drawvars.h"
#include "zv_entity.h"
#include "zv_string.h"
#include "zv_values.h"

const TekDefaultLayer tek_default_layers[TEK_DEFAULT_LAYERS + 1] = {
    {L"StramienLijn", L"STRAM"},          {L"StramienTekst", L"TXT50"},
    {L"StramienMaat", L"MAAT"},           {L"StramienKode", L"ALG1"},
    {L"SparingOmtrek", L"ALG2"},          {L"SparingKruis", L"ALG1"},
    {L"ProfDrsnOmtrek", L"PROF35"},       {L"ProfAanzOmtrek", L"PROF35"},
    {L"ProfStippel", L"PROFHID"},         {L"ProfArcering", L"PROFARC"},
    {L"ProfTekst", L"TXT25"},             {L"ProfLeglijn", L"STRAM"},
    {L"DubbelLijn", L"ALG2"},             {L"DubbelArcering", L"HATCH"},
    {L"OmtrekLijn", L"ALG2"},             {L"TussenLijn", L"ALG2"},
    {L"BalkplanLijn", L"ALG2"},           {L"LabelLaag", L"MERK"},
    {L"TussenHartLijn", L"STRAM"},        {L"IsolatieLijn", L"ALG1"},
    {L"IsolatieArcering", L"HATCH"},      {L"HeirenvooiBlock", L"TXT25"},
    {L"HeirenvooiTekst", L"TXT35"},       {L"SchaalKader", L"ALG4"},
    {L"BuitensteOmtreklijn", L"ALG1"},    {L"BinnensteOmtreklijn", L"ALG3"},
    {L"Vouwlijn", L"ALG1"},               {L"TekeningNaam", L"ALG1"},
    {L"Hulplijnen", L"QVA_HULP"},         {L"PaalKader", L"PAALKAD"},
    {L"WapDoorsnede", L"WAP50"},          {L"OverspRichting", L"BETKAD"},
    {L"BalkDsnOmtrek", L"BETKAD"},        {L"BalkDsnMaten", L"MAAT"},
    {L"BalkDsnWapening", L"WAP50"},       {L"Stortnaad", L"<CURRENT>"},
    {L"WapStaafWap", L"WAP50"},           {L"WapStaafTekst", L"WAPTXT"},
    {L"WapStaafLijn", L"ALG1"},           {L"BijlegWapStaaf", L"WAP50"},
    {L"BijlegWapTekst", L"WAPTXT"},       {L"BijlegWapOverig", L"ALG1"},
    {L"KoppelWapStaaf", L"WAP50"},        {L"KoppelWapTekst", L"WAPTXT"},
    {L"KoppelWapOverig", L"ALG1"},        {L"TextDPijlTekst", L"<CURRENT>"},
    {L"TextDPijl", L"<CURRENT>"},         {L"Drsn1Tekst", L"TXT50"},
    {L"Drsn1Lijn", L"DSN"},               {L"Drsn1Cirkel", L"DSN"},
    {L"Drsn2Tekst", L"TXT50"},            {L"Drsn2Lijn", L"DSN"},
    {L"Drsn2Pijl", L"DSN"},               {L"DilvoegKader", L"ALG1"},
    {L"DilvoegSolid", L"ALG2"},           {L"Pijl", L"ALG1"},
    {L"PijlLijn", L"ALG1"},               {L"WijzPijl", L"ALG1"},
    {L"WijzPijlTekst", L"TXT35"},         {L"SpouwBlad", L"METKAD"},
    {L"SpouwIsolatie", L"METKAD"},        {L"SpouwLuchtspouw", L"METKAD"},
    {L"SpouwArcering", L"METDSN"},        {L"SpouwAfbreeklijn", L"DSN"},
    {L"BreakExtra", L"STIP25"},           {L"VoetplaatProfiel", L"PROF25"},
    {L"VoetplaatArcering", L"PROFARC"},   {L"VoetplaatPlaat", L"PROF35"},
    {L"VoetplaatPosnrTekst", L"TXT50"},   {L"VoetplaatTekst", L"TXT25"},
    {L"PaalBlock", L"PALOMT"},            {L"SonderingBlock", L"PALOMT"},
    {L"KespBlock", L"PALOMT"},            {L"BoutpatroonBlock", L"25"},
    {L"BoutpatroonTekst", L"TXT25"},      {L"KopplaatOmtrek", L"PROF35"},
    {L"KopplaatGaten", L"PROF25"},        {L"KopplaatTekst", L"TXT25"},
    {L"BalktekPolylijn", L"ALG2"},        {L"BalktekAansluitlijn", L"BETHID"},
    {L"Stempeltekening", L"ALG1"},        {L"ClothoideLaag", L"ALG3"},
    {L"ClothoideStralen", L"ALG1"},       {L"ClothoideFrame", L"ALG2"},
    {L"ClothoideTekst", L"ALG4"},         {L"ProfAddOmtrek", L"PROF35"},
    {L"ProfAddInvoegpunt", L"PROF25"},    {L"OpenHatchArcering", L"HATCH"},
    {L"", L""},
};

const TekLayerGroup tek_layer_groups[TEK_LAYER_GROUPS] = {
    {L"Stramien", {L"StramienLijn", L"StramienTekst", L"StramienMaat", L"StramienKode"}},
    {L"Dubbel", {L"DubbelLijn", L"DubbelArcering"}},
    {L"Omtrek", {L"OmtrekLijn"}},
    {L"Tussen", {L"TussenLijn", L"TussenHartLijn"}},
    {L"Balkplan", {L"BalkplanLijn"}},
    {L"Sparing", {L"SparingOmtrek", L"SparingKruis"}},
    {L"Profiel",
     {L"ProfDrsnOmtrek", L"ProfAanzOmtrek", L"ProfStippel", L"ProfArcering", L"ProfTekst",
      L"ProfLeglijn"}},
    {L"Label", {L"LabelLaag"}},
    {L"Isolatie", {L"IsolatieLijn", L"IsolatieArcering"}},
    {L"Heirenvooi", {L"HeirenvooiBlock", L"HeirenvooiTekst"}},
    {L"Schaalkader", {L"SchaalKader"}},
    {L"Tekenvel", {L"BuitensteOmtreklijn", L"BinnensteOmtreklijn", L"Vouwlijn", L"TekeningNaam"}},
    {L"Hulplijn", {L"Hulplijnen"}},
    {L"Paalkader", {L"PaalKader"}},
    {L"Punten", {L"WapDoorsnede"}},
    {L"Oversp. richting", {L"OverspRichting"}},
    {L"Balkdoorsnede", {L"BalkDsnOmtrek", L"BalkDsnMaten", L"BalkDsnWapening"}},
    {L"Stortnaad", {L"Stortnaad"}},
    {L"Wapeningsstaaf", {L"WapStaafWap", L"WapStaafTekst", L"WapStaafLijn"}},
    {L"Bijlegwapening", {L"BijlegWapStaaf", L"BijlegWapTekst", L"BijlegWapOverig"}},
    {L"Gekoppelde wap.", {L"KoppelWapStaaf", L"KoppelWapTekst", L"KoppelWapOverig"}},
    {L"Tekstdpijl", {L"TextDPijlTekst", L"TextDPijl"}},
    {L"Doorsnede 1", {L"Drsn1Tekst", L"Drsn1Lijn", L"Drsn1Cirkel"}},
    {L"Doorsnede 2", {L"Drsn2Tekst", L"Drsn2Lijn", L"Drsn2Pijl"}},
    {L"Dilatatievoeg", {L"DilvoegKader", L"DilvoegSolid"}},
    {L"Pijl", {L"Pijl", L"PijlLijn"}},
    {L"Wijzigingspijl", {L"WijzPijl", L"WijzPijlTekst"}},
    {L"Spouw",
     {L"SpouwBlad", L"SpouwIsolatie", L"SpouwArcering", L"SpouwLuchtspouw", L"SpouwAfbreeklijn"}},
    {L"Break extra", {L"BreakExtra"}},
    {L"Voetplaat",
     {L"VoetplaatProfiel", L"VoetplaatArcering", L"VoetplaatPlaat", L"VoetplaatPosnrTekst",
      L"VoetplaatTekst"}},
    {L"Nieuwe paal", {L"PaalBlock"}},
    {L"Nieuwe sondering", {L"SonderingBlock"}},
    {L"Nieuwe kesp", {L"KespBlock"}},
    {L"Boutpatroon", {L"BoutpatroonBlock", L"BoutpatroonTekst"}},
    {L"Kopplaat", {L"KopplaatOmtrek", L"KopplaatGaten", L"KopplaatTekst"}},
    {L"Balktekenen", {L"BalktekPolylijn", L"BalktekAansluitlijn", L"BalktekMaatlijnen"}},
    {L"Stempel", {L"Stempeltekening"}},
    {L"Clothoide", {L"ClothoideLaag", L"ClothoideStralen", L"ClothoideFrame", L"ClothoideTekst"}},
    {L"Profiel toevoeg", {L"ProfAddOmtrek", L"ProfAddInvoegpunt"}},
    {L"Open hatch", {L"OpenHatchArcering"}},
};

namespace {

const wchar_t kInitialised[] = L"QvaCmdLayerFileInitialised";
// The file the drawing holds a use of (string), released at its unload.
const wchar_t kUsedFile[] = L"QvaCmdLayerFileNaam";
// The refusal of a layer-file path too long for the drawing's record.
const int kMsgTooLong = 120;
// Characters of one string of the record's XData: a longer path would be
// cut when the drawing is saved and name another file.
const size_t kRecordTextMax = 255;

// One open layer configuration file.
struct LayerFileNode {
  wchar_t path[ZV_PATH_LEN];          // the file's path as the drawings name it
  wchar_t handle[ZV_INI_HANDLE_LEN];  // its store handle
  int32_t useCount;                   // drawings that use it
  LayerFileNode* next;                // next node, null for the last
};

LayerFileNode* g_files = nullptr;            // the open files, oldest first
wchar_t g_handle[ZV_INI_HANDLE_LEN] = L"";   // the handle the operations work on
wchar_t g_refused[ZV_PATH_LEN] = L"";        // the file the store refused last: the
                                             // lookups do not ask (and warn) again


LayerFileNode* find_node(const wchar_t* path) {
  for (LayerFileNode* n = g_files; n; n = n->next)
    if (wcscasecmp(n->path, path) == 0) return n;
  return nullptr;
}

// The record's path, its default first when it has none.
const wchar_t* drawing_path() {
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) return L"";
  if (!rec->layerFile[0]) tek_layer_file_default();
  return rec->layerFile;
}

// Drops one use of the file at path; the last use frees it without
// writing.
void release_path(const wchar_t* path) {
  LayerFileNode** link = &g_files;
  while (*link && wcscasecmp((*link)->path, path) != 0) link = &(*link)->next;
  LayerFileNode* node = *link;
  if (!node || --node->useCount > 0) return;
  zv_free_ini(node->handle);
  if (wcscmp(g_handle, node->handle) == 0) g_handle[0] = L'\0';
  *link = node->next;
  free(node);
}

// True when the current drawing holds a use of the file at path.
bool holds(const wchar_t* path) {
  wchar_t held[ZV_PATH_LEN] = L"";
  return zv_var_get_str(zv_var_store(), kUsedFile, held) == 0 && wcscasecmp(held, path) == 0 &&
         find_node(path);
}

// Opens the drawing's file and takes one use of its node (steps 2 to 4 of
// the open): the store's result. A drawing holds one use at most: the use
// of a file it named before goes first.
int32_t open_for_drawing() {
  const wchar_t* path = drawing_path();
  if (!path[0]) return 1;
  if (holds(path)) return 0;
  DrawingVariableStore* store = zv_var_store();
  wchar_t held[ZV_PATH_LEN] = L"";
  if (zv_var_get_str(store, kUsedFile, held) == 0) {
    release_path(held);
    zv_var_delete(store, kUsedFile, ZV_T_STRING, 1);
  }
  wchar_t handle[ZV_INI_HANDLE_LEN] = L"";
  int rc = zv_init_ini(path, handle, 0, 0, 0);
  if (rc > 0) {
    tek_copy_cut(g_refused, ZV_PATH_LEN, path);
    return rc;
  }
  LayerFileNode* node = find_node(path);
  if (node) {
    ++node->useCount;
  } else {
    node = static_cast<LayerFileNode*>(calloc(1, sizeof(LayerFileNode)));
    if (!node) return 1;
    tek_copy_cut(node->path, ZV_PATH_LEN, path);
    tek_copy_cut(node->handle, ZV_INI_HANDLE_LEN, handle);
    node->useCount = 1;
    LayerFileNode** tail = &g_files;
    while (*tail) tail = &(*tail)->next;
    *tail = node;
  }
  zv_var_set_str(store, kUsedFile, path, 1);
  zv_var_set_short(store, kInitialised, 1, 1);
  return rc;
}

// Points the current handle at the drawing's own file, opening it (and
// taking the drawing's use of it) when the drawing does not hold it yet:
// never at another drawing's file. Empty when the file cannot be opened.
void refresh() {
  const wchar_t* path = drawing_path();
  if (path[0] && !holds(path) && wcscasecmp(path, g_refused) != 0) open_for_drawing();
  LayerFileNode* node = path[0] ? find_node(path) : nullptr;
  tek_copy_cut(g_handle, ZV_INI_HANDLE_LEN, node ? node->handle : L"");
}

// A whole integer item of the drawing's file; false when missing.
bool get_int(const wchar_t* section, const wchar_t* item, int32_t* value) {
  if (!g_handle[0]) return false;
  return zv_get_ini(g_handle, section, item, ZV_T_LONG, value) == 0;
}

// The text-size class width: [TekstLaagInterval], 10 when missing (then
// written back when asked) or not above 0 (a width of 0 divides nothing).
int32_t text_interval(bool writeBack) {
  int32_t interval = 10;
  if (!get_int(TEK_TEXT_LAYER_SECTION, L"TekstLaagInterval", &interval)) {
    interval = 10;
    if (writeBack && g_handle[0])
      zv_set_ini(g_handle, TEK_TEXT_LAYER_SECTION, L"TekstLaagInterval", ZV_T_LONG, &interval);
  }
  return interval > 0 ? interval : 10;
}

// Leading blanks removed, cut at the first blank; into layer.
void first_word(wchar_t* layer, size_t size, wchar_t* value) {
  zv_trim_left(value);
  zv_cut_at_blank(value);
  tek_copy_cut(layer, size, value);
}

}  // namespace

const wchar_t* tek_layer_file_default() {
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) return L"";
  wchar_t setting[1024] = L"";
  if (zv_get_ini(tek_cfg_general_ini(), L"Algemeen", L"DefLaagConfiguratieBestand", ZV_T_STRING,
                 setting) == 0 &&
      setting[0]) {
    if (!tek_layer_file_path_fits(setting)) {
      // Refused with its message: a cut path would name another file.
    } else if (_waccess(setting, 0) == 0 || _waccess(setting, 2) == 0) {
      tek_copy_cut(rec->layerFile, ZV_PATH_LEN, setting);
      return rec->layerFile;
    }
  }
  _snwprintf_s(rec->layerFile, ZV_PATH_LEN, _TRUNCATE, L"%s%s", tek_app_folder(),
               TEK_LAYER_FILE_NAME);
  return rec->layerFile;
}

bool tek_layer_file_path_fits(const wchar_t* path) {
  if (wcslen(path) <= kRecordTextMax) return true;
  zv_print_message(TEK_CFG_MSG, kMsgTooLong, ZV_T_STRING, path);
  return false;
}

int32_t tek_layer_file_init() {
  int32_t flag = 0;
  zv_var_get_short(zv_var_store(), kInitialised, &flag);
  if (flag != 0) return 0;
  return open_for_drawing();
}

const wchar_t* tek_layer_file_open() {
  drawing_path();
  tek_layer_file_init();
  g_handle[0] = L'\0';
  refresh();
  return g_handle;
}

int32_t tek_layer_file_release() {
  DrawingVariableStore* store = zv_var_store();
  wchar_t held[ZV_PATH_LEN] = L"";
  if (zv_var_get_str(store, kUsedFile, held) != 0) return 0;
  release_path(held);
  zv_var_delete(store, kUsedFile, ZV_T_STRING, 1);
  return 0;
}

int32_t tek_layer_file_save() {
  refresh();
  if (!g_handle[0]) return 1;
  return zv_write_ini(g_handle, 1);
}

const wchar_t* tek_layer_file_handle() {
  refresh();
  return g_handle;
}

void tek_layer_files_forget() {
  while (g_files) {
    LayerFileNode* next = g_files->next;
    zv_free_ini(g_files->handle);
    free(g_files);
    g_files = next;
  }
  g_handle[0] = L'\0';
  g_refused[0] = L'\0';
}

int32_t tek_layer_for_command(wchar_t* layer, size_t size, const wchar_t* key) {
  if (!layer || size == 0) return 0;
  layer[0] = L'\0';
  if (!key) key = L"";
  refresh();
  wchar_t value[1024] = L"";
  if (g_handle[0] && zv_get_ini(g_handle, TEK_LAYER_SECTION, key, ZV_T_STRING, value) == 0) {
    first_word(layer, size, value);
    return 0;
  }
  tek_layer_default(value, 1024, key);
  // The file fills itself with every key in use (a closed handle ignores it).
  if (g_handle[0] && key[0]) zv_set_ini(g_handle, TEK_LAYER_SECTION, key, ZV_T_STRING, value);
  first_word(layer, size, value);
  return 0;
}

int32_t tek_layer_default(wchar_t* layer, size_t size, const wchar_t* key) {
  if (!layer || size == 0) return 0;
  if (!key) key = L"";
  for (const TekDefaultLayer& row : tek_default_layers) {
    if (wcscasecmp(row.key, key) == 0) {
      tek_copy_cut(layer, size, row.layer);
      return 0;
    }
  }
  if (wcsncmp(key, L"TekstLaag", 9) == 0) {
    const wchar_t* rest = key + 9;
    int32_t n = iswdigit(rest[0]) ? int32_t(wcstol(rest, nullptr, 10)) : 0;
    refresh();
    wchar_t item[40];
    _snwprintf_s(item, 40, _TRUNCATE, L"TekstHoogte%d", n);
    int32_t height = 0;
    if (!get_int(TEK_TEXT_LAYER_SECTION, item, &height)) {
      // The width comes from a file users edit: the class height is worked
      // out wide and kept to what a text height can be.
      const int64_t interval = text_interval(false);
      const int64_t h = interval % 2 == 0 ? (int64_t(n) - 1) * interval + interval / 2 : int64_t(n) * interval;
      height = int32_t(std::clamp<int64_t>(h, -1000000000, 1000000000));
    }
    return tek_text_layer_for_height(layer, size, height);
  }
  layer[0] = L'\0';
  return zv_get_var(L"CLAYER", ZV_T_STRING, layer, size);
}

int32_t tek_layer_set_for_command(const wchar_t* layer, const wchar_t* key) {
  refresh();
  if (!g_handle[0]) return 1;
  return zv_set_ini(g_handle, TEK_LAYER_SECTION, key, ZV_T_STRING, layer);
}

int32_t tek_entity_layer(const EntityName& ent, wchar_t* layer, size_t size) {
  if (!layer || size == 0) return 1;
  layer[0] = L'\0';
  resbuf* list = zv_entget_app(ent, nullptr);
  if (!list) return 1;
  int rc = zv_rb_get(list, 8, ZV_T_STRING, layer, 1, size);
  zv_relrb(list);
  return rc == 0 ? 0 : 1;
}

int32_t tek_text_layer_for_height(wchar_t* layer, size_t size, double height) {
  if (!layer || size == 0) return 0;
  refresh();
  int32_t interval = text_interval(true);
  // Heights outside any sensible text size still give a name, never an
  // overflowing conversion.
  if (!std::isfinite(height)) height = 0.0;
  height = std::fmax(-1e9, std::fmin(1e9, height));
  int32_t cls = int32_t(std::trunc(height - 1.0)) / interval + 1;
  wchar_t item[40];
  _snwprintf_s(item, 40, _TRUNCATE, L"TekstHoogte%d", cls);
  int32_t number = 0;
  if (!get_int(TEK_TEXT_LAYER_SECTION, item, &number)) number = int32_t(std::trunc(height));
  wchar_t prefix[ZV_INI_VALUE_LEN] = L"TXT";
  if (!g_handle[0] ||
      zv_get_ini(g_handle, TEK_TEXT_LAYER_SECTION, L"TekstLaagFormat", ZV_T_STRING, prefix) != 0) {
    tek_copy_cut(prefix, ZV_INI_VALUE_LEN, L"TXT");
    if (g_handle[0])
      zv_set_ini(g_handle, TEK_TEXT_LAYER_SECTION, L"TekstLaagFormat", ZV_T_STRING, prefix);
  }
  wchar_t name[ZV_INI_VALUE_LEN + 16];
  _snwprintf_s(name, ZV_INI_VALUE_LEN + 16, _TRUNCATE, L"%s%d", prefix, number);
  zv_trim(name);
  // zv_trim keeps leading tabs; the name never starts with one.
  wchar_t* start = name;
  while (*start == L'\t' || *start == L' ') ++start;
  tek_copy_cut(layer, size, start);
  return 0;
}
