// Writes the kernels' constant tables: GenerateTrigTables <path of TrigTables.cpp>.
#include "basictools/AtomicFile.h"
#include "signalprocessing/trig/tablegen/TrigTableGenerator.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    const std::string source = Corvane::SignalPrimitives::TrigTableGenerator::GenerateSource();
    return Corvane::WriteFileAtomically(argv[1], source) ? 0 : 1;
}
