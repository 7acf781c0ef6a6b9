// The state of the dialog runtime's controls, shared by the files that
// implement them (controls.cpp, comboex.cpp): one record per control window,
// keyed by its handle.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win32/commctrl.h"
#include "win32/winuser.h"

namespace arv::ctlstate {

enum class Kind { Button, Edit, Static, ListBox, Combo, ListView, Tree, UpDown, TrackBar, Tab, Other };

struct Item {
  std::wstring text;
  LPARAM data = 0;
  bool sel = false;   // selection mark of multiple-selection lists
  // Extended combo boxes: image, selected image, overlay, indent.
  int image = -1, selImage = -1, overlay = -1, indent = 0;
};

struct LvColumn {
  std::wstring text;
  int width = 0;
  int fmt = LVCFMT_LEFT;
};

struct LvRow {
  std::vector<std::wstring> cells;   // cell 0 is the item text
  LPARAM data = 0;
  UINT state = 0;
};

struct TreeNode {
  uintptr_t id = 0;
  std::wstring text;
  LPARAM data = 0;
  TreeNode* parent = nullptr;
  std::vector<TreeNode*> kids;
  bool expanded = false;
  int children = -1;   // cChildren as given (-1: from kids)
};

struct Ctl {
  Kind kind = Kind::Other;
  HWND h = nullptr;
  // Buttons.
  UINT check = BST_UNCHECKED;
  HANDLE image = nullptr;     // button or static image
  // Edits (and the edit part of combo boxes).
  int limit = 30000;
  int selStart = 0, selEnd = 0;
  bool modified = false;
  // List and combo boxes; the tabs of a tab control.
  std::vector<Item> items;
  int cur = -1;     // selection (single) or caret (multiple)
  int top = 0;
  int anchor = -1;
  bool dropped = false;
  // List views.
  std::vector<LvColumn> cols;
  std::vector<LvRow> rows;
  DWORD lvEx = 0;
  // Tree views.
  std::vector<std::unique_ptr<TreeNode>> nodes;
  std::vector<TreeNode*> roots;
  TreeNode* selected = nullptr;
  uintptr_t nextNode = 0x10;
  // Up-down buttons and track bars.
  int lo = 0, hi = 100, pos = 0;
  HWND buddy = nullptr;
  int base = 10;
  std::vector<UDACCEL> accels;  // acceleration steps, as set
  // Extended combo boxes.
  HIMAGELIST images = nullptr;
};

inline std::map<HWND, std::unique_ptr<Ctl>>& ctls() {
  static std::map<HWND, std::unique_ptr<Ctl>> m;
  return m;
}

inline Ctl* ctl(HWND h) {
  auto it = ctls().find(h);
  return it == ctls().end() ? nullptr : it->second.get();
}

// The CBEM_ messages of an extended combo box (comboex.cpp): true when the
// message was one of them, with its result in r.
bool comboex_message(Ctl* c, HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& r);

}  // namespace arv::ctlstate
