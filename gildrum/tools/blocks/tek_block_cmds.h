// The block and attribute tools of the drafting module: the block count
// (qvabloktel), the block reference tools (qvavrvngblk, qvablkchgmr,
// qvablokadd, qvablkspgl, qvarotblock, qvasclblock), in-place block editing
// (qvaeditblok, qvablokend), quantity blocks (qvabkdef) and attribute
// changes (qvawzattrib). Each handler is a row of the module's command
// table; each opens and closes its own command frame.
#pragma once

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
