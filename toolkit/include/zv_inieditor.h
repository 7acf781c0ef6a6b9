// The settings editor: a modal dialog in which the user edits the schema
// items of an INI store (zv_ini.h) section by section.
//
// All editing happens on a working copy ("WerkIni"); OK copies the changes
// back into the edited store, Cancel drops them, so a cancelled editor leaves
// the store exactly as it was. The dialog templates (9002 the editor, 9003 a
// new section) come from toolkit/resources/zvtoolkit.rc, which the calling
// module embeds and announces with zv_set_resource_instance (zv_resources.h).
//
// Typical use, the reinforcement module's settings command:
//
//   if (zv_edit_ini(handle, 200, 2, 0, caption) == ZV_EDIT_INI_OK)
//     zv_write_ini(handle, 1);
//
// The editor's state is module-wide: one editor at a time, on the host's
// command thread.
#pragma once
#include <cwchar>

// Results of zv_edit_ini.
enum {
  ZV_EDIT_INI_OK = 0,           // OK: the changes are in the edited store
  ZV_EDIT_INI_CANCEL = -1,      // cancelled, or the working copy was open already
  ZV_EDIT_INI_NOT_OPENED = 1,   // the file could not be read (nothing shown)
  ZV_EDIT_INI_NOT_WRITTEN = 2,  // OK, but the file the editor opened could not be
                                // written: the user was told, and the store stays
                                // open with the changes so that nothing is lost
};

// Runs the settings editor on the store of pathOrHandle: the handle of a
// store that is open already, or a path that is opened with zv_init_ini
// (schemaSection, linesPerItem and mode as there). caption (null or empty:
// the last caption given, at first the template's) titles the dialog, cut to
// 147 characters.
//
// A store the editor opened itself is closed again: written and freed on OK,
// freed without writing otherwise. A store that was open before stays open
// and unwritten; the caller writes it.
//
// Returns one of the ZV_EDIT_INI_ results. A null or empty pathOrHandle
// gives ZV_EDIT_INI_NOT_OPENED. Without the templates (no resource instance
// set) the dialog cannot open and the result is ZV_EDIT_INI_CANCEL.
int zv_edit_ini(const wchar_t* pathOrHandle, int schemaSection, int linesPerItem, int mode,
                const wchar_t* caption);
