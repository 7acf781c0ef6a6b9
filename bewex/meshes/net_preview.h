// CNetPreview: the static control that paints a net to scale in the net
// dialogs: its bars in the colours of their diameters, the bend lines of a
// bent net dashed, and for a net being placed the alignment line.
//
// A dialog subclasses its framed static 1001, attaches its NetDefinition
// and repaints the control whenever the net or a choice that changes its
// picture changes:
//
//   DDX_Control(dx, IDC_NET_PREVIEW, m_preview);   m_preview.SetNet(&net);
//   m_preview.Invalidate(); m_preview.UpdateWindow();
//
// Colours come from BEWEX.INI [Kleuren] on every paint.
#pragma once

#include "meshes/net_definition.h"
#include "mfc/afxwin.h"

// Paints the net into a client area of width x height pixels on dc: the
// background, then the bars, bend lines and alignment line to scale. A
// refused layout or one without bars paints the background alone; a
// layout whose bars span nothing in x (or y) is scaled by the other
// extent, and one spanning neither paints the background alone.
void wap_net_paint_preview(CDC* dc, int width, int height, const NetDefinition* net);

class CNetPreview : public CStatic {
 public:
  CNetPreview();
  ~CNetPreview() override;
  // Attaches the record (not owned; it must outlive the control). Attach
  // before the first paint; a control without a record paints nothing.
  void SetNet(const NetDefinition* net) { m_net = net; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  const NetDefinition* m_net = nullptr;
};
