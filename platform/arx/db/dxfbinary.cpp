// Binary DXF: the same groups as DXF text, each a group code and a value in
// binary, after the 22-byte sentinel "AutoCAD Binary DXF\r\n\x1A\0".
//
// The host reads it as it reads text; the stand-in turns it into the DXF
// text of the same groups and reads that, so that both forms go through one
// reader. Group codes are 16-bit little-endian from R13 on; R12 writes them
// in one byte, with 255 followed by a 16-bit code for codes of 255 and up
// (the file's first group, 0 SECTION, tells the two apart). Values by code:
// texts end with a zero byte; reals are 8-byte doubles; 16-, 32- and 64-bit
// integers as such; the booleans 290-299 one byte; binary chunks (310-319,
// 1004) a length byte and that many bytes. All numbers are little-endian.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "dxf.h"

namespace arv::db {

namespace {

constexpr char kSentinel[] = "AutoCAD Binary DXF\r\n\x1A";  // and its zero byte
constexpr size_t kSentinelSize = sizeof kSentinel;         // 22, with the zero

enum class Value { Text, Real, Int16, Int32, Int64, Bool, Chunk };

Value value_of_code(int c) {
  if ((c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239) || (c >= 460 && c <= 469) ||
      (c >= 1010 && c <= 1059))
    return Value::Real;
  if ((c >= 60 && c <= 79) || (c >= 170 && c <= 179) || (c >= 270 && c <= 289) || (c >= 370 && c <= 389) ||
      (c >= 400 && c <= 409) || (c >= 1060 && c <= 1070))
    return Value::Int16;
  if ((c >= 90 && c <= 99) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459) || c == 1071) return Value::Int32;
  if (c >= 160 && c <= 169) return Value::Int64;
  if (c >= 290 && c <= 299) return Value::Bool;
  if ((c >= 310 && c <= 319) || c == 1004) return Value::Chunk;
  return Value::Text;
}

class Converter {
 public:
  Converter(const std::string& in, std::string& out) : in_(in), out_(out) {}

  bool run(std::wstring& error) {
    pos_ = kSentinelSize;
    // 0 SECTION: a zero byte and then 'S' in the one-byte form.
    short_codes_ = pos_ + 1 < in_.size() && in_[pos_] == 0 && in_[pos_ + 1] == 'S';
    out_.reserve(in_.size() * 2);
    while (pos_ < in_.size()) {
      size_t at = pos_;
      int code;
      if (!read_code(code)) return fail(at, L"group code cut off", error);
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, code);
      out_.append(buf, static_cast<size_t>(r.ptr - buf));
      out_ += '\n';
      if (!read_value(code)) return fail(at, L"value of group code " + std::to_wstring(code) + L" cut off", error);
      out_ += '\n';
      if (code == 0 && last_text_ == "EOF") return true;
    }
    return fail(in_.size(), L"the file ends before EOF", error);
  }

 private:
  const std::string& in_;
  std::string& out_;
  size_t pos_ = 0;
  bool short_codes_ = false;
  std::string last_text_;

  bool fail(size_t at, const std::wstring& what, std::wstring& error) {
    error = L"Invalid binary DXF file, byte " + std::to_wstring(at) + L": " + what;
    return false;
  }
  bool take(size_t n, uint64_t& v) {
    if (in_.size() - pos_ < n) return false;
    v = 0;
    for (size_t k = 0; k < n; ++k) v |= static_cast<uint64_t>(static_cast<unsigned char>(in_[pos_ + k])) << (8 * k);
    pos_ += n;
    return true;
  }
  bool read_code(int& code) {
    uint64_t v;
    if (short_codes_) {
      if (!take(1, v)) return false;
      if (v == 255 && !take(2, v)) return false;
    } else if (!take(2, v)) {
      return false;
    }
    code = static_cast<int>(static_cast<int16_t>(v));
    return true;
  }
  void integer(int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, static_cast<size_t>(r.ptr - buf));
  }
  bool read_value(int code) {
    uint64_t v;
    switch (value_of_code(code)) {
      case Value::Real: {
        if (!take(8, v)) return false;
        double d;
        std::memcpy(&d, &v, sizeof d);
        if (!std::isfinite(d)) {
          out_ += "nan";  // the text reader refuses it with the line
          return true;
        }
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, d);
        out_.append(buf, static_cast<size_t>(r.ptr - buf));
        return true;
      }
      case Value::Int16:
        if (!take(2, v)) return false;
        integer(static_cast<int16_t>(v));
        return true;
      case Value::Int32:
        if (!take(4, v)) return false;
        integer(static_cast<int32_t>(v));
        return true;
      case Value::Int64:
        if (!take(8, v)) return false;
        integer(static_cast<int64_t>(v));
        return true;
      case Value::Bool:
        if (!take(1, v)) return false;
        integer(static_cast<int64_t>(v));
        return true;
      case Value::Chunk: {
        if (!take(1, v) || in_.size() - pos_ < v) return false;
        static const char digits[] = "0123456789ABCDEF";
        for (size_t k = 0; k < v; ++k) {
          unsigned char b = static_cast<unsigned char>(in_[pos_ + k]);
          out_ += digits[b >> 4];
          out_ += digits[b & 15];
        }
        pos_ += v;
        return true;
      }
      case Value::Text: {
        size_t end = in_.find('\0', pos_);
        if (end == std::string::npos) return false;
        last_text_.assign(in_, pos_, end - pos_);
        // A line end or another control character cannot stand in a line of
        // text: caret form, as the host writes them (a caret itself is "^ ").
        for (char c : last_text_) {
          if (static_cast<unsigned char>(c) < 0x20) {
            out_ += '^';
            out_ += static_cast<char>(c + 0x40);
          } else if (c == '^') {
            out_ += "^ ";
          } else {
            out_ += c;
          }
        }
        pos_ = end + 1;
        return true;
      }
    }
    return false;
  }
};

}  // namespace

bool is_binary_dxf(const char* bytes, size_t size) {
  return size >= kSentinelSize && std::memcmp(bytes, kSentinel, kSentinelSize) == 0;
}

bool binary_dxf_to_text(const std::string& bytes, std::string& text, std::wstring& error) {
  text.clear();
  if (!is_binary_dxf(bytes.data(), bytes.size())) {
    error = L"Invalid binary DXF file, byte 0: no binary DXF sentinel";
    return false;
  }
  return Converter(bytes, text).run(error);
}

}  // namespace arv::db
