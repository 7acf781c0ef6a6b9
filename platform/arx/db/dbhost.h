// What the drawing database asks of the host session: system variables
// (CLAYER, the UCS, ERRNO) and the drawing's header variables. The session
// may not be there (a test that links only the database): every call then
// answers with the host's defaults.
#pragma once
#include <string>

#include "arx/adsdef.h"
#include "arx/sysvars.h"

class AcDbDatabase;

namespace arv::db {

// A string system variable, or `dflt` when the session cannot tell.
std::wstring host_text_var(const wchar_t* name, const wchar_t* dflt);
// A 3D point system variable into out; false (out untouched) when unknown.
bool host_point_var(const wchar_t* name, double out[3]);
// An integer system variable, or `dflt`.
int host_int_var(const wchar_t* name, int dflt);
// Sets ERRNO as the host does when a call fails.
void host_set_errno(int value);
// Moves the header variables of a freshly read drawing into the session.
void host_header_load(AcDbDatabase* db);
// Copies the session's per-drawing variables into the model's header.
void host_header_store(AcDbDatabase* db);
// Sets EXTMIN and EXTMAX of the drawing (null: the working one) to the
// extents of its model space as it stands, (1e20,1e20,1e20) and
// (-1e20,-1e20,-1e20) when it is empty. Read on demand and before saving,
// so they follow every change (an erased object shrinks them).
void host_extents_refresh(AcDbDatabase* db);
// A user set CTAB (the layout of that name becomes current, as on the
// host) or TILEMODE (CTAB names the layout it made current).
void host_layout_follow(const std::wstring& name, const SysVarValue& value);
// The database is going away.
void host_forget(AcDbDatabase* db);
// The colour number of a colour as CECOLOR holds it (any case): 256 for
// BYLAYER, 0 for BYBLOCK, 1 to 7 for the seven colour names, 1 to 255 for a
// number; -1 for what a colour number cannot hold (a true colour "RGB:").
long colour_index_of(const std::wstring& text);

// The host's ERRNO values the database sets.
enum {
  kErrBadName = 2,           // invalid entity or selection set name
  kErrBadHandle = 13,
  kErrBadTable = 18,
  kErrRange = 22,            // a value out of its range
  kErrTypeChange = 24,
  kErrBadLayer = 25,
  kErrBadLinetype = 26,
  kErrBadColor = 27,
  kErrBadStyle = 28,
  kErrDeletedEntity = 31,
  kErrHandleChange = 33,
  kErrLockedLayer = 35,
  kErrBadEntityType = 36,
  kErrBadBlockName = 39,
  kErrMissingField = 47,
  kErrBadXData = 48,
  kErrAppNotRegistered = 50,
};

}  // namespace arv::db
