// The host's XData room calls. An entity holds at most 16383 bytes of
// XData and a string (1000) of at most 255 characters: acdbEntMake and
// acdbEntMod refuse a list that breaks either limit (RTREJ / RTERROR, ERRNO
// 48), and a missing layer named in acdbEntMod's list is made.
#pragma once
#include "arx/adsdef.h"

// The bytes of XData that the list (from its 1001 or -3 on) takes on an
// entity. RTERROR for a list that is no XData.
int acdbXdSize(const resbuf* rb, int32_t* result);
// The bytes of XData the entity has room for still.
int acdbXdRoom(const ads_name ent, int32_t* result);
