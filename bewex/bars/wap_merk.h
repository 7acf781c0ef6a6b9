// Bar marks: the shape key of a bar, the drawing's mark registry in
// PROJDATA.INI, the numbering scheme that finds the next free mark, the
// dialog CStaafMerk and the command qvwstfmerk.
//
// Equal shapes get one mark; a new shape the next free mark of a digit or
// letter scheme with prefix, suffix and interval. The registry section
// "Tekening: <DWGNAME>" remembers per drawing which shape key each mark
// stands for, so a known shape keeps its mark and no mark ever names two
// shapes:
//
//   WapProjFile f;
//   wap_projdata_open(&f);
//   MarkListItem item = ...;                     // mark and bar of one set
//   wap_merk_shape_key(&item);                   // item.key
//   wap_merk_next_free(f.handle, &settings, mark, item.key);
//   wap_projdata_close(&f, 1);
//
// Host command thread only.
#pragma once
#include <cstdint>

#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
#include "zv_types.h"

// Room of a mark (40 characters), of a counter, prefix or suffix (20), of
// a shape key (250) and of a MERK attribute in the list (80).
enum {
  WAP_MERK_LEN = 41,
  WAP_MERK_PART_LEN = 21,
  WAP_MERK_KEY_LEN = 251,
  WAP_MERK_ITEM_LEN = 81,
};

// The numbering settings, section "StaafMerken" of PROJDATA.INI.
struct MarkNumberingSettings {
  int32_t typeMerk;                          // 0 digits, 1 letters
  wchar_t beginCijfers[WAP_MERK_PART_LEN];   // digit counter ("1")
  wchar_t beginLetters[WAP_MERK_PART_LEN];   // letter counter ("A")
  wchar_t prefix[WAP_MERK_PART_LEN];         // before the counter
  wchar_t suffix[WAP_MERK_PART_LEN];         // after the counter
  int32_t interval;                          // step of the counter, at least 1
  int32_t updateUitvoeren;                   // 1: assigning also sets UITVOER
};

// The settings as a fresh dialog holds them: digits, "1", "A", no prefix
// or suffix, interval 1, no update.
MarkNumberingSettings wap_merk_settings_default();

// Reads [StaafMerken] of the open file handle into s (missing keys keep
// what s holds; TypeMerk and UpdateUitvoeren become 0 or 1; texts are cut
// to 20 characters).
void wap_merk_settings_read(const wchar_t* handle, MarkNumberingSettings* s);
// Writes the seven keys. Returns 0, or 1 when the file refused one.
int wap_merk_settings_write(const wchar_t* handle, const MarkNumberingSettings& s);

// Why the settings cannot number marks: 0 when they can, else the number
// of the message of section 6 that says why (an interval below 1, a
// counter, prefix or suffix over 20 characters, a prefix or suffix holding
// a character an item name of the settings store cannot keep, or a counter
// that is empty or not of its type).
int wap_merk_settings_refusal(const MarkNumberingSettings& s);

// One mark in the command's list.
struct MarkListItem {
  int32_t changed;                    // MERK or UITVOER to be written
  int32_t shapeNumber;                // equal for equal keys, from 1
  wchar_t MERK[WAP_MERK_ITEM_LEN];    // the mark's MERK, later the assigned one
  int32_t AANTAL;
  int32_t UITVOER;                    // later the value to write
  double DIAMETER;
  double LENGTE;                      // replaced by the bar's cut length
  EntityName mark;                    // the mark insert
  EntityName bar;                     // the bar polyline
  wchar_t key[WAP_MERK_KEY_LEN];      // the BarShapeKey
  int32_t listed;                     // part of the carried list selection
  int32_t picked;                     // picked in the drawing in the last pick
};

// Fills item->key and item->LENGTE from the item's bar: DIAMETER and cut
// length, then length and angle of every segment longer than 1.5 (of the
// first ten) in the bar's normal position, so the key does not depend on
// position, direction or mirroring; the angle after a segment is the turn
// at its end, the last segment's is 0. Returns 0, or the vertex reader's
// error (the key is then empty).
int wap_merk_shape_key(MarkListItem* item);

// 1 when the drawing's registry in the open file handle has no item named
// mark (case-blind) whose value differs (case-blind) from key; else 0. A
// section that cannot be read counts as free.
int wap_merk_is_free(const wchar_t* handle, const wchar_t* mark, const wchar_t* key);

// Advances the counter of the current type by the interval: digits by
// value, letters by place with carry (Z gives AA, AZ gives BA, zz gives
// aaa). Returns 0; 1 when the counter would pass 20 characters or the
// integer range (counter unchanged).
int wap_merk_counter_advance(MarkNumberingSettings* s);

// Finds the next free mark for key from the settings' counter, registers it
// for key in the open file handle and leaves the counter at the value that
// produced it. mark receives it. Returns 0; 1 when the settings are refused
// or no free mark of at most 40 characters exists (a message says why;
// nothing registered, mark empty).
int wap_merk_next_free(const wchar_t* handle, MarkNumberingSettings* s,
                       wchar_t (&mark)[WAP_MERK_LEN], const wchar_t* key);

// ---------------------------------------------------------------------------
// The dialog (template 141).

enum {
  IDD_WAP_STAAFMERK = 141,
  IDC_SMK_EXEC_SPIN = 1008,
  IDC_SMK_EXEC = 1020,
  IDC_SMK_INTERVAL_SPIN = 1040,
  IDC_SMK_DIGITS = 1128,
  IDC_SMK_LETTERS = 1130,
  IDC_SMK_BEGIN = 1131,
  IDC_SMK_PREFIX = 1132,
  IDC_SMK_SUFFIX = 1134,
  IDC_SMK_INTERVAL = 1137,
  IDC_SMK_SELECT_ALL = 1312,
  IDC_SMK_SELECT_DRAWING = 1313,
  IDC_SMK_ASSIGN = 1314,
  IDC_SMK_LIST = 1315,
  IDC_SMK_CLEAR = 1316,
  IDC_SMK_SAME_KEYS = 1317,
  IDC_SMK_SAME_MARKS = 1318,
  IDC_SMK_UPDATE = 1319,
  IDC_SMK_EXEC_LABEL = 1320,
};

// The dialog's answer asking for a pick in the drawing.
enum { WAP_MERK_PICK = 101 };

class CStaafMerk : public CDialog {
 public:
  explicit CStaafMerk(CWnd* parent = nullptr);
  ~CStaafMerk() override = default;

  MarkNumberingSettings settings;  // the fields
  int32_t firstOpen = 1;           // settings not yet read from the file
  int32_t carriesSelection = 0;    // the list selection is carried through a pick
  MarkListItem* items = nullptr;   // the command's list
  int32_t itemCount = 0;
  wchar_t projHandle[81] = L"";    // PROJDATA.INI's handle while assigning

  CEdit m_exec;
  CSpinButtonCtrl m_intervalSpin, m_execSpin;
  CListCtrl m_list;

  // Takes the settings from the controls; with write 1 also stores them in
  // [StaafMerken] of PROJDATA.INI. Returns 0; 1 when the settings were
  // refused (message box shown, nothing stored).
  int SaveSettings(int write);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnType();
  afx_msg void OnUpdate();
  afx_msg void OnListClick(NMHDR* nm, LRESULT* result);
  afx_msg void OnSelectAll();
  afx_msg void OnSameKeys();
  afx_msg void OnSameMarks();
  afx_msg void OnClear();
  afx_msg void OnSelectDrawing();
  afx_msg void OnAssign();
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowBegin();
  void EnableButtons();
  void SelectSame(bool byKey);
};

// Row 13: numbers the selected bar marks (Enter: every mark block).
int qvwstfmerk();
