#include "rechner/rechner.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> argumente(argv + 1, argv + argc);
    return RechnerAusfuehren(argumente, Standardparameter, stdin, stdout, stderr);
}
