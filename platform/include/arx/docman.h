// The document manager of the stand-in host: the open drawings, which one is
// current, and an identity per document.
//
// The host keeps one current document at a time (cadhost opens one drawing;
// tests may open more and switch). Every document carries a serial number
// that is never reused within a run, so per-drawing state kept by a module
// can be keyed by the document and never leaks into a later drawing that
// happens to get the same database address.
#pragma once
#include "arx/adsdef.h"

#include <cstdint>

class AcDbDatabase;

// One open drawing.
class AcApDocument {
 public:
  // The drawing's file name as the host shows it: Windows-style full path
  // ("Z:\work\plan.dxf"; a new drawing: "<current folder>\Drawing1.dwg").
  const ACHAR* fileName() const;
  // The title: the file name without its folder ("Drawing1.dwg").
  const ACHAR* docTitle() const;
  // The drawing; null only for a document made without a database (tests).
  AcDbDatabase* database() const;
  // The identity: 1, 2, 3 ... in the order documents are made, never reused.
  uint64_t serial() const;
  // True when the drawing came from a file or was saved to one (DWGTITLED).
  bool isTitled() const;

  AcApDocument(const AcApDocument&) = delete;
  AcApDocument& operator=(const AcApDocument&) = delete;

 private:
  friend struct ArvDocAccess;
  AcApDocument() = default;
  ~AcApDocument() = default;
  struct Impl;
  Impl* impl_ = nullptr;
};

// The manager.
class AcApDocManager {
 public:
  // The current document; null when none is open.
  AcApDocument* curDocument() const;
  AcApDocument* mdiActiveDocument() const { return curDocument(); }
  // Number of open documents.
  int documentCount() const;
  // The document at `index` in opening order; null when out of range.
  AcApDocument* document(int index) const;
  // The document holding `db`; null when none (or db is null).
  AcApDocument* document(const AcDbDatabase* db) const;
  // Makes `doc` current (sends nothing); false for a document not open.
  bool setCurDocument(AcApDocument* doc);
};

AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()

// The current document; null when none is open.
inline AcApDocument* curDoc() { return acDocManager->curDocument(); }

// The document's identity for per-drawing state (a stand-in fact).
#include "platform/docidentity.h"
