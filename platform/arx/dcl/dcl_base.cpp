// The host's base dialog file: the standard tiles every dialog file may use
// without including anything (ok_cancel, spacer_1, errtile ...), written in
// DCL on top of the built-in tile kinds and parsed once on first use.
#include <cassert>

#include "dcl_internal.h"

namespace arv::dcl {
namespace {

const wchar_t* const kBuiltinTypes[] = {
    L"dialog",       L"row",          L"column",        L"boxed_row",
    L"boxed_column", L"radio_row",    L"radio_column",  L"boxed_radio_row",
    L"boxed_radio_column", L"button", L"edit_box",      L"list_box",
    L"popup_list",   L"toggle",       L"radio_button",  L"image",
    L"image_button", L"slider",       L"text",          L"text_part",
    L"paragraph",    L"concatenation", L"spacer",       L"default_dcl_settings",
};

// The standard tiles. Button labels are the host's own.
const wchar_t kBaseText[] = LR"DCL(
// Standard tiles of the host; dialog files use them by name.
spacer_0 : spacer { height = 0; width = 0; horizontal_margin = none; vertical_margin = none; }
spacer_1 : spacer { height = 1; width = 1; horizontal_margin = none; vertical_margin = none; }

errtile : text { key = "error"; label = ""; width = 35; is_error_tile = true; }

retirement_button : button { fixed_width = true; width = 8; alignment = centered; }
default_button : retirement_button { is_default = true; }

ok_button : retirement_button { label = "OK"; key = "accept"; is_default = true; }
cancel_button : retirement_button { label = "Cancel"; key = "cancel"; is_cancel = true; }
help_button : retirement_button { label = "&Help..."; key = "help"; }
info_button : retirement_button { label = "&Info..."; key = "info"; }

ok_only : column {
  fixed_width = true;
  alignment = centered;
  : ok_button { is_cancel = true; }
}

ok_cancel : column {
  : row {
    fixed_width = true;
    alignment = centered;
    ok_button;
    : spacer { width = 2; }
    cancel_button;
  }
}

ok_cancel_help : column {
  : row {
    fixed_width = true;
    alignment = centered;
    ok_button;
    : spacer { width = 2; }
    cancel_button;
    : spacer { width = 2; }
    help_button;
  }
}

ok_cancel_help_info : column {
  : row {
    fixed_width = true;
    alignment = centered;
    ok_button;
    : spacer { width = 2; }
    cancel_button;
    : spacer { width = 2; }
    help_button;
    : spacer { width = 2; }
    info_button;
  }
}

ok_cancel_help_errtile : column {
  ok_cancel_help;
  errtile;
}
)DCL";

}  // namespace

bool is_builtin_type(const std::wstring& name) {
  for (const wchar_t* t : kBuiltinTypes)
    if (name == t) return true;
  return false;
}

const DclFile& base_file() {
  static DclFile base;
  // Definitions point at the file that holds them, so the static is filled
  // in place once.
  static const bool filled = [] {
    base.name = L"base.dcl";
    ParsedText parsed;
    std::wstring error;
    bool ok = parse_text(kBaseText, base.name, parsed, error);
    assert(ok && parsed.includes.empty());
    for (Node& n : parsed.defs) {
      std::wstring name = n.name;
      base.defs[name] = Definition{std::move(n), &base};
    }
    return ok;
  }();
  (void)filled;
  return base;
}

}  // namespace arv::dcl
