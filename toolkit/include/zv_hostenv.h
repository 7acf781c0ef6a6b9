// Host environment queries: which host release runs, the Windows folder,
// the running command (CMDNAMES, CMDACTIVE), dates and times, printer
// ports, zooming to the limits, loaded plug-in modules, layouts, symbol
// table names and a temporary cross on screen.
//
// Small services shared by the frame, the point input, the dialog helpers
// and both modules. The release code is cached per drawing as the short
// variable `ZvArxAcadVersion`; the date, time and release texts live in
// static buffers that the next call overwrites.
#pragma once
#include <cstddef>

#include "zv_types.h"

class AcDbDatabase;
class AcDbLayout;
class AcDbLayoutManager;

// Host release codes; ZV_RELEASE_UNKNOWN for a release the toolkit does not
// know (the 2021 host among them).
enum { ZV_RELEASE_UNKNOWN = 100 };

// Longest release text with its terminator ("v2000i").
enum { ZV_RELEASE_TEXT_LEN = 8 };

// The host release code from ACADVER and PLATFORM (111 ... 155, or 100);
// the release text ("v2006", "--" for 100) goes to text (size wide
// characters, cut and terminated) when text is given. Never fails.
int zv_acad_version(wchar_t* text, size_t size);
inline int zv_acad_version(std::nullptr_t) { return zv_acad_version(nullptr, 0); }
template <size_t N>
inline int zv_acad_version(wchar_t (&text)[N]) { return zv_acad_version(text, N); }

// The Windows folder with a backslash (from WINDIR, filled once on hosts
// 122, 132 and later known releases); otherwise the static text as it
// stands, empty unless filled before.
const wchar_t* zv_windows_folder(void);

// 1 when the innermost running command (the last "'"-separated name of
// CMDNAMES) is one of the comma-separated names (whole names, case-blind),
// else 0 (also when CMDNAMES cannot be read).
int zv_cmdnames_match(const wchar_t* names);

// Answers every prompt of the running host command with a pause until
// CMDACTIVE is 0. Returns the host's result (RTNORM when nothing runs).
int zv_command_wait(void);
// Sends one pause to the active command and asks to be called again.
void zv_command_pause(void);

// Today's date as DD-MM-YYYY and the time of now as HH:MM:SS, in static
// buffers that the next call overwrites.
const wchar_t* zv_date_text(void);
const wchar_t* zv_time_text(void);

// Date (DD-MM-YYYY, 11 wide characters with the terminator) and time
// (HH:MM:SS, 9) from a CDATE value (YYYYMMDD.HHMMSSmmm). Fractions of a
// second are dropped, never rounded up into a 60th second. Either output
// may be null. Returns 0.
int zv_cdate_split(wchar_t* date, wchar_t* time, double cdate);

// 1 for a printer port name (PRN, LPT, LPT1 to LPT3, any case), else 0.
int zv_is_printer_port(const wchar_t* name);

// "_.ZOOM" with the corners LIMMIN and LIMMAX; the host's result.
int zv_zoom_limits(void);

// 1 when a plug-in module whose file name (without ".ARX") is name
// (case-blind) is loaded, else 0.
int zv_arx_is_loaded(const wchar_t* name);

// The layout of that name through the caller's layout manager, opened for
// writing; closed again at once unless keepOpen is set (the non-null result
// then only says that it exists). Null when there is none or it cannot be
// opened.
AcDbLayout* zv_layout_open(AcDbLayoutManager* manager, const wchar_t* name, int keepOpen,
                           AcDbDatabase* db);

// The names (group 2) of every record of a symbol table ("LAYER") in a
// C-heap array of 256-character slots that the caller frees with free().
// Returns 0, or 1 when the table has no records (*names null, *count 0).
int zv_table_names(const wchar_t* table, wchar_t (**names)[256], int* count);

// Draws a temporary highlighted cross (two XOR vectors) with half size
// VIEWSIZE / divisor at the point; drawing it again removes it. With inUcs
// 0 the point is transformed from world to user coordinates first. Returns
// 0, or -32000 when the point cannot be transformed (or divisor is 0).
int zv_grdraw_cross(const Point3& point, double divisor, int inUcs);

// Exchanges the two points of a two-point array.
void zv_points_swap(Point3* twoPoints);
