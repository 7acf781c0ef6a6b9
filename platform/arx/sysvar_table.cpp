// The host's system variables: the table with the host's defaults, typed
// reads and writes with the host's checks, the values shown and typed at the
// command line, and the drawing header access for the DXF reader and writer.
//
// A variable lives in one of three places: the session (most settings), the
// current document (variables saved in the drawing; each document has its
// own copy, made from the defaults when the drawing is new), or nowhere
// (computed on reading: CMDNAMES, DWGNAME, CDATE ...). The table is the one
// place that says which; adding a variable is adding one line.
#include "arx/acedads.h"
#include "arx/docman.h"
#include "arx/sysvars.h"
#include "db/dbhost.h"
#include "db/dbmodel.h"
#include "host_internal.h"
#include "platform/clock.h"
#include "platform/dochost.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <unordered_map>

namespace arv {
namespace {

// The least time between two CDATE or DATE reads of the fixed clock.
constexpr uint32_t kStampStepMs = 5;

// Flag bits combined in each table row. RO refuses only sysvar_set; sysvar_set_internal and the
// header functions still write such variables. CALC variables have no stored value anywhere.
enum : unsigned {
  RO = 1,      // read-only for users (the host keeps it)
  DWG = 2,     // saved in the drawing: one value per document
  CALC = 4,    // computed on reading, never stored
};

// A row's position in kVars is also its slot in the session vector and in every per-drawing
// vector. Those vectors are rebuilt from defaults whenever their size differs from kVarCount.
struct VarDef {
  const wchar_t* name;
  int type;               // RTSHORT, RTLONG, RTREAL, RTSTR, RTPOINT, RT3DPOINT
  const wchar_t* def;     // default as typed at the command line
  unsigned flags;
  // Many rows share a code such as 70 or 40, so the name always travels with it in HeaderVar.
  int group;              // DXF header group code; 0: not in the header
  // Checked only by sysvar_set and only for integer types. ANY expands to 1, 0, which turns the
  // check off.
  int lo, hi;             // allowed range of integers (lo > hi: any)
};

#define S RTSHORT
#define L RTLONG
#define R RTREAL
#define T RTSTR
#define P2 RTPOINT
#define P3 RT3DPOINT
// Expands to the two fields lo and hi, so each row still fills six fields.
#define ANY 1, 0

// The variables the system and the host's commands use, with the defaults of
// a fresh metric drawing.
const VarDef kVars[] = {
    // Session and host.
    {L"ACADVER", T, L"24.0s", RO, 0, ANY},
    {L"PLATFORM", T, L"Microsoft Windows NT Version 10.0 (x64)", RO, 0, ANY},
    {L"PRODUCT", T, L"AutoCAD", RO, 0, ANY},
    {L"SYSCODEPAGE", T, L"ANSI_1252", RO, 0, ANY},
    {L"LOCALE", T, L"NLD", RO, 0, ANY},
    {L"MENUNAME", T, L"acad", RO, 0, ANY},
    {L"LOGINNAME", T, L"", RO | CALC, 0, ANY},
    {L"CMDNAMES", T, L"", RO | CALC, 0, ANY},
    {L"CMDACTIVE", S, L"0", RO | CALC, 0, ANY},
    {L"CDATE", R, L"0", RO | CALC, 0, ANY},
    {L"DATE", R, L"0", RO | CALC, 0, ANY},
    {L"DWGPREFIX", T, L"", RO | CALC, 0, ANY},
    {L"DWGNAME", T, L"", RO | CALC, 0, ANY},
    {L"DWGTITLED", S, L"0", RO | CALC, 0, ANY},
    {L"TEMPPREFIX", T, L"", RO | CALC, 0, ANY},
    {L"CMDECHO", S, L"1", 0, 0, 0, 1},
    {L"MENUECHO", S, L"0", 0, 0, 0, 15},
    {L"BLIPMODE", S, L"0", 0, 0, 0, 1},
    {L"ATTDIA", S, L"0", 0, 0, 0, 1},
    {L"ATTREQ", S, L"1", 0, 0, 0, 1},
    {L"AFLAGS", S, L"0", 0, 0, 0, 127},
    {L"UNDOCTL", S, L"53", RO, 0, ANY},
    {L"DYNPROMPT", S, L"1", 0, 0, 0, 1},
    {L"DYNMODE", S, L"3", 0, 0, -3, 3},
    {L"EXPERT", S, L"0", 0, 0, 0, 5},
    {L"ERRNO", S, L"0", 0, 0, ANY},
    {L"CVPORT", S, L"2", 0, 0, 1, 32767},
    {L"PLINETYPE", S, L"2", 0, 0, 0, 2},
    {L"COPYMODE", S, L"0", 0, 0, 0, 1},
    {L"LASTPOINT", P3, L"0,0,0", 0, 0, ANY},
    {L"OSMODE", S, L"4133", 0, 0, 0, 32767},
    {L"PICKBOX", S, L"3", 0, 0, 0, 50},
    {L"APERTURE", S, L"10", 0, 0, 1, 50},
    {L"PICKFIRST", S, L"1", 0, 0, 0, 1},
    {L"PICKADD", S, L"2", 0, 0, 0, 2},
    {L"PICKAUTO", S, L"1", 0, 0, 0, 3},
    {L"PICKSTYLE", S, L"1", 0, 0, 0, 3},
    {L"GRIPS", S, L"2", 0, 0, 0, 2},
    {L"HIGHLIGHT", S, L"1", 0, 0, 0, 1},
    {L"CMDDIA", S, L"1", 0, 0, 0, 1},
    {L"FILEDIA", S, L"1", 0, 0, 0, 1},
    {L"TEXTEVAL", S, L"0", 0, 0, 0, 1},
    {L"COORDS", S, L"2", 0, 0, 0, 3},
    {L"SORTENTS", S, L"127", DWG, 0, 0, 127},
    {L"LAYOUTREGENCTL", S, L"2", 0, 0, 0, 2},
    {L"DRAGP1", S, L"10", 0, 0, ANY},
    {L"DRAGP2", S, L"25", 0, 0, ANY},
    {L"SAVETIME", S, L"10", 0, 0, 0, 600},
    {L"HPNAME", T, L"ANSI31", 0, 0, ANY},
    {L"HPSCALE", R, L"1.0", 0, 0, ANY},
    {L"HPANG", R, L"0.0", 0, 0, ANY},
    {L"HPSPACE", R, L"1.0", 0, 0, ANY},
    {L"HPDOUBLE", S, L"0", 0, 0, 0, 1},
    {L"PEACCEPT", S, L"0", 0, 0, 0, 1},
    {L"OFFSETDIST", R, L"-1.0", 0, 0, ANY},
    {L"AREA", R, L"0.0", RO, 0, ANY},
    {L"PERIMETER", R, L"0.0", RO, 0, ANY},
    {L"SCREENSIZE", P2, L"1600,900", RO, 0, ANY},
    {L"WORLDUCS", S, L"1", RO, 0, ANY},
    {L"MODEMACRO", T, L"", 0, 0, ANY},
    {L"USERS1", T, L"", 0, 0, ANY},
    {L"USERS2", T, L"", 0, 0, ANY},
    {L"USERS3", T, L"", 0, 0, ANY},
    {L"USERS4", T, L"", 0, 0, ANY},
    {L"USERS5", T, L"", 0, 0, ANY},
    // Saved in the drawing.
    {L"CLAYER", T, L"0", DWG, 8, ANY},
    {L"TEXTSTYLE", T, L"STANDARD", DWG, 7, ANY},
    {L"TEXTSIZE", R, L"2.5", DWG, 40, ANY},
    {L"DIMSTYLE", T, L"STANDARD", DWG, 2, ANY},
    {L"CELTYPE", T, L"BYLAYER", DWG, 6, ANY},
    {L"CECOLOR", T, L"BYLAYER", DWG, 0, ANY},
    {L"CELTSCALE", R, L"1.0", DWG, 40, ANY},
    {L"CELWEIGHT", S, L"-1", DWG, 370, -3, 211},
    {L"LIMMIN", P2, L"0,0", DWG, 10, ANY},
    {L"LIMMAX", P2, L"420,297", DWG, 10, ANY},
    {L"LIMCHECK", S, L"0", DWG, 70, 0, 1},
    {L"EXTMIN", P3, L"1e20,1e20,1e20", DWG | RO, 10, ANY},
    {L"EXTMAX", P3, L"-1e20,-1e20,-1e20", DWG | RO, 10, ANY},
    {L"INSBASE", P3, L"0,0,0", DWG, 10, ANY},
    {L"VIEWSIZE", R, L"297.0", DWG | RO, 0, ANY},
    {L"VIEWCTR", P3, L"210,148.5,0", DWG | RO, 0, ANY},
    {L"VIEWDIR", P3, L"0,0,1", DWG | RO, 0, ANY},
    {L"VIEWTWIST", R, L"0.0", DWG | RO, 0, ANY},
    {L"VSMIN", P3, L"-1000,-1000,0", DWG | RO, 0, ANY},
    {L"VSMAX", P3, L"1000,1000,0", DWG | RO, 0, ANY},
    {L"AUNITS", S, L"0", DWG, 70, 0, 4},
    {L"AUPREC", S, L"0", DWG, 70, 0, 8},
    {L"LUNITS", S, L"2", DWG, 70, 1, 5},
    {L"LUPREC", S, L"4", DWG, 70, 0, 8},
    {L"ANGBASE", R, L"0.0", DWG, 50, ANY},
    {L"ANGDIR", S, L"0", DWG, 70, 0, 1},
    {L"UNITMODE", S, L"0", DWG, 70, 0, 1},
    {L"MEASUREMENT", S, L"1", DWG, 70, 0, 1},
    {L"INSUNITS", S, L"4", DWG, 70, 0, 24},
    {L"LTSCALE", R, L"1.0", DWG, 40, ANY},
    {L"PSLTSCALE", S, L"1", DWG, 70, 0, 1},
    {L"REGENMODE", S, L"1", DWG, 70, 0, 1},
    {L"TILEMODE", S, L"1", DWG, 70, 0, 1},
    {L"CTAB", T, L"Model", DWG, 0, ANY},
    {L"UCSORG", P3, L"0,0,0", DWG | RO, 10, ANY},
    {L"UCSXDIR", P3, L"1,0,0", DWG | RO, 10, ANY},
    {L"UCSYDIR", P3, L"0,1,0", DWG | RO, 10, ANY},
    {L"UCSNAME", T, L"", DWG | RO, 2, ANY},
    {L"UCSICON", S, L"3", DWG, 0, 0, 3},
    {L"UCSFOLLOW", S, L"0", DWG, 0, 0, 1},
    {L"ELEVATION", R, L"0.0", DWG, 40, ANY},
    {L"THICKNESS", R, L"0.0", DWG, 40, ANY},
    {L"FILLMODE", S, L"1", DWG, 70, 0, 1},
    {L"ORTHOMODE", S, L"0", DWG, 70, 0, 1},
    {L"MIRRTEXT", S, L"0", DWG, 70, 0, 1},
    {L"QTEXTMODE", S, L"0", DWG, 70, 0, 1},
    {L"DRAGMODE", S, L"2", DWG, 70, 0, 2},
    {L"ATTMODE", S, L"1", DWG, 70, 0, 2},
    {L"PDMODE", S, L"0", DWG, 70, ANY},
    {L"PDSIZE", R, L"0.0", DWG, 40, ANY},
    {L"PLINEWID", R, L"0.0", DWG, 40, ANY},
    {L"PLINEGEN", S, L"0", DWG, 70, 0, 1},
    {L"SPLFRAME", S, L"0", DWG, 70, 0, 1},
    {L"SPLINESEGS", S, L"8", DWG, 70, ANY},
    {L"SKPOLY", S, L"0", DWG, 70, 0, 2},
    {L"SKETCHINC", R, L"1.0", DWG, 40, ANY},
    {L"TRACEWID", R, L"1.0", DWG, 40, ANY},
    {L"FILLETRAD", R, L"0.0", DWG, 40, ANY},
    {L"SNAPMODE", S, L"0", DWG, 0, 0, 1},
    {L"SNAPUNIT", P2, L"10,10", DWG, 0, ANY},
    {L"SNAPBASE", P2, L"0,0", DWG, 0, ANY},
    {L"SNAPANG", R, L"0.0", DWG, 0, ANY},
    {L"SNAPSTYL", S, L"0", DWG, 0, 0, 1},
    {L"SNAPISOPAIR", S, L"0", DWG, 0, 0, 2},
    {L"GRIDMODE", S, L"0", DWG, 0, 0, 1},
    {L"GRIDUNIT", P2, L"10,10", DWG, 0, ANY},
    {L"DWGCODEPAGE", T, L"ANSI_1252", DWG | RO, 3, ANY},
    {L"USERI1", S, L"0", DWG, 70, ANY},
    {L"USERI2", S, L"0", DWG, 70, ANY},
    {L"USERI3", S, L"0", DWG, 70, ANY},
    {L"USERI4", S, L"0", DWG, 70, ANY},
    {L"USERI5", S, L"0", DWG, 70, ANY},
    {L"USERR1", R, L"0.0", DWG, 40, ANY},
    {L"USERR2", R, L"0.0", DWG, 40, ANY},
    {L"USERR3", R, L"0.0", DWG, 40, ANY},
    {L"USERR4", R, L"0.0", DWG, 40, ANY},
    {L"USERR5", R, L"0.0", DWG, 40, ANY},
    // Dimension variables (ISO defaults).
    {L"DIMSCALE", R, L"1.0", DWG, 40, ANY},
    {L"DIMASZ", R, L"2.5", DWG, 40, ANY},
    {L"DIMEXO", R, L"0.625", DWG, 40, ANY},
    {L"DIMDLI", R, L"3.75", DWG, 40, ANY},
    {L"DIMEXE", R, L"1.25", DWG, 40, ANY},
    {L"DIMRND", R, L"0.0", DWG, 40, ANY},
    {L"DIMDLE", R, L"0.0", DWG, 40, ANY},
    {L"DIMTP", R, L"0.0", DWG, 40, ANY},
    {L"DIMTM", R, L"0.0", DWG, 40, ANY},
    {L"DIMTXT", R, L"2.5", DWG, 40, ANY},
    {L"DIMCEN", R, L"2.5", DWG, 40, ANY},
    {L"DIMTSZ", R, L"0.0", DWG, 40, ANY},
    {L"DIMALTF", R, L"0.0394", DWG, 40, ANY},
    {L"DIMLFAC", R, L"1.0", DWG, 40, ANY},
    {L"DIMTVP", R, L"0.0", DWG, 40, ANY},
    {L"DIMTFAC", R, L"1.0", DWG, 40, ANY},
    {L"DIMGAP", R, L"0.625", DWG, 40, ANY},
    {L"DIMALTRND", R, L"0.0", DWG, 40, ANY},
    {L"DIMTOL", S, L"0", DWG, 70, 0, 1},
    {L"DIMLIM", S, L"0", DWG, 70, 0, 1},
    {L"DIMTIH", S, L"0", DWG, 70, 0, 1},
    {L"DIMTOH", S, L"0", DWG, 70, 0, 1},
    {L"DIMSE1", S, L"0", DWG, 70, 0, 1},
    {L"DIMSE2", S, L"0", DWG, 70, 0, 1},
    {L"DIMTAD", S, L"1", DWG, 70, 0, 4},
    {L"DIMZIN", S, L"8", DWG, 70, 0, 15},
    {L"DIMAZIN", S, L"0", DWG, 70, 0, 3},
    {L"DIMALT", S, L"0", DWG, 70, 0, 1},
    {L"DIMALTD", S, L"3", DWG, 70, 0, 8},
    {L"DIMTOFL", S, L"1", DWG, 70, 0, 1},
    {L"DIMSAH", S, L"0", DWG, 70, 0, 1},
    {L"DIMTIX", S, L"0", DWG, 70, 0, 1},
    {L"DIMSOXD", S, L"0", DWG, 70, 0, 1},
    {L"DIMCLRD", S, L"0", DWG, 70, 0, 256},
    {L"DIMCLRE", S, L"0", DWG, 70, 0, 256},
    {L"DIMCLRT", S, L"0", DWG, 70, 0, 256},
    {L"DIMADEC", S, L"0", DWG, 70, -1, 8},
    {L"DIMDEC", S, L"2", DWG, 70, 0, 8},
    {L"DIMTDEC", S, L"2", DWG, 70, 0, 8},
    {L"DIMALTU", S, L"2", DWG, 70, 1, 8},
    {L"DIMALTTD", S, L"3", DWG, 70, 0, 8},
    {L"DIMAUNIT", S, L"0", DWG, 70, 0, 4},
    {L"DIMFRAC", S, L"0", DWG, 70, 0, 2},
    {L"DIMLUNIT", S, L"2", DWG, 70, 1, 6},
    {L"DIMDSEP", S, L"44", DWG, 70, ANY},
    {L"DIMTMOVE", S, L"0", DWG, 70, 0, 2},
    {L"DIMJUST", S, L"0", DWG, 70, 0, 4},
    {L"DIMSD1", S, L"0", DWG, 70, 0, 1},
    {L"DIMSD2", S, L"0", DWG, 70, 0, 1},
    {L"DIMTOLJ", S, L"0", DWG, 70, 0, 2},
    {L"DIMTZIN", S, L"8", DWG, 70, 0, 15},
    {L"DIMALTZ", S, L"0", DWG, 70, 0, 15},
    {L"DIMALTTZ", S, L"0", DWG, 70, 0, 15},
    {L"DIMUPT", S, L"0", DWG, 70, 0, 1},
    {L"DIMATFIT", S, L"3", DWG, 70, 0, 3},
    {L"DIMASO", S, L"1", DWG, 70, 0, 1},
    {L"DIMSHO", S, L"1", DWG, 70, 0, 1},
    {L"DIMASSOC", S, L"2", DWG, 280, 0, 2},
    {L"DIMLWD", S, L"-2", DWG, 70, -3, 211},
    {L"DIMLWE", S, L"-2", DWG, 70, -3, 211},
    {L"DIMPOST", T, L"", DWG, 1, ANY},
    {L"DIMAPOST", T, L"", DWG, 1, ANY},
    {L"DIMBLK", T, L"", DWG, 1, ANY},
    {L"DIMBLK1", T, L"", DWG, 1, ANY},
    {L"DIMBLK2", T, L"", DWG, 1, ANY},
    {L"DIMLDRBLK", T, L"", DWG, 1, ANY},
    {L"DIMTXSTY", T, L"STANDARD", DWG, 7, ANY},
};
#undef S
#undef L
#undef R
#undef T
#undef P2
#undef P3
#undef ANY

constexpr size_t kVarCount = sizeof(kVars) / sizeof(kVars[0]);

// Built once, on first use, by a static initialiser. If two rows shared a name, the later slot
// would win.
const std::unordered_map<std::wstring, size_t>& index() {
  static const std::unordered_map<std::wstring, size_t> m = [] {
    std::unordered_map<std::wstring, size_t> r;
    for (size_t i = 0; i < kVarCount; ++i) r[kVars[i].name] = i;
    return r;
  }();
  return m;
}

// The table entry of a name (case-blind, an optional "$" of header names
// dropped); -1 when unknown.
long find(const std::wstring& name) {
  // The table names are upper case, so "clayer" and "$CLAYER" both find the CLAYER row.
  std::wstring n = host::upper(name);
  if (!n.empty() && n[0] == L'$') n.erase(0, 1);
  auto it = index().find(n);
  return it == index().end() ? -1 : static_cast<long>(it->second);
}

// If a default text fails to parse, the value keeps its type and default-constructed fields, so
// every slot still carries its variable's type.
SysVarValue parseDefault(const VarDef& d) {
  SysVarValue v;
  if (!sysvar_parse(d.type, d.def, v)) v.type = d.type;
  return v;
}

// values has a slot for every row, but only session variables are read from it. reading holds
// vectors for databases whose header is being read before a document owns them. noDocument holds
// the per-drawing values used while no document is open.
struct SessionVars {
  std::vector<SysVarValue> values;  // one slot per entry (session ones used)
  SysVarValidator validator = nullptr;
  std::map<AcDbDatabase*, std::vector<SysVarValue>> reading;  // drawings being read
  std::vector<SysVarValue> noDocument;  // per-drawing values while no document is open
};

// Refills lazily whenever values is empty: on first use, and after sysvar_reset_session has
// cleared it.
SessionVars& state() {
  static SessionVars s;
  if (s.values.empty()) {
    for (size_t i = 0; i < kVarCount; ++i) s.values.push_back(parseDefault(kVars[i]));
    s.noDocument = host::sysvar_drawing_defaults();
  }
  return s;
}

SysVarValue makeString(const std::wstring& s) {
  SysVarValue v;
  v.type = RTSTR;
  v.s = s;
  return v;
}

SysVarValue makeShort(int i) {
  SysVarValue v;
  v.type = RTSHORT;
  v.i = i;
  return v;
}

// The folder part of a Windows-style name, with its final backslash.
std::wstring folderOf(const std::wstring& file) {
  size_t p = file.find_last_of(L"\\/");
  return p == std::wstring::npos ? std::wstring() : file.substr(0, p + 1);
}

// Without a current document, DWGPREFIX and DWGNAME describe an untitled "Drawing1.dwg" in the
// current folder, and DWGTITLED is 0. A CALC name with no branch here returns false, so sysvar_get
// reports it as unreadable.
bool computed(size_t i, SysVarValue& out) {
  const std::wstring name = kVars[i].name;
  host::Document* doc = host::current_document();
  if (name == L"CMDNAMES") {
    std::wstring s;
    for (const auto& c : host::running_commands()) {
      // Nested commands are joined with an apostrophe, e.g. "LINE'ZOOM".
      if (!s.empty()) s += L"'";
      s += c.name;
    }
    out = makeString(s);
  } else if (name == L"CMDACTIVE") {
    out = makeShort(host::cmdactive_bits());
  } else if (name == L"CDATE" || name == L"DATE") {
    ClockTime now = clock_now();
    out.type = RTREAL;
    out.r = name == L"CDATE" ? clock_cdate(now) : clock_julian_date(now);
    // A CDATE real holds the milliseconds of a date of this era only to
    // about 4 ms: the fixed clock moves on far enough that the next read
    // gives another value (modules take it as a unique stamp).
    clock_advance_ms(kStampStepMs - 1);
  } else if (name == L"DWGPREFIX") {
    std::wstring f = doc ? doc->fileName : host::windows_path(host::current_folder() + "/Drawing1.dwg");
    out = makeString(folderOf(f));
  } else if (name == L"DWGNAME") {
    out = makeString(doc ? doc->title : std::wstring(L"Drawing1.dwg"));
  } else if (name == L"DWGTITLED") {
    out = makeShort(doc && doc->titled ? 1 : 0);
  } else if (name == L"TEMPPREFIX") {
    const char* t = std::getenv("TMPDIR");
    std::string dir = (t && *t) ? t : "/tmp";
    std::wstring w = host::windows_path(dir);
    // The result always ends in a backslash, even when TMPDIR is unset or empty and "/tmp" is
    // used.
    if (w.empty() || w.back() != L'\\') w += L'\\';
    out = makeString(w);
  } else if (name == L"LOGINNAME") {
    const char* u = std::getenv("USER");
    out = makeString(host::widen(u ? u : ""));
  } else {
    return false;
  }
  return true;
}

bool isInteger(int t) { return t == RTSHORT || t == RTLONG; }

// Converts a value to the variable's type where the host would (numbers
// between integer and real kinds, 2D and 3D points); false otherwise.
bool coerce(int want, const SysVarValue& in, SysVarValue& out, bool lenient) {
  out = in;
  out.type = want;
  if (in.type == want) return true;
  if (isInteger(want) && isInteger(in.type)) return true;
  if (want == RTREAL && isInteger(in.type)) { out.r = in.i; return true; }
  if (lenient && isInteger(want) && in.type == RTREAL && in.r == std::floor(in.r) && std::fabs(in.r) < 2e9) {
    out.i = static_cast<int32_t>(in.r);
    return true;
  }
  if (want == RTPOINT && in.type == RT3DPOINT) { out.pt[2] = 0; return true; }
  if (want == RT3DPOINT && in.type == RTPOINT) { out.pt[2] = 0; return true; }
  return false;
}

}  // namespace

// Returns the table default whatever the current value is, including the placeholder of a CALC
// variable.
bool sysvar_default(const std::wstring& name, SysVarValue& out) {
  long i = find(name);
  if (i < 0) return false;
  out = parseDefault(kVars[i]);
  return true;
}

// Pairs each dimension variable with the group codes listed here. These can differ from the header
// code in kVars: DIMTXT is 140 here but 40 in the table.
const std::vector<DimStyleVar>& dimstyle_values() {
  static const std::vector<DimStyleVar> v = {
      {L"DIMPOST", 3},    {L"DIMAPOST", 4},   {L"DIMSCALE", 40},  {L"DIMASZ", 41},    {L"DIMEXO", 42},
      {L"DIMDLI", 43},    {L"DIMEXE", 44},    {L"DIMRND", 45},    {L"DIMDLE", 46},    {L"DIMTP", 47},
      {L"DIMTM", 48},     {L"DIMTXT", 140},   {L"DIMCEN", 141},   {L"DIMTSZ", 142},   {L"DIMALTF", 143},
      {L"DIMLFAC", 144},  {L"DIMTVP", 145},   {L"DIMTFAC", 146},  {L"DIMGAP", 147},   {L"DIMALTRND", 148},
      {L"DIMTOL", 71},    {L"DIMLIM", 72},    {L"DIMTIH", 73},    {L"DIMTOH", 74},    {L"DIMSE1", 75},
      {L"DIMSE2", 76},    {L"DIMTAD", 77},    {L"DIMZIN", 78},    {L"DIMAZIN", 79},   {L"DIMALT", 170},
      {L"DIMALTD", 171},  {L"DIMTOFL", 172},  {L"DIMSAH", 173},   {L"DIMTIX", 174},   {L"DIMSOXD", 175},
      {L"DIMCLRD", 176},  {L"DIMCLRE", 177},  {L"DIMCLRT", 178},  {L"DIMADEC", 179},  {L"DIMDEC", 271},
      {L"DIMTDEC", 272},  {L"DIMALTU", 273},  {L"DIMALTTD", 274}, {L"DIMAUNIT", 275}, {L"DIMFRAC", 276},
      {L"DIMLUNIT", 277}, {L"DIMDSEP", 278},  {L"DIMTMOVE", 279}, {L"DIMJUST", 280},  {L"DIMSD1", 281},
      {L"DIMSD2", 282},   {L"DIMTOLJ", 283},  {L"DIMTZIN", 284},  {L"DIMALTZ", 285},  {L"DIMALTTZ", 286},
      {L"DIMUPT", 288},   {L"DIMATFIT", 289}, {L"DIMLWD", 371},   {L"DIMLWE", 372},
  };
  return v;
}

// The dimension variables that name another object (a text style or blocks), with their group
// codes.
const std::vector<DimStyleVar>& dimstyle_references() {
  static const std::vector<DimStyleVar> v = {
      {L"DIMTXSTY", 340}, {L"DIMLDRBLK", 341}, {L"DIMBLK", 342}, {L"DIMBLK1", 343}, {L"DIMBLK2", 344}};
  return v;
}

// Case-blind, with an optional leading underscore: "closedfilled" and "_CLOSEDFILLED" both give
// "_ClosedFilled". Empty or unknown names give "".
std::wstring dim_arrow_name(const std::wstring& name) {
  static const wchar_t* const arrows[] = {
      L"_ClosedFilled", L"_ClosedBlank", L"_Closed",   L"_Dot",       L"_ArchTick",  L"_Oblique",     L"_Open",
      L"_Origin",       L"_Origin2",     L"_Open90",   L"_Open30",    L"_DotSmall",  L"_DotBlank",    L"_Small",
      L"_BoxBlank",     L"_BoxFilled",   L"_DatumBlank", L"_DatumFilled", L"_Integral", L"_None"};
  std::wstring u = host::upper(name);
  if (u.empty()) return L"";
  if (u[0] != L'_') u = L"_" + u;
  for (const wchar_t* a : arrows)
    if (host::upper(a) == u) return a;
  return L"";
}

namespace host {

// Sized to kVarCount so that slots line up with the table. Rows that are not DWG keep a
// default-constructed value.
std::vector<SysVarValue> sysvar_drawing_defaults() {
  std::vector<SysVarValue> v(kVarCount);
  for (size_t i = 0; i < kVarCount; ++i)
    if (kVars[i].flags & DWG) v[i] = parseDefault(kVars[i]);
  return v;
}

// Calling state() again refills values and noDocument because values is now empty. The validator
// survives the reset.
void sysvar_reset_session() {
  SessionVars& s = state();
  SysVarValidator keep = s.validator;
  s.values.clear();
  s.reading.clear();
  s.noDocument.clear();
  (void)state();
  s.validator = keep;
}

}  // namespace host

// Reads a CALC variable freshly each time, a DWG variable from the current drawing (rebuilt from
// defaults if its vector has the wrong size, e.g. empty), and anything else from the session. It
// fails only on an unknown name or a CALC name that computed does not handle.
bool sysvar_get(const std::wstring& name, SysVarValue& out) {
  long i = find(name);
  if (i < 0) return false;
  const VarDef& d = kVars[i];
  if (d.flags & CALC) return computed(i, out);
  if (d.flags & DWG) {
    // The extents follow the drawing: worked out whenever they are read.
    if (i == find(L"EXTMIN") || i == find(L"EXTMAX")) db::host_extents_refresh(nullptr);
    std::vector<SysVarValue>& v = host::current_drawing_vars();
    if (v.size() != kVarCount) v = host::sysvar_drawing_defaults();
    out = v[i];
  } else {
    out = state().values[i];
  }
  return true;
}

// An unknown name returns RTNONE and leaves *read_only untouched.
int sysvar_type(const std::wstring& name, bool* read_only) {
  long i = find(name);
  if (i < 0) return RTNONE;
  if (read_only) *read_only = (kVars[i].flags & RO) != 0;
  return kVars[i].type;
}

// Compares every field, including ones the type does not use; store uses it to skip journaling
// when a write changes nothing.
static bool sameValue(const SysVarValue& a, const SysVarValue& b) {
  return a.type == b.type && a.i == b.i && a.r == b.r && a.s == b.s && a.pt[0] == b.pt[0] && a.pt[1] == b.pt[1] &&
         a.pt[2] == b.pt[2];
}

// Stores a value already checked and converted to the variable's type. A
// change of a per-drawing variable goes into the drawing's undo journal.
static void store(long i, const SysVarValue& v) {
  if (kVars[i].flags & DWG) {
    std::vector<SysVarValue>& vals = host::current_drawing_vars();
    if (vals.size() != kVarCount) vals = host::sysvar_drawing_defaults();
    if (db::Database* m = db::working(); m && !sameValue(vals[i], v)) db::journal_variable(*m, kVars[i].name, vals[i]);
    vals[i] = v;
  } else {
    state().values[i] = v;
  }
}

// The host's ERRNO codes for refused values.
enum { kErrReadOnly = 20, kErrZeroValue = 21, kErrRange = 22 };

// Goes through sysvar_set_internal, so writing ERRNO runs none of sysvar_set's checks and never
// sets ERRNO again.
static void setErrno(int code) {
  SysVarValue e;
  e.type = RTSHORT;
  e.i = code;
  sysvar_set_internal(L"ERRNO", e);
}

// Sizes that must be above zero, and sizes that may be zero but not less.
static const wchar_t* const kPositive[] = {L"LTSCALE", L"TEXTSIZE", L"CELTSCALE", L"DIMTFAC"};
// valueFits checks these names against v.r; every name listed is a real variable in the table.
static const wchar_t* const kNotNegative[] = {L"DIMSCALE", L"DIMASZ", L"DIMEXO", L"DIMDLI", L"DIMEXE",
                                              L"DIMTXT",   L"DIMTSZ", L"DIMRND"};

static bool isArrowVar(const wchar_t* name) {
  std::wstring n = name;
  return n == L"DIMBLK" || n == L"DIMBLK1" || n == L"DIMBLK2" || n == L"DIMLDRBLK";
}

// A colour as CECOLOR takes it: BYLAYER, BYBLOCK, a colour number 1 to 255,
// one of the seven colour names, or "RGB:r,g,b" with each part 0 to 255.
static bool colourFits(const std::wstring& text) {
  std::wstring u = host::upper(text);
  if (u == L"BYLAYER" || u == L"BYBLOCK") return true;
  for (const wchar_t* n : {L"RED", L"YELLOW", L"GREEN", L"CYAN", L"BLUE", L"MAGENTA", L"WHITE"})
    if (u == n) return true;
  auto number = [](const std::wstring& t, long lo, long hi) {
    if (t.empty() || t.size() > 3 || t.find_first_not_of(L"0123456789") != std::wstring::npos) return false;
    long n = std::wcstol(t.c_str(), nullptr, 10);
    return n >= lo && n <= hi;
  };
  if (u.rfind(L"RGB:", 0) == 0) {
    std::wstring rest = u.substr(4);
    size_t a = rest.find(L','), b = a == std::wstring::npos ? a : rest.find(L',', a + 1);
    return b != std::wstring::npos && number(rest.substr(0, a), 0, 255) && number(rest.substr(a + 1, b - a - 1), 0, 255) &&
           number(rest.substr(b + 1), 0, 255);
  }
  return number(u, 1, 255);
}

// The host's own checks of particular variables; false with the message
// when the value is refused.
static bool valueFits(const wchar_t* name, const SysVarValue& v, std::wstring& msg) {
  std::wstring n = name;
  for (const wchar_t* p : kPositive)
    if (n == p && !(v.r > 0)) {
      msg = L"Requires a positive value.";
      return false;
    }
  for (const wchar_t* p : kNotNegative)
    if (n == p && v.r < 0) {
      msg = L"Requires a positive value or zero.";
      return false;
    }
  if (n == L"CECOLOR" && !colourFits(v.s)) {
    msg = L"Requires a color number between 1 and 255, BYLAYER, BYBLOCK or a color name.";
    return false;
  }
  return true;
}

// Checks run in order: name, read-only, strict type conversion (3.0 is refused for an integer
// variable), 16-bit range, table range, finite real, host checks, then the drawing's validator.
// ERRNO is set only for read-only, range and host-check refusals. message may be null.
int sysvar_set(const std::wstring& name, const SysVarValue& value, std::wstring* message) {
  std::wstring dummy;
  std::wstring& msg = message ? *message : dummy;
  msg.clear();
  long i = find(name);
  if (i < 0) {
    msg = L"Unknown variable name.";
    return RTERROR;
  }
  const VarDef& d = kVars[i];
  if (d.flags & RO) {
    msg = std::wstring(d.name) + L" is read-only.";
    setErrno(kErrReadOnly);
    return RTERROR;
  }
  SysVarValue v;
  if (!coerce(d.type, value, v, false)) {
    switch (d.type) {
      case RTSHORT: case RTLONG: msg = L"Requires an integer value."; break;
      case RTREAL: msg = L"Requires numeric value."; break;
      case RTSTR: msg = L"Requires a text value."; break;
      default: msg = L"Requires a point."; break;
    }
    return RTERROR;
  }
  // Runs before the table range, so a short with no range (ANY) still has to fit 16 bits: PDMODE
  // 40000 is refused here.
  if (d.type == RTSHORT && (v.i < -32768 || v.i > 32767)) {
    msg = L"Requires an integer between -32768 and 32767.";
    setErrno(kErrRange);
    return RTERROR;
  }
  // LUNITS set to 0 gives "Value must be between 1 and 5." and ERRNO 22.
  if (isInteger(d.type) && d.lo <= d.hi && (v.i < d.lo || v.i > d.hi)) {
    msg = L"Value must be between " + std::to_wstring(d.lo) + L" and " + std::to_wstring(d.hi) + L".";
    setErrno(kErrRange);
    return RTERROR;
  }
  if (d.type == RTREAL && !std::isfinite(v.r)) {
    msg = L"Requires numeric value.";
    return RTERROR;
  }
  if (!valueFits(d.name, v, msg)) {
    // LTSCALE 0 sets ERRNO 21; LTSCALE -1 sets 22.
    setErrno(v.type == RTREAL && v.r == 0 ? kErrZeroValue : kErrRange);
    return RTERROR;
  }
  if (isArrowVar(d.name) && v.s == L".") v.s.clear();  // "." stands for the default arrowhead
  // A single "." turns off the prefix or suffix of dimension texts.
  if ((std::wstring(d.name) == L"DIMPOST" || std::wstring(d.name) == L"DIMAPOST") && v.s == L".") v.s.clear();
  // CVPORT names a viewport of the drawing, so the drawing checks it too.
  if (((d.flags & DWG) || std::wstring(d.name) == L"CVPORT") && state().validator) {
    AcDbDatabase* db = current_database();
    if (db && !state().validator(db, d.name, v, msg)) return RTERROR;
  }
  // Stored only after every check, so the follow-ups below see the new value.
  store(i, v);
  // Leaving the model tab makes paper space current; coming back, the
  // model viewport.
  if (std::wstring(d.name) == L"TILEMODE") sysvar_set_internal(L"CVPORT", makeShort(v.i == 0 ? 1 : 2));
  if (std::wstring(d.name) == L"TILEMODE" || std::wstring(d.name) == L"CTAB") db::host_layout_follow(d.name, v);
  return RTNORM;
}

// Skips the read-only flag, range checks, host checks, validator and follow-ups, and converts
// leniently. Only unknown names, CALC names and impossible conversions fail.
bool sysvar_set_internal(const std::wstring& name, const SysVarValue& value) {
  long i = find(name);
  if (i < 0 || (kVars[i].flags & CALC)) return false;
  SysVarValue v;
  if (!coerce(kVars[i].type, value, v, true)) return false;
  store(i, v);
  return true;
}

void sysvar_set_validator(SysVarValidator fn) { state().validator = fn; }

// Real numbers the way the command line shows them: fixed with the drawing's
// LUPREC decimals (4 on a fresh drawing).
static std::wstring showReal(double r) {
  SysVarValue prec;
  int decimals = (sysvar_get(L"LUPREC", prec) && prec.i >= 0 && prec.i <= 8) ? prec.i : 4;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
  return host::widen(buf);
}

// Strings are shown in quotes, so CLAYER "0" shows as "0" with its quotes. Types not listed show
// as empty.
std::wstring sysvar_display(const SysVarValue& v) {
  switch (v.type) {
    case RTSHORT: case RTLONG: return std::to_wstring(v.i);
    case RTREAL: return showReal(v.r);
    case RTSTR: return L"\"" + v.s + L"\"";
    case RTPOINT: return showReal(v.pt[0]) + L"," + showReal(v.pt[1]);
    case RT3DPOINT: return showReal(v.pt[0]) + L"," + showReal(v.pt[1]) + L"," + showReal(v.pt[2]);
    default: return L"";
  }
}

// One number of a typed answer; false when `t` is not entirely a number.
static bool parseNumber(const std::wstring& t, double& out) {
  if (t.empty()) return false;
  std::string n = host::narrow(t);
  char* end = nullptr;
  out = std::strtod(n.c_str(), &end);
  return end && *end == 0 && std::isfinite(out) && n.find_first_of("xXpP") == std::string::npos;
}

// out is reset first, so a failure leaves a default value with the type set. Integers must be
// written without a point or exponent ("3" works; "3.0" and "1e2" fail) and within ±2147483647.
// Points need 2 or 3 comma-separated numbers: "1,2" gives (1,2,0), and a 2D point drops any third
// number. An empty part such as "1,,2" fails. Strings never fail.
bool sysvar_parse(int type, const std::wstring& text, SysVarValue& out) {
  out = SysVarValue();
  out.type = type;
  switch (type) {
    case RTSTR:
      out.s = text;
      return true;
    case RTSHORT: case RTLONG: {
      double d;
      if (!parseNumber(text, d) || d != std::floor(d) || std::fabs(d) > 2147483647.0) return false;
      if (text.find_first_of(L".eE") != std::wstring::npos) return false;
      out.i = static_cast<int32_t>(d);
      return true;
    }
    case RTREAL:
      return parseNumber(text, out.r);
    case RTPOINT: case RT3DPOINT: {
      std::vector<std::wstring> parts;
      size_t start = 0;
      while (true) {
        size_t c = text.find(L',', start);
        parts.push_back(text.substr(start, c == std::wstring::npos ? std::wstring::npos : c - start));
        if (c == std::wstring::npos) break;
        start = c + 1;
      }
      if (parts.size() < 2 || parts.size() > 3) return false;
      for (size_t k = 0; k < parts.size(); ++k)
        if (!parseNumber(parts[k], out.pt[k])) return false;
      if (type == RTPOINT) out.pt[2] = 0;
      return true;
    }
    default:
      return false;
  }
}

// A null db means the current drawing. The lookup does not create an entry; a drawing with no
// vector, or a wrong-size one, reports the defaults. Only DWG rows with a nonzero group are
// returned, in table order.
std::vector<HeaderVar> drawing_header_vars(AcDbDatabase* db) {
  std::vector<SysVarValue>* vals = db ? host::drawing_vars_of(db, false) : &host::current_drawing_vars();
  std::vector<SysVarValue> defaults;
  if (!vals || vals->size() != kVarCount) {
    defaults = host::sysvar_drawing_defaults();
    vals = &defaults;
  }
  std::vector<HeaderVar> out;
  for (size_t i = 0; i < kVarCount; ++i) {
    if (!(kVars[i].flags & DWG) || kVars[i].group == 0) continue;
    out.push_back(HeaderVar{kVars[i].name, kVars[i].group, (*vals)[i]});
  }
  return out;
}

// Refuses variables that are not DWG. A drawing with no values yet reports the table default.
bool drawing_var_get(AcDbDatabase* db, const std::wstring& name, SysVarValue& out) {
  long i = find(name);
  if (i < 0 || !(kVars[i].flags & DWG)) return false;
  std::vector<SysVarValue>* vals = db ? host::drawing_vars_of(db, false) : &host::current_drawing_vars();
  if (!vals || vals->size() != kVarCount) {
    out = parseDefault(kVars[i]);
    return true;
  }
  out = (*vals)[i];
  return true;
}

// Creates the drawing's vector, or resets an existing one (a document's or a reading entry), to
// the defaults before header values arrive.
void drawing_header_begin(AcDbDatabase* db) {
  if (!db) return;
  std::vector<SysVarValue>* vals = host::drawing_vars_of(db, true);
  *vals = host::sysvar_drawing_defaults();
}

// Converts leniently and skips the read-only, range and journal steps, so read-only header values
// such as EXTMIN can be loaded.
bool drawing_header_set(AcDbDatabase* db, const std::wstring& name, const SysVarValue& value) {
  long i = find(name);
  if (i < 0 || !(kVars[i].flags & DWG)) return false;
  std::vector<SysVarValue>* vals = db ? host::drawing_vars_of(db, true) : &host::current_drawing_vars();
  if (vals->size() != kVarCount) *vals = host::sysvar_drawing_defaults();
  SysVarValue v;
  if (!coerce(kVars[i].type, value, v, true)) return false;
  (*vals)[i] = v;
  return true;
}

// Drops only a reading entry; values already attached to a document are untouched.
void drawing_header_forget(AcDbDatabase* db) { state().reading.erase(db); }

namespace host {

// A document's values win over a reading entry. Pointers into the std::map stay valid until that
// entry is erased.
std::vector<SysVarValue>* drawing_vars_of(AcDbDatabase* db, bool create) {
  if (std::vector<SysVarValue>* v = document_vars_by_db(db)) return v;
  SessionVars& s = state();
  auto it = s.reading.find(db);
  if (it != s.reading.end()) return &it->second;
  if (!create) return nullptr;
  return &(s.reading[db] = sysvar_drawing_defaults());
}

// Hands over what was read into a drawing's header to its new document.
bool take_reading_vars(AcDbDatabase* db, std::vector<SysVarValue>& out) {
  SessionVars& s = state();
  auto it = s.reading.find(db);
  if (it == s.reading.end()) return false;
  out = std::move(it->second);
  s.reading.erase(it);
  return true;
}

std::vector<SysVarValue>& no_document_vars() { return state().noDocument; }

}  // namespace host
}  // namespace arv

// --- ADS face ---

int acedGetVar(const ACHAR* name, resbuf* result) {
  // For strings, the terminator is copied too, into a malloc block whose pointer goes into result;
  // RTSHORT values are narrowed to short.
  if (!name || !result) return RTERROR;
  arv::SysVarValue v;
  if (!arv::sysvar_get(name, v)) return RTERROR;
  result->restype = static_cast<short>(v.type);
  switch (v.type) {
    case RTSHORT: result->resval.rint = static_cast<short>(v.i); break;
    case RTLONG: result->resval.rlong = v.i; break;
    case RTREAL: result->resval.rreal = v.r; break;
    case RTPOINT: case RT3DPOINT:
      for (int k = 0; k < 3; ++k) result->resval.rpoint[k] = v.pt[k];
      break;
    case RTSTR: {
      size_t n = v.s.size() + 1;
      ACHAR* s = static_cast<ACHAR*>(std::malloc(n * sizeof(ACHAR)));
      if (!s) return RTERROR;
      std::memcpy(s, v.s.c_str(), n * sizeof(ACHAR));
      result->resval.rstring = s;
      break;
    }
    default: return RTERROR;
  }
  return RTNORM;
}

// RTANG is accepted and stored as a real. A null string becomes empty text. Every refusal from
// sysvar_set comes back as RTERROR, without its message.
int acedSetVar(const ACHAR* name, const resbuf* value) {
  if (!name || !value) return RTERROR;
  arv::SysVarValue v;
  v.type = value->restype;
  switch (value->restype) {
    case RTSHORT: v.i = value->resval.rint; break;
    case RTLONG: v.i = value->resval.rlong; break;
    case RTREAL: case RTANG: v.type = RTREAL; v.r = value->resval.rreal; break;
    case RTPOINT: case RT3DPOINT:
      for (int k = 0; k < 3; ++k) v.pt[k] = value->resval.rpoint[k];
      break;
    case RTSTR: v.s = value->resval.rstring ? value->resval.rstring : L""; break;
    default: return RTERROR;
  }
  return arv::sysvar_set(name, v) == RTNORM ? RTNORM : RTERROR;
}
