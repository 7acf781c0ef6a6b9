// HOSTTEST: a small module that walks the host's whole road for the host
// session's tests: it answers every application message (and says so on the
// command line, so the order can be read back), registers a command group
// and LISP functions, asks for input, and has an F1 filter.
#include "arx/acedads.h"
#include "arx/rxapp.h"
#include "platform/hostapi.h"

#include <cwchar>

namespace {

bool g_filterOn = false;

// HTSHOW: prints its function code and the running commands.
void htShow() {
  resbuf rb;
  acedGetVar(L"CMDNAMES", &rb);
  acutPrintf(L"\nHTSHOW code %d names %s", acedGetFunCode(), rb.resval.rstring);
  free(rb.resval.rstring);
}

// HTASK: asks for a word and prints it back.
int htAsk() {
  std::wstring word;
  int rc = arv::host_prompt(L"\nEnter a word: ", word);
  if (rc == RTNORM) acutPrintf(L"\nGot <%s>", word.c_str());
  else acutPrintf(L"\nHTASK result %d", rc);
  return 0;
}

// HTTRANS (transparent): prints the running commands.
void htTrans() {
  resbuf rb;
  acedGetVar(L"CMDNAMES", &rb);
  resbuf act;
  acedGetVar(L"CMDACTIVE", &act);
  acutPrintf(L"\nHTTRANS names %s active %d", rb.resval.rstring, act.resval.rint);
  free(rb.resval.rstring);
}

// (ht:add n ...): the sum of its numeric arguments, a real when any is real;
// nil with a message for anything else.
int htAdd() {
  resbuf* args = acedGetArgs();
  double sum = 0;
  bool real = false;
  for (resbuf* a = args; a; a = a->rbnext) {
    if (a->restype == RTSHORT) sum += a->resval.rint;
    else if (a->restype == RTLONG) sum += a->resval.rlong;
    else if (a->restype == RTREAL) { sum += a->resval.rreal; real = true; }
    else {
      acutRelRb(args);
      acutPrintf(L"\nht:add takes numbers");
      acedRetNil();
      return RSRSLT;
    }
  }
  acutRelRb(args);
  if (real) acedRetReal(sum); else acedRetInt(static_cast<int>(sum));
  return RSRSLT;
}

// (ht:echo ...): its arguments as a list; reached through kInvkSubrMsg.
void htEcho() {
  resbuf* args = acedGetArgs();
  acedRetList(args);
  acutRelRb(args);
}

BOOL helpFilter(MSG* msg) {
  if (!(GetKeyState(VK_F1) & 0x80) || msg->message != WM_KEYDOWN) return FALSE;
  WinHelpW(nullptr, L"HOSTTEST.HLP", HELP_CONTEXT, 1007);
  return TRUE;
}

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
  acutPrintf(L"\n[HOSTTEST %d]", static_cast<int>(msg));
  switch (msg) {
    case AcRx::kInitAppMsg: {
      acrxUnlockApplication(pkt);
      acrxRegisterAppMDIAware(pkt);
      g_filterOn = acedRegisterFilterWinMsg(helpFilter);
      AcEdCommandStack* cs = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
      cs->addCommand(L"HOSTTEST", L"htshow", L"htshow", ACRX_CMD_MODAL, htShow, nullptr, 3);
      cs->addCommand(L"HOSTTEST", L"htask", L"htask", ACRX_CMD_MODAL, htAsk, nullptr, 4);
      cs->addCommand(L"HOSTTEST", L"httrans", L"httrans", ACRX_CMD_TRANSPARENT, htTrans, nullptr, 5);
      acedDefun(L"ht:add", 1);
      acedRegFunc(htAdd, 1);
      acedDefun(L"ht:echo", 2);
      break;
    }
    case AcRx::kInvkSubrMsg:
      if (acedGetFunCode() == 2) htEcho();
      break;
    case AcRx::kUnloadAppMsg:
      if (g_filterOn) acedRemoveFilterWinMsg(helpFilter);
      acedRegCmds()->removeGroup(L"HOSTTEST");
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

extern "C" int acrxGetApiVersion() { return ARV_ARX_API_VERSION; }
