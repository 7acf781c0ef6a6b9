// The start every roll-mat side command shares (qvwgenrolmat,
// qvwschnitt): the side question and the choice of mat areas, the laying,
// reinforcement and opening areas of that side, and a mat read from its
// block (attributes, identification value, the first-bar test that turns
// its frame, outline, size and frame points).
#pragma once
#include <cstdint>

#include "raveze/wap_rollmat.h"
#include "zv_ini.h"

// The value of [RAVEZE Lagen] key into out ("" when missing).
void wap_raveze_layer_key(const wchar_t* key, wchar_t (&out)[ZV_INI_VALUE_LEN]);

// The area lists of one side, released with the record.
struct WapSideAreas {
  MatLayingArea* laying = nullptr;
  MatReinforcementArea* reinforcement = nullptr;
  MatOpening* openings = nullptr;
  WapSideAreas() = default;
  WapSideAreas(const WapSideAreas&) = delete;
  WapSideAreas& operator=(const WapSideAreas&) = delete;
  ~WapSideAreas();
};

// Reads every laying and reinforcement area of the side (layer base +
// sideSuffix) and every opening, each with its linked outline.
void wap_side_areas_read(WapSideAreas& areas, int32_t side, const wchar_t* sideSuffix);

// The answer to the side question and the chosen mat areas (a selection
// set the caller frees with acedSSFree).
struct WapSideChoice {
  int32_t side;                                // MAT_SIDE_TOP or MAT_SIDE_BOTTOM
  wchar_t sideSuffix[ZV_INI_VALUE_LEN];
  wchar_t mainSuffix[ZV_INI_VALUE_LEN];
  EntityName mats;
  int32_t count;
};

// Asks the side (prompt 11/promptNumber, keywords 11/2, Enter or 11/3 the
// top) and the mat areas of that side (Enter: all of them, after a zoom to
// the extents). 0 with at least one mat; 1 cancelled or none found.
int32_t wap_mat_choose_side(int32_t promptNumber, WapSideChoice* choice);

// Clears *mat and reads it from its block (kind by mainSuffix in the
// block's layer). 0 read; 1 the block cannot be read. The outline is C
// heap memory of the record (wap_mat_list_free or free).
int32_t wap_mat_from_block(const EntityName& block, int32_t side, const wchar_t* mainSuffix, RollMat* mat);

// Frees what was built for one mat: its outline and overlap records (the
// record itself stays), its bars, bands and laying strips.
void wap_mat_release(RollMat* mat, MatBar* bars, MatBar* bands, LayingStrip* strips);
