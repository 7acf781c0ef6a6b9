// The formatter of the stand-in platform: Windows wide-printf rules, floating
// output as the Universal C runtime gives it, and a checked form for formats
// that come from data.
//
// One engine walks the format and asks an argument source for each value. The
// trusted source reads a va_list by the sizes the Windows rules give each
// conversion; the checked source hands out typed values and refuses any that
// do not fit, upon which the caller falls back to the raw format text. Nothing
// here formats through glibc's printf family except the digit generation of
// a double, whose format is always our own literal.
//
// Floating output follows the Universal C runtime that modules for the 2021
// host link (not the older runtime that printed "1.000000e+003" and
// "1.#INF00"):
//   - the exact binary value is rounded correctly to the precision, exact
//     halves to even: "%.0f" of 2.5 is "2", of 3.5 is "4"; "%.2f" of 2.675
//     is "2.67" (the double is 2.67499999...); "%.20f" of 0.1 prints the
//     digits of the double, "0.10000000000000000555";
//   - the exponent has at least two digits: "1.000000e+03", "1e+20",
//     "1e+100";
//   - infinities and NaNs are "inf", "-inf", "nan", "-nan(ind)" (0/0) and
//     "nan(snan)", upper case for E, F, G and A; the precision does not apply
//     and the width pads with blanks.
#include "platform/wfmt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "platform/codec.h"

namespace {

// Size prefixes of a conversion.
enum class Size { None, hh, h, l, ll, L, I, I32, I64, w, z, j, t };

// One parsed conversion.
struct Directive {
  bool minus = false, plus = false, space = false, hash = false, zero = false;
  int width = -1;        // -1: none
  bool widthStar = false;
  int prec = -1;         // -1: none
  bool precStar = false;
  Size size = Size::None;
  wchar_t conv = 0;
};

// Parses a conversion after its '%'. Returns the position past it, or null
// when the conversion is unknown or the format ends inside it.
const wchar_t* parseDirective(const wchar_t* p, Directive& s) {
  for (;; ++p) {
    if (*p == L'-') s.minus = true;
    else if (*p == L'+') s.plus = true;
    else if (*p == L' ') s.space = true;
    else if (*p == L'#') s.hash = true;
    else if (*p == L'0') s.zero = true;
    else break;
  }
  if (*p == L'*') {
    s.widthStar = true;
    ++p;
  } else if (*p >= L'1' && *p <= L'9') {
    long w = 0;
    while (*p >= L'0' && *p <= L'9') {
      if (w < 100000) w = w * 10 + (*p - L'0');
      ++p;
    }
    s.width = static_cast<int>(w);
  }
  if (*p == L'.') {
    ++p;
    if (*p == L'*') {
      s.precStar = true;
      ++p;
    } else {
      long v = 0;
      while (*p >= L'0' && *p <= L'9') {
        if (v < 100000) v = v * 10 + (*p - L'0');
        ++p;
      }
      s.prec = static_cast<int>(v);
    }
  }
  switch (*p) {
    case L'h':
      ++p;
      s.size = Size::h;
      if (*p == L'h') { s.size = Size::hh; ++p; }
      break;
    case L'l':
      ++p;
      s.size = Size::l;
      if (*p == L'l') { s.size = Size::ll; ++p; }
      break;
    case L'L': ++p; s.size = Size::L; break;
    case L'w': ++p; s.size = Size::w; break;
    case L'z': ++p; s.size = Size::z; break;
    case L'j': ++p; s.size = Size::j; break;
    case L't': ++p; s.size = Size::t; break;
    case L'I':
      if (p[1] == L'6' && p[2] == L'4') { s.size = Size::I64; p += 3; }
      else if (p[1] == L'3' && p[2] == L'2') { s.size = Size::I32; p += 3; }
      else { s.size = Size::I; ++p; }
      break;
    default: break;
  }
  switch (*p) {
    case L'd': case L'i': case L'u': case L'x': case L'X': case L'o':
    case L'f': case L'F': case L'e': case L'E': case L'g': case L'G': case L'a': case L'A':
    case L'c': case L'C': case L's': case L'S': case L'p':
      s.conv = *p;
      return p + 1;
    default:
      return nullptr;  // unknown, "%n" (never written through) or the end
  }
}

// The bits an integer conversion reads.
int intBits(Size s) {
  switch (s) {
    case Size::hh: return 8;
    case Size::h: return 16;
    case Size::ll: case Size::I64: case Size::j: case Size::I: case Size::z: case Size::t: return 64;
    default: return 32;  // none, l, I32: "l" is 32 bits on Windows
  }
}

// Where the values come from.
class ArgSource {
 public:
  virtual ~ArgSource() = default;
  // Each returns false when no fitting value is left.
  virtual bool integer(const Directive& s, int64_t& v) = 0;
  virtual bool real(const Directive& s, double& v) = 0;
  // A string argument: exactly one of w and n is set (either may be null for
  // a null pointer). wantWide tells which kind the conversion names.
  virtual bool string(bool wantWide, const wchar_t*& w, const char*& n, bool& isWide) = 0;
  virtual bool pointer(const void*& v) = 0;
  virtual bool star(int& v) = 0;
};

class VaSource : public ArgSource {
 public:
  explicit VaSource(va_list ap) { va_copy(ap_, ap); }
  ~VaSource() override { va_end(ap_); }
  bool integer(const Directive& s, int64_t& v) override {
    if (intBits(s.size) == 64) v = va_arg(ap_, int64_t);
    else v = va_arg(ap_, int);
    return true;
  }
  bool real(const Directive& s, double& v) override {
    if (s.size == Size::L) v = static_cast<double>(va_arg(ap_, long double));
    else v = va_arg(ap_, double);
    return true;
  }
  bool string(bool wantWide, const wchar_t*& w, const char*& n, bool& isWide) override {
    isWide = wantWide;
    if (wantWide) w = va_arg(ap_, const wchar_t*);
    else n = va_arg(ap_, const char*);
    return true;
  }
  bool pointer(const void*& v) override {
    v = va_arg(ap_, const void*);
    return true;
  }
  bool star(int& v) override {
    v = va_arg(ap_, int);
    return true;
  }

 private:
  va_list ap_;
};

class CheckedSource : public ArgSource {
 public:
  CheckedSource(const ArvFmtArg* args, size_t count) : args_(args), count_(count) {}
  bool integer(const Directive&, int64_t& v) override {
    const ArvFmtArg* a = take();
    if (!a || (a->kind != ArvFmtArg::Int && a->kind != ArvFmtArg::Int64)) return false;
    v = a->i;
    return true;
  }
  bool real(const Directive&, double& v) override {
    const ArvFmtArg* a = take();
    if (!a || a->kind != ArvFmtArg::Double) return false;
    v = a->d;
    return true;
  }
  // Either kind of string fits: the value says what it is, so nothing is
  // misread; only a non-string fails.
  bool string(bool, const wchar_t*& w, const char*& n, bool& isWide) override {
    const ArvFmtArg* a = take();
    if (!a) return false;
    if (a->kind == ArvFmtArg::WStr) { isWide = true; w = a->ws; return true; }
    if (a->kind == ArvFmtArg::Str) { isWide = false; n = a->s; return true; }
    return false;
  }
  bool pointer(const void*& v) override {
    const ArvFmtArg* a = take();
    if (!a || a->kind != ArvFmtArg::Ptr) return false;
    v = a->p;
    return true;
  }
  bool star(int& v) override {
    const ArvFmtArg* a = take();
    if (!a || a->kind != ArvFmtArg::Int) return false;
    v = static_cast<int>(a->i);
    return true;
  }

 private:
  const ArvFmtArg* take() { return next_ < count_ ? &args_[next_++] : nullptr; }
  const ArvFmtArg* args_;
  size_t count_;
  size_t next_ = 0;
};

// Appends body with the sign/prefix, padded to the width: spaces on the left
// (or right with '-'), or zeros between prefix and body when zeroPad.
void emitPadded(std::wstring& out, const Directive& s, const std::wstring& prefix, const std::wstring& body,
                bool zeroPad) {
  size_t len = prefix.size() + body.size();
  size_t pad = s.width > 0 && static_cast<size_t>(s.width) > len ? s.width - len : 0;
  if (s.minus) {
    out += prefix;
    out += body;
    out.append(pad, L' ');
  } else if (zeroPad) {
    out += prefix;
    out.append(pad, L'0');
    out += body;
  } else {
    out.append(pad, L' ');
    out += prefix;
    out += body;
  }
}

void formatInteger(std::wstring& out, const Directive& s, int64_t raw) {
  int bits = intBits(s.size);
  bool isSigned = s.conv == L'd' || s.conv == L'i';
  bool negative = false;
  uint64_t mag;
  if (isSigned) {
    int64_t v = raw;
    if (bits == 8) v = static_cast<int8_t>(raw);
    else if (bits == 16) v = static_cast<int16_t>(raw);
    else if (bits == 32) v = static_cast<int32_t>(raw);
    negative = v < 0;
    mag = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  } else {
    mag = static_cast<uint64_t>(raw);
    if (bits < 64) mag &= (uint64_t{1} << bits) - 1;
  }
  unsigned base = 10;
  const wchar_t* digitSet = L"0123456789abcdef";
  if (s.conv == L'x') base = 16;
  else if (s.conv == L'X') { base = 16; digitSet = L"0123456789ABCDEF"; }
  else if (s.conv == L'o') base = 8;
  std::wstring digits;
  for (uint64_t m = mag; m != 0; m /= base) digits.insert(digits.begin(), digitSet[m % base]);
  if (mag == 0 && s.prec != 0) digits = L"0";
  if (s.prec > 0 && digits.size() < static_cast<size_t>(s.prec)) digits.insert(0, s.prec - digits.size(), L'0');
  std::wstring prefix;
  if (isSigned) {
    if (negative) prefix = L"-";
    else if (s.plus) prefix = L"+";
    else if (s.space) prefix = L" ";
  }
  if (s.hash && mag != 0 && base == 16) prefix = s.conv == L'x' ? L"0x" : L"0X";
  if (s.hash && base == 8 && (digits.empty() || digits[0] != L'0')) digits.insert(0, 1, L'0');
  emitPadded(out, s, prefix, digits, s.zero && !s.minus && s.prec < 0);
}

// The decimal text of a finite, non-negative double for an e, f or g
// conversion: the exact binary value correctly rounded to the precision (ties
// of exactly representable halves to even), as the Universal CRT does. The
// digits come from the C library, which rounds the same way; the format
// handed to it is always built here from the flag, the precision and the
// conversion letter alone.
std::string realBody(double mag, const Directive& s) {
  char fmt[16];
  std::snprintf(fmt, sizeof fmt, "%%%s.*%c", s.hash ? "#" : "", static_cast<char>(s.conv));
  int places = s.prec < 0 ? 6 : s.prec;
  int n = std::snprintf(nullptr, 0, fmt, places, mag);
  if (n <= 0) return std::string();
  std::string body(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(body.data(), body.size(), fmt, places, mag);
  body.resize(static_cast<size_t>(n));
  return body;
}

// The Universal CRT's texts of infinities and NaNs (precision does not
// apply): "inf", "nan", "nan(ind)" for the indefinite NaN that 0/0 gives
// (negative, quiet, no payload) and "nan(snan)" for a signalling one; upper
// case for E, F, G and A. The sign comes before, as for numbers.
std::string specialBody(double mag, bool upper) {
  std::string body;
  if (std::isinf(mag)) {
    body = "inf";
  } else {
    uint64_t bits;
    std::memcpy(&bits, &mag, sizeof bits);
    const uint64_t quiet = uint64_t{1} << 51, payload = quiet - 1;
    if (!(bits & quiet)) body = "nan(snan)";
    else if (!(bits & payload) && (bits >> 63)) body = "nan(ind)";
    else body = "nan";
  }
  if (upper)
    for (char& c : body) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return body;
}

void formatReal(std::wstring& out, const Directive& s, double v) {
  wchar_t conv = s.conv;
  bool upper = conv == L'E' || conv == L'F' || conv == L'G' || conv == L'A';
  std::wstring prefix;
  if (std::signbit(v)) prefix = L"-";
  else if (s.plus) prefix = L"+";
  else if (s.space) prefix = L" ";
  std::string body;
  if (std::isinf(v) || std::isnan(v)) {
    // The sign bit stays in the bits read for the NaN's kind.
    body = specialBody(std::isnan(v) ? v : std::fabs(v), upper);
    emitPadded(out, s, prefix, std::wstring(body.begin(), body.end()), false);
    return;
  }
  double mag = std::fabs(v);
  if (conv == L'a' || conv == L'A') {
    char fmt[16], buf[64];
    std::snprintf(fmt, sizeof fmt, "%%%s.%d%c", s.hash ? "#" : "", s.prec < 0 ? 13 : s.prec, upper ? 'A' : 'a');
    std::snprintf(buf, sizeof buf, fmt, mag);
    body = buf;
  } else {
    body = realBody(mag, s);
  }
  emitPadded(out, s, prefix, std::wstring(body.begin(), body.end()), s.zero && !s.minus);
}

void formatText(std::wstring& out, const Directive& s, std::wstring text) {
  if (s.prec >= 0 && text.size() > static_cast<size_t>(s.prec)) text.resize(s.prec);
  emitPadded(out, s, L"", text, false);
}

// Whether a string or character conversion names a wide value: in a wide
// format "%s"/"%c" are wide and "%S"/"%C" narrow; a narrow format swaps
// them; "l"/"w" always mean wide and "h" narrow.
bool namesWide(const Directive& s, bool narrowFormat) {
  if (s.size == Size::l || s.size == Size::w) return true;
  if (s.size == Size::h) return false;
  bool lower = s.conv == L's' || s.conv == L'c';
  return narrowFormat ? !lower : lower;
}

// Runs the format. Returns false when the source refused a value or the format
// holds an unknown conversion while checked (the caller then uses it raw); in
// trusted mode an unknown conversion is copied as it stands.
bool run(const wchar_t* fmt, ArgSource& src, bool checked, bool narrowFormat, std::wstring& out) {
  const wchar_t* p = fmt;
  while (*p) {
    if (*p != L'%') {
      out += *p++;
      continue;
    }
    if (p[1] == L'%') {
      out += L'%';
      p += 2;
      continue;
    }
    Directive s;
    const wchar_t* end = parseDirective(p + 1, s);
    if (!end) {
      if (checked) return false;
      out += *p++;  // the '%' itself; the rest copies as plain text
      continue;
    }
    if (s.widthStar) {
      int w;
      if (!src.star(w)) return false;
      if (w < 0) { s.minus = true; w = w == INT32_MIN ? 0 : -w; }
      s.width = w > 100000 ? 100000 : w;
    }
    if (s.precStar) {
      int pr;
      if (!src.star(pr)) return false;
      s.prec = pr < 0 ? -1 : (pr > 100000 ? 100000 : pr);
    }
    switch (s.conv) {
      case L'd': case L'i': case L'u': case L'x': case L'X': case L'o': {
        int64_t v;
        if (!src.integer(s, v)) return false;
        formatInteger(out, s, v);
        break;
      }
      case L'f': case L'F': case L'e': case L'E': case L'g': case L'G': case L'a': case L'A': {
        double v;
        if (!src.real(s, v)) return false;
        formatReal(out, s, v);
        break;
      }
      case L'c': case L'C': {
        int64_t v;
        Directive is = s;
        is.size = Size::None;
        if (!src.integer(is, v)) return false;
        wchar_t ch = namesWide(s, narrowFormat) ? static_cast<wchar_t>(static_cast<uint32_t>(v))
                                                 : arv::cp1252_to_wide(static_cast<unsigned char>(v));
        Directive cs = s;
        cs.prec = -1;
        formatText(out, cs, std::wstring(1, ch));
        break;
      }
      case L's': case L'S': {
        const wchar_t* w = nullptr;
        const char* n = nullptr;
        bool isWide = false;
        if (!src.string(namesWide(s, narrowFormat), w, n, isWide)) return false;
        if (isWide) formatText(out, s, w ? std::wstring(w) : std::wstring(L"(null)"));
        else formatText(out, s, n ? arv::cp1252_decode(n, std::strlen(n)) : std::wstring(L"(null)"));
        break;
      }
      case L'p': {
        const void* v;
        if (!src.pointer(v)) return false;
        wchar_t buf[24];
        uintptr_t u = reinterpret_cast<uintptr_t>(v);
        for (int i = 15; i >= 0; --i, u >>= 4) buf[i] = L"0123456789ABCDEF"[u & 15];
        buf[16] = 0;
        Directive ps = s;
        ps.prec = -1;
        formatText(out, ps, buf);
        break;
      }
    }
    p = end;
  }
  return true;
}

// Copies a result into a caller's buffer as _snwprintf does: at most count
// characters; terminated only when there is room. Returns the length, or -1
// when cut.
template <class Ch>
int copyCounted(Ch* buf, size_t count, const std::basic_string<Ch>& text) {
  if (!buf) return -1;
  if (text.size() < count) {
    std::copy(text.begin(), text.end(), buf);
    buf[text.size()] = 0;
    return static_cast<int>(text.size());
  }
  std::copy(text.begin(), text.begin() + count, buf);
  return text.size() == count ? static_cast<int>(count) : -1;
}

// Copies as the secure forms do: the whole text and its terminator, or an
// empty buffer and -1 when it does not fit.
template <class Ch>
int copySecure(Ch* buf, size_t size, const std::basic_string<Ch>& text) {
  if (!buf || size == 0) return -1;
  if (text.size() >= size) {
    buf[0] = 0;
    return -1;
  }
  std::copy(text.begin(), text.end(), buf);
  buf[text.size()] = 0;
  return static_cast<int>(text.size());
}

}  // namespace

std::wstring arv_vformat(const wchar_t* fmt, va_list ap) {
  std::wstring out;
  if (!fmt) return out;
  VaSource src(ap);
  run(fmt, src, false, false, out);
  return out;
}

std::wstring arv_format(const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::wstring out = arv_vformat(fmt, ap);
  va_end(ap);
  return out;
}

std::wstring arv_format_checked(const wchar_t* fmt, const ArvFmtArg* args, size_t count, bool* fitted) {
  if (fitted) *fitted = true;
  if (!fmt) return std::wstring();
  CheckedSource src(args, args ? count : 0);
  std::wstring out;
  if (run(fmt, src, true, false, out)) return out;
  if (fitted) *fitted = false;
  return fmt;
}

int vswprintf_s(wchar_t* buf, size_t size, const wchar_t* fmt, va_list ap) {
  return copySecure(buf, size, arv_vformat(fmt, ap));
}

int swprintf_s(wchar_t* buf, size_t size, const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = vswprintf_s(buf, size, fmt, ap);
  va_end(ap);
  return n;
}

int _vsnwprintf(wchar_t* buf, size_t count, const wchar_t* fmt, va_list ap) {
  return copyCounted(buf, count, arv_vformat(fmt, ap));
}

int _snwprintf(wchar_t* buf, size_t count, const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = _vsnwprintf(buf, count, fmt, ap);
  va_end(ap);
  return n;
}

int _vsnwprintf_s(wchar_t* buf, size_t size, size_t count, const wchar_t* fmt, va_list ap) {
  if (!buf || size == 0) return -1;
  std::wstring text = arv_vformat(fmt, ap);
  // _TRUNCATE: as much as fits; otherwise at most count characters, and the
  // call fails (empty buffer) when even those do not fit.
  size_t limit = count == _TRUNCATE ? size - 1 : count;
  size_t n = text.size() < limit ? text.size() : limit;
  if (n >= size) {
    buf[0] = 0;
    return -1;
  }
  std::wmemcpy(buf, text.data(), n);
  buf[n] = 0;
  return n == text.size() ? static_cast<int>(n) : -1;
}

int _snwprintf_s(wchar_t* buf, size_t size, size_t count, const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = _vsnwprintf_s(buf, size, count, fmt, ap);
  va_end(ap);
  return n;
}

int sprintf_s(char* buf, size_t size, const char* fmt, ...) {
  if (!fmt) {
    if (buf && size) buf[0] = 0;
    return -1;
  }
  std::wstring wfmt = arv::cp1252_decode(fmt, std::strlen(fmt));
  va_list ap;
  va_start(ap, fmt);
  std::wstring out;
  {
    VaSource src(ap);
    run(wfmt.c_str(), src, false, true, out);
  }
  va_end(ap);
  return copySecure(buf, size, arv::cp1252_encode(out));
}
