// A typed script that draws a bit of everything with the host commands,
// saves the drawing and has an independent reader (ezdxf) audit it.
#include "cmd_test_util.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const wchar_t* kScript =
    L"-LAYER M WAPENING C 1 WAPENING\n\n"
    L"LINE 0,0 100,0 100,50\n\n"
    L"CIRCLE 50,25 10\n"
    L"ARC 0,0 10,10 20,0\n"
    L"PLINE 0,60 W 0.5 1 40,60 A 40,80 L 0,80 C\n"
    L"DONUT 0 2 70,70\n\n"
    L"TRACE 1 0,100 20,100 20,120\n\n"
    L"TEXT _MC 50,-10 2.5 0 Doorsnede A-A\n"
    L"-STYLE ZVFONT romans 2 1 0 N N\n"
    L"DTEXT 0,-20 0\nregel een\nregel twee\n\n"
    L"ATTDEF\n\nTYPE\nType\nR12\n0,0\n0\n"
    L"CIRCLE 0,0 3\n"
    L"BLOCK MERK 0,0 W -5,-5 20,5\n\n"  // the window holds the whole tag text
    L"-INSERT MERK 120,20 1 1 0 R16\n"
    L"-INSERT *MERK 140,20 1 0\n"
    L"-GROUP C STAAF1 staaf\n50,15\n\n"
    L"COPY 60,25\n\n0,0 0,40\n\n"
    L"MOVE L\n\n0,0 5,0\n"
    L"ROTATE L\n\n50,65 45\n"
    L"UCS _OR 200,0\n"
    L"DIM ROT 0 0,0 50,0 0,-15\n\nCON 80,0\n\nEXIT\n"
    L"UCS\n\n"
    L"LIMITS 0,0 420,297\n"
    L"ZOOM E\n";
}  // namespace

TEST_F(CmdTest, ScriptDrawsAndEzdxfAuditsTheDrawing) {
  ASSERT_TRUE(arv::host_run_script(kScript));
  EXPECT_FALSE(transcript_has(L"Unknown command")) << arv::transcript_text();
  EXPECT_FALSE(transcript_has(L"Invalid")) << arv::transcript_text();
  std::wstring t = types();
  for (const wchar_t* want : {L"LINE", L"CIRCLE", L"ARC", L"LWPOLYLINE", L"TRACE", L"TEXT", L"INSERT", L"DIMENSION"})
    EXPECT_NE(t.find(want), std::wstring::npos) << want << " in " << t;

  std::string out;
  int rc = save_and_check(
      "auditor = doc.audit()\n"
      "for e in auditor.errors: print('ERROR', e.code, e.message)\n"
      "msp = doc.modelspace()\n"
      "kinds = sorted({e.dxftype() for e in msp})\n"
      "print('KINDS', ' '.join(kinds))\n"
      "print('GROUPS', ' '.join(name for name, g in doc.groups))\n"
      "ins = [e for e in msp.query('INSERT') if e.dxf.name == 'MERK']\n"
      "print('ATTRIBS', ' '.join(a.dxf.text for i in ins for a in i.attribs))\n"
      "sys.exit(1 if auditor.has_errors else 0)\n",
      out);
  if (rc == kNoEzdxf) GTEST_SKIP() << "ezdxf is not importable";
  EXPECT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("DIMENSION"), std::string::npos) << out;
  EXPECT_NE(out.find("GROUPS STAAF1"), std::string::npos) << out;
  EXPECT_NE(out.find("ATTRIBS R16"), std::string::npos) << out;
}

// Dimensions after a style restore, a renamed layer, an undone layer,
// three-point arcs, attributes and a heavy polyline: the saved drawing
// passes ezdxf's audit and reads back as drawn.
TEST_F(CmdTest, ScriptWithStylesRenamesAndUndoAuditsClean) {
  ASSERT_TRUE(arv::host_run_script(
      L"-LAYER M OUD\n\n"
      L"LINE 0,0 100,0\n\n"
      L"UNDO M\n"
      L"-LAYER M WEG\n\n"
      L"CIRCLE 5,5 2\n"
      L"UNDO B\n"
      L"RENAME LA OUD NIEUW\n"
      L"ARC 0,0 50,50 100,0\n"
      L"DIMTXT\n5\nDIMBLK\n_DOT\nDIMSTYLE S ZVD\n"
      L"DIMTXT\n1\nDIMBLK\n.\nDIMSTYLE S ANDERS\n"
      L"DIMSTYLE R ZVD\n"
      L"DIM\nROT\n0\n0,0\n100,0\n0,-15\n\nEXIT\n"
      L"ATTDEF\n\nTYPE\nType\nR12\n0,0\n2\n0\n"
      L"CIRCLE 0,0 3\n"
      L"BLOCK MERK 0,0 W -5,-5 20,5\n\n"
      L"-INSERT MERK 120,20 1 1 0 R16\n"
      L"PLINETYPE\n0\nPLINE 0,60 40,60 A S 20,80 40,100\n\n"));
  EXPECT_FALSE(transcript_has(L"Unknown command")) << arv::transcript_text();
  EXPECT_FALSE(transcript_has(L"Invalid")) << arv::transcript_text();
  std::string out;
  int rc = save_and_check(
      "auditor = doc.audit()\n"
      "for e in auditor.errors: print('ERROR', e.code, e.message)\n"
      "msp = doc.modelspace()\n"
      "print('LAYERS', ' '.join(sorted(l.dxf.name for l in doc.layers)))\n"
      "print('LINE', ' '.join(e.dxf.layer for e in msp.query('LINE')))\n"
      "print('CIRCLES', len(msp.query('CIRCLE')))\n"
      "a = msp.query('ARC')[0]\n"
      "print('ARC %.0f %.0f' % (a.dxf.start_angle, a.dxf.end_angle))\n"
      "d = msp.query('DIMENSION')[0]\n"
      "st = doc.dimstyles.get(d.dxf.dimstyle)\n"
      "print('DIM', d.dxf.dimstyle, '%.1f' % st.dxf.dimtxt, st.dxf.dimtxsty, st.dxf.get('dimblk', ''))\n"
      "texts = [e for e in doc.blocks.get(d.dxf.geometry) if e.dxftype() == 'TEXT']\n"
      "print('DIMTEXT', ' '.join('%s@%.1f' % (t.dxf.text, t.dxf.height) for t in texts))\n"
      // ezdxf gives sub-entities its own owners on reading: the file's 330s
      // are read from the tags.
      "lines = open(sys.argv[1], encoding='cp1252').read().splitlines()\n"
      "tags = [(int(c), v) for c, v in zip(lines[0::2], lines[1::2])]\n"
      "main, subs, kind, handle, owned = None, [], None, None, []\n"
      "for c, v in tags + [(0, 'EOF')]:\n"
      "    if c == 0:\n"
      "        if kind in ('INSERT', 'POLYLINE'): main = handle\n"
      "        if kind in ('ATTRIB', 'VERTEX', 'SEQEND'): owned.append(kind + ('=' if owner == main else '!'))\n"
      "        kind, handle, owner = v, None, None\n"
      "    elif c == 5 and handle is None: handle = v\n"
      "    elif c == 330 and owner is None: owner = v\n"
      "print('OWNED', ' '.join(owned))\n"
      "pl = msp.query('POLYLINE')[0]\n"
      "print('VERTEX', len(pl.vertices))\n"
      "print('BULGE %.3f' % pl.vertices[1].dxf.bulge)\n"
      "sys.exit(1 if auditor.has_errors else 0)\n",
      out);
  if (rc == kNoEzdxf) GTEST_SKIP() << "ezdxf is not importable";
  EXPECT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("LAYERS 0 Defpoints NIEUW\n"), std::string::npos) << out;  // WEG undone, OUD renamed
  EXPECT_NE(out.find("LINE NIEUW\n"), std::string::npos) << out;
  EXPECT_NE(out.find("CIRCLES 0\n"), std::string::npos) << out;  // one undone, one in the block
  EXPECT_NE(out.find("ARC 0 180\n"), std::string::npos) << out;
  EXPECT_NE(out.find("DIM ZVD 5.0 Standard _Dot"), std::string::npos) << out;
  EXPECT_NE(out.find("DIMTEXT 100@5.0"), std::string::npos) << out;  // trailing zeros suppressed (DIMZIN 8)
  EXPECT_NE(out.find("OWNED ATTRIB= SEQEND= VERTEX= VERTEX= VERTEX= SEQEND=\n"), std::string::npos) << out;
  EXPECT_NE(out.find("VERTEX 3"), std::string::npos) << out;
  EXPECT_NE(out.find("BULGE -1.000"), std::string::npos) << out;
}
