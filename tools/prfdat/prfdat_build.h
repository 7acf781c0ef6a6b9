// The builder of the profile data file ZVALGPG.DAT from its readable source.
//
// The source is a text file of lines (";" starts a comment to the line end):
//
//   INDEX 2               index blocks N (default: room for every profile)
//   BASE 12               data base B (default: N + F + 1, at least 11)
//   STRIP 1               shape id S1 of the second header (default 0)
//   RECT 2                shape id S2 (default 0)
//   SECOND 0              the second header's unread value (default 0)
//   COUNT 5               the header's profile count (default: the profiles)
//   SHAPE 3 I-PROFIEL 1 2 3 4 5      a shape record: id, name, five values
//   PROFILE HEA200 h=19 b=20 ... id=3  a profile (keys below), next slot
//   FREE                  a free slot (key 0, empty record), next slot
//
// Profile keys (file units: cm and kg/m): h b D t tf r1 r2 r3 A, the first
// axis e1 I1 i1 W1 S1 q1, the second e2 I2 i2 W2 S2 q2, G (weight) U
// (perimeter) It Wt, id (shape id), or vNN for value NN (0 to 33). Missing
// values are 0, except e1 = h/2, e2 = b/2, q1 = I1/S1 and q2 = I2/S2.
// Profiles take the slots in their order: block 1 slot 0 first, data record
// B + 1 first. The second header is written when B is above 10.
#pragma once
#include <string>

// Builds the file's bytes from source into *out. Returns true, or false with
// *error naming the line and the fault.
bool prfdat_build(const std::string& source, std::string* out, std::string* error);
