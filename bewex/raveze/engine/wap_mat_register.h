// The mat register: before mats are finalised into production files, the
// mark numbers (VOLGNR) and unique sequence numbers (UNIEK_VOLGNR) of every
// mat area of the drawing are checked against each other and against the
// other drawings of the project, this drawing's mats are written into its
// section of the project file, and the mat table (one ZVMATTABEL row per
// mark number) is drawn again.
//
// Findings are never fatal: a mat that shares its unique number with an
// earlier mat gets code 560, a mat with the mark of an earlier mat but
// other sizes gets 565, a mat whose unique number another drawing of the
// project holds gets 565 as a warning; each finding draws a line from the
// mat's insertion point to the origin on layer "ZVRAVEZE_ERROR" and is
// printed on the command line (message 11/57).
//
// The project file is PROJDATA.INI in the drawing's folder, read and written
// through the INI store, which keeps one copy of each file in memory: when
// an area object already holds the file open, the register works on that
// copy (and writes it), so neither writer can drop the other's changes.
// One section per drawing, "RAVtekening: NAME" (the drawing's file name
// without extension, upper case), one item per mat:
//   MAT0012#0003=A1#1500#2400
// (unique number, mark number, upper-case name, insertion point x and y).
#pragma once

// Title of the register's section of a drawing.
#define WAP_REGISTER_SECTION_PREFIX L"RAVtekening: "
// Layer of the register's error lines.
#define WAP_REGISTER_ERROR_LAYER L"ZVRAVEZE_ERROR"

// Runs the whole register for the current drawing: checks, error lines,
// report, the drawing's section of the project file and the mat table.
// Locked layers are unlocked for the run and locked again after it. A
// project file the store refuses (not a text file) is reported by the store
// and left untouched; the checks within the drawing and the table still run.
void wap_mat_register();
