// The drawing as a whole: creating, reading and saving drawings for the host
// session (platform/dochost.h) and the AcDbDatabase object that carries each
// drawing's model.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "arx/dbmain.h"
#include "dbmodel.h"
#include "dxf.h"
#include "dbhost.h"
#include "platform/dochost.h"

AcDbDatabase::AcDbDatabase(bool, bool) {
  m_model = arv::db::create_new().release();
  m_model->api = this;
}

AcDbDatabase::~AcDbDatabase() {
  arv::db::host_forget(this);
  if (acdbHostApplicationServices()->workingDatabase() == this)
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete m_model;
}

void AcDbDatabase::arvAdopt(arv::db::Database* model) {
  if (!model || model == m_model) return;
  delete m_model;
  m_model = model;
  m_model->api = this;
}

namespace arv::db {

bool read_file(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  bytes = ss.str();
  return !in.bad();
}

// Writes through a temporary file beside the target, renamed over it at the
// end, so a failed save leaves the old file as it was.
bool write_file(const std::string& path, const std::string& bytes, std::wstring& error) {
  std::string tmp = path + ".arvtmp" + std::to_string(getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) { error = L"Cannot write the drawing file."; return false; }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) { std::remove(tmp.c_str()); error = L"Cannot write the drawing file."; return false; }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    error = L"Cannot write the drawing file.";
    return false;
  }
  return true;
}

}  // namespace arv::db

namespace arv {

AcDbDatabase* db_create_new() { return new AcDbDatabase(true, false); }

void db_destroy(AcDbDatabase* db) { delete db; }

AcDbDatabase* db_read_dxf(const std::string& native_path, std::wstring& error) {
  std::string bytes;
  if (!db::read_file(native_path, bytes)) {
    error = L"Cannot open the drawing file.";
    return nullptr;
  }
  auto model = db::parse_dxf(bytes, error);
  if (!model) return nullptr;
  AcDbDatabase* d = new AcDbDatabase(false, false);
  d->arvAdopt(model.release());
  db::host_header_load(d);
  return d;
}

bool db_write_dxf(AcDbDatabase* d, const std::string& native_path, std::wstring& error) {
  if (!d) { error = L"No drawing."; return false; }
  db::host_header_store(d);
  return db::write_file(native_path, db::write_dxf(*d->arvModel()), error);
}

}  // namespace arv

// --- the working drawing ---

namespace {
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
