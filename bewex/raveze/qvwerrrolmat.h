// qvwerrrolmat: the production-error list. Collects the error lines that
// mat generation and finalising drew on the LaagFout layers and the mat
// blocks that hold error codes, lists them in CProdError, zooms to the one
// the user picks with a marker arrow and lets the user repair it on the
// command line; a second mode repairs or re-dimensions many lines at once.
#pragma once
#include <cstddef>

// Command row 36. Ends quietly; every change is made by an answer of the
// user, and a cancelled prompt changes nothing.
int qvwerrrolmat();

// acedGetString into buffer (81 characters): the answer the user gives to
// prompt. crOnly 1: only Enter ends the answer. The host's result.
int wap_errrolmat_get_string(int crOnly, const wchar_t* prompt, wchar_t* buffer);
