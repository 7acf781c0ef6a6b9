// The drawing data dictionary: named records of typed values kept inside
// the drawing, so that they are saved and reopened with it.
//
// Stored form: the named-object dictionary holds a dictionary ("MORVANE"
// unless the caller names another), which holds one Xrecord per key. The
// Xrecord's data is the chain of values in the order they were added, each
// under the group code the caller chose; nothing else is stored (no
// version, count or type marker), so a reader relies on the key and on the
// codes and order the writing command used.
//
// Usage: a command constructs a CZvDrawingData with its key, adds values
// (AddString, AddReal ...), calls Write and then FreeData; another command
// constructs one with the same key, calls Read, takes the values out by
// code and occurrence (GetString(out, n, code) ...) and calls FreeData. The
// class has no destructor: FreeData must be called on every way out.
//
// Results: 0 done; -1 an empty key or dictionary name; 1 the named-object
// dictionary cannot be opened; 2 the dictionary is missing (or cannot be
// made); 3 the record is missing (or cannot be written). The Get operations
// answer -1 when the read chain is empty or lacks the code, 1 when the code
// occurs fewer than n times (output untouched), 0 when copied; n below 1
// counts as 1.
#pragma once
#include <cstddef>
#include <cstdint>

#include "zv_types.h"

// Name buffers of the class, in wide characters.
enum { ZV_DD_NAME_LEN = 256 };

class CZvDrawingData {
 public:
  wchar_t m_dictionary[ZV_DD_NAME_LEN];  // dictionary name; "MORVANE" by default
  wchar_t m_key[ZV_DD_NAME_LEN];         // key of the record
  resbuf* m_read;  // chain taken by Read (owned); ADS types after TypedChain(1)
  resbuf* m_data;  // chain built by the Add operations and stored by Write (owned)

  // Key and dictionary name (null: "MORVANE"); both chains empty.
  CZvDrawingData(const wchar_t* key, const wchar_t* dictionary = nullptr);
  // Empty key, dictionary "MORVANE".
  CZvDrawingData();

  void SetKey(const wchar_t* key);
  void SetDictionary(const wchar_t* dictionary);
  // Dictionary back to "MORVANE", key emptied; with keep 0 the read chain is
  // released, and the data list when its first code is a group code (1 to
  // 369); both pointers are cleared in any case. 0.
  int32_t Reset(int32_t keep);
  // Releases the data list and the read chain (binary buffers first).
  void FreeData();
  // Mask bit 1: the read chain is released when release is non-zero and
  // forgotten in any case. Bit 2 with release non-zero: the data list is
  // released when its first code is a group code, and forgotten in any
  // case; bit 2 with release 0 leaves the data list in place.
  void Free(int32_t mask, int32_t release);
  // Puts chain in place of the data list; the previous one goes to the
  // caller.
  resbuf* SetDataList(resbuf* chain);

  // Adding values behind the last one. Each value is stored in the kind of
  // its group code (a number added under a real code becomes a real ...); a
  // code that holds no value of that kind, or no memory, gives 1; else 0.
  int32_t AddInt(int32_t value, int32_t code);
  int32_t AddLong(int32_t value, int32_t code);
  int32_t AddFloat(float value, int32_t code);
  int32_t AddReal(double value, int32_t code);
  // A heap copy of length bytes (1 to 32767; otherwise 1) as a binary chunk.
  int32_t AddBinary(const void* bytes, int32_t length, int32_t code);
  int32_t AddString(const wchar_t* value, int32_t code);
  int32_t AddPoint(const double* point, int32_t code);
  int32_t AddName(const EntityName& name, int32_t code);
  // The chain behind the last value; the object takes it over.
  int32_t AppendChain(resbuf* chain);
  // The chain behind the last value (at_end non-zero) or in front of the
  // first; with convert its ADS types are first turned into group codes
  // (5001 40, 5002 20 with z 0, 5003 70, 5004 140, 5005 1, 5006 330, 5008
  // 10, 5009 210, 5010 90, 5014 310). The object takes it over.
  int32_t AppendList(resbuf* chain, int32_t at_end, int32_t convert);

  // Reads the record (key: the object's, or the given one, which replaces
  // it) into the read chain; the previous read chain is released. 0 to 3.
  int32_t Read(const wchar_t* key = nullptr);
  // Stores the data list under the key (given names replace the object's);
  // -1 for an empty key or dictionary name; else WriteChain's result.
  int32_t Write(const wchar_t* key = nullptr, const wchar_t* dictionary = nullptr);
  // Removes the record as RemoveEntry does; -1 for an empty name.
  int32_t Remove(const wchar_t* key = nullptr, const wchar_t* dictionary = nullptr);

  // Stores a copy of chain as the record of key in the dictionary (null:
  // "MORVANE"), which is made when missing; an existing record of the key
  // is replaced. A null chain changes nothing and gives 3. 0 to 3.
  static int32_t WriteChain(const wchar_t* key, const resbuf* chain, const wchar_t* dictionary = nullptr);
  // The record's chain for the caller (who releases it). 0 to 3.
  static int32_t ReadChain(const wchar_t* key, resbuf** chain, const wchar_t* dictionary = nullptr);
  // Removes and erases the record. 0 to 3.
  static int32_t RemoveEntry(const wchar_t* key, const wchar_t* dictionary = nullptr);

  // The n-th value node of the code (null when not found).
  int32_t GetNode(resbuf** node, int32_t code, int32_t n);
  int32_t GetInt(int32_t* out, int32_t n, int32_t code);    // 16-bit, sign-widened
  int32_t GetLong(int32_t* out, int32_t n, int32_t code);   // 32-bit
  int32_t GetFloat(float* out, int32_t n, int32_t code);    // the double narrowed
  int32_t GetReal(double* out, int32_t n, int32_t code);
  // The text cut to size characters (always terminated).
  int32_t GetString(wchar_t* out, int32_t n, int32_t code, size_t size);
  template <size_t N>
  int32_t GetString(wchar_t (&out)[N], int32_t n, int32_t code) {
    return GetString(out, n, code, N);
  }
  int32_t GetPoint(double* out, int32_t n, int32_t code);
  int32_t GetName(EntityName* out, int32_t n, int32_t code);
  // A new C-heap copy of the chunk (the caller frees it) and its length.
  int32_t GetBinary(void** out, int32_t* length, int32_t n, int32_t code);

  // The read chain (still the object's); with convert its group codes are
  // first rewritten into ADS types (strings 5005, points 5009, reals 5001,
  // 16-bit 5003, 32-bit 5010, binary 5014, names 5006).
  resbuf* TypedChain(int32_t convert);

 private:
  // The last node of the data list as the Add operations left it, so that
  // a record of thousands of values is built in one pass rather than by a
  // walk to the end for each value. It belongs to the list whose first node
  // is m_tailOf; a list put in place otherwise (or grown past it) is walked.
  resbuf* m_tail = nullptr;
  resbuf* m_tailOf = nullptr;
  // Puts item (a chain of one or more nodes; null: nothing) behind the last
  // node of the data list.
  void Append(resbuf* item);
};
