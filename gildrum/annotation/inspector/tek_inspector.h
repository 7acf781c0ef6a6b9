// The entity inspector qvadxfrd: the dialog qva_wijzig_entitie lists the
// data of a picked entity, or of a record of one of nine symbol tables, as
// described rows (tek_group_codes.h); it steps through the sub-entities of
// a polyline or block insert up to their end marker and through a table's
// records. Entity editors (the general settings item [Algemeen]
// EntitieBewerkers, matched against the start of the environment variable
// ZVS) also see the extended data of every application, edit single items
// (tek_update_entity.h) and write the data back; for everyone else the
// edit button shows the entity information dialog.
//
// The editing gate is a convenience switch that keeps occasional users
// from changing raw entity data by mistake; it is not access control.
//
// Host command thread only; the inspector's state lives from one step to
// the next within a run, its dialog position for the module's run.
#pragma once

// The command handler (row qvadxfrd).
int tek_cmd_qvadxfrd();

// 1 when the user passes the editing gate: ZVS begins with one of the
// comma-separated initials of [Algemeen] EntitieBewerkers (general
// settings, default "AAX,BBX,CCX", written back when missing); compared
// case-sensitively, blanks around an entry ignored, empty entries skipped.
int tek_inspector_gate();

// Forgets the dialog's position and the state (module unload).
void tek_inspector_forget();
