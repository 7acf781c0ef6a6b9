// The maintenance commands of the drafting module: debug mode, module
// information, release, cleaning of surplus carriers and empty texts, and
// the developer tests. Host command thread only.
#pragma once

int tek_cmd_qvadebugmode();  // 177
int tek_cmd_qvainfo();       // 67
int tek_cmd_qvaver();        // 176
int tek_cmd_qvaclean();      // 88
int tek_cmd_qvatest();       // 0
int tek_cmd_qvatest1();      // 1
int tek_cmd_qvatest2();      // 2
int tek_cmd_qvatest3();      // 3
int tek_cmd_qvatest4();      // 4
int tek_cmd_qvatest5();      // 5
