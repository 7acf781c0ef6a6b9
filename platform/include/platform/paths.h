// The path mapper of the stand-in platform: Windows file names to native ones
// and back.
//
// The system builds Windows names ("C:\\PROG\\BEWEX.INI", "%sRAVEZE\\"). They
// map the way Wine maps them, so a name means the same in every call:
//   - "\" and "/" both separate; doubled separators count once; "." and ".."
//     are resolved on the text, as Windows does, before the disk is asked;
//   - drive Z: is the native root, so the native /a/b is Z:\a\b both ways;
//   - a drive mapped with set_drive_folder is that folder, both ways;
//     any other drive X: is the folder <root>/x/ (lower-case letter) under the
//     root that cadhost sets with --root, made when something is written there;
//     the folder <root>/x of a mapped letter is no drive (it shows on Z:),
//     so each Windows name is one native folder and each native folder has
//     one Windows name that leads back to it;
//   - a name without a drive that starts with a separator is native absolute;
//     any other name is relative to the process's current folder;
//   - Windows is case-blind: each component is matched case-blind against
//     what exists (an exact match first), so "bewex.ini" finds "BEWEX.INI".
//     A component that exists in no case keeps the case it was given, so a new
//     file is made with the name the caller wrote;
//   - device names are devices in any folder, as on Windows: "NUL" is
//     /dev/null, and the printer ports "PRN", "LPT1" to "LPT9" and the bare
//     "LPT" are capture files <root>/LPT1 ... (PRN is LPT1), so what is
//     printed can be read back.
// Native paths are UTF-8 std::strings, Windows paths wide strings.
#pragma once
#include <string>

namespace arv {

// Sets the folder the drive letters other than Z: live in (a native path;
// relative to the current folder when not absolute). An empty path returns to
// the default: the current folder at the time of the first mapping.
void set_drive_root(const std::string& native_root);
// The printer port a Windows path names ("LPT1" for PRN, "LPT1" to "LPT9",
// "LPT"), or empty when it names a file.
std::wstring printer_port(const std::wstring& windows_path);

// The drive root as an absolute native path without a final separator.
std::string drive_root();

// Makes drive letter (A..Y, any case) stand for a native folder, as a mapped
// network drive does: X:\a is <folder>/a, and native paths inside the folder
// are shown on that drive. An empty folder removes the mapping; the letter
// then lives under the root again. Z: cannot be mapped (false).
bool set_drive_folder(wchar_t letter, const std::string& native_folder);

// A Windows path as a native path, each existing component found case-blind.
// With for_write the drive folder of a lettered drive is made when missing
// (nothing below it is made). An empty path gives an empty result. Relative
// names stay relative (to the current folder).
std::string windows_to_native(const std::wstring& windows_path, bool for_write = false);

// A native path as a full Windows path: "X:\\..." when it lies in a drive
// folder under the root, else "Z:\\...". Relative names are taken from the
// current folder. Backslashes throughout; a final separator is kept.
std::wstring native_to_windows(const std::string& native_path);

// The full form of a Windows path, as GetFullPathName gives it: the drive
// added (the current folder's for a name without one), a relative name joined
// to the current folder, "." and ".." resolved, separators made single
// backslashes, a final separator kept, the case left as given. Nothing on disk
// is asked. An empty path gives an empty result.
std::wstring full_windows_path(const std::wstring& windows_path);

// The process's current folder as a full Windows path (no final separator,
// except for a drive's root "X:\\").
std::wstring current_windows_folder();

// Whether a native file carries the Windows read-only attribute: a file (not
// a folder) without any write permission bit, or one this process may not
// write. The file calls refuse to write, replace or delete such a file, as
// Windows does, whoever runs the process (root included).
bool native_read_only(const std::string& native_path);

// Whether a Windows wildcard pattern ('*' any run, '?' one character)
// matches a name, case-blind.
bool wildcard_match(const std::wstring& pattern, const std::wstring& name);

}  // namespace arv
