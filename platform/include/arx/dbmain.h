// The host's object interface to the drawing database, as far as the
// toolkit and the modules use it: the database with its file read and block
// insertion, block table records with their iterators, block references,
// attributes and attribute definitions, text styles, dictionaries, Xrecords
// and layouts, with acdbOpenObject and the name/id conversions.
//
// The objects are a thin view over the database's group-list model: an
// object opened for reading or writing holds its record's id, reads its
// values from the record's groups and writes them straight back. A new
// object (new AcDbBlockReference ...) keeps its own groups until it is
// appended to a block table record or dictionary; from then on the database
// owns the data, and close() (never delete) ends the caller's use of it.
#pragma once
#include <cstdint>
#include <string>

#include "arx/adsdef.h"
#include "arx/gegeom.h"

namespace arv::db { struct Database; struct Record; }

namespace Acad {
enum ErrorStatus {
  eOk = 0,
  eNotApplicable = 3,
  eInvalidInput = 5,
  eNotImplemented = 8,
  eNullObjectId = 9,
  eKeyNotFound = 22,
  eDuplicateKey = 23,
  eInvalidKey = 25,
  eWasErased = 33,
  eNotOpenForWrite = 39,
  eFileNotFound = 60,
  eFilerError = 62,
  eNotInDatabase = 94,
  eNoDatabase = 97,
  eWrongObjectType = 101,
  eAlreadyInDb = 114,
  eInvalidDxfCode = 128,
  eBadDxfSequence = 156,
  eNullObjectPointer = 160,
};
}  // namespace Acad

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };
}

// How a drawing file is opened; the stand-in reads the whole file at once,
// so the sharing modes only document the caller's intent.
enum AcDbOpenMode_Sharing { _SH_DENYNO = 0x40 };
namespace AcDbDatabaseOpen {}
constexpr int kForReadAndReadShare = 1;
constexpr int kForReadAndWriteNoShare = 2;
constexpr int kForReadAndAllShare = 3;

class AcDbDatabase;

// A database object's identity: the database and the record's handle.
// Null when default-made.
class AcDbObjectId {
 public:
  AcDbObjectId() = default;
  static const AcDbObjectId kNull;
  bool isNull() const { return m_db == nullptr; }
  void setNull() { m_db = nullptr; m_handle = 0; }
  bool operator==(const AcDbObjectId& o) const { return m_db == o.m_db && m_handle == o.m_handle; }
  bool operator!=(const AcDbObjectId& o) const { return !(*this == o); }
  bool operator<(const AcDbObjectId& o) const { return m_handle < o.m_handle; }
  // The database the object lives in, or null.
  AcDbDatabase* database() const;
  // The object is erased (or gone).
  bool isErased() const;
  // Internal: the database model and the record's handle.
  arv::db::Database* arvModel() const { return m_db; }
  uint64_t arvHandle() const { return m_handle; }
  static AcDbObjectId arvMake(arv::db::Database* db, uint64_t handle) {
    AcDbObjectId id; id.m_db = handle ? db : nullptr; id.m_handle = handle; return id;
  }

 private:
  arv::db::Database* m_db = nullptr;
  uint64_t m_handle = 0;
};

// ads_name <-> object id.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);
Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id);

// A drawing. Made with buildDefaultDrawing true it holds the standard
// tables and spaces; made with false it is empty until readDwgFile fills it
// (until then it holds a default drawing all the same, so it is never
// unusable).
class AcDbBlockTable;
class AcDbTextStyleTable;
class AcDbDictionary;
class AcDbLayoutManager;
class AcDbPlotSettingsValidator;
class AcDbDatabase {
 public:
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  virtual ~AcDbDatabase();
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;

  // Reads a drawing file. The stand-in reads DXF: a name ending in ".dwg"
  // is looked for as ".dxf" too (same folder, case-blind). eFileNotFound,
  // eFilerError (malformed file; the database keeps what it held).
  Acad::ErrorStatus readDwgFile(const ACHAR* fileName, int shareMode = kForReadAndReadShare,
                                bool allowCPConversion = false, const wchar_t* password = nullptr);
  // Saves as DXF. eFilerError when the file cannot be written.
  Acad::ErrorStatus saveAs(const ACHAR* fileName);
  // Inserts the whole drawing `source` as a block definition named
  // `blockName` (its model space entities, with the tables, blocks and
  // styles they use that this drawing lacks). An existing block of that name
  // is redefined. eInvalidInput for a null source or empty name.
  Acad::ErrorStatus insert(AcDbObjectId& blockId, const ACHAR* blockName, AcDbDatabase* source,
                           bool preserveSourceDatabase = true);

  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
  AcDbObjectId textstyle() const;
  AcDbObjectId clayer() const;

  // Internal: the group-list model behind this drawing (never null).
  arv::db::Database* arvModel() const { return m_model; }
  // Internal: replaces the model (the old one is destroyed).
  void arvAdopt(arv::db::Database* model);
  // Internal: why the last readDwgFile answered eFilerError (the reader's
  // message, naming the line); empty after a read that succeeded.
  const std::wstring& arvReadError() const { return m_readError; }

 private:
  arv::db::Database* m_model = nullptr;
  std::wstring m_readError;
};

// The working database: the current document's drawing.
AcDbDatabase* acdbCurDwg();
class AcDbHostApplicationServices {
 public:
  // The drawing that database calls work on: the one set here, else the
  // current document's.
  AcDbDatabase* workingDatabase() const;
  // Sets the working drawing; null goes back to the current document's.
  void setWorkingDatabase(AcDbDatabase* db);
  // The layout manager (an AcApLayoutManager) and the plot-settings
  // validator (arx/dblayout.h).
  AcDbLayoutManager* layoutManager() const;
  AcDbPlotSettingsValidator* plotSettingsValidator() const;
};
AcDbHostApplicationServices* acdbHostApplicationServices();

#include "arx/dbobj.h"
