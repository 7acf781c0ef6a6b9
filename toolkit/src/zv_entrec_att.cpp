// EntityRecord attributes: the cache of an insert's attributes and the
// reads and writes by tag that go through it.
//
// The cache holds three parallel arrays (tags, values, positions) as the
// attribute reader of the block helpers fills them. It is loaded when the
// tags array exists. A get or set on a record without a loaded cache reads
// the insert for that one call and drops the cache again (a set then
// writes at once); with a loaded cache both answer from memory and a set
// only marks the cache changed for WriteAttributes.
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "platform/wfmt.h"
#include "zv_block.h"
#include "zv_entrec.h"
#include "zv_values.h"

namespace {

bool same_tag(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b)
    if (std::towupper(*a) != std::towupper(*b)) return false;
  return *a == *b;
}

}  // namespace

void EntityRecord::FreeAttributes() {
  std::free(m_attPos);
  std::free(m_attTags);
  std::free(m_attValues);
  m_attPos = nullptr;
  m_attTags = nullptr;
  m_attValues = nullptr;
  m_attCount = 0;
}

bool EntityRecord::ScratchIsInsert() {
  ClearScratch();
  zv_rb_get(m_data, 0, ZV_T_STRING, m_scratch, 1, kScratchLen);
  return std::wcscmp(m_scratch, L"INSERT") == 0;
}

int32_t EntityRecord::ReadAttributes() {
  FreeAttributes();
  return zv_insert_read_attributes(m_name, &m_attTags, &m_attValues, &m_attCount, &m_attPos);
}

int32_t EntityRecord::FindAttribute(const wchar_t* tag, int32_t n) const {
  if (!m_attTags || !tag) return -1;
  if (n < 1) n = 1;
  for (int32_t i = 0; i < m_attCount; ++i)
    if (same_tag(m_attTags[i], tag) && --n == 0) return i;
  return -1;
}

int32_t EntityRecord::LoadAttributes(const EntityName* ent) {
  FreeAttributes();
  if (ent) Load(*ent, nullptr);
  if (!ScratchIsInsert()) return -1;
  if (ReadAttributes() != 0) {
    FreeAttributes();
    return -2;
  }
  m_attChanged = 0;
  return m_attCount;
}

int32_t EntityRecord::GetAttribute(const wchar_t* tag, wchar_t* out, int32_t n) {
  if (out) out[0] = L'\0';
  bool loaded = m_attTags != nullptr;
  int32_t rc = ScratchIsInsert() ? 0 : 1;
  if (!loaded) rc = ReadAttributes();
  if (rc == 0) {
    int32_t i = FindAttribute(tag, n);
    if (i < 0) {
      rc = -1;
    } else if (out) {
      std::wcsncpy(out, m_attValues[i], ZV_ATT_VALUE_LEN - 1);
      out[ZV_ATT_VALUE_LEN - 1] = L'\0';
    }
  }
  if (!loaded) FreeAttributes();
  return rc;
}

int32_t EntityRecord::GetAttributeInt(const wchar_t* tag, int32_t* out, int32_t n) {
  ZvAttValue value;
  int32_t rc = GetAttribute(tag, value, n);
  if (rc == 0 && out) *out = static_cast<int32_t>(std::wcstol(value, nullptr, 10));
  return rc;
}

int32_t EntityRecord::GetAttributeReal(const wchar_t* tag, double* out, int32_t n) {
  ZvAttValue value;
  int32_t rc = GetAttribute(tag, value, n);
  if (rc == 0 && out) *out = std::wcstod(value, nullptr);
  return rc;
}

int32_t EntityRecord::GetAttributeInt(const wchar_t* tag) {
  int32_t v = 0;
  GetAttributeInt(tag, &v, 1);
  return v;
}

int32_t EntityRecord::GetAttributePoint(const wchar_t* tag, Point3* out, int32_t n) const {
  if (m_attCount < 1 || !m_attPos) return 1;
  int32_t i = FindAttribute(tag, n);
  if (i < 0) return 1;
  if (out) *out = m_attPos[i];
  return 0;
}

int32_t EntityRecord::GetAttributes(int32_t* count, ZvAttTag** tags, ZvAttValue** values) {
  if (count) *count = 0;
  if (tags) *tags = nullptr;
  if (values) *values = nullptr;
  if (m_attCount == 0) {
    FreeAttributes();
    if (ScratchIsInsert() && ReadAttributes() == 0) m_attChanged = 0;
  }
  if (m_attCount < 1) return -1;
  ZvAttTag* t = static_cast<ZvAttTag*>(std::calloc(m_attCount, sizeof(ZvAttTag)));
  ZvAttValue* v = static_cast<ZvAttValue*>(std::calloc(m_attCount, sizeof(ZvAttValue)));
  if (!t || !v) {
    std::free(t);
    std::free(v);
    return -1;
  }
  std::memcpy(t, m_attTags, m_attCount * sizeof(ZvAttTag));
  std::memcpy(v, m_attValues, m_attCount * sizeof(ZvAttValue));
  if (count) *count = m_attCount;
  if (tags) *tags = t; else std::free(t);
  if (values) *values = v; else std::free(v);
  return 0;
}

int32_t EntityRecord::SetAttribute(const wchar_t* tag, const wchar_t* value) {
  bool loaded = m_attTags != nullptr;
  if (!ScratchIsInsert()) {
    if (!loaded) FreeAttributes();
    return -1;
  }
  int32_t rc = 0;
  if (!loaded) rc = ReadAttributes();
  bool matched = false;
  if (rc == 0) {
    for (int32_t i = 0; i < m_attCount; ++i) {
      if (!tag || !same_tag(m_attTags[i], tag)) continue;
      std::wcsncpy(m_attValues[i], value ? value : L"", ZV_ATT_VALUE_LEN - 1);
      m_attValues[i][ZV_ATT_VALUE_LEN - 1] = L'\0';
      matched = true;
    }
    if (matched) m_attChanged = 1;
    else rc = -2;
  }
  if (loaded) return rc;
  // Without a cache of the caller's the change goes to the drawing now; a
  // write the host refuses is reported, not passed off as done.
  if (matched && zv_insert_write_attributes(m_name, m_attCount, m_attTags, m_attValues) != 0)
    rc = 1;
  FreeAttributes();
  return rc;
}

int32_t EntityRecord::SetAttributeInt(const wchar_t* tag, int32_t value, const wchar_t* format) {
  ArvFmtArg arg = ArvFmtArg::ofInt(value);
  std::wstring text = arv_format_checked(format ? format : L"%d", &arg, 1);
  return SetAttribute(tag, text.c_str());
}

int32_t EntityRecord::SetAttributeReal(const wchar_t* tag, double value, const wchar_t* format) {
  ArvFmtArg arg = ArvFmtArg::ofDouble(value);
  std::wstring text = arv_format_checked(format ? format : L"%lf", &arg, 1);
  return SetAttribute(tag, text.c_str());
}

int32_t EntityRecord::WriteAttributes() {
  if (!m_attTags || m_attChanged != 1) return 1;
  return zv_insert_write_attributes(m_name, m_attCount, m_attTags, m_attValues);
}
