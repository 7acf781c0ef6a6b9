// CPrintDialog of the MFC subset (mfc/afxdlgs.h) over PrintDlgW.
#include "mfc/afxdlgs.h"

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) {
  m_pParentWnd = parent;
  m_pd.lStructSize = sizeof m_pd;
  m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : 0);
  m_pd.nCopies = 1;
  m_pd.nFromPage = m_pd.nToPage = m_pd.nMinPage = m_pd.nMaxPage = 1;
}

CPrintDialog::~CPrintDialog() {
  if (m_pd.hDC) ::DeleteDC(m_pd.hDC);
  if (m_pd.hDevMode) ::GlobalFree(m_pd.hDevMode);
  if (m_pd.hDevNames) ::GlobalFree(m_pd.hDevNames);
}

INT_PTR CPrintDialog::DoModal() {
  m_pd.hwndOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
  return ::PrintDlgW(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
  DWORD flags = m_pd.Flags;
  m_pd.Flags |= PD_RETURNDEFAULT;
  BOOL ok = ::PrintDlgW(&m_pd);
  m_pd.Flags = flags | (m_pd.Flags & PD_RETURNDC);
  return ok;
}

LPDEVMODEW CPrintDialog::GetDevMode() const {
  return m_pd.hDevMode ? static_cast<LPDEVMODEW>(::GlobalLock(m_pd.hDevMode)) : nullptr;
}

CString CPrintDialog::devName(WORD DEVNAMES::*offset) const {
  const DEVNAMES* dn = m_pd.hDevNames ? static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames)) : nullptr;
  if (!dn) return CString();
  return CString(reinterpret_cast<const wchar_t*>(dn) + dn->*offset);
}

CString CPrintDialog::GetDriverName() const { return devName(&DEVNAMES::wDriverOffset); }
CString CPrintDialog::GetDeviceName() const { return devName(&DEVNAMES::wDeviceOffset); }
CString CPrintDialog::GetPortName() const { return devName(&DEVNAMES::wOutputOffset); }

int CPrintDialog::GetCopies() const {
  if (m_pd.Flags & PD_USEDEVMODECOPIES) {
    LPDEVMODEW dm = GetDevMode();
    return dm ? dm->dmCopies : 1;
  }
  return m_pd.nCopies;
}

HDC CPrintDialog::CreatePrinterDC() {
  LPDEVMODEW dm = GetDevMode();
  if (!dm) return nullptr;
  if (m_pd.hDC) ::DeleteDC(m_pd.hDC);
  m_pd.hDC = ::CreateDCW(GetDriverName(), GetDeviceName(), nullptr, dm);
  return m_pd.hDC;
}
