// The LISP interface to the INI store as a LISP program uses it: a file in
// the drawing's folder opened, written with every value type, read back with
// every type code, listed, copied, saved and closed; a long handle; the
// error texts and syntax lines of wrong arguments.
#include <string>

#include "app/tek_entry.h"
#include "core/tek_lisp.h"
#include "lisp_fixture.h"
#include "zv_ini.h"

using namespace gildrumtest;

namespace {

class LispIni : public LispSession {};

TEST_F(LispIni, ValuesOfEveryTypeGoInAndComeBack) {
  EXPECT_EQ(call(L"(t:init_ini \"D:\\\\PROJ\")"), L"\"PROJ.INI\"");
  // Open already: a list holding the handle.
  EXPECT_EQ(call(L"(t:init_ini \"D:\\\\PROJ.INI\")"), L"(\"PROJ.INI\")");
  const struct {
    const wchar_t* item;
    const wchar_t* value;
  } puts[] = {{L"Breedte", L"2.5"},    {L"Aantal", L"12"},          {L"Naam", L"\"Vloer A\""},
              {L"Punt", L"'(10.0 20.0)"}, {L"Ruimte", L"'(1.0 2.0 3.0)"}, {L"Groot", L"100000"}};
  for (const auto& p : puts)
    EXPECT_EQ(call(std::wstring(L"(t:set_ini \"PROJ.INI\" \"Maten\" \"") + p.item + L"\" " + p.value + L")"), L"T")
        << narrow(p.item);
  const struct {
    const wchar_t* args;
    const wchar_t* result;
  } gets[] = {
      {L"\"Naam\"", L"\"Vloer A\""},
      {L"\"Naam\" 0", L"\"Vloer A\""},
      {L"\"Aantal\" 1", L"12"},
      {L"\"Groot\" 1", L"100000"},
      {L"\"Aantal\" 7", L"12"},  // any other code reads an integer
      {L"\"Breedte\" 2", L"2.5"},
      {L"\"Breedte\" 2.5", L"2.5"},  // a real asks for a real
      {L"\"Punt\" 3", L"(10.0 20.0)"},
      {L"\"Punt\" '(0.0 0.0)", L"(10.0 20.0)"},
      {L"\"Ruimte\" 4", L"(1.0 2.0 3.0)"},
      {L"\"Breedte\" \"x\"", L"\"2.500000\""},  // a text reads the text
      {L"\"Naam\" 3", L"nil"},             // no comma: no point
      {L"\"Ontbreekt\"", L"nil"},
  };
  for (const auto& g : gets) {
    SCOPED_TRACE(narrow(g.args));
    EXPECT_EQ(call(std::wstring(L"(t:get_ini \"PROJ.INI\" \"Maten\" ") + g.args + L")"), g.result);
  }
  // The section as dotted pairs in file order.
  std::wstring all = call(L"(t:get_ini_rubriek \"PROJ.INI\" \"Maten\")");
  EXPECT_EQ(all.find(L"((\"Breedte\" . \""), 0u) << narrow(all);
  EXPECT_TRUE(has(all, L"(\"Aantal\" . \"12\") (\"Naam\" . \"Vloer A\") (\"Punt\" . \"10.000000,20.000000\")"))
      << narrow(all);
  // Stored spellings, listings and copies.
  EXPECT_EQ(call(L"(t:get_ini_rubriek_name \"PROJ.INI\" \"maten\")"), L"\"Maten\"");
  EXPECT_EQ(call(L"(t:get_ini_item_name \"PROJ.INI\" \"MATEN\" \"aantal\")"), L"\"Aantal\"");
  EXPECT_EQ(call(L"(t:get_ini_item_name \"PROJ.INI\" \"Maten\" \"geen\")"), L"nil");
  EXPECT_EQ(call(L"(t:copy_ini_rubriek \"PROJ.INI\" \"Maten\" \"Kopie\")"), L"T");
  EXPECT_EQ(call(L"(t:get_ini \"PROJ.INI\" \"Kopie\" \"Aantal\" 1)"), L"12");
  EXPECT_EQ(call(L"(t:get_ini_rubrieken \"PROJ.INI\")"), L"(\"Maten\" \"Kopie\")");
  EXPECT_EQ(call(L"(t:del_ini \"PROJ.INI\" \"Kopie\" \"Aantal\")"), L"T");
  EXPECT_EQ(call(L"(t:get_ini \"PROJ.INI\" \"Kopie\" \"Aantal\")"), L"nil");
  EXPECT_EQ(call(L"(t:del_ini_rubriek \"PROJ.INI\" \"Kopie\")"), L"T");
  EXPECT_EQ(call(L"(t:get_ini_rubrieken \"PROJ.INI\")"), L"(\"Maten\")");

  // Mode 0 writes and keeps the handle; without a mode it is closed.
  EXPECT_EQ(call(L"(t:write_ini \"PROJ.INI\" 0)"), L"nil");
  EXPECT_TRUE(has(install_.read("PROJ.INI"), "Naam=Vloer A"));
  EXPECT_EQ(call(L"(t:ini_is_open \"PROJ.INI\")"), L"T");
  EXPECT_EQ(call(L"(t:get_full_ini_name \"PROJ.INI\")"), L"\"D:\\\\PROJ.INI\"");
  EXPECT_EQ(call(L"(t:set_ini \"PROJ.INI\" \"Maten\" \"Aantal\" 13)"), L"T");
  EXPECT_EQ(call(L"(t:reinit_ini \"PROJ.INI\")"), L"T");  // the change is dropped
  EXPECT_EQ(call(L"(t:get_ini \"PROJ.INI\" \"Maten\" \"Aantal\" 1)"), L"12");
  EXPECT_EQ(call(L"(t:write_ini \"PROJ.INI\")"), L"nil");
  EXPECT_EQ(call(L"(t:ini_is_open \"PROJ.INI\")"), L"nil");
  EXPECT_EQ(call(L"(t:get_ini \"PROJ.INI\" \"Maten\" \"Aantal\")"), L"nil");
}

TEST_F(LispIni, LongHandlesAndPathsAreTakenWhole) {
  // A 31-character handle, as layer configuration files have.
  const std::wstring handle = L"LAAGCONFIGURATIE_PROJECT_12.INI";
  ASSERT_EQ(handle.size(), 31u);
  EXPECT_EQ(call(L"(t:init_ini \"D:\\\\" + handle + L"\")"), L"\"" + handle + L"\"");
  EXPECT_EQ(call(L"(t:set_ini \"" + handle + L"\" \"Lagen\" \"ProfTekst\" \"TXT35\")"), L"T");
  EXPECT_EQ(call(L"(t:get_ini \"" + handle + L"\" \"Lagen\" \"ProfTekst\")"), L"\"TXT35\"");
  EXPECT_EQ(call(L"(t:set_full_ini_name \"" + handle + L"\" \"D:\\\\sub\\\\ANDER.INI\")"), L"nil");
  EXPECT_EQ(call(L"(t:set_full_ini_name \"" + handle + L"\" \"D:\\\\ANDER.INI\")"), L"T");
  EXPECT_EQ(call(L"(t:write_ini \"" + handle + L"\")"), L"nil");
  EXPECT_TRUE(has(install_.read("ANDER.INI"), "ProfTekst=TXT35"));
  // A handle longer than any open file's is simply not open.
  std::wstring huge(300, L'H');
  EXPECT_EQ(call(L"(t:ini_is_open \"" + huge + L"\")"), L"nil");
  EXPECT_EQ(call(L"(t:reinit_ini \"" + huge + L"\")"), L"nil");
  EXPECT_EQ(call(L"(t:get_ini \"" + huge + L"\" \"a\" \"b\")"), L"nil");

  // save_all_ini 2 closes every file unwritten, the module's own too.
  call(L"(t:init_ini \"D:\\\\WEG.INI\")");
  call(L"(t:set_ini \"WEG.INI\" \"A\" \"b\" 1)");
  EXPECT_EQ(call(L"(t:save_all_ini 2)"), L"T");
  EXPECT_EQ(call(L"(t:ini_is_open \"WEG.INI\")"), L"nil");
  EXPECT_FALSE(install_.exists("WEG.INI"));
  EXPECT_EQ(zv_ini_is_open(L"GILDRUM.INI"), 0);
}

TEST_F(LispIni, WrongArgumentsPrintTheTextAndTheSyntax) {
  const char* kType = "FOUT: Verkeerd type argument meegegeven!";
  const char* kCount = "FOUT: Incorrect aantal argumenten meegegeven!";
  const char* kEither = "FOUT: Incorrect aantal of verkeerd type argumenten meegegeven!";
  const struct {
    const wchar_t* call;
    const char* text;  // null: only the syntax line
    const char* syntax;
  } cases[] = {
      {L"(t:init_ini)", kCount, "Syntax : (t:init_ini \"full_ini_name\")"},
      {L"(t:init_ini 5)", kType, "Syntax : (t:init_ini \"full_ini_name\")"},
      {L"(t:get_ini)", kCount, "Syntax : (t:get_ini \"ini_handle\" \"rubriek\" \"item\" [var_type] )"},
      {L"(t:get_ini \"A.INI\")", kCount, "Syntax : (t:get_ini"},
      {L"(t:get_ini \"A.INI\" 5 \"b\")", kEither, "Syntax : (t:get_ini"},
      {L"(t:set_ini)", kCount, "Syntax : (t:set_ini \"ini_handle\" \"rubriek\" \"item\" \"waarde\" )"},
      {L"(t:set_ini \"A.INI\" \"b\" \"c\")", kEither, "Syntax : (t:set_ini"},
      {L"(t:free_ini 1)", kType, "Syntax : (t:free_ini \"ini_handle\")"},
      {L"(t:write_ini)", kCount, "Syntax : (t:write_ini \"ini_handle\" [mode])"},
      {L"(t:del_ini \"A.INI\" \"b\")", kType, "Syntax : (t:del_ini"},
      {L"(t:get_ini_rubriek \"A.INI\" \"geen\")", kEither, "Syntax : (t:get_ini_rubriek"},
      {L"(t:get_full_ini_name \"NIETOPEN.INI\")", nullptr, "Syntax : (t:get_full_ini_name \"ini_handle\")"},
      {L"(t:set_full_ini_name \"A.INI\")", kEither, "Syntax : (t:set_full_ini_name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(narrow(c.call));
    std::wstring t = run(std::wstring(c.call) + L"\n");
    std::string n = narrow(t);
    if (c.text) {
      EXPECT_TRUE(has(n, std::string(c.text) + "\n")) << n;
    } else {
      EXPECT_FALSE(has(n, "FOUT")) << n;
    }
    EXPECT_TRUE(has(n, c.syntax)) << n;
    EXPECT_EQ(last_line(t), L"nil");
  }
  // The silent ones just answer nil.
  for (const wchar_t* c : {L"(t:toon_ini)", L"(t:reinit_ini 3)", L"(t:ini_is_open)", L"(t:edit_ini 1)",
                           L"(t:get_ini_rubrieken)"}) {
    std::wstring t = run(std::wstring(c) + L"\n");
    EXPECT_FALSE(has(t, L"Syntax")) << narrow(t);
    EXPECT_EQ(last_line(t), L"nil");
  }
}

}  // namespace
