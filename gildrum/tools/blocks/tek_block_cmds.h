// The block and attribute tools of the drafting module: the block count
// (qvabloktel), the block reference tools (qvavrvngblk, qvablkchgmr,
// qvablokadd, qvablkspgl, qvarotblock, qvasclblock), in-place block editing
// (qvaeditblok, qvablokend), quantity blocks (qvabkdef) and attribute
// changes (qvawzattrib). Each handler is a row of the module's command
// table; each opens and closes its own command frame.
#pragma once
#include "arx/adsdef.h"
#include "zv_block.h"
#include "zv_types.h"

int tek_cmd_qvabloktel();
int tek_cmd_qvavrvngblk();
int tek_cmd_qvablkchgmr();
int tek_cmd_qvablokadd();
int tek_cmd_qvablkspgl();
int tek_cmd_qvarotblock();
int tek_cmd_qvasclblock();
int tek_cmd_qvaeditblok();
int tek_cmd_qvablokend();
int tek_cmd_qvabkdef();
int tek_cmd_qvawzattrib();

// Forgets the block names the reference tools remember between runs (the
// state of a freshly loaded module).
void tek_block_tools_reset();

// One block being edited in place (qvaeditblok): what qvablokend needs to
// define it again and put its reference back. The records of
// "QvaEditBlokBlokList", oldest first; each owns its arrays and chain.
struct BlockEditRecord {
  EntityName marker;     // the drawing's last entity before the explosion (first word -1: none)
  wchar_t name[256];     // the block's name
  wchar_t layer[256];    // the reference's layer
  Point3 point;          // its insertion point, world coordinates
  double scale[3];       // its X, Y, Z scale factors
  double rotation;       // its rotation, radians, world terms
  ZvAttTag* tags;        // attribute tags (heap, attCount)
  ZvAttValue* values;    // attribute values (heap, attCount)
  int32_t attCount;
  resbuf* xdata;         // its extended data from -3 on, every application (or null)
};

// Drops the in-place block editing state of the drawing.
void tek_blockedit_state_clear();
