// CZvDrawingData: named records of typed values in an Xrecord dictionary
// of the drawing's named-object dictionary. See zv_dict.h.
//
// The host's object interface is used (dictionaries and Xrecords opened by
// id and closed on every path). Values are built as result buffers in the
// kind of their group code, so a value added under a code of another kind
// is converted rather than misread.
#include "zv_dict.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "arx/dbmain.h"
#include "arx/dbobj.h"
#include "zv_values.h"

namespace {

const wchar_t kDefaultDictionary[] = L"MORVANE";

void copy_name(wchar_t* dst, const wchar_t* src) {
  std::wcsncpy(dst, src ? src : L"", ZV_DD_NAME_LEN - 1);
  dst[ZV_DD_NAME_LEN - 1] = 0;
}

// Binary chunks are ours on the C heap; after TypedChain they sit under
// 5014, which the host's release does not know, so they are freed here
// first and cleared.
void free_binaries(resbuf* chain) {
  for (resbuf* rb = chain; rb; rb = rb->rbnext)
    if ((rb->restype >= 310 && rb->restype <= 319) || rb->restype == RTVOID) {
      std::free(rb->resval.rbinary.buf);
      rb->resval.rbinary.buf = nullptr;
      rb->resval.rbinary.clen = 0;
    }
}

void release_chain(resbuf*& chain) {
  free_binaries(chain);
  zv_relrb(chain);
  chain = nullptr;
}

bool is_group_code(int code) { return code >= 1 && code <= 369; }

// A new item of the code holding a number, in the code's kind. Null when
// the code takes no number.
resbuf* number_item(int32_t code, double real, int64_t integer, bool is_real) {
  resbuf* rb = nullptr;
  switch (acdbValueKind(code)) {
    case kArvReal:
      if ((rb = acutNewRb(code))) rb->resval.rreal = is_real ? real : double(integer);
      break;
    case kArvShort:
      if ((rb = acutNewRb(code))) rb->resval.rint = static_cast<short>(is_real ? int64_t(real) : integer);
      break;
    case kArvLong:
      if ((rb = acutNewRb(code))) rb->resval.rlong = static_cast<int32_t>(is_real ? int64_t(real) : integer);
      break;
    case kArvInt64:
      if ((rb = acutNewRb(code))) rb->resval.mnInt64 = is_real ? int64_t(real) : integer;
      break;
    default:
      break;
  }
  return rb;
}

// The named-object dictionary of the working drawing, opened.
Acad::ErrorStatus open_nod(AcDbDictionary*& nod, AcDb::OpenMode mode) {
  nod = nullptr;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return Acad::eNoDatabase;
  return db->getNamedObjectsDictionary(nod, mode);
}

// Opens the entry of `name` in `owner` as a dictionary.
Acad::ErrorStatus open_dict(AcDbDictionary* owner, const wchar_t* name, AcDbDictionary*& dict,
                            AcDb::OpenMode mode) {
  dict = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = owner->getAt(name, id);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(dict, id, mode);
}

}  // namespace

CZvDrawingData::CZvDrawingData(const wchar_t* key, const wchar_t* dictionary) : m_read(nullptr), m_data(nullptr) {
  copy_name(m_dictionary, kDefaultDictionary);
  copy_name(m_key, key);
  if (dictionary) copy_name(m_dictionary, dictionary);
}

CZvDrawingData::CZvDrawingData() : CZvDrawingData(nullptr, nullptr) {}

void CZvDrawingData::Append(resbuf* item) {
  if (!item) return;
  if (!m_data) {
    m_data = item;
  } else {
    if (!m_tail || m_tailOf != m_data) m_tail = m_data;
    m_tail = zv_rb_last(m_tail);
    m_tail->rbnext = item;
  }
  m_tailOf = m_data;
  m_tail = zv_rb_last(item);
}

void CZvDrawingData::SetKey(const wchar_t* key) { copy_name(m_key, key); }
void CZvDrawingData::SetDictionary(const wchar_t* dictionary) { copy_name(m_dictionary, dictionary); }

int32_t CZvDrawingData::Reset(int32_t keep) {
  copy_name(m_dictionary, kDefaultDictionary);
  m_key[0] = 0;
  if (keep == 0) {
    release_chain(m_read);
    if (m_data && is_group_code(m_data->restype)) release_chain(m_data);
  }
  m_read = nullptr;
  m_data = nullptr;
  m_tail = m_tailOf = nullptr;
  return 0;
}

void CZvDrawingData::FreeData() {
  release_chain(m_data);
  release_chain(m_read);
  // A list made later may start where this one did: the tail is of no use.
  m_tail = m_tailOf = nullptr;
}

void CZvDrawingData::Free(int32_t mask, int32_t release) {
  if (mask & 1) {
    if (release) release_chain(m_read);
    m_read = nullptr;
  }
  if ((mask & 2) && release) {
    if (m_data && is_group_code(m_data->restype)) release_chain(m_data);
    m_data = nullptr;
    m_tail = m_tailOf = nullptr;
  }
}

resbuf* CZvDrawingData::SetDataList(resbuf* chain) {
  resbuf* old = m_data;
  m_data = chain;
  m_tail = m_tailOf = nullptr;
  return old;
}

int32_t CZvDrawingData::AddInt(int32_t value, int32_t code) {
  resbuf* rb = number_item(code, 0, value, false);
  Append(rb);
  return rb ? 0 : 1;
}

int32_t CZvDrawingData::AddLong(int32_t value, int32_t code) { return AddInt(value, code); }

int32_t CZvDrawingData::AddFloat(float value, int32_t code) { return AddReal(double(value), code); }

int32_t CZvDrawingData::AddReal(double value, int32_t code) {
  resbuf* rb = number_item(code, value, 0, true);
  Append(rb);
  return rb ? 0 : 1;
}

int32_t CZvDrawingData::AddBinary(const void* bytes, int32_t length, int32_t code) {
  if (!bytes || length < 1 || length > 32767 || acdbValueKind(code) != kArvBinary) return 1;
  resbuf* rb = acutNewRb(code);
  if (!rb) return 1;
  rb->resval.rbinary.buf = static_cast<char*>(std::malloc(size_t(length)));
  if (!rb->resval.rbinary.buf) {
    zv_relrb(rb);
    return 1;
  }
  std::memcpy(rb->resval.rbinary.buf, bytes, size_t(length));
  rb->resval.rbinary.clen = static_cast<short>(length);
  Append(rb);
  return 0;
}

int32_t CZvDrawingData::AddString(const wchar_t* value, int32_t code) {
  const AcdbValueKind k = acdbValueKind(code);
  if (k != kArvString && k != kArvHandle) return 1;
  resbuf* rb = acutNewRb(code);
  if (!rb) return 1;
  const wchar_t* v = value ? value : L"";
  rb->resval.rstring = static_cast<wchar_t*>(std::malloc((std::wcslen(v) + 1) * sizeof(wchar_t)));
  if (!rb->resval.rstring) {
    zv_relrb(rb);
    return 1;
  }
  std::wcscpy(rb->resval.rstring, v);
  Append(rb);
  return 0;
}

int32_t CZvDrawingData::AddPoint(const double* point, int32_t code) {
  if (!point || acdbValueKind(code) != kArvPoint) return 1;
  resbuf* rb = acutNewRb(code);
  if (!rb) return 1;
  for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = point[i];
  Append(rb);
  return 0;
}

int32_t CZvDrawingData::AddName(const EntityName& name, int32_t code) {
  if (acdbValueKind(code) != kArvName) return 1;
  resbuf* rb = acutNewRb(code);
  if (!rb) return 1;
  rb->resval.rlname[0] = name.w[0];
  rb->resval.rlname[1] = name.w[1];
  Append(rb);
  return 0;
}

int32_t CZvDrawingData::AppendChain(resbuf* chain) {
  Append(chain);
  return 0;
}

int32_t CZvDrawingData::AppendList(resbuf* chain, int32_t at_end, int32_t convert) {
  if (!chain) return 0;
  if (convert) {
    for (resbuf* rb = chain; rb; rb = rb->rbnext) {
      switch (rb->restype) {
        case RTREAL: rb->restype = 40; break;
        case RTPOINT: rb->restype = 20; rb->resval.rpoint[2] = 0.0; break;
        case RTSHORT: rb->restype = 70; break;
        case RTANG: rb->restype = 140; break;
        case RTSTR: rb->restype = 1; break;
        case RTENAME: rb->restype = 330; break;
        case RTORINT: rb->restype = 10; break;
        case RT3DPOINT: rb->restype = 210; break;
        case RTLONG: rb->restype = 90; break;
        case RTVOID: rb->restype = 310; break;
        default: break;
      }
    }
  }
  if (at_end || !m_data) {
    Append(chain);
  } else {
    zv_rb_last(chain)->rbnext = m_data;
    if (m_tailOf == m_data) m_tailOf = chain;  // the last node stays the last
    m_data = chain;
  }
  return 0;
}

int32_t CZvDrawingData::ReadChain(const wchar_t* key, resbuf** chain, const wchar_t* dictionary) {
  if (chain) *chain = nullptr;
  const wchar_t* dname = dictionary ? dictionary : kDefaultDictionary;
  AcDbDictionary* nod = nullptr;
  if (open_nod(nod, AcDb::kForRead) != Acad::eOk) return 1;
  AcDbDictionary* dict = nullptr;
  if (open_dict(nod, dname, dict, AcDb::kForRead) != Acad::eOk) {
    nod->close();
    return 2;
  }
  int32_t result = 3;
  AcDbObjectId id;
  if (key && *key && dict->getAt(key, id) == Acad::eOk) {
    AcDbXrecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) == Acad::eOk) {
      // The record's data is read whatever its reference-translation flag
      // says: the flag concerns copying between drawings, not reading.
      resbuf* data = nullptr;
      if (rec->rbChain(&data) == Acad::eOk) {
        result = 0;
        if (chain) *chain = data;
        else zv_relrb(data);
      }
      rec->close();
    }
  }
  dict->close();
  nod->close();
  return result;
}

int32_t CZvDrawingData::Read(const wchar_t* key) {
  if (key) copy_name(m_key, key);
  release_chain(m_read);
  return ReadChain(m_key, &m_read, m_dictionary);
}

int32_t CZvDrawingData::WriteChain(const wchar_t* key, const resbuf* chain, const wchar_t* dictionary) {
  const wchar_t* dname = dictionary ? dictionary : kDefaultDictionary;
  if (!chain || !key || !*key) return 3;  // nothing to store: the old record stays
  AcDbDictionary* nod = nullptr;
  if (open_nod(nod, AcDb::kForWrite) != Acad::eOk) return 1;
  AcDbDictionary* dict = nullptr;
  if (open_dict(nod, dname, dict, AcDb::kForWrite) != Acad::eOk) {
    AcDbDictionary* made = new AcDbDictionary();
    AcDbObjectId id;
    if (nod->setAt(dname, made, id) != Acad::eOk) {
      delete made;
      nod->close();
      return 2;
    }
    dict = made;  // resident now, owned by the named-object dictionary
  }
  int32_t result = 0;
  AcDbXrecord* rec = new AcDbXrecord();
  AcDbObjectId rid;
  if (rec->setFromRbChain(*chain) != Acad::eOk) {
    delete rec;
    result = 3;
  } else if (dict->setAt(key, rec, rid) != Acad::eOk) {
    delete rec;
    result = 3;
  } else {
    rec->close();
  }
  dict->close();
  nod->close();
  return result;
}

int32_t CZvDrawingData::Write(const wchar_t* key, const wchar_t* dictionary) {
  if (key) copy_name(m_key, key);
  if (dictionary) copy_name(m_dictionary, dictionary);
  if (!m_key[0] || !m_dictionary[0]) return -1;
  return WriteChain(m_key, m_data, m_dictionary);
}

int32_t CZvDrawingData::RemoveEntry(const wchar_t* key, const wchar_t* dictionary) {
  const wchar_t* dname = dictionary ? dictionary : kDefaultDictionary;
  AcDbDictionary* nod = nullptr;
  if (open_nod(nod, AcDb::kForRead) != Acad::eOk) return 1;
  AcDbDictionary* dict = nullptr;
  if (open_dict(nod, dname, dict, AcDb::kForWrite) != Acad::eOk) {
    nod->close();
    return 2;
  }
  int32_t result = 3;
  AcDbObjectId id;
  if (key && *key && dict->remove(key, id) == Acad::eOk) {
    result = 0;
    // The record has no owner any more: erase it so that no orphan stays.
    AcDbObject* obj = nullptr;
    if (!id.isNull() && acdbOpenObject(obj, id, AcDb::kForWrite) == Acad::eOk) {
      obj->erase();
      obj->close();
    }
  }
  dict->close();
  nod->close();
  return result;
}

int32_t CZvDrawingData::Remove(const wchar_t* key, const wchar_t* dictionary) {
  if (key) copy_name(m_key, key);
  if (dictionary) copy_name(m_dictionary, dictionary);
  if (!m_key[0] || !m_dictionary[0]) return -1;
  return RemoveEntry(m_key, m_dictionary);
}

int32_t CZvDrawingData::GetNode(resbuf** node, int32_t code, int32_t n) {
  if (node) *node = nullptr;
  if (n < 1) n = 1;
  if (!m_read) return -1;
  int32_t seen = 0;
  for (resbuf* rb = m_read; rb; rb = rb->rbnext) {
    if (rb->restype != code) continue;
    if (++seen == n) {
      if (node) *node = rb;
      return 0;
    }
  }
  return seen == 0 ? -1 : 1;
}

namespace {

// The item's number as a double or integer, by its kind; false for an item
// that holds no number.
bool item_number(const resbuf* rb, double* real, int64_t* integer) {
  switch (acdbValueKind(rb->restype)) {
    case kArvReal: *real = rb->resval.rreal; *integer = int64_t(rb->resval.rreal); return true;
    case kArvShort: *integer = rb->resval.rint; *real = double(*integer); return true;
    case kArvLong: *integer = rb->resval.rlong; *real = double(*integer); return true;
    case kArvInt64: *integer = rb->resval.mnInt64; *real = double(*integer); return true;
    default: return false;
  }
}

// The number of the n-th item with the code: 0, else GetNode's code, or -1
// for an item that holds no number.
int32_t node_number(CZvDrawingData& data, int32_t n, int32_t code, double* real, int64_t* integer) {
  resbuf* rb = nullptr;
  int32_t r = data.GetNode(&rb, code, n);
  if (r != 0) return r;
  return item_number(rb, real, integer) ? 0 : -1;
}

}  // namespace

int32_t CZvDrawingData::GetInt(int32_t* out, int32_t n, int32_t code) {
  double d;
  int64_t i;
  int32_t r = node_number(*this, n, code, &d, &i);
  if (r == 0 && out) *out = static_cast<int16_t>(i);
  return r;
}

int32_t CZvDrawingData::GetLong(int32_t* out, int32_t n, int32_t code) {
  double d;
  int64_t i;
  int32_t r = node_number(*this, n, code, &d, &i);
  if (r == 0 && out) *out = static_cast<int32_t>(i);
  return r;
}

int32_t CZvDrawingData::GetReal(double* out, int32_t n, int32_t code) {
  double d;
  int64_t i;
  int32_t r = node_number(*this, n, code, &d, &i);
  if (r == 0 && out) *out = d;
  return r;
}

int32_t CZvDrawingData::GetFloat(float* out, int32_t n, int32_t code) {
  double d = 0;
  int32_t r = GetReal(&d, n, code);
  if (r == 0 && out) *out = static_cast<float>(d);
  return r;
}

int32_t CZvDrawingData::GetString(wchar_t* out, int32_t n, int32_t code, size_t size) {
  resbuf* rb = nullptr;
  int32_t r = GetNode(&rb, code, n);
  if (r != 0) return r;
  const AcdbValueKind k = acdbValueKind(rb->restype);
  if (k != kArvString && k != kArvHandle) return -1;
  if (out && size > 0) {
    std::wcsncpy(out, rb->resval.rstring ? rb->resval.rstring : L"", size - 1);
    out[size - 1] = 0;
  }
  return 0;
}

int32_t CZvDrawingData::GetPoint(double* out, int32_t n, int32_t code) {
  resbuf* rb = nullptr;
  int32_t r = GetNode(&rb, code, n);
  if (r != 0) return r;
  if (acdbValueKind(rb->restype) != kArvPoint) return -1;
  if (out)
    for (int i = 0; i < 3; ++i) out[i] = rb->resval.rpoint[i];
  return 0;
}

int32_t CZvDrawingData::GetName(EntityName* out, int32_t n, int32_t code) {
  resbuf* rb = nullptr;
  int32_t r = GetNode(&rb, code, n);
  if (r != 0) return r;
  if (acdbValueKind(rb->restype) != kArvName) return -1;
  if (out) {
    out->w[0] = rb->resval.rlname[0];
    out->w[1] = rb->resval.rlname[1];
  }
  return 0;
}

int32_t CZvDrawingData::GetBinary(void** out, int32_t* length, int32_t n, int32_t code) {
  resbuf* rb = nullptr;
  int32_t r = GetNode(&rb, code, n);
  if (r != 0) return r;
  if (!((rb->restype >= 310 && rb->restype <= 319) || rb->restype == RTVOID)) return -1;
  const int32_t len = rb->resval.rbinary.clen > 0 ? rb->resval.rbinary.clen : 0;
  if (out) {
    *out = std::malloc(len > 0 ? size_t(len) : 1);
    if (!*out) return -1;
    if (len > 0) std::memcpy(*out, rb->resval.rbinary.buf, size_t(len));
  }
  if (length) *length = len;
  return 0;
}

resbuf* CZvDrawingData::TypedChain(int32_t convert) {
  if (convert) {
    for (resbuf* rb = m_read; rb; rb = rb->rbnext) {
      const int c = rb->restype;
      if ((c >= 1 && c <= 9) || c == 102 || (c >= 300 && c <= 309) || (c >= 320 && c <= 329)) rb->restype = RTSTR;
      else if ((c >= 10 && c <= 17) || (c >= 210 && c <= 219)) rb->restype = RT3DPOINT;
      else if ((c >= 38 && c <= 59) || (c >= 140 && c <= 149)) rb->restype = RTREAL;
      else if ((c >= 60 && c <= 79) || (c >= 170 && c <= 179) || (c >= 270 && c <= 289)) rb->restype = RTSHORT;
      else if (c >= 90 && c <= 99) rb->restype = RTLONG;
      else if (c >= 310 && c <= 319) rb->restype = RTVOID;
      else if (c >= 330 && c <= 369) rb->restype = RTENAME;
    }
  }
  return m_read;
}
