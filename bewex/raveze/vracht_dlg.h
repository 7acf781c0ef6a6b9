// CVrachtDlg: the dialog of qvwvrind (template 195) that asks a load's
// number, shows its batch id and switches the visibility of every load
// frame. The command sets m_mode (and for an existing load m_loadNumber and
// m_batchId) before DoModal and reads m_loadNumber and m_showFrames after
// IDOK.
#pragma once
#include <cstdint>

#include "mfc/afxwin.h"

enum {
  IDD_WAP_VRACHT = 195,
  IDC_VRACHT_NUMBER = 1452,
  IDC_VRACHT_BATCH = 1453,
  IDC_VRACHT_HIDE = 1457,
};

// Dialog modes.
enum { WAP_LOAD_NEW = 101, WAP_LOAD_EXISTING = 102 };

// Room of the load number and batch id.
enum { WAP_LOAD_TEXT_LEN = 81 };

class CVrachtDlg : public CDialog {
 public:
  explicit CVrachtDlg(CWnd* parent = nullptr);

  int32_t m_showFrames;                    // 1: frame edges shown
  int32_t m_mode;                          // WAP_LOAD_NEW or WAP_LOAD_EXISTING
  wchar_t m_batchId[WAP_LOAD_TEXT_LEN];    // shown read-only
  wchar_t m_loadNumber[WAP_LOAD_TEXT_LEN];

 protected:
  BOOL OnInitDialog() override;
  // Takes the load number (at most 80 characters; also the proposal for
  // the next new load) and the frames' visibility; closes with OK.
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};

// The last load number confirmed in this module lifetime (empty at first).
const wchar_t* wap_vracht_last_number();
// Forgets it (the module's unload).
void wap_vracht_forget();
