// Number formats from the drawing's precision (zv_number_format). See
// zv_string.h for the contract.
#include <cwchar>
#include <string>

#include "platform/wfmt.h"
#include "zv_string.h"
#include "zv_values.h"

int32_t zv_number_format(wchar_t* out, int32_t kind, int32_t width) {
  int32_t result = ZV_ERROR;
  int32_t precision = 4;  // the host's default when the drawing says nothing
  const wchar_t* var = kind == 101 ? L"LUPREC" : (kind == 102 ? L"AUPREC" : nullptr);
  if (var && zv_get_var(var, ZV_T_SHORT, &precision) == ZV_OK) result = ZV_OK;
  if (precision < 0 || precision > 16) precision = 4;
  const std::wstring fmt = width ? arv_format(L"%%%d.%dlf", width, precision)
                                 : arv_format(L"%%.%dlf", precision);
  if (out) {
    // At most "%-2147483648.16lf": well inside 24 characters.
    std::wcsncpy(out, fmt.c_str(), 23);
    out[23] = L'\0';
  }
  return result;
}
