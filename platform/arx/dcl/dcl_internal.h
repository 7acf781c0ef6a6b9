// The DCL runtime's inner model, shared by its parser, tile builder, ADS
// calls and script driver (nothing outside platform/arx/dcl includes it).
//
// A dialog file parses into definitions (named tiles with their prototypes,
// attributes and children). ads_new_dialog expands one definition into a
// tree of live tiles: each prototype contributes its attributes and
// children, the tile's own attributes override them, and the first built-in
// tile type met along the chain decides what kind of tile it is. The live
// tiles then carry the values, lists, images and actions of a running dialog.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arx/adsdlg.h"

namespace arv::dcl {

// One attribute value as written in the file.
struct AttrValue {
  enum Kind { String, Number, Ident } kind = String;
  std::wstring text;  // strings without quotes and with escapes resolved
};

// One tile definition or one child inside a definition's body.
struct Node {
  std::wstring name;                 // defined name; empty for an anonymous child
  std::vector<std::wstring> protos;  // prototypes, in the order written
  std::vector<std::pair<std::wstring, AttrValue>> attrs;  // own attributes, in order
  std::vector<Node> children;        // own children, in order
  int line = 0;                      // where it starts in its file
};

struct DclFile;

// A named definition and the file that holds it (prototype names inside it
// resolve in that file's scope).
struct Definition {
  Node node;
  const DclFile* file = nullptr;
};

// A parsed dialog file with the files it includes.
struct DclFile {
  std::wstring name;                              // as the user sees it
  std::string dir;                                // native folder, for includes
  std::map<std::wstring, Definition> defs;        // its own definitions
  std::vector<std::shared_ptr<DclFile>> includes; // in include order
};

// The outcome of parsing one text: definitions and the includes asked for.
struct ParsedText {
  std::vector<Node> defs;
  std::vector<std::pair<std::wstring, int>> includes;  // file name, line
};

// Parses DCL text. False with "NAME, line N: ..." in error on bad DCL.
bool parse_text(const std::wstring& text, const std::wstring& name, ParsedText& out,
                std::wstring& error);

// The definitions every dialog file sees (the host's base file).
const DclFile& base_file();

// True for the tile kinds the runtime itself implements.
bool is_builtin_type(const std::wstring& name);

// A live tile of an open dialog.
struct Tile {
  std::wstring type;                       // built-in kind ("button", "list_box" ...)
  std::map<std::wstring, AttrValue> attrs; // merged attributes
  std::vector<std::unique_ptr<Tile>> children;
  Tile* parent = nullptr;
  std::wstring key;                        // "" for tiles without one
  std::wstring value;                      // the tile's value as ads_get_tile gives it
  std::vector<std::wstring> list;          // list_box and popup_list items
  std::vector<DclImageCall> image;         // drawing calls of image tiles
  bool enabled = true;                     // own mode; ancestors may still disable it
  bool highlighted = false;                // mode 4
  CLIENTFUNC action = nullptr;
  void* client = nullptr;

  std::wstring attr(const std::wstring& name, const std::wstring& dflt = L"") const;
  bool attr_true(const std::wstring& name) const;
  double attr_number(const std::wstring& name, double dflt) const;
};

// Limits of a dialog file. The host's own files nest a few dozen levels at
// most and their dialogs have some hundreds of tiles; past these a file is
// refused with its line rather than exhausting the stack or the memory.
constexpr int kMaxTileDepth = 64;          // tiles in tiles, in the text or by expansion
constexpr size_t kMaxDialogTiles = 20000;  // tiles one definition expands into

// Checks every definition of a file as build_tile_tree would expand it,
// without building anything. False with a message (file, line, what is
// wrong) for a missing prototype, one that refers to itself, nesting past
// kMaxTileDepth or an expansion past kMaxDialogTiles tiles.
bool check_definitions(const DclFile& f, std::wstring& error);

// Expands the named definition into a tile tree. False with a message as
// check_definitions gives, or when there is no such definition.
bool build_tile_tree(const DclFile& scope, const std::wstring& name, std::unique_ptr<Tile>& root,
                     std::wstring& error);

bool is_list(const Tile& t);         // list_box, popup_list
bool is_cluster_radio(const Tile& t);  // radio_row, radio_column and the boxed forms
bool is_image(const Tile& t);        // image, image_button
// The radio cluster a radio button belongs to; null when it stands alone.
Tile* radio_cluster_of(Tile& button);
// Sets a tile's value the way ads_set_tile does (lists keep valid indices,
// radio buttons and clusters stay in step).
void set_value(Tile& t, const std::wstring& value);
// The size of a tile in pixels (DCL widths and heights are character cells).
void tile_pixels(const Tile& t, int& cx, int& cy);

// An open dialog.
struct Dialog {
  uintptr_t id = 0;                  // the handle given out; never reused
  std::wstring name;                 // its definition's name
  std::unique_ptr<Tile> root;
  std::vector<Tile*> tiles;          // every tile, in tree order
  CLIENTFUNC def_callback = nullptr;
  int x = -1, y = -1;                // screen position
  bool started = false;              // inside ads_start_dialog
  bool done = false;                 // ads_done_dialog was called
  int status = 0;
  std::wstring focus;                // key of the focused tile
  std::wstring typed;                // edit box typed into and not yet left

  Tile* find(const std::wstring& key) const;  // first tile with the key
  bool effectively_enabled(const Tile& t) const;
};

Dialog* find_dialog(ads_hdlg h);
// Runs a tile's action with the reason (and click point); falls back to the
// dialog's default callback. Returns false when nothing ran.
bool fire(Dialog& d, Tile& t, int reason, long x = 0, long y = 0);
// Ends a dialog with a status as ads_done_dialog does.
void finish(Dialog& d, int status);
// Writes text to the transcript on a line of its own: the command line may
// have left a prompt and its echo without a line end.
void transcript_line(const std::wstring& text);
// The transcript listing of a dialog (its label, then one line per tile).
void write_listing(const Dialog& d, const wchar_t* note);

// The script loop of a running dialog: takes "@" lines until it is done.
void run_script_loop(Dialog& d);

}  // namespace arv::dcl
