// Small services the line and editing tools share: catalogue texts by
// (section, number), choices made by the first letter of an answer, notices
// shown as a message box or printed by the command's dialog setting,
// yes/no questions with a catalogue keyword list, and the entities a
// command made for a moment and must erase again.
//
//   wchar_t kw[TEK_TEXT_LEN];
//   if (tek_ask_keyword(36, 76, 77, 78, kw) != RTNORM) return ...;
//   if (tek_same_initial(kw, tek_text(36, 78).c_str())) ...
//
// Host command thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "arx/adsdlg.h"
#include "zv_types.h"

enum { TEK_TEXT_LEN = 256 };

// The catalogue text (section, number) as it stands (not formatted).
std::wstring tek_text(int section, int number);
// The text formatted with one real or one string value.
std::wstring tek_text_real(int section, int number, double value);
std::wstring tek_text_str(int section, int number, const wchar_t* value);

// 1 when the first letters of both texts are the same letter (case-blind);
// 0 when either is empty.
int tek_same_initial(const wchar_t* answer, const wchar_t* text);
// The position of the answer's first letter in the initials (case-blind;
// the search stops at the initials' first blank); -1 when it is not there
// or the answer is empty.
int tek_initial_position(const wchar_t* initials, const wchar_t* answer);

// A keyword question: the prompt (section, prompt), keyword list (section,
// list) through acedInitGet, answer into out (TEK_TEXT_LEN); Enter copies
// the text (section, dflt), cut at its first blank, into out. RTNORM
// answered (or Enter), RTCAN otherwise.
int tek_ask_keyword(int section, int prompt, int list, int dflt, wchar_t* out);

// A notice of the command: with box set, a message box of the lines n1 to
// n3 of the section (n2, n3 may be 0), the value (a string, may be null)
// formatted into every line; otherwise the line `printed` on the command
// line, formatted with the value.
void tek_notice(int box, int section, int n1, int n2, int n3, int printed, const wchar_t* value);

// Entities a command made for a moment, erased again however the command
// ends (the destructor erases what is left).
class TekTempEntities {
 public:
  TekTempEntities() = default;
  ~TekTempEntities() { erase_all(); }
  TekTempEntities(const TekTempEntities&) = delete;
  TekTempEntities& operator=(const TekTempEntities&) = delete;
  // Notes the drawing's newest entity as a temporary one.
  void add_last();
  // Erases the n newest noted entities (fewer when fewer are noted).
  void erase_last(int n);
  // Erases every noted entity.
  void erase_all();
  size_t size() const { return names_.size(); }

 private:
  std::vector<EntityName> names_;
};

// The drawing's newest entity into out: 0, or 1 when the drawing is empty.
int tek_last_entity(EntityName& out);

// The action of a dialog's layer button "pick_<tile>": the layer picker
// opens on the edit tile's layer (the current layer when no layer of that
// name exists); a choice goes into the tile and, when copy is given, into
// copy (size characters).
void tek_dialog_pick_layer(ads_callback_packet* p, wchar_t* copy, size_t size);
// Puts a real into a tile with the drawing's linear precision (LUPREC).
void tek_tile_set_length(ads_hdlg dialog, const wchar_t* key, double value);
