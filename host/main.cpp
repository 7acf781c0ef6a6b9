// cadhost: the stand-in host program.
#include <cstdio>

int main() { return 0; }
