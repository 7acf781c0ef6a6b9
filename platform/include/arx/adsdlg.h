// The host's programmable dialog boxes (DCL): load a dialog file, open a
// dialog from it, bind actions to its tiles, set and read tiles, fill lists
// and draw into image tiles.
//
// A module loads its dialog file once (ads_load_dialog), then for each dialog:
// ads_new_dialog (or the positioned form) builds the dialog's tiles from the
// file, the module sets tiles, fills lists and binds actions, and
// ads_start_dialog runs it until an action calls ads_done_dialog; the status
// given there is what ads_start_dialog returns. A dialog that is created but
// never started stays on screen while the command works (a progress bar): its
// tiles can be set and read, and ads_done_dialog or ads_term_dialog close it.
//
// In the stand-in host a running dialog takes its user's actions from the
// session's input queue ("@" lines, see platform/session.h): "@set KEY TEXT",
// "@pick KEY ROW[,ROW]", "@dblclick KEY ROW", "@check KEY [0|1]",
// "@press KEY", "@click KEY X,Y", "@slide KEY VALUE", "@key ENTER|ESC|F1",
// "@ok", "@cancel", "@show". With no "@" line left the dialog is cancelled
// as with Esc. The transcript shows each dialog as it opens and each action.
//
// The arv:: functions at the end are the stand-in's own: they let the host
// and tests read what a dialog shows (lists, image drawing calls, modes).
#pragma once
#include <string>
#include <vector>

#include "arx/adsdef.h"

// A dialog as the host hands it out; never reused within a run.
typedef void* ads_hdlg;
// A tile of a dialog, valid while the callback that received it runs.
typedef void* ads_htile;

// What an action receives.
struct ads_callback_packet {
  ads_hdlg dialog;    // the dialog of the tile
  ads_htile tile;     // the tile (for ads_get_attr_string)
  ACHAR* value;       // the tile's value (valid during the call)
  void* client_data;  // what ads_client_data_tile attached
  int reason;         // CBR_SELECT, CBR_LOST_FOCUS, CBR_DRAG, CBR_DOUBLE_CLICK
  long x, y;          // image tiles: the point clicked, in tile pixels
};

typedef void (*CLIENTFUNC)(ads_callback_packet* cpkt);
#define NULLCB ((CLIENTFUNC)0)

// Callback reasons.
enum { CBR_SELECT = 1, CBR_LOST_FOCUS = 2, CBR_DRAG = 3, CBR_DOUBLE_CLICK = 4 };

// ads_start_dialog statuses the host itself gives.
enum { DLGCANCEL = 0, DLGOK = 1, DLGALLDONE = -1, DLGSTATUS = 2 };

// ads_mode_tile modes.
enum { MODE_ENABLE = 0, MODE_DISABLE = 1, MODE_SETFOCUS = 2, MODE_SETSEL = 3, MODE_FLIP = 4 };

// ads_start_list operations.
enum { LIST_CHANGE = 1, LIST_APPEND = 2, LIST_NEW = 3 };

// The longest tile value the host keeps.
#define TILE_STR_LIMIT 255

// Loads a dialog file. The name is a host (Windows) path; ".dcl" is added
// when it has no extension. RTNORM with *dcl_id set; RTERROR (and *dcl_id -1)
// when the file is missing or holds bad DCL: the error names the file, the
// line and what was expected, on the transcript.
int ads_load_dialog(const ACHAR* dclfile, int* dcl_id);
// Forgets a loaded file; dialogs already open keep their tiles. RTERROR for
// an id that is not loaded.
int ads_unload_dialog(int dcl_id);

// Builds the dialog named dlgname of the loaded file. def_callback (may be
// NULLCB) runs for tiles without an action of their own. RTNORM with *hdlg
// set; RTERROR (and *hdlg null) when the file is not loaded or has no such
// dialog. The plain form opens centred; the positioned one at x,y (a
// negative x or y also centres).
int ads_new_dialog(const ACHAR* dlgname, int dcl_id, CLIENTFUNC def_callback, ads_hdlg* hdlg);
int ads_new_positioned_dialog(const ACHAR* dlgname, int dcl_id, CLIENTFUNC def_callback,
                              int x, int y, ads_hdlg* hdlg);
// Runs the dialog until an action ends it; *status (may be null) gets the
// status given to ads_done_dialog, DLGCANCEL when cancelled, DLGALLDONE after
// ads_term_dialog. The dialog is freed on return. RTERROR for a handle that
// is not open.
int ads_start_dialog(ads_hdlg hdlg, int* status);
// Ends the dialog with the status (1 OK, 0 cancel, above 1 the caller's
// own). Called from an action, the dialog closes when the action returns;
// for a dialog that was never started, it closes at once.
int ads_done_dialog(ads_hdlg hdlg, int status);
// As ads_done_dialog, and gives the dialog's screen position (either output
// may be null).
int ads_done_positioned_dialog(ads_hdlg hdlg, int status, int* x_result, int* y_result);
// Ends every open dialog as cancelled-all (DLGALLDONE). RTNORM.
int ads_term_dialog();

// Binds the action of a tile (NULLCB removes it). RTERROR for an unknown
// dialog or key.
int ads_action_tile(ads_hdlg hdlg, const ACHAR* key, CLIENTFUNC tilefunc);
// Attaches client data to a tile, handed to its action.
int ads_client_data_tile(ads_hdlg hdlg, const ACHAR* key, void* clientdata);

// Sets a tile's value: an edit box's text, a toggle "0"/"1", a list's
// selection ("2", or "0 2 5" with multiple_select), a radio cluster's chosen
// button by key. RTERROR for an unknown dialog or key or a null value.
int ads_set_tile(ads_hdlg hdlg, const ACHAR* key, const ACHAR* value);
// Copies the tile's value into value, at most maxlen-1 characters and always
// terminated (maxlen < 1 copies nothing). RTERROR for an unknown dialog or key.
int ads_get_tile(ads_hdlg hdlg, const ACHAR* key, ACHAR* value, int maxlen);
// A DCL attribute of a tile as its text (strings without quotes), cut as
// ads_get_tile does. RTERROR when the tile or the attribute is missing.
int ads_get_attr(ads_hdlg hdlg, const ACHAR* key, const ACHAR* attr, ACHAR* value, int len);
int ads_get_attr_string(ads_htile tile, const ACHAR* attr, ACHAR* value, int len);
// Modes: 0 enable, 1 disable (a cluster with everything in it), 2 focus,
// 3 select an edit box's text, 4 flip an image's highlight. RTERROR for an
// unknown dialog, key or mode.
int ads_mode_tile(ads_hdlg hdlg, const ACHAR* key, short mode);

// List tiles: ads_start_list opens the list of a list_box or popup_list for
// LIST_NEW (emptied, selection cleared), LIST_APPEND or LIST_CHANGE (items
// from index on are replaced); ads_add_list adds or replaces one item;
// ads_end_list closes it. RTERROR when no list is open or the tile is no list.
int ads_start_list(ads_hdlg hdlg, const ACHAR* key, short operation, short index);
int ads_add_list(const ACHAR* item);
int ads_end_list();

// The size of an image, image_button or slider tile in pixels. RTERROR for
// an unknown dialog or key.
int ads_dimensions_tile(ads_hdlg hdlg, const ACHAR* key, short* cx, short* cy);

// Image tiles: between ads_start_image and ads_end_image the drawing calls
// go into the tile, where they are kept in order. Colours are DCL colour
// numbers (negative: the dialog's own colours).
int ads_start_image(ads_hdlg hdlg, const ACHAR* key);
int ads_vector_image(short x1, short y1, short x2, short y2, short color);
int ads_fill_image(short x1, short y1, short width, short height, short color);
int ads_slide_image(short x1, short y1, short width, short height, const ACHAR* slnam);
int ads_end_image();

namespace arv {

// One drawing call kept in an image tile.
struct DclImageCall {
  enum Kind { Vector, Fill, Slide } kind;
  short x1, y1;          // start (Vector) or corner (Fill, Slide)
  short x2, y2;          // end (Vector) or width and height (Fill, Slide)
  short color;           // Vector and Fill
  std::wstring slide;    // Slide
};

// True while a dialog runs (ads_start_dialog has not returned): the host
// adds 8 to CMDACTIVE meanwhile.
bool dcl_dialog_active();
// The message of the last failed ads_load_dialog ("" after a success).
const std::wstring& dcl_last_error();
// Loads DCL text as if it were a file of that name; its includes are found
// through the support-file search or from the current folder. Results and
// errors as ads_load_dialog.
int dcl_load_text(const std::wstring& text, const std::wstring& name, int* dcl_id);

// What a dialog shows. Each is empty, false or -1 for an unknown dialog or key.
std::vector<std::wstring> dcl_list_items(ads_hdlg hdlg, const std::wstring& key);
std::vector<DclImageCall> dcl_image_calls(ads_hdlg hdlg, const std::wstring& key);
void dcl_clear_image_calls(ads_hdlg hdlg, const std::wstring& key);
bool dcl_tile_enabled(ads_hdlg hdlg, const std::wstring& key);
bool dcl_tile_highlighted(ads_hdlg hdlg, const std::wstring& key);
std::wstring dcl_focus(ads_hdlg hdlg);
// The open dialog on top (the one running or last created); null when none.
ads_hdlg dcl_top_dialog();
// Every open dialog's handle, oldest first.
std::vector<ads_hdlg> dcl_open_dialogs();

// Closes every dialog and unloads every file (a new session, or a test's
// fresh start). Dialogs that are running end as with ads_term_dialog and
// free themselves when their loops return. Handles are never reused.
void dcl_reset();

}  // namespace arv
