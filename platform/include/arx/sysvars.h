// The host's system variables: the table, and what the drawing database and
// the host's own commands need of it.
//
// Every variable has a type (RTSHORT, RTLONG, RTREAL, RTSTR, RTPOINT for 2D
// and RT3DPOINT for 3D points), a default as on a fresh host, and a home:
// variables saved in the drawing (DIM*, CLAYER, TEXTSTYLE, LIMMIN ...) live
// with each document and are written to and read from the DXF header; the
// others live with the session. Some are read-only or computed (ACADVER,
// CMDNAMES, DWGNAME, CDATE ...). acedGetVar/acedSetVar (arx/acedads.h) are
// the ADS face of this table.
#pragma once
#include "arx/adsdef.h"

#include <cstdint>
#include <string>
#include <vector>

class AcDbDatabase;

namespace arv {

// One value of a system variable.
struct SysVarValue {
  int type = RTNONE;     // RTSHORT, RTLONG, RTREAL, RTSTR, RTPOINT, RT3DPOINT
  int32_t i = 0;         // RTSHORT, RTLONG
  double r = 0.0;        // RTREAL
  double pt[3] = {0, 0, 0};  // RTPOINT (z 0), RT3DPOINT
  std::wstring s;        // RTSTR
};

// Reads a variable (name case-blind); false when unknown.
bool sysvar_get(const std::wstring& name, SysVarValue& out);
// Sets a variable with the checks of acedSetVar; RTNORM or RTERROR with a
// message fit for the command line ("" when none).
int sysvar_set(const std::wstring& name, const SysVarValue& value, std::wstring* message = nullptr);
// Sets a variable past the read-only check (the host's own bookkeeping:
// LASTPOINT, ERRNO ...); false when unknown or of another type.
bool sysvar_set_internal(const std::wstring& name, const SysVarValue& value);
// The type of a variable; RTNONE when unknown. read_only (when given) tells
// whether a user may set it.
int sysvar_type(const std::wstring& name, bool* read_only = nullptr);
// A value as the command line shows it ("1", "2.5000", "10.0000,20.0000",
// "\"0\"" for strings).
std::wstring sysvar_display(const SysVarValue& v);
// Parses a typed answer for a variable of type `type`; false when it does
// not read as that type.
bool sysvar_parse(int type, const std::wstring& text, SysVarValue& out);

// The value a variable has on a fresh host or in a new drawing; false when
// the name is unknown.
bool sysvar_default(const std::wstring& name, SysVarValue& out);

// A dimension variable as a dimension style record holds it: the
// variable's name and the record's group code. A style holds every one;
// a group missing from a record (a foreign drawing) stands for the
// variable's default.
struct DimStyleVar {
  const wchar_t* name;
  int code;
};
// The dimension variables with values of their own (DIMSCALE 40 ...).
const std::vector<DimStyleVar>& dimstyle_values();
// The ones that name a record (DIMTXSTY 340 a text style, DIMBLK 342 ... a
// block), kept in the record as references.
const std::vector<DimStyleVar>& dimstyle_references();

// The host's built-in arrowheads, which DIMBLK, DIMBLK1, DIMBLK2 and
// DIMLDRBLK take besides block names: the canonical name ("_Dot") of the
// one `name` stands for ("_DOT", "dot" ...), or "" when it is none. A
// dimension style refers to one through a block of that name.
std::wstring dim_arrow_name(const std::wstring& name);

// A check the drawing database installs: called before a per-drawing
// variable is set (CLAYER, TEXTSTYLE, DIMSTYLE, CELTYPE ...); returns false
// with a message to refuse the value. Null removes the check.
typedef bool (*SysVarValidator)(AcDbDatabase* db, const std::wstring& name, const SysVarValue& value,
                                std::wstring& message);
void sysvar_set_validator(SysVarValidator fn);

// One header variable of a drawing, as the DXF header holds it: its name
// without "$", the group code of its value, and the value.
struct HeaderVar {
  std::wstring name;
  int group = 0;
  SysVarValue value;
};
// The per-drawing variables of `db` (null: the current drawing), in table
// order. A drawing that no document holds yet gives the defaults.
std::vector<HeaderVar> drawing_header_vars(AcDbDatabase* db);
// The value of one per-drawing variable of `db` (null: the current
// drawing); false for a name that is none.
bool drawing_var_get(AcDbDatabase* db, const std::wstring& name, SysVarValue& out);
// Starts the header of a drawing being read: its variables are set back to
// the defaults. The DXF reader calls it before the first header value.
void drawing_header_begin(AcDbDatabase* db);
// Sets one header variable of `db` from the DXF header (name with or
// without "$", case-blind); values of another type are converted where they
// are numbers (a short for a real ...). False for names that are not
// per-drawing variables (the reader may keep those itself) or values that do
// not fit. No validation, no read-only check.
bool drawing_header_set(AcDbDatabase* db, const std::wstring& name, const SysVarValue& value);
// Forgets what is kept for a drawing that is destroyed without becoming a
// document (a failed read).
void drawing_header_forget(AcDbDatabase* db);

}  // namespace arv
