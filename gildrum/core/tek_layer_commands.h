// The layer commands of the command-layer store: qvalayerchg moves selected
// objects to a layer the user chooses (and remembers the choice), and
// qvalaagcfg edits the command layers by group, switches or copies the
// drawing's layer configuration file and opens the text-layer classes.
// Host command thread only.
#pragma once

int tek_cmd_qvalayerchg();
int tek_cmd_qvalaagcfg();
