// Opening a net library file of the user folder in the INI store; shared by
// the definition reader and writer and the working-copy protocol.
#pragma once

// Opens the library file (a file name, ".INI" added when it has none) from
// the user folder, with the library schema when withSchema is non-zero.
// handle (ZV_INI_HANDLE_LEN characters) receives the store's handle. Returns
// 0 opened or open already, 1 when it cannot be opened (path too long or the
// file unreadable) or when the name is no plain file name (a folder part,
// "..", a device): then nothing is opened and the command line says so
// (message WAP_NET_MSG_LIBRARY_REFUSED).
int wap_net_library_open(const wchar_t* file, wchar_t* handle, int withSchema);
