// The in-memory registry behind the Reg*W calls, and its text file.
//
// Keys form one tree per hive. Handles hold a shared pointer to their key and
// are registered in a table, so a stale or foreign handle is told apart from a
// live one, and a handle whose key was deleted (or whose registry was
// replaced by a load) answers ERROR_KEY_DELETED instead of touching freed
// memory. One lock guards everything: the modules may call from any thread.
#include "win32/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

#include "platform/codec.h"
#include "win32/systime.h"

namespace {

struct Value {
  std::wstring name;               // as first set
  DWORD type = REG_NONE;
  std::wstring text;               // string types: the characters without the terminator (MULTI_SZ:
                                   // each string with its NUL, not the empty one that ends the list)
  std::vector<unsigned char> bytes;  // every other type
};

struct Key {
  std::wstring name;  // as created
  int depth = 0;      // 0 for a hive root
  bool deleted = false;
  bool isVolatile = false;
  std::vector<std::shared_ptr<Key>> subkeys;  // kept sorted case-blind
  std::vector<Value> values;                  // in the order first set
  FILETIME written{};
};

std::shared_ptr<Key> makeKey(const std::wstring& name) {
  auto k = std::make_shared<Key>();
  k->name = name;
  return k;
}

struct Handle {
  std::shared_ptr<Key> key;
  REGSAM access;
};

struct Hive {
  HKEY handle;
  const wchar_t* name;
  const wchar_t* shortName;
};

const Hive kHives[] = {
    {HKEY_CLASSES_ROOT, L"HKEY_CLASSES_ROOT", L"HKCR"},
    {HKEY_CURRENT_USER, L"HKEY_CURRENT_USER", L"HKCU"},
    {HKEY_LOCAL_MACHINE, L"HKEY_LOCAL_MACHINE", L"HKLM"},
    {HKEY_USERS, L"HKEY_USERS", L"HKU"},
};
constexpr size_t kHiveCount = sizeof kHives / sizeof kHives[0];
constexpr size_t kMaxKeyName = 255;
// Keys nest at most this many levels below their hive, as on Windows; the
// tree is walked recursively, so a file cannot make it deeper either.
constexpr int kMaxKeyDepth = 512;

struct Registry {
  std::mutex lock;
  std::shared_ptr<Key> roots[kHiveCount];
  std::set<Handle*> handles;
  Registry() {
    for (size_t i = 0; i < kHiveCount; ++i) roots[i] = makeKey(kHives[i].name);
  }
};

Registry& reg() {
  static Registry r;
  return r;
}

bool isString(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

bool sameName(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && arv::compare_nocase(a.c_str(), b.c_str()) == 0;
}

// Subkeys sort as the registry lists them: by the upper-cased names.
bool keyOrder(const std::shared_ptr<Key>& a, const std::shared_ptr<Key>& b) {
  const std::wstring &x = a->name, &y = b->name;
  size_t n = std::min(x.size(), y.size());
  for (size_t i = 0; i < n; ++i) {
    wchar_t p = arv::fold_upper(x[i]), q = arv::fold_upper(y[i]);
    if (p != q) return p < q;
  }
  return x.size() < y.size();
}

// Keys are stamped from the platform clock, so a fixed clock fixes them too.
FILETIME nowFileTime() {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  return ft;
}

std::shared_ptr<Key> findSub(const Key& k, const std::wstring& name) {
  for (const auto& s : k.subkeys)
    if (sameName(s->name, name)) return s;
  return nullptr;
}

Value* findValue(Key& k, const wchar_t* name) {
  std::wstring n = name ? name : L"";
  for (Value& v : k.values)
    if (sameName(v.name, n)) return &v;
  return nullptr;
}

std::vector<std::wstring> splitPath(const wchar_t* path) {
  std::vector<std::wstring> parts;
  if (!path) return parts;
  std::wstring cur;
  for (const wchar_t* p = path;; ++p) {
    if (*p == L'\\' || *p == 0) {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
      if (*p == 0) break;
    } else {
      cur += *p;
    }
  }
  return parts;
}

// The key of a handle, or an error: the caller holds the lock.
LONG resolve(HKEY h, std::shared_ptr<Key>& key, REGSAM& access) {
  Registry& r = reg();
  for (size_t i = 0; i < kHiveCount; ++i) {
    if (h == kHives[i].handle) {
      key = r.roots[i];
      access = KEY_ALL_ACCESS;
      return ERROR_SUCCESS;
    }
  }
  Handle* handle = reinterpret_cast<Handle*>(h);
  if (!h || !r.handles.count(handle)) return ERROR_INVALID_HANDLE;
  if (handle->key->deleted) return ERROR_KEY_DELETED;
  key = handle->key;
  access = handle->access;
  return ERROR_SUCCESS;
}

// The key of a handle that was opened with the right it needs: the caller
// holds the lock.
LONG resolveFor(HKEY h, REGSAM need, std::shared_ptr<Key>& key) {
  REGSAM access;
  LONG rc = resolve(h, key, access);
  if (rc != ERROR_SUCCESS) return rc;
  if (!(access & need)) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

// Hands out an enumerated name: the characters with the terminator, the
// length without it. The caller checked that it fits.
void putName(const std::wstring& s, LPWSTR name, LPDWORD nameLen) {
  std::wmemcpy(name, s.c_str(), s.size() + 1);
  *nameLen = static_cast<DWORD>(s.size());
}

// Keys carry no class: an asked-for class comes back empty.
void noClass(LPWSTR keyClass, LPDWORD classLen) {
  if (keyClass && classLen && *classLen) keyClass[0] = 0;
  if (classLen) *classLen = 0;
}

HKEY newHandle(const std::shared_ptr<Key>& key, REGSAM access) {
  Handle* h = new Handle{key, access};
  reg().handles.insert(h);
  return reinterpret_cast<HKEY>(h);
}

void markDeleted(Key& k) {
  k.deleted = true;
  for (auto& s : k.subkeys) markDeleted(*s);
}

// Windows counts two bytes per character of string data (see the header).
constexpr DWORD kCharBytes = 2;

// The size in bytes of a value's data, as reported.
DWORD dataSize(const Value& v) {
  if (isString(v.type)) return static_cast<DWORD>((v.text.size() + 1) * kCharBytes);
  return static_cast<DWORD>(v.bytes.size());
}

// Hands out a value's type and data as RegQueryValueExW does.
LONG copyValue(const Value& v, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  if (type) *type = v.type;
  DWORD need = dataSize(v);
  if (!data) {
    if (size) *size = need;
    return ERROR_SUCCESS;
  }
  if (isString(v.type)) {
    size_t room = *size / kCharBytes;
    if (v.text.size() > room) {
      *size = need;
      return ERROR_MORE_DATA;
    }
    wchar_t* out = reinterpret_cast<wchar_t*>(data);
    std::wmemcpy(out, v.text.data(), v.text.size());
    if (v.text.size() < room) out[v.text.size()] = 0;
    *size = static_cast<DWORD>(std::min(v.text.size() + 1, room) * kCharBytes);
    return ERROR_SUCCESS;
  }
  if (need > *size) {
    *size = need;
    return ERROR_MORE_DATA;
  }
  if (need) std::memcpy(data, v.bytes.data(), need);
  *size = need;
  return ERROR_SUCCESS;
}

// Finds (or with create makes) the key at path below base. Lock held.
LONG walk(const std::shared_ptr<Key>& base, const wchar_t* path, bool create, bool makeVolatile,
          std::shared_ptr<Key>& out, bool& created) {
  created = false;
  std::shared_ptr<Key> cur = base;
  for (const std::wstring& part : splitPath(path)) {
    if (part.size() > kMaxKeyName) return ERROR_INVALID_PARAMETER;
    std::shared_ptr<Key> next = findSub(*cur, part);
    if (!next) {
      if (!create) return ERROR_FILE_NOT_FOUND;
      if (cur->depth >= kMaxKeyDepth) return ERROR_INVALID_PARAMETER;
      next = makeKey(part);
      next->depth = cur->depth + 1;
      next->isVolatile = makeVolatile || cur->isVolatile;
      next->written = nowFileTime();
      auto at = std::upper_bound(cur->subkeys.begin(), cur->subkeys.end(), next, keyOrder);
      cur->subkeys.insert(at, next);
      created = true;
    }
    cur = next;
  }
  out = cur;
  return ERROR_SUCCESS;
}

// --- the text file ---

std::wstring hexDigits(uint64_t v, int n) {
  std::wstring s(n, L'0');
  for (int i = n - 1; i >= 0; --i, v >>= 4) s[i] = L"0123456789abcdef"[v & 15];
  return s;
}

std::wstring quote(const std::wstring& s) {
  std::wstring out = L"\"";
  for (wchar_t c : s) {
    switch (c) {
      case L'\\': out += L"\\\\"; break;
      case L'"': out += L"\\\""; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      case L'\t': out += L"\\t"; break;
      default:
        if (static_cast<uint32_t>(c) < 0x20 || c == 0x7F) {
          out += L"\\x" + hexDigits(static_cast<uint32_t>(c), 4);
        } else {
          out += c;
        }
    }
  }
  return out + L"\"";
}


void writeKey(std::wstring& out, const Key& k, const std::wstring& path) {
  if (k.isVolatile) return;
  if (path.find(L'\\') != std::wstring::npos) {  // hive roots have no header of their own
    out += L"[" + path + L"]\n";
    for (const Value& v : k.values) {
      out += v.name.empty() ? L"@" : quote(v.name);
      out += L"=";
      switch (v.type) {
        case REG_SZ: out += quote(v.text); break;
        case REG_EXPAND_SZ: out += L"expand:" + quote(v.text); break;
        case REG_MULTI_SZ: {
          out += L"multi:";
          size_t start = 0;
          bool first = true;
          // every string, empty ones too (one read from the file may hold
          // an empty string before others)
          while (start < v.text.size()) {
            size_t end = v.text.find(L'\0', start);
            if (end == std::wstring::npos) end = v.text.size();
            if (!first) out += L",";
            out += quote(v.text.substr(start, end - start));
            first = false;
            start = end + 1;
          }
          break;
        }
        case REG_DWORD:
          if (v.bytes.size() == 4) {
            uint32_t d;
            std::memcpy(&d, v.bytes.data(), 4);
            out += L"dword:" + hexDigits(d, 8);
            break;
          }
          [[fallthrough]];
        case REG_QWORD:
          if (v.type == REG_QWORD && v.bytes.size() == 8) {
            uint64_t q;
            std::memcpy(&q, v.bytes.data(), 8);
            out += L"qword:" + hexDigits(q, 16);
            break;
          }
          [[fallthrough]];
        default: {
          out += v.type == REG_BINARY ? L"hex:" : L"hex(" + std::to_wstring(v.type) + L"):";
          for (size_t i = 0; i < v.bytes.size(); ++i) {
            if (i) out += L",";
            out += hexDigits(v.bytes[i], 2);
          }
        }
      }
      out += L"\n";
    }
    out += L"\n";
  }
  for (const auto& s : k.subkeys) writeKey(out, *s, path + L"\\" + s->name);
}

// A reader of one value line.
struct LineReader {
  const std::wstring& s;
  size_t i = 0;
  bool quoted(std::wstring& out) {
    if (i >= s.size() || s[i] != L'"') return false;
    ++i;
    out.clear();
    while (i < s.size() && s[i] != L'"') {
      wchar_t c = s[i++];
      if (c != L'\\') {
        out += c;
        continue;
      }
      if (i >= s.size()) return false;
      wchar_t e = s[i++];
      switch (e) {
        case L'\\': out += L'\\'; break;
        case L'"': out += L'"'; break;
        case L'n': out += L'\n'; break;
        case L'r': out += L'\r'; break;
        case L't': out += L'\t'; break;
        case L'x': {
          uint64_t v;
          if (!hex(4, v)) return false;
          out += static_cast<wchar_t>(v);
          break;
        }
        default: return false;
      }
    }
    if (i >= s.size()) return false;
    ++i;
    return true;
  }
  bool literal(const wchar_t* word) {
    size_t n = std::wcslen(word);
    if (s.compare(i, n, word) != 0) return false;
    i += n;
    return true;
  }
  bool hex(int n, uint64_t& v) {
    v = 0;
    for (int k = 0; k < n; ++k, ++i) {
      if (i >= s.size()) return false;
      wchar_t c = s[i];
      int d = (c >= L'0' && c <= L'9') ? c - L'0' : (c >= L'a' && c <= L'f') ? c - L'a' + 10
              : (c >= L'A' && c <= L'F') ? c - L'A' + 10 : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    return true;
  }
  bool end() {
    while (i < s.size() && (s[i] == L' ' || s[i] == L'\t')) ++i;
    return i == s.size();
  }
};

// Parses one value line into v; false when malformed.
bool parseValue(const std::wstring& line, Value& v) {
  LineReader r{line};
  if (r.literal(L"@")) v.name.clear();
  else if (!r.quoted(v.name)) return false;
  if (!r.literal(L"=")) return false;
  if (r.literal(L"dword:")) {
    uint64_t d;
    if (!r.hex(8, d)) return false;
    uint32_t d32 = static_cast<uint32_t>(d);
    v.type = REG_DWORD;
    v.bytes.resize(4);
    std::memcpy(v.bytes.data(), &d32, 4);
  } else if (r.literal(L"qword:")) {
    uint64_t q;
    if (!r.hex(16, q)) return false;
    v.type = REG_QWORD;
    v.bytes.resize(8);
    std::memcpy(v.bytes.data(), &q, 8);
  } else if (r.literal(L"expand:")) {
    v.type = REG_EXPAND_SZ;
    if (!r.quoted(v.text)) return false;
  } else if (r.literal(L"multi:")) {
    v.type = REG_MULTI_SZ;
    std::wstring part;
    while (r.quoted(part)) {
      v.text += part;
      v.text += L'\0';
      if (!r.literal(L",")) break;
    }
  } else if (r.literal(L"hex")) {
    v.type = REG_BINARY;
    if (r.literal(L"(")) {
      uint64_t t = 0;
      size_t start = r.i;
      while (r.i < line.size() && line[r.i] >= L'0' && line[r.i] <= L'9') t = t * 10 + (line[r.i++] - L'0');
      if (r.i == start || !r.literal(L")")) return false;
      v.type = static_cast<DWORD>(t);
      if (isString(v.type)) return false;  // strings are written as texts
    }
    if (!r.literal(L":")) return false;
    while (!r.end()) {
      uint64_t b;
      if (!r.hex(2, b)) return false;
      v.bytes.push_back(static_cast<unsigned char>(b));
      if (!r.literal(L",")) break;
    }
  } else {
    v.type = REG_SZ;
    if (!r.quoted(v.text)) return false;
  }
  return r.end();
}

// Opens the key at subKey below key, and with create makes it when missing.
LONG openKey(HKEY key, LPCWSTR subKey, bool create, DWORD options, REGSAM access, PHKEY result,
             LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::mutex> g(reg().lock);
  std::shared_ptr<Key> base, found;
  REGSAM baseAccess;
  LONG rc = resolve(key, base, baseAccess);
  if (rc != ERROR_SUCCESS) return rc;
  bool created = false;
  // Only making a key needs the right to make subkeys.
  rc = walk(base, subKey, false, false, found, created);
  if (create && rc == ERROR_FILE_NOT_FOUND) {
    if (!(baseAccess & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    rc = walk(base, subKey, true, (options & REG_OPTION_VOLATILE) != 0, found, created);
  }
  if (rc != ERROR_SUCCESS) return rc;
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = newHandle(found, access);
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result) {
  return openKey(key, subKey, false, 0, access, result, nullptr);
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD options, REGSAM access,
                     LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
  return openKey(key, subKey, true, options, access, result, disposition);
}

LONG RegCloseKey(HKEY key) {
  for (const Hive& h : kHives)
    if (key == h.handle) return ERROR_SUCCESS;
  Registry& r = reg();
  std::lock_guard<std::mutex> g(r.lock);
  Handle* handle = reinterpret_cast<Handle*>(key);
  if (!key || !r.handles.erase(handle)) return ERROR_INVALID_HANDLE;
  delete handle;
  return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  std::lock_guard<std::mutex> g(reg().lock);
  std::shared_ptr<Key> k;
  LONG rc = resolveFor(key, KEY_QUERY_VALUE, k);
  if (rc != ERROR_SUCCESS) return rc;
  Value* v = findValue(*k, name);
  if (!v) return ERROR_FILE_NOT_FOUND;
  return copyValue(*v, type, data, size);
}

LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> g(reg().lock);
  std::shared_ptr<Key> k;
  LONG rc = resolveFor(key, KEY_SET_VALUE, k);
  if (rc != ERROR_SUCCESS) return rc;
  Value nv;
  nv.name = name ? name : L"";
  nv.type = type;
  if (isString(type)) {
    // Read up to the terminator (the list's empty string for MULTI_SZ)
    // within size / 2 characters, never further.
    const wchar_t* s = reinterpret_cast<const wchar_t*>(data);
    size_t n = size / kCharBytes;
    size_t len = 0;
    if (type == REG_MULTI_SZ) {
      while (len < n && !(s[len] == 0 && (len == 0 || s[len - 1] == 0))) ++len;
      nv.text.assign(s, len);  // each string with its NUL
      if (!nv.text.empty() && nv.text.back() != 0) nv.text += L'\0';
    } else {
      while (len < n && s[len]) ++len;
      nv.text.assign(s, len);
    }
  } else if (size) {
    nv.bytes.assign(data, data + size);
  }
  if (Value* v = findValue(*k, name)) {
    nv.name = v->name;  // the first spelling stays
    *v = std::move(nv);
  } else {
    k->values.push_back(std::move(nv));
  }
  k->written = nowFileTime();
  return ERROR_SUCCESS;
}

LONG RegDeleteValueW(HKEY key, LPCWSTR name) {
  std::lock_guard<std::mutex> g(reg().lock);
  std::shared_ptr<Key> k;
  LONG rc = resolveFor(key, KEY_SET_VALUE, k);
  if (rc != ERROR_SUCCESS) return rc;
  Value* v = findValue(*k, name);
  if (!v) return ERROR_FILE_NOT_FOUND;
  k->values.erase(k->values.begin() + (v - k->values.data()));
  k->written = nowFileTime();
  return ERROR_SUCCESS;
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;
  Registry& r = reg();
  std::lock_guard<std::mutex> g(r.lock);
  std::shared_ptr<Key> base, target;
  REGSAM access;
  LONG rc = resolve(key, base, access);
  if (rc != ERROR_SUCCESS) return rc;
  bool created;
  rc = walk(base, subKey, false, false, target, created);
  if (rc != ERROR_SUCCESS) return rc;
  if (target == base || !target->subkeys.empty()) return ERROR_ACCESS_DENIED;
  // the parent is the key one level above the target
  std::vector<std::wstring> parts = splitPath(subKey);
  std::shared_ptr<Key> parent = base;
  for (size_t i = 0; i + 1 < parts.size(); ++i) parent = findSub(*parent, parts[i]);
  auto& subs = parent->subkeys;
  subs.erase(std::remove(subs.begin(), subs.end(), target), subs.end());
  markDeleted(*target);
  return ERROR_SUCCESS;
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLen, LPDWORD, LPWSTR keyClass,
                   LPDWORD classLen, LPFILETIME lastWrite) {
  if (!name || !nameLen) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> g(reg().lock);
  std::shared_ptr<Key> k;
  LONG rc = resolveFor(key, KEY_ENUMERATE_SUB_KEYS, k);
  if (rc != ERROR_SUCCESS) return rc;
  if (index >= k->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  const Key& s = *k->subkeys[index];
  if (s.name.size() + 1 > *nameLen) return ERROR_MORE_DATA;
  putName(s.name, name, nameLen);
  noClass(keyClass, classLen);
  if (lastWrite) *lastWrite = s.written;
  return ERROR_SUCCESS;
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLen, LPDWORD, LPDWORD type,
                   LPBYTE data, LPDWORD dataLen) {
  if (!name || !nameLen) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> g(reg().lock);
  std::shared_ptr<Key> k;
  LONG rc = resolveFor(key, KEY_QUERY_VALUE, k);
  if (rc != ERROR_SUCCESS) return rc;
  if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
  const Value& v = k->values[index];
  if (v.name.size() + 1 > *nameLen) return ERROR_MORE_DATA;
  rc = copyValue(v, type, data, dataLen);
  if (rc != ERROR_SUCCESS) return rc;
  putName(v.name, name, nameLen);
  return ERROR_SUCCESS;
}

LONG RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classLen, LPDWORD, LPDWORD subKeys, LPDWORD maxSubKeyLen,
                      LPDWORD maxClassLen, LPDWORD values, LPDWORD maxValueNameLen, LPDWORD maxValueLen,
                      LPDWORD securityDescriptor, LPFILETIME lastWrite) {
  std::lock_guard<std::mutex> g(reg().lock);
  std::shared_ptr<Key> k;
  LONG rc = resolveFor(key, KEY_QUERY_VALUE, k);
  if (rc != ERROR_SUCCESS) return rc;
  noClass(keyClass, classLen);
  DWORD maxSub = 0, maxName = 0, maxData = 0;
  for (const auto& s : k->subkeys) maxSub = std::max(maxSub, static_cast<DWORD>(s->name.size()));
  for (const Value& v : k->values) {
    maxName = std::max(maxName, static_cast<DWORD>(v.name.size()));
    maxData = std::max(maxData, dataSize(v));
  }
  if (subKeys) *subKeys = static_cast<DWORD>(k->subkeys.size());
  if (maxSubKeyLen) *maxSubKeyLen = maxSub;
  if (maxClassLen) *maxClassLen = 0;
  if (values) *values = static_cast<DWORD>(k->values.size());
  if (maxValueNameLen) *maxValueNameLen = maxName;
  if (maxValueLen) *maxValueLen = maxData;
  if (securityDescriptor) *securityDescriptor = 0;
  if (lastWrite) *lastWrite = k->written;
  return ERROR_SUCCESS;
}

namespace arv {

void registry_clear() {
  Registry& r = reg();
  std::lock_guard<std::mutex> g(r.lock);
  for (size_t i = 0; i < kHiveCount; ++i) {
    markDeleted(*r.roots[i]);
    r.roots[i] = makeKey(kHives[i].name);
  }
}

bool registry_load(const std::string& native_path, std::wstring* error) {
  std::ifstream in(native_path, std::ios::binary);
  std::shared_ptr<Key> roots[kHiveCount];
  for (size_t i = 0; i < kHiveCount; ++i) roots[i] = makeKey(kHives[i].name);
  if (in) {
    std::stringstream ss;
    ss << in.rdbuf();
    std::wstring text = utf8_decode(ss.str());
    if (!text.empty() && text[0] == 0xFEFF) text.erase(0, 1);
    std::shared_ptr<Key> cur;
    size_t lineNo = 0, pos = 0;
    auto failAt = [&](const wchar_t* what) {
      if (error) *error = utf8_decode(native_path) + L":" + std::to_wstring(lineNo) + L": " + what;
      return false;
    };
    while (pos <= text.size()) {
      size_t end = text.find(L'\n', pos);
      if (end == std::wstring::npos) end = text.size();
      std::wstring line = text.substr(pos, end - pos);
      pos = end + 1;
      ++lineNo;
      if (!line.empty() && line.back() == L'\r') line.pop_back();
      size_t first = line.find_first_not_of(L" \t");
      if (first == std::wstring::npos || line[first] == L';') continue;
      line.erase(0, first);
      if (line[0] == L'[') {
        size_t close = line.rfind(L']');
        if (close == std::wstring::npos || line.find_first_not_of(L" \t", close + 1) != std::wstring::npos)
          return failAt(L"key header without ']'");
        std::wstring path = line.substr(1, close - 1);
        size_t cut = path.find(L'\\');
        std::wstring hive = path.substr(0, cut);
        int which = -1;
        for (size_t i = 0; i < kHiveCount; ++i)
          if (sameName(hive, kHives[i].name) || sameName(hive, kHives[i].shortName)) which = static_cast<int>(i);
        if (which < 0) return failAt(L"unknown hive");
        bool created;
        std::wstring rest = cut == std::wstring::npos ? std::wstring() : path.substr(cut + 1);
        if (walk(roots[which], rest.c_str(), true, false, cur, created) != ERROR_SUCCESS)
          return failAt(L"key name longer than 255 characters, or keys nested deeper than 512 levels");
        continue;
      }
      if (!cur) return failAt(L"value before the first key");
      Value v;
      if (!parseValue(line, v)) return failAt(L"malformed value");
      if (Value* old = findValue(*cur, v.name.c_str())) *old = std::move(v);
      else cur->values.push_back(std::move(v));
    }
  }
  Registry& r = reg();
  std::lock_guard<std::mutex> g(r.lock);
  for (size_t i = 0; i < kHiveCount; ++i) {
    markDeleted(*r.roots[i]);
    r.roots[i] = roots[i];
  }
  return true;
}

bool registry_save(const std::string& native_path, std::wstring* error) {
  std::wstring text = L"; Arvelon registry (UTF-8)\n\n";
  {
    Registry& r = reg();
    std::lock_guard<std::mutex> g(r.lock);
    for (size_t i = 0; i < kHiveCount; ++i) writeKey(text, *r.roots[i], kHives[i].name);
  }
  std::string bytes = utf8_encode(text);
  std::string tmp = native_path + ".tmp~";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f) ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(tmp.c_str(), native_path.c_str()) == 0;
  if (!ok) {
    std::remove(tmp.c_str());
    if (error) *error = L"cannot write " + utf8_decode(native_path);
  }
  return ok;
}

}  // namespace arv
