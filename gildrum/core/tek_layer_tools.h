// Layer tools and small editing commands of the drafting module: make a
// layer current (qvacurlaag), erase everything on a layer (qvadellaag),
// give every object on a layer colour and linetype BYLAYER (qvaentbylyr),
// join two collinear lines (qva2lyn1) and copy objects and turn the copies
// (qvacopyrot). Each runs inside the command frame and ends with
// acedRetVoid. Host command thread only.
#pragma once
#include <string>

int tek_cmd_qvacurlaag();
int tek_cmd_qvadellaag();
int tek_cmd_qvaentbylyr();
int tek_cmd_qva2lyn1();
int tek_cmd_qvacopyrot();

// The layer of an object the user picks (message 18/44); false when
// nothing is picked or the object cannot be read.
bool tek_pick_object_layer(std::wstring& layer);
// The current layer (CLAYER).
std::wstring tek_current_layer();
