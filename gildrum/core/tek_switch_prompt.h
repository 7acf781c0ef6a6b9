// The question both dialog switches ask: 0 or 1 on the command line, Enter
// keeping the current value, anything else refused and asked again.
#pragma once

// Asks catalogue prompt 6/promptNumber (formatted with current) until 0 or
// 1 is given (Enter gives current); refuse() tells the user about any other
// number before the question comes again. Returns 0 or 1, or -1 when the
// user cancelled.
int tek_ask_switch(int promptNumber, int current, void (*refuse)());
