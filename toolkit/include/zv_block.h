// Blocks and attributes: making a block definition available (from the
// drawing's block table, or from a block drawing found on the block search
// path), inserting references with their attributes, finding inserts of a
// block, and reading and writing the attribute values of an insert.
//
// Every symbol block of both modules (bar marks, mesh marks, beam and
// column symbols, the drafting module's record block) goes through here.
// Block drawings of an installation are DXF files on this platform: the
// search looks for NAME.DXF where the host would look for NAME.DWG.
//
// Attribute lists are three parallel heap arrays with one slot per
// attribute, in the order of the attributes behind the insert: tags of
// ZV_ATT_TAG_LEN characters, values of ZV_ATT_VALUE_LEN characters and,
// when asked, positions. The caller frees them with free().
#pragma once
#include <cstddef>
#include <cstdint>

#include "zv_types.h"

class AcDbObjectId;
class AcDbBlockReference;

enum {
  ZV_ATT_TAG_LEN = 256,    // characters per tag slot
  ZV_ATT_VALUE_LEN = 225,  // characters per value slot
  ZV_BLOCK_NAME_LEN = 260, // block name buffers of zv_block_load
};
typedef wchar_t ZvAttTag[ZV_ATT_TAG_LEN];
typedef wchar_t ZvAttValue[ZV_ATT_VALUE_LEN];

// "*Paper_Space" when CVPORT is 1 (a paper-space layout is active), else
// "*Model_Space": the space where new block references go. A static text.
const wchar_t* zv_current_space_name();

// Makes the block available. name: a block name, "*NAME" (the "*" is
// dropped, quotes are kept), a quoted name, a path of a block drawing, or
// "NAME=FILE" (the block NAME is defined again from FILE). The block name
// is upper-cased: the part after the last "\", "/" or ":" (for NAME=FILE
// the part before "="), without ".DWG" or ".DXF"; it goes to out when given
// (ZV_BLOCK_NAME_LEN characters). A block already in the drawing is used as
// it is unless the name holds "="; a name that is, whole, a block of the
// drawing (with a "\", "/", ":" or "=" in it, as a drawing from elsewhere
// may have) is that block, never a path or a redefinition. Results: 0 the block is in the drawing;
// 1 no block drawing found (after "block file:%s does not exist!"); 2 the
// file could not be read; 3 it could not be inserted as a block.
int32_t zv_block_load(const wchar_t* name, wchar_t* out);
// zv_block_load without the name output.
int32_t zv_block_ensure(const wchar_t* name);

// Inserts a reference of the block (loaded first when needed) at the world
// point with scales (xs, ys, 1) and the rotation (radians) into the
// current space (zv_current_space_name), with the block's attributes, and
// the caller's XData chain (beginning with -3; the caller keeps it). 0
// inserted; zv_block_load's result when the block cannot be loaded (after
// "blok:%s kan niet in de tekening worden opgenomen."); 4 when a host step
// fails (its line is printed and nothing is appended); 5 when the host
// refused the XData chain (the applications it names are registered first;
// the refusal goes to the debug log and the reference is taken out again).
int32_t zv_block_insert(const wchar_t* name, const Point3& pt, double xs, double ys, double rot,
                        resbuf* xdata = nullptr);

// Gives the open, resident reference an attribute for every non-constant
// attribute definition of the block record, placed, turned and scaled with
// the reference (height times the Y scale, width factor times X/Y). 0, or
// 3 when the block record or its iterator cannot be opened.
int32_t zv_block_append_attributes(const AcDbObjectId& btr, AcDbBlockReference* ref);

// An INSERT made with acdbEntMake: layer null means CLAYER. name is
// replaced in place by its block name (never longer). The applications the
// XData chain names are registered first. Result: zv_block_load's when not
// 0; 1 for a null normal; 5 the host refused the insert (logged); else 0.
int32_t zv_block_insert_entmake(wchar_t* name, const Point3& pt, const wchar_t* layer, double xs,
                                double ys, double rot, resbuf* xdata, const Point3* normal);

// An empty block (base 0,0,0, flags 64) and, when insert is given, its
// reference on layer "0" at the origin. 0; 1 the definition failed; 2 the
// reference failed.
int32_t zv_block_define_empty(const wchar_t* name, EntityName* insert);

// The number of attribute definitions of the block (loaded when missing).
// 0 counted; 1 the block says it has none (count 0); 2 the block is neither
// in the drawing nor loadable (count 0).
int32_t zv_block_count_attdefs(const wchar_t* name, uint32_t* count);

// Keeps one insert of the block (the name matched literally, never as a
// wildcard pattern): the first goes to out, any others are erased. 0; 1
// the selection's length cannot be read; -1 no insert.
int32_t zv_block_single_insert(const wchar_t* name, EntityName* out);

// An insert of the block (name compared literally, without regard to case):
// the first among the drawing's first 200 entities, else the last of all
// its inserts.
// 0 found; 1 none.
int32_t zv_block_find_insert(const wchar_t* name, EntityName* out);

// The insert's attributes up to its SEQEND: tags (trailing blanks and line
// feed removed), values and, when positions is given, positions (X times
// the Z of the attribute's normal). Outputs start empty. 0 read (also for
// an unreadable insert, with empty outputs); -1 not an INSERT; 1 no
// attributes, or the entities end before SEQEND (what was read stays); 2
// no attributes-follow flag.
int32_t zv_insert_read_attributes(const EntityName& ins, ZvAttTag** tags, ZvAttValue** values,
                                  int32_t* count, Point3** positions);

// Writes values[i] into every attribute whose tag (trailing blanks removed)
// equals tags[i] exactly, for i below n (a tag given twice: the later value
// stays), then regenerates the insert; each host call is tried three times
// 100 ms apart. 0 written; 1 no attributes or an attribute cannot be read;
// -1 (one less per failure) an attribute cannot be modified; -2 the
// regeneration failed.
int32_t zv_insert_write_attributes(const EntityName& ins, int32_t n, const ZvAttTag* tags,
                                   const ZvAttValue* values);
