// The common-control classes of the MFC subset: list views, tree views,
// spin buttons and sliders, thin wrappers over the controls' messages.
#pragma once
#include "mfc/afxwin.h"

class CListCtrl : public CWnd {
 public:
  int InsertColumn(int col, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL DeleteColumn(int col) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(col))); }
  int GetColumnWidth(int col) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(col))); }
  // The width travels in the low word of LPARAM through MAKELPARAM, so only its low 16 bits reach
  // the control: a width of -1 arrives as 0xFFFF.
  BOOL SetColumnWidth(int col, int cx) { return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(col), MAKELPARAM(cx, 0))); }
  // The control answers the index the new row got, or -1 when the insert fails; the index can
  // differ from the one asked for when the list sorts its rows.
  int InsertItem(const LVITEMW* item) { return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(item))); }
  int InsertItem(int item, LPCTSTR text);
  int InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM param);
  BOOL SetItemText(int item, int sub, LPCTSTR text);
  CString GetItemText(int item, int sub) const;
  int GetItemText(int item, int sub, LPTSTR buf, int size) const;
  BOOL SetItemData(int item, DWORD_PTR data);
  DWORD_PTR GetItemData(int item) const;
  BOOL SetItemState(int item, UINT state, UINT mask);
  // Only the state bits named in mask come back. With mask LVIS_SELECTED, a selected row answers
  // LVIS_SELECTED and an unselected row answers 0.
  UINT GetItemState(int item, UINT mask) const { return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), mask)); }
  BOOL GetItem(LVITEMW* item) const { return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(item))); }
  BOOL SetItem(const LVITEMW* item) { return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(item))); }
  BOOL DeleteItem(int item) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item))); }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
  // The flags go in the low word of LPARAM. An item of -1 starts the search at the first row; the
  // answer is -1 when no row matches.
  int GetNextItem(int item, int flags) const { return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(item), MAKELPARAM(flags, 0))); }
  // Walks the selected rows: the position is the row number plus one, null
  // after the last.
  POSITION GetFirstSelectedItemPosition() const;
  // It takes a position from GetFirstSelectedItemPosition or from an earlier call. By the rule
  // above, a position of 3 stands for row 2.
  int GetNextSelectedItem(POSITION& pos) const;
  // WPARAM 0 means every extended style bit takes its value from style, so this replaces the whole
  // extended style rather than adding bits. The answer is the previous extended style.
  DWORD SetExtendedStyle(DWORD style) { return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style))); }
  DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
  BOOL EnsureVisible(int item, BOOL partialOK) { return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOK)); }
  // A start of -1 searches from the first row; the answer is -1 when no row matches info.
  int FindItem(LVFINDINFOW* info, int start = -1) const { return static_cast<int>(SendMessage(LVM_FINDITEMW, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(info))); }
};

class CTreeCtrl : public CWnd {
 public:
  HTREEITEM InsertItem(const TVINSERTSTRUCTW* ins) { return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(ins))); }
  HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(UINT mask, LPCTSTR text, int image, int selImage, UINT state, UINT stateMask, LPARAM param,
                       HTREEITEM parent, HTREEITEM after);
  BOOL DeleteItem(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item))); }
  // Deleting TVI_ROOT removes every item of the tree, so this costs one message whatever the item
  // count.
  BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
  // Unlike the list view, the relation code goes in WPARAM and the item in LPARAM; each helper
  // below fixes one code. The answer is null when the relation leads nowhere.
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const { return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item))); }
  // TVGN_ROOT and TVGN_CARET ignore the item, so null is passed.
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  // A null item removes the selection.
  BOOL SelectItem(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item))); }
  CString GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, LPCTSTR text);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  BOOL GetItem(TVITEMW* item) const { return static_cast<BOOL>(SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(item))); }
  BOOL SetItem(TVITEMW* item) { return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(item))); }
  BOOL ItemHasChildren(HTREEITEM item) const;
  // The code is one of the TVE_ values, such as TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE.
  BOOL Expand(HTREEITEM item, UINT code) { return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item))); }
  UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
  BOOL EnsureVisible(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item))); }
};

class CSpinButtonCtrl : public CWnd {
 public:
  // A spin control made at run time (UPDOWN class).
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // UDM_SETRANGE takes the upper bound in the low word and the lower bound in the high word, hence
  // the reversed order. For example, SetRange(0, 100) sends 0x00000064.
  void SetRange(short lower, short upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(upper, lower)); }
  // Both bounds travel in full 32 bits, lower in WPARAM and upper in LPARAM, so ranges past the
  // 16-bit limits of SetRange work.
  void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
  // The answer packs both bounds as UDM_GETRANGE gives them: the upper bound in the low word and
  // the lower bound in the high word.
  DWORD GetRange() const { return static_cast<DWORD>(SendMessage(UDM_GETRANGE)); }
  // It forwards to the 32-bit query, so bounds set with SetRange32 come back whole.
  void GetRange(int& lower, int& upper) const { GetRange32(lower, upper); }
  void GetRange32(int& lower, int& upper) const { SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper)); }
  // The position is cut to 16 bits on the way in. The previous position coming back is read as a
  // short, so 0xFFFF returns as -1.
  int SetPos(int pos) { return static_cast<int>(static_cast<short>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(pos, 0)))); }
  // The answer is the raw result: the position is in the low word, and the high word is nonzero
  // when the control reports an error.
  int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }
  int SetPos32(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }
  // A null error pointer sends LPARAM 0, which means no error flag is written back.
  int GetPos32(BOOL* error = nullptr) const { return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error))); }
  // A null buddy sends a null handle. The answer wraps the handle of the previous buddy through
  // FromHandle.
  CWnd* SetBuddy(CWnd* buddy) { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr)))); }
  CWnd* GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
  BOOL SetAccel(int n, UDACCEL* accel) { return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(accel))); }
  UINT GetAccel(int n, UDACCEL* accel) const { return static_cast<UINT>(SendMessage(UDM_GETACCEL, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(accel))); }
  // The control takes base 10 or 16. It answers the previous base, or 0 when the base is refused.
  int SetBase(int base) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(base))); }
};

class CSliderCtrl : public CWnd {
 public:
  // The minimum is sent without a redraw and only the maximum carries the redraw flag, so setting
  // both bounds repaints at most once.
  void SetRange(int lo, int hi, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMIN, FALSE, lo); SendMessage(TBM_SETRANGEMAX, redraw, hi); }
  void GetRange(int& lo, int& hi) const { lo = GetRangeMin(); hi = GetRangeMax(); }
  void SetRangeMin(int lo, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMIN, redraw, lo); }
  void SetRangeMax(int hi, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMAX, redraw, hi); }
  int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
  int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
  // WPARAM TRUE makes the slider redraw at the new position each time.
  void SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, pos); }
  int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
  void SetTicFreq(int f) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(f)); }
  // The answer is the previous page size; SetLineSize below likewise answers the previous line
  // size.
  int SetPageSize(int s) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, s)); }
  int SetLineSize(int s) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, s)); }
};

// A tab control; a property sheet's tabs are reached through
// CPropertySheet::GetTabControl.
class CTabCtrl : public CWnd {
 public:
  int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
  BOOL GetItem(int item, TCITEMW* tab) const { return static_cast<BOOL>(SendMessage(TCM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(tab))); }
  BOOL SetItem(int item, TCITEMW* tab) { return static_cast<BOOL>(SendMessage(TCM_SETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(tab))); }
  // Only TCIF_TEXT is set, so the control reads nothing but the text. The const_cast is needed
  // because TCITEMW declares pszText non-const. The answer is the new tab's index, or -1 on
  // failure.
  LONG InsertItem(int item, LPCTSTR text) {
    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<LPWSTR>(text);
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&tab)));
  }
  BOOL DeleteItem(int item) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(item))); }
  // The answer is -1 when no tab is selected. SetCurSel answers the previously selected tab, or
  // -1.
  int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
  int SetCurSel(int item) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(item))); }
};

// An image list (win32/commctrl.h); destroyed with the object.
class CImageList {
 public:
  // The object owns this handle. Copying is deleted so that only one destructor ever destroys it.
  HIMAGELIST m_hImageList = nullptr;
  CImageList() = default;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  ~CImageList() { DeleteImageList(); }
  // Any list already held is destroyed first, so calling Create again does not leak the old
  // handle. The answer is FALSE when ImageList_Create fails.
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow) {
    DeleteImageList();
    m_hImageList = ::ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
  }
  // A null bitmap sends a null handle. The answer is the index of the first image added, or -1 on
  // failure.
  int Add(CBitmap* image, CBitmap* mask) {
    return ::ImageList_Add(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr,
                           mask ? static_cast<HBITMAP>(*mask) : nullptr);
  }
  // Pixels of the mask colour become the transparent part of the added images.
  int Add(CBitmap* image, COLORREF mask) {
    return ::ImageList_AddMasked(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr, mask);
  }
  int GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }
  BOOL Remove(int index) { return ::ImageList_Remove(m_hImageList, index); }
  // Resetting the handle to null makes later calls (the destructor, Create) answer FALSE instead
  // of destroying the same list twice.
  BOOL DeleteImageList() {
    if (!m_hImageList) return FALSE;
    ::ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return TRUE;
  }
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  // The conversion lets the object be passed wherever a raw HIMAGELIST is expected.
  operator HIMAGELIST() const { return m_hImageList; }
};

// The extended combo box: a combo box whose items have images.
class CComboBoxEx : public CComboBox {
 public:
  int InsertItem(const COMBOBOXEXITEMW* item) {
    return static_cast<int>(SendMessage(CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(item)));
  }
  int DeleteItem(int index) { return static_cast<int>(SendMessage(CBEM_DELETEITEM, static_cast<WPARAM>(index))); }
  BOOL GetItem(COMBOBOXEXITEMW* item) { return static_cast<BOOL>(SendMessage(CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(item))); }
  BOOL SetItem(const COMBOBOXEXITEMW* item) {
    return static_cast<BOOL>(SendMessage(CBEM_SETITEMW, 0, reinterpret_cast<LPARAM>(item)));
  }
  // The list given to the box; the one it had (null when none). The box
  // does not own it.
  CImageList* SetImageList(CImageList* list) {
    // The pointer is kept only so GetImageList can answer it. The control gets the raw handle, so
    // the list must keep its handle alive while the box draws images.
    CImageList* old = m_images;
    m_images = list;
    SendMessage(CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr));
    return old;
  }
  CImageList* GetImageList() const { return m_images; }

 private:
  CImageList* m_images = nullptr;
};
