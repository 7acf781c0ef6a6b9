// A temporary installation of the drafting module for a benchmark: the
// named files of the build's installation tree copied into a folder of its
// own (the current folder while the object lives), the tree on drive D: as
// a local installation, a new drawing and the module loaded. The session
// ends and the folder goes with the object.
#pragma once
#include <initializer_list>

#include "arx/rxapp.h"
#include "platform/bench_host.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

struct BenchInstall : arv::BenchSession {
  explicit BenchInstall(std::initializer_list<const char*> files)
      : arv::BenchSession({.module = "GILDRUM.ARX", .entry = acrxEntryPoint, .appDrive = 'D', .install = files,
                           .enter = true}) {}
};
