// qvwdtgen: lays out the detail drawings of the roll mats in paper space:
// up to eight drawings, a rollout and a control drawing for each mat layer
// (top or bottom, main or distribution). Each drawing is a viewport on a
// layer of its own, framed by a sheet-format block and a title block filled
// from the drawing's project data; in each viewport the roll-mat layers
// are frozen except those that belong to that drawing. The user chooses the
// drawings, the sheet format and the title block in CTekGenDlg; the
// drawings go on one sheet (two rows: rollout, control) or one layout each,
// named by the drawing's title.
//
// A drawing that already holds rollout or control viewports is left alone
// (message 10/101 to 10/103).
#pragma once

// Command row 35.
int qvwdtgen();

// Width, height and gap of the sheet: size[0], size[1] become the extent of
// the block's lines and polylines times DIMSCALE (a DIMSCALE below 0.000001
// in size counts as 10), size[2] (the gap, as given) is scaled the same. A
// block without lines or polylines keeps 1000 x 750. 1 when the block
// exists, else 0 (size 1000 x 750, the gap unchanged).
int wap_dtgen_sheet_size(double size[3], const wchar_t* block);

// Makes the paper-space layout of that name current, creating it (without
// page set-up, automatic viewport, paper background or print border; its
// plot settings scaled to fit, turned 90 degrees, in millimetres, plotting
// its extents) when the drawing has none of that name.
void wap_dtgen_layout_current(const wchar_t* name);
