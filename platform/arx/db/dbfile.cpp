// The drawing as a whole: creating, reading and saving drawings for the host
// session (platform/dochost.h) and the AcDbDatabase object that carries each
// drawing's model.
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "arx/dbmain.h"
#include "dbmodel.h"
#include "dxf.h"
#include "dbhost.h"
#include "platform/codec.h"
#include "platform/dochost.h"
#include "platform/runcheck.h"

// Both flags are ignored: every database starts on a fresh model from create_new, and the model's
// api field points back here so the model can reach its wrapper.
AcDbDatabase::AcDbDatabase(bool, bool) {
  m_model = arv::db::create_new().release();
  m_model->api = this;
}

// The host's per-drawing state is dropped first, and the working-drawing pointer is cleared when
// it names this database, so workingDatabase never hands out a deleted object.
AcDbDatabase::~AcDbDatabase() {
  arv::db::host_forget(this);
  if (acdbHostApplicationServices()->workingDatabase() == this)
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete m_model;
}

void AcDbDatabase::arvAdopt(arv::db::Database* model) {
  // Ownership of model passes to this database. Null is ignored, and so is the current model,
  // because deleting it would free the model being adopted.
  if (!model || model == m_model) return;
  delete m_model;
  m_model = model;
  m_model->api = this;
}

namespace arv::db {

bool read_file(const std::string& path, std::string& bytes) {
  // Read at once into a buffer of the file's size (no stream copies).
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  // The stream was opened with ate, so it sits at the end and tellg gives the file's size.
  std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0);
  bytes.resize(static_cast<size_t>(size));
  in.read(bytes.data(), size);
  // A short read reports failure even though bytes was already resized.
  return in.gcount() == size;
}

bool save_dxf(const Database& db, const std::string& path, std::wstring& error) {
  // Through a temporary file beside the target, renamed over it at the end.
  std::string tmp = path + ".arvtmp" + std::to_string(getpid());
  auto fail = [&](int err) {
    error = L"Cannot write the drawing file " + utf8_decode(path) + L": " + file_error_reason(err);
    return false;
  };
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return fail(errno);
  // Cleared so that a failure which sets no errno is reported as EIO below.
  errno = 0;
  bool ok = write_dxf(db, f);
  // The file is closed even when writing failed, and a failing close (the final flush) fails the
  // save too.
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno ? errno : EIO;
    std::remove(tmp.c_str());
    return fail(err);
  }
  return true;
}

}  // namespace arv::db

namespace arv {

AcDbDatabase* db_create_new() { return new AcDbDatabase(true, false); }

void db_destroy(AcDbDatabase* db) { delete db; }

AcDbDatabase* db_read_dxf(const std::string& native_path, std::wstring& error) {
  std::FILE* f = std::fopen(native_path.c_str(), "rb");
  if (!f) {
    error = L"Cannot open the drawing file " + utf8_decode(native_path) + L": " + file_error_reason(errno);
    return nullptr;
  }
  auto model = db::parse_dxf(f, error);
  std::fclose(f);
  if (!model) {
    error = L"Cannot read the drawing file " + utf8_decode(native_path) + L": " + error;
    return nullptr;
  }
  // The model is adopted before the header load, because host_header_load reads the header through
  // d's model.
  AcDbDatabase* d = new AcDbDatabase(false, false);
  d->arvAdopt(model.release());
  db::host_header_load(d);
  return d;
}

bool db_write_dxf(AcDbDatabase* d, const std::string& native_path, std::wstring& error) {
  if (!d) { error = L"No drawing."; return false; }
  // The session's per-drawing variables are copied into the model's header first, so the file
  // carries them.
  db::host_header_store(d);
  return db::save_dxf(*d->arvModel(), native_path, error);
}

}  // namespace arv

// --- the working drawing ---

namespace {
// When non-null, this overrides the session's current database as the working drawing.
AcDbDatabase* g_working = nullptr;
}

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const {
  if (g_working) return g_working;
  return arv::current_database();
}

void AcDbHostApplicationServices::setWorkingDatabase(AcDbDatabase* db) { g_working = db; }

AcDbHostApplicationServices* acdbHostApplicationServices() {
  static AcDbHostApplicationServices services;
  return &services;
}

AcDbDatabase* acdbCurDwg() { return acdbHostApplicationServices()->workingDatabase(); }

namespace arv::db {
Database* working() {
  AcDbDatabase* d = acdbCurDwg();
  return d ? d->arvModel() : nullptr;
}
}  // namespace arv::db
