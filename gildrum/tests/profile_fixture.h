// Profile data files for the profile library's tests, made from a readable
// source with the same builder as the installation's ZVALGPG.DAT, and
// written beside the test module (D:\ZVALGPG.DAT).
#pragma once
#include <string>

#include "gildrum_fixture.h"
#include "prfdat_build.h"
#include "steel/tl_dat_format.h"

namespace gildrumtest {

// A small catalogue: shapes 1 to 3 (S1 1, S2 2), HEA200, HEA2000, IPE200, a
// T section without toe and tip radii, a file-named BALK300 and an angle.
inline const char* kSmallProfiles = R"(
INDEX 1
STRIP 1
RECT 2
SHAPE 1 ALGEMEEN  1 0 0 0 0
SHAPE 2 RECHTHOEK 1 1 1 0 0
SHAPE 3 I-PROFIEL 3 1 1 0 0
PROFILE HEA200  h=19 b=20 t=.65 tf=1 r1=1.8 A=53.83 I1=3692 i1=8.28 W1=388.6 S1=214.7 I2=1336 i2=4.98 W2=133.6 S2=101.9 G=42.3 U=113.6 It=21 Wt=21 id=3
PROFILE HEA2000 h=199 b=30 id=3
PROFILE IPE200  h=20 b=10 t=.56 tf=.85 r1=1.2 A=28.48 I1=1943 i1=8.26 W1=194.3 S1=110.3 I2=142.4 i2=2.24 W2=28.47 S2=22.31 G=22.4 U=76.8 It=6.98 Wt=8.2 id=3
PROFILE T80*80*9 h=8 b=8 t=.9 tf=.9 r1=.9 A=13.6 I1=73.7 I2=37 G=10.7 id=1
PROFILE BALK300 h=30 b=30 A=900 id=2
PROFILE H50*50*5 h=5 b=5 t=.5 tf=.5 r1=.7 r2=.35 A=4.8 G=3.77 id=1
)";

// The file's bytes from source; fails the test on a source fault.
inline std::string profile_file(const std::string& source) {
  std::string bytes, error;
  EXPECT_TRUE(prfdat_build(source, &bytes, &error)) << error;
  return bytes;
}

// A session whose installation holds a profile data file.
class ProfileSession : public GildrumSession {
 protected:
  void install(const std::string& bytes) { install_.write("ZVALGPG.DAT", bytes); }
  void installSource(const std::string& source) { install(profile_file(source)); }
};

}  // namespace gildrumtest
