// CProdError: the production-error list of qvwerrrolmat (template 161).
// It lists the error lines and the faulty mats the command collected, lets
// the user filter them by layer position and direction, and closes with
// 500 when a finding is chosen for solving ("Oplossen <"), 510 for the
// several-lines mode ("Zonder fout") or 1 ("Einde").
//
// The dialog object lives for the whole command and is shown again after
// every solved finding: its filters and the remembered row survive between
// showings. Rows keep the handle of their entity (never a printed entity
// name), so a row whose entity has gone since the list was made is refused.
#pragma once
#include <string>
#include <vector>

#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
#include "raveze/wap_rollmat.h"

enum {
  IDD_WAP_PROD_ERROR = 161,
  IDC_PRODERR_LIST = 1293,
  IDC_PRODERR_TOP = 1294,
  IDC_PRODERR_BOTTOM = 1295,
  IDC_PRODERR_MAIN = 1296,
  IDC_PRODERR_DISTRIBUTION = 1297,
  IDC_PRODERR_SOLVE = 1298,
  IDC_PRODERR_WITHOUT_ERROR = 1299,
  IDC_PRODERR_TEXT12 = 1003,
  IDC_PRODERR_TEXT34 = 1005,
  WAP_PRODERR_SOLVE = 500,          // DoModal: solve the chosen finding
  WAP_PRODERR_WITHOUT_ERROR = 510,  // DoModal: repair several lines
};

// A mat entry of the list: the collected record and its block's handle.
struct ProdErrorMat {
  RollMat* mat;
  std::wstring handle;
};

class CProdError : public CDialog {
 public:
  // lines and mats are the command's entry lists; the dialog reads them
  // (and shows an emptied line handle as dealt with) but never frees them.
  CProdError(MatBar* lines, const std::vector<ProdErrorMat>* mats, CWnd* parent = nullptr);

  int m_showTop = 1;           // filter flags, all shown at first
  int m_showBottom = 1;
  int m_showMain = 1;
  int m_showDistribution = 1;
  int m_chosen = 0;            // index of the chosen row
  EntityName m_solve{};        // after 500: the entity to solve
  // After 500: the zoom window and the marker arrow (world coordinates):
  // four segments arrow[0]-arrow[1], arrow[1]-arrow[2], arrow[2]-arrow[3],
  // arrow[3]-arrow[1].
  Point3 m_window[2]{};
  Point3 m_arrow[4]{};

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnFilterChanged();
  afx_msg void OnListSelect(NMHDR* hdr, LRESULT* result);
  afx_msg void OnSolve();
  afx_msg void OnWithoutError();
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()

 private:
  // Empties and fills the list from the entries that pass the filters,
  // then selects the remembered row.
  void Fill();
  // Shows the texts of the codes of the chosen row.
  void ShowTexts();

  struct Row {
    MatBar* line;              // an error line, or
    const ProdErrorMat* mat;   // a mat
  };
  CListCtrl m_list;
  MatBar* m_lines;
  const std::vector<ProdErrorMat>* m_mats;
  std::vector<Row> m_rows;     // the rows shown, in list order
};
