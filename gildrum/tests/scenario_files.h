// Helpers of the drafting module's scenario tests, which run the cadhost
// program: the test environment and the files a run leaves behind.
#pragma once
#include "arv_test_support.h"

namespace gildrumscenario {

using arvtest::env;
using arvtest::slurp;

}  // namespace gildrumscenario
